// The reader's whole state after generated files full of odd sample lines (components, unreadable numbers,
// units to convert, gaps, gas switches, lines that fail half-way), compared with digests recorded with the
// reader that kept every field of each sample line as its own text: the sample path must leave exactly what
// it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "Dl7Fixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace {

// Every random choice of the generated files comes from this one engine. The standard fixes the
// output of mt19937 for a seed, and taking a remainder avoids the library distributions, whose
// results differ between implementations. Adding, removing or moving a draw shifts all later ones,
// so the recorded digests would no longer match.
class Generator {
public:
    explicit Generator(unsigned seed) : random_(seed) {}
    // Gives 0 to n - 1. n must be above zero, since it is the divisor.
    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // Uses up one draw whatever the outcome. Chance(8) holds for the draws 0 to 7 out of 0 to 99.
    bool Chance(int percent) { return Below(100) < percent; }
    // N is deduced from the array or the braced list, so the index stays inside it. The returned
    // pointer outlives a braced list, because the list holds only pointers to string literals.
    template <size_t N>
    const char* Pick(const char* const (&options)[N]) {
        return options[Below(static_cast<int>(N))];
    }
    // Number(30, 1) gives "0.0" to "29.9". Two decimals are the most it writes, however many are
    // asked for.
    std::string Number(int whole, int decimals) {
        std::string text = std::to_string(Below(whole));
        if (decimals > 0)
            text += "." + std::to_string(Below(10)) + (decimals > 1 ? std::to_string(Below(10)) : "");
        return text;
    }

private:
    std::mt19937 random_;
};

std::string Odd(Generator& g) {
    static const char* const kOdd[] = {"", "\"\"", "a", "p^q", "x&y", "1\\^2", "12", "3,5", " 7"};
    return g.Pick(kOdd);
}

// time, depth and pressure carry the dive's true course from line to line. The odd texts put in
// below replace only what is written, so the next line goes on from the real values.
std::string SampleLine(Generator& g, double& time, double& depth, int& pressure) {
    // Time is in minutes. A normal step is ten seconds; about one line in twelve jumps by two to
    // six steps, that is 20 to 60 seconds.
    time += g.Chance(8) ? 10 / 60.0 * (2 + g.Below(5)) : 10 / 60.0;
    // In about 30 of 100 lines the depth repeats. Otherwise it moves by -2.0 to +2.0 and stops at
    // zero, or now and then leaps down by 20.
    if (!g.Chance(30))
        depth = g.Chance(5) ? depth + 20 : std::max(0.0, depth + (g.Below(41) - 20) * 0.1);
    // Falls by 0 to 2 a line, with a rare rise of 30. From 200, the at most 60 lines of a dive
    // cannot bring it below 80.
    pressure += g.Chance(6) ? 30 : -g.Below(3);
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", time);
    std::string timeText = number;
    std::snprintf(number, sizeof number, "%.2f", depth);
    std::string depthText = number;
    // The text "0" makes the written time run backwards for one line; the others are empty, no
    // plain number, or use a comma, a space or components.
    if (g.Chance(4))
        timeText = g.Pick({"", "abc", "1,5", " 3.2", "2^3", "\"\"", "0"});
    if (g.Chance(4))
        depthText = g.Pick({"", "x", "1..2", "5^6&7", "12,5", " 4"});
    std::string gas;
    if (g.Chance(6))
        gas = g.Pick({"1.21", "2.32", "2.100", "6.180350", "3.5", "abc", "7.1x0200", "2.50^1"});
    std::string temperature = g.Chance(70) ? g.Number(30, 1) : "";
    if (g.Chance(4))
        temperature = g.Pick({"x", "291", "1..0", "20^1"});
    std::string pressureText = g.Chance(85) ? std::to_string(pressure) : "";
    if (g.Chance(4))
        pressureText = g.Pick({"abc", "1..2", "0", "12^3", "150,5", " 99"});
    const std::string diluent = g.Chance(10) ? g.Pick({"150", "x", "12.25"}) : "";
    const std::string volume = g.Chance(10) ? g.Pick({"12", "x", "11.1", "10^2"}) : "";
    // The position is the field number, and the empty first entry makes the line begin with "|". A
    // braced list is evaluated from left to right, so the Odd draws keep a fixed order.
    const std::string fields[] = {"",           timeText, depthText, gas,         Odd(g),
                                  Odd(g),       Odd(g),   Odd(g),    temperature, g.Chance(10) ? Odd(g) : "",
                                  pressureText, diluent,  Odd(g),    Odd(g),      Odd(g),
                                  volume};
    // A shortened line keeps 1 to 15 fields. With a count of 3 it ends after the depth.
    int count = 16;
    if (g.Chance(5))
        count = 1 + g.Below(15);
    std::string line;
    for (int f = 0; f < count; ++f)
        line += fields[f] + "|";
    // The line already ends with "|", so "extra" fills the next field: number 16 on a full line,
    // but the gas field, number 3, on one cut to three.
    if (g.Chance(3))
        line += "extra|more";
    // Clearing comes last, after all draws and after time has moved on, so an empty line also
    // leaves a gap before the next sample.
    if (g.Chance(1))
        line.clear();
    return line;
}

