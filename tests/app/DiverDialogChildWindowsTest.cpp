// The diver dialog on the started program, with the windows it opens over its dive page: what was typed on the
// page and not yet confirmed is still there when such a window closes, however often it opens, while opening
// the dialog anew still empties the page.
#include <gtest/gtest.h>

#include <string>

#include "MainWindowFixture.h"
#include "printing/windows/PointForm.h"
#include "profile/windows/MixtureForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/RebForm.h"
#include "vcl/Modal.h"

using namespace research;
using namespace app;

namespace {

class DiverDialogChildWindows : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
    }

    // What the diver types on the dive page, then leaves unconfirmed.
    static void Type(class DivePage& page) {
        page.ComboBoxEdit90.SetText("Umida 5 mm");
        page.ComboBoxEdit94.SetText("3/10 mt");
        page.Edit86.SetText("Secca del faro");
        page.MemoCommento.Lines().Add("Corrente da nord");
        page.CheckBox2.SetChecked(true);
    }

    static void ExpectTyped(TPagesDlgMod& dialog, const char* after) {
        SCOPED_TRACE(after);
        const class DivePage& page = dialog.Dive;
        EXPECT_EQ(dialog.ActivePageNumber(), 4);
        EXPECT_TRUE(dialog.Active());
        EXPECT_EQ(page.ComboBoxEdit90.Text(), "Umida 5 mm");
        EXPECT_EQ(page.ComboBoxEdit94.Text(), "3/10 mt");
        EXPECT_EQ(page.Edit86.Text(), "Secca del faro");
        ASSERT_EQ(page.MemoCommento.Lines().Count(), 1);
        EXPECT_EQ(page.MemoCommento.Lines()[0], "Corrente da nord");
        EXPECT_TRUE(page.CheckBox2.Checked());
    }
};

}  // namespace

TEST_F(DiverDialogChildWindows, EditsTypedOnTheDivePageSurviveTheWindowsOpenedOverIt) {
    ASSERT_NE(PagesDlgMod, nullptr);
    ASSERT_NE(profile::MixtureForm, nullptr);
    ASSERT_NE(RebForm, nullptr);
    TPagesDlgMod& dialog = *PagesDlgMod;
    dialog.Show();
    ASSERT_TRUE(dialog.Active());
    ActivatePage(&dialog, 4);
    class DivePage& page = dialog.Dive;
    Type(page);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The mixture window, opened by choosing a trimix and closed without a composition.
        vcl::modal::Script([](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, profile::MixtureForm);
            profile::MixtureForm->Close();
            return vcl::mrCancel;
        });
        page.ComboBoxEdit77.SetText("Trimix");
        page.ComboBoxEdit77.OnChange(&page.ComboBoxEdit77);  // as the user's choice fires it
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        ExpectTyped(dialog, "the mixture window");
        // The rebreather window.
        vcl::modal::Script([](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, RebForm);
            RebForm->Close();
            return vcl::mrCancel;
        });
        page.SpeedButtonRebClick(nullptr);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        ExpectTyped(dialog, "the rebreather window");
        // The dive-site dialog, which stands in the dialog's place while it is open and gives a latitude.
        vcl::modal::Script([](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, printing::PointForm);
            printing::PointForm->EditLat.SetText("42,350000");
            printing::PointForm->Close();
            return vcl::mrNone;
        });
        page.Edit86Click(nullptr);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        EXPECT_TRUE(dialog.Visible());
        ExpectTyped(dialog, "the dive-site dialog");
        EXPECT_EQ(page.Edit81.Text(), "42,350000");
    }
    // The dialog opened anew is back in its opening state.
    dialog.Hide();
    dialog.Show();
    EXPECT_EQ(dialog.ActivePageNumber(), 1);
    EXPECT_EQ(page.ComboBoxEdit90.Text(), "");
    EXPECT_EQ(page.Edit86.Text(), "");
    EXPECT_EQ(page.MemoCommento.Lines().Count(), 0);
    EXPECT_FALSE(page.CheckBox2.Checked());
    dialog.Hide();
}
