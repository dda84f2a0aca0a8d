#pragma once
// Where the foreign XML dialects put what they read: the dive list and the decoded-dive text of the selection
// window, and the main window's progress bar, which an early end hides.
#include <string>

namespace imports {

void AddDiveListLine(const std::string& line);
void AddSummaryLine(const std::string& line);
// Hides the progress bar unless a batch conversion owns it.
void HideImportProgressBar();

}  // namespace imports
