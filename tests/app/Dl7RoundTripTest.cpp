// Generated DL7 dives on the station's road and back: each is imported, stored with the one-dive DL7 copy the
// station writes, given the closing's file header, and imported again. Every depth, the sampling times, the start
// and the site's altitude must come back within the last digit the file writes, at every altitude from the sea to
// 3,000 m (sea water below the fresh-water altitude, fresh water above it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "common/SiteAltitude.h"
#include "dl7/Dl7Append.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogImport.h"
#include "import/profiles/ImportedProfile.h"
#include "import/profiles/StoreImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsRecord.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

namespace {

struct GeneratedDive {
    int altitude = 0;              // metres
    int interval = 10;             // seconds
    std::vector<int> centimetres;  // metres of fresh water, in hundredths
};

std::string Hundredths(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", value / 100, value % 100);
    return text;
}

// Dives of 3 to 60 samples 10 or 20 s apart, between 1 and 60 m below the surface, most ending at the surface; the
// altitudes of the table first (sea level, the fresh-water edge, the report's 1,200 m, the top), then drawn from 0 to
// 3,000 m.
std::vector<GeneratedDive> Generate() {
    std::mt19937 random(64);
    std::vector<GeneratedDive> dives;
    const int fixed[] = {0, 1, 8, 9, 1200, 1237, 3000};
    for (int k = 0; k < 28; ++k) {
        GeneratedDive d;
        d.altitude = k < 7 ? fixed[k] : std::uniform_int_distribution<int>(0, 3000)(random);
        d.interval = k % 3 == 2 ? 20 : 10;
        const int samples = std::uniform_int_distribution<int>(3, 60)(random);
        d.centimetres.push_back(0);
        for (int i = 1; i < samples; ++i)
            d.centimetres.push_back(std::uniform_int_distribution<int>(100, 6000)(random));
        if (k % 4 != 3)
            d.centimetres.back() = 0;
        dives.push_back(d);
    }
    return dives;
}

std::string Altitude(int metres) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", metres / 1000, metres % 1000);
    return text;
}

std::string SourceFile(const GeneratedDive& d) {
    std::string text =
        "FSH|^~\\&{}|PLGw01^MARw22^B|ZXL|20160201123000+0100^S|\r\n"
        "ZRH|^~\\&{}|Computer||MFWG|ThM|C|bar|L|\r\n"
        "ZPD|7^^^^1|||||||19800101||2|150^1|70^1|\r\n"
        "ZDH|1|1|I|Q" +
        std::to_string(d.interval) + "S|20160201100000||12|||" + Altitude(d.altitude) + "|\r\nZDP{\r\n";
    int deepest = 0;
    for (std::size_t i = 0; i < d.centimetres.size(); ++i) {
        // The minutes to the hundredth that holds the sample's second.
        const long long seconds = static_cast<long long>(i) * d.interval;
        text += "|" + Hundredths((seconds * 100 + 59) / 60) + "|" + Hundredths(d.centimetres[i]) + "|\r\n";
        deepest = std::max(deepest, d.centimetres[i]);
    }
    const long long seconds = static_cast<long long>(d.centimetres.size() - 1) * d.interval;
    char end[32];
    std::snprintf(end, sizeof end, "201602011%01lld%02lld%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    text += "ZDP}\r\nZDT|1|1|" + Hundredths(deepest) + "|" + end + "|18|150|\r\n";
    return text;
}

double Number(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    const std::string trimmed = vcl::Trim(text);
    return trimmed.empty() ? 0 : std::stod(trimmed);
}

std::vector<double> DepthEntries(const dl7::StagedColumn& column) {
    const std::string text = dl7::ColumnText(column);
    std::vector<double> depths;
    for (std::size_t at = 0; at + 7 <= text.size(); at += 7)
        depths.push_back(Number(text.substr(at, 7)));
    return depths;
}

class Dl7RoundTrip : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(1);
        vcl::SetDecimalSeparator('.');
        folder = vcl::IncludeTrailingPathDelimiter(Scratch("logbook"));
        vcl::ForceDirectories(folder);
    }

    // The dives of a file. The check may offer to take out what it reads as surfacings (a steep ascent of these
    // drawn dives): the station declines (the box's cancel), and the file is read as it stands.
    static int ListDives(const std::string& file) {
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest& r) {
            if (r.text.rfind("Reach surface unexpectedly in this file.", 0) != 0)
                ADD_FAILURE() << "Unexpected dialog: " << r.text;
        });
        const int count = imports::ImportDiveLogFile(file, "FileTxt", 0);
        vcl::modal::SetUnexpectedHandler(
            [](const vcl::ModalRequest& r) { ADD_FAILURE() << "Unexpected dialog: " << r.text; });
        return count;
    }

    // The station's DL7 copy of the file's one dive: stored from the import, with the closing's file header.
    std::string StationCopy(const std::string& source, const std::string& name) {
        imports::ImportState& st = imports::State();
        imports::ImportFileState& file = imports::FileState();
        EXPECT_EQ(ListDives(source), 1);
        EXPECT_EQ(imports::ImportDiveLogFile(source, "FileTxt", 1), 1);
        EXPECT_EQ(st.Main.NoImportableProfile, 0);
        st.BatchConversionActive = true;
        file.BatchLogbookFolder = folder;
        file.BatchDiveName = name;
        st.Main.ReopenAfterBatchStore = 0;
        imports::StoreImportedProfile();
        st.BatchConversionActive = false;
        const std::string copy = folder + name + ".zxl";
        EXPECT_TRUE(vcl::FileExists(copy));
        dl7::Dl7DiveFormValues form;
        dl7::DopplerRecordingsInput doppler;
        dl7::Dl7HeaderInputs header;
        header.Moment = "20160201180000";
        EXPECT_TRUE(dl7::AppendDiveToDl7File(copy, form, doppler, header, dl7::State().ImportArea.Staging));
        return copy;
    }

    std::string folder;
};

}  // namespace

