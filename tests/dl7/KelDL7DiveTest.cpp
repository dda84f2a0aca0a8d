#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>

#include "Dl7Fixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/Dl7Syntax.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace dl7test;
using namespace common;

class KelDL7Dive : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        vcl::SetDecimalSeparator('.');
    }
};

// ---- Dive header and sample block ----

TEST_F(KelDL7Dive, RecordingIntervals) {
    const std::string tooLong = "The dive 1 has a sampling interval of ";
    const std::string allowed = " seconds, allowed 0.01 to 3600 seconds: the dive is not imported.";
    struct Case {
        const char* interval;
        float seconds;
        bool valid;
        std::vector<std::string> findings;
    } cases[] = {
        {"Q10S", 10, true, {}},
        {"Q1M", 60, true, {}},
        {"Q1H", 3600, true, {}},
        {"Q0.5M", 30, true, {}},
        // Read, but beyond what a record may hold: told, and refused as a missing one is.
        {"Q2H", 7200, false, {tooLong + "7200" + allowed}},
        {"Q1D", 86400, false, {tooLong + "86400" + allowed}},
        {"Q1W", 604800, false, {tooLong + "604800" + allowed}},
        {"Q-5S", -5, false, {tooLong + "-5" + allowed}},
        {"Q0.001S", 0.001f, false, {tooLong + "0.001" + allowed}},
        {"Q4s", 0, false, {}},
        {"D3m", 0, false, {"number=3"}},
        {"D", 0, false, {}},
        {"C", 0, false, {}},
        {"", 0, false, {}},
    };
    for (const Case& c : cases) {
        // A block of its own, so that the header is not named as one without samples.
        Read r(Headers() + "ZDH|1|1|I|" + c.interval + "|20160201100000|\nZDP{\nZDP}\nZDT|1|1|\n");
        EXPECT_FLOAT_EQ(r.dive(0).RecordingIntervalSeconds, c.seconds) << c.interval;
        EXPECT_EQ(r->Valid, c.valid) << c.interval;
        EXPECT_EQ(r->RecordingIntervalInvalid, !c.valid) << c.interval;
        EXPECT_EQ(r.findings, c.findings) << c.interval;
    }
    // A decimal mark that is not the system's fails the line.
    vcl::SetDecimalSeparator(',');
    Read comma(Headers() + "ZDH|1|1|I|Q0.5M|20160201100000|\nZDP{\nZDP}\nZDT|1|1|\n");
    EXPECT_EQ(comma.findings, std::vector<std::string>{"Error KelDL7 in line 2"});
}

TEST_F(KelDL7Dive, TankVolumeAndAltitude) {
    struct Case {
        const char* volumeUnit;
        const char* altitudeUnit;
        const char* volume;
        const char* altitude;
        const char* keptVolume;
        const char* keptAltitude;
    } cases[] = {
        {"L", "ThM", "80", "", "", "0"},       {"L", "ThM", "72", "1", "72", "1"},
        {"CF", "ThM", "80", "1", "80", "1"},   // cubic feet are not held to the litre limit
        {"L", "ThFt", "", "1", "", " 304,8"},  // thousands of feet
        {"L", "ThF", "", "0.5", "", " 152,4"}, {"L", "FL", "", "10", "", " 304,8"},  // hundreds of feet
    };
    for (const Case& c : cases) {
        Read r(Headers("MFWA", "C", "bar", c.volumeUnit, "X", "C", c.altitudeUnit) + "ZDH|1|1|I|Q10S|20160201100000||" +
               c.volume + "|||" + c.altitude + "|\n");
        EXPECT_EQ(r.dive(0).TankVolume, c.keptVolume) << c.volume << " " << c.volumeUnit;
        EXPECT_EQ(r.dive(0).AltitudeOfTheDiveSite, c.keptAltitude) << c.altitude << " " << c.altitudeUnit;
    }
}

TEST_F(KelDL7Dive, DiveOrderAndOverlapCompareTheTimestampTexts) {
    struct Case {
        const char* firstReach;
        const char* secondLeave;
        bool wrongOrder, overlap;
    } cases[] = {
        {"20160201103000", "20160201120000", false, false},
        {"20160201103000", "20160201100000", true, true},
        {"20160201103000", "20160201103000", false, true},
        {"20160201110000", "20160201104500", false, true},
    };
    for (const Case& c : cases) {
        Read r(Headers() + Dive(Sample("0.00", "0"), "20160201100000", c.firstReach) +
               Dive(Sample("0.00", "0"), c.secondLeave, "20160201150000"));
        EXPECT_EQ(r->DiveOrderWrong, c.wrongOrder) << c.secondLeave;
        EXPECT_EQ(r->DiveOverlap, c.overlap) << c.secondLeave;
    }
}

