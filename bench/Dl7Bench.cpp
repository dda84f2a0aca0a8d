// Reading DL7 files: a 70 KB file of five 70-minute dives and a file of fifty such dives, from their text to the
// reader's dives, profile channels and checks (the lines loaded into the list are counted too); and files of the
// shape dive computers export (depths in sea-water units, three-decimal times, CR or CRLF line ends) read from
// disk as the DL7 window loads them; and the whole road of File-Open from such a file on disk to its list of dives.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BenchSandbox.h"
#include "common/Reporter.h"
#include "dl7/KelDL7.h"
#include "import/divelog/DiveLogImport.h"
#include "import/roads/SelectWindow.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

std::string Number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The dive every generated file repeats: down at 1.5 m a sample to 30 m, a ragged bottom, a straight ascent; the
// first gas at the start and a switch three quarters through.
double SampleDepth(int s, int samples) {
    if (s < 20)
        return s * 1.5;
    if (s < samples / 2)
        return 30 - (s % 7) * 0.1;
    return 30.0 * (samples - s) / (samples - samples / 2);
}
std::string SampleGas(int s, int samples) {
    if (s == 0)
        return "1.21";
    return s == samples * 3 / 4 ? "2.50" : "";
}

// A dive as a dive computer exports it: a 10-second interval, one sample line per interval with time, depth,
// gas, temperature and tank pressure (a switch to a second gas on the ascent), descent to 30 m, bottom, slow
// ascent with a stop.
std::string Dive(int number, int samples) {
    const int day = 1 + number / 4;
    const int hour = 8 + 3 * (number % 4);
    auto stamp = [day](int h, int m) {
        char text[32];
        std::snprintf(text, sizeof text, "201602%02d%02d%02d00", day, h, m);
        return std::string(text);
    };
    const int minutes = samples * 10 / 60;
    std::string text = "ZDH|" + std::to_string(number + 1) + "|" + std::to_string(number + 1) + "|I|Q10S|" +
                       stamp(hour, 0) + "|22|12|||\nZDP{\n";
    for (int s = 0; s < samples; ++s) {
        const double t = s * 10 / 60.0;
        const double depth = SampleDepth(s, samples);
        const std::string gas = SampleGas(s, samples);
        const double pressure = 200 - s * 0.4;
        text += "|" + Number(t, 2) + "|" + Number(depth, 2) + "|" + gas + "|||||" + Number(18 - depth * 0.1, 1) + "||" +
                Number(pressure, 0) + "|||||" + (gas.empty() ? "" : "12") + "|\n";
    }
    text += "ZDP}\nZDT|" + std::to_string(number + 1) + "|" + std::to_string(number + 1) + "|30.00|" +
            stamp(hour + minutes / 60, minutes % 60) + "|16|" + std::to_string(samples * 4 / 10) + "|\n";
    return text;
}

std::string File(int dives, int samplesPerDive) {
    std::string text =
        "FSH|^~\\&{}|PLGw02^xxxxxx^B|ZXU|20160201123000|\n"
        "ZRH|^~\\&{}|Computer|123456|MFWA|ThM|C|bar|L|\n"
        "ZPD||^^^^^^|||Rossi^Mario^^^^||||||\n";
    for (int d = 0; d < dives; ++d)
        text += Dive(d, samplesPerDive);
    return text;
}

