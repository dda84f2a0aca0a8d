// The dive page's profile button after a profile edit, the comment's editing state and length, the progress of
// the list's walk, and the card number's captions on page 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DivePageFixture.h"
#include "common/SharedState.h"
#include "research/forms/DivePageFields.h"
#include "research/forms/DivePageState.h"
#include "research/forms/ModuloImmersione.h"
#include "research/session/SessionWindowState.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

// Drives the dive page of a dialog built over a stored diver and checks what its handlers leave in
// the controls, the shared flags and the message box records. SetUp builds the dialog right after
// the base fixture has made the folders and the diver, so a test that needs stored forms writes
// them afterwards and starts the list load itself. Boxes go through vcl::modal: an answer is
// queued before the step that opens one, and the records are read after it. The flags behind
// DiveForms() and the page's Show hook live outside the fixture, so a test that changes them puts
// them back.
class DivePageCommandsTest : public DivePageFixture {
protected:
    void SetUp() override {
        DivePageFixture::SetUp();
        MakeDialog();
    }
    // The name must start with the ten-character date, since "2016-02-01 10-25-00" gives field 1
    // the value "2016-02-01". An "X" in field 0 marks the dive as carried out.
    void WriteForm(const std::string& name, bool validated) {
        ModuloImmersione f;
        f.SetFormFile(folder + "/" + name + ".txt");
        f.values[1] = name.substr(0, 10);
        f.values[15] = "15";
        f.values[17] = "Aria";
        if (validated)
            f.values[0] = "X";
        f.Save();
    }
    // Clears records of every kind, not just the message boxes it returns, so a second call sees
    // only what came later.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        vcl::modal::ClearRecords();
        return texts;
    }
    class research::DivePage& Page() {
        return dialog->Dive;
    }
};

// A changed tank volume or bottom mix disables the profile button until the stored form has reached the profile.
TEST_F(DivePageCommandsTest, TheProfileButtonComesBackOnceTheEditReachedTheProfile) {
    ModuloImmersione f;
    f.SetFormFile(folder + "/2016-02-01 10-25-00.txt");
    f.values[0] = "X";
    f.values[15] = "12";
    f.values[17] = "Aria";
    // Each round raises one of the two flags alone, so either has to be enough to bring the button
    // back.
    for (bool volume : {true, false}) {
        // Turned off by hand, so that only the Save below can have enabled it again.
        Page().SpeedButtonProfile.SetEnabled(false);
        (volume ? DiveForms().Dl7TankVolumePending : DiveForms().Dl7InitialMixPending) = true;
        f.Save();
        vcl::modal::ClearRecords();
        EXPECT_TRUE(Page().SpeedButtonProfile.Enabled()) << volume;
        EXPECT_FALSE(DiveForms().Dl7TankVolumePending || DiveForms().Dl7InitialMixPending);
    }
    // A form not carried out keeps the edit pending and the button off.
    f.values[0].clear();
    Page().SpeedButtonProfile.SetEnabled(false);
    DiveForms().Dl7TankVolumePending = true;
    f.Save();
    vcl::modal::ClearRecords();
    EXPECT_FALSE(Page().SpeedButtonProfile.Enabled());
    // Lowered by hand, so that no pending edit is left for whatever runs next.
    DiveForms().Dl7TankVolumePending = false;
}

