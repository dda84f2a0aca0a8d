// File-New and the opening of a named profile.
#include "app/FileNew.h"

#include "app/AppState.h"
#include "app/Main.h"
#include "app/Settings.h"
#include "app/WaitForm.h"
#include "common/DateCheck.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "import/windows/ImportServices.h"
#include "printing/windows/PointForm.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/simulation/SimulationConstants.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/tracing/CameraForm.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/ComputerPanel.h"
#include "research/planning/ImmersioneProgrammata.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "vcl/Charset.h"
#include "vcl/Controls.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"
#include "vcl/Registry.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace imports;
using namespace research;
using namespace printing;

namespace app {

namespace {

SessionRecordAccess PlannedDiveRecords() {
    SessionRecordAccess r;
    // Planned dives exist only in an open session: File-New outside one starts no session.
    r.PlannedDiveCount = [] { return research::Sessione(research::Sessione::OpenOnly{}).PlannedDiveCount; };
    r.LoadPlannedDive = [](int number) {
        const research::ImmersioneProgrammata dive(number);
        return PlannedDiveData{dive.DiveDateTime, dive.ProfileFile, dive.Cancelled, dive.DepthAndTimeText,
                               dive.DepthListSuffix};
    };
    r.JoinDiverNames = [](int number) { research::ImmersioneProgrammata(number).JoinDiverNames(); };
    r.AttachProfile = [](int number) { research::ImmersioneProgrammata(number).AttachProfile(); };
    r.DistributeToDivers = [](int number) { research::ImmersioneProgrammata(number).DistributeToDivers(); };
    return r;
}

SessionRecordAccess records = PlannedDiveRecords();
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { records = PlannedDiveRecords(); });
    return true;
}();

// The four values of a channel, in the order of their setting names.
constexpr const char* kRangeNames[4] = {"pd_min_new", "pd_max_new", "vl_min_new", "vl_max_new"};

int PlannedNumber() {
    return TextToInt(Planning().PlannedDiveNumber, "");
}

// Characters from the 1-based position `from`; empty past the end.
std::string Chars(const std::string& text, std::size_t from, std::size_t count) {
    return from - 1 < text.size() ? text.substr(from - 1, count) : std::string();
}

// The planned dive's site into the summary of the current dive; the first deep stop at half its depth.
void TakePlannedSite(bool justRegistered) {
    PlanningState& p = Planning();
    records.LoadPlannedDive(PlannedNumber());
    if (PointForm) {
        // Shown and closed at once, its activation and close store the site without the user.
        if (justRegistered) {
            PointForm->Show();
            PointForm->Close();
        } else {
            PointForm->ShowModal();
        }
    }
    const DiveSiteValues& site = p.DiveSiteResult;
    DiveSummaryTexts& s = p.CurrentDiveValues;
    s.SiteLocation = site.Place;
    s.SiteLatitude = site.Latitude;
    s.SiteLongitude = site.Longitude;
    s.SiteBearing = std::to_string(TextToInt(site.Bearing.substr(0, 3), ""));
    s.SiteDistance = site.Distance;
    s.SiteAltitude = vcl::FloatToStr(site.Altitude);
    s.SiteBarometer = vcl::FloatToStr(site.Barometer);
    s.SiteLandmarks = site.Landmarks;
    s.DeepStopDepth = DeepStopDepthText(site.DepthText);
    s.DeepStopMinutes = "1";
    s.SafetyStopDepth = "5";
    s.SafetyStopMinutes = "3";
}

// The planned start into the chosen date and time; an invalid one is told and left out.
void TakePlannedStart() {
    const std::string start = records.LoadPlannedDive(PlannedNumber()).StartDateTime;
    shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    vcl::TDateTime date = 0, time = 0;
    if (!vcl::TryEncodeDate(TextToInt(Chars(start, 1, 4), ""), TextToInt(Chars(start, 6, 2), ""),
                            TextToInt(Chars(start, 9, 2), ""), date)) {
        vcl::ShowMessage("Invalid day, month, or year.");
        return;
    }
    chosen.ChosenStartDate = date;
    if (!vcl::TryEncodeTime(TextToInt(Chars(start, 12, 2), ""), TextToInt(Chars(start, 15, 2), ""),
                            TextToInt(Chars(start, 18, 2), ""), 0, time)) {
        vcl::ShowMessage("Invalid day, month, or year.");
        return;
    }
    chosen.ChosenStartTime = time;
}

// A chained saturation state names the new dive's start: the picker only flashes on it.
bool StartFromStateFile(const std::string& file) {
    if (file.empty() || !vcl::FileExists(file))
        return false;
    std::string base = vcl::ExtractFileName(file);
    base = base.substr(0, base.find(".txt"));
    shared::State().DateTimeTexts.DigitStamp = base;
    profile::State().Main.NewDiveFileNameBase = base;
    NormaliseDiveStartDateTime(base);
    return true;
}