void ReadDl7File(benchmark::State& state, int dives) {
    // 420 samples, a 70-minute dive: five make about 70 KB.
    const std::string text = File(dives, 420);
    int read = 0;
    for (auto _ : state) {
        CollectedFindings findings;
        vcl::TStringList lines;
        lines.SetText(text);
        auto dl7 = std::make_unique<dl7::KelDL7>("dives.zxu", lines);
        read += dl7->DiveCount;
        benchmark::DoNotOptimize(dl7->Dive(0).Channels.Depth.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    benchmark::DoNotOptimize(read);
}

void ReadDl7FileOfFiveDives(benchmark::State& state) {
    ReadDl7File(state, 5);
}
BENCHMARK(ReadDl7FileOfFiveDives)->Unit(benchmark::kMillisecond);

void ReadDl7FileOfFiftyDives(benchmark::State& state) {
    ReadDl7File(state, 50);
}
BENCHMARK(ReadDl7FileOfFiftyDives)->Unit(benchmark::kMillisecond);

// ---- Files of the real shape, read from disk ----

// The shapes exports come in: the depth unit, the line end.
struct Shape {
    const char* depthUnit;  // "MSWG" or "FSWG"
    const char* lineEnd;
};
constexpr Shape kShapes[] = {{"MSWG", "\r\n"}, {"FSWG", "\r"}, {"MSWG", "\n"}};

// A dive as exports write it: times in minutes with three decimals, depths in the file's unit with one decimal
// (feet for "FSWG"), a temperature and a tank pressure at every sample, a second gas on the ascent.
std::string RealDive(int number, int samples, const Shape& shape) {
    const std::string end = shape.lineEnd;
    const bool feet = shape.depthUnit[0] == 'F';
    const int day = 1 + number / 4;
    const int hour = 8 + 3 * (number % 4);
    auto stamp = [day](int h, int m) {
        char text[32];
        std::snprintf(text, sizeof text, "2016%02d%02d%02d%02d00", 1 + (day - 1) / 28 % 12, 1 + (day - 1) % 28, h, m);
        return std::string(text);
    };
    const int minutes = samples * 10 / 60;
    std::string text = "ZDH|" + std::to_string(number + 1) + "|" + std::to_string(number + 1) + "|I|Q10S|" +
                       stamp(hour, 0) + "|22|12|||" + end + "ZDP{" + end;
    for (int s = 0; s < samples; ++s) {
        const double depth = SampleDepth(s, samples);
        const std::string gas = SampleGas(s, samples);
        text += "|" + Number(s * 10 / 60.0, 3) + "|" + Number(feet ? depth / 0.3048 : depth, 1) + "|" + gas + "|||||" +
                Number(18 - depth * 0.1, 1) + "||" + Number(200 - s * 0.4, 0) + "|||||" + (gas.empty() ? "" : "12") +
                "|" + end;
    }
    text += "ZDP}" + end + "ZDT|" + std::to_string(number + 1) + "|" + std::to_string(number + 1) + "|" +
            Number(feet ? 30 / 0.3048 : 30.0, 1) + "|" + stamp(hour + minutes / 60, minutes % 60) + "|16|" +
            std::to_string(samples * 4 / 10) + "|" + end;
    return text;
}

std::string RealFile(int dives, int samplesPerDive, const Shape& shape) {
    const std::string end = shape.lineEnd;
    std::string text = "FSH|^~\\&{}|PLGw02^xxxxxx^B|ZXU|20160201123000|" + end + "ZRH|^~\\&{}|Computer|123456|" +
                       shape.depthUnit + "|ThM|C|bar|L|" + end + "ZPD||^^^^^^|||Rossi^Mario^^^^||||||" + end;
    for (int d = 0; d < dives; ++d)
        text += RealDive(d, samplesPerDive, shape);
    return text;
}

// The most memory the process has held so far, in megabytes.
double PeakResidentMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Arguments: the dives of the file and its shape (an index into kShapes). The file is written to a scratch
// folder; each iteration loads it into a line list from disk, as the DL7 window does, and reads it.
void ReadRealDl7FileFromDisk(benchmark::State& state) {
    const int dives = static_cast<int>(state.range(0));
    const Shape& shape = kShapes[state.range(1)];
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("pelagor-dl7-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "dives.zxu";
    const std::string text = RealFile(dives, 420, shape);
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    int read = 0;
    for (auto _ : state) {
        CollectedFindings findings;
        vcl::TStringList lines;
        if (!lines.LoadFromFile(file.string())) {
            state.SkipWithError("the scratch file cannot be read");
            break;
        }
        auto dl7 = std::make_unique<dl7::KelDL7>(file.string(), lines);
        read += dl7->DiveCount;
        benchmark::DoNotOptimize(dl7->Dive(0).Channels.Depth.data());
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    state.counters["bytes"] = static_cast<double>(text.size());
    // The process's peak so far: run one benchmark alone (--benchmark_filter) for its own figure.
    state.counters["peak_MB"] = PeakResidentMegabytes();
    benchmark::DoNotOptimize(read);
}
// 5 dives (about 70 KB) in each shape; 50 dives; 500 dives, of which the reader keeps 50.
BENCHMARK(ReadRealDl7FileFromDisk)
    ->Args({5, 0})
    ->Args({5, 1})
    ->Args({5, 2})
    ->Args({50, 0})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond);

// ---- The whole road: from the file on disk to the list a user sees ----

// The heap the process holds now, in megabytes (the arena's blocks in use and the large blocks mapped apart).
double HeapInUseMegabytes() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

constexpr Shape kUsersShape{"MSWG", "\r"};

// Argument: the dives of the file, which has the shape of the exports users open (depths in sea-water metres,
// three-decimal times, CR line ends). The program's windows and hooks are made as at start; each iteration is
// File-Open's listing of the file: read from disk, its kind told, the DL7 checks, the reader, the staging area,
// the series list written beside the file and the selection window's list filled (its modal run excepted).
void OpenDl7FileToDiveList(benchmark::State& state) {
    Sandbox sandbox;
    if (!sandbox.Ok()) {
        state.SkipWithError("no program folder beside the build");
        return;
    }
    const int dives = static_cast<int>(state.range(0));
    app::CreateAllWindows({"pelagor"});
    namespace fs = std::filesystem;
    const fs::path folder = sandbox.Root() / "documents" / "dl7";
    fs::create_directories(folder);
    const fs::path file = folder / "dives.zxu";
    const std::string text = RealFile(dives, 420, kUsersShape);
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    // The process's peak and heap before the first road: what the file adds is measured against them.
    const double peakBefore = PeakResidentMegabytes();
    const double heapBefore = HeapInUseMegabytes();
    double heapAfter = heapBefore;
    int listed = 0;
    for (auto _ : state) {
        CollectedFindings findings;
        const int count = imports::ImportDiveLogFile(file.string(), "FileTxt", 0);
        imports::SelectWindow* window = imports::InstalledSelectWindow();
        listed = window ? window->DiveListLines().Count() : 0;
        if (count != dives || listed != dives) {
            state.SkipWithError("the file's dives were not listed");
            break;
        }
        heapAfter = HeapInUseMegabytes();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    // What the road keeps while the list is shown (the lines, the staged dives), and how far it raised the
    // process's peak: run one benchmark alone (--benchmark_filter) for the second.
    state.counters["kept_MB"] = heapAfter - heapBefore;
    state.counters["added_peak_MB"] = PeakResidentMegabytes() - peakBefore;
    app::FreeAllWindows();
    vcl::FlushReleases();
}
// 5 and 50 dives: the cost a dive is the difference over 45 dives, the process's fixed cost taken off.
BENCHMARK(OpenDl7FileToDiveList)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
