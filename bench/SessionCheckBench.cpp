// The completeness check of a session of 50 divers, as the session window's menu and the closing run it: each
// diver's record built, the Doppler links of his two dive forms joined, his two day forms loaded, his count of
// validated day forms stored, his dive-computer file and two Doppler recordings loaded (each a record of its own),
// and the report written. The text viewer is not part of it. The same check at 10 and 200 divers shows that it
// grows no faster than the session. Each diver's record is stored first (StoredSessionBench.h).
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSandbox.h"
#include "StoredSessionBench.h"
#include "common/UnsetHooks.h"
#include "research/session/SessionCheck.h"

using namespace common;

namespace {

constexpr int kDivers = 50;

void CompletenessCheckOfFiftyDivers(benchmark::State& state) {
    Sandbox sandbox;
    if (!stored_session::StoreSession(state, sandbox.Root() / "check", kDivers, 2))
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
    if (!stored_session::StoreSession(state, sandbox.Root() / "check", divers, 2))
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
