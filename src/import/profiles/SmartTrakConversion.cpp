/*
 * Turns the dives named in the attached file's list into stored profiles by running File-Open in
 * batch mode, dive by dive. A first pass opens the file the dialog holds; for a ".slg" logbook it
 * also lays down empty text files, and a second pass converts those the user has filled from
 * SmartTrak. The steps hand over through shared state: the dialog's file name, the batch fields of
 * ImportFileState and the list of export names. Two further functions open finished profiles and
 * let the user pick a text file.
 */
#include "import/profiles/SmartTrakConversion.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "import/roads/DiveNames.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportQuestions.h"
#include "import/roads/ImportState.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Launcher.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

inline constexpr int LastListEntry = 255;
// "SmartTrak " + a 19-character dive name + ".txt": longer export lists name several files.
inline constexpr std::size_t OneExportNameLength = 33;
// The first pass creates files under this prefix and the second looks for them under it, so both
// must build the same name: prefix, dive name, ".txt".
const std::string ExportPrefix = "SmartTrak ";

// Sets a flag for the length of a block, whatever ends it.
struct ConversionRun {
    // With the flag set, StoreImportedProfile stores without asking; with ReopenAfterBatchStore at
    // 0, the batch store does not open the profile it has just written.
    ConversionRun() {
        State().BatchConversionActive = true;
        State().Main.ReopenAfterBatchStore = 0;
    }
    // Sets fixed values, not those found at the start, so runs must not be nested: the end of an
    // inner one would switch batch mode off for the outer.
    ~ConversionRun() {
        State().Main.ReopenAfterBatchStore = 1;
        State().BatchConversionActive = false;
    }
};

void RefuseDiveName(const std::string& text) {
    const std::string shown = text.substr(0, 40);
    Report(
        MakeFinding(FindingKind::RefusedInput,
                    Text3{"Il nome dell'immersione \"" + shown + "\" non è valido; questa immersione è stata saltata.",
                          "The dive name \"" + shown + "\" is not valid; this dive has been skipped.",
                          "Le nom de la plongée \"" + shown + "\" n'est pas valable ; cette plongée a été ignorée."}));
}

// The name an entry of the list gives, checked; a bad one is told and gives "".
std::string EntryName(int n) {
    const std::string& entry = State().Main.AttachedFileList[static_cast<std::size_t>(n)];
    // An unused slot is passed over without a message, unlike an entry that gives no valid name.
    if (entry.empty())
        return {};
    const std::string name = RebuildDiveName(entry);
    if (name.empty())
        RefuseDiveName(entry);
    return name;
}

// Searches from the end because the list may have gaps: with entries 0, 2 and 5 named the result
// is 5, and callers still have to skip 1, 3 and 4. An empty list gives 0, just as a list with only
// entry 0 does, so the caller's loop runs once and must test that entry.
int LastNamedEntry() {
    const auto& list = State().Main.AttachedFileList;
    for (int n = LastListEntry; n >= 0; --n)
        if (!list[static_cast<std::size_t>(n)].empty())
            return n;
    return 0;
}

// Runs File-Open in batch mode on the open dialog's file for dive n, then puts `kept` back into the dialog.
// `kept` is a copy: File-Open empties the dialog's name when it ends, and the next dive reads the name from it.
void RunBatchFileOpen(int n, const std::string& folder, const std::string& name, std::string kept) {
    ImportFileState& state = FileState();
    vcl::FileDialogSettings& dialog = MainOpenDialog();
    // Must be set before RunFileOpen: the batch store builds the path of the ".gfs" from this
    // folder and dive name, whatever the opened file is called.
    state.SelectedDiveNumber = n;
    state.BatchDiveNumber = n;
    state.BatchLogbookFolder = folder;
    state.BatchDiveName = name;
    state.BatchTextFileName = dialog.FileName;
    RunFileOpen();
    dialog.FileName = std::move(kept);
}

void StepProgress() {
    const SmartTrakConversionFrame& frame = ConversionFrame();
    // An unset callback counts as a refused step. Either one only asks for the progress window to
    // close; the conversion goes on.
    if (!frame.StepProgressBar || !frame.StepProgressBar())
        State().Requests.CloseProgressRequested = true;
}

