/*
 * Carries out session steps that are requested through files on disk: divers to insert, logbooks
 * to attach, an upload to repeat, a menu action to start. A file's presence is the request, and
 * the handled lists are deleted afterwards so that they do not run twice. Session membership is
 * read from the diver list file each time rather than from memory, which lets the code see what an
 * insertion really achieved. Logbook files are attached only if their resolved paths lie where the
 * session data is kept. A small resettable state counts window activations.
 */
#include "research/session/SessionAutoSteps.h"

#include <filesystem>
#include <system_error>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "research/closing/EmailJobs.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Launcher.h"
#include "vcl/StringList.h"
#include "vcl/SystemInfo.h"

using namespace common;

namespace research {

// Holds the activation counter between calls. The global reset assigns a new state to the same
// object, so the count starts from zero again while references stay valid.
SessionAutoStepsState& AutoSteps() {
    static SessionAutoStepsState state;
    static const bool registered = [] {
        vcl::RegisterReset([] { state = SessionAutoStepsState(); });
        return true;
    }();
    (void)registered;
    return state;
}

namespace {

// An unset path and a missing file both give an empty list, so callers can loop over the result
// without testing for the file.
std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    if (path.empty() || !vcl::FileExists(path))
        return lines;
    vcl::TStringList list;
    common::LoadStationLines(path, list);
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// Replaces the whole file, so a caller that wants to append must read the old lines first and pass
// them along.
bool SaveLines(const std::string& path, const std::vector<std::string>& lines) {
    vcl::TStringList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list.SaveToFile(path);
}

void DeleteIfPresent(const std::string& path) {
    if (!path.empty() && vcl::FileExists(path))
        vcl::DeleteFile(path);
}

// The key stands in the session's list of divers ("Elenco dei sub.txt").
bool ListedInSession(const std::string& key) {
    // Reads the file anew at each call, so a diver added a moment ago is seen. The comparison is
    // exact: letter case and blanks count.
    for (const std::string& line : LinesOf(shared::State().ProgramPaths.DiverListFile))
        if (line == key)
            return true;
    return false;
}

// Gives the absolute path with links followed; the part that does not exist yet is kept as
// written. An error gives an empty path, which the two tests below turn into a no.
std::filesystem::path Resolved(const std::string& path) {
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(vcl::NativePath(path), ec);
    return ec ? std::filesystem::path() : resolved;
}

// `path`, links resolved, lies directly in `folder` (resolved too).
bool LiesDirectlyIn(const std::string& path, const std::filesystem::path& folder) {
    // Compares the parent after links are followed. A file in a subfolder fails, and so does a
    // link in the folder whose target lies elsewhere.
    const std::filesystem::path resolved = Resolved(path);
    return !resolved.empty() && !folder.empty() && resolved.parent_path() == folder;
}

// `folder`, links resolved, lies below `root` (resolved too, never the file system's root).
bool LiesBelow(const std::filesystem::path& folder, const std::string& root) {
    // A root that cannot be resolved, or that is the top of the file system, is refused, since
    // every folder would lie below the latter.
    const std::filesystem::path base = Resolved(root);
    if (folder.empty() || base.empty() || base == base.root_path())
        return false;
    // Compares whole path components, not text. With the root "/data/sessions", the folder
    // "/data/sessions/s1" matches, while "/data/sessions2" fails at its last component although it
    // begins with the same letters.
    auto f = folder.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++f) {
        if (b->empty())
            continue;
        if (f == folder.end() || *f != *b)
            return false;
    }
    // A component must be left over: the root itself used up all of its own and does not count as
    // below itself.
    return f != folder.end();
}

void AttachChecked(const std::string& path) {
    FileAggiunto attached(path);
    attached.MarkCheckedAndSave();
}

// Attaches one logbook line's files to its diver; gives the paths attached.
std::vector<std::string> AttachLogbook(const LogbookLine& line) {
    std::vector<std::string> attached;
    const std::filesystem::path folder = Resolved(line.Folder);
    // All conditions are checked before anything is written: the folder lies below the sessions
    // root, the logbook exists directly in it, and the diver belongs to the session. If one fails,
    // the line attaches nothing.
    if (!LiesBelow(folder, shared::State().ProgramPaths.SessionsRootFolder) || !vcl::FileExists(line.Logbook) ||
        !LiesDirectlyIn(line.Logbook, folder) || !ListedInSession(line.DiverKey))
        return attached;
    // Must precede the construction below: the diver object gets no argument, so the key reaches
    // it through this shared slot. The slot still holds the key after the function returns.
    shared::State().CurrentDiverSlots.DiverKey = line.DiverKey;
    const Subacqueo diver;
    const std::string& computerList = diver.ComputerFilesListFile;
    // The computer list is only extended when it already exists; it is not created here. The
    // Doppler list further down is also written when it was missing.
    if (!computerList.empty() && vcl::FileExists(computerList)) {
        std::vector<std::string> files = LinesOf(computerList);
        files.push_back(line.Logbook);
        // The list is saved before the file is marked as checked, so a failed save leaves the
        // logbook unmarked and out of the result.
        if (SaveLines(computerList, files)) {
            AttachChecked(line.Logbook);
            attached.push_back(line.Logbook);
        }
    }
    const std::string& dopplerList = diver.DopplerFilesListFile;
    if (dopplerList.empty())
        return attached;
    std::vector<std::string> recordings = LinesOf(dopplerList);
    // Keeps the new recordings apart from the ones already listed, so that only the new ones are
    // marked and returned.
    std::vector<std::string> added;
    for (const std::string& name : vcl::ListFolder(line.Folder, "*.wav")) {
        const std::string path = line.Folder + name;
        // Skips empty recordings and those that resolve to a place outside the folder. The path is
        // joined without a separator, so the line's folder must end with one.
        if (name.empty() || vcl::FileSize(path) <= 0 || !LiesDirectlyIn(path, folder))
            continue;
        recordings.push_back(path);
        added.push_back(path);
    }
    // Saved once for all recordings; if that fails, none of them is marked, while a logbook
    // attached above stays in the result.
    if (SaveLines(dopplerList, recordings)) {
        for (const std::string& path : added) {
            AttachChecked(path);
            attached.push_back(path);
        }
    }
    return attached;
}

}  // namespace

