#include "profile/windows/tracing/TracingEnd.h"

#include <algorithm>
#include <cctype>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/ProfileXmlExport.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/WatchForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

TracingEndFrame hooks;
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { hooks = TracingEndFrame{}; });
    return true;
}();

vcl::TOpenDialog& OpenDialog() {
    static vcl::TOpenDialog own;
    return hooks.OpenDialog ? *hooks.OpenDialog : own;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void CloseAuxiliaryWindows() {
    if (ComputerForm1) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 &ComputerForm1->SpeedButtonPausa, &ComputerForm1->SpeedButtonRisalita, &ComputerForm1->PiuMenoVel,
                 &ComputerForm1->PiuMenoRes, &ComputerForm1->PiuMenoTem})
            c->Hide();
        ComputerForm1->Close();
    }
    if (TabelForm1)
        TabelForm1->Close();
    if (GraficForm1)
        GraficForm1->Close();
    if (GraficFormPress)
        GraficFormPress->Close();
    if (GraficFormRileva)
        GraficFormRileva->Close();
}

// The writer never saves over a file: a profile that replaces one is written whole beside it first, by the same
// writer, and its bytes then take the old file's place in one atomic write. Until that write succeeds the old
// profile stays as it was.
bool ReplaceGfsFile(Immersione& P, const std::string& fileName) {
    const std::string staged = ReplacementStagingName(fileName);
    if (vcl::FileExists(staged))
        vcl::DeleteFile(staged);  // left by a save that did not finish
    std::string bytes;
    const bool replaced = !vcl::FileExists(staged) && WriteGfsFile(P, staged) && vcl::ReadFileBytes(staged, bytes) &&
                          vcl::WriteFileAtomic(fileName, bytes);
    if (vcl::FileExists(staged))
        vcl::DeleteFile(staged);
    return replaced;
}

// A saved profile of a chain or series never replaces an earlier one: the next number after the name is taken.
std::string FreeName(const std::string& name) {
    if (!vcl::FileExists(name))
        return name;
    const std::string stem = name.substr(0, name.size() - 4);
    for (int k = 2;; ++k) {
        const std::string candidate = stem + " " + std::to_string(k) + ".gfs";
        if (!vcl::FileExists(candidate))
            return candidate;
    }
}

// The profiles saved while chaining are listed under the name they were saved as; from the ninth on, the last
// entry is replaced.
void RecordChainedProfile(profile::ParametersDialogMembers& d, const std::string& name) {
    d.ConcatenatedProfileCount = std::clamp(d.ConcatenatedProfileCount + 1, 1, 9);
    d.ConcatenatedProfileNames[static_cast<std::size_t>(d.ConcatenatedProfileCount)] = name;
}

// The save dialog keeps the saved name: the surface step of a chain looks beside it for the dive-set list.
bool SaveAs(TMDIChild& window, const std::string& name) {
    TracingSaveDialog().FileName = name;
    const bool saved = SaveTracedProfile(window, name);
    profile::ParametersDialogMembers& d = profile::State().Dialog;
    if (saved && d.ConcatenationActive == 1)
        RecordChainedProfile(d, name);
    return saved;
}

// The save dialog, offered until the profile is saved or the user cancels it: a file the user would not replace,
// or one that could not be written, does not drop the traced profile. A name that is no .gfs is told and
// replaced by the profile's own name in the chosen folder.
bool SaveThroughDialog(TMDIChild& window, const std::string& base) {
    vcl::TSaveDialog& dialog = TracingSaveDialog();
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    while (dialog.Execute()) {
        SaveWithDesktopFallback(dialog, OpenDialog());
        paths.LastSaveFolder = vcl::ExtractFilePath(dialog.FileName);
        std::string name = dialog.FileName;
        if (Lower(vcl::ExtractFileExt(name)) != ".gfs") {
            ShowInformation(
                Slots({"Attenzione !\n\nIl nome del file utilizzato non è corretto.\n\nIl nome verrà "
                       "sostituito con uno corretto.",
                       "Caution!\n\nThe name of the file used is not correct.\n\nThe name will be "
                       "replaced with a correct one.",
                       "Attention!\n\nLe nom du fichier utilisé est incorrect.\n\nLe nom sera "
                       "remplacé par un correct."}));
            name = paths.LastSaveFolder + base + ".gfs";
        }
        if (SaveAs(window, name))
            return true;
    }
    return false;
}