std::string File(Generator& g) {
    // Repeated entries are weights: "MFWA" is drawn twice in five.
    static const char* const kDepthUnits[] = {"MFWA", "MFWA", "MSWG", "FFWG", "bar"};
    static const char* const kTemperatureUnits[] = {"C", "C", "F", "K"};
    static const char* const kPressureUnits[] = {"bar", "bar", "PSIA", "kPa"};
    static const char* const kVolumeUnits[] = {"L", "CF"};
    static const char* const kSenders[] = {"PLGw02^xxxxxx^B", "PLGw01^xxxxxx^B", "USTw01^x^B"};
    std::string text = dl7test::Headers(g.Pick(kDepthUnits), g.Pick(kTemperatureUnits), g.Pick(kPressureUnits),
                                        g.Pick(kVolumeUnits), g.Pick(kSenders), g.Chance(15) ? "SWR102" : "Computer");
    const int dives = 1 + g.Below(4);
    for (int d = 0; d < dives; ++d) {
        // The day is one digit, 1 to 4, so the stamp keeps its 14 digits: the first dive starts at
        // 20160201100000. About one dive in ten says Q20S while its samples still step as under
        // Q10S.
        text += "ZDH|1|1|I|" + std::string(g.Chance(90) ? "Q10S" : "Q20S") + "|2016020" + std::to_string(1 + d) +
                "100000||12|||\nZDP{\n";
        // One step before zero, so that the first sample normally reads 0.00. A first step of
        // double length gives 0.17.
        double time = -10 / 60.0, depth = 0;
        int pressure = 200;
        const int samples = 1 + g.Below(60);
        for (int s = 0; s < samples; ++s) {
            text += SampleLine(g, time, depth, pressure) + "\n";
            // Puts a line of another segment between the samples of a block still open.
            if (g.Chance(1))
                text += "ZDD|1|1|2|\n";
        }
        // Without this line the block stays open when the next segment, the next dive or the end
        // of the file comes.
        if (!g.Chance(5))
            text += "ZDP}\n";
        if (g.Chance(80))
            text += "ZDT|1|1|30|2016020" + std::to_string(1 + d) + "110000|18|150|\n";
        if (g.Chance(10))
            text += "ZAR{x}\n";
    }
    return text;
}

// FNV-1a over every text and number of the state.
class Digest {
public:
    // The closing 0xFF marks where a text ends: "ab", "c" and "a", "bc" give different digests,
    // and an empty text still counts.
    Digest& operator<<(const std::string& text) {
        for (const char c : text)
            Add(static_cast<unsigned char>(c));
        Add(0xFF);
        return *this;
    }
    // Integers and flags come through here too, so 1 is hashed as "1.000000". Differences beyond
    // the sixth decimal are lost.
    Digest& operator<<(double value) { return *this << std::to_string(value); }
    uint64_t Value() const { return hash_; }

private:
    void Add(unsigned char c) {
        hash_ ^= c;
        hash_ *= 1099511628211ULL;
    }
    uint64_t hash_ = 14695981039346656037ULL;
};