TEST_F(KelDL7Dive, ManyEqualDepthsCountsRepeatsAgainstTheLastSampleIndex) {
    // Eleven samples (last index 10) with 3 or 2 repeats of the depth before them.
    auto dive = [](int repeats) {
        std::string samples;
        int depth = 1;
        for (int n = 0; n <= 10; ++n) {
            if (n == 0 || n > repeats)
                ++depth;
            samples += Sample(vcl::FloatToStr(n / 6.0).substr(0, 4), std::to_string(depth));
        }
        return samples;
    };
    EXPECT_TRUE(Read(Headers() + Dive(dive(3)))->ManyEqualDepths);
    EXPECT_FALSE(Read(Headers() + Dive(dive(2)))->ManyEqualDepths);
    EXPECT_FALSE(Read(Headers() + Dive(""))->ManyEqualDepths);  // an empty block repeats nothing
}

TEST_F(KelDL7Dive, GasSwitchLinesWithoutPressureAreRebuiltAndWrittenBackWhenTheyGainAValue) {
    // The first gas's switch (buffer line 4) carries no pressure; its highest pressure is written 200.
    Read first(Headers() + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\n" + "|0.00|0|1.21|||||||x|||||12\n" +
               Sample("0.17", "5", "", "", "200") + Sample("0.33", "5", "", "", "180") + "ZDP}\n");
    EXPECT_TRUE(first->GasSwitchLinesRepaired);
    EXPECT_EQ(first.lines[4], "|0.00|0|1.21|||||||200|||||12|");

    // A later gas keeps no pressure as written, so its rebuilt line only adds empty fields: the file's line
    // stays as it was.
    Read later(Headers() + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\n" + Sample("0.00", "0", "1.21", "", "200") +
               "|0.17|10|2.32\n" + Sample("0.33", "10", "", "", "180") + "ZDP}\n");
    EXPECT_FALSE(later->GasSwitchLinesRepaired);
    EXPECT_EQ(later.dive(0).GasSwitchCount, 2);
    EXPECT_EQ(later.dive(0).Slot(2).LineText, "|0.17|10|2.32|||||||||||||");
    EXPECT_EQ(later.lines[5], "|0.17|10|2.32");
}

// ---- Sample time and depth with the profile checks ----

TEST_F(KelDL7Dive, FillersCloseGapsAndTheIntervalCheckNamesOneSample) {
    Read even(Headers() + Dive(Sample("0.00", "0") + Sample("0.50", "3") + Sample("1.00", "6")));
    EXPECT_EQ(even.dive(0).LastSampleIndex, 6);
    EXPECT_EQ(even.dive(0).Channels.Time, "     0.00     0.16     0.33     0.50     0.66     0.83     1.00");
    EXPECT_EQ(even.dive(0).Channels.Depth, "   0,00   0,00   0,00   3,00   3,00   3,00   6,00");
    EXPECT_FALSE(even->IntervalMismatch);

    // The first dive starting late gets fillers before it (repeating no depth yet) and is named.
    Read late(Headers() + Dive(Sample("0.50", "3") + Sample("0.67", "3")) +
              Dive(Sample("0.50", "3"), "20160201120000", "20160201123000"));
    EXPECT_EQ(late.dive(0).Channels.Time, "     0.16     0.33     0.50     0.67");
    EXPECT_EQ(late.dive(0).Channels.Depth, "   3,00   3,00");
    EXPECT_TRUE(late->IntervalMismatch);
    EXPECT_EQ(late->IntervalProblemsText, "1\xB0 dive 0.50' ");
    // A later dive starting at 0.50 after a longer one gets no fillers.
    EXPECT_EQ(late.dive(1).LastSampleIndex, 0);
}

TEST_F(KelDL7Dive, AnIntervalBelowOneSecondKeepsTheSamplesFractions) {
    // Half-second samples written to four decimals of a minute: no filler between them, none past the last.
    std::string samples;
    for (const char* t : {"0.0000", "0.0083", "0.0167", "0.0250", "0.0333"})
        samples += Sample(t, "1");
    Read even(Headers() + Dive(samples, "20160201100000", "20160201103000", "Q0.5S"));
    EXPECT_EQ(even.dive(0).LastSampleIndex, 4);
    EXPECT_EQ(even.dive(0).Channels.Depth.size(), 5u * 7);
    EXPECT_FALSE(even->IntervalMismatch);

    // A gap of one and a half seconds is closed by two fillers, and the sample after it fits its index.
    Read gap(Headers() + Dive(Sample("0.0000", "1") + Sample("0.0083", "2") + Sample("0.0333", "3"), "20160201100000",
                              "20160201103000", "Q0.5S"));
    EXPECT_EQ(gap.dive(0).LastSampleIndex, 4);
    EXPECT_EQ(gap.dive(0).Channels.Depth, "   1,00   2,00   2,00   2,00   3,00");
    EXPECT_FALSE(gap->IntervalMismatch);

    // A first dive that starts after its first interval is named, as with whole seconds.
    Read late(Headers() +
              Dive(Sample("0.0083", "1") + Sample("0.0167", "2"), "20160201100000", "20160201103000", "Q0.5S"));
    EXPECT_TRUE(late->IntervalMismatch);
    EXPECT_EQ(late->IntervalProblemsText, "1\xB0 dive 0.0083' ");
    EXPECT_EQ(late.dive(0).LastSampleIndex, 1);
}

