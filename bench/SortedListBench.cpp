// A sorted line list loaded from a file: the research subsystems' diver-names list reaches 900,000 lines.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "vcl/StringList.h"

namespace {

// Surname and name lines in mixed case with many repeats, as a names list collected over years holds them.
std::string WriteNamesFile(int lines) {
    std::string path =
        (std::filesystem::temp_directory_path() / ("pelagor-bench-names-" + std::to_string(::getpid()) + ".txt"))
            .string();
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> letter(0, 25), length(3, 12), upper(0, 3);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        std::string line;
        int n = length(rng);
        for (int k = 0; k < n; ++k)
            line.push_back(static_cast<char>((upper(rng) == 0 ? 'A' : 'a') + letter(rng) % 8));
        line += ";" + std::to_string(i % 5000);
        out << line << "\r\n";
    }
    return path;
}

void SortedListLoadedFromFile(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    std::string path = WriteNamesFile(lines);
    for (auto _ : state) {
        vcl::TStringList list;
        list.SetSorted(true);
        list.SetDuplicates(vcl::TDuplicates::dupAccept);
        list.LoadFromFile(path);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * lines);
    std::filesystem::remove(path);
}
BENCHMARK(SortedListLoadedFromFile)->Arg(50000)->Arg(200000)->Arg(900000)->Unit(benchmark::kMillisecond);

}  // namespace
