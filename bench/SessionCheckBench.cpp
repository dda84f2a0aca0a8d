// The completeness check of a session of 50 divers, as the session window's menu and the closing run it: each
// diver's record built, the Doppler links of his two dive forms joined, his two day forms loaded, his count of
// validated day forms stored, his dive-computer file and two Doppler recordings loaded (each a record of its own),
// and the report written. The text viewer is not part of it. The same check at 10 and 200 divers shows that it
// grows no faster than the session.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchSandbox.h"
#include "ResearchBenchSession.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/session/SessionCheck.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"

using namespace common;

namespace {

constexpr int kDivers = 50;

void AppendLine(const std::string& file, const std::string& line) {
    std::string text;
    vcl::ReadFileBytes(file, text);
    vcl::WriteFileAtomic(file, text + line + "\r\n");
}

// One complete, consenting diver with two validated dives linked to their recordings, two validated day forms
// and validated files.
void StoreDiver(int n, const std::string& downloads) {
    const std::string first = "NOME" + std::to_string(n);
    const std::string key = "SUB" + std::to_string(n) + " " + first + " 1970-05-31";
    shared::State().CurrentDiverSlots.DiverKey = key;
    std::string folder;
    {
        research::Subacqueo d;
        const std::pair<int, const char*> filled[] = {
            {3, "D4"},      {5, "SI"},          {8, "VIA ROMA 1"}, {9, "ROMA_RM"}, {10, "00100"},
            {11, "ITALIA"}, {14, "31-05-1970"}, {15, "M"},         {16, "180"},    {17, "80"},
            {19, "1998"},   {20, "AOWD"},       {122, "MEDICO"},   {123, "PADI"},  {126, "SCUOLA"}};
        for (const auto& [i, v] : filled)
            d.values[static_cast<std::size_t>(i)] = v;
        d.values[6] = "SUB" + std::to_string(n);
        d.values[7] = first;
        d.DataBlock[0] = "001";
        d.DataBlock[1] = "2";
        d.DataBlock[2] = "2";
        d.Changed = true;
        d.Save();
        folder = d.DiverFolder;
    }
    research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
    AppendLine(shared::State().ProgramPaths.DiverListFile, key);
    research::Subacqueo d;
    for (int k = 1; k <= 2; ++k) {
        const std::string form = "2016-02-0" + std::to_string(k) + " 10-00-00";
        const std::string recording = "sub" + std::to_string(n) + "-" + std::to_string(k) + ".wav";
        research::RecordValues v{};
        v[1] = form.substr(0, 10);
        v[73] = recording;
        vcl::WriteFileAtomic(
            folder + "/" + form + ".txt",
            research::BuildRecordLine(v, research::kDiveFormFieldCount, research::RecordLineForm::Quoted) + "\r\n");
        AppendLine(d.PlannedDivesListFile, form);
        research::RecordValues day{};
        day[0] = "X";
        day[1] = form.substr(0, 10);
        vcl::WriteFileAtomic(folder + "/" + day[1] + ".txt",
                             research::CriptoLinea(research::BuildRecordLine(day, research::kDayFormFieldCount,
                                                                             research::RecordLineForm::Quoted)) +
                                 "\r\n");
        AppendLine(d.DayFormsListFile, day[1]);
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

// A session of `divers` complete divers in a sandbox folder; false (the benchmark skipped) when it is not one.
bool StoreSession(benchmark::State& state, const std::filesystem::path& root, int divers) {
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
    vcl::WriteFileAtomic(shared::State().ProgramPaths.DiverListFile, "");
    for (int n = 0; n < divers; ++n)
        StoreDiver(n, (root / "downloads").string() + "/");
    const research::SessionCheckReport report = research::BuildSessionCheckReport();
    if (report.Divers.size() != static_cast<std::size_t>(divers) || !research::State().Closing.SessionDataComplete) {
        state.SkipWithError("the fixture session is not complete");
        return false;
    }
    return true;
}

void CompletenessCheckOfFiftyDivers(benchmark::State& state) {
    Sandbox sandbox;
    if (!StoreSession(state, sandbox.Root() / "check", kDivers))
        return;
    for (auto _ : state) {
        const research::SessionCheckReport report = research::BuildSessionCheckReport();
        benchmark::DoNotOptimize(report.Lines.size());
        UnsetHookCalls().clear();
    }
}
BENCHMARK(CompletenessCheckOfFiftyDivers)->Unit(benchmark::kMillisecond);

// The same check as the session grows: `s_per_diver` (processor time a diver) must not grow with it.
void CompletenessCheckBySessionSize(benchmark::State& state) {
    const int divers = static_cast<int>(state.range(0));
    Sandbox sandbox;
    if (!StoreSession(state, sandbox.Root() / "check", divers))
        return;
    for (auto _ : state) {
        const research::SessionCheckReport report = research::BuildSessionCheckReport();
        benchmark::DoNotOptimize(report.Lines.size());
        UnsetHookCalls().clear();
    }
    state.counters["s_per_diver"] =
        benchmark::Counter(divers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(CompletenessCheckBySessionSize)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