TEST_F(KelDL7Dive, RunsOfEqualDepthAreReportedWhenTheDepthChanges) {
    auto minutes = [](int seconds) { return vcl::Sprintf("%.2f", seconds / 60.0); };
    auto dive = [&minutes](int sameSamples) {
        std::string samples = Sample("0.00", "5");
        int s = 10;
        for (int n = 0; n < sameSamples; ++n, s += 10)
            samples += Sample(minutes(s), "12");
        return samples + Sample(minutes(s), "15");
    };
    Read five(Headers() + Dive(dive(5)));
    EXPECT_EQ(five.dive(0).IsoDepthReport, "\n1\xB0 dive, n. 4 iso depth spans=  12,00m before  15,00m (1.00')");
    EXPECT_EQ(five->IsoDepthReportCount, 1);
    Read four(Headers() + Dive(dive(4)));
    EXPECT_EQ(four.dive(0).IsoDepthReport, "");

    // The example of the design, dive 2 in sea water: a run of 5 repeats at 12 before 15.
    Read sea(Headers("MSWG") + Dive(Sample("0.00", "3") + Sample("0.17", "4")) +
             Dive(dive(6), "20160201120000", "20160201123000"));
    EXPECT_EQ(sea.dive(1).IsoDepthReport, "\n2\xB0 dive, n. 5 iso depth spans=  12,30m before  15,38m (1.17')");

    // From the twentieth run of a parse on, "..." once, then nothing.
    std::string many;
    for (int n = 0; n < 21; ++n)
        many += Sample(vcl::IntToStr(n) + ".00", "5") + Sample(vcl::IntToStr(n) + ".17", "5") +
                Sample(vcl::IntToStr(n) + ".33", "5") + Sample(vcl::IntToStr(n) + ".50", "5") +
                Sample(vcl::IntToStr(n) + ".67", "5") + Sample(vcl::IntToStr(n) + ".83", "6");
    Read r(Headers() + Dive(many, "20160201100000", "20160201103000", "Q1H"));
    EXPECT_EQ(r->IsoDepthReportCount, 21);
    const std::string& report = r.dive(0).IsoDepthReport;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 20);
    EXPECT_EQ(report.substr(report.size() - 4), "\n...");
}