// A save without the dialog that the user would not let replace a file, or that could not be written, goes on
// through the dialog.
bool SaveOrOffer(TMDIChild& window, const std::string& name, const std::string& base) {
    return SaveAs(window, name) || SaveThroughDialog(window, base);
}

void CloseWatch() {
    if (WatchForm)
        WatchForm->Close();
}

// Without the session records the planned dive gets nothing, and the user is told so.
void ReportNoSessionWindow(const Text3& what, int number) {
    const std::string n = vcl::IntToStr(number) + ".";
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{"Nessuna finestra della sessione è installata: il profilo " + what.It + n,
                             "No session window is installed: the profile " + what.En + n,
                             "Aucune fenêtre de session n'est installée: le profil " + what.Fr + n}));
}

void AttachToPlannedDive(int number) {
    if (hooks.AttachProfile)
        hooks.AttachProfile(number);
    else
        ReportNoSessionWindow({"non è stato allegato all'immersione programmata ",
                               "was not attached to the planned dive ", "n'a pas été joint à la plongée programmée "},
                              number);
}

void DistributeToDivers(int number) {
    if (hooks.DistributeToDivers)
        hooks.DistributeToDivers(number);
    else
        ReportNoSessionWindow({"non è stato dato ai subacquei dell'immersione programmata ",
                               "was not given to the divers of the planned dive ",
                               "n'a pas été donné aux plongeurs de la plongée programmée "},
                              number);
}

// Once its divers have the planned dive's profile, the saved copy stays only when the user wants it kept. Only
// the files this save wrote go: the .gfs and the XML beside it.
void DropPlannedCopy(PlanningState& p, const std::string& gfs) {
    if (FileSizeOf(gfs) == 0) {
        vcl::DeleteFile(gfs);
        return;
    }
    if (p.AskKeepPlannedProfile) {
        p.AskKeepPlannedProfile = false;
        if (AskQuestion(Slots({"Vuoi che il profilo di questa immersione rimanga memorizzato stabilmente in archivio "
                               "anche una volta chiusa la sessione di raccolta dati attualmente in corso?",
                               "Do you want to the profile of this dive remains saved in the archives when you "
                               "close this session?",
                               "Voulez-vous que le profil de cette plongée reste mémorisé de façon stable dans une "
                               "archive lorsque vous fermerez cette session?"}))) {
            profile::WindowState().ExportXmlOnClose = 1;
            return;
        }
    }
    vcl::DeleteFile(gfs);
    std::string& xml = shared::State().CurrentFileSlots.ProfileXmlName;
    if (!xml.empty() && xml == vcl::ChangeFileExt(gfs, ".xml") && vcl::FileExists(xml)) {
        vcl::DeleteFile(xml);
        xml.clear();
        profile::WindowState().ExportXmlOnClose = 0;
    }
}

// The planned dive's site and summary texts served this profile; the distance and the site's altitude, barometer
// and landmarks stay for the next planned dive.
void ClearPlannedDiveTexts(PlanningState& p) {
    DiveSiteValues& site = p.DiveSiteResult;
    for (std::string* t : {&site.Place, &site.Latitude, &site.Longitude, &site.Bearing, &site.AltitudeText,
                           &site.BarometerText, &site.Landmarks, &site.DepthText, &site.TimeText, &site.Coordinates})
        t->clear();
    profile::State().Dialog.DiveSiteResult.LatLongText.clear();
    DiveSummaryTexts& v = p.CurrentDiveValues;
    for (std::string* t : {&v.DiveDateText,
                           &v.DiveDateLongText,
                           &v.ResidualNitrogenBeforeText,
                           &v.SurfaceIntervalText,
                           &v.DiveStartTimeText,
                           &v.DiveEndTimeText,
                           &v.DiveDurationText,
                           &v.ResidualNitrogenAfterText,
                           &v.MaxDepthText,
                           &v.MaxDepthShownText,
                           &v.BottomTimeText,
                           &v.AirTemperatureText,
                           &v.WaterTemperatureText,
                           &v.TankStartPressureText,
                           &v.TankEndPressureText,
                           &v.TankVolumeText,
                           &v.VentilationText,
                           &v.BottomMixText,
                           &v.PpO2Text,
                           &v.DecoMixText,
                           &v.SiteLocation,
                           &v.SiteLatitude,
                           &v.SiteLongitude,
                           &v.SiteBearing,
                           &v.SiteDistance,
                           &v.DeepStopDepth,
                           &v.DeepStopMinutes,
                           &v.SafetyStopDepth,
                           &v.SafetyStopMinutes,
                           &v.ResidualCoefficientText,
                           &v.ExtraMinutesText})
        t->clear();
}

