#include "research/closing/SessionClosing.h"

#include <algorithm>
#include <memory>

#include "common/DateTexts.h"
#include "common/DialogFilters.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/ClosingJournal.h"
#include "research/closing/ClosingPlaces.h"
#include "research/closing/Registers.h"
#include "research/closing/SessionCabinet.h"
#include "research/closing/SessionExport.h"
#include "research/closing/SummaryFiles.h"
#include "research/diver/DiverDeletion.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/records/LineScrambler.h"
#include "research/records/ResearchState.h"
#include "research/session/ElencoAltreSessioni.h"
#include "research/session/Sessione.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// Moves a session file into the destination (and the cabinet): added, copied, deleted. False when the copy
// failed: the file then stays where it is.
bool MoveToDestination(const std::string& file, const std::string& destination) {
    if (!vcl::FileExists(file))
        return true;
    AddFileToCabinet(file, "", false);
    if (!CopyFileChecked(file, destination + vcl::ExtractFileName(file)))
        return false;
    vcl::DeleteFile(file);
    return true;
}

void ScrambleLinksFile(const std::string& links) {
    vcl::TStringList lines;
    bool ok = common::LoadStationLines(links, lines);
    if (ok) {
        for (int i = 0; i < lines.Count(); ++i)
            lines.Put(i, CriptoLinea(lines[i]));
        ok = lines.SaveToFile(links);
    }
    if (!ok)
        ShowInformation(Slots("Non è stato possibile crittografare il file " + links + ".",
                              "It is not possible to crypt the file " + links + ".",
                              "Crypter le fichier " + links + " n'est pas possible."));
}

// Merges a summary into its register; a summary that did not reach the register for a reason other than a failed
// write (which fails the closing) is kept, dated, beside it. False when it reached neither: it then stays in the
// session folder.
bool MergeAndDispose(RegisterKind kind, const std::string& registerFile, const std::string& summary) {
    if (!vcl::FileExists(summary))
        return true;
    bool merged = true;
    const vcl::FileChangeScope merging;
    if (FileSizeOf(summary) > 0)
        merged = MergeSummaryIntoRegister(kind, registerFile, summary);
    if (merged) {
        vcl::DeleteFile(summary);
        return true;
    }
    // A register that could not be written fails the closing, which is undone: nothing is to be kept aside.
    if (merging.Failed())
        return false;
    NowTexts();
    const std::string name = vcl::ExtractFileName(summary);
    const std::string extension = vcl::ExtractFileExt(name);
    const std::string kept = vcl::ExtractFilePath(registerFile) + name.substr(0, name.size() - extension.size()) + " " +
                             shared::State().DateTimeTexts.FileNameStamp + extension;
    if (!CopyFileChecked(summary, kept))
        return false;
    vcl::DeleteFile(summary);
    ShowInformation(Slots("Riepilogo non registrato, conservato in " + kept, "Summary not logged, kept in " + kept,
                          "Compte-rendu non enregistré, conservé dans " + kept));
    return true;
}

// Said instead of the closing notice when a file of the session could not be put where it belongs.
Text3 FilesKeptNotice(const std::string& destination, const std::string& sessionFolder) {
    return {"Non è stato possibile memorizzare tutti i files della sessione di raccolta dati nella cartella " +
                destination + ".\n\nI files non memorizzati sono conservati nella cartella " + sessionFolder +
                "; la sessione non è stata inserita nell'elenco delle sessioni da spedire.",
            "Not all the files of the data collection session could be saved in the folder " + destination +
                ".\n\nThe files not saved are kept in the folder " + sessionFolder +
                "; the session has not been listed for sending.",
            "Il n'a pas été possible d'enregistrer tous les fichiers de la session de récolte de données dans le "
            "dossier " +
                destination + ".\n\nLes fichiers non enregistrés sont conservés dans le dossier " + sessionFolder +
                "; la session n'a pas été insérée dans la liste des sessions à envoyer."};
}