// Lies beside the diver list under the same name: "Elenco dei sub.txt" gives "Elenco dei sub.eli".
// Without a diver list the result is empty, which the readers take as no file.
std::string DiversToInsertFile() {
    const std::string& list = shared::State().ProgramPaths.DiverListFile;
    return list.empty() ? std::string() : vcl::ChangeFileExt(list, ".eli");
}

// The extension is removed before the suffix is added: "Elenco dei sub.txt" gives "Elenco dei sub
// da reinserire.eli".
std::string DiversToRetryFile() {
    const std::string& list = shared::State().ProgramPaths.DiverListFile;
    return list.empty() ? std::string() : vcl::ChangeFileExt(list, "") + " da reinserire.eli";
}

// Sorts each attempted key by outcome. A key that fails for the first time goes into Kept and into
// the retry file; if it fails again at the next call, it goes into Dropped and is reported. The
// callback returns nothing, so success is judged by the session's list alone.
DiverInsertion InsertListedDivers(const std::function<void(const std::string& key)>& insert) {
    DiverInsertion result;
    const std::string listFile = DiversToInsertFile();
    const std::string retryFile = DiversToRetryFile();
    // The divers kept from the last show have their second and last try first.
    struct Line {
        std::string key;
        bool secondTry;
    };
    // Both files are read completely before the first insertion, so deleting or rewriting them at
    // the end cannot disturb the loop.
    std::vector<Line> lines;
    for (const std::string& key : LinesOf(retryFile))
        lines.push_back({key, true});
    for (const std::string& key : LinesOf(listFile))
        lines.push_back({key, false});
    for (const Line& line : lines) {
        if (line.key.empty())
            continue;
        // A malformed key gets no second try: it is dropped without reaching the callback.
        if (!IsDiverKeyText(line.key)) {
            result.Dropped.push_back(line.key);
            continue;
        }
        // Divers already in the session are passed over without being reported. This also catches
        // a key that stands twice in the files once its first insertion has worked.
        if (ListedInSession(line.key))
            continue;
        if (insert)
            insert(line.key);
        // The same test as before the callback now tells whether the insertion took effect. With
        // an empty callback it stays false, and the key is kept or dropped.
        if (ListedInSession(line.key))
            result.Inserted.push_back(line.key);
        else if (line.secondTry)
            result.Dropped.push_back(line.key);
        else
            result.Kept.push_back(line.key);
    }
    DeleteIfPresent(listFile);
    // A successful save overwrites the old retry file with the new failures only. With nothing
    // kept the file is removed, so keys that had their second try are not read a third time.
    if (result.Kept.empty() || !SaveLines(retryFile, result.Kept))
        DeleteIfPresent(retryFile);
    if (!result.Dropped.empty()) {
        // Each name brings its own line break; with the one that ends the sentence, a blank line
        // separates the text from the first name.
        std::string names;
        for (const std::string& key : result.Dropped)
            names += "\n" + key;
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Non è stato possibile inserire nella sessione i sub:\n" + names,
                                 "It was not possible to add these divers to the session:\n" + names,
                                 "Il n'a pas été possible d'insérer dans la session les plongeurs:\n" + names}));
    }
    return result;
}

