// The hooks app installs for the general chooser and the diving centres' window, on the started program.
#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/MainWindowFixture.h"
#include "observations/Chooser.h"
#include "observations/Location.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DivingForm.h"
#include "observations/windows/LocalForm.h"
#include "observations/windows/OrgForm.h"
#include "printing/DiveSite.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/session/ElencoAltreSessioni.h"
#include "research/windows/SessionForm1.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"

using namespace research;
using namespace observations;

namespace {

class ChooserHooks : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
    }
};

TEST_F(ChooserHooks, AParkedSessionIsChosenInTheChooserAsASession) {
    research::SessionChooserRequest request;
    request.Items = {"GITA", "SECCA"};
    request.Text = "GITA";
    request.Caption = "Puoi aprire una di queste 2 sessioni non completate";
    request.Hint = "Sessione|...";
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, ChoiseForm);
        EXPECT_EQ(ChoiseForm->Purpose, observations::ChooserPurpose::Session);
        EXPECT_EQ(ChoiseForm->ButtonNo.Caption(), "Nuova");
        EXPECT_EQ(ChoiseForm->ComboBox.Items().Lines(), (std::vector<std::string>{"GITA", "SECCA"}));
        ChoiseForm->ComboBox.SetText("SECCA");
        ChoiseForm->ButtonSiClick(ChoiseForm);
        return vcl::mrNone;
    });
    EXPECT_EQ(research::SessionChooserHook()(request), "SECCA");
    EXPECT_EQ(ChoiseForm->Caption(), request.Caption);
}

// The dive-site dialog's saved sites: a site chosen, the chooser refused, an entry confirmed for deletion.
TEST_F(ChooserHooks, ASavedDiveSiteIsChosenRefusedOrMarkedForDeletionInTheChooser) {
    printing::SiteChooserRequest request;
    request.Entries = {"ISOLA - 45,1 - 9,2", "PUNTA - 44,0 - 8,5", "SECCA - 43,5 - 10,1"};
    request.Text = request.Entries.front();
    request.Caption = "3 punti";
    request.Width = 700;
    // The chooser's step, then an OK for each question it asks.
    const auto answerWith = [&](const std::function<void()>& act, int questions = 0) {
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, ChoiseForm);
            EXPECT_EQ(ChoiseForm->Purpose, observations::ChooserPurpose::DiveSite);
            EXPECT_EQ(ChoiseForm->ComboBox.Items().Lines(), request.Entries);
            act();
            return vcl::mrNone;
        });
        for (int q = 0; q < questions; ++q)
            vcl::modal::Script([](vcl::ModalRequest&) { return vcl::mrOk; });
        return printing::SiteHooks().ChooseSite(request);
    };
    printing::SiteChooserAnswer answer = answerWith([] {
        // The entries, longer than the window's usual width, have the whole width of the widened window.
        EXPECT_EQ(2 * ChoiseForm->ComboBox.Left() + ChoiseForm->ComboBox.Width(), ChoiseForm->ClientWidth());
        EXPECT_GT(ChoiseForm->ComboBox.Width(), 600);
        ChoiseForm->ComboBox.SetText("PUNTA - 44,0 - 8,5");
        ChoiseForm->ButtonSiClick(ChoiseForm);
    });
    EXPECT_EQ(answer.Result, "PUNTA - 44,0 - 8,5");
    EXPECT_FALSE(answer.Refused);
    EXPECT_EQ(answer.DeletedEntry, -1);

    answer = answerWith([] { ChoiseForm->ButtonNoClick(ChoiseForm); });
    EXPECT_EQ(answer.Result, "");
    EXPECT_TRUE(answer.Refused);

    answer = answerWith(
        [] {
            ChoiseForm->ComboBox.SetText("SECCA - 43,5 - 10,1");
            ChoiseForm->ButtonCanClick(ChoiseForm);
            ChoiseForm->ButtonNoClick(ChoiseForm);
        },
        1);
    EXPECT_EQ(answer.DeletedEntry, 2);
}

// The dive-site dialog's place is composed in the location chooser, opened for the dialog.
TEST_F(ChooserHooks, TheDiveSitePlaceIsComposedInTheLocationChooser) {
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, LocalForm);
        EXPECT_EQ(observations::Location().ChooserMode, "FinestraPunto");
        LocalForm->ComboBoxNazione.SetText("FRANCIA");
        LocalForm->Close();
        return vcl::mrNone;
    });
    EXPECT_EQ(printing::SiteHooks().ChooseLocation().rfind("FRANCIA", 0), 0u);
    EXPECT_EQ(observations::Location().ChooserMode, "");
}

// The checklist's photo search opens a web page: the frame keeps its About box open from then on.
TEST_F(ChooserHooks, ThePhotoSearchTellsTheFrameThatAWebPageWasOpened) {
    vcl::InstallLaunchRecorder();
    app::State().Frame.Requests.ExternalPageOpened = false;
    vcl::modal::Script([](vcl::ModalRequest&) { return vcl::mrOk; });  // online?
    vcl::modal::Script([](vcl::ModalRequest&) { return vcl::mrOk; });  // the name is on the clipboard
    OrgForm->CercaunafotosuGoogleClick(OrgForm);
    EXPECT_TRUE(app::State().Frame.Requests.ExternalPageOpened);
}

// The session dialog's locality is read-only and composed in the location chooser, in its session mode.
TEST_F(ChooserHooks, TheSessionsLocalityIsComposedInTheLocationChooser) {
    ASSERT_NE(SessionForm1, nullptr);
    EXPECT_TRUE(SessionForm1->Edit1.ReadOnly());
    SessionForm1->Edit1.SetText("ITALIA");
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, LocalForm);
        EXPECT_EQ(observations::Location().ChooserMode, "");
        LocalForm->ComboBoxNazione.SetText("FRANCIA");
        LocalForm->Close();
        return vcl::mrNone;
    });
    SessionForm1->Edit1Click(&SessionForm1->Edit1);
    EXPECT_EQ(SessionForm1->Edit1.Text().rfind("FRANCIA", 0), 0u);
    EXPECT_EQ(observations::Location().LocationText, "");
}

TEST_F(ChooserHooks, TheDiverRecordsBindingReachesTheDivingCentresControls) {
    std::vector<std::string> captions(127);
    captions[122] = "Professione|La professione del sub";
    const std::vector<research::ControlBinding> bindings = research::DivingCentreBinding(captions);
    research::DiverDialog().DressDivingCentre(bindings);
    ASSERT_FALSE(bindings[3].Hint.empty());
    EXPECT_EQ(DivingForm->ComboBox4.Hint(), bindings[3].Hint);
    EXPECT_EQ(DivingForm->Edit8.CharCase(), bindings[7].UpperCase ? vcl::ecUpperCase : vcl::ecNormal);
}

}  // namespace