// Said instead of the closing notice when validated dives have no profile in their diver's DL7 series: the
// session is closed and its data stored, but these dives reach the data centre without their profile.
Text3 DivesWithoutProfileNotice(const std::vector<SessionExportState::DiveWithoutProfile>& dives) {
    Text3 list;
    for (const SessionExportState::DiveWithoutProfile& d : dives) {
        list.It += "\nSub " + d.Diver + ": immersione " + d.Dive;
        list.En += "\nDiver " + d.Diver + ": dive " + d.Dive;
        list.Fr += "\nPlongeur " + d.Diver + ": plongée " + d.Dive;
    }
    return {
        "I dati introdotti sono stati memorizzati, ma i profili di queste immersioni convalidate non sono nella "
        "serie di files DL7 del loro sub, perché il file del profilo non esiste:\n" +
            list.It +
            "\n\nQueste immersioni verranno inviate al centro di elaborazione dei dati senza il loro profilo.",
        "The entered data have been saved, but the profiles of these validated dives are not in the series of "
        "DL7 files of their diver, because the profile's file does not exist:\n" +
            list.En + "\n\nThese dives will be sent to the data-processing center without their profile.",
        "Les données insérées ont été mémorisées, mais les profils de ces plongées validées ne sont pas dans la "
        "série de fichiers DL7 de leur plongeur, parce que le fichier du profil n'existe pas:\n" +
            list.Fr + "\n\nCes plongées seront envoyées au centre d'élaboration des données sans leur profil."};
}

// Said when a file change of the closing failed (a full disk, a file or folder that refuses it): the closing was
// undone, so the session is open and whole, to be closed again once the cause is gone.
Text3 NotClosedNotice(const vcl::FileChangeScope& changes) {
    const std::string& f = changes.FirstFailedPath();
    Text3 what;
    switch (changes.FirstFailedChange()) {
        case vcl::FileChange::Write:
            what = {"scrivere il file " + f, "the file " + f + " could not be written", "d'écrire le fichier " + f};
            break;
        case vcl::FileChange::Rename:
            what = {"rinominare il file " + f, "the file " + f + " could not be renamed",
                    "de renommer le fichier " + f};
            break;
        case vcl::FileChange::Delete:
            what = {"cancellare il file " + f, "the file " + f + " could not be deleted", "d'effacer le fichier " + f};
            break;
        case vcl::FileChange::RemoveFolder:
            what = {"cancellare la cartella " + f, "the folder " + f + " could not be deleted",
                    "d'effacer le dossier " + f};
            break;
    }
    return {"La sessione di raccolta dati non è stata chiusa: non è stato possibile " + what.It +
                ".\n\nI suoi files sono stati riportati com'erano prima della chiusura; la sessione potrà essere "
                "chiusa di nuovo quando il problema sarà risolto (ad esempio quando sul disco ci sarà spazio "
                "sufficiente).",
            "The data collection session has not been closed: " + what.En +
                ".\n\nIts files have been put back as they were before the closing; the session can be closed "
                "again once the cause is removed (for instance once the disk has enough free space).",
            "La session de récolte de données n'a pas été fermée: il n'a pas été possible " + what.Fr +
                ".\n\nSes fichiers ont été remis tels qu'ils étaient avant la fermeture; la session pourra être "
                "fermée à nouveau quand le problème sera résolu (par exemple quand le disque aura assez d'espace "
                "libre)."};
}

void DeleteIfEmptyList(const std::string& file) {
    vcl::TStringList lines;
    if (!file.empty() && vcl::FileExists(file) && common::LoadStationLines(file, lines) && lines.Count() == 0)
        vcl::DeleteFile(file);
}

void EmptyAttachedFileList() {
    imports::State().Main.AttachedFileList.fill(std::string());
}

// The diver keys of the divers list, in list order (a blank line names no diver).
std::vector<std::string> ListedDivers(const std::string& listFile) {
    vcl::TStringList list;
    std::vector<std::string> keys;
    if (vcl::FileExists(listFile) && common::LoadStationLines(listFile, list))
        for (int i = 0; i < list.Count(); ++i)
            if (!list[i].empty())
                keys.push_back(list[i]);
    return keys;
}

