#pragma once
// The controls of a shown form whose text is wider than the control, so that the layouts drawn for another font
// can be checked on the fonts the platform really has.
#include <string>
#include <vector>

namespace vcl {

class TForm;

// One entry per clipped control: its name (or class) and its text.
std::vector<std::string> ClippedControls(const TForm& form);

}  // namespace vcl
