#pragma once
// The command-line tools built beside the tests, run as a user would run them.
#include <string>
#include <utility>

// Runs tests/<tool> of the build folder with `args` (split by the shell); its exit status and its standard
// output and error together.
std::pair<int, std::string> RunTool(const std::string& tool, const std::string& args);
