/*
 * Drives a data-collection session from opening to closing. GestisciModuli guards against a second
 * entry and calls RunWorkflow, which recovers an interrupted closing, resets the planning flags,
 * loads the session, puts back missing lists, and then runs the planning passes and the session
 * window before closing. Work that belongs to the windows is reached through ClosingHooks(), and
 * much of its answer comes back as flags in State().Closing. InstallSavedSiteList and
 * RestoreDiversData take over an older installation's files and delete an old one only after its
 * content was written to the new place.
 */
#include "research/session/SessionWorkflow.h"

#include <exception>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "profile/simulation/PlannedDive.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/SessionClosing.h"
#include "research/planning/Gruppo.h"
#include "research/planning/SessionPlanning.h"
#include "research/records/ResearchState.h"
#include "research/records/StandardLists.h"
#include "research/session/ResearchServices.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;
using namespace profile;

namespace research {

namespace {

void Diagnostic(const char* text) {
    if (shared::State().DiagnosticMode)
        ShowInformation(text);
}

// Runs one step whose failure must not stop the workflow. Only exceptions derived from
// std::exception are caught, and outside diagnostic mode the operator is told nothing.
template <typename Step>
void Caught(Step step, const char* diagnostic) {
    try {
        step();
    } catch (const std::exception&) {
        Diagnostic(diagnostic);
    }
}

void CreateEmptyFile(const std::string& path) {
    vcl::WriteFileAtomic(path, "");
}

std::string OldDataFile(const std::string& name) {
    const std::string& old = shared::State().ProgramPaths.ProgramDataFolder;
    return old.empty() ? std::string() : vcl::JoinPath(old, name);
}

void RunWorkflow();

// The planning pass: true when a profile is being built for a planned dive (the run ends there).
bool PlanningPass() {
    SessionClosingState& c = State().Closing;
    // Cleared first because the answer comes back through this flag: a value left by an earlier
    // pass would end the run as if a profile were being built.
    c.ProfileCreationStarted = false;
    CallHook(ClosingHooks().PlanDiveProfile, "PlanDiveProfile");
    return c.ProfileCreationStarted;
}

void RunWorkflow() {
    shared::SharedState& shared = shared::State();
    // p and c refer to the live shared state, so what a hook or a nested run changes there is seen
    // by the lines that follow.
    const shared::ProgramPaths& p = shared.ProgramPaths;
    SessionClosingState& c = State().Closing;
    ResearchRequests& requests = State().Requests;

    // A closing that died part-way is undone (or finished) before the session it left is opened.
    RecoverInterruptedClosing();
    CallHook(ClosingHooks().EmptyChooserResults, "EmptyChooserResults");
    c.DivePlannedInWindow = false;
    c.NewProfileInProgress = false;
    c.PlanDiveDeferred = false;
    SessionPlanning().SkipClosingAfterPlanning = false;
    c.NoDataToSend = false;
    CallHook(ClosingHooks().CancelSurveyEntry, "CancelSurveyEntry");
    // PlanDiveOnReentry is tested but not cleared here: it is needed again further down, where it
    // keeps the session window from opening.
    if (requests.ResumeWorkflowAfterTracing || c.PlanDiveOnReentry || requests.ResumeWorkflowOnProfileClose) {
        requests.ResumeWorkflowOnProfileClose = false;
        requests.ResumeWorkflowAfterTracing = false;
        if (c.PlanDiveOnReentry)
            Caught([] { CallHook(ClosingHooks().PlanNewDive, "Programmaunanuovaimmersione1Click"); },
                   "Programmaunanuovaimmersione1Click error.");
    }
    Planning().CurrentDiveValues.DiveStartTimeText = "00:00";
    if (!vcl::DirectoryExists(p.DataFolder))
        Diagnostic("NameDirectoryDati not exists error.");
    Caught(
        [&p] {
            if (!p.DriveWorkFolder.empty() && !vcl::DirectoryExists(p.DriveWorkFolder))
                vcl::ForceDirectories(p.DriveWorkFolder);
        },
        "PathSessioni error.");
    Caught(
        [&shared] {
            if (CallHook(ClosingHooks().FindLogbookConverter, "FindLogbookConverter"))
                shared.OptionFlags.ConverterProgramReady = true;
        },
        "Converter installation verify error.");

    c.SessionFromWorkflow = true;
    Sessione session;
    if (!session.Loaded)
        return;
    if (!session.CheckFolders()) {
        if (AskQuestion(Slots(
                "Alcuni files indispensabili per il completamento della sessione di raccolta dati in corso sono stati "
                "erroneamente cancellati!\n\nVuoi annullare la sessione in corso ed iniziarne una nuova?",
                "Some important files are deleted!\n\nDo you want to delete the session in progress in order and to "
                "beginning a new one?",
                "Certains fichiers, indispensables pour completer la session de récolte de données en cours, ont été "
                "effacés pas erreur!\n\n Voulez-vous annuler la session en cours et en commencer une autre?"))) {
            // With both folders present the normal closing is used; otherwise only the session
            // file and the diver list are deleted. Either way, and also when the operator
            // declines, this run ends, and a new session needs another call.
            if (vcl::DirectoryExists(session.BaseFolder) && vcl::DirectoryExists(session.SessionFolder)) {
                CloseSession();
            } else {
                for (const std::string* file : {&p.SessionFile, &p.DiverListFile}) {
                    if (vcl::FileExists(*file))
                        vcl::DeleteFile(*file);
                }
            }
        }
        return;
    }
    // A save killed half-way in a diver's folder left its temporary there, and that folder may not be written
    // again before the closing packs it.
    vcl::RemoveStaleSaveFilesBelow(session.SessionFolder, 2);
    // The group's constructor creates its file when it is missing.
    if (!State().CurrentGroupNumber.empty()) {
        const Gruppo group(StoredTextToInt(State().CurrentGroupNumber, ""));
    }
    // A missing diver list marks a session whose event name has not been asked about yet. The
    // empty file made at the end of this block keeps the question from coming back on the next
    // run.
    if (!vcl::FileExists(p.DiverListFile)) {
        ReadResearchEventName(nullptr);
        const std::string& name = p.ResearchEventName;
        if (!name.empty() &&
            AskQuestion(
                Slots("Vuoi attribuire all'evento di ricerca in corso un nome diverso da \"" + name + "\"?",
                      "Do you want to change the event name, the current name is \"" + name + "\"?",
                      "Voulez-vous donner à l'évenement de recherche une appellation différente de \"" + name + "\"?")))
            CallHook(ClosingHooks().ChangeResearchEvent, "Modificadelleventodiricerca1Click");
        CreateEmptyFile(p.DiverListFile);
    }
    if (vcl::FileExists(p.ProfileListFile))
        vcl::DeleteFile(p.ProfileListFile);
    // The last four characters, taken to be the extension, are replaced: "Profili.txt" becomes
    // "Profili a 42 mt.txt". Only the path is used, so the deletion above does not matter. A path
    // shorter than four characters gives an empty name and skips the check.
    const std::string list42 =
        p.ProfileListFile.size() >= 4 ? p.ProfileListFile.substr(0, p.ProfileListFile.size() - 4) + " a 42 mt.txt" : "";
    if (!list42.empty() && !vcl::FileExists(list42)) {
        ShowInformation(Slots(
            "I files che contengono i profili d'immersione preregistrati originali forniti assieme al programma non "
            "sono presenti.\n\nVerranno pertanto ripristinati ora, attendi ...",
            "The files that containing the dive profile are not present.\n\nThey will restores now, please wait ...",
            "Les fichiers qui contiennent les profils de plongée préenregistrés fournis avec le programme sont "
            "absents.\n\nIls seront rétablis maintenant, patientez ..."));
        CreateEmptyFile(list42);
        RestoreStandardProfiles();
    }
    InstallSavedSiteList();
    CallHook(ClosingHooks().FillNationsFromSiteList, "FillNationsFromSiteList");
    // The old list is looked for before an empty one is made: the recovery is tried here only
    // while NameListFile is missing, so creating the file first would cut the old divers off.
    if (!vcl::FileExists(p.NameListFile)) {
        const std::string old = OldDataFile("Elenco dei nomi.txt");
        if (!old.empty() && vcl::FileExists(old))
            RestoreDiversData();
        else
            CreateEmptyFile(p.NameListFile);
    }
    const auto setHint = [](const std::string& hint) {
        if (ClosingHooks().SetSessionWindowHint)
            ClosingHooks().SetSessionWindowHint(hint);
    };
    setHint(
        Slots("Premi il tasto destro del mouse all'interno della finestra per effettuare tutte le operazioni "
              "possibili sui sub",
              "Click  the right button of the mouse inside this window for all options",
              "Cliquez sur le bouton droit de la souris à l'intérieur de la fenêtre afin d'effectuer toutes les "
              "opérations possibles sur les plongeurs"));
    CallHook(ClosingHooks().RefreshDiverList, "RefreshDiverList");
    vcl::TStringList divers;
    common::LoadStationLines(p.DiverListFile, divers);
    // An empty list always changes the window's hint, but the message box comes only while there
    // is no LastClosedSessionFile.
    if (divers.Count() == 0) {
        if (!vcl::FileExists(p.LastClosedSessionFile))
            ShowInformation(Slots(
                "Per inserire il primo sub premi il tasto destro del mouse all'interno della finestra \"Elenco dei "
                "sub\"\nche si aprirà non appena avrai premuto il pulsante \"OK\".",
                "To add the first diver click the right button inside of the window \"List of the divers\".",
                "Aucun plongeur n'est enregistré dans votre liste.\n\nPour insérer le premier plongeur cliquez sur le "
                "bouton droit de la souris à l'intérieur de la fenêtre \"Liste des plongeurs\"\nqui s'ouvrira dès que "
                "vous aurez cliqué sur \"OK\"."));
        setHint(
            Slots("Premi il tasto destro del mouse all'interno della finestra \"Elenco dei sub\" per inserire un "
                  "nuovo sub o per uscire",
                  "Click the right button of the mouse inside the window \"List of the divers\"  in order to "
                  "insert a new diver or exit",
                  "Cliquez sur le bouton droit de la souris dans la fenêtre \"Liste des plongeurs\" pour insérer "
                  "un plongeur ou quitter"));
    }
    // Raised before the first pass and read again after the window, so whatever runs in between
    // can lower it to skip the second pass.
    c.OfferProfileCreation = true;
    if (PlanningPass())
        return;
    // On re-entry the PlanNewDive hook was already called at the top of this run, so the window is
    // passed over once and the flag is used up.
    if (!c.PlanDiveOnReentry)
        CallHook(ClosingHooks().ShowSessionWindow, "TSubForm.ShowModal");
    else
        c.PlanDiveOnReentry = false;
    if (c.OfferProfileCreation && PlanningPass())
        return;
    c.PlanDiveOnReentry = false;
    // A deferred plan starts the whole sequence again: the nested run finds PlanDiveOnReentry set,
    // calls PlanNewDive and skips the window. RunWorkflow is called directly because
    // GestisciModuli returns at once while WorkflowRunning is set. Closing the session is then up
    // to the nested run, as this branch excludes the one below.
    if (c.PlanDiveDeferred) {
        c.PlanDiveDeferred = false;
        c.PlanDiveOnReentry = true;
        CallHook(ClosingHooks().CloseSessionWindow, "TSubForm.Close");
        Caught([] { RunWorkflow(); }, "GestisciModuli 3 error.");
    } else if (!c.DivePlannedInWindow && !SessionPlanning().SkipClosingAfterPlanning) {
        // A planning that lacked its depth or bottom time leaves the session open for another try.
        CloseSession();
    }
}

}  // namespace

void GestisciModuli() {
    SessionClosingState& c = State().Closing;
    if (c.WorkflowRunning)
        return;
    c.WorkflowRunning = true;
    // The destructor lowers the flag on every way out, early returns and exceptions included; a
    // flag left raised would make each later call return at once.
    struct Done {
        ~Done() { State().Closing.WorkflowRunning = false; }
    } done;
    // The chooser's results are emptied and the current dive starts at midnight until planned.
    RunWorkflow();
}

void InstallSavedSiteList() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    if (p.DiveSiteListFile.empty() || vcl::FileExists(p.DiveSiteListFile))
        return;
    // An older installation's own list holds the sites its user saved: it comes before the standard list the
    // program ships. A list that yields no line leaves the standard one to install and stays where it is.
    const std::string old = OldDataFile("Elenco dei punti.txt");
    vcl::TStringList lines;
    // The conditions run from left to right, so the old list is loaded only if it has a path and
    // exists.
    const bool fromOld =
        !old.empty() && vcl::FileExists(old) && common::LoadStationLines(old, lines) && lines.Count() > 0;
    if (!fromOld) {
        // Drops whatever an unsuccessful load left behind. The program's own standard list is
        // preferred to the other one; with neither present, lines stays empty and is saved as
        // such.
        lines.Clear();
        if (!p.ProgramStandardSiteListFile.empty() && vcl::FileExists(p.ProgramStandardSiteListFile))
            common::LoadStationLines(p.ProgramStandardSiteListFile, lines);
        else if (vcl::FileExists(p.StandardSiteListFile))
            common::LoadStationLines(p.StandardSiteListFile, lines);
    }
    // The old list goes only after its lines were saved, so a failed save leaves it for the next
    // run. A standard list is not deleted.
    if (lines.SaveToFile(p.DiveSiteListFile) && fromOld)
        vcl::DeleteFile(old);
}

