#pragma once
// The application state the main window's constructor builds before any window is shown: folders and files,
// the decompression-table choices and the repetitive-group table. Plain functions, so that they can be tested
// without a window.
#include <string>
#include <vector>

#include "app/AppState.h"

namespace app {

// Program-folder members, the per-user folders (created when missing) and the list and state files.
// A folder the system cannot give (or whose name the code page cannot hold) leaves `problem` with an English
// message, and StartUpSettings with the message and the refused folder; the user's folders are made only below a
// documents folder that was given.
void BuildProgramPaths(ApplicationState& s, std::string* problem = nullptr);
void BuildListFiles(ApplicationState& s);
// Every folder the program saves files into, once each and without a trailing separator (empty paths left out).
std::vector<std::string> FoldersTheProgramWrites(const ProgramPaths& p);
// Clears the temporary files that interrupted saves left in those folders.
void RemoveStaleSaveFiles(const ProgramPaths& p);
void FillDecoTableChoices(ApplicationState& s);
void FillRepetitiveGroupTable(ApplicationState& s);
// Display names, ascent-rate and file-name texts of the table choices, the default nation and the help file,
// for the language given (nothing for a language outside 0 to 2).
void SetLanguageDependentState(ApplicationState& s, int language);
void ClearFileList(ApplicationState& s);

}  // namespace app
