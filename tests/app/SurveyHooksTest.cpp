// What the profile windows do for the survey window through the hooks app installs, on the started program.
#include <gtest/gtest.h>

#include "app/MainWindowFixture.h"
#include "common/SharedState.h"
#include "observations/IndiceRilevamenti.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/windows/RelievForm.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "research/diver/DiverDeletion.h"
#include "research/forms/DiveListCommands.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;
using namespace observations;

namespace {

class ProfileSurveyHooksTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
        shared::State().OptionFlags.SurveyFeature = true;
        folder = Scratch("Cartella rilevamenti/Rossi Mario");
        ASSERT_TRUE(vcl::ForceDirectories(folder));
        observations::SurveyWindowState& w = observations::SurveyWindow();
        w.SurveyFileBase = folder + "/2008-07-15 10-30-00.txt";
        w.ResearcherSurveyList = observations::SurveyListFileName(w.SurveyFileBase);
        w.SurveyIndexFile = observations::SurveyIndexFileName(w.SurveyFileBase);
        w.DiveDuration = "00:45:00";
        WriteText(w.ResearcherSurveyList, "");
    }
    std::string folder;
};

TEST_F(ProfileSurveyHooksTest, PointerDescribesTheIndexedSurveyWithoutMakingFiles) {
    observations::SurveyWindowState& w = observations::SurveyWindow();
    w.Controls.DepthBox = "12 mt";
    observations::Rilevamento stored(w.SurveyFileBase, "00:12:00");
    stored.Value[observations::kSurveyFauna] = "Pinna nobilis  1-";
    stored.Save();
    observations::IndiceRilevamenti index;
    index.SetEntry(40, stored.SurveyFile);
    // The window's own texts are another survey's: the description takes the described record's.
    observations::State().Species.Survey.FaunaText = "Altro  9-";

    GraficFormRileva->Show();
    GraficFormRileva->Memo.Show();
    ASSERT_TRUE(profile::WindowState().SurveyChartShown);
    SurveyHooks().Pointed({40, "00:12:00", "12.00 mt", "", ""});
    EXPECT_EQ(w.SurveyNumber, 40);
    EXPECT_EQ(w.DepthAtPointer, "12.00 mt");
    EXPECT_EQ(RelievForm->SurveyTimeToOpen, "00:12:00");
    const std::string text = GraficFormRileva->Memo.Lines().Text();
    EXPECT_NE(text.find("Istante del rilevamento 12 min"), std::string::npos) << text;
    EXPECT_NE(text.find("Fauna rilevata: Pinna nobilis  1"), std::string::npos) << text;
    // A sample without a survey: nothing is made or listed.
    SurveyHooks().Pointed({41, "00:12:30", "12.10 mt", "", ""});
    EXPECT_FALSE(vcl::FileExists(folder + "/2008-07-15 10-30-00 00-12-30.txt"));
    // A sample with a position places the survey there; one without keeps the dive form's.
    w.SurveyLatitude = "44.5";
    w.SurveyLongitude = "9.1";
    SurveyHooks().Pointed({42, "00:13:00", "12.20 mt", "44.61", ""});
    EXPECT_EQ(w.SurveyLatitude, "44.61");
    EXPECT_EQ(w.SurveyLongitude, "9.1");
    GraficFormRileva->Close();
}

TEST_F(ProfileSurveyHooksTest, DoubleClickOpensTheSurveyOnlyDuringAnEntryAndClosingEndsIt) {
    SurveyHooks().Open({12, "00:12:00", "12 mt", "", ""});  // no entry open: nothing is shown
    RelievForm->SurveyEntryOpen = true;
    RelievForm->LinkedProfileFile = "Tuffo.gfs";
    observations::SurveyWindow().DepthAtPointer = "12 mt";
    RelievForm->SurveyTimeToOpen = "00:12:00";
    bool shown = false;
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        shown = true;
        EXPECT_EQ(r.subject, RelievForm);
        EXPECT_EQ(RelievForm->ComboBoxTemp.Text(), "00:12:00");
        EXPECT_EQ(RelievForm->ComboBoxProf.Text(), "12 mt");
        EXPECT_FALSE(RelievForm->ComboBoxProf.Enabled());
        return vcl::mrCancel;
    });
    SurveyHooks().Open({12, "00:12:00", "12 mt", "", ""});
    EXPECT_TRUE(shown);
    // At the surface: no survey.
    observations::SurveyWindow().DepthAtPointer = " 0.00 mt";
    SurveyHooks().Open({0, "00:00:00", " 0.00 mt", "", ""});
    SurveyHooks().ProfileClosed();
    EXPECT_FALSE(RelievForm->SurveyEntryOpen);
    EXPECT_EQ(RelievForm->LinkedProfileFile, "");
    EXPECT_TRUE(static_cast<bool>(research::DisposalHooks().DeleteSurveys));
}

// The survey request of the dive page ends when the diver dialog closes, so a later double click on a profile
// opens no survey of an old dive; the request that closes the dialog itself (surveys on the profile) is kept.
TEST_F(ProfileSurveyHooksTest, ClosingTheDiverDialogEndsItsSurveyRequest) {
    ASSERT_TRUE(static_cast<bool>(research::DiveCompanions().DiverDialogClosed));
    ASSERT_TRUE(research::PagesDlgMod);
    vcl::TCloseAction action = vcl::caHide;
    for (int round = 0; round < 2; ++round) {
        RelievForm->SurveyEntryOpen = true;
        research::PagesDlgMod->FormClose(research::PagesDlgMod, action);
        EXPECT_FALSE(RelievForm->SurveyEntryOpen);
    }
    shared::State().OptionFlags.SurveyFeature = false;
    RelievForm->SurveyEntryOpen = true;
    research::PagesDlgMod->FormClose(research::PagesDlgMod, action);
    EXPECT_TRUE(RelievForm->SurveyEntryOpen);
}

}  // namespace
