/*
 * Shows the personal password window in its three modes, leaves it in each of four ways and checks
 * what it hands back through the shared diver state. Show sets the mode flags, scripts the user's
 * actions for the modal call and lowers the flags again afterwards. A chosen password comes back
 * as a hash, an entered one as plain text for the caller to verify. The last test follows a
 * password through saving, reloading and checking against a diver's stored data.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/PasswordDlgPersonal.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

// The modes map to two flags: Choose raises ChoosePasswordMode, Enter raises neither, and Reenter
// raises both.
enum class Mode { Choose, Enter, Reenter };
enum class Action { OkEmpty, OkTyped, Cancel, CloseBox };

const char* const kWarningIt =
    "I dati del sub ALFA BETA potranno essere letti e modificati solo introducendo la password appena digitata!"
    "\n\nSe si dimentica questa password occorrerà reinserire tutti i dati.";

// Fixture that owns one password window per test, held in the global pointer PasswordDlgPersonal,
// and records each request to show or hide the diver dialog's password button.
class PasswordWindow : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The key is the display name followed by the birth date. The window's label and its
        // warning show the name part alone.
        shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
        DiverDialog().SetPasswordButtonVisible = [this](bool visible) { buttonStates.push_back(visible); };
        PasswordDlgPersonal = new TPasswordDlgPersonal;
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, and the pointer is nulled so that
        // nothing reaches the freed window.
        vcl::Free(PasswordDlgPersonal);
        PasswordDlgPersonal = nullptr;
        PelagorTest::TearDown();
    }

    // Shows the window in `mode` as its users do, and acts on it as the user would; `inspect` sees it open.
    void Show(Mode mode, Action action, const std::string& typed = "segreto",
              const std::function<void()>& inspect = {}) {
        DiverState& diver = State().Diver;
        diver.ChoosePasswordMode = mode != Mode::Enter;
        diver.ReenterStoredPassword = mode == Mode::Reenter;
        // The script runs inside ShowModal below, while the window is open. It holds copies of the
        // arguments, so it does not depend on the caller's variables.
        vcl::modal::Script([=](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, PasswordDlgPersonal);
            // Checked at every opening: text from an earlier showing must not reappear in the
            // field.
            EXPECT_EQ(PasswordDlgPersonal->Password.Text(), "");
            if (inspect)
                inspect();
            // Cancel and the close box get a typed text as well, so the results show that leaving
            // in those ways discards it.
            if (action != Action::OkEmpty)
                PasswordDlgPersonal->Password.SetText(typed);
            switch (action) {
                case Action::OkEmpty:
                case Action::OkTyped:
                    PasswordDlgPersonal->OKBtn.Click();
                    return int(vcl::mrNone);
                case Action::Cancel:
                    PasswordDlgPersonal->CancelBtn.Click();
                    return int(vcl::mrNone);
                case Action::CloseBox:
                    // The close box has no button to click, so the script returns the cancel
                    // result itself.
                    return int(vcl::mrCancel);
            }
            return int(vcl::mrNone);
        });
        // The warning opens while ShowModal is still running, so its answer must be queued
        // beforehand and after the window's own script. An empty password brings no warning, and
        // an answer queued for it would be left over.
        if (mode == Mode::Choose && action == Action::OkTyped)
            vcl::modal::Answer(vcl::mrOk);  // the warning
        PasswordDlgPersonal->ShowModal();
        diver.ChoosePasswordMode = false;
        diver.ReenterStoredPassword = false;
    }

    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        // The records hold the password window itself too, so they are filtered down to real
        // message boxes.
        for (const auto& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }

    void Screenshot(const std::string& name) {
        // Lets pending paint events run first, so that the picture shows the text just set.
        QApplication::processEvents();
        EXPECT_TRUE(PasswordDlgPersonal->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/" + name)));
    }

    std::vector<bool> buttonStates;
};

}  // namespace

// Every mode and every way out of the window: what it leaves to its user.
TEST_F(PasswordWindow, EachModeAndEachWayOutLeavesItsResult) {
    struct Case {
        Mode mode;
        Action action;
        bool hash;     // TypedPersonalPassword holds the typed password's hash
        bool marker;   // ... or the marker of no password (else it is empty)
        bool entered;  // EnteredPersonalPassword holds the typed text
        bool cancelled;
    };
    // Choose mode leaves the marker of no password on each way out except OK with a text. Enter
    // and Reenter give equal results and leave TypedPersonalPassword empty. The cancelled flag
    // follows the Cancel button alone: the close box leaves it false.
    const Case cases[] = {
        {Mode::Choose, Action::OkEmpty, false, true, false, false},
        {Mode::Choose, Action::OkTyped, true, false, false, false},
        {Mode::Choose, Action::Cancel, false, true, false, true},
        {Mode::Choose, Action::CloseBox, false, true, false, false},
        {Mode::Enter, Action::OkEmpty, false, false, false, false},
        {Mode::Enter, Action::OkTyped, false, false, true, false},
        {Mode::Enter, Action::Cancel, false, false, false, true},
        {Mode::Enter, Action::CloseBox, false, false, false, false},
        {Mode::Reenter, Action::OkEmpty, false, false, false, false},
        {Mode::Reenter, Action::OkTyped, false, false, true, false},
        {Mode::Reenter, Action::Cancel, false, false, false, true},
        {Mode::Reenter, Action::CloseBox, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " action " << int(c.action));
        DiverState& diver = State().Diver;
        // What an earlier showing left is forgotten at the activation.
        diver.TypedPersonalPassword = "old";
        diver.EnteredPersonalPassword = "old";
        // Starts out true so that the false expected in nine of the twelve cases proves a reset
        // and not just an untouched flag.
        diver.PasswordDialogCancelled = true;
        vcl::modal::ClearRecords();
        buttonStates.clear();
        Show(c.mode, c.action);

        // Accepting a new password is the one case that shows the warning, and with it the
        // password button is hidden once; the other cases touch neither.
        const bool warned = c.mode == Mode::Choose && c.action == Action::OkTyped;
        EXPECT_EQ(Boxes(), warned ? std::vector<std::string>{kWarningIt} : std::vector<std::string>{});
        EXPECT_EQ(buttonStates, warned ? std::vector<bool>{false} : std::vector<bool>{});
        if (c.hash) {
            EXPECT_TRUE(IsPersonalPasswordHash(diver.TypedPersonalPassword)) << diver.TypedPersonalPassword;
            // VerifyPersonalPassword empties the text it is given, as the last test shows, so it
            // gets a copy of its own.
            std::string typed = "segreto";
            EXPECT_TRUE(VerifyPersonalPassword(diver.TypedPersonalPassword, typed));
        } else {
            EXPECT_EQ(diver.TypedPersonalPassword, c.marker ? kNoPersonalPassword : "");
        }
        EXPECT_EQ(diver.EnteredPersonalPassword, c.entered ? "segreto" : "");
        EXPECT_EQ(diver.PasswordDialogCancelled, c.cancelled);
        // The typed text never stays in the window.
        EXPECT_EQ(PasswordDlgPersonal->Password.Text(), "");
    }
}

TEST_F(PasswordWindow, CaptionsAndNameLineInEachModeWithScreenshots) {
    shared::State().Language.LanguageIndex = 1;
    // Rebuilt because the button captions are set when the window is created. The later language
    // changes need no rebuilding, since the title and name line are chosen at each showing.
    vcl::Free(PasswordDlgPersonal);
    PasswordDlgPersonal = new TPasswordDlgPersonal;
    EXPECT_EQ(PasswordDlgPersonal->CancelBtn.Caption(), "Delete");
    EXPECT_EQ(PasswordDlgPersonal->Password.PasswordChar(), '*');
    EXPECT_EQ(PasswordDlgPersonal->ClientWidth(), 233);
    EXPECT_EQ(PasswordDlgPersonal->ClientHeight(), 93);
    // The "abc" typed during the inspection is there for the picture. The script then replaces it
    // with the empty text passed here before the window closes.
    Show(Mode::Choose, Action::CloseBox, "", [&] {
        EXPECT_EQ(PasswordDlgPersonal->Caption(), "Choose a new personal password");
        EXPECT_EQ(PasswordDlgPersonal->Hint(),
                  "Choose, if you want , a new personal password|Confirm it or delete with\"Delete\"");
        EXPECT_EQ(PasswordDlgPersonal->Label1.Caption(), "Diver ALFA BETA");
        PasswordDlgPersonal->Password.SetText("abc");
        Screenshot("password-choose.png");
    });
    shared::State().Language.LanguageIndex = 2;
    Show(Mode::Enter, Action::CloseBox, "", [&] {
        EXPECT_EQ(PasswordDlgPersonal->Caption(), "Insérez votre mot de passe personnel");
        EXPECT_EQ(PasswordDlgPersonal->Label1.Caption(), "Plongeur ALFA BETA");
        PasswordDlgPersonal->Password.SetText("abc");
        Screenshot("password-enter.png");
    });
    shared::State().Language.LanguageIndex = 0;
    Show(Mode::Reenter, Action::CloseBox, "", [&] {
        EXPECT_EQ(PasswordDlgPersonal->Caption(), "Digita la password personale");
        EXPECT_EQ(PasswordDlgPersonal->Label1.Caption(), "Sub ALFA BETA");
    });
}

// A diver who chooses his display name as password is protected like any other; only that entry opens him.
class PasswordOfADiver : public PasswordWindow {
protected:
    void SetUp() override {
        PasswordWindow::SetUp();
        shared::State().ProgramPaths.DataFolder = Scratch("data");
        std::filesystem::create_directories(Scratch("data"));
        std::filesystem::create_directories(Scratch("session"));
        // Supplies the session facts from the test itself, so that a Subacqueo can be saved and
        // loaded without a real session being opened.
        DiverSessionSource() = [this] {
            DiverSessionFacts s;
            s.Loaded = true;
            s.Folder = Scratch("session");
            s.Name = "2016-02-01 09-30-05 2016-02-01 F001 XYZ";
            s.BaseCode = "F001";
            s.Operator = "XYZ";
            s.GroupCount = 1;
            return s;
        };
    }
};

TEST_F(PasswordOfADiver, APasswordEqualToTheDisplayNameProtectsTheDiver) {
    {
        Subacqueo d;
        // Name and birth date have to agree with the DiverKey set by the base fixture: 31-05-1970,
        // day first here, is the 1970-05-31 of the key.
        d.values[6] = "ALFA";
        d.values[7] = "BETA";
        d.values[14] = "31-05-1970";
        d.values[15] = "M";
        // The diver's record is saved before the password is chosen, and StorePassword then takes
        // over the hash that the window left and empties TypedPersonalPassword.
        d.Save();
        Show(Mode::Choose, Action::OkTyped, "ALFA BETA");
        d.StorePassword();
        EXPECT_EQ(State().Diver.TypedPersonalPassword, "");
    }
    Subacqueo back;
    // Stops here if the record was not found again, since the checks on a blank new diver would
    // say nothing about the stored password.
    ASSERT_FALSE(back.NewDiver);
    EXPECT_TRUE(back.PasswordProtected);
    // What is stored is a hash even though the password equals the display name, so the name
    // cannot be mistaken for a diver without a password.
    EXPECT_TRUE(IsPersonalPasswordHash(back.StoredPassword));
    EXPECT_TRUE(State().Diver.CurrentDiverHasPassword);

    // The enter mode's entries, each checked as the opening of his data checks it.
    for (const auto& [typed, opens] :
         std::vector<std::pair<std::string, bool>>{{"", false}, {"alfa beta", false}, {"ALFA BETA", true}}) {
        // An empty entry must not open the data, and neither must the right letters in lower case:
        // the comparison is case-sensitive.
        Show(Mode::Enter, typed.empty() ? Action::OkEmpty : Action::OkTyped, typed);
        EXPECT_EQ(VerifyPersonalPassword(back.StoredPassword, State().Diver.EnteredPersonalPassword), opens) << typed;
        // The entered plain text is gone from the shared state once it has been checked, whether
        // or not it matched.
        EXPECT_EQ(State().Diver.EnteredPersonalPassword, "");
    }
}