// Expects `names` without a trailing separator, as its length decides between the two wordings.
// With 19-character dive names, one file gives 10 + 19 + 4 = 33, which is not above the limit, and
// two give 33 + 2 + 33 = 68.
void ShowExportInstructions(const std::string& logbook, const std::string& names) {
    const bool several = names.size() > OneExportNameLength;
    if (!several)
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{
                "Il file \"" + logbook +
                    "\" verrà ora automaticamente aperto col programma \"Uwatec® SmartTrak\".\n\nDevi utilizzare "
                    "l'opzione \"Esporta...\" (presente nel menù \"Logbook\") per esportare, salvandola come file in "
                    "\"Formato testo\", la sola \"prima\" immersione che hai appena importato.\n\nIl nome del file in "
                    "cui devi esportare l'immersione è \"" +
                    names +
                    "\".\n\nAppena completata l'esportazione, chiudi il programma \"Uwatec® SmartTrak\" per "
                    "continuare.",
                "The file \"" + logbook +
                    "\" will open automatically with the \"Uwatec® SmartTrak\" program.\n\nExport the file with the "
                    "same function \"Export...\" (present in the menù \"Logbook\"), save it like file of \"Profile as "
                    "text\" format, the single one \"fist\" dive that you have imported.\n\nYou must export the dive "
                    "into the file named \"" +
                    names +
                    "\".\n\nWhen the export is finished close the program \"Uwatec® SmartTrak\" in order to "
                    "continue.",
                "Le fichier \"" + logbook +
                    "\" s'ouvrira automatiquement avec le programme \"Uwatec® SmartTrak\".\n\n Vous devez "
                    "utiliserl'option\"Exportez...\" (présente dans le menu \"Logbook\"), l'enregistrant comme fichier "
                    "au \"Format texte\", seulement \"la première\" plongée que vous avez à peine importé.\n\nLe nom "
                    "du "
                    "fichier dans lequel vous devez exporter la plongée est\"" +
                    names +
                    "\".\n\nA peine terminée l'exportation, fermez le programme \"Uwatec® SmartTrak\" pour "
                    "continuer."}));
    else
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{
                "Il file \"" + logbook +
                    "\" verrà ora automaticamente aperto col programma \"Uwatec® SmartTrak\".\n\nDevi utilizzare "
                    "l'opzione \"Esporta...\" (presente nel menù \"Logbook\") per esportare, salvandole come file in "
                    "\"Formato testo\", le sole \"prime\" immersioni che hai appena importato.\n\nI nomi dei files in "
                    "cui "
                    "devi esportare le singole immersioni sono \"" +
                    names +
                    "\".\n\nAppena completata l'esportazione, chiudi il programma\"Uwatec® SmartTrak\" per "
                    "continuare.",
                "The file \"" + logbook +
                    "\" will open automatically with the \"Uwatec® SmartTrak\"program.\n\nExport the file with the "
                    "same function \"Export...\" (present in the menù \"Logbook\"), save it like file of \"Profile as "
                    "text\" format, the single one \"fist\" dive that you have imported.\n\nYou must export the dive "
                    "into the file named \"" +
                    names +
                    "\".\n\nWhen the export is finished close the program \"Uwatec® SmartTrak\" in order to "
                    "continue.",
                "Le fichier \"" + logbook +
                    "\" s'ouvrira automatiquement avec le programme \"Uwatec® SmartTrak\".\n\n Vous devez "
                    "utiliserl'option\"Exportez...\" (présente dans le menu\"Logbook\"), l'enregistrant comme fichier "
                    "au \"Format texte\", seulement les \"premières\" plongées que vous avez à peine importé.\n\nLes "
                    "noms des fichiers dans lesquels vous devez exporter chaque plongée sont \"" +
                    names +
                    "\".\n\nA peine terminée l'exportation, fermez le programme \"Uwatec® SmartTrak\" pour "
                    "continuer."}));
}

// The dives the user exported from SmartTrak: each export that is no longer empty is converted.
void ConvertExportedDives(int last) {
    const SmartTrakConversionFrame& frame = ConversionFrame();
    const std::string& folder = State().Main.AttachedImportFolder;
    vcl::FileDialogSettings& dialog = MainOpenDialog();
    // A copy, since the dialog's name is overwritten for each export and must be back in place
    // before the next one.
    const std::string kept = dialog.FileName;
    for (int n = 0; n <= last; ++n) {
        try {
            // A bad name was told in the first pass.
            const std::string name = RebuildDiveName(State().Main.AttachedFileList[static_cast<std::size_t>(n)]);
            if (name.empty())
                continue;
            // File-Open takes its file from the dialog, but the profile is named after the dive
            // alone: "SmartTrak A1.txt" is stored as "A1.gfs".
            dialog.FileName = folder + ExportPrefix + name + ".txt";
            // A size of 0 is a placeholder the user left unfilled; it is skipped without a
            // message.
            if (FileSizeOf(dialog.FileName) <= 0) {
                dialog.FileName = kept;
                continue;
            }
            if (frame.ShowDiverPages)
                frame.ShowDiverPages(false);
            RunBatchFileOpen(n, folder, name, kept);
            if (frame.ShowDiverPages)
                frame.ShowDiverPages(true);
        } catch (const std::exception&) {
            // When File-Open throws, the restore at the end of RunBatchFileOpen is not reached, so
            // it is done here.
            dialog.FileName = kept;
            Report(MakeFinding(FindingKind::FailedOperation, "ConvertSmartTrakDives error."));
        }
    }
}

}  // namespace

