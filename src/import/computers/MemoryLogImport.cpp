// The two roads that open a dive computer's memory log: the diver dialog's lister and File-Open's ".log"
// branch. Both scan the log, list its usable dives, decode the chosen one and build the staged record; they
// differ in how the file is read, in their progress display and in the wording of their messages.
#include <exception>
#include <string>

#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "import/computers/MemoryLogList.h"
#include "import/computers/MemoryLogProfile.h"
#include "import/profiles/ImportedProfile.h"
#include "import/profiles/SmartTrakConversion.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

// Chooses the wording of the messages and the prefix of the list lines; the scanning and decoding
// steps are the same for both values.
enum class LogRoad { Lister, FileOpen };

// Both wordings answer the same condition, a scan that was not accepted. The lister calls the file
// defective, while File-Open says that it holds data but no profiles. The key is put into the text
// as it stands, without a dot.
void ReportDefective(LogRoad road, const std::string& key) {
    if (road == LogRoad::Lister)
        Report(MakeFinding(
            FindingKind::RefusedInput,
            Text3{
                "Questo file sembra essere un file " + key +
                    " difettoso.\n\nNon è possibile importare profili d'immersione da questo file.\n\nSi consiglia di "
                    "utilizzare il programma originale che ha creato questo file per importare tutte le immersioni che "
                    "vi "
                    "sono contenute in un nuovo file vuoto, utilizzandolo poi in sostituzione del primo.",
                "This file is the same of " + key +
                    " defective.\n\nIt is not possible to import profiles of dive from these file.\n\nWe recommend to "
                    "use the original program that has created this file in order to import all the dives that are "
                    "contained in a new empty file, and overwriting the first one.",
                "Ce fichier semble etre un fichier " + key +
                    " deffectueux.\n\n Impossible d'importer des profils de plongée de ce fichier.\n\n Il est "
                    "conseillé d'utiliser le programme original qui a créé ce fichier pour importer toutes les "
                    "plongées qui y sont contenues dans un nouveau fichier vide. Vous utiliserez ce dernier en "
                    "substitution du premier."}));
    else
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Questo file sembra essere un file " + key +
                                     " che contiene dati ma non profili d'immersione.\n\nNon è possibile importare "
                                     "profili d'immersione da questo file.",
                                 "This file " + key + " containing data but it don't contain any profile.\n\n",
                                 "Ce fichier semble etre un fichier " + key +
                                     " contenant des données mais pas de profils de plongée.\n\nIl est impossible "
                                     "importer des profils de plongées à partir de se fichier."}));
}

// Tells that dive n was decoded without a profile. Which text appears depends first on the session
// workflow and then on the road; n is the number given to the decoder, and it also appears in the
// texts used outside the workflow.
void ReportNoProfile(LogRoad road, int n) {
    const std::string number = vcl::IntToStr(n);
    // Shared by both roads in the workflow case; only the English and French texts differ between
    // them there.
    const std::string italianFirst =
        "La prima immersione di questo file contiene solo dati ma non il profilo "
        "d'immersione.\n\n"
        "E' consigliabile eliminare la sessione in corso ed aprire questo file con "
        "l'apposito programma per cancellare tutte le immersioni senza profilo che "
        "precedono la prima immersione con profilo.";
    // This branch returns in every case, so the general notice below is for use outside the
    // workflow. With the workflow running, n = 3 gives no message at all, while n = 1 gives the
    // advice to delete the dives that precede the first one with a profile.
    if (SessionWorkflowRunning()) {
        // Inside the session workflow only the first dive's lack of a profile is worth a word.
        if (n != 1)
            return;
        if (road == LogRoad::Lister)
            Report(MakeFinding(
                FindingKind::Notice,
                Text3{italianFirst,
                      "The first dive does not contain a profile.\n\n"
                      "Delete this session, open the file with a special program in order to delete all the dives "
                      "without the profiles what they precede the first immersion with profile.",
                      "La première plongée de ce fichier contient seulement des données mais pas le profil de "
                      "plongée.\n\n"
                      "L'élimination de la session en cours est conseillée ainsi que l'ouverture de ce fichier avec le "
                      "programme approprié afin d'effacer toutes les plongées sans profil qui précèdent la première "
                      "plongée avec profil."}));
        else
            Report(MakeFinding(FindingKind::Notice,
                               Text3{italianFirst,
                                     "The first dive don't contain the profiles.\n\n"
                                     "Open this file with the original software in order to delete dives without "
                                     "profile.",
                                     "La première plongée de ce fichier ne contient que des données et aucun de "
                                     "profil.\n\n"
                                     "Il est conseillé d'éliminer la session en cours et d'ouvrir ce fichier avec le "
                                     "programme approprié afin d'effacer toutes les plongées sans profil qui ont été "
                                     "enregistrées avant la première plongée avec profil."}));
        return;
    }
    const std::string italian = "Sono disponibili solo alcuni dati relativi all'immersione " + number +
                                ", importata da un file di tipo log, ma non il suo profilo.";
    if (road == LogRoad::Lister)
        Report(MakeFinding(FindingKind::Notice,
                           Text3{italian, "The profile is not available.",
                                 "Ne sont disponibles que quelques données relatives à la plongée n° " + number +
                                     ", importée d'un fichier de type log, mais pas son profil."}));
    else
        Report(MakeFinding(
            FindingKind::Notice,
            Text3{italian,
                  "The data are available from the Log " + number + ". But the file it don't contain any profile.",
                  "Ne sont disponibles que quelques données relatives à la plongée " + number +
                      ", importée d'un fichier de type log, mais pas son profil."}));
}

