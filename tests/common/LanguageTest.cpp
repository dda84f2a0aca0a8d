/*
 * Exercises the three-text language slots in shared::State().Language and the functions built on
 * them. Slots stores an Italian, an English and a French text there and gives back the one
 * LanguageIndex selects, and AddTranslationRow then records the slots as a row for
 * TranslateToItalian and TranslateToCurrent to search. Question boxes write to the same slots, so
 * the tests set the language and queue a modal answer first, make the call, and read the slots
 * last.
 */
#include <gtest/gtest.h>
#include "common/SharedState.h"

#include "common/Language.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;

class Language : public PelagorTest {
protected:
    // The seven rows the main window records at start.
    void RecordMainRows() {
        // The column is the language index and the row order counts: a text found in two rows
        // translates by the earlier one.
        const char* rows[7][3] = {{"nessuno", "none", "aucun"},
                                  {"In curva", "No stop", "Dans la courbe"},
                                  {"Decompressione", "Decompression", "Décompression"},
                                  {"Risalita unica", "Single ascent", "Remontée unique"},
                                  {"Risalite multiple", "Multiple ascent", "Remontées multiples"},
                                  {"Acqua dolce", "Fresh water", "Eau douce"},
                                  {"Acqua di mare", "Sea water", "Eau de mer"}};
        for (auto& r : rows) {
            // AddTranslationRow takes no arguments and records what the slots hold, so this call
            // has to come directly before it.
            Slots(r[0], r[1], r[2]);
            AddTranslationRow();
        }
    }
};

TEST_F(Language, SlotsStartAsPlaceholders) {
    EXPECT_EQ(shared::State().Language.LanguageSlots, (std::array<std::string, 3>{"trad0", "trad1", "trad2"}));
}

TEST_F(Language, QuestionIsTrueOnlyForOkAndLeavesItsTitlesInTheSlots) {
    const char* titles[3] = {"Rispondi a questa domanda", "Dialog window", "Fenêtre de dialogue"};
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        for (auto [answer, expected] : {std::pair{int(mrOk), true}, {int(mrCancel), false}}) {
            // The script runs while AskQuestion is waiting, the only time the showing flag can be
            // seen set; it must be clear again once the call returns.
            modal::Script([&](ModalRequest& r) {
                EXPECT_TRUE(shared::State().Language.MessageBoxShowing);
                EXPECT_EQ(r.icon, MessageIcon::Question);
                EXPECT_EQ(r.buttons, MessageButtons::OKCancel);
                return answer;
            });
            // The caller may pass the slot itself: the text is taken before the titles overwrite it.
            Slots("Procedo?", "Go on?", "Continuer?");
            EXPECT_EQ(AskQuestion(CurrentSlot()), expected);
            EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
            EXPECT_EQ(modal::Records().back().title, titles[language]);
            EXPECT_EQ(modal::Records().back().text, std::string(language == 0   ? "Procedo?"
                                                                : language == 1 ? "Go on?"
                                                                                : "Continuer?"));
            // The question's own texts are gone from the slots by now, so a caller that needs them
            // after the box must keep a copy.
            EXPECT_EQ(shared::State().Language.LanguageSlots,
                      (std::array<std::string, 3>{titles[0], titles[1], titles[2]}));
        }
    }
}

TEST_F(Language, InformationBoxTitleAndPauseFlag) {
    shared::State().Language.MessageBoxShowing = true;  // a paused tracing resumes after any box
    shared::State().Language.LanguageIndex = 0;
    modal::Answer(mrOk);
    ShowInformation("Ciao");
    EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
    EXPECT_EQ(modal::Records().back().title, "Leggi questa informazione");
    EXPECT_EQ(modal::Records().back().icon, MessageIcon::Information);
}

TEST_F(Language, TranslationSearchRules) {
    RecordMainRows();
    EXPECT_EQ(shared::State().Language.TranslationRowCount, 7);
    // With English selected, "Sea water" gives "Acqua di mare", but the French "Eau de mer" comes
    // back unchanged because it is not in the current language. TranslateToCurrent accepts Italian
    // and English sources alike: with index 2 both "Acqua dolce" and "Fresh water" give "Eau
    // douce". Unknown and empty texts return as they came.
    struct Case {
        int language;
        bool toItalian;
        std::string in, out;
    } cases[] = {
        {1, true, "Sea water", "Acqua di mare"},  {1, true, "Eau de mer", "Eau de mer"},
        {0, true, "Sea water", "Sea water"},      {2, false, "Acqua dolce", "Eau douce"},
        {2, false, "Fresh water", "Eau douce"},   {2, false, "Eau douce", "Eau douce"},
        {2, false, "sconosciuto", "sconosciuto"}, {1, false, "", ""},
    };
    for (const auto& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        EXPECT_EQ(c.toItalian ? TranslateToItalian(c.in) : TranslateToCurrent(c.in), c.out) << c.in;
    }
    // A text in two rows translates by the lower row.
    Slots("Altro", "Sea water", "Autre");
    // This becomes row 7, while "Sea water" already stands in row 6, so "Altro" must not be the
    // answer.
    AddTranslationRow();
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(TranslateToItalian("Sea water"), "Acqua di mare");
}

TEST_F(Language, RowsPastTheLastOverwriteIt) {
    for (int i = 0; i < 201; ++i) {
        Slots("it" + std::to_string(i), "en", "fr");
        AddTranslationRow();
    }
    // Row 199 is in use although the count stays at 199, so on a full table the count is the last
    // row's index. The text "it199" is the one lost: "it200" took its place, and row 198 is
    // untouched.
    EXPECT_EQ(shared::State().Language.TranslationRowCount, 199);
    EXPECT_EQ(shared::State().Language.TranslationTable[0][199], "it200");
    EXPECT_EQ(shared::State().Language.TranslationTable[0][198], "it198");
}

TEST_F(Language, FastHelpServesOneCommandThenSwitchesOff) {
    shared::State().OptionFlags.FastHelpOn = true;
    std::string hint;
    FastHelpButtonReset = [&](const std::string& h) { hint = h; };
    shared::State().Language.LanguageIndex = 2;
    modal::Answer(mrOk);  // no help installed: a clear message
    ShowFastHelp(120);
    EXPECT_FALSE(shared::State().OptionFlags.FastHelpOn);
    EXPECT_EQ(hint, "Activez le Guide Rapide");
    // The slots end up holding the button hint's three texts, so the hint is written after any
    // text the message put there.
    EXPECT_EQ(shared::State().Language.LanguageSlots[1], "Enable Fast Help");
    EXPECT_FALSE(modal::Records().back().text.empty());
}

TEST_F(Language, PickGivesTheCurrentLanguageByValue) {
    const Text3 text{"Sì", "Yes", "Oui"};
    // Indexes outside 0 to 2 are included on purpose: 3 and -1 must fall back to Italian.
    for (int language : {0, 1, 2, 3, -1}) {
        shared::State().Language.LanguageIndex = language;
        EXPECT_EQ(Pick(text), language == 1 ? "Yes" : language == 2 ? "Oui" : "Sì") << language;
    }
    // A slot's text taken by Slots stays as it was when the next Slots call overwrites the slots.
    shared::State().Language.LanguageIndex = 1;
    const std::string first = Slots(text);
    Slots("No", "No", "Non");
    EXPECT_EQ(first, "Yes");
    EXPECT_EQ(shared::State().Language.LanguageSlots[2], "Non");
}
