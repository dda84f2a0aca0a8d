#pragma once
// One number field of a text file written outside the program: read whichever decimal mark the writer's
// regional setting gave it, never through the C locale. Depends on the standard library only (fuzzed alone).
#include <string_view>

namespace profile {

// Blanks around the number are allowed; "." or "," is the decimal mark; an exponent may follow. False, with
// `value` untouched, for an empty field, any other character, or a value beyond a float's range.
bool ReadDecimalField(std::string_view field, float& value);

}  // namespace profile
