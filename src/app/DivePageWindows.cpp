/*
 * Fills the research layer's companion hooks so that the dive page can reach survey and profile
 * windows that layer does not know. OpenSurveys copies the dive's values into the shared survey
 * window state, then either opens the dive's profile and closes the dialogs or shows the modal
 * survey window. A file-wide flag links it with the dialog-closed hook, which can run while
 * OpenSurveys is still busy.
 */
#include "app/DivePageWindows.h"

#include <exception>

#include "app/FileNew.h"
#include "app/Main.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/IndiceRilevamenti.h"
#include "observations/SurveySetup.h"
#include "observations/SurveyState.h"
#include "observations/windows/RelievForm.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "research/forms/DiveListCommands.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;
using namespace research;
using namespace observations;

namespace app {

namespace {

// The setup call comes first because the names returned are read from the shared window state
// after it. The folder is cut from the survey base name and loses its trailing delimiter.
research::DiveSurveyFiles PrepareSurveyFiles(const std::string& linkedFilesList) {
    observations::SetupSurveyFiles();
    observations::SurveyWindowState& w = observations::SurveyWindow();
    w.LinkedFilesList = linkedFilesList;
    return {w.ResearcherSurveyList, w.SurveyIndexFile,
            vcl::ExcludeTrailingPathDelimiter(vcl::ExtractFilePath(w.SurveyFileBase))};
}

// The survey window over the diver dialog: on the dive's first survey when it has one (its depth is then known
// and both boxes are locked), else with both boxes free.
void ShowSurveyWindow(const research::DiveSurveyOpening& opening) {
    if (!RelievForm)
        return;
    vcl::TComboBox& depth = RelievForm->ComboBoxProf;
    vcl::TComboBox& time = RelievForm->ComboBoxTemp;
    // The form outlives one showing, so texts and locks left by the dive before are undone before
    // this one's are set.
    for (vcl::TComboBox* box : {&depth, &time}) {
        box->Items().Clear();
        box->SetText("");
        box->SetEnabled(true);
    }
    if (!opening.SurveyTime.empty()) {
        depth.SetText("conosciuta");
        time.SetText(opening.SurveyTime);
        depth.SetEnabled(false);
        time.SetEnabled(false);
    }
    // An exception from the modal window stops here, so the caller still finishes its own steps;
    // the user is told of it in diagnostic mode.
    bool failed = false;
    try {
        RelievForm->ShowModal();
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed && shared::State().DiagnosticMode)
        ShowInformation("RelievFormShowModal 4 error.");
}

// On while the surveys of a dive are being opened: the diver dialog they close keeps their request.
bool surveysBeingPrepared = false;

void OpenSurveys(const research::DiveSurveyOpening& opening) {
    surveysBeingPrepared = true;
    // The destructor lowers the flag on every way out, exceptions included. Were it left raised,
    // the dialog-closed hook would stop clearing SurveyEntryOpen for good.
    struct Done {
        ~Done() { surveysBeingPrepared = false; }
    } done;
    observations::SurveyWindowState& w = observations::SurveyWindow();
    // Raised before the dialogs are closed further down; the flag set above keeps the
    // dialog-closed hook from lowering it again.
    if (RelievForm)
        RelievForm->SurveyEntryOpen = true;
    w.LastSurveyTime = opening.SurveyTime;
    w.LinkedFilesList = opening.LinkedFilesList;
    w.DiveDate = opening.DiveDate;
    w.DiveStartTime = opening.StartTime;
    w.DiveDuration = opening.TotalTime;
    w.DiveMaxDepth = opening.MaxDepth;
    w.SurveyLatitude = opening.Latitude;
    w.SurveyLongitude = opening.Longitude;
    w.SurveyAltitude = opening.Altitude;
    w.LinkedProfileFile = opening.ProfileFile;
    if (research::SurveysOnProfile(opening)) {
        // The surveys are made on the profile chart: the profile window takes the place of the dialogs.
        observations::IndiceRilevamenti index;
        index.CopyToForm();
        if (GraficFormRileva)
            GraficFormRileva->Memo.Lines().SetText("Nessun rilevamento");
        if (MainForm)
            OpenGfsByName(*MainForm, opening.ProfileFile);
        if (PagesDlgMod)
            PagesDlgMod->Close();
        if (SubForm)
            SubForm->Close();
    } else {
        ShowSurveyWindow(opening);
    }
    if (GraficFormRileva) {
        GraficFormRileva->Memo.Show();
        GraficFormRileva->Immagine.Hide();
    }
}

}  // namespace

void InstallDivePageWindows() {
    research::DiveCompanions().PrepareSurveyFiles = PrepareSurveyFiles;
    research::DiveCompanions().OpenSurveys = OpenSurveys;
    research::DiveCompanions().DiverDialogClosed = [] {
        if (RelievForm && shared::State().OptionFlags.SurveyFeature && !surveysBeingPrepared)
            RelievForm->SurveyEntryOpen = false;
    };
}

void UninstallDivePageWindows() {
    // Assigning a default object drops all the hooks at once, so a hook added to the structure
    // later needs no line here.
    research::DiveCompanions() = research::DiveCompanionHooks();
}

}  // namespace app