// Works through the whole list once and returns the paths attached, in order. Lines that cannot be
// read or used add nothing and do not stop the rest.
std::vector<std::string> AttachListedLogbooks() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    std::vector<std::string> attached;
    // Without a data folder the path built below would point to the top of the file system.
    if (p.DataFolder.empty())
        return attached;
    const std::string listFile = p.DataFolder + "/Elenco dei logbooks.eli";
    if (!vcl::FileExists(listFile))
        return attached;
    const std::vector<std::string> lines = LinesOf(listFile);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only a line equal to the one directly before it is skipped: in A, A, B the second A is
        // passed over.
        if (i > 0 && lines[i] == lines[i - 1])
            continue;
        if (const std::optional<LogbookLine> line = ReadLogbookLine(lines[i], p.SessionsRootFolder)) {
            const std::vector<std::string> files = AttachLogbook(*line);
            attached.insert(attached.end(), files.begin(), files.end());
        }
    }
    // Deleted only after the last line, whether or not every line could be attached, so that the
    // next call does not add the same files again.
    vcl::DeleteFile(listFile);
    return attached;
}

// The result tells the caller how far the offer came. None means no sender helper or no
// connection; SendOffered means that there is no package list to resend, and it is returned
// without a question.
UploadOffer OfferUnfinishedUpload() {
    if (!FindSenderHelper() || !vcl::IsComputerOnline())
        return UploadOffer::None;
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    if (p.CabListFolder.empty() || !vcl::DirectoryExists(p.CabListFolder) || !vcl::FileExists(p.CabListFile))
        return UploadOffer::SendOffered;
    if (!AskQuestion(Slots("L'ultimo invio di dati tramite internet non é andato a buon fine.\n\nVuoi provare di "
                           "nuovo ora ad inviare i dati?",
                           "It has not been possible to automatically send the data.\n\nDo you want to send the data "
                           "now?",
                           "Il n'a pas été possible envoyer automatiquement les données?\n\nVoulez-vous envoyer les "
                           "données maintenant?")))
        return UploadOffer::Declined;
    const std::string& program = State().Closing.SenderProgramPath;
    // The list is tested again because it may have disappeared while the question was open. A
    // missing list or a sender that cannot be run counts as declined, without a message.
    if (!vcl::IsExecutableFile(program) || !vcl::FileExists(p.CabListFile))
        return UploadOffer::Declined;
    if (vcl::GetLauncher().StartProgram(program, {p.CabListFile}))
        return UploadOffer::Started;
    ShowInformation(Slots("Connessione ftp non disponibile momentaneamente.", "Ftp connection not available now.",
                          "Connectivité ftp momentanément indisponible."));
    return UploadOffer::StartFailed;
}

