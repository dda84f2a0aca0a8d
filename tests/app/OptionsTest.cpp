/*
 * Drives the general options dialog the way a user would and checks what a confirmed or cancelled
 * choice leaves behind. A test sets the shared in-memory state, shows the form, picks radio items
 * or menu entries and clicks a button; the outcome is then read from the shared state, the
 * settings key, the defaults file and the recorded message boxes. Replies to message boxes have to
 * be queued before the click that raises them, because the click runs its handler to the end
 * before it returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>

#include "app/Options.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Registry.h"

using namespace vcl;
using namespace common;

// The form is a member, so it is constructed before SetUp has built the paths and read the
// settings. What the tests see in it therefore has to come from the later Show, not from its
// construction.
class Options : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        app::ApplicationState& s = app::State();
        app::BuildProgramPaths(s);
        app::BuildListFiles(s);
        s.Shared.OptionFlags.MoreLanguagesOffered = true;
        // The copy has to come before ReadSettings, so that the values read are the first-start
        // ones just written to the key.
        app::FirstUseCopyOfSettings(s);  // the user's settings key, with the first-start values
        app::ReadSettings(s);
    }

    // Gives two distinct markers, one for a missing key and one for a missing value, so a failed
    // comparison tells which of them was absent.
    static std::string Setting(const char* name) {
        TRegistry r;
        if (!r.OpenKeyReadOnly(app::kSettingsKey))
            return "<no key>";
        return r.ValueExists(name) ? r.ReadString(name) : "<missing>";
    }
    // Opens the key without creating it, so it has to exist already. A failed ASSERT leaves just
    // this helper, and the calling test goes on.
    static void SetSetting(const char* name, const char* value) {
        TRegistry r;
        ASSERT_TRUE(r.OpenKey(app::kSettingsKey, false));
        ASSERT_TRUE(r.WriteString(name, value));
    }
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& r : modal::Records())
            texts.push_back(r.text);
        return texts;
    }
    // The user picks an item of a group and presses OK.
    void PickAndConfirm(TRadioGroup& group, int item) {
        group.SetItemIndex(item);
        form.OKBtn.Click();
    }

    app::TOptionsForm form;
};

TEST_F(Options, ShowTellsTheSettingsInForceInTheInterfaceLanguage) {
    shared::State().Language.LanguageIndex = 1;
    // Set in memory while the settings key still holds 2. The 5 expected below proves that Show
    // reads the state in force and not the stored value.
    shared::State().PressureUnit.UnitIndex = 5;
    app::AscentType = 0;
    app::CoordinatesFormat = 1;
    form.Show();
    EXPECT_EQ(form.Caption(), "General options");
    EXPECT_EQ(form.TabSheet2.Caption(), "Unity of measure");
    EXPECT_EQ(form.RadioGroup1.Caption(), "Language employed in the program");
    EXPECT_EQ(form.CancelBtn.Caption(), "Cancel");
    EXPECT_EQ(form.RadioGroup1.Items().Lines(),
              (std::vector<std::string>{"Italiano (la profondità è misurata in metri)",
                                        "English (the depth is measured in feet)",
                                        "Français (la profondeur est mesurée en mètres)"}));
    EXPECT_EQ(form.RadioGroup1.ItemIndex(), 1);
    ASSERT_EQ(form.RadioGroup2.Items().Count(), 8);
    EXPECT_EQ(form.RadioGroup2.Items()[5], "meters of fresh water (mfw)");
    EXPECT_EQ(form.RadioGroup2.ItemIndex(), 5);
    EXPECT_EQ(form.RadioGroup3.Items()[0], "Automatic mode of ascent disabled");
    EXPECT_EQ(form.RadioGroup3.ItemIndex(), 0);
    EXPECT_EQ(form.RadioGroup4.Items()[0], "Degreee, Minute, Second and Cent of Second (Es: 43° 43' 05,00\" N)");
    EXPECT_EQ(form.RadioGroup4.ItemIndex(), 1);
    EXPECT_EQ(app::LanguageAtShow, 1);

    // A choice not confirmed is forgotten at the next show; before the first activation only Italian is offered.
    form.RadioGroup2.SetItemIndex(0);
    form.CancelBtn.Click();
    EXPECT_FALSE(form.Visible());
    // The first-start value: neither the 5 in memory nor the cancelled pick of item 0 was written.
    EXPECT_EQ(Setting("UmPressions"), "2");
    shared::State().Language.LanguageIndex = 0;
    app::State().Shared.OptionFlags.MoreLanguagesOffered = false;
    form.Show();
    EXPECT_EQ(form.RadioGroup2.ItemIndex(), 5);
    EXPECT_EQ(form.RadioGroup2.Items()[7], "libbre su pollice quadrato (psi)");
    EXPECT_EQ(form.RadioGroup1.Items().Count(), 1);

    form.PageControl1.SetActivePage(&form.TabSheet2);
    Application().ProcessMessages();  // the new radio buttons show once the event loop runs
    form.Window()->grab().save(ToQString(ArtifactDir() + "/options.png"));
}

TEST_F(Options, AcceptedLanguageChangeTranslatesAndRewritesTheDefaultsFile) {
    app::ApplicationState& s = app::State();
    Slots("Muta umida", "Wet suit", "Combinaison humide");
    AddTranslationRow();
    Slots("Buona", "Good", "Bonne");
    AddTranslationRow();
    // Entries 90 and 91 hold the same text, as do 94 and 126, yet just 90 and 126 are expected in
    // English. The translation must therefore choose by field number; replacing by text alone
    // would also change 91 and 94.
    s.Research.FieldDefaultTable[90] = "Muta umida";
    s.Research.FieldDefaultTable[91] = "Muta umida";  // ballast and visibility keep their text
    s.Research.FieldDefaultTable[94] = "Buona";
    s.Research.FieldDefaultTable[126] = "Buona";
    s.Research.FieldDefaultTable[136] = "+0100";
    // One line is enough, since it is the file's existence that lets the rewrite happen. The
    // content is then replaced by 200 lines.
    WriteText(s.Shared.ProgramPaths.DefaultsFile, "000\r\n");

    form.Show();
    modal::Answer(mrOk);
    PickAndConfirm(form.RadioGroup1, 1);
    // The question comes in Italian although English was picked, because the language changes only
    // after the answer.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Per modificare la lingua usata è necessario uscire dal programma e "
                                                 "poi riavviarlo. Vuoi uscire dal programma ora?"}));
    EXPECT_EQ(shared::State().Language.LanguageIndex, 1);
    EXPECT_EQ(app::PickedLanguage, 1);
    EXPECT_TRUE(s.Frame.Requests.CloseRequested);
    EXPECT_EQ(Setting("Language"), "1");
    EXPECT_FALSE(form.Visible());

    TStringList lines;
    ASSERT_TRUE(lines.LoadFromFile(s.Shared.ProgramPaths.DefaultsFile));
    ASSERT_EQ(lines.Count(), 200);
    EXPECT_EQ(lines[0], "000");
    // A line is the three-digit field number followed directly by the default, so an empty default
    // leaves the bare number: field 7 gives "007", field 136 with "+0100" gives "136+0100".
    EXPECT_EQ(lines[7], "007");
    EXPECT_EQ(lines[90], "090Wet suit");
    EXPECT_EQ(lines[91], "091Muta umida");
    EXPECT_EQ(lines[94], "094Buona");
    EXPECT_EQ(lines[126], "126Good");
    EXPECT_EQ(lines[136], "136+0100");
    EXPECT_EQ(lines[199], "199");
    // Checks the raw bytes, as loading into a string list hides the line endings. Two numbers of
    // three characters, each with CR and LF, make the 10 characters compared.
    EXPECT_EQ(ReadText(s.Shared.ProgramPaths.DefaultsFile).substr(0, 10), "000\r\n001\r\n");

    // Without a defaults file nothing is translated or written, and the program still ends.
    DeleteFile(s.Shared.ProgramPaths.DefaultsFile);
    // Cleared so that the true expected at the end can come only from the second confirmation.
    s.Frame.Requests.CloseRequested = false;
    form.Show();
    modal::Answer(mrOk);
    PickAndConfirm(form.RadioGroup1, 2);
    EXPECT_EQ(shared::State().Language.LanguageIndex, 2);
    EXPECT_FALSE(FileExists(s.Shared.ProgramPaths.DefaultsFile));
    // Still the English text of the first change: the table in memory stays as it was too, though
    // the language index has moved to 2.
    EXPECT_EQ(s.Research.FieldDefaultTable[126], "Good");
    EXPECT_TRUE(s.Frame.Requests.CloseRequested);
}

TEST_F(Options, DeclinedLanguageChangeKeepsTheLanguageAndAnyCloseRequestedElsewhere) {
    app::ApplicationState& s = app::State();
    WriteText(s.Shared.ProgramPaths.DefaultsFile, "000\r\n");
    s.Research.FieldDefaultTable[90] = "Muta umida";
    s.Frame.Requests.CloseRequested = true;  // another window asked the program to end
    // Written after the settings were read, so the language in force stays 0. Finding "0"
    // afterwards shows that OK stored the language in force, neither leaving this 2 nor saving the
    // refused pick.
    SetSetting("Language", "2");

    form.Show();
    form.RadioGroup1.SetItemIndex(2);
    form.RadioGroup3.SetItemIndex(0);
    form.RadioGroup4.SetItemIndex(1);
    modal::Answer(mrCancel);
    PickAndConfirm(form.RadioGroup2, 7);

    EXPECT_EQ(shared::State().Language.LanguageIndex, 0);
    // The refused pick remains here while LanguageIndex stays 0, so the two must not be taken for
    // the same value.
    EXPECT_EQ(app::PickedLanguage, 2);
    EXPECT_TRUE(s.Frame.Requests.CloseRequested);
    EXPECT_EQ(ReadText(s.Shared.ProgramPaths.DefaultsFile), "000\r\n");
    EXPECT_EQ(Setting("Language"), "0");
    EXPECT_EQ(Setting("UmPressions"), "7");
    EXPECT_EQ(Setting("AscentType"), "0");
    EXPECT_EQ(Setting("Coordinates"), "1");
    EXPECT_EQ(app::AscentType, 0);
    EXPECT_EQ(app::CoordinatesFormat, 1);
}

TEST_F(Options, NewPressureUnitIsStoredAtOnceAndShownFromTheNextApply) {
    ApplyPressureUnit();
    // Has to be a copy: a reference would follow the name when the unit is applied again, and the
    // last check could not see a change.
    const std::string before = shared::State().PressureUnit.CurrentUnitName;
    form.Show();
    PickAndConfirm(form.RadioGroup2, 7);  // the same language: no question
    EXPECT_TRUE(modal::Records().empty());
    EXPECT_FALSE(app::State().Frame.Requests.CloseRequested);
    EXPECT_EQ(Setting("UmPressions"), "7");
    EXPECT_EQ(shared::State().PressureUnit.UnitIndex, 7);
    // Index and name disagree on purpose at this point: OK moves the index to 7, and the name
    // follows at the next ApplyPressureUnit.
    EXPECT_EQ(shared::State().PressureUnit.CurrentUnitName, before);
    ApplyPressureUnit();
    EXPECT_NE(shared::State().PressureUnit.CurrentUnitName, before);
}

TEST_F(Options, WithoutTheSettingsKeyTheChoiceHoldsForThisRunOnly) {
    std::string userSettings;
    ASSERT_TRUE(TRegistry::StorageFile(HKEY_CURRENT_USER, userSettings));
    // Removes the storage behind the user's registry, so the key can no longer be opened. OK must
    // still set the value in memory, without a message and without creating the key again.
    DeleteFile(userSettings);
    form.Show();
    PickAndConfirm(form.RadioGroup4, 1);
    EXPECT_TRUE(modal::Records().empty());
    EXPECT_EQ(app::CoordinatesFormat, 1);
    EXPECT_EQ(Setting("Coordinates"), "<no key>");
}

TEST_F(Options, OpenSessionsLockTheLanguagePageWithOneNote) {
    const shared::ProgramPaths& p = app::State().Shared.ProgramPaths;
    struct Case {
        const char* name;
        // Null leaves the list file absent, while an empty string writes a list without entries,
        // which must not lock the page.
        const char* listed;  // the open-sessions list, or null for none
        bool sessionFile;
        bool locked;
    };
    // The unlocked case comes last on purpose: the same form has just been locked twice, so it
    // must enable the page again and drop the note from the caption.
    for (const Case& c :
         {Case{"one session listed", "BARI 2008\r\n", false, true}, Case{"current session file", nullptr, true, true},
          Case{"empty list, no session", "", false, false}}) {
        SCOPED_TRACE(c.name);
        // Both files are removed first, otherwise those of the previous case would decide the
        // lock.
        DeleteFile(p.OpenSessionListFile);
        DeleteFile(p.SessionFile);
        if (c.listed)
            WriteText(p.OpenSessionListFile, c.listed);
        if (c.sessionFile)
            WriteText(p.SessionFile, "\"x\"");
        form.Show();  // activated by the layer at the show
        TForm other;
        other.Show();
        other.Close();
        // A second activation during the same show. The exact caption compared below would fail if
        // the note were appended again.
        form.FormActivate(&form);  // back from another window
        EXPECT_EQ(form.TabSheet1.Enabled(), !c.locked);
        EXPECT_EQ(form.RadioGroup1.Caption(), c.locked ? "Lingua utilizzata nel programma (per modificarla chiudi "
                                                         "prima le sessioni)"
                                                       : "Lingua utilizzata nel programma");
        form.Hide();
    }
}

TEST_F(Options, AdvancedSwitchesOnlyInDiagnosticMode) {
    shared::OptionFlags& flags = app::State().Shared.OptionFlags;
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 85));

    form.Show();
    QApplication::sendEvent(form.Panel2.Widget(), &rightClick);
    // Calls the handler directly, past the menu, to show that the handler itself checks the
    // diagnostic mode.
    form.Opzione2Click(&form.Opzione2);
    EXPECT_TRUE(modal::Records().empty());
    EXPECT_FALSE(flags.ManualInitialTensions);
    form.Hide();

    app::State().Shared.DiagnosticMode = true;
    form.Show();
    std::vector<std::string> captions;
    // Runs while the popup is open. The captions are taken before the click, so they show the
    // state before the switch; the click then raises a message inside this step, which uses the
    // answer queued after it.
    modal::Script([&](ModalRequest& r) {
        EXPECT_EQ(r.kind, ModalKind::PopupMenu);
        captions = {form.Opzione1.Caption(), form.Opzione2.Caption(), form.Opzione4.Caption()};
        form.Opzione2.Click();
        return mrOk;
    });
    modal::Answer(mrOk);  // the message of the switch
    QApplication::sendEvent(form.Panel2.Widget(), &rightClick);
    EXPECT_EQ(captions, (std::vector<std::string>{"Calcolo dei gradienti rispetto alla pressione parziale (abilitato)",
                                                  "Impostazione manuale delle tensioni iniziali (disabilitata)",
                                                  "Traduzione automatica dei files gfs in xml (disabilitata)"}));
    EXPECT_TRUE(flags.ManualInitialTensions);
    EXPECT_EQ(modal::Records().back().text,
              "La possibilità di impostare manualmente le tensioni iniziali è stata abilitata ora.");

    // The popup shows the state in force; switching back off says so in the interface language.
    shared::State().Language.LanguageIndex = 1;
    // The captions are rebuilt when the menu pops up, so this call is needed before reading them,
    // and again after the switch below.
    form.PopupMenuPopup(&form.PopupMenu);
    EXPECT_EQ(form.Opzione2.Caption(), "Manually set up of the initial tensions (enabled)");
    modal::Answer(mrOk);
    form.Opzione1Click(&form.Opzione1);
    EXPECT_FALSE(flags.GradientsOnPartialPressure);
    EXPECT_EQ(modal::Records().back().text,
              "The calculation of the gradient regarding the partial pressure has been disabled.");
    form.PopupMenuPopup(&form.PopupMenu);
    EXPECT_EQ(form.Opzione1.Caption(), "Elaboration of the gradients in respect of the partial pressure (disabled)");
}

TEST_F(Options, HelpOpensTheTopicOfThePageShown) {
    std::vector<int> contexts;
    Application().HelpViewer = [&](const std::string&, int command, int data) {
        EXPECT_EQ(command, HELP_CONTEXT);
        contexts.push_back(data);
    };
    form.Show();
    form.HelpBtn.Click();
    form.PageControl1.SetActivePage(&form.TabSheet4);
    form.HelpBtn.Click();
    // The first click reports the page open after Show, the second the page made active in
    // between. The form's own help context stays 0, so the topic comes from the page.
    EXPECT_EQ(contexts, (std::vector<int>{601, 604}));
    EXPECT_EQ(form.HelpContext(), 0);
}
