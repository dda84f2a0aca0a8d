#pragma once
// Folders of the research data (sessions, divers, cards) hold personal data: the ones the program creates are
// readable by the user alone.
#include <string>

namespace research {

// Creates the folder and its missing parents, each one it creates readable by the user only; true when the
// folder exists afterwards.
bool CreatePrivateFolder(const std::string& path);

}  // namespace research