// The order of the values is part of the digest. Adding, dropping or moving one here changes every
// expected number and calls for a new recording.
uint64_t StateDigest(const dl7test::Read& r) {
    const dl7::KelDL7& k = *r.dl7;
    Digest h;
    // Every slot, made or not: a slot the file did not fill reads as an empty dive.
    for (int n = 0; n < dl7::kDiveSlots; ++n) {
        const dl7::Dl7Dive& d = k.Dive(n);
        for (const std::string* t : {&d.SampleTimeText,
                                     &d.SampleDepthText,
                                     &d.GasSwitch,
                                     &d.SampleField4,
                                     &d.SampleField5,
                                     &d.SampleField6,
                                     &d.SampleField7,
                                     &d.Temperature,
                                     &d.SampleField9Comp1,
                                     &d.SampleField9Comp2,
                                     &d.SampleField9Comp3,
                                     &d.MainPressure,
                                     &d.DiluentPressure,
                                     &d.SampleField12,
                                     &d.SampleField13,
                                     &d.SampleField14,
                                     &d.MainVolume,
                                     &d.Channels.Time,
                                     &d.Channels.Depth,
                                     &d.Channels.Temperature,
                                     &d.Channels.MainPressure,
                                     &d.Channels.DiluentPressure,
                                     &d.Channels.GasSwitch,
                                     &d.Channels.MainVolume,
                                     &d.FirstTemperature,
                                     &d.FirstMainPressure,
                                     &d.FirstDiluentPressure,
                                     &d.FirstGasSwitch,
                                     &d.FirstMainVolume,
                                     &d.LastMainPressure,
                                     &d.LastDiluentPressure,
                                     &d.LastGasSwitch,
                                     &d.IsoDepthReport,
                                     &d.FirstTankStartPressure,
                                     &d.FirstTankStartPressureText,
                                     &d.FirstTankEndPressure,
                                     &d.MixtureList,
                                     &d.MaximumDepth,
                                     &d.MinWaterTemperature,
                                     &d.PressureDrop})
            h << *t;
        h << d.GasSwitchCount << d.LastSampleIndex << d.SampleBlockLine;
        // This n counts gas switch slots and hides the dive number; d is already bound to its
        // dive.
        for (int n = 0; n < dl7::kGasSwitchSlots; ++n) {
            const dl7::GasSwitchSlot& s = d.Slot(n);
            h << s.LineIndex << s.LineText << s.LineHead << s.PressureText << s.LineTail << s.GasStartPressure
              << s.GasStartPressureText << s.GasEndPressure;
        }
    }
    // The earlier reader did not count a dive whose block ends the file, and named no dive left out or merged:
    // the digests recorded with it are of that count and those findings.
    const bool endsWithBlock = r.lines.Count() > 0 && r.lines[r.lines.Count() - 1].rfind("ZDP}", 0) == 0;
    // If three dives were counted and the last line starts with "ZDP}", 2 is hashed. A trailer or
    // ZAR line after the block leaves the count as it is.
    h << k.ProfileProblemsText << k.IntervalProblemsText << k.TankPressureRiseReport << k.IsoDepthReportCount
      << k.TankPressureRiseCount << k.TankPressureRiseDive << k.DiveCount - (endsWithBlock ? 1 : 0);
    for (const bool flag : {k.GasSwitchLinesRepaired, k.FirstTankDropCorrected, k.TankPressureRiseFound,
                            k.ManyEqualDepths, k.ProfileProblem, k.DiveOrderWrong, k.DiveOverlap,
                            k.RecordingIntervalInvalid, k.IntervalMismatch, k.Valid, k.TooManyDives, k.GasSwitchesCut})
        h << (flag ? 1 : 0);
    // The lines are taken as they stand after the reading, so a change the reader made to them
    // shows.
    for (int i = 0; i < r.lines.Count(); ++i)
        h << r.lines[i];
    // These tables and the language slots are global, so the digest must be taken before another
    // file is read.
    const dl7::Dl7ReaderTables& tables = dl7::State().ReaderTables;
    for (std::size_t n = 0; n < tables.GasSwitchTankVolumes.size(); ++n)
        for (const std::string& volume : tables.GasSwitchTankVolumes[n])
            h << volume;
    for (const float pressure : tables.Dl7FirstTankEndPressures)
        h << pressure;
    for (const std::string& slot : shared::State().Language.LanguageSlots)
        h << slot;
    for (const std::string& finding : r.findings)
        if (finding.rfind("Line ", 0) != 0)
            h << finding;
    // What the last split line left behind counts as state too.
    for (const std::string& field : k.Tokens.Fields)
        h << field;
    for (const std::string& component : k.Tokens.Components)
        h << component;
    return h.Value();
}

