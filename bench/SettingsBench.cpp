// The start of the program with a settings file grown to 16,000 keys (what years of other entries left in it),
// to compare with StartUpToShownFrame's usual file, and one read of a value from such a file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <string>

#include "BenchSandbox.h"
#include "app/AllWindows.h"
#include "app/Main.h"
#include "vcl/Registry.h"

namespace {

constexpr int kExtraKeys = 16000;

// Appends keys of about 21 bytes each, as the 340 KB file has them.
void GrowSettingsFile(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    for (int i = 0; i < kExtraKeys; ++i)
        out << "\n[Software\\K" << i << "]\nv=" << (i % 97) << "\n";
}

void StartUpWithLargeSettingsFile(benchmark::State& state) {
    Sandbox sandbox;
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    GrowSettingsFile(sandbox.Root() / "config" / "user.ini");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(sandbox.Root() / "config" / "user.ini"));
    MeasureStartsToShownFrame(state);
}
BENCHMARK(StartUpWithLargeSettingsFile)->Unit(benchmark::kMillisecond);

// A fresh object opening the key and reading a value, as each settings reader of the start does.
void ReadValueFromLargeSettingsFile(benchmark::State& state) {
    Sandbox sandbox;
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    GrowSettingsFile(sandbox.Root() / "config" / "user.ini");
    for (auto _ : state) {
        vcl::TRegistry reg;
        reg.OpenKeyReadOnly("Software\\Quorvatek\\Pelagor\\1.01");
        benchmark::DoNotOptimize(reg.ReadString("Language"));
    }
}
BENCHMARK(ReadValueFromLargeSettingsFile)->Unit(benchmark::kMillisecond);

}  // namespace