// Whether the closed-sessions list names the session's folder (the send folder's, or the archive's).
bool IsListedAsClosed(const std::string& sessionName) {
    const std::string& list = shared::State().ProgramPaths.ClosedSessionListFile;
    vcl::TStringList closed;
    if (sessionName.empty() || list.empty() || !vcl::FileExists(list) || !common::LoadStationLines(list, closed))
        return false;
    for (int i = 0; i < closed.Count(); ++i)
        if (vcl::ExtractFileName(vcl::ExcludeTrailingPathDelimiter(closed[i])) == sessionName)
            return true;
    return false;
}

// The session's working files once its closing is recorded; every step holds when repeated.
void DeleteClosedSession(Sessione& session) {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    for (const std::string* file : {&p.ProfileListFile, &p.DiveSiteListFile, &p.NameListFile})
        DeleteIfEmptyList(*file);
    session.DeleteAllPlannedDives();
    session.DeleteAllGroups();
    for (const std::string* file : {&p.SessionFile, &p.WebSessionFile, &p.DiverListFile}) {
        if (vcl::FileExists(*file))
            vcl::DeleteFile(*file);
    }
    // Only empty folders go: a file still in the session folder is one whose copy failed.
    if (!session.SessionFolder.empty() && vcl::DirectoryExists(session.SessionFolder))
        vcl::RemoveDir(session.SessionFolder);
    if (!session.BaseFolder.empty() && vcl::DirectoryExists(session.BaseFolder))
        vcl::RemoveDir(session.BaseFolder);
}

}  // namespace

JournalState RecoverInterruptedClosing() {
    const JournalFacts facts = ReadClosingJournal();
    if (facts.State == JournalState::None)
        return facts.State;
    const std::string& name = facts.SessionName;
    if (facts.State == JournalState::Open) {
        UndoClosingJournal();
        ShowInformation(Slots("La chiusura della sessione di raccolta dati " + name +
                                  " si era interrotta: la sessione è stata riportata com'era prima della chiusura.",
                              "The closing of the data collection session " + name +
                                  " was interrupted: the session has been put back as it was before the closing.",
                              "La fermeture de la session de récolte de données " + name +
                                  " a été interrompue: la session a été remise telle qu'elle était avant la "
                                  "fermeture."));
        return facts.State;
    }
    // Recorded: the data are in place and the session listed, or not listed since it sends nothing; only its
    // working files were left to delete. A journal of an earlier version does not say which: a session the
    // closed-sessions list does not hold was then never closed, whatever the journal says, and stays open.
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    if (facts.Kind != ClosingKind::SendsNothing && !IsListedAsClosed(name)) {
        // Its copies are kept aside: nothing of the station is dropped on the word of a journal alone.
        const std::string aside = SetClosingJournalAside();
        if (aside.empty())
            EndClosingJournal();
        const Text3 where = aside.empty()
                                ? Text3{"", "", ""}
                                : Text3{"\n\nIl diario della chiusura è conservato nella cartella " + aside + ".",
                                        "\n\nThe closing's journal is kept in the folder " + aside + ".",
                                        "\n\nLe journal de la fermeture est conservé dans le dossier " + aside + "."};
        ShowInformation(Slots(
            "La chiusura della sessione di raccolta dati " + name +
                " risulta registrata, ma la sessione non è nell'elenco delle sessioni chiuse: la sessione è rimasta "
                "aperta e nessun file è stato cancellato." +
                where.It,
            "The closing of the data collection session " + name +
                " is marked as recorded, but the session is not in the list of closed sessions: the session has "
                "been left open and no file has been deleted." +
                where.En,
            "La fermeture de la session de récolte de données " + name +
                " est marquée comme enregistrée, mais la session n'est pas dans la liste des sessions fermées: la "
                "session est restée ouverte et aucun fichier n'a été effacé." +
                where.Fr));
        return JournalState::Open;
    }
    RemoveTemporariesOfRecordedClosing(facts);
    Sessione session{Sessione::OpenOnly{}};
    if (session.Loaded && session.SessionName == name) {
        DeleteClosedSession(session);
    } else if (!session.Loaded) {
        for (const std::string* file : {&p.WebSessionFile, &p.DiverListFile})
            if (vcl::FileExists(*file))
                vcl::DeleteFile(*file);
        for (const std::string* folder : {&facts.SessionFolder, &facts.OperatorFolder})
            if (!folder->empty() && vcl::DirectoryExists(*folder))
                vcl::RemoveDir(*folder);
    }
    EndClosingJournal();
    ShowInformation(Slots("La chiusura della sessione di raccolta dati " + name +
                              " si era interrotta dopo la memorizzazione dei dati: ora è stata completata.",
                          "The closing of the data collection session " + name +
                              " stopped after its data had been saved: it has now been completed.",
                          "La fermeture de la session de récolte de données " + name +
                              " s'était interrompue après l'enregistrement des données: elle est maintenant "
                              "terminée."));
    return facts.State;
}