SmartTrakConversionFrame& ConversionFrame() {
    static SmartTrakConversionFrame frame;
    // Initialising this static registers the reset once, at the first call. The reset assigns a
    // blank frame to the same object, so references already handed out stay valid but find their
    // callbacks unset.
    static const bool reset = [] {
        vcl::RegisterReset([] { frame = SmartTrakConversionFrame(); });
        return true;
    }();
    (void)reset;
    return frame;
}

// Decides by the state of the dive's own text. For the name "A1": if "A1.txt" has content the dive
// is run, if it is empty the dive is skipped silently, and if it is absent the dive is run after a
// ".slg" logbook has been given the separate file "SmartTrak A1.txt".
void ConvertSmartTrakDive(int n, const std::string& folder, const std::string& text) {
    if (n < 0 || n > LastListEntry)
        return;
    const std::string name = RebuildDiveName(text);
    if (name.empty()) {
        RefuseDiveName(text);
        return;
    }
    const std::string diveText = folder + name + ".txt";
    if (vcl::FileExists(diveText)) {
        if (FileSizeOf(diveText) == 0)
            return;
    } else if (vcl::LowerCase(State().Main.AttachedImportExtension) == ".slg") {
        // An empty text for the user's SmartTrak export of the dive to fill.
        const std::string placeholder = ExportPrefix + name + ".txt";
        // Only a file that was really written is listed, since the list decides whether the export
        // is offered and tells the user which names to use.
        if (vcl::WriteFileAtomic(folder + placeholder, ""))
            State().Main.SmartTrakExportNames += placeholder + ", ";
    }
    RunBatchFileOpen(n, folder, name, MainOpenDialog().FileName);
}

void ConvertSmartTrakDives() {
    ImportMainMembers& main = State().Main;
    const SmartTrakConversionFrame& frame = ConversionFrame();
    // Lives to the end of the function, so it covers the second pass too, and the early returns
    // below also end batch mode.
    ConversionRun run;
    if (frame.ShowDiverPanel)
        frame.ShowDiverPanel(false);
    const int last = LastNamedEntry();
    // Empty entries step the bar as well, so the maximum is the number of slots walked: a last
    // index of 5 gives 6 steps.
    if (frame.SetProgressBar)
        frame.SetProgressBar(0, last + 1);
    ShowProgressWindow();
    const std::string caption = frame.DiverDialogCaption ? frame.DiverDialogCaption() : std::string();
    // ConvertSmartTrakDive only appends, so names left from an earlier conversion would be offered
    // again.
    main.SmartTrakExportNames.clear();
    for (int n = 0; n <= last; ++n) {
        StepProgress();
        if (main.AttachedFileList[static_cast<std::size_t>(n)].empty())
            continue;
        const std::string i = vcl::IntToStr(n), of = vcl::IntToStr(last);
        if (frame.SetProgressCaption)
            frame.SetProgressCaption(
                Pick({"Traduzione in formato file gfs dell'immersione " + i + " su " + of + " in corso ...",
                      "Conversion in gfs format of the dive " + i + " on " + of + " in progress ...",
                      "Traduction au format fichier gfs de la plongée " + i + " sur " + of + " en cours..."}));
        // One dive that fails must not stop the others.
        try {
            ConvertSmartTrakDive(n, main.AttachedImportFolder, main.AttachedFileList[static_cast<std::size_t>(n)]);
        } catch (const std::exception&) {
            Report(MakeFinding(FindingKind::FailedOperation, "ConvertSmartTrakDives error."));
        }
    }
    if (frame.SetDiverDialogCaption)
        frame.SetDiverDialogCaption(caption);
    // Requested here and not at the end, because the function may still return at a question and
    // the second pass shows no progress.
    State().Requests.CloseProgressRequested = true;
    if (frame.ShowDiverPanel)
        frame.ShowDiverPanel(true);

    // The list stays empty when no placeholder was written, as for a file that is not a ".slg";
    // there is then nothing to ask.
    if (main.SmartTrakExportNames.empty() || !shared::State().OptionFlags.SmartTrakSingleDiveImport)
        return;
    if (!AskImportQuestion(
            Text3{"Vuoi importare anche i profili delle singole immersioni per visualizzarne i grafici?\n\n"
                  "E' possibile importare i profili delle sole \"prime\" immersioni e non delle immersioni "
                  "\"successive\".",
                  "Do you want to import the profiles of the single dives to show the graphs?\n\nIt is "
                  "possible to import the profiles some sun \"first\" dives and not of the \"repetitives\" "
                  "dives.",
                  "Voulez-vous importer les profils de chaque plongée afin d'en visualiser les "
                  "graphiques?\n\nVous pouvez importer les profils seulement des \"premières\" plongées et "
                  "non des plongées \"successives\"."}))
        return;
    std::string& names = main.SmartTrakExportNames;
    // Drops the last ", " before the length is measured: "SmartTrak A1.txt, " has 18 characters
    // and is cut at 16. The size test keeps the unsigned subtraction from wrapping, which would
    // make erase throw.
    names.erase(names.size() >= 2 ? names.size() - 2 : 0);
    // Shown before the logbook opens, because the user needs the file names once in the other
    // program.
    ShowExportInstructions(vcl::ExtractFileName(main.AttachedImportEntry), names);
    vcl::GetLauncher().OpenDocument(main.AttachedImportEntry);
    // The box is the whole wait: the user presses OK once SmartTrak is closed.
    Report(MakeFinding(FindingKind::Notice,
                       Text3{"Se il programma \"Uwatec® SmartTrak\" si è regolarmente avviato premi il pulsante \"OK\" "
                             "solo dopo aver completato l'esportazione ed aver chiuso il programma stesso.",
                             "If the program \"Uwatec® SmartTrak\" is regularly opened, press the button \"OK\" only "
                             "after the exportation and after program exit.",
                             "Si le programme \"Uwatec® SmartTrak\" a démarré normalement, cliquez sur \"OK\" après "
                             "avoir terminé l'exportation et avoir fermé ce meme programme."}));
    // Reuses `last` from the first pass, which relies on the list being unchanged since then.
    ConvertExportedDives(last);
}

