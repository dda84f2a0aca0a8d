/*
 * Builds messages in three languages, shows them, and translates list values. Slots writes all
 * three wordings to the shared state and returns the current one, and the translation lookups
 * search a table filled row by row from those same slots. A row is therefore added by calling
 * Slots and then AddTranslationRow, with no other Slots call and no AskQuestion in between, since
 * either would overwrite the wordings.
 */
#include "common/Language.h"

#include "common/SharedState.h"
#include "vcl/GlobalState.h"
#include "vcl/Help.h"
#include "vcl/Modal.h"

namespace common {

std::function<void(const std::string&)> FastHelpButtonReset;

namespace {

// Runs while the program loads, so that a reset also drops the callback and whatever it captured.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { FastHelpButtonReset = nullptr; });
    return true;
}();

// The box itself: MessageBoxShowing is set while it is open and cleared when it closes, whatever it was.
int ShowBox(const std::string& text, const std::string& title, vcl::MessageIcon icon, vcl::MessageButtons buttons) {
    shared::State().Language.MessageBoxShowing = true;
    int result = vcl::MessageBox(text, title, icon, buttons);
    shared::State().Language.MessageBoxShowing = false;
    return result;
}

}  // namespace

int CurrentLanguage() {
    return shared::State().Language.LanguageIndex >= 0 && shared::State().Language.LanguageIndex <= 2
               ? shared::State().Language.LanguageIndex
               : 0;
}

std::string Pick(const Text3& text) {
    return text.In(CurrentLanguage());
}

std::string Slots(const Text3& text) {
    shared::State().Language.LanguageSlots = {text.It, text.En, text.Fr};
    return Pick(text);
}

std::string Slots(const std::string& italian, const std::string& english, const std::string& french) {
    return Slots(Text3{italian, english, french});
}

std::string CurrentSlot() {
    return shared::State().Language.LanguageSlots[static_cast<size_t>(CurrentLanguage())];
}

// The titles come from a fixed table and not from Slots, so the caller's message is still in the
// slots after the box closes.
void ShowInformation(const std::string& text) {
    static const char* const titles[3] = {"Leggi questa informazione", "Information", "Information"};
    ShowBox(text, titles[CurrentLanguage()], vcl::MessageIcon::Information, vcl::MessageButtons::OK);
}

bool AskQuestion(const std::string& text) {
    const std::string title = Slots("Rispondi a questa domanda", "Dialog window", "Fenêtre de dialogue");
    return ShowBox(text, title, vcl::MessageIcon::Question, vcl::MessageButtons::OKCancel) == vcl::mrOk;
}

void OpenHelpTopic(int topic) {
    vcl::HelpResult result = vcl::ShowHelpTopic(topic, CurrentLanguage());
    if (!result.shown)
        ShowInformation(result.message);
}

void ShowFastHelp(int topic) {
    OpenHelpTopic(topic);
    shared::State().OptionFlags.FastHelpOn = false;
    const std::string hint = Slots("Abilita la Guida Rapida", "Enable Fast Help", "Activez le Guide Rapide");
    if (FastHelpButtonReset)
        FastHelpButtonReset(hint);
}

// The count stops at 199, the index of the last row, so writes stay inside the table; from then on
// each call rewrites that row.
void AddTranslationRow() {
    LanguageServiceState& s = shared::State().Language;
    for (size_t l = 0; l < 3; ++l)
        s.TranslationTable[l][static_cast<size_t>(s.TranslationRowCount)] = shared::State().Language.LanguageSlots[l];
    if (s.TranslationRowCount < TranslationRows - 1)
        ++s.TranslationRowCount;
}

// The first matching row wins when a wording repeats, and a text found in no row comes back
// unchanged.
std::string TranslateToItalian(const std::string& text) {
    if (shared::State().Language.LanguageIndex == 0)
        return text;
    const auto& table = shared::State().Language.TranslationTable;
    const auto& column = table[static_cast<size_t>(CurrentLanguage())];
    for (int r = 0; r < TranslationRows; ++r) {
        if (column[static_cast<size_t>(r)] == text)
            return table[0][static_cast<size_t>(r)];
    }
    return text;
}

// The current language is searched first, so a text already in it is not replaced through another
// language's column. With English current and a row "Sì", "Yes", "Oui", the text "Oui" is missing
// from the English column, is found in the French one and gives "Yes".
std::string TranslateToCurrent(const std::string& text) {
    const size_t current = static_cast<size_t>(CurrentLanguage());
    const auto& table = shared::State().Language.TranslationTable;
    for (const auto& entry : table[current]) {
        if (entry == text)
            return text;
    }
    for (size_t l = 0; l < 3; ++l) {
        if (l == current)
            continue;
        for (int r = 0; r < TranslationRows; ++r) {
            if (table[l][static_cast<size_t>(r)] == text)
                return table[current][static_cast<size_t>(r)];
        }
    }
    return text;
}

}  // namespace common
