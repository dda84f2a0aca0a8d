#pragma once
// The language state shared by the whole program, the three-language message idiom, the information and
// question boxes, the translation table and fast help.
#include <array>
#include <functional>
#include <string>

// 0 Italian, 1 English, 2 French.
extern int LanguageIndex;
// Scratch slots in which every message is built in the three languages; the one of LanguageIndex is used.
extern std::array<std::string, 3> LanguageSlots;
// Rows of (Italian, English, French) wordings of list values; column-major as [language][row].
inline constexpr int TranslationRows = 200;
extern std::array<std::array<std::string, TranslationRows>, 3> TranslationTable;
extern int TranslationRowCount;
// True while an information or question box is open; also the pause of the real-time tracing.
extern bool MessageBoxShowing;

// LanguageIndex, read as Italian when it is out of range: the index every table lookup uses.
int CurrentLanguage();
// Assigns the three slots and gives the one of the current language.
const std::string& Slots(const std::string& italian, const std::string& english, const std::string& french);
const std::string& CurrentSlot();

void ShowInformation(const std::string& text);
// OK/Cancel question; true only for OK. Leaves its three titles in LanguageSlots.
bool AskQuestion(const std::string& text);
// Opens the help topic of a command while fast help is on, then switches fast help off.
void ShowFastHelp(int topic);
// The main window's fast-help tool button: raised, with this hint, when fast help switches off.
extern std::function<void(const std::string& hint)> FastHelpButtonReset;

void AddTranslationRow();
std::string TranslateToItalian(const std::string& text);
std::string TranslateToCurrent(const std::string& text);
void IdleStub();

// Opens a help topic of the current language; a missing help file gives a three-language message.
void OpenHelpTopic(int topic);