// Files of the shapes dive computers export (depths in metres or feet of sea water, times with three decimals,
// CR, CRLF or LF line ends), loaded from disk: every line, time and depth entry is what the general conversions
// give (the number's float text cut to two decimals for a depth, the formatter and the reader for a time).
TEST_F(KelDL7Dive, ExportedFilesOfEveryShapeKeepWhatTheGeneralConversionsGive) {
    struct Shape {
        const char* unit;
        double feet;  // the factor of feet, 1 for metres
        const char* end;
    } shapes[] = {{"MSWG", 1, "\r\n"}, {"FSWG", 0.304801, "\r"}, {"MSWG", 1, "\n"}, {"FSWG", 0.304801, "\r\n"}};
    auto decimals = [](long long value, int places) {
        std::string digits = vcl::IntToStr(value);
        if (digits.size() <= static_cast<size_t>(places))
            digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
        return digits.insert(digits.size() - static_cast<size_t>(places), ".");
    };
    constexpr int kDives = 3, kSamples = 420;
    for (const Shape& shape : shapes) {
        const std::string end = shape.end;
        std::string text = "FSH|^~\\&{}|PLGw02^xxxxxx^B|ZXU|20160201123000|" + end + "ZRH|^~\\&{}|Computer|123456|" +
                           shape.unit + "|ThM|C|bar|L|" + end;
        std::vector<std::string> times, depths, temperatures, pressures;
        for (int d = 0; d < kDives; ++d) {
            text += "ZDH|1|1|I|Q10S|2016020" + vcl::IntToStr(d + 1) + "100000||12|||" + end + "ZDP{" + end;
            for (int s = 0; s < kSamples; ++s) {
                times.push_back(decimals((s * 10000LL + 30) / 60, 3));
                // One and two decimals over the whole range of depths, in the file's unit.
                const long long step = (s * 7919LL + d * 104729LL) % 40000;
                depths.push_back(s % 3 == 0 ? decimals(step, 2) : decimals(step / 10 + s % 10, 1));
                // Temperatures and tank pressures as exports write them (whole, one to three decimals, either
                // mark), and now and then one too wide for its entry.
                const int k = s % 6;
                temperatures.push_back(k == 0   ? decimals(150 + s % 50, 1)
                                       : k == 1 ? vcl::IntToStr(10 + s % 20)
                                       : k == 2 ? decimals(1000 + s, 2)
                                       : k == 3 ? decimals(s, 3)
                                       : k == 4 ? "2," + vcl::IntToStr(s % 10)
                                                : vcl::IntToStr(100000 + s));
                pressures.push_back(s % 5 == 0   ? decimals(20000 - s * 7, 1)
                                    : s % 7 == 0 ? "0" + vcl::IntToStr(200 - s / 3)
                                    : s == 200   ? "123456"
                                                 : vcl::IntToStr(200 - s / 3));
                std::string sample = Sample(times.back(), depths.back(), "", temperatures.back(), pressures.back());
                sample.pop_back();  // its LF
                text += sample + end;
            }
            text += "ZDP}" + end + "ZDT|1|1|30|2016020" + vcl::IntToStr(d + 1) + "111000|16|150|" + end;
        }
        const std::string path = WriteText(Scratch(std::string("shape-") + shape.unit + ".zxu"), text);
        for (const char separator : {'.', ','}) {
            vcl::SetDecimalSeparator(separator);
            vcl::TStringList lines;
            ASSERT_TRUE(lines.LoadFromFile(path));
            // The lines as a byte-by-byte split gives them.
            std::vector<std::string> expectedLines;
            std::string line;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\r' || text[i] == '\n') {
                    expectedLines.push_back(line);
                    line.clear();
                    i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
                } else {
                    line += text[i];
                }
            }
            ASSERT_EQ(lines.Lines(), expectedLines) << shape.unit << shape.end[0];
            CollectedFindings found;
            dl7::KelDL7 r(path, lines);
            ASSERT_EQ(r.DiveCount, kDives);
            for (int d = 0; d < kDives; ++d) {
                const dl7::ProfileChannels& ch = r.Dives[d].Channels;
                ASSERT_EQ(r.Dives[d].LastSampleIndex + 1, kSamples);
                for (int s = 0; s < kSamples; ++s) {
                    const size_t n = static_cast<size_t>(d * kSamples + s);
                    std::string time, depth;
                    dl7::AppendFixedNumber(time, times[n], 9, 2, '\0', separator);
                    const double metres =
                        static_cast<double>(dl7::ReadFloat(depths[n], separator)) * 1.02564265408 * shape.feet * 1;
                    dl7::AppendFixedNumber(depth, vcl::FloatToStr(metres), 7, 2, ',', separator);
                    ASSERT_EQ(ch.Time.substr(static_cast<size_t>(s) * 9, 9), time) << times[n];
                    ASSERT_EQ(ch.Depth.substr(static_cast<size_t>(s) * 7, 7), depth) << shape.unit << " " << depths[n];
                    // The temperature and pressure channels start with the dive's first entry.
                    std::string temperature, pressure;
                    dl7::AppendFixedNumber(temperature, temperatures[n], 6, 1, ',', separator);
                    dl7::AppendFixedNumber(pressure, pressures[n], 6, 1, ',', separator);
                    ASSERT_EQ(ch.Temperature.substr(static_cast<size_t>(s + 1) * 6, 6), temperature) << temperatures[n];
                    ASSERT_EQ(ch.MainPressure.substr(static_cast<size_t>(s + 1) * 6, 6), pressure) << pressures[n];
                }
                EXPECT_EQ(ch.Time.size(), kSamples * 9u);
                EXPECT_EQ(ch.Depth.size(), kSamples * 7u);
                for (const std::string* channel : {&ch.Temperature, &ch.MainPressure})
                    EXPECT_EQ(channel->size(), (kSamples + 1) * 6u);
            }
        }
    }
}

// Depths, temperatures and pressures that come back (as most of a dive's do) keep what the general conversions
// give them, in the units of the recording header read last.
TEST_F(KelDL7Dive, ReadingsThatComeBackKeepWhatTheGeneralConversionsGive) {
    const char* const depths[] = {"30.0", "12.34", "7", "0.05", "99.99", "1234.5", "30.0", "7.0", "12.3456"};
    const char* const temperatures[] = {"18", "18.0", "17,5", "18", "123456"};
    const char* const pressures[] = {"200", "199.5", "200", "0200", "198"};
    for (const char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        std::string text = Headers("MSWG");
        for (const char* unit : {"MSWG", "FSWG"}) {
            if (unit[0] == 'F')
                text += "ZRH|^~\\&{}|Computer||FSWG|ThM|C|bar|L|\n";
            std::string samples;
            for (int s = 0; s < 40; ++s) {
                char time[16];
                std::snprintf(time, sizeof time, "%.2f", s / 6.0);
                samples += Sample(time, depths[s % 9], s == 0 ? "1.21" : "", temperatures[s % 5], pressures[s % 5]);
            }
            text += Dive(samples);
        }
        Read r(text);
        for (int d = 0; d < 2; ++d) {
            const double factor = d == 0 ? 1 : 0.304801;
            const dl7::ProfileChannels& ch = r.dive(d).Channels;
            for (int s = 0; s < 40; ++s) {
                std::string depth, temperature, pressure;
                const double metres =
                    static_cast<double>(dl7::ReadFloat(depths[s % 9], separator)) * 1.02564265408 * factor * 1;
                dl7::AppendFixedNumber(depth, vcl::FloatToStr(metres), 7, 2, ',', separator);
                dl7::AppendFixedNumber(temperature, temperatures[s % 5], 6, 1, ',', separator);
                dl7::AppendFixedNumber(pressure, pressures[s % 5], 6, 1, ',', separator);
                ASSERT_EQ(ch.Depth.substr(static_cast<size_t>(s) * 7, 7), depth) << d << " " << depths[s % 9];
                ASSERT_EQ(ch.Temperature.substr(static_cast<size_t>(s + 1) * 6, 6), temperature) << temperatures[s % 5];
                ASSERT_EQ(ch.MainPressure.substr(static_cast<size_t>(s + 1) * 6, 6), pressure) << pressures[s % 5];
            }
        }
    }
}

