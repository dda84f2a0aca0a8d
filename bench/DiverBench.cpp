// Building a stored diver's record: the field table, the dressing of the diver dialog and the loading of the
// scrambled record line and its data block. Loops over the session's divers build one per diver.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchSandbox.h"
#include "ResearchBenchSession.h"
#include "common/SharedState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/session/Sessione.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace {

void StoredDiverRecord(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The program folder holds the scrambler's key table.
    Sandbox sandbox;
    const fs::path root = sandbox.Root();
    fs::create_directories(root / "session");
    // A session of its own, created once through the session dialog's hook; each record reads it twice.
    PointResearchFilesAt(root / "data");
    AnswerSessionDialog();
    // The windows take the dressing; here it is built and handed over, and nothing is logged.
    DropDiverDialogRequests();
    research::DiverDialogHooks& hooks = research::DiverDialog();
    std::size_t bound = 0;
    hooks.Dress = [&](const research::DiverDialogDressing& d) { bound += d.Controls.size(); };
    hooks.DressDivingCentre = [&](const std::vector<research::ControlBinding>& c) { bound += c.size(); };

    shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
    {
        research::Subacqueo diver;
        const char* filled[][2] = {{"3", "D4"},          {"5", "SI"},      {"6", "ALFA"},       {"7", "BETA"},
                                   {"8", "VIA ROMA 1"},  {"9", "ROMA_RM"}, {"10", "00100"},     {"11", "ITALIA"},
                                   {"14", "31-05-1970"}, {"15", "M"},      {"16", "180"},       {"17", "80"},
                                   {"19", "1998"},       {"20", "AOWD"},   {"90", "CETIRIZINA"}};
        for (const auto& f : filled)
            diver.values[static_cast<std::size_t>(std::stoi(f[0]))] = f[1];
        diver.Save();
    }
    {
        research::Subacqueo stored;
        if (stored.NewDiver || !stored.Complete) {
            state.SkipWithError("the diver was not stored");
            return;
        }
    }
    for (auto _ : state) {
        shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
        research::Subacqueo diver;
        benchmark::DoNotOptimize(diver.Complete);
    }
    benchmark::DoNotOptimize(bound);
}
BENCHMARK(StoredDiverRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
