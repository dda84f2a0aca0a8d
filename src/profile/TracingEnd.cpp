/*
 * Finishes a traced profile: closes the auxiliary windows, settles whether and under which name to
 * save, then turns the window into an ordinary one. EndTracing picks one of three ways to save,
 * planned, chained or by dialog, and each goes through SaveTracedProfile, which writes the .gfs
 * before the report and XML. The window caption carries the file name from the save to the bitmap
 * written at the end. The mode flags in the shared profile state are read first and cleared last.
 */
#include "profile/TracingEnd.h"

#include <algorithm>
#include <cctype>

#include "common/Language.h"
#include "common/Locations.h"
#include "common/Placeholders.h"
#include "common/SharedState.h"
#include "profile/ChildWin.h"
#include "profile/ComputerForm1.h"
#include "profile/GraficForm1.h"
#include "profile/GraficFormPress.h"
#include "profile/GraficFormRileva.h"
#include "profile/Immersione.h"
#include "profile/ProfileState.h"
#include "profile/ProfileXmlExport.h"
#include "profile/ReportForm1.h"
#include "profile/TabelForm1.h"
#include "profile/WatchForm.h"
#include "vcl/FileUtils.h"

namespace {

vcl::TOpenDialog& OpenDialog() {
    static vcl::TOpenDialog dialog;
    return dialog;
}

// The unsigned char parameter matters: std::tolower is undefined for negative values, which
// accented letters can have as plain char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Each pointer is tested first, so a window that does not exist is skipped.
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

// A saved profile of a chain or series never replaces an earlier one: the next number after the name is taken.
std::string FreeName(const std::string& name) {
    if (!vcl::FileExists(name))
        return name;
    // Cuts the four characters of ".gfs", so the name must end in a four-character extension. If
    // "Dive.gfs" exists, "Dive 2.gfs" is tried, then "Dive 3.gfs", until one is free.
    const std::string stem = name.substr(0, name.size() - 4);
    for (int k = 2;; ++k) {
        const std::string candidate = stem + " " + std::to_string(k) + ".gfs";
        if (!vcl::FileExists(candidate))
            return candidate;
    }
}

}  // namespace

// The one dialog keeps its fields between tracings, which is why EndTracing sets title, filter,
// folder and name before each use.
vcl::TSaveDialog& TracingSaveDialog() {
    static vcl::TSaveDialog dialog;
    return dialog;
}

// Requires window.Profile to be set. A refusal returns before the caption or any file is touched.
bool SaveTracedProfile(TMDIChild& window, const std::string& fileName) {
    Immersione& P = *window.Profile;
    if (vcl::FileExists(fileName)) {
        // The old profile never stays behind the new report and XML: it goes only when the user agrees.
        if (!AskQuestion(Slots({"Il file " + fileName + " esiste già. Vuoi sostituirlo?",
                                "The file " + fileName + " already exists. Do you want to replace it?",
                                "Le fichier " + fileName + " existe déjà. Voulez-vous le remplacer?"})))
            return false;
        vcl::DeleteFile(fileName);
    }
    const std::string previousCaption = window.Caption();
    // EndTracing later passes the caption to SaveProfileBitmap, so it has to name the saved
    // profile by then.
    window.SetCaption(fileName);
    // A file still present here means the deletion failed; it counts as a failed write, and
    // WriteGfsFile is not called on it.
    if (vcl::FileExists(fileName) || !WriteGfsFile(P, fileName)) {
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
    return true;
}

void EndTracing(TMDIChild& window) {
    profile::ProfileState& state = profile::State();
    ProfileMainMembers& main = state.Main;
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    Immersione& P = *window.Profile;
    const std::string base = main.NewDiveFileNameBase;
    CloseAuxiliaryWindows();

    // Chained, planned and concatenated dives are saved without the question. The count below goes
    // up even if the save then fails, and stops at 9.
    bool save = !main.ChainEndMoment.empty() || state.PlannedDiveMode || state.Dialog.ConcatenationActive == 1;
    if (state.Dialog.ConcatenationActive == 1 && state.Dialog.ConcatenatedProfileCount < 9)
        ++state.Dialog.ConcatenatedProfileCount;
    if (!save)
        save = AskQuestion(Slots({"Vuoi registrare in archivio il profilo di questa nuova immersione simulata?",
                                  "Do you want to save this file?",
                                  "Voulez-vous enregistrer le profil de cette nouvelle simulation de plongée?"}));
    if (save) {
        vcl::TSaveDialog& dialog = TracingSaveDialog();
        dialog.Title = Slots({"Registra un file gfs ed un file xml contenenti questo Profilo d'Immersione",
                              "Save a file gfs and a xml containing this Profile of Dive",
                              "Enregistrez un fichier gfs et un fichier xml contenant ce Profil de Plongée"});
        dialog.FilterIndex = 1;
        dialog.DefaultExt = "gfs";
        dialog.InitialDir = paths.LastSaveFolder;
        dialog.FileName = base;
        // Folder and name are joined without a separator, so LastSaveFolder must end in one;
        // ExtractFilePath keeps it when the folder is updated below.
        const std::string ownName = paths.LastSaveFolder + base + ".gfs";
        // Planned mode is tested first and so wins over chaining.
        if (state.PlannedDiveMode) {
            // The save comes first in the condition, so an incomplete plan is still written before
            // the user is told to lengthen the dive. A complete plan whose save fails skips both
            // branches, as SaveTracedProfile handles its own messages.
            if (SaveTracedProfile(window, ownName) && main.ReportDivesComplete) {
                PlaceholderCall("ImmersioneProgrammata::AttachProfile");
                PlaceholderCall("ImmersioneProgrammata::DistributeToDivers");
            } else if (!main.ReportDivesComplete) {
                ShowInformation(
                    Slots({"Attenzione !\n\nProgrammazione dell'immersione non completata!\n\nAumentare "
                           "la durata massima prevista per l'immersione.",
                           "Notice!\n\nThe planning of the dive is not complet!\n\nIncrease the "
                           "foreseen maximum time for the dive.",
                           "Attention!\n\nProgrammation incomplète de la plongée!\n\nAugmentez la "
                           "durée maximale prévue pour la plongée."}));
            }
        } else if (!main.ChainEndMoment.empty() || state.Dialog.ConcatenationActive == 1) {
            // Nobody is asked here, so FreeName picks an unused name and the replace question does
            // not normally come up.
            SaveTracedProfile(window, FreeName(ownName));
        } else if (dialog.Execute()) {
            // Folder and name are read from the dialog only after this call, so they follow a
            // change it makes to them.
            SaveWithDesktopFallback(dialog, OpenDialog());
            paths.LastSaveFolder = vcl::ExtractFilePath(dialog.FileName);
            std::string name = dialog.FileName;
            // Lower lets ".GFS" pass as well. With another extension the typed name is dropped for
            // the proposed base name, in the folder just chosen.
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
            // The result is not needed: the window becomes an ordinary one whether or not the file
            // was written.
            SaveTracedProfile(window, name);
        }
    }
    OpenDialog().FileName.clear();
    // From here on the steps run for saved and unsaved profiles alike.
    P.TracingMode = 0;
    window.SetWindowState(vcl::wsNormal);
    window.Invalidate();
    SaveProfileBitmap(window, window.Caption());
    // Cleared last, since the choices above read it; the next tracing then starts as unplanned.
    state.PlannedDiveMode = false;
}