TEST_F(KelDL7Dive, DepthJumpsAndSpeeds) {
    struct Case {
        const char* unit;
        const char* depth;  // reached at the fourth sample, from 0, 10 s after the third
        const char* problems;
    } cases[] = {
        {"MFWA", "16",
         "\n1\xB0 dive, excessive depth jumping to 0.50'=  16.00m\n1\xB0 dive, overspeed jumping to "
         "0.50'=  96.00m/'"},
        {"MSWG", "16",
         "\n1\xB0 dive, excessive depth jumping to 0.50'=  16.41m\n1\xB0 dive, overspeed jumping to "
         "0.50'=  98.46m/'"},
        {"MFWA", "15.31", "\n1\xB0 dive, overspeed jumping to 0.50'=  91.86m/'"},
        {"MFWA", "11", "\n1\xB0 dive, overspeed jumping to 0.50'=  66.00m/'"},
        {"MFWA", "10", ""},
    };
    for (const Case& c : cases) {
        Read r(Headers(c.unit) +
               Dive(Sample("0.00", "0") + Sample("0.17", "0") + Sample("0.33", "0") + Sample("0.50", c.depth)));
        EXPECT_EQ(r->ProfileProblemsText, c.problems) << c.unit << " " << c.depth;
        EXPECT_EQ(r->ProfileProblem, *c.problems != 0) << c.unit << " " << c.depth;
    }
    // Jumps are not checked on the first two samples of a dive; two samples at one time have no speed.
    EXPECT_FALSE(Read(Headers() + Dive(Sample("0.00", "0") + Sample("0.17", "20")))->ProfileProblem);
    EXPECT_FALSE(
        Read(Headers() + Dive(Sample("0.00", "0") + Sample("0.17", "0") + Sample("0.33", "5") + Sample("0.33", "15")))
            ->ProfileProblem);
    EXPECT_TRUE(Read(Headers() +
                     Dive(Sample("0.00", "0") + Sample("0.17", "0") + Sample("0.33", "0") + Sample("0.50", "15.32")))
                    ->ProfileProblem);
}

TEST_F(KelDL7Dive, SpeedIsMeasuredBetweenRealSamplesNotOverAFiller) {
    // 12 m over a gap of one minute (fillers in between) is 12 m/min, not 72 m/min over the last filler step.
    Read r(Headers() + Dive(Sample("0.00", "0") + Sample("0.17", "0") + Sample("0.33", "0") + Sample("1.33", "12")));
    EXPECT_EQ(r->ProfileProblemsText, "");
}

TEST_F(KelDL7Dive, EmptyTimeOrDepthSkipsTheProfileButNotTheOtherChannels) {
    // The sample without a depth keeps no time either, so a filler stands before the next one.
    Read r(Headers() + Dive(Sample("0.00", "0", "", "20") + Sample("0.17", "", "", "19") + Sample("0.33", "3")));
    EXPECT_EQ(r.dive(0).LastSampleIndex, 3);
    EXPECT_EQ(r.dive(0).Channels.Time, "     0.00     0.16     0.33");
    EXPECT_EQ(r.dive(0).Channels.Depth, "   0,00   0,00   3,00");
    EXPECT_EQ(r.dive(0).Channels.Temperature, "  20,0  20,0  19,0  19,0  19,0");
}

// ---- Gas switches, temperatures, pressures and volumes ----

