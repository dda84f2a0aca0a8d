#pragma once
// The rule of ticking a form in the dive or day list: whether the form is validated, after telling the report or
// asking to complete it.
#include <string>

namespace research {

// `complete`: every required answer is given; `checked`: the form was read as already checked by the diver.
// A complete form read as checked is validated; a complete one otherwise, or one the diver gave no consent
// for, shows the report; an incomplete one asks whether to enter the missing data now (Cancel shows the report).
bool ValidateTickedForm(bool complete, bool checked, const std::string& report);

}  // namespace research
