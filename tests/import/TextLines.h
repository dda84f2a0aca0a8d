#pragma once
// The lines of a text as the import tests compare them.
#include <string>
#include <vector>

using TextLines = std::vector<std::string>;