TEST_F(KelDL7Dive, GasNames) {
    struct Case {
        const char* code;
        const char* name;
    } cases[] = {
        {"1.21", "Air"},      {"2.100", "Oxygen"}, {"2.99", "Oxygen"}, {"2.32", "EAN32"},  {"2.5", "EAN50"},
        {"1.5", " 1.500000"}, {"13.1", "Nitrox"},  {"3.1", "Heliox"},  {"15.2", "Heliox"}, {"6.210350", "TX21/44"},
        {"7.1", "TX10/90"},   {"8.1", "Trimix"},   {"14.1", "Trimix"},
    };
    for (const Case& c : cases) {
        Read r(Headers() + Dive(Sample("0.00", "0", c.code) +
                                Sample("0.17", "1", c.code == std::string("1.21") ? "2.32" : "1.21")));
        EXPECT_EQ(r.dive(0).MixtureList.substr(0, r.dive(0).MixtureList.find('(')), c.name) << c.code;
    }
    shared::State().Language.LanguageIndex = 0;
    Read italian(Headers() + Dive(Sample("0.00", "0", "2.100") + Sample("0.17", "1", "1.21")));
    EXPECT_EQ(italian.dive(0).MixtureList, "Ossigeno(0.00'),Aria(0.17')");
    EXPECT_EQ(italian.dive(0).GasSwitch, "1.21");
    EXPECT_EQ(italian.dive(0).Slot(1).LineText.substr(0, 13), "|0.00|0|1.99|");
    EXPECT_EQ(italian.dive(0).Channels.GasSwitch.substr(0, 9), " 1.990000");
}

TEST_F(KelDL7Dive, GasSwitchesAreCountedExceptForOneRecorder) {
    Read counted(Headers() + Dive(Sample("0.00", "0", "2.32") + Sample("0.17", "1", "2.320") +
                                  Sample("0.33", "1", "2.320") + Sample("10.00", "1", "1.21")));
    EXPECT_EQ(counted.dive(0).GasSwitchCount, 3);
    EXPECT_EQ(counted.dive(0).MixtureList, "EAN32(0.00'),EAN32(0.17'),Air(10.00')");

    Read uncounted(Headers("MFWA", "C", "bar", "L", "X", "SWR102") +
                   Dive(Sample("0.00", "0", "1.21") + Sample("10.00", "1", "2.32")));
    EXPECT_EQ(uncounted.dive(0).GasSwitchCount, 0);
    EXPECT_EQ(uncounted.dive(0).MixtureList, "Air(0.00')EAN32(10.00')");

    std::string hundred;
    for (int n = 0; n < 100; ++n)
        hundred += Sample(vcl::IntToStr(n) + ".00", "5", n % 2 ? "1.21" : "2.32");
    Read many(Headers() + Dive(hundred, "20160201100000", "20160201103000", "Q1M"));
    EXPECT_EQ(many.dive(0).GasSwitchCount, 98);
    EXPECT_TRUE(many->GasSwitchesCut);
    EXPECT_EQ(many.dive(0).Slot(98).LineIndex, 4 + 97);
}

TEST_F(KelDL7Dive, UnitsOfTemperaturePressureAndVolume) {
    struct Case {
        const char* temperatureUnit;
        const char* pressureUnit;
        const char* volumeUnit;
        const char* temperature;
        const char* pressure;
        const char* volume;
        const char* temperatureEntry;
        const char* pressureEntry;
        const char* volumeEntry;
    } cases[] = {
        // An "80" in cubic feet is the air the tank holds at its pressure: 11 litres of water at 3000 psi.
        {"F", "PSIA", "CF", "51", "3000", "80", "  10,5", " 206,8", "  11,1"},
        {"F", "PSIA", "CF", "51", "3000", "0.5", "  10,5", " 206,8", "  14,1"},  // a water capacity
        {"F", "PSIA", "CF", "51", "", "80", "  10,5", "", "  11,1"},             // no pressure: the common 3000 psi
        // A part-filled tank is no larger a tank; one filled beyond 3000 psi is rated for that pressure.
        {"F", "PSIA", "CF", "51", "2500", "80", "  10,5", " 172,3", "  11,1"},
        {"F", "PSIA", "CF", "51", "3442", "80", "  10,5", " 237,3", "   9,6"},
        {"K", "ATA", "L", "300", "200", "12", "  26,8", " 202,6", "  12,0"},
        {"C", "bar", "L", "20.55", "200", "12", "  20,5", " 200,0", "  12,0"},
        {"C", "xyz", "L", "", "200", "", "", " 200,0", ""},
    };
    for (const Case& c : cases) {
        Read r(Headers("MFWA", c.temperatureUnit, c.pressureUnit, c.volumeUnit) +
               Dive(Sample("0.00", "0", "1.21", c.temperature, c.pressure, c.volume)));
        const dl7::Dl7Dive& d = r.dive(0);
        EXPECT_EQ(d.FirstTemperature, c.temperatureEntry) << c.temperatureUnit;
        EXPECT_EQ(d.FirstMainPressure, c.pressureEntry) << c.pressureUnit;
        EXPECT_EQ(d.FirstMainVolume, c.volumeEntry) << c.volumeUnit;
    }
    // The mixture list and the writers' table keep the volume as the file writes it.
    Read cf(Headers("MFWA", "C", "bar", "CF") +
            Dive(Sample("0.00", "0", "1.21", "", "", "80") + Sample("0.17", "1", "2.32", "", "", "80")));
    EXPECT_EQ(cf.dive(0).MixtureList, "Air(0.00')80CF,EAN32(0.17')80CF");
    EXPECT_EQ(dl7::State().ReaderTables.GasSwitchTankVolumes[0][1], "80");
    EXPECT_EQ(dl7::State().ReaderTables.GasSwitchTankVolumes[0][2], "80");
}