TEST_F(DivePageCommandsTest, TypingTheCommentLocksTheOtherPagesAndTheListAndCountsOnlyItsCharacters) {
    dialog->ShowTabsExceptPage1();
    // The index counts from 0, so 3 is the fourth page, TabSheet4, the one tab the lock leaves
    // visible.
    dialog->PageControl1.SetActivePageIndex(3);
    vcl::TMemo& memo = Page().MemoCommento;
    // The second round shows that leaving the memo restores enough for a new click to lock
    // everything again.
    for (int round = 0; round < 2; ++round) {
        memo.OnClick(&memo);
        EXPECT_FALSE(dialog->TabSheet1.TabVisible());
        EXPECT_FALSE(dialog->TabSheet5.TabVisible());
        EXPECT_TRUE(dialog->TabSheet4.TabVisible());
        EXPECT_FALSE(Page().CheckListBoxImmPers.Enabled());
        EXPECT_TRUE(SessionWindow().CommentEditing);
        // 255 characters on two lines are allowed; the 256th is not.
        memo.Lines().SetText(std::string(200, 'a') + "\r\n" + std::string(55, 'b'));
        EXPECT_TRUE(Boxes().empty());
        // Queued before the text is set, because the change itself opens the box.
        vcl::modal::Answer(vcl::mrOk);
        memo.Lines().SetText(std::string(200, 'a') + "\r\n" + std::string(56, 'b'));
        const std::vector<std::string> boxes = Boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), "Il commento è troppo lungo; i caratteri eccedenti i 255 debbono essere cancellati.");
        memo.OnExit(&memo);
        EXPECT_TRUE(dialog->TabSheet1.TabVisible());
        EXPECT_TRUE(dialog->TabSheet5.TabVisible());
        EXPECT_TRUE(Page().CheckListBoxImmPers.Enabled());
        EXPECT_FALSE(SessionWindow().CommentEditing);
    }
    // The string holds 257 characters, but the line break's two are not counted, which leaves
    // exactly the 255 allowed.
    EXPECT_FALSE(CommentTooLong(std::string(255, 'x') + "\r\n"));
    EXPECT_TRUE(CommentTooLong(std::string(256, 'x')));
}

// While the walk selects every form, the bottom panel shows its progress and no OK, Cancel or Help.
TEST_F(DivePageCommandsTest, TheListWalkShowsItsProgressWithoutTheDialogButtons) {
    WriteForm("2016-02-01 10-25-00", true);
    WriteForm("2016-02-01 14-00-00", false);
    WriteForm("2016-02-02 09-00-00", false);
    WriteText(plannedList, "2016-02-01 10-25-00\r\n2016-02-01 14-00-00\r\n2016-02-02 09-00-00\r\n");
    vcl::modal::ClearRecords();
    dialog->ShowTabsExceptPage1();
    dialog->PageControl1.SetActivePageIndex(3);
    struct Seen {
        bool progress, ok, cancel, help;
        int position;
    };
    std::vector<Seen> seen;
    // This copy is both called by the replacement and put back at the end.
    const auto show = research::DivePage().Show;
    research::DivePage().Show = [&](const DivePageView& view) {
        // The snapshot is taken inside the walk, before the form is shown; once LoadDiveList
        // returns, the buttons are already back.
        seen.push_back({dialog->ProgressBar.Visible(), dialog->OKBtn.Visible(), dialog->CancelBtn.Visible(),
                        dialog->HelpBtn.Visible(), dialog->ProgressBar.Position()});
        show(view);
    };
    // The second walk starts with the bar at 3 from the first, so a first position of 1 proves
    // that it is reset.
    for (int round = 0; round < 2; ++round) {
        seen.clear();
        dialog->PageHooks.LoadDiveList();
        ASSERT_FALSE(seen.empty());
        for (const Seen& s : seen) {
            EXPECT_TRUE(s.progress);
            EXPECT_FALSE(s.ok || s.cancel || s.help);
        }
        EXPECT_EQ(seen.front().position, 1);
        // Three listed forms bring the bar to 3, and hiding it keeps that position.
        EXPECT_EQ(dialog->ProgressBar.Position(), 3);
        EXPECT_FALSE(dialog->ProgressBar.Visible());
        EXPECT_TRUE(dialog->OKBtn.Visible());
        EXPECT_TRUE(dialog->CancelBtn.Visible());
        EXPECT_TRUE(dialog->HelpBtn.Visible());
    }
    // The replacement refers to locals of this test, so the original hook has to return before
    // they end.
    research::DivePage().Show = show;
    vcl::modal::ClearRecords();
}

TEST_F(DivePageCommandsTest, TheCardNumberHasItsCaptionsInEveryLanguage) {
    for (int language : {0, 1, 2}) {
        // Set before the dialog is rebuilt, so that the new one takes its captions in this
        // language.
        shared::State().Language.LanguageIndex = language;
        dialog.reset();
        MakeDialog();
        EXPECT_EQ(dialog->Personal.LabelEdit4a.Caption(), "KEL ID");
        EXPECT_EQ(dialog->Personal.LabelEdit4b.Caption(), "CARD N°");
    }
}

}  // namespace
