#pragma once
// Numbers of the texts a dive-log reader staged, which hold whatever the file held.
#include <string>

namespace imports {

// A number read from a staged text; a text that cannot be read (its reader reports it) counts as 0.
float StagedFloat(const std::string& text);

}  // namespace imports
