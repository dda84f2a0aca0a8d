/*
 * Deletes the current session's files in one of two ways, each confirmed by the user, and gives
 * true once it is done. DeleteCurrentSession raises shared flags for the time of the work, takes
 * the divers from the list file one by one, then lets the session object delete its dives, groups
 * and printed files, and removes summaries and folders last. DeleteSessionKeepingCopies first
 * copies the session record and the diver list, and takes the originals away only when the copies
 * succeeded. The paths come from shared state, so both act on whichever session is current there.
 * Neither ends the program: the caller does that on true.
 */
#include "research/session/SessionDeletion.h"

#include <initializer_list>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportState.h"
#include "research/closing/ClosingHooks.h"
#include "research/diver/DiverDeletion.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "research/records/StandardLists.h"
#include "research/session/ElencoAltreSessioni.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

const shared::ProgramPaths& Paths() {
    return shared::State().ProgramPaths;
}

// An empty path or a missing file is passed over, so callers can hand in every path they know. The
// outcome of the deletion is not reported.
void DeleteIfThere(const std::string& path) {
    if (!path.empty() && vcl::FileExists(path))
        vcl::DeleteFile(path);
}

// RemoveDir takes away only an empty folder, so one that still holds files stays, without a
// message.
void RemoveIfEmpty(const std::string& folder) {
    if (!folder.empty() && vcl::DirectoryExists(folder))
        vcl::RemoveDir(folder);
}

// An unset base gives an empty result instead of "/Cartella rilevamenti", which would point at the
// root of the disk. Callers test for empty before they join anything to it.
std::string SurveysFolder() {
    const std::string& base = Paths().SurveyBaseFolder;
    return base.empty() ? std::string() : base + "/Cartella rilevamenti";
}

// On from the start of the full deletion to its end, whatever road leaves it: the diver deletion archives
// nothing and the cabinet copies nothing meanwhile.
class DeletionInProgress {
public:
    // The flags go up on construction and down on destruction, so an early return or an exception
    // also lowers them.
    DeletionInProgress() { Set(true); }
    ~DeletionInProgress() { Set(false); }
    // A copy would lower the flags when it was destroyed, while the deletion was still running.
    DeletionInProgress(const DeletionInProgress&) = delete;
    DeletionInProgress& operator=(const DeletionInProgress&) = delete;

private:
    // Both flags are changed in one place so that they cannot get out of step. They are plain on
    // and off values, not a count, so these objects must not be nested.
    static void Set(bool on) {
        State().Closing.SessionDeletionInProgress = on;
        Disposal().SessionBeingDeleted = on;
    }
};

// One diver of the list: his working files, then his researcher folder when it is empty.
void DeleteDiver(const std::string& key) {
    // Subacqueo is built without arguments and finds its diver through this slot, so the key has
    // to be set first. The key also becomes part of paths below, so it must already have passed
    // IsPlainDiverKey.
    shared::State().CurrentDiverSlots.DiverKey = key;
    // A listed diver without a record is not built: building him would open the dialog to register him.
    const std::string& data = Paths().DataFolder;
    if (!data.empty() && vcl::FileExists(data + "/Sub " + key + ".txt")) {
        Subacqueo diver;
        diver.DeleteFiles();
    }
    const std::string surveys = SurveysFolder();
    if (surveys.empty())
        return;
    // This step also runs for a diver without a record. A folder that still holds files is kept
    // and the user is told its path; the deletion then goes on with the next diver.
    const std::string folder = surveys + "/" + key;
    if (vcl::DirectoryExists(folder) && !vcl::RemoveDir(folder))
        ShowInformation(Slots("La cartella \"" + folder + "\" deve essere eliminata manualmente.",
                              "The folder \"" + folder + "\" it must be deleted manually.",
                              "Le dossier \"" + folder + "\" doit etre éliminer manuellement."));
}

// An unset path, a missing file and an unreadable one all give an empty result. The lines are
// copied out, so the loop over the divers does not depend on the file any more.
std::vector<std::string> ListLines(const std::string& file) {
    std::vector<std::string> lines;
    vcl::TStringList list;
    if (file.empty() || !vcl::FileExists(file) || !common::LoadStationLines(file, list))
        return lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

}  // namespace