// Moves an older installation's diver files into the data folder. The names list is copied first
// and deleted last, because its keys are the only way this code finds the other files.
void RestoreDiversData() {
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    const std::string oldNames = OldDataFile("Elenco dei nomi.txt");
    if (oldNames.empty() || !vcl::FileExists(oldNames))
        return;
    const Text3 failed{
        "I dati dei subacquei preesistenti non sono stati recuperati del tutto: i file non copiati "
        "restano nella cartella dati del programma.",
        "The divers data were not all restored: the files not copied stay in the data folder of the "
        "program.",
        "Les données des plongeurs déjà enregistrés n'ont pas toutes été récupérées : les fichiers "
        "non copiés restent dans le dossier des données du programme."};
    // Without the names list in the data folder nothing is moved: the next run tries again from the old one.
    if (!CopyFileChecked(oldNames, p.NameListFile)) {
        ShowInformation(Slots(failed));
        return;
    }
    vcl::TStringList keys;
    common::LoadStationLines(oldNames, keys);
    bool allMoved = true;
    for (const char* prefix : {"Sub ", "Psw "}) {
        for (int i = 0; i < keys.Count(); ++i) {
            // The key "ab12" gives "Sub ab12.txt" in the first round and "Psw ab12.txt" in the
            // second.
            const std::string name = prefix + keys[i] + ".txt";
            // A key is a file name: one holding a separator or ".." names nothing of ours.
            if (!vcl::IsSafeFileName(name))
                continue;
            const std::string old = OldDataFile(name);
            // An absent file is not a failure: it may have been moved by an earlier attempt.
            if (!vcl::FileExists(old))
                continue;
            // Each file is deleted only after its own copy succeeded, and one failure does not
            // stop the loop, so the remaining files are still brought over.
            if (CopyFileChecked(old, vcl::JoinPath(p.DataFolder, name)))
                vcl::DeleteFile(old);
            else
                allMoved = false;
        }
    }
    // The old names list still names what stayed behind.
    if (!allMoved) {
        ShowInformation(Slots(failed));
        return;
    }
    // Reached only when no copy failed. With the old list gone, a later call returns at its first
    // test.
    vcl::DeleteFile(oldNames);
    ShowInformation(Slots("I dati dei subacquei preesistenti sono stati recuperati.", "Divers data restored.",
                          "Les données des plongeurs déjà enregistrés  ont été récupérées."));
}

}  // namespace research