void ShowImportedProfiles(int last) {
    const ImportMainMembers& main = State().Main;
    if (ConversionFrame().CloseDiverDialogAndSessionWindow)
        ConversionFrame().CloseDiverDialogAndSessionWindow();
    int opened = 0;
    // Clamped so that a larger `last` cannot index past the list; a negative one opens nothing and
    // leads to the notice below.
    for (int n = 0; n <= std::min(last, LastListEntry); ++n) {
        const std::string name = EntryName(n);
        if (name.empty())
            continue;
        // Must match the path StoreInBatch writes: folder, dive name, ".gfs".
        const std::string profile = main.AttachedImportFolder + name + ".gfs";
        if (!vcl::FileExists(profile))
            continue;
        MainOpenDialog().FileName = profile;
        RunFileOpen();
        // Counts files handed to File-Open, whatever came of them, so the notice below means that
        // no profile file was found.
        ++opened;
    }
    if (opened == 0)
        Report(MakeFinding(FindingKind::Notice,
                           Text3{"Nessun profilo d'immersione è stato ancora importato da questo file.",
                                 "No dive profile has been imported from this file.",
                                 "Auncun profil de plongée n'a été importé depuis ce fichier."}));
}

std::string SelectSmartTrakTextFile() {
    vcl::FileDialogSettings& dialog = MainOpenDialog();
    dialog.Title = Pick({"Seleziona un file di testo in formato SmartTrak", "Select a file of text in format SmartTrak",
                         "Sélectionner un fichier de texte au format SmartTrak"});
    dialog.Filter =
        Pick({"File di testo in formato SmartTrak(*.txt)|*.txt", "File of text in format SmartTrak(*.txt)|*.txt",
              "Fichier de texte au format SmartTrak(*.txt)|*.txt"});
    dialog.FilterIndex = 1;
    dialog.DefaultExt = "txt";
    dialog.InitialDir = shared::State().ProgramPaths.LastSaveFolder;
    std::string chosen;
    if (ExecuteMainOpenDialog()) {
        // Tests the name, not the content, and case counts: "/logs/smarttrak.txt" is refused.
        if (dialog.FileName.find("SmartTrak") != std::string::npos) {
            chosen = dialog.FileName;
        } else {
            const std::string name = vcl::ExtractFileName(dialog.FileName);
            Report(MakeFinding(
                FindingKind::RefusedInput,
                Text3{"Il file \"" + name + "\" non è un file di testo in formato SmartTrak.",
                      "The file \"" + name + "\" is not a file of text in format SmartTrak.",
                      "Le fichier \"" + name + "\" ce n'est pas un fichier de texte au format SmartTrak."}));
        }
    }
    // Reached on cancel and refusal too, as this dialog is the one File-Open shares.
    SetOpenDialogFilter(dialog);
    return chosen;
}

}  // namespace imports
