#pragma once
// Where the foreign XML dialects put what they read: the dive list and the decoded-dive text of the selection
// window, the text window that echoes a profile record, and the main window's progress bar, which an early
// end hides.
#include <string>
#include <vector>

namespace imports {

void AddDiveListLine(const std::string& line);
void AddSummaryLine(const std::string& line);
// The text window's lines (replacing what it held) and caption: what a profile builder stored.
void ShowProfileEcho(const std::vector<std::string>& lines, const std::string& caption);
// Hides the progress bar unless a batch conversion owns it.
void HideImportProgressBar();

}  // namespace imports