void WorkOffDeletionList(const std::string& listFile) {
    if (!vcl::FileExists(listFile))
        return;
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    vcl::TStringList files;
    common::LoadStationLines(listFile, files);
    for (int i = 0; i < files.Count(); ++i) {
        const std::string& file = files[i];
        // Only the program's own files: the diver folders and the user's product folder, never a path that
        // climbs out of them.
        if (file.find("..") != std::string::npos)
            continue;
        if (!vcl::IsInsideFolder(file, p.UserProgramFolder) && !vcl::IsInsideFolder(file, p.DiverFilesFolder))
            continue;
        if (vcl::FileExists(file))
            vcl::DeleteFile(file);
    }
    vcl::DeleteFile(listFile);
}

std::string ClosingBaseFolder() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    vcl::TStringList last;
    std::string base;
    if (vcl::FileExists(p.LastFolderFile) && common::LoadStationLines(p.LastFolderFile, last) && last.Count() > 0)
        base = last[0];
    if (base.empty()) {
        NowTexts();
        base = p.MakerDocumentsFolder + "/Cartella " + shared::State().DateTimeTexts.FileNameStamp + "/";
        last.Clear();
        last.Add(base);
        last.SaveToFile(p.LastFolderFile);
    }
    return vcl::IncludeTrailingPathDelimiter(base);
}