// The chosen stored profile becomes the current dive's summary; no profile is traced. False
// when a nested File-New has taken over.
bool UseStoredProfile(TMainForm& frame, const StoredLine& stored) {
    PlanningState& p = Planning();
    DiveSummaryTexts& s = p.CurrentDiveValues;
    p.StoredProfileUsed = true;
    const std::string base = records.LoadPlannedDive(PlannedNumber()).StartDateTime;
    ProfileMainMembers& main = profile::State().Main;
    main.NewDiveFileNameBase = base;
    s.DiveDateText = base.substr(0, 10);
    s.DiveDateLongText = DiveDateLongText(base);
    s.ResidualNitrogenBeforeText = stored.Values[0];
    s.SurfaceIntervalText = stored.Values[1];
    s.DiveStartTimeText = Chars(base, 12, 2) + ":" + Chars(base, 15, 2);
    s.DiveEndTimeText = PlannedEndTime(s.DiveStartTimeText, stored.Values[4]);
    for (int i = 4; i <= 15; ++i)
        StoredValue(s, i) = stored.Values[static_cast<std::size_t>(i)];
    s.ResidualCoefficientText = stored.Values[29];
    s.ExtraMinutesText = stored.Values[30];
    // A mixture stored in another language is shown in the current one.
    const std::string& mix = s.BottomMixText;
    if (mix.find("EAN") == std::string::npos && mix.find("NN") == std::string::npos &&
        mix.find("Trimix") == std::string::npos && mix.find("Heliox") == std::string::npos)
        s.BottomMixText = TranslateToCurrent(mix);
    p.DiveSummaryComplete = true;

    // An empty profile named after the planned start is attached to the planned dive, which makes its divers'
    // forms; they get no copy of it, as a profile of no bytes is no profile. A file of that name that was already
    // there is somebody's profile: it is neither truncated nor deleted, and the divers get it.
    p.CurrentZeviVazFile = shared::State().ProgramPaths.LastSaveFolder + base + ".gfs";
    const bool created = !vcl::FileExists(p.CurrentZeviVazFile) && vcl::WriteFileAtomic(p.CurrentZeviVazFile, "");
    records.AttachProfile(PlannedNumber());
    records.DistributeToDivers(PlannedNumber());
    if (created && vcl::FileExists(p.CurrentZeviVazFile))
        vcl::DeleteFile(p.CurrentZeviVazFile);

    p.OpenDiverDialogRequest = true;
    p.SimilarProfileLine.clear();
    frame.Profile.PlannedDiveMode = false;
    PlanDiveProfile(frame);
    if (frame.Profile.PlannedDiveMode)
        return false;
    p.SessionWindowFromNew = true;
    if (!p.SessionWindowShownByNew && SubForm) {
        SubForm->ShowModal();
        p.SessionWindowShownByNew = true;
    }
    p.SessionWindowFromNew = false;
    return true;
}

// The window of a new simulated profile, traced by the main timer.
void OpenSimulatedProfile(TMainForm& frame) {
    ProfileMainMembers& main = frame.Profile.Main;
    Planning().StoredProfileUsed = false;
    WriteSensorRanges();
    for (const std::string* file : {&main.ChainedStateFile, &main.ImportedProfileFile}) {
        if (file->empty() || !vcl::FileExists(*file))
            continue;
        LoadSaturationState(*file);
        profile::DiveState().DiveParameters.AtmPressure = main.SaturationStateSitePressure;
        profile::DiveState().DiveParameters.WaterDensity = main.SaturationStateWaterDensity;
    }
    ApplySimulationConstants(
        ComputeSimulationConstants(profile::DiveState().DiveParameters, profile::DiveState().SensorChannels));
    ++profile::State().NewDiveCounter;
    const std::string name = "Nuova immersione " + std::to_string(profile::State().NewDiveCounter);
    frame.OpenDialog.FileName = name;
    OpenGfsDocument(&frame, name);
    if (ComputerForm1) {
        ComputerForm1->Panel3.SetCaption("");
        ComputerForm1->Panel6.SetCaption("");
        ComputerForm1->Panel9.SetCaption("");
    }
    ClearAuxiliaryPanels(profile::WindowState().ShowComputerView, profile::WindowState().ShowChartView,
                         profile::WindowState().ShowTablesView, profile::WindowState().ShowPressureView,
                         profile::WindowState().ShowSurveyView);
    // The panel and the windows beside it show the new dive's start, not what the profile before left there.
    for (int i = 0; i < frame.MDIChildCount(); ++i)
        if (auto* child = dynamic_cast<TMDIChild*>(frame.MDIChildren(i)); child && child->Caption() == name)
            StartTracingPanel(*child);
}

}  // namespace

SessionRecordAccess& SessionRecords() {
    return records;
}