TEST_F(KelDL7Dive, PressuresThatAreNoPositiveNumberAreAbsent) {
    for (const char* pressure : {"0", "-5", "2x0"}) {
        Read r(Headers() + Dive(Sample("0.00", "0", "1.21", "", "210") + Sample("0.17", "0", "2.32", "", pressure)));
        EXPECT_EQ(r.dive(0).MainPressure, "") << pressure;
        EXPECT_EQ(r.dive(0).Slot(2).LineText, "|0.17|0|2.32|||||||||||||") << pressure;
        EXPECT_EQ(r.dive(0).Channels.MainPressure, " 210,0 210,0 210,0") << pressure;
    }
}

TEST_F(KelDL7Dive, RisingTankPressuresAreReported) {
    struct Case {
        const char* third;
        bool risen;
    } cases[] = {{"160", true}, {"155", false}};
    for (const Case& c : cases) {
        Read r(Headers() + Dive(Sample("0.00", "0", "1.21", "", "200") + Sample("0.17", "5", "", "", "150") +
                                Sample("0.33", "5", "", "", c.third)));
        EXPECT_EQ(r->TankPressureRiseFound, c.risen) << c.third;
        EXPECT_EQ(r.dive(0).FirstTankStartPressure, " 200,0");
        EXPECT_EQ(r.dive(0).FirstTankEndPressure, " 150,0");
    }
    // The design's example: two rising readings of the second tank of the first dive.
    Read two(Headers() + Dive(Sample("0.00", "0", "1.21", "", "200") + Sample("12.00", "5", "2.32", "", "200") +
                                  Sample("12.25", "5", "", "", "170") + Sample("12.50", "5", "", "", "185") +
                                  Sample("13.00", "5", "", "", "186.5"),
                              "20160201100000", "20160201103000", "Q15S"));
    EXPECT_EQ(two->TankPressureRiseReport, "\n1\xB0 dive 2\xB0 tank, at  12.50' 185.00bar? 13.00' 186.50bar? ");
    // A higher second reading of the first gas moves its start and end.
    Read higher(Headers() + Dive(Sample("0.00", "0", "1.21", "", "190") + Sample("0.17", "5", "", "", "200")));
    EXPECT_EQ(higher.dive(0).FirstTankStartPressure, " 200,0");
    EXPECT_EQ(higher.dive(0).FirstTankEndPressure, " 200,0");
    EXPECT_FALSE(higher->TankPressureRiseFound);
    // The same readings in a second dive are judged afresh (the reader keeps the last texts it read back).
    const std::string readings = Sample("0.00", "0", "1.21", "", "200") + Sample("0.17", "5", "", "19", "150") +
                                 Sample("0.33", "5", "", "19", "160");
    Read again(Headers() + Dive(readings) + Dive(readings, "20160201120000", "20160201123000"));
    EXPECT_EQ(again->TankPressureRiseCount, 2);
    EXPECT_EQ(again.dive(1).FirstTankEndPressure, " 150,0");
    EXPECT_EQ(again.dive(1).Channels.MainPressure, " 200,0 200,0 150,0 160,0");
    EXPECT_EQ(again.dive(1).Channels.Temperature, "  19,0  19,0  19,0");
}

TEST_F(KelDL7Dive, ARepeatedReadingIsJudgedAsTheFirstOfIt) {
    // The same reading again changes no start or end of its tank, but a risen one is named every time it comes.
    const char* const pressures[] = {"200", "200", "150", "150", "160", "160", "160", "150", "140", "140"};
    std::string samples;
    for (int k = 0; k < 10; ++k)
        samples += Sample("0." + std::to_string(10 + k), "5", k == 0 ? "1.21" : "", "", pressures[k]);
    Read r(Headers() + Dive(samples));
    EXPECT_EQ(r->TankPressureRiseReport,
              "\n1\xB0 dive 1\xB0 tank, at  0.14' 160.00bar? 0.15' 160.00bar? 0.16' 160.00bar? ");
    EXPECT_EQ(r->TankPressureRiseCount, 1);
    EXPECT_EQ(r.dive(0).FirstTankStartPressure, " 200,0");
    EXPECT_EQ(r.dive(0).FirstTankEndPressure, " 140,0");
    EXPECT_EQ(r.dive(0).Slot(1).GasEndPressure, " 140,0");
}

// ---- Dive trailer ----

