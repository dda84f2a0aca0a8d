// The closing's own work for a session of a given number of divers of five dives each: every dive's DL7 and
// Doppler file copied into the cabinet under its diver's key, the six session summaries, the mapping, the
// cabinets made and waited for, and the dive summary merged into the dive register. `s_per_diver` is the
// processor time a diver, which must not grow with the session; the other counters are the work of one closing:
// its whole-file writes and fsyncs, the files it changes and the most changes of one of them, the folders it looks through
// for stale temporaries, and its cabinet builds with the megabytes they packed and those compressed beforehand to
// work out the cabinets' sizes. The export of every diver before it is
// measured apart, below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BenchSandbox.h"
#include "StoredSessionBench.h"
#include "common/SharedState.h"
#include "research/closing/Registers.h"
#include "research/closing/SessionCabinet.h"
#include "research/closing/SummaryFiles.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "vcl/Cabinet.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

void ClosingCabinetAndRegisters(benchmark::State& state) {
    namespace fs = std::filesystem;
    Sandbox sandbox;
    const fs::path root = sandbox.Root() / "closing";
    const fs::path work = root / "work";
    fs::create_directories(work);
    shared::ProgramPaths& p = shared::State().ProgramPaths;
    p.CabFileListFile = (root / "Elenco dei files cab.txt").string();
    shared::State().OptionFlags.CabinetSending = true;
    std::string dl7(20000, ' '), doppler(50000, ' ');
    for (std::size_t i = 0; i < dl7.size(); ++i)
        dl7[i] = static_cast<char>('0' + (i * 7919 % 43));
    for (std::size_t i = 0; i < doppler.size(); ++i)
        doppler[i] = static_cast<char>(i * 2654435761u >> 24);
    const int divers = static_cast<int>(state.range(0));
    std::vector<std::pair<std::string, std::string>> files;  // file, diver key
    for (int d = 0; d < divers; ++d) {
        const std::string key = "DIVER" + std::to_string(d) + " NOME 1970-01-01";
        for (int n = 0; n < 5; ++n) {
            const std::string stem = (work / (key + " " + std::to_string(n))).string();
            vcl::WriteFileAtomic(stem + ".zxl", dl7);
            vcl::WriteFileAtomic(stem + ".wav", doppler);
            files.push_back({stem + ".zxl", key});
            files.push_back({stem + ".wav", key});
        }
    }
    std::string summary;
    for (int i = 0; i < 5 * divers; ++i)
        summary +=
            "<Immersione><Numero>" + std::to_string(i) + "</Numero><Localita>Portofino</Localita></Immersione>\r\n";
    const std::string summaryFile = (work / "Riepilogo dati delle pelagor xml.txt").string();
    for (const char* name : {"Riepilogo dati dei sub.txt", "Riepilogo dati delle pelagor.txt", "record.txt",
                             "Riepilogo dati delle schede giornaliere.txt", "iscrizione.txt", "links.txt"})
        vcl::WriteFileAtomic((work / name).string(), summary);
    // The work of each closing: its file changes by path, its whole-file writes and folder sweeps, its cabinet builds.
    std::map<std::string, int> changes;
    vcl::FileAboutToChange() = [&changes](std::string_view path, const vcl::PlannedContent&) {
        ++changes[std::string(path)];
        return true;
    };
    double writes = 0, syncs = 0, changedFiles = 0, mostChanges = 0, sweeps = 0, builds = 0, packedMB = 0, sizedMB = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        changes.clear();
        vcl::WriteCounts() = vcl::FileWriteCounts();
        vcl::PackingCounts() = vcl::CabinetPackingCounts();
        state.ResumeTiming();
        const fs::path send = root / ("send" + std::to_string(run));
        const fs::path destination = send / "2026-03-01 10-20-30 2026-03-01 F001 ROSSI";
        fs::create_directories(destination);
        research::PrepareCabinet(destination.string(), send.string(), "2026-03-01 10-20-30 2026-03-01 F001 ROSSI");
        for (const auto& [file, key] : files)
            research::AddFileToCabinet(file, key, false);
        for (const char* name : {"Riepilogo dati dei sub.txt", "Riepilogo dati delle pelagor.txt", "record.txt",
                                 "Riepilogo dati delle schede giornaliere.txt", "iscrizione.txt", "links.txt"})
            research::AddFileToCabinet((work / name).string(), "", false);
        benchmark::DoNotOptimize(research::CompleteCabinet());
        vcl::WriteFileAtomic(summaryFile, summary);
        benchmark::DoNotOptimize(research::MergeSummaryIntoRegister(
            research::RegisterKind::Dives, (root / ("Registro delle pelagor " + std::to_string(run) + ".txt")).string(),
            summaryFile));
        ++run;
        state.PauseTiming();
        writes += static_cast<double>(vcl::WriteCounts().Written);
        syncs += static_cast<double>(vcl::WriteCounts().Syncs);
        sweeps += static_cast<double>(vcl::WriteCounts().Sweeps);
        changedFiles += static_cast<double>(changes.size());
        for (const auto& [path, count] : changes)
            mostChanges = std::max(mostChanges, static_cast<double>(count));
        builds += static_cast<double>(vcl::PackingCounts().Builds);
        packedMB += static_cast<double>(vcl::PackingCounts().BytesBuilt) / 1e6;
        sizedMB += static_cast<double>(vcl::PackingCounts().BytesSized) / 1e6;
        state.ResumeTiming();
    }
    vcl::FileAboutToChange() = nullptr;
    const auto perClosing = benchmark::Counter::kAvgIterations;
    state.counters["writes"] = benchmark::Counter(writes, perClosing);
    state.counters["syncs"] = benchmark::Counter(syncs, perClosing);
    state.counters["files"] = benchmark::Counter(changedFiles, perClosing);
    state.counters["most_a_file"] = mostChanges;
    state.counters["sweeps"] = benchmark::Counter(sweeps, perClosing);
    state.counters["cabinet_builds"] = benchmark::Counter(builds, perClosing);
    state.counters["MB_packed"] = benchmark::Counter(packedMB, perClosing);
    state.counters["MB_sized"] = benchmark::Counter(sizedMB, perClosing);
    // The cabinets of one closing; the send folders go only now, since files deleted a moment before make the
    // file system's next creations dearer, which would be counted against the closing measured next.
    int cabinets = 0;
    for (const auto& entry : fs::directory_iterator(root / "send0"))
        cabinets +=
            entry.path().extension() == ".cab" && entry.path().filename().string().find("(X)") == std::string::npos;
    state.counters["cabinets"] = cabinets;
    for (int r = 0; r < run; ++r)
        fs::remove_all(root / ("send" + std::to_string(r)));
    state.counters["s_per_diver"] =
        benchmark::Counter(divers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Ten divers close in some 150 ms, most of it the file system's: fifteen closings make their figure, the reference
// a diver at 200 is held to, as steady as three closings make the larger ones'.
BENCHMARK(ClosingCabinetAndRegisters)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(ClosingCabinetAndRegisters)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// The closing's export of every diver of a session of five dives a diver (StoredSessionBench.h), diver after
// diver as the closing runs it: his record built, his day and dive forms brought into their exported form, his
// lines added to the session's six summaries. With the second argument 1 the summaries take every diver's lines
// in one batch and are written once, after the last diver, as the closing does; with 0 each diver's export writes
// them at its end, as every diver's did before (each summary read and written whole once a diver). One export a
// session: each iteration stores a fresh session first, untimed.
void ExportOfAllDivers(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int divers = static_cast<int>(state.range(0));
    const bool batched = state.range(1) != 0;
    Sandbox sandbox;
    int run = 0;
    std::uintmax_t xmlBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!stored_session::StoreSession(state, sandbox.Root() / ("export" + std::to_string(run++)), divers, 5))
            return;
        std::string list;
        vcl::ReadFileBytes(shared::State().ProgramPaths.DiverListFile, list);
        const std::vector<std::string> keys = vcl::SplitLines(list);
        const research::Sessione session(research::Sessione::OpenOnly{});
        state.ResumeTiming();
        std::optional<research::SummaryBatch> batch;
        if (batched)
            batch.emplace();
        for (const std::string& key : keys) {
            shared::State().CurrentDiverSlots.DiverKey = key;
            research::Subacqueo diver;
            diver.ExportForCentre();
        }
        if (batch)
            benchmark::DoNotOptimize(batch->Write());
        batch.reset();
        state.PauseTiming();
        std::error_code ec;
        xmlBytes = fs::file_size(vcl::NativePath(session.DivesXmlSummaryFile), ec);
        state.ResumeTiming();
    }
    state.counters["xml_MB"] = static_cast<double>(xmlBytes) / 1e6;
    state.counters["s_per_diver"] =
        benchmark::Counter(divers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ExportOfAllDivers)->ArgsProduct({{10, 50, 100, 200}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
