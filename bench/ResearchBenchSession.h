#pragma once
// A research session of the benchmarks' own, in a sandbox folder: the data folder and the session's files
// pointed at, the session dialog answered as an operator would, and the diver dialog's windows replaced by hooks
// that take what they are handed (the benchmarks measure the records, not the windows).
#include <filesystem>
#include <string>

#include "common/SharedState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/session/Sessione.h"

// Points the program's data folder, session file and diver list at `dataFolder` (made if missing).
inline void PointResearchFilesAt(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    common::shared::ProgramPaths& p = common::shared::State().ProgramPaths;
    p.DataFolder = dataFolder.string();
    p.SessionFile = p.DataFolder + "/Sessione di raccolta dati.txt";
    p.DiverListFile = p.DataFolder + "/Elenco dei sub.txt";
}

// The diver dialog's files below `root`: the data folder, the divers' cards and the session folder, with the error
// report beside them; a loaded session of base F001 and operator XYZ handed to the diver's record, and the diver
// "ALFA BETA 1970-05-31" the current one.
inline void PointDiverDialogAt(const std::filesystem::path& root) {
    for (const char* f : {"data", "cards", "session"})
        std::filesystem::create_directories(root / f);
    common::shared::ProgramPaths& p = common::shared::State().ProgramPaths;
    p.DataFolder = (root / "data").string();
    p.DiverFilesFolder = (root / "cards").string();
    p.ErrorReportFile = (root / "Rapporto su errore.txt").string();
    research::DiverSessionFacts session;
    session.Loaded = true;
    session.Folder = (root / "session").string();
    session.Name = "2016-02-01 09-30-05 2016-02-01 F001 XYZ";
    session.BaseCode = "F001";
    session.Operator = "XYZ";
    session.GroupCount = 1;
    research::DiverSessionSource() = [session] { return session; };
    common::shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
}

// The session dialog creates the session at its first reading, with these answers.
inline void AnswerSessionDialog() {
    research::SessionDialogHook() = [](research::SessionDialogData& d) {
        d.StartDate = "2016-02-01";
        d.Locality = "ITALIA";
        d.BaseCode = "F001";
        d.Operator = "XYZ";
        d.Confirmed = true;
    };
}

// The diver dialog's dressing, captions, pages and folder requests are taken and dropped.
inline void DropDiverDialogRequests() {
    research::DiverDialogHooks& hooks = research::DiverDialog();
    hooks.Dress = [](const research::DiverDialogDressing&) {};
    hooks.DressDivingCentre = [](const std::vector<research::ControlBinding>&) {};
    hooks.SetCaption = [](const std::string&) {};
    hooks.ShowTabsExceptPage1 = [](bool) {};
    hooks.HidePersonalDataForPrivacy = [] {};
    hooks.SetPasswordButtonVisible = [](bool) {};
    hooks.CreateResearcherFolder = [](const std::string&) {};
    research::DiverPages().Fill = [](const research::DiverPagesView&) {};
    research::DiverPages().ShowModal = [] { return false; };
}