// A planned dive's profile goes to the planned dive and its divers. A profile that ended before the planned dive
// was complete is kept but not attached; one that could not be saved is not attached either.
void SavePlannedProfile(TMDIChild& window, const std::string& name, const std::string& base) {
    PlanningState& p = Planning();
    const bool saved = SaveOrOffer(window, name, base);
    if (!profile::State().Main.ReportDivesComplete) {
        ShowInformation(
            Slots({"Attenzione !\n\nProgrammazione dell'immersione non completata!\n\nAumentare "
                   "la durata massima prevista per l'immersione.",
                   "Notice!\n\nThe planning of the dive is not complet!\n\nIncrease the "
                   "foreseen maximum time for the dive.",
                   "Attention!\n\nProgrammation incomplète de la plongée!\n\nAugmentez la "
                   "durée maximale prévue pour la plongée."}));
    } else if (saved) {
        const std::string gfs = window.Caption();
        p.CurrentZeviVazFile = gfs;
        // The stored-profiles line and the divers' forms of the planned dive are made from its summary.
        TakeTracedDiveValues(p.CurrentDiveValues, profile::State().Main.CurrentDiveValues, base);
        const int number = TextToInt(p.PlannedDiveNumber, "");
        AttachToPlannedDive(number);
        if (vcl::FileExists(gfs)) {
            DistributeToDivers(number);
            DropPlannedCopy(p, gfs);
        }
        p.SessionWindowFromNew = true;
        p.OpenDiverDialogRequest = true;
    }
    ClearPlannedDiveTexts(p);
}

// A dive of a chain whose SmartTrak text lies beside the state saved at its start is opened next: every profile
// window closes on the next tick and File-Open takes that text.
void OpenNextDiveOfChain() {
    profile::ProfileState& state = profile::State();
    ProfileMainMembers& main = state.Main;
    if (main.NextSmartTrakFile.empty() || !vcl::FileExists(main.NextSmartTrakFile) ||
        !vcl::FileExists(main.ImportedProfileFile))
        return;
    main.TracedFileToOpen = main.NextSmartTrakFile;
    CloseWatch();
    state.Requests.ReopenProfilesRequested = true;
    main.NextSmartTrakFile.clear();
}

bool AskToSaveTracedProfile() {
    return AskQuestion(Slots({"Vuoi registrare in archivio il profilo di questa nuova immersione simulata?",
                              "Do you want to save this file?",
                              "Voulez-vous enregistrer le profil de cette nouvelle simulation de plongée?"}));
}

vcl::TSaveDialog& PreparedSaveDialog(const std::string& base) {
    vcl::TSaveDialog& dialog = TracingSaveDialog();
    // The title promises the XML copy only when the option that translates every profile writes one.
    dialog.Title = shared::State().OptionFlags.XmlOfAllDives
                       ? Slots({"Registra un file gfs ed un file xml contenenti questo Profilo d'Immersione",
                                "Save a file gfs and a xml containing this Profile of Dive",
                                "Enregistrez un fichier gfs et un fichier xml contenant ce Profil de Plongée"})
                       : Slots({"Registra un file gfs contenente questo Profilo d'Immersione",
                                "Save file gfs containing this Profile of Dive",
                                "Enregistre un fichier gfs qui contient ce Profil de Plongée"});
    dialog.FilterIndex = 1;
    dialog.DefaultExt = "gfs";
    dialog.InitialDir = shared::State().ProgramPaths.LastSaveFolder;
    dialog.FileName = base;
    return dialog;
}

}  // namespace

TracingEndFrame& TracingEndHooks() {
    return hooks;
}

vcl::TSaveDialog& TracingSaveDialog() {
    static vcl::TSaveDialog own;
    return hooks.SaveDialog ? *hooks.SaveDialog : own;
}

