#pragma once
// A session of complete divers stored in a sandbox folder, for the benchmarks of the completeness check and of the
// closing's export: each diver's record, his validated dive and day forms, his dive-computer file and his Doppler
// recordings, each linked to its dive form and validated.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>

#include "ResearchBenchSession.h"
#include "common/SharedState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionCheck.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"

namespace stored_session {

inline void AppendLine(const std::string& file, const std::string& line) {
    std::string text;
    vcl::ReadFileBytes(file, text);
    vcl::WriteFileAtomic(file, text + line + "\r\n");
}

// The key of diver n of the session.
inline std::string DiverKeyOf(int n) {
    return "SUB" + std::to_string(n) + " NOME" + std::to_string(n) + " 1970-05-31";
}

// One complete, consenting diver with `dives` validated dives (at most 9), each linked to its recording and with
// a validated day form of its own, and validated files.
inline void StoreDiver(int n, int dives, const std::string& downloads) {
    const std::string key = DiverKeyOf(n);
    common::shared::State().CurrentDiverSlots.DiverKey = key;
    std::string folder;
    {
        // A diver not stored yet is built through the diver dialog, whose stand-in reads back no pages: the key
        // would become that of an empty name. His record is stored here as the tests store one, without it.
        auto dialog = std::exchange(research::DiverPages().ShowModal, nullptr);
        research::Subacqueo d;
        research::DiverPages().ShowModal = std::move(dialog);
        const std::pair<int, const char*> filled[] = {
            {3, "D4"},      {5, "SI"},          {8, "VIA ROMA 1"}, {9, "ROMA_RM"}, {10, "00100"},
            {11, "ITALIA"}, {14, "31-05-1970"}, {15, "M"},         {16, "180"},    {17, "80"},
            {19, "1998"},   {20, "AOWD"},       {122, "MEDICO"},   {123, "PADI"},  {126, "SCUOLA"}};
        for (const auto& [i, v] : filled)
            d.values[static_cast<std::size_t>(i)] = v;
        d.values[6] = "SUB" + std::to_string(n);
        d.values[7] = "NOME" + std::to_string(n);
        d.DataBlock[0] = "001";
        d.DataBlock[1] = std::to_string(dives);
        d.DataBlock[2] = std::to_string(dives);
        d.Changed = true;
        d.Save();
        folder = d.DiverFolder;
    }
    research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
    AppendLine(common::shared::State().ProgramPaths.DiverListFile, key);
    research::Subacqueo d;
    for (int k = 1; k <= dives; ++k) {
        const std::string day = "2016-02-0" + std::to_string(k);
        const std::string form = day + " 10-00-00";
        const std::string recording = "sub" + std::to_string(n) + "-" + std::to_string(k) + ".wav";
        research::RecordValues v{};
        v[0] = "X";
        v[1] = day;
        v[4] = "01:30";
        v[5] = "10:00";
        v[73] = recording;
        vcl::WriteFileAtomic(
            folder + "/" + form + ".txt",
            research::BuildRecordLine(v, research::kDiveFormFieldCount, research::RecordLineForm::Quoted) + "\r\n");
        AppendLine(d.PlannedDivesListFile, form);
        research::RecordValues dayForm{};
        dayForm[0] = "X";
        dayForm[1] = day;
        vcl::WriteFileAtomic(folder + "/" + day + ".txt",
                             research::CriptoLinea(research::BuildRecordLine(dayForm, research::kDayFormFieldCount,
                                                                             research::RecordLineForm::Quoted)) +
                                 "\r\n");
        AppendLine(d.DayFormsListFile, day);
        const std::string path = downloads + recording;
        vcl::WriteFileAtomic(path, "RIFF");
        AppendLine(d.DopplerFilesListFile, path);
        research::FileAggiunto(path).MarkCheckedAndSave();
    }
    const std::string computer = downloads + "sub" + std::to_string(n) + ".zxl";
    vcl::WriteFileAtomic(computer, "ZDH|");
    AppendLine(d.ComputerFilesListFile, computer);
    research::FileAggiunto(computer).MarkCheckedAndSave();
}

// A session of `divers` complete divers of `dives` dives in a sandbox folder, each with his record; false (the
// benchmark skipped) when it is not one, or when the completeness check does not call it complete.
inline bool StoreSession(benchmark::State& state, const std::filesystem::path& root, int divers, int dives) {
    namespace fs = std::filesystem;
    fs::create_directories(root / "downloads");
    PointResearchFilesAt(root / "data");
    AnswerSessionDialog();
    // The windows take the dressing and the file states; here they are handed over and dropped.
    DropDiverDialogRequests();
    research::AttachedFileStateHook() = [](const research::AttachedFileStateView&) {};
    {
        const research::Sessione session;
        if (!session.Loaded) {
            state.SkipWithError("the session was not created");
            return false;
        }
    }
    vcl::WriteFileAtomic(common::shared::State().ProgramPaths.DiverListFile, "");
    for (int n = 0; n < divers; ++n)
        StoreDiver(n, dives, (root / "downloads").string() + "/");
    const research::SessionCheckReport report = research::BuildSessionCheckReport();
    if (report.Divers.size() != static_cast<std::size_t>(divers) || !research::State().Closing.SessionDataComplete) {
        state.SkipWithError("the fixture session is not complete");
        return false;
    }
    return true;
}

}  // namespace stored_session
