#pragma once
// Every window of the program is created once, at start, in one fixed order with the main window first, and
// lives until the program ends; each global form pointer is set as its window is created.
#include <string>
#include <vector>

namespace app {

// The start of the program before its message loop: help file "", title "Pelagor", then every window.
// `commandLine`: the program's name, then the words typed after it.
void StartApplication(const std::vector<std::string>& commandLine);
// Creates the 52 windows in their order (the first becomes the application's main form).
void CreateAllWindows(const std::vector<std::string>& commandLine = {});
// Frees the windows that exist, last created first, and clears their pointers.
void FreeAllWindows();
// Clears the pointers of windows the application has already freed (after its message loop).
void ForgetAllWindows();

}  // namespace app
