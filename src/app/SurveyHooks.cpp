#include "app/SurveyHooks.h"

#include <exception>

#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyFolders.h"
#include "observations/SurveySetup.h"
#include "observations/windows/RelievForm.h"
#include "observations/windows/SurveyCardPrint.h"
#include "profile/computation/ProfileState.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "research/diver/DiverDeletion.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "research/windows/diver/PagesDlgMod.h"

using namespace common;
using namespace profile;
using namespace research;
using namespace observations;

namespace app {

namespace {

// The description of the survey recorded at the pointed sample, while the survey chart is shown. It only reads:
// no survey file is made and the survey window's boxes stay as they are.
void DescribePointedSurvey(const SurveyPointer& p) {
    observations::SurveyWindowState& w = observations::SurveyWindow();
    if (!profile::WindowState().SurveyChartShown || p.Sample < 0 || p.Sample >= observations::kSurveyIndexEntries)
        return;
    const std::string& entry = w.SurveyIndexCopy[static_cast<std::size_t>(p.Sample)];
    std::string base, instant;
    if (entry.empty() || !observations::SplitSurveyPath(entry, base, instant))
        return;
    const observations::Rilevamento survey(base, instant, observations::SurveyOpening::ReadOnly);
    if (!GraficFormRileva || !GraficFormRileva->Visible() || !GraficFormRileva->Memo.Visible() ||
        !GraficFormRileva->Memo.Enabled())
        return;
    GraficFormRileva->Memo.Lines().Clear();
    for (const std::string& line : survey.WriteDescription())
        GraficFormRileva->Memo.Lines().Add(line);
}

}  // namespace

void InstallSurveyHooks() {
    InstallSurveyCardPrinter();
    ProfileSurveyHooks& hooks = SurveyHooks();
    hooks.Pointed = [](const SurveyPointer& p) {
        if (!shared::State().OptionFlags.SurveyFeature)
            return;
        observations::SurveyWindowState& w = observations::SurveyWindow();
        w.SurveyNumber = p.Sample;
        w.DepthAtPointer = p.Depth;
        // A new survey there is placed where the sample was recorded, when the profile knows it.
        if (!p.Latitude.empty())
            w.SurveyLatitude = p.Latitude;
        if (!p.Longitude.empty())
            w.SurveyLongitude = p.Longitude;
        if (RelievForm)
            RelievForm->SurveyTimeToOpen = p.Instant;
        DescribePointedSurvey(p);
    };
    hooks.Open = [](const SurveyPointer&) {
        if (!shared::State().OptionFlags.SurveyFeature || !RelievForm || !RelievForm->SurveyEntryOpen)
            return;
        const std::string& depth = observations::SurveyWindow().DepthAtPointer;
        if (depth.find(" 0.00") != std::string::npos)
            return;
        bool failed = false;
        try {
            RelievForm->ComboBoxProf.SetText(depth);
            RelievForm->ComboBoxTemp.SetText(RelievForm->SurveyTimeToOpen);
            RelievForm->ComboBoxProf.SetEnabled(false);
            RelievForm->ComboBoxTemp.SetEnabled(false);
            RelievForm->ShowModal();
        } catch (const std::exception&) {
            failed = true;
        }
        if (failed && shared::State().DiagnosticMode)
            ShowInformation("RelievFormShowModal 3 error.");
    };
    // A new survey takes the wind and sea the dive page shows while the diver dialog is open on it.
    observations::ShownWeatherHook() = [] {
        if (!PagesDlgMod || !PagesDlgMod->Visible() || !PagesDlgMod->Dive.Showing())
            return observations::ShownWeather{};
        return observations::ShownWeather{PagesDlgMod->Dive.ComboBoxVento.Text(),
                                          PagesDlgMod->Dive.ComboBoxMare.Text()};
    };
    // Each diver record makes its researcher's folder; removing a diver's working files removes his surveys.
    research::DiverDialog().CreateResearcherFolder = observations::CreateResearcherFolder;
    research::DisposalHooks().DeleteSurveys = [](const std::string& diveForm, const std::string& key) {
        observations::SetupSurveyFiles();
        observations::DeleteResearcherSurveys(diveForm, key);
    };
    // A survey entered from its profile ends with the profile window; the session workflow goes on when the
    // session's last planned dive has its profile.
    hooks.ProfileClosed = [] {
        if (!RelievForm || !RelievForm->SurveyEntryOpen)
            return;
        RelievForm->SurveyEntryOpen = false;
        RelievForm->LinkedProfileFile.clear();
        const research::Sessione session{research::Sessione::OpenOnly{}};
        if (session.Loaded && session.LastPlannedDiveHasProfile())
            research::State().Requests.ResumeWorkflowOnProfileClose = true;
    };
}

void UninstallSurveyHooks() {
    SurveyHooks() = ProfileSurveyHooks();
    observations::ShownWeatherHook() = nullptr;
    research::DiverDialog().CreateResearcherFolder = nullptr;
    research::DisposalHooks().DeleteSurveys = nullptr;
}

}  // namespace app