// Decodes the chosen dive and builds its record; a dive without profile is told and nothing is staged.
void DecodeChosenDive(LogRoad road) {
    // The dive number comes from the shared state and not from a parameter, so the caller must set
    // SelectedDiveNumber first. ScanMemoryLog uses the same field for the count of records found;
    // without a new value after the scan, that count would be taken as the choice.
    ImportFileState& state = FileState();
    const int n = state.SelectedDiveNumber;
    if (DecodeSelectedDive(n) != 0) {
        // Both steps take the same shared sample arrays and decoded values, so no other dive may
        // be decoded between the decoding above and the end of the build.
        TakeMemoryLogScalars(SampleArrays(), DecodedValues());
        BuildStagedProfileFromLog(SampleArrays(), DecodedValues(), profile::State().DiveComputerTensions,
                                  CurrentProfileTables(), state);
        // Set only after the build has returned. ListerRun reads this mark to learn whether a
        // record was made, so an exception during the build leaves it at 0.
        state.ProfileReadyMark = 1;
    } else {
        ReportNoProfile(road, n);
    }
}

// Scans the bytes into the selection list; tells a defective file. Gives whether the file was accepted.
bool ScanIntoList(std::string_view bytes, LogRoad road) {
    // The road decides only the prefix here; the lines and the verdict come back together in the
    // listing.
    const MemoryLogListing listing =
        ListMemoryLog(bytes, road == LogRoad::Lister ? LogListerPrefix : LogFileOpenPrefix);
    // The list is filled before the verdict is looked at, so a file that is not accepted still
    // replaces the lines of the previous one.
    FillSelectionList(listing.Lines);
    if (!listing.Accepted)
        ReportDefective(road, FileState().ImportExtensionKey);
    return listing.Accepted;
}

// Opens the selection window only for an accepted file whose header records at least one dive. The
// count passed on is the recorded one, which can be lower than the number of usable dives.
void ShowLogDiveList() {
    const ImportFileState& state = FileState();
    if (state.ImportDiveCount > 0 && State().ImportFileAccepted)
        ShowSelectionWindow(state.ImportDiveCount, state.ImportFileName);
}

