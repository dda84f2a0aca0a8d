// Opening and computing a dive profile: a full 361-sample profile through every enabled method, and the whole
// opening of a .gfs file (read, initial values, computation, report).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/GasMixtures.h"
#include "profile/DecoMethods.h"
#include "profile/DiveReport.h"
#include "profile/GfsFile.h"
#include "profile/Immersione.h"
#include "profile/MixtureDescriptions.h"
#include "profile/ProfileComputation.h"
#include "profile/ProfileState.h"

namespace {

// A two-hour air profile of 361 samples at 20 s: down to 40 m, a slow multilevel ascent with stops, a surface
// interval and a second, shallower dive.
GfsRecord FullProfile() {
    GfsRecord r{};
    r.Interval_between_samplings_seconds = 20;
    r.Number_of_sensors = 4;
    r.Number_of_samplings = 361;
    r.Specific_weight_of_water_kilogram_on_liter = 1.026f;
    r.Specific_weight_of_air_gram_on_normal_liter = 1.2584704f;
    r.Specific_weight_of_gas_mixture_gram_on_normal_liter = 1.2584704f;
    r.Percentage_in_volume_of_inert_gas = 0.78f;
    r.Inner_volume_of_bottles_liters = 15;
    for (int k = 0; k < 4; ++k)
        r.SensorMaxOutput[k] = 10000;
    r.SensorMaxValue[0] = 300;
    r.SensorMaxValue[1] = 10;
    r.SensorMinValue[2] = -5;
    r.SensorMaxValue[2] = 45;
    r.SensorMaxValue[3] = 100;
    r.Group_at_the_end_of_previous_dive = '0';
    r.Percentage_of_value_M = 100;
    r.Percentage_of_the_gradient_of_value_M = 100;
    r.Number_of_used_decompression_algorithm = 9;
    std::strcpy(r.Date_and_hour, "2026-07-01 09-00-00");
    std::strcpy(r.Name_of_the_gas_mixture, "Aria");
    for (int s = 0; s < 361; ++s) {
        const float minute = s / 3.0f;
        float depth = 0;
        if (minute < 2)
            depth = 20 * minute;
        else if (minute < 30)
            depth = 40;
        else if (minute < 55)
            depth = 40 - (minute - 30) * 1.36f;
        else if (minute < 60)
            depth = 6;
        else if (minute < 63)
            depth = 3;
        else if (minute < 90)
            depth = 0;
        else if (minute < 92)
            depth = 9 * (minute - 90);
        else if (minute < 115)
            depth = 18;
        else if (minute < 119)
            depth = 18 - (minute - 115) * 4.5f;
        r.Samples[0][s] = static_cast<std::int32_t>(10000 * (200 - 1.2f * minute) / 300);
        r.Samples[1][s] = static_cast<std::int32_t>((1.033f + depth * 0.1026f) * 1000 + 0.5f);
        r.Samples[2][s] = 3600;
        r.Samples[3][s] = 2000;
        r.Flags[s] = '0';
        for (int g = 0; g < 8; ++g)
            r.Running_Percentage_in_volume[g][s] = GasMixtureTable.MixtureFraction[0][g];
        r.Running_inner_volume_of_bottles_liters[s] = 15;
    }
    return r;
}

void PrepareTables() {
    static const bool done = [] {
        CopyRevision6Tables();
        for (int m = 0; m < MethodCapacity; ++m)
            ConvertMValuesToAB(m);
        FillMixtureList();
        return true;
    }();
    (void)done;
}

void ComputeFullProfileAllMethods(benchmark::State& state) {
    PrepareTables();
    const GfsRecord record = FullProfile();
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

void OpenGfsFileAndReport(benchmark::State& state) {
    PrepareTables();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pelagor-bench-" + std::to_string(::getpid()) + ".gfs")).string();
    std::filesystem::remove(path);
    WriteGfsFile(FullProfile(), path);
    for (auto _ : state) {
        auto doc = std::make_unique<Immersione>(path);
        benchmark::DoNotOptimize(BuildDiveReport(*doc, doc->SelectedMethod, doc->Record.Number_of_samplings));
    }
    std::filesystem::remove(path);
}
BENCHMARK(OpenGfsFileAndReport)->Unit(benchmark::kMillisecond);

}  // namespace
