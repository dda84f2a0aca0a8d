#pragma once
// The language state shared by the whole program, the three-language message idiom, the information and
// question boxes, the translation table and fast help.
#include <array>
#include <functional>
#include <string>

namespace common {

// A text in the program's three languages: Italian, English, French.
struct Text3 {
    std::string It, En, Fr;

    bool operator==(const Text3&) const = default;
    // The text of language 0, 1 or 2; Italian for any other.
    const std::string& In(int language) const { return language == 1 ? En : language == 2 ? Fr : It; }
};

inline constexpr int TranslationRows = 200;

// The language service's state, held in the shared state (shared::State().Language) and reset with it.
struct LanguageServiceState {
    // 0 Italian, 1 English, 2 French.
    int LanguageIndex = 0;
    // Scratch slots in which every message is built in the three languages; the one of LanguageIndex is used.
    std::array<std::string, 3> LanguageSlots{"trad0", "trad1", "trad2"};
    // Rows of (Italian, English, French) wordings of list values; column-major as [language][row].
    std::array<std::array<std::string, TranslationRows>, 3> TranslationTable{};
    int TranslationRowCount = 0;
    // True while an information or question box is open; also the pause of the real-time tracing.
    bool MessageBoxShowing = false;
};

// LanguageIndex, read as Italian when it is out of range: the index every table lookup uses.
int CurrentLanguage();
// The text of the current language, as a value of its own: nothing a later call does can change it.
std::string Pick(const Text3& text);
// Assigns the three slots and gives the text of the current language (a copy, not the slot).
std::string Slots(const Text3& text);
std::string Slots(const std::string& italian, const std::string& english, const std::string& french);
std::string CurrentSlot();

void ShowInformation(const std::string& text);
// OK/Cancel question; true only for OK. Leaves its three titles in LanguageSlots, so a caller must not pass
// one of the slots themselves (CurrentSlot gives a copy).
bool AskQuestion(const std::string& text);
// Opens the help topic of a command while fast help is on, then switches fast help off.
void ShowFastHelp(int topic);
// The main window's fast-help tool button: raised, with this hint, when fast help switches off.
extern std::function<void(const std::string& hint)> FastHelpButtonReset;

void AddTranslationRow();
std::string TranslateToItalian(const std::string& text);
std::string TranslateToCurrent(const std::string& text);

// Opens a help topic of the current language; a missing help file gives a three-language message.
void OpenHelpTopic(int topic);

}  // namespace common
