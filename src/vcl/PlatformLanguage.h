#pragma once
// The platform's own words in the program's language: the buttons of message and question boxes ("Annulla",
// "Annuler") and the file, print and input dialogs. Qt ships their translations; the one of the chosen language
// is installed into the application and replaced when the language changes.

namespace vcl {

// 0 Italian, 1 English, 2 French (the program's language index); any other value counts as Italian. Returns
// false when Qt's translation of that language is not installed: the platform's words then stay English.
bool SetPlatformLanguage(int language);
// The language last set (0 Italian, 1 English, 2 French): the file dialog names the types of files in it.
int PlatformLanguage();

}  // namespace vcl