SessionDeletionSettings& DeletionSettings() {
    static SessionDeletionSettings settings;
    // The comma expression registers the reset and yields true, so it runs once, at the first
    // call. A reset puts the defaults back into the same object, so references already handed out
    // stay valid.
    static const bool registered = (vcl::RegisterReset([] { settings = SessionDeletionSettings(); }), true);
    (void)registered;
    return settings;
}

// The hook stays empty until someone assigns it and is emptied again by a reset. Test it before
// calling: an empty std::function throws when called.
std::function<void()>& EndProgramHook() {
    static std::function<void()> hook;
    static const bool registered = (vcl::RegisterReset([] { hook = nullptr; }), true);
    (void)registered;
    return hook;
}

bool IsPlainDiverKey(const std::string& key) {
    if (key.empty() || !vcl::IsSafeFileName(key) || key.find("..") != std::string::npos)
        return false;
    if (key.front() == '.' || key.front() == ' ' || key.back() == ' ')
        return false;
    for (const char c : key) {
        // Plain char may be signed. Without the cast a byte such as 0xC3, common in accented UTF-8
        // letters, would be negative, fall below 0x20 and have the key refused; as unsigned it is
        // 195 and passes.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ':')
            return false;
    }
    return true;
}

std::vector<std::string> DiverKeysToDelete(const std::vector<std::string>& listLines) {
    std::vector<std::string> keys;
    // A line that fails the check is skipped and the rest are still handled. Repeated keys are
    // kept as they stand.
    for (const std::string& line : listLines)
        if (IsPlainDiverKey(line))
            keys.push_back(line);
    return keys;
}

bool DeleteCurrentSession() {
    if (!AskQuestion(Slots("Vuoi veramente eliminare completamente questa sessione di raccolta dati?\n\nQuesta "
                           "operazione comporta la perdita irreversibile dei dati finora inseriti.",
                           "Do you want to delete this session data collected?",
                           "Voulez-vous èliminer complètement cette session de récolte de données?\n\nCette "
                           "opération engendre la perte irréversible des données insérées jusqu'à maintenant.")))
        return false;
    {
        // Lives until the end of this inner block, so the flags are down again before the closing
        // message is shown.
        const DeletionInProgress deleting;
        const std::string& resumed = State().ResumedSessionName;
        // A session resumed from the parked ones is taken out of their list first, so that the
        // list does not go on offering a session whose files are gone.
        if (!resumed.empty() && vcl::FileExists(Paths().OpenSessionListFile)) {
            ElencoAltreSessioni parked;
            parked.RemoveSession(resumed);
        }
        Sessione session{Sessione::OpenOnly{}};
        // Every listed diver goes: a diver count smaller than the list would leave the others' personal files.
        for (const std::string& key : DiverKeysToDelete(ListLines(Paths().DiverListFile)))
            DeleteDiver(key);
        // The numbers of planned dives and groups come from the record, so without a loaded record
        // these two steps are left out and the remaining files are still deleted.
        if (session.Loaded) {
            session.DeleteAllPlannedDives();
            session.DeleteAllGroups();
        }
        session.DeletePrintFolder();
        const std::string surveys = SurveysFolder();
        // The session file goes only now, because the two calls above load and save the record.
        // The diver list likewise had to last until its keys were read.
        for (const std::string* file : std::initializer_list<const std::string*>{
                 &Paths().SessionFile, &Paths().WebSessionFile, &Paths().DiverListFile, &session.DiversSummaryFile,
                 &session.DivesSummaryFile, &session.DayFormsSummaryFile, &session.RecordsSummaryFile,
                 &session.EnrolmentSummaryFile, &session.LinksFile, &session.DivesXmlSummaryFile,
                 &session.SurveysXmlSummaryFile})
            DeleteIfThere(*file);
        if (!surveys.empty()) {
            DeleteIfThere(surveys + "/Survey.txt");
            DeleteIfThere(surveys + "/Survey.xml");
        }
        // The session folder is tried before the base folder, since a folder that still contains
        // another is not empty and would stay.
        RemoveIfEmpty(session.SessionFolder);
        RemoveIfEmpty(session.BaseFolder);
        DeleteResearcherListIfUnused();
    }
    ShowInformation(
        Slots("Questa sessione di raccolta dati è stata completamente eliminata!\n\nL'applicazione ora "
              "verrà chiusa ...",
              "This session has been delete!\n\nThe application will be close ...",
              "Cette session de récolte de données a été complètement éliminée!\n\nL'application se "
              "fermera ..."));
    // The entries are emptied in place, so the list keeps its length.
    for (std::string& text : imports::State().Main.AttachedFileList)
        text.clear();
    return true;
}

