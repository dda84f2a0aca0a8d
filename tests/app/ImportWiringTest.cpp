#include <gtest/gtest.h>

#include <string>

#include "MainWindowFixture.h"
#include "app/ProgressBar.h"
#include "import/profiles/SmartTrakConversion.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "profile/windows/PreferencesForm.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"

using namespace profile;
using namespace imports;
using namespace research;
using namespace app;

class ImportWiring : public MainWindowTest {};

TEST_F(ImportWiring, TheRoadsReachTheSessionWorkflowTheDiverDialogAndTheProgressWindow) {
    Start(1);
    research::State().FormsCommandRunning = true;
    EXPECT_TRUE(imports::SessionWorkflowRunning());
    research::State().FormsCommandRunning = false;
    EXPECT_FALSE(imports::SessionWorkflowRunning());

    imports::SmartTrakConversionFrame& frame = imports::ConversionFrame();
    PagesDlgMod->SetCaption("Diver");
    EXPECT_EQ(frame.DiverDialogCaption(), "Diver");
    frame.SetProgressBar(0, 4);
    EXPECT_EQ(ProgressBarForm->ProgressBar.Max(), 4);
    // A hidden progress window takes no step: the conversion then asks the main timer to close it.
    EXPECT_FALSE(frame.StepProgressBar());
    frame.SetProgressCaption("Conversion");
    EXPECT_EQ(ProgressBarForm->Caption(), "Conversion");

    // The batch conversion hides the dialog's pages and its bottom panel while it runs.
    frame.ShowDiverPages(false);
    frame.ShowDiverPanel(false);
    EXPECT_FALSE(PagesDlgMod->PageControl1.Visible());
    EXPECT_FALSE(PagesDlgMod->OKBtn.Visible());
    frame.ShowDiverPages(true);
    frame.ShowDiverPanel(true);
    EXPECT_TRUE(PagesDlgMod->PageControl1.Visible());
    EXPECT_TRUE(PagesDlgMod->CancelBtn.Visible());

    PagesDlgMod->Show();
    frame.CloseDiverDialogAndSessionWindow();
    EXPECT_FALSE(PagesDlgMod->Visible());
    EXPECT_TRUE(research::State().Requests.SkipSessionClosing);
    EXPECT_TRUE(ParametersFrame().SelectSmartTrakTextFile);
}

TEST_F(ImportWiring, AMemoryLogIsListedInTheProgramsSelectionWindow) {
    Start(1);
    imports::RoadHooks().DecodeSelectedDive = [](int) { return 0; };
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, SelectForm);
        EXPECT_EQ(SelectForm->Caption(), "List of 2 dives in the file TwoDives.log");
        EXPECT_EQ(SelectForm->ListBox.Items().Count(), 2);
        return vcl::mrOk;
    });
    vcl::modal::Answer(vcl::mrOk);  // dive 1 has no profile
    imports::ListLogFileDives(std::string(PELAGOR_TEST_DATA_DIR) + "/import/roads/TwoDives.log");
    EXPECT_EQ(vcl::modal::Records().back().text, "The profile is not available.");
    EXPECT_EQ(MainForm->OpenDialog.FileName, std::string(PELAGOR_TEST_DATA_DIR) + "/import/roads/TwoDives.log");
}

// Dives imported from the files page: the dialog ends on the diver's dive list, reloaded.
TEST_F(ImportWiring, AfterAnImportTheDialogShowsTheDiveList) {
    Start(1);
    ASSERT_TRUE(static_cast<bool>(SelectHooks().RefreshDiverDialog));
    PagesDlgMod->Show();
    // The page change itself is cut short (as while a comment is typed): what it loads is the dialog's own tests.
    research::SessionWindow().CommentEditing = true;
    for (int round = 0; round < 2; ++round) {
        ActivatePage(PagesDlgMod, 6);
        PagesDlgMod->SpeedButtonProfile.Show();
        SelectHooks().RefreshDiverDialog(true);
        EXPECT_EQ(PagesDlgMod->ActivePageNumber(), 4);
        EXPECT_TRUE(PagesDlgMod->PageControl1.Visible());
        EXPECT_FALSE(PagesDlgMod->SpeedButtonProfile.Visible());
    }
    // Without imported dives the page stays.
    ActivatePage(PagesDlgMod, 6);
    SelectHooks().RefreshDiverDialog(false);
    EXPECT_EQ(PagesDlgMod->ActivePageNumber(), 6);
    research::SessionWindow().CommentEditing = false;
    PagesDlgMod->Close();
}