void WriteSensorRanges() {
    vcl::TRegistry registry;
    registry.SetRootKey(vcl::HKEY_CURRENT_USER);
    if (!registry.OpenKey(app::kPreferencesKey, false))
        return;
    const SensorChannelTable& t = profile::DiveState().SensorChannels;
    for (std::size_t c = 0; c < SensorCount; ++c) {
        const float values[4] = {t.SensorOutputMin[c], t.SensorOutputMax[c], t.SensorValueMin[c], t.SensorValueMax[c]};
        for (int kind = 0; kind < 4; ++kind)
            registry.WriteString(kRangeNames[kind] + std::to_string(c), vcl::FloatToStr(values[kind]));
    }
}

void OpenGfsByName(TMainForm& frame, const std::string& fileName) {
    if (fileName.empty())
        return;
    frame.OpenDialog.FileName = fileName;
    frame.Profile.OpenedFileSize = static_cast<int>(FileSizeOf(fileName));
    if (vcl::AnsiSameText(vcl::ExtractFileExt(fileName), ".gfs")) {
        vcl::TWaitCursor hourglass(frame);
        OpenGfsDocument(&frame, fileName);
    }
    frame.OpenDialog.FileName.clear();
}

void TMainForm::FileNew1Execute(vcl::TObject*) {
    PlanningState& p = Planning();
    ProfileMainMembers& main = Profile.Main;
    p.OpenDiverDialogRequest = false;
    if (Shared.OptionFlags.FastHelpOn) {
        ShowFastHelp(11);
        return;
    }
    if (PreferencesForm)
        PreferencesForm->ClearInitialTensionMatrix();
    // A new profile left before its end: its unfinished chain state goes.
    if (main.NewProfileStarted) {
        main.NewProfileStarted = 0;
        if (vcl::FileExists(main.ChainedStateFile))
            vcl::DeleteFile(main.ChainedStateFile);
        main.ChainedStateFile.clear();
        main.SaturationChainPending = 0;
    }
    if (!Profile.PlannedDiveMode && !main.SaturationChainPending &&
        !AskQuestion(Slots("Vuoi creare il profilo di una nuova immersione simulata?\n\nLa simulazione di una "
                           "immersione richiede diversi minuti e la chiusura di tutte le finestre già aperte.",
                           "Do you want to create the profile of a new simulated dive?\n\nThe simulation of a dive "
                           "requires several minutes and to close of all the open windows.",
                           "Voulez-vous créer le profil d'une nouvelle plongée simulée?\n\nLa simulation d'une "
                           "plongée demande plusieurs minutes et la fermeture de toutes les fenêtres déjà "
                           "ouvertes.")))
        return;
    for (int i = MDIChildCount() - 1; i >= 0; --i)
        MDIChildren(i)->Close();

    StoredLine stored;
    if (Profile.PlannedDiveMode) {
        TakePlannedSite(p.PlannedDiveJustRegistered);
        if (!p.SimilarProfileLine.empty()) {
            stored = SplitStoredLine(p.SimilarProfileLine);
            p.SimilarProfileLine = stored.Line;
            if (stored.Rebuilt != p.SimilarProfileLine)
                ShowInformation("Ci sono incongruenze:\n\n" + p.SimilarProfileLine + "\n\n" + stored.Rebuilt);
        }
    }
    if (p.SimilarProfileLine.empty() && !main.SaturationChainPending && PreferencesForm) {
        PreferencesForm->ShowModal();
        if (PreferencesForm && PreferencesForm->DialogCancelled) {
            p.PlannedDiveJustRegistered = false;
            return;
        }
    }

    shared::NewDiveDateTime& chosen = Shared.NewDiveDateTime;
    if (DataTimePickerForm)
        DataTimePickerForm->CheckKey = "DataDiInizioImmersione";
    chosen.ChosenStartDate = chosen.DefaultStartDate;
    chosen.ChosenStartTime = chosen.DefaultStartTime;
    if (Profile.PlannedDiveMode)
        TakePlannedStart();
    if (!p.PlannedDiveJustRegistered && !StartFromStateFile(main.ChainedStateFile) &&
        !StartFromStateFile(main.ImportedProfileFile)) {
        if (DataTimePickerForm)
            DataTimePickerForm->ShowModal();
        // The segmented profile asked for in the parameters dialog is drawn instead of traced.
        if (Shared.OptionFlags.SegmentedProfilePending) {
            if (CameraForm)
                CameraForm->ShowModal();
            Shared.OptionFlags.SegmentedProfilePending = false;
            if (PreferencesForm)
                PreferencesForm->SpeedButtonCamera.Show();
            return;
        }
    }
    p.PlannedDiveJustRegistered = false;

    if (!p.SimilarProfileLine.empty()) {
        if (!UseStoredProfile(*this, stored))
            return;
    } else {
        OpenSimulatedProfile(*this);
    }

    Frame.Requests.WaitTicks = 12;
    Frame.Requests.WaitCaption =
        Pick({"Desovrasaturazione durante le soste in superficie", "Off gas during the surface stops",
              "Désursaturation durant les intervalles de surface"});
    if (!main.SurfaceProgressText.empty() && WaitForm) {
        Frame.Requests.WaitMessage = main.SurfaceProgressText;
        WaitForm->ShowModal();
    }
}

}  // namespace app