bool DeleteSessionKeepingCopies() {
    const std::string& centre = State().Closing.CentreMailAddress;
    // The two questions run in opposite directions: yes here means going on without deleting, so
    // it returns false. Only a no here followed by a yes to the next question starts the deletion.
    if (AskQuestion(
            Slots("E' possibile eliminare completamente questa sessione di raccolta dati in caso di "
                  "incongruenze dovute ad errori nei dati immessi oppure a problemi hardware o "
                  "software.\n\nI dati già introdotti potranno comunque essere recuperati tramite il "
                  "servizio di assistenza.\n\nVuoi proseguire senza eliminare completamente questa sessione?",
                  "You can delete this session for software problems, and contact the administrator at " + centre + ".",
                  "Vous pouvez éliminez cette session de récolte des données en cas de problèmes des données "
                  "ou du logiciel.\n\nLes données déjà insérées pourront etre récupérées grace au service "
                  "d'assistance.\n\nVoulez-vous continuer sans complètement éliminer?")))
        return false;
    if (!AskQuestion(Slots("Vuoi veramente eliminare completamente questa sessione di raccolta dati?\n\nQuesta "
                           "operazione è irreversibile.",
                           "Do you want to delete this session?",
                           "Voulez-vous vraiment éliminer de façon définitive cette session de récolte des "
                           "données?\n\nCette opération est irréversible.")))
        return false;
    const std::string errors = Paths().DataFolder + "/Errore";
    if (!vcl::DirectoryExists(errors))
        vcl::ForceDirectories(errors);
    Sessione session{Sessione::OpenOnly{}};
    session.DeletePrintFolder();
    // Both copies are made before anything is deleted: a failed one leaves the session as it was, usable.
    const std::string record = session.RecordFile.empty() ? Paths().SessionFile : session.RecordFile;
    for (const std::string* file : std::initializer_list<const std::string*>{&record, &Paths().DiverListFile})
        if (vcl::FileExists(*file) && !CopyFileChecked(*file, errors + "/" + vcl::ExtractFileName(*file)))
            return false;
    // Beyond the printed files removed above, only these three files go. The divers' own files,
    // groups, planned dives and summaries are not touched, so they stay available for a recovery.
    DeleteIfThere(record);
    DeleteIfThere(Paths().WebSessionFile);
    DeleteIfThere(Paths().DiverListFile);
    const std::string& site = DeletionSettings().SupportSite;
    ShowInformation(Slots(
        "Questa sessione di raccolta dati è stata completamente eliminata!\n\nSegnala questo inconveniente al servizio "
        "assistenza tramite l'apposita pagina \"problemi riscontrati\" del sito internet \"" +
            site +
            "\" e, se ti verrà richiesto, invia la tua \"Cartella dati\", i files prodotti da computers subacquei ed "
            "eventualmente i files doppler per permettere il recupero dei dati già introdotti.\n\nL'applicazione ora "
            "verrà chiusa ...",
        "This session has been delete.\n\nContact the software assistance at " + site + ".",
        "Cette session de récolte de données a été complètement éliminée!\n\nSignalez cet inconvénient au service "
        "assistance grace à la page \"problemi riscontrati\" du site internet \"" +
            site +
            "\"et si on vous le demande, envoyez votre \"dossier données\"les fichiers produits par les ordinateurs de "
            "plongée et éventuellement les fichiers doppler afin de permettre la récupération des données déjà "
            "insérées.\n\nL'application se fermera maintenant ..."));
    return true;
}

}  // namespace research
