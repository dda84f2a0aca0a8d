// Opening and computing a dive profile: a full 361-sample profile through every enabled method, and the whole
// opening of a .gfs file (read, initial values, computation, report).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "GfsFixtures.h"
#include "common/GasMixtures.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DiveReport.h"
#include "profile/report/MixtureDescriptions.h"

using namespace profile;

namespace {

void PrepareTables() {
    static const bool done = [] {
        CopyRevision6Tables();
        for (int m = 0; m < MethodCapacity; ++m)
            ConvertMValuesToAB(m);
        DescribeMixtureList();
        return true;
    }();
    (void)done;
}

void ComputeFullProfileAllMethods(benchmark::State& state) {
    PrepareTables();
    const GfsRecord record = gfsfixtures::TwoDiveProfile();
    auto doc = std::make_unique<Immersione>(profile::State().Main);
    for (auto _ : state) {
        state.PauseTiming();
        doc->~Immersione();
        new (doc.get()) Immersione(profile::State().Main);
        doc->Record = record;
        doc->TracingMode = 0;
        PrepareWorkingValues(*doc, profile::State().DecoTableChoices);
        SelectDecoMethod(*doc, 9);
        doc->SelectedTableMethod = 2;
        state.ResumeTiming();
        ComputeProfile(*doc);
        benchmark::DoNotOptimize(doc->CompartmentTension[9][0][360]);
    }
}
BENCHMARK(ComputeFullProfileAllMethods)->Unit(benchmark::kMillisecond);

// The user's path: a 361-sample, two-dive .gfs opened from disk (read, initial values, computation of every
// enabled method, air tables) and its report built. Argument 0: the six methods enabled at start; 1: all sixteen.
void OpenGfsFileAndReport(benchmark::State& state) {
    PrepareTables();
    const DecoMethodTableData saved = DecoMethodTable;
    if (state.range(0) == 1)
        DecoMethodTable.MethodEnabled.fill(1);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pelagor-bench-" + std::to_string(::getpid()) + ".gfs")).string();
    std::filesystem::remove(path);
    WriteGfsFile(gfsfixtures::TwoDiveProfile(), path);
    for (auto _ : state) {
        auto doc = std::make_unique<Immersione>(path);
        benchmark::DoNotOptimize(BuildDiveReport(*doc, doc->SelectedMethod, doc->Record.Number_of_samplings));
    }
    std::filesystem::remove(path);
    DecoMethodTable = saved;
}
BENCHMARK(OpenGfsFileAndReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
