// Adding a diver's key to the names list of stored divers at its limit of 900,000 lines: the list is read,
// kept in order, searched and written whole at each close of a session, once per diver.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "research/planning/DiverSelection.h"

namespace {

void AddKeyToFullSizeNamesList(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("pelagor-bench-nameslist-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "Elenco dei nomi.txt").string();
    std::string text;
    char line[40];
    for (int i = 0; i < research::kNamesListLimit - 1; ++i) {
        // Mixed case, in the case-insensitive order the list keeps.
        std::snprintf(line, sizeof line, "%s%07d Nome 1970-01-01\r\n", i % 2 ? "sub" : "SUB", i);
        text += line;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary) << text;
        state.ResumeTiming();
        benchmark::DoNotOptimize(research::AddKeyToNamesList(path, "MARE Nuovo 1985-06-15"));
    }
    fs::remove_all(folder);
}
BENCHMARK(AddKeyToFullSizeNamesList)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