std::string ReplacementStagingName(const std::string& fileName) {
    return vcl::ExtractFilePath(fileName) + std::string(vcl::kTemporaryPrefix) + "gfsnew";
}

bool SaveTracedProfile(TMDIChild& window, const std::string& fileName) {
    Immersione& P = *window.Profile;
    const bool replacing = vcl::FileExists(fileName);
    // The old profile never stays behind the new report and XML: it goes only when the user agrees.
    if (replacing && !AskQuestion(Slots({"Il file " + fileName + " esiste già. Vuoi sostituirlo?",
                                         "The file " + fileName + " already exists. Do you want to replace it?",
                                         "Le fichier " + fileName + " existe déjà. Voulez-vous le remplacer?"})))
        return false;
    const std::string previousCaption = window.Caption();
    window.SetCaption(fileName);
    const bool written =
        replacing ? ReplaceGfsFile(P, fileName) : !vcl::FileExists(fileName) && WriteGfsFile(P, fileName);
    if (!written) {
        // The window keeps its former name, so that no companion (the chart bitmap) is written for this one.
        window.SetCaption(previousCaption);
        ShowInformation(Slots({"Attenzione !\n\nIl file " + fileName + " non può essere scritto.",
                               "Caution!\n\nThe file " + fileName + " cannot be written.",
                               "Attention!\n\nLe fichier " + fileName + " ne peut pas être écrit."}));
        return false;
    }
    const int n = P.Record.Number_of_samplings;
    WriteReportRtf(P, fileName, n, P.SelectedMethod);
    ExportProfileXml(window, fileName, n);
    // The next new dive no longer follows the one the parameters named.
    if (shared::State().OptionFlags.PreviousDiveSet)
        ResetPreviousDive(PreferencesForm);
    return true;
}

void EndTracing(TMDIChild& window) {
    profile::ProfileState& state = profile::State();
    ProfileMainMembers& main = state.Main;
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    Immersione& P = *window.Profile;
    const std::string base = main.NewDiveFileNameBase;
    CloseAuxiliaryWindows();

    const bool series = !main.ChainEndMoment.empty();
    const bool chaining = state.Dialog.ConcatenationActive == 1;
    const std::int32_t diveSet = main.DiveSetResumeIndex;
    bool save = series || state.PlannedDiveMode || diveSet > 0 || chaining;
    if (!save)
        save = AskToSaveTracedProfile();
    if (save) {
        vcl::TSaveDialog& dialog = PreparedSaveDialog(base);
        const std::string ownName = paths.LastSaveFolder + base + ".gfs";
        if (state.PlannedDiveMode) {
            SavePlannedProfile(window, ownName, base);
        } else if (series) {
            SaveAs(window, FreeName(ownName));
        } else if (diveSet != 0) {
            std::string name = dialog.FileName;
            if (vcl::ExtractFileExt(name).empty())
                name = paths.LastSaveFolder + name + ".gfs";
            SaveOrOffer(window, name, base);
            if (diveSet > 0) {
                // The run goes on with its next dive once every profile window has closed.
                CloseWatch();
                state.Requests.ReopenProfilesRequested = true;
            }
            OpenNextDiveOfChain();
        } else if (chaining) {
            SaveAs(window, FreeName(ownName));
            OpenNextDiveOfChain();
        } else {
            SaveThroughDialog(window, base);
            OpenNextDiveOfChain();
        }
    }
    OpenDialog().FileName.clear();
    P.TracingMode = 0;
    window.SetWindowState(vcl::wsNormal);
    window.Invalidate();
    SaveProfileBitmap(window, window.Caption());
    state.PlannedDiveMode = false;
}

bool TraceRunning(const TMDIChild& window) {
    return window.Profile && window.Profile->TracingMode == 1 && window.Profile->TracedSample >= 1;
}

void OfferSaveOfRunningTrace(TMDIChild& window) {
    if (!TraceRunning(window))
        return;
    Immersione& P = *window.Profile;
    // The dive ends at the last sample traced: the tracing step adds none while the question and the dialog are
    // up, and what is saved is what the user has seen.
    P.Record.Number_of_samplings = P.TracedSample + 1;
    if (!AskToSaveTracedProfile())
        return;
    const std::string base = profile::State().Main.NewDiveFileNameBase;
    PreparedSaveDialog(base);
    SaveThroughDialog(window, base);
}

}  // namespace profile