TEST_F(KelDL7Dive, TrailerUnits) {
    struct Case {
        const char* depthUnit;
        const char* temperatureUnit;
        const char* depth;
        const char* temperature;
        const char* keptDepth;
        const char* keptTemperature;
    } cases[] = {
        {"MSWG", "C", "30", "18", "  30,76", "18"},
        {"FFWG", "C", "100", "", "  30,48", ""},
        {"bar", "C", "3", "", "  30,60", ""},
        {"MFWA", "F", "30", "50", "30", "  10,0"},
        {"MSWG", "K", "", "291.15", "", "  18,0"},  // an empty depth leaves the rest read
        {"MSWG", "K", "", "285.85", "", "  12,7"},  // 12.7, kept as 12.6999998, is not cut to 12.6
        {"MFWA", "C", "", "", "", ""},
    };
    for (const Case& c : cases) {
        Read r(Headers(c.depthUnit, c.temperatureUnit) + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\nZDP}\nZDT|1|2|" +
               c.depth + "|20160201103000|" + c.temperature + "|150|\n");
        EXPECT_EQ(r.dive(0).MaximumDepth, c.keptDepth) << c.depthUnit << " " << c.depth;
        EXPECT_EQ(r.dive(0).MinWaterTemperature, c.keptTemperature) << c.temperatureUnit << " " << c.temperature;
        EXPECT_EQ(r.dive(0).DiveTrailerInternalDiveSequence, "2");
        EXPECT_DOUBLE_EQ(r.dive(0).DiveDurationSeconds, 1800);
        EXPECT_TRUE(r.findings.empty());
    }
}

TEST_F(KelDL7Dive, SenderRulesOfThePressureDrop) {
    struct Case {
        const char* sender;
        const char* endPressure;  // of the first tank, from 200
        const char* drop;
        const char* keptDrop;
        const char* keptEnd;
        bool rewritten;
    } cases[] = {
        {"SUUa04", "50", "45 bar", "45", "  50,0", false}, {"XYZ", "50", "45 bar", "45 bar", "  50,0", false},
        {"PLGw01", "50", "150", "150", "  50,0", false},   {"PLGw01", "50", "150.0", "150", "  50,0", true},
        {"PLGw01", "50", "", "150", "  50,0", true},       {"USTw01", "", "150", "150", "  50,0", false},
        {"USTw01", "", "250", "250", " 200,0", false},
    };
    for (const Case& c : cases) {
        std::string samples = Sample("0.00", "0", "1.21", "", "200");
        if (*c.endPressure)
            samples += Sample("0.17", "5", "", "", c.endPressure);
        Read r(Headers("MSWG", "F", "bar", "L", c.sender) + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\n" + samples +
               "ZDP}\nZDT|1|1|30|20160201103000|50|" + c.drop + "|extra|\n");
        EXPECT_EQ(r.dive(0).PressureDrop, c.keptDrop) << c.sender << " " << c.drop;
        EXPECT_EQ(r.dive(0).FirstTankEndPressure, c.keptEnd) << c.sender << " " << c.drop;
        EXPECT_EQ(r->FirstTankDropCorrected, c.rewritten) << c.sender << " " << c.drop;
        const std::string trailer = r.lines[r.lines.Count() - 1];
        // The rewritten line keeps the file's units and loses the fields after the sixth.
        EXPECT_EQ(trailer, c.rewritten ? "ZDT|1|1|30|20160201103000|50|150|"
                                       : "ZDT|1|1|30|20160201103000|50|" + std::string(c.drop) + "|extra|")
            << c.sender << " " << c.drop;
    }
}

TEST_F(KelDL7Dive, MixtureListAndFirstTankEndForTheWriters) {
    auto& ends = dl7::State().ReaderTables.Dl7FirstTankEndPressures;
    Read one(Headers() + Dive(Sample("0.00", "0")) +
             Dive(Sample("0.00", "0", "1.21", "", "200") + Sample("0.17", "5", "", "", "60"), "20160201120000",
                  "20160201123000"));
    EXPECT_EQ(one.dive(1).MixtureList, "");
    EXPECT_EQ(ends[2], 60.0f);
    EXPECT_EQ(ends[1], 0.0f);

    Read two(Headers() + Dive(Sample("0.00", "0", "1.21", "", "200") + Sample("0.17", "5", "2.32", "", "60")));
    EXPECT_EQ(two.dive(0).MixtureList, "Air(0.00'),EAN32(0.17')");
    EXPECT_EQ(ends[1], 200.0f);

    Read recorder(Headers("MFWA", "C", "bar", "L", "X", "SWR102") +
                  Dive(Sample("0.00", "0", "1.21", "", "200") + Sample("0.17", "5", "", "", "60")));
    EXPECT_EQ(recorder.dive(0).MixtureList, "Air(0.00')");
    EXPECT_EQ(ends[1], 0.0f);
}
