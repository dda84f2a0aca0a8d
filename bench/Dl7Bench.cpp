// Reading DL7 files: a 70 KB file of five 70-minute dives and a file of fifty such dives, from their text to the
// reader's dives, profile channels and checks (the lines loaded into the list are counted too).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "common/Reporter.h"
#include "dl7/KelDL7.h"
#include "vcl/StringList.h"

namespace {

std::string Number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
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
        double depth;
        if (s < 20)
            depth = s * 1.5;
        else if (s < samples / 2)
            depth = 30 - (s % 7) * 0.1;
        else
            depth = 30.0 * (samples - s) / (samples - samples / 2);
        std::string gas;
        if (s == 0)
            gas = "1.21";
        else if (s == samples * 3 / 4)
            gas = "2.50";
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
        benchmark::DoNotOptimize(dl7->Dives[0].Channels.Depth.data());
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

}  // namespace