class KelDL7SampleState : public PelagorTest {};

TEST_F(KelDL7SampleState, GeneratedFilesLeaveTheStateTheEarlierReaderLeft) {
    // Recorded with the earlier reader: seed n reads with the mark "." (even n) or ",", language n % 3. Recorded
    // again when a tank volume in cubic feet beyond 72 litres came to be read as the air the tank holds (with that
    // reading switched off, the earlier digests still held), and when that air came to be measured against the
    // working pressure rather than a part-filled start, and when a number kept in single precision came to be cut
    // as the decimal it stands for (seeds 4, 5, 10 and 12 hold tank pressures and depths such as 16.8, no longer
    // written 16.79).
    const uint64_t expected[] = {
        0xd196c260b603540aULL, 0x8ca01406670c5f91ULL, 0x2a029218cba477d9ULL, 0xcf5bbab7cd1e01c5ULL,
        0x4f504ca91d58bbaeULL, 0x3723da89c3dfd996ULL, 0xb52f7ca64d3fcfa8ULL, 0x2c0f07366ed25c06ULL,
        0xf8d188174c345c92ULL, 0x6b8e7bc8be9f7fb0ULL, 0xee14900aa3f9082fULL, 0x4c2e66295ef685b4ULL,
        0x4f9a95ab17e7c661ULL, 0xf29b52f78dbbde0dULL, 0x63e561c211b4bdf4ULL, 0x20b6e9ea14b67e23ULL,
        0xe26bd80ef2238544ULL, 0xfbc3a89add6bbd6aULL, 0x763d34fe5a8dd843ULL, 0x572307ab8110e42eULL,
        0x218091ee9e831fddULL, 0x53fac5b6c36d5dddULL, 0x34c6d1cb246c4f09ULL, 0xc54233f3877a1f18ULL,
    };
    // Any value, even an empty one, switches to recording: the digests are printed as table rows
    // and nothing is compared.
    const bool record = std::getenv("PELAGOR_RECORD_DIGESTS") != nullptr;
    // Recording runs a fixed 24 seeds, so it does not depend on how many entries the table holds.
    for (unsigned seed = 0; seed < (record ? 24u : std::size(expected)); ++seed) {
        vcl::SetDecimalSeparator(seed % 2 == 0 ? '.' : ',');
        // Two marks and three languages give six pairs, so the 24 seeds cover each pair four
        // times. Both must be set before Read, which reads the file as it is constructed.
        shared::State().Language.LanguageIndex = static_cast<int>(seed % 3);
        // Set afresh for each seed, because the slots are hashed and would otherwise carry over
        // from the file before.
        shared::State().Language.LanguageSlots = {"trad0", "trad1", "trad2"};
        Generator g(seed);
        dl7test::Read r(File(g));
        const uint64_t digest = StateDigest(r);
        if (record)
            std::printf("        0x%016llxULL,\n", static_cast<unsigned long long>(digest));
        else
            EXPECT_EQ(digest, expected[seed]) << "seed " << seed;
    }
}

}  // namespace
