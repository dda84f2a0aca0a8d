// The decompression part of a profile computation: tensions, stops, no-decompression times and texts of the
// enabled methods over a full 361-sample profile, the bulk of opening a profile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "profile/computation/CompartmentTensions.h"
#include "profile/computation/DecoStops.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/methods/DecoMethods.h"

using namespace profile;

namespace {

// A square air dive sampled every 20 s: down to 40 m at 20 m/min, 40 minutes there, up at 9 m/min.
void FillSquareDive(Immersione& doc) {
    GfsRecord& r = doc.Record;
    r.Interval_between_samplings_seconds = 20;
    r.Number_of_samplings = ProfileSamples;
    r.Specific_weight_of_water_kilogram_on_liter = 1.026f;
    r.Specific_weight_of_air_gram_on_normal_liter = 1.2584704f;
    r.Percentage_of_value_M = 100;
    r.Percentage_of_the_gradient_of_value_M = 100;
    r.SensorMaxValue[1] = 10;
    doc.SiteAtmosphericPressure = 1.033f;
    doc.TracingMode = 0;
    for (int s = 0; s < ProfileSamples; ++s) {
        const float minutes = s / 3.0f;
        const float depth = std::max(0.0f, std::min({minutes * 20, 40.0f, 40 - (minutes - 42) * 9}));
        doc.SampleDepth[s] = depth;
        doc.SampleAmbientPressure[s] = AmbientPressureAtDepth(depth);
        doc.SampleElapsedTime[s] = s * 20.0f;
        doc.NitrogenFraction(s) = 0.78f;
    }
}

// Argument 1: all sixteen methods; 0: the six the program starts with.
void DecompressionOfAFullProfile(benchmark::State& state) {
    DecoMethodTable = InitialDecoMethodTable();
    if (state.range(0) == 1)
        DecoMethodTable.MethodEnabled.fill(1);
    auto main = std::make_unique<ProfileMainMembers>();
    auto doc = std::make_unique<Immersione>(*main);
    FillSquareDive(*doc);
    for (auto _ : state) {
        for (int s = 0; s < ProfileSamples; ++s) {
            for (int m = 0; m < MethodCapacity; ++m)
                ComputeAscentToSurface(*doc, m, s);
            if (s == 0)
                ComputeInitialTensions(*doc);
            else
                UpdateTensions(*doc, s);
            ComputeStopsAndTexts(*doc, s);
        }
        benchmark::DoNotOptimize(doc->SampleSummaryText[ProfileSamples - 1].data());
    }
    DecoMethodTable = InitialDecoMethodTable();
}
BENCHMARK(DecompressionOfAFullProfile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