void CloseSession() {
    SessionClosingState& c = State().Closing;
    ResearchRequests& requests = State().Requests;
    if (c.LogbookImportPending)
        return;
    if (requests.SkipSessionClosing) {
        requests.SkipSessionClosing = false;
        return;
    }
    bool endProgram = false;
    struct FinalStep {
        bool& endProgram;
        ~FinalStep() {
            EmptyAttachedFileList();
            ClearCabinetBuffers();
            if (endProgram)
                State().Requests.CloseProgramRequested = true;
        }
    } finalStep{endProgram};

    shared::SharedState& shared = shared::State();
    const shared::ProgramPaths& p = shared.ProgramPaths;
    // A closing that died is undone, or finished when it had been recorded, before anything reads the session.
    if (RecoverInterruptedClosing() == JournalState::Recorded)
        return;
    // Every file change of the closing counts: the first that fails makes it fail, and it is undone.
    const vcl::FileChangeScope changes;
    // The stored count of divers is read quietly: the closing goes by the list and tells a wrong count once.
    std::vector<Finding> opening;
    Sessione session = [&opening] {
        CollectedFindings quiet;
        Sessione loaded{Sessione::OpenOnly{}};
        opening = quiet.Findings();
        return loaded;
    }();
    const std::string countText = session.table.values[5];
    const auto aboutCount = [countText](const Finding& finding) {
        return finding.Text.It.rfind("La stringa " + countText + " ", 0) == 0;
    };
    for (const Finding& finding : opening)
        if (!aboutCount(finding))
            Report(finding);
    // Every reading of the record during the closing would tell the count again.
    const ScopedReporter countToldOnce([aboutCount](const Finding& finding) {
        if (!aboutCount(finding))
            ShowFinding(finding);
    });
    const std::vector<std::string> keys = ListedDivers(p.DiverListFile);
    if (!session.Loaded || (session.DiverCount <= 0 && keys.empty()) ||
        CallHook(ClosingHooks().SurveyEntryOpen, "SurveyEntryOpen"))
        return;
    const bool asked =
        c.ModifyingClosedSession
            ? AskQuestion(Slots("Vuoi chiudere ora la sessione di raccolta dati attualmente in corso d'aggiornamento?",
                                "Do you want to close this session?",
                                "Voulez-vous quitter la session de récolte de données actuellement en cours de mise à "
                                "jour?"))
            : AskQuestion(Slots(
                  "Vuoi chiudere ora la sessione di raccolta dati attualmente in corso?\n\nSe i dati introdotti sono "
                  "già "
                  "stati convalidati e comprendono tutti quelli obbligatori, ora possono essere "
                  "memorizzati;\n\npotranno "
                  "poi essere spediti in seguito, dopo aver attivato una connessione ad internet.",
                  "Do you want to close this session?\n\nYou can save or send data's collected.",
                  "Voulez-vous quitter la session de récolte de données actuellement en cours?\n\nSi les données "
                  "insérées y compris celles obligatoires ont déjà été validées, elles peuvent maintenant etre "
                  "enregistrées;\n\nelles pourront etre envoyées par la suite, après s'etre connecté à internet."));
    if (!asked)
        return;
    // The check, the export and the deletion each read the diver's lists: a refused entry is told once.
    const DistinctFindings toldOnce;
    c.NoDiveCarriedOut = true;
    c.CompletenessForClosing = true;
    c.SessionDataComplete = false;
    CallHook(ClosingHooks().CheckCompleteness, "Verificalacompletezzadeidati1Click");
    if (c.SessionDataComplete && c.NoDiveCarriedOut) {
        ShowInformation(Slots(
            "Attenzione: ancora nessuna immersione è stata registrata come già effettuata.\n\nNon è possibile chiudere "
            "la sessione di raccolta dati attualmente in corso se almeno un'immersione non è stata correttamente "
            "registrata come già effettuata.",
            "Caution: no dive has been recorded.\n\nTo close the session record a dive.",
            "Attention: aucune plongée n'a encore été enregistrée comme effectuée.\n\nQuitter la session de récolte de "
            "données actuellement en cours est impossible si une plongée au moins, n'a été correctement enregistrée "
            "comme déjà effectuée."));
        ShowInformation(Slots(
            "Per inserire la prima immersione di questa sessione di raccolta dati fai click col pulsante destro del "
            "mouse nella finestra \"Elenco dei sub\".\n\nSe almeno uno dei sub elencati può fornire un file di logbook "
            "contenente un profilo d'immersione già effettuata, apri la sua \"Cartella dei files\" ed importa almeno "
            "un'immersione; altrimenti fai click col tasto sinistro del mouse su \"Programma una nuova immersione\" ed "
            "introduci correttamente tutti i dati richiesti.",
            "To add new dive click on the right button of the mouse in the \"List of the divers\" window.\n\nIf at "
            "least one of the divers lists to you can supply file of logbook containing a dive profiles already "
            "carried out, you open its \"Files folder\" and it imports at least a dive; otherwise you make click with "
            "the left button of the mouse on \"Plan a new dive\" and you introduce all the data correctly demands.",
            "Cliquez sur le bouton droit de la souris pour insérer la première plongée de cette session de récolte de "
            "données \"Liste des plongeurs\".\n\nSi au moins un des plongeurs peut fournir un fichier de logbbok "
            "contenant un profil de plongée, ouvrez son \"Dossier de fichiers\" et importez au moins une plongée; "
            "autrement cliquez avec le bouton gauche de la souris sur \"Programmez une nouvelle plongée\" et insérez "
            "correctement toutes les données demandées."));
        c.SessionDataComplete = false;
    }
    if (c.SessionDataComplete && keys.size() == 1 && c.LastDiverWithoutConsent)
        c.NoDataToSend = true;
    if (!c.SessionDataComplete)
        return;
    // Divers counted without their list cannot be exported: the session is kept rather than deleted unsent.
    if (keys.empty()) {
        Report(MakeFinding(FindingKind::RefusedInput, Text3{"Elenco dei sub mancante: sessione non chiusa.",
                                                            "List of divers missing: session not closed.",
                                                            "Liste des plongeurs absente: session non fermée."}));
        return;
    }

    // Every listed diver is closed, whatever the record counts: a count written apart from the list may be stale.
    if (countText != std::to_string(keys.size())) {
        const std::string listed = std::to_string(keys.size());
        ShowInformation(Slots("Il numero dei sub registrato nella sessione di raccolta dati (" + countText +
                                  ") è errato: la chiusura comprende tutti i " + listed + " sub dell'elenco.",
                              "The number of divers stored in the data collection session (" + countText +
                                  ") is wrong: the closing takes all the " + listed + " divers of the list.",
                              "Le nombre de plongeurs enregistré dans la session de récolte de données (" + countText +
                                  ") est erroné: la fermeture comprend tous les " + listed +
                                  " plongeurs de la liste."));
    }

    // The list of open sessions and the send folder's file are saved before the journal can begin (its places
    // come from them): each is noted first, so that a save a crash cuts off leaves no temporary past the next start.
    const ChangesBeforeJournal beforeJournal;
    WorkOffDeletionList(vcl::JoinPath(p.UserProgramFolder, "Files da cancellare.txt"));
    if (!State().ResumedSessionName.empty()) {
        ElencoAltreSessioni others;
        others.RemoveSession(State().ResumedSessionName);
    }
    CallHook(ClosingHooks().CloseProfileWindows, "CloseProfileWindows");

    const std::string base = ClosingBaseFolder();
    vcl::ForceDirectories(base);
    std::string destination = base + session.SessionName + "/";
    const std::string archived = p.SessionsRootFolder.empty()
                                     ? std::string()
                                     : vcl::IncludeTrailingPathDelimiter(p.SessionsRootFolder) + session.SessionName;
    const bool archiveUpdate = !archived.empty() && vcl::DirectoryExists(archived);
    if (archiveUpdate) {
        destination = archived + "/";
        if (!State().UpdateListedSessionsMode)
            ShowInformation(Slots(
                "Questa sessione di raccolta dati già precedentemente archiviata verrà ora aggiornata;\nsarà poi "
                "necessario avviare \"Stivalog\" per applicare le modifiche.",
                "This data collection session saved will be updated;\nstart \"Stivalog\" in order to upgrade.",
                "Cette session de récolte de données enregistrée précédement sera maintenant mise à jour;\nil faudra "
                "ensuite lancer \"Stivalog\" pour appliquer les modifications."));
    }
    const bool moveSummaries = !vcl::AnsiSameText(vcl::ExcludeTrailingPathDelimiter(base + session.SessionName),
                                                  vcl::ExcludeTrailingPathDelimiter(session.SessionFolder));
    // A save killed in a folder of the session left its temporary, which would keep the folder from going; the
    // program alone writes there, so none is still being written.
    vcl::RemoveSaveFilesBelow(session.SessionFolder, 2);
    // Nothing of the session has changed yet: there is nothing to undo.
    if (changes.Failed()) {
        ShowInformation(Slots(NotClosedNotice(changes)));
        return;
    }
    ClosingJournalPlan plan = PlanOfClosing(session, keys, destination, base);
    plan.SendsNothing = c.NoDataToSend;
    if (!BeginClosingJournal(plan)) {
        Report(MakeFinding(
            FindingKind::FailedOperation,
            Text3{"La sessione di raccolta dati non è stata chiusa: non è stato possibile conservare una copia dei "
                  "suoi files prima della chiusura.",
                  "The data collection session has not been closed: a copy of its files could not be kept before "
                  "the closing.",
                  "La session de récolte de données n'a pas été fermée: une copie de ses fichiers n'a pas pu etre "
                  "conservée avant la fermeture."}));
        return;
    }
    // A closing that could not put every file in its place leaves nothing half done: the session is whole
    // again, its record kept, and it can be closed once the cause is removed.
    const auto undoClosing = [&] {
        UndoClosingJournal();
        ShowInformation(
            Slots(changes.Failed() ? NotClosedNotice(changes) : FilesKeptNotice(destination, session.SessionFolder)));
        SetSaveDialogFilter(imports::MainSaveDialog());
    };
    vcl::ForceDirectories(destination);
    c.SessionDestinationFolder = destination;
    Disposal().SessionArchiveFolder = destination;
    Disposal().CabinetBaseFolder = destination;
    // A session whose data go nowhere gets no cabinet: the sending takes every cabinet of the send folder.
    if (shared.OptionFlags.CabinetSending && !c.NoDataToSend)
        PrepareCabinet(destination, base, session.SessionName);

    if (vcl::FileExists(session.DiversSummaryFile))
        vcl::WriteFileAtomic(session.DiversSummaryFile, "");
    CallHook(ClosingHooks().OpenSurveySessionXml, "OpenSurveySessionXml");
    c.ExportInProgress = true;
    State().Export.NoDataToSend = c.NoDataToSend;
    State().Export.DivesWithoutProfile.clear();
    DisposalHooks().AddFileToCabinet = [](const std::string&, const std::string& file, const std::string& folder,
                                          int flag) { AddFileToCabinet(file, folder, flag != 0); };
    // Whether every file of the session reached its place; a file kept back keeps the session folder.
    bool allKept = true;
    // Each summary takes every diver's lines in memory and is written once, after the last diver: written back
    // whole for each diver in turn, the export grew with the square of the session.
    auto summaries = std::make_unique<SummaryBatch>();
    for (const std::string& key : keys) {
        shared.CurrentDiverSlots.DiverKey = key;
        Subacqueo diver;
        if (CurrentLanguage() > 0)
            diver.TranslateValuesToItalian();
        diver.ExportForCentre();
        if (CurrentLanguage() > 0)
            diver.TranslateValuesToCurrent();
        // An export not written whole keeps the diver's files: they are what it was made from.
        if (changes.Failed())
            break;
        diver.DeleteFiles();
        // His folder goes once empty: what is left in it, or a file not archived, was kept back.
        if (diver.FilesKeptBack || (!diver.DiverFolder.empty() && vcl::DirectoryExists(diver.DiverFolder)))
            allKept = false;
        if (vcl::FileExists(diver.RecordFile) && !diver.Complete)
            vcl::DeleteFile(diver.RecordFile);
        diver.AddToNamesList();
        if (changes.Failed())
            break;
    }
    // A closing that failed is undone: its summaries need not be written.
    const std::string unwritten = changes.Failed() ? std::string() : summaries->Write();
    summaries.reset();
    if (!unwritten.empty())
        ReportUnwrittenFile(unwritten);
    c.ExportInProgress = false;
    CallHook(ClosingHooks().CloseSurveySessionXml, "CloseSurveySessionXml");

    if (moveSummaries && !changes.Failed()) {
        for (const std::string* file :
             {&session.DiversSummaryFile, &session.DivesSummaryFile, &session.DayFormsSummaryFile,
              &session.RecordsSummaryFile, &session.EnrolmentSummaryFile, &session.LinksFile}) {
            if (file == &session.LinksFile && shared.OptionFlags.ScrambleDl7 && vcl::FileExists(*file))
                ScrambleLinksFile(*file);
            allKept = MoveToDestination(*file, destination) && allKept;
        }
    }
    const std::string surveyFolder = vcl::JoinPath(p.SurveyBaseFolder, "Cartella rilevamenti");
    const std::string surveyTxt = vcl::JoinPath(surveyFolder, "Survey.txt");
    if (!changes.Failed()) {
        allKept = MoveToDestination(p.ErrorReportFile, destination) && allKept;
        const bool surveyTxtMoved = MoveToDestination(surveyTxt, destination);
        const bool surveyXmlMoved = MoveToDestination(vcl::JoinPath(surveyFolder, "Survey.xml"), destination);
        allKept = allKept && surveyTxtMoved && surveyXmlMoved;
        if (surveyTxtMoved && vcl::FileExists(surveyTxt))
            vcl::DeleteFile(surveyTxt);
    }
    // A session missing some of its files is not packed: every cabinet of the send folder is sent.
    if (c.CabinetOpen && allKept && !changes.Failed())
        allKept = CompleteCabinet();

    if (!changes.Failed())
        allKept = MergeAndDispose(RegisterKind::Dives, p.DiveLogbookFile, session.DivesXmlSummaryFile) && allKept;
    if (!changes.Failed())
        allKept = MergeAndDispose(RegisterKind::Surveys, p.SurveyLogbookFile, session.SurveysXmlSummaryFile) && allKept;

    c.ClosingMailAddress = c.CentreMailAddress;
    // The export's and the cabinet's progress texts end: the caption the export kept comes back.
    if (ClosingHooks().SetMainCaption && !State().Export.SavedMainCaption.empty())
        ClosingHooks().SetMainCaption(State().Export.SavedMainCaption);
    // "Stored" is said only when every validated dive has its profile in its diver's DL7 series.
    Text3 notice = State().Export.DivesWithoutProfile.empty()
                       ? Text3{"I dati introdotti ed i files ad essi allegati sono stati correttamente "
                               "memorizzati.\n\nDa ora in poi potrai inviarli in qualsiasi momento al centro di "
                               "elaborazione dei dati.",
                               "The entered data and their attached files have been saved correctly.\n\nIt is now "
                               "possible to send them to data-processing center.",
                               "Les données insérées et les fichiers qui y sont joints ont été correctement "
                               "mémorisés.\n\nD'or en avant vous pourrez les envoyer à n'importe quel moment au "
                               "centre d'élaboration des données."}
                       : DivesWithoutProfileNotice(State().Export.DivesWithoutProfile);
    for (RegisterKind kind : {RegisterKind::Dives, RegisterKind::Surveys}) {
        if (changes.Failed())
            break;
        const std::string& registerFile = kind == RegisterKind::Dives ? p.DiveLogbookFile : p.SurveyLogbookFile;
        if (registerFile.empty() || !SetAsideLargeRegister(registerFile))
            continue;
        const int language = shared.Language.LanguageIndex;
        for (int l = 0; l < 3; ++l) {
            shared.Language.LanguageIndex = l;
            std::string& slot = l == 0 ? notice.It : l == 1 ? notice.En : notice.Fr;
            slot += SetAsideNote(kind, registerFile);
        }
        shared.Language.LanguageIndex = language;
    }
    if (!allKept || changes.Failed()) {
        undoClosing();
        return;
    }

    vcl::TStringList closed;
    if (vcl::FileExists(p.ClosedSessionListFile))
        common::LoadStationLines(p.ClosedSessionListFile, closed);
    const std::string closedFolder = base + session.SessionName;
    bool listed = false;
    for (int i = 0; i < closed.Count(); ++i)
        listed = listed || closed[i] == closedFolder;
    if (c.NoDataToSend)
        vcl::RemoveDir(closedFolder);
    else if (!listed)
        closed.Add(closedFolder);
    closed.SaveToFile(p.ClosedSessionListFile);
    vcl::TStringList lastClosed;
    lastClosed.Add(session.SessionName);
    lastClosed.SaveToFile(p.LastClosedSessionFile);
    const bool lastReport = vcl::FileExists(p.LastClosedSessionReport);
    if (lastReport) {
        vcl::DeleteFile(p.LastClosedSessionReport);
        vcl::DeleteFile(p.LastClosedSessionFile);
    }
    // From here on the closing is done: a crash leaves only the working files below to delete.
    if (changes.Failed() || !RecordClosingJournal()) {
        undoClosing();
        return;
    }
    DeleteClosedSession(session);
    // Not one of them may fail either: the closing is then undone after all, from its journal opened again.
    if (changes.Failed()) {
        ReopenClosingJournal();
        undoClosing();
        return;
    }
    EndClosingJournal();

    // Said only now that every file of the session is whole in its place.
    if (!archiveUpdate)
        ShowInformation(Slots(notice));
    else if (vcl::FileExists(vcl::JoinPath(p.ProgramFilesFolder, "Quorvatek/Pelagor/Cartella dati/Stivalog.exe")))
        endProgram = true;
    vcl::Clipboard().Clear();
    vcl::Clipboard().SetAsText(c.ClosingMailAddress);
    if (lastReport)
        ShowInformation(Slots(
            "All'inizio della prossima sessione di raccolta dei dati sarà possibile modificare il codice della base di "
            "raccolta dei dati oppure il nome dell'operatore che raccoglie i dati.",
            "At the beginnig of the next data collection session will be possible modify the base code or the name of "
            "operator.",
            "Au début de la prochaine session de récolte des données, il sera possible modifier le code de la base de "
            "récolte des données ou le nom de l'opérateur qui éffectue la récolte des données."));
    // The export's saves changed the shared save dialog: profiles, reports and pictures are offered again.
    SetSaveDialogFilter(imports::MainSaveDialog());
}

}  // namespace research