// Returns the index of the menu entry to start, or -1 for no action.
int TakeAutomaticAction(const std::vector<std::string>& entries) {
    const std::string& file = shared::State().ProgramPaths.AutomaticActionsFile;
    if (file.empty() || !vcl::FileExists(file) || SessionWindow().AutomaticActionsWritten)
        return -1;
    std::vector<std::string> lines = LinesOf(file);
    // A valid request has exactly three lines; with any other count the file is deleted. After a
    // successful call two lines remain, so a further call would delete them unless the diver
    // dialog has taken them first.
    if (lines.size() != 3) {
        vcl::DeleteFile(file);
        return -1;
    }
    // An action that matches no entry gives a negative index, and the file is then left as it is
    // with its three lines.
    const int entry = AutomaticActionEntry(lines, entries);
    if (entry < 0)
        return -1;
    // The diver dialog takes the remaining two lines when it opens.
    lines.erase(lines.begin());
    SaveLines(file, lines);
    return entry;
}

// Counts only while the session has exactly one diver and the first marker file exists; other
// activations neither add to the count nor clear it.
bool CountSessionUpdateActivation(int diverCount) {
    const std::string& marker = shared::State().ProgramPaths.SessionActionFiles[0];
    if (diverCount != 1 || marker.empty() || !vcl::FileExists(marker))
        return false;
    SessionAutoStepsState& steps = AutoSteps();
    // The first activation raises the count to 1 and gives false; the second raises it to 2, gives
    // true and sets it back to 0, so the third starts a new pair.
    if (++steps.SessionUpdateActivations < 2)
        return false;
    steps.SessionUpdateActivations = 0;
    return true;
}

// Writes an empty file, as only its presence matters. It is the second marker, not the one that
// the counting above looks for.
void MarkSessionUpdateStep() {
    const std::string& marker = shared::State().ProgramPaths.SessionActionFiles[1];
    if (!marker.empty())
        vcl::WriteFileAtomic(marker, "");
}

// Only builds the text with both codes filled in; showing it is left to the caller.
std::string ForeignCodesWarning(const std::string& base, const std::string& op) {
    return Slots("Attenzione! Stai usando il codice base " + base + " ed il codice operatore " + op +
                     ", che non sono i tuoi.\n\nCompleta e verifica i dati della sessione in corso ed inviali subito, "
                     "oppure elimina la sessione.",
                 "Attention! Are you using the " + base + " code base and the " + op +
                     " operator code, which are not your own.\n\nComplete and verify the information of the current "
                     "session and send immediately, or delete it.",
                 "Attention! Vous utilisez le code de base " + base + " et le code du operateur" + op +
                     ", qui ne sont pas vos propres.\n\nCompléter et vérifier les informations de la présente session "
                     "et envoyer immédiatement, ou supprimez-la.");
}

// Returns the text without showing it or testing whether sending is enabled, so the caller has to
// decide that first.
std::string SenderNotEnabledText() {
    return Slots(
        "Il programma non è stato ancora abilitato all'invio automatico via internet dei dati "
        "raccolti.\n\nFai click su \"OK\" per continuare e, se sei connesso ad internet, premi il tasto "
        "destro del mouse ed utilizza l'opzione del menu\n\n\"Strumenti per la manutenzione\"->\"Invio "
        "automatico via internet dei dati raccolti\" per abilitare da ora in poi l'invio automatico.",
        "The software is not enabled in order to send the data by internet; press \"OK\" to continue and, if "
        "are you online, press the menu options\n\n\"Tools for the maintenance\"->\"Send the data by "
        "internet\".",
        "Le programme ce n'est pas habilité à l'envoi automatique par internet des données "
        "rassemblées.\n\nVou pouvez cliquer sur le bouton \"OK\" pour continuer et puovez chosir dans le "
        "menu\n\n\"Instruments pour la maintenance\"->\"Envoi automatique par internet des données "
        "rassemblées\".");
}

}  // namespace research