// True when it built the chosen dive's record.
bool ListerRun(const std::string& fileName) {
    // The file's name and key go into the shared state before any test, so they stay there even
    // when the run ends early. The early exits return false directly and do not look at
    // ProfileReadyMark, which may still hold the value of an earlier import.
    ImportFileState& state = FileState();
    MainOpenDialog().FileName = fileName;
    state.ImportExtensionKey = ExtensionKey(fileName);
    state.ImportFileName = vcl::ExtractFileName(fileName);
    if (!vcl::FileExists(fileName))
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Questo file è stato rinominato, spostato o cancellato, eliminalo dall'elenco.",
                                 "This file has been renamed, moved or deleted, eliminate from the list.",
                                 "Ce fichier a été renommé, déplacé ou effacé, éliminez-le de la liste."}));
    state.ImportFileSize = ImportSizeOf(fileName);
    // An empty file ends here without a message of its own, so the code below can count on a size
    // of at least 1.
    if (state.ImportFileSize <= 0)
        return false;
    std::string bytes;
    if (ReadDiveFile(fileName, bytes) == DiveFileRead::TooLarge)
        return false;
    // Bytes beyond the size taken above are dropped, so the comparison below can only fail on a
    // short read. With a size of 5000, reading 5200 bytes is cut to 5000 and goes on, while
    // reading 4800 is reported and ends the run.
    if (bytes.size() > static_cast<std::size_t>(state.ImportFileSize))
        bytes.resize(static_cast<std::size_t>(state.ImportFileSize));
    state.ImportBytesRead = static_cast<std::int32_t>(bytes.size());
    if (state.ImportBytesRead != state.ImportFileSize) {
        const std::string read = vcl::IntToStr(state.ImportBytesRead);
        const std::string size = vcl::IntToStr(state.ImportFileSize);
        Report(MakeFinding(
            FindingKind::FailedOperation,
            Text3{"E' stato possibile leggere solo " + read + " dei " + size + " bytes presenti nel file.",
                  "It has been possible to read only " + read + " of " + size + " bytes presents in this file.",
                  "Il est possible de lire seulement " + read + " des " + size + " bytes présents dans le fichier."}));
        return false;
    }
    // The comparison ignores case, so ".LOG" passes too. Another extension ends the run without a
    // message, before the mark is cleared and the import started.
    if (vcl::LowerCase(vcl::ExtractFileExt(fileName)) != ".log")
        return false;
    // Cleared before the decoding, because the return value at the end tests this mark and a 1
    // from an earlier import would count as success.
    state.ProfileReadyMark = 0;
    StartFileImport();
    // The scan runs in one go: the progress window's bar goes from empty to full.
    const SmartTrakConversionFrame& frame = ConversionFrame();
    // The callback may be unset, so it is tested before each call; calling an empty one would
    // fail. The total is at least 1 here, since the size was checked above.
    if (frame.SetProgressBar)
        frame.SetProgressBar(0, state.ImportBytesRead);
    ShowProgressWindow();
    ScanIntoList(bytes, LogRoad::Lister);
    if (frame.SetProgressBar)
        frame.SetProgressBar(state.ImportBytesRead, state.ImportBytesRead);
    // The main timer closes the progress window.
    State().Requests.CloseProgressRequested = true;
    ShowLogDiveList();
    // Must come after the list was shown, when the choice is made, and before the decoding, which
    // reads this field.
    state.SelectedDiveNumber = ChosenListPosition();
    DecodeChosenDive(LogRoad::Lister);
    return state.ProfileReadyMark == 1;
}

}  // namespace

// Wraps ListerRun so that a standard exception ends as a message and a result of 0. The result is
// 1 only when the chosen dive's record was built; a refused file and a dive without a profile both
// give 0.
int ListLogFileDives(const std::string& fileName) {
    ImportFileState& state = FileState();
    bool built = false;
    // Every standard exception gets the memory message, whatever its type. The flag then keeps its
    // initial false, since the assignment was not reached.
    try {
        built = ListerRun(fileName);
    } catch (const std::exception&) {
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Memoria insufficiente per effettuare l'operazione.", "Limit of memory.",
                                 "Mémoire insuffisante pour effettuer l'opération"}));
    }
    // Placed after the catch so that the map is cleared on success, on an early exit and after a
    // caught exception alike. It has to wait for the decoding, because the map ties list positions
    // to this log's dives.
    state.Tables.ClearListMap();
    return built ? 1 : 0;
}

// The caller has already read the file, so the size and extension tests of the lister are not
// repeated. There is no catch here either: an exception from the scan or the decoding goes on to
// the caller, and the list map is then not cleared.
void FileOpenMemoryLogBranch(const std::string& bytes, const std::string& fileName) {
    ImportFileState& state = FileState();
    state.ImportExtensionKey = "log";
    state.ProfileReadyMark = 0;
    state.ImportFileName = vcl::ExtractFileName(fileName);
    ScanIntoList(bytes, LogRoad::FileOpen);
    // A batch conversion runs without the selection window and takes its dive from BatchDiveNumber
    // below.
    if (!State().BatchConversionActive)
        ShowLogDiveList();
    // When the list was left without a choice, nothing is decoded and ProfileReadyMark keeps the 0
    // set above; the list map is cleared all the same.
    if (!state.DiveListLeft) {
        state.SelectedDiveNumber = State().BatchConversionActive ? state.BatchDiveNumber : ChosenListPosition();
        DecodeChosenDive(LogRoad::FileOpen);
    }
    state.Tables.ClearListMap();
}

}  // namespace imports
