#pragma once
// Routines of parts of the program not built yet stand in with the least body their callers need and log each
// call here, so that tests can check which action ran.
#include <string>
#include <vector>

std::vector<std::string>& PlaceholderCalls();
