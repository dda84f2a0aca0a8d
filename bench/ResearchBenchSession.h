#pragma once
// A research session of the benchmarks' own, in a sandbox folder: the data folder and the session's files
// pointed at, the session dialog answered as an operator would, and the diver dialog's windows replaced by hooks
// that take what they are handed (the benchmarks measure the records, not the windows).
#include <filesystem>
#include <string>

#include "common/SharedState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/session/Sessione.h"

// Points the program's data folder, session file and diver list at `dataFolder` (made if missing).
inline void PointResearchFilesAt(const std::filesystem::path& dataFolder) {
    std::filesystem::create_directories(dataFolder);
    common::shared::ProgramPaths& p = common::shared::State().ProgramPaths;
    p.DataFolder = dataFolder.string();
    p.SessionFile = p.DataFolder + "/Sessione di raccolta dati.txt";
    p.DiverListFile = p.DataFolder + "/Elenco dei sub.txt";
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