TEST_F(Dl7RoundTrip, GeneratedDivesKeepDepthsTimesAndAltitudeToTheLastDigit) {
    const std::vector<GeneratedDive> dives = Generate();
    bool fresh = false, sea = false;
    for (std::size_t k = 0; k < dives.size(); ++k) {
        const GeneratedDive& d = dives[k];
        SCOPED_TRACE("dive " + std::to_string(k) + " at " + std::to_string(d.altitude) + " m");
        const std::string source = WriteText(folder + "source " + std::to_string(k) + ".zxl", SourceFile(d));
        const std::string copy = StationCopy(source, "dive " + std::to_string(k));
        const float sitePressure = imports::SampleArrays().SurfacePressure;
        (imports::SampleArrays().WaterSpecificWeight == 1.0f ? fresh : sea) = true;
        EXPECT_NEAR(sitePressure, common::SitePressureAtAltitude(d.altitude), 1e-6);

        // Twice through the station: what it wrote the first time, imported, written and imported again.
        const std::string again = StationCopy(copy, "again " + std::to_string(k));
        // A site within the record's tolerance of its sea level (1 m, 8 m) is kept as sea level.
        const int kept = d.altitude > 8 ? d.altitude : 0;
        EXPECT_NEAR(imports::SampleArrays().SurfacePressure, common::SitePressureAtAltitude(kept), 1e-6);
        ASSERT_EQ(ListDives(again), 1);
        const dl7::StagedDive& back = dl7::State().ImportArea.Staging.Dives[0];

        EXPECT_NEAR(Number(back.AltitudeOfTheDiveSite) * 1000, kept, 0.5) << back.AltitudeOfTheDiveSite;
        EXPECT_EQ(back.LeaveSurface, "20160201100000");
        EXPECT_EQ(back.RecordingIntervalSeconds, d.interval);
        const std::vector<double> depths = DepthEntries(back.ProfileColumns.ProfileDepthColumn);
        // Every sample at its time, and the closing surface sample of a dive that ended below the surface.
        const bool closed = d.centimetres.back() > 0;
        ASSERT_EQ(depths.size(), d.centimetres.size() + (closed ? 1 : 0));
        for (std::size_t i = 0; i < d.centimetres.size(); ++i)
            EXPECT_NEAR(depths[i], d.centimetres[i] / 100.0, 0.0100001) << "sample " << i;
        if (closed)
            EXPECT_EQ(depths.back(), 0);
    }
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(sea);
}

// A dive of 722 samples is thinned to every third (241 rows), not to 361 rows, the last of which the record's
// closing surface sample would take: its last kept sample, 7.77 m two hours in, stays in the record before the
// closing sample.
TEST_F(Dl7RoundTrip, ALongDiveKeepsItsLastKeptSampleBeforeTheClosingOne) {
    GeneratedDive d;
    for (int t = 0; t < 722; ++t)
        d.centimetres.push_back(t == 0 || t == 721 ? 0 : t == 720 ? 777 : 1000 + (t * 37) % 900);
    const std::string source = WriteText(folder + "long.zxl", SourceFile(d));
    ASSERT_EQ(ListDives(source), 1);
    ASSERT_EQ(imports::ImportDiveLogFile(source, "FileTxt", 1), 1);
    const profile::GfsRecord& r = imports::FileState().StagedGfsRecord;
    ASSERT_EQ(r.Number_of_samplings, 242);
    EXPECT_EQ(r.Interval_between_samplings_seconds, 30.0f);
    // 7.77 m of fresh water over the surface are 0.777 kg/cm².
    EXPECT_NEAR(profile::ChannelSampleValue(r, 1, 240) - profile::ChannelSampleValue(r, 1, 0), 0.777, 0.0003);
    EXPECT_EQ(r.Samples[1][241], r.Samples[1][0]);
}

// The dive form's maximum depth, in metres of the dive's water cut to the decimetre, is cut from the depth the file
// wrote: 8.80 m of sea water once showed "8,7" (read as 9.02 m of fresh water, then brought back as 8.79).
TEST_F(Dl7RoundTrip, TheDiveFormsMaximumDepthIsCutFromTheFilesDecimal) {
    const struct Case {
        const char* unit;
        int altitude, centimetres;
        const char* shown;
    } cases[] = {
        {"MSWG", 0, 880, "  8,8"}, {"MSWG", 0, 2781, " 27,8"},   {"MSWG", 0, 29, "  0,2"},
        {"MFWG", 0, 903, "  8,8"}, {"MFWG", 1200, 880, "  8,8"}, {"MFWG", 1200, 2781, " 27,8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.centimetres));
        GeneratedDive d;
        d.altitude = c.altitude;
        d.centimetres = {0, c.centimetres, 0};
        std::string text = SourceFile(d);
        text.replace(text.find("|MFWG|"), 6, std::string("|") + c.unit + "|");
        const std::string source = WriteText(folder + "form.zxl", text);
        ASSERT_EQ(ListDives(source), 1);
        ASSERT_EQ(imports::ImportDiveLogFile(source, "FileTxt", 1), 1);
        EXPECT_EQ(imports::State().Main.CurrentDiveValues[imports::ImmCorStrProfonditaMassima], c.shown);
    }
}
