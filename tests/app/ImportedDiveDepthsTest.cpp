// The depths of a DL7 dive on its whole road through the running program: read from the file, imported into a
// profile (and the dive's values its dive form takes), stored with its one-dive DL7 copy, given the dive form's
// segments and header, joined into the diver's DL7 series at the closing, and read back as the data centre
// reads it. Each depth of the source must come back (the file holds metres of fresh water, the dive form metres
// of the dive's water), and the maximum must be the dive form's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "dl7/Dl7Append.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogImport.h"
#include "import/divelog/ProfileColumns.h"
#include "import/profiles/StoreImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "profile/files/GfsRecord.h"
#include "research/closing/Dl7Series.h"
#include "research/records/LineScrambler.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

struct SourceDive {
    const char* start;  // hh, mm of 2016-02-01
    std::vector<double> depths;
};

// Three dives 10 s apart in metres of fresh water: one that ends below the surface, one of two samples, one of
// three that comes back to the surface.
const std::vector<SourceDive> kDives = {
    {"1000", {0, 5, 12.34, 8.5, 5}},
    {"1130", {0, 6}},
    {"1300", {0, 3.2, 0}},
};

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string SourceFile() {
    std::string text =
        "FSH|^~\\&{}|PLGw01^MARw22^B|ZXL|20160201123000+0100^S|\r\n"
        "ZRH|^~\\&{}|Computer||MFWG|ThM|C|bar|L|\r\n"
        "ZPD|7^^^^1|||||||19800101||2|150^1|70^1|\r\n";
    int number = 0;
    for (const SourceDive& dive : kDives) {
        const std::string n = std::to_string(++number);
        const std::string start = std::string("20160201") + dive.start + "00";
        text += "ZDH|" + n + "|" + n + "|I|Q10S|" + start + "||12|||\r\nZDP{\r\n";
        double deepest = 0;
        for (std::size_t i = 0; i < dive.depths.size(); ++i) {
            text += "|" + Fixed(i * 10 / 60.0) + "|" + Fixed(dive.depths[i]) + "|\r\n";
            deepest = std::max(deepest, dive.depths[i]);
        }
        const int seconds = static_cast<int>(dive.depths.size() - 1) * 10;
        char end[16];
        std::snprintf(end, sizeof end, "%s%02d", dive.start, seconds);
        text += "ZDP}\r\nZDT|" + n + "|" + n + "|" + Fixed(deepest) + "|20160201" + end + "|18|150|\r\n";
    }
    return text;
}

double Number(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    const std::string trimmed = vcl::Trim(text);
    return trimmed.empty() ? 0 : std::stod(trimmed);
}

// The 7-character entries of a staged depth column, as numbers.
std::vector<double> DepthEntries(const dl7::StagedColumn& column) {
    const std::string text = dl7::ColumnText(column);
    std::vector<double> depths;
    for (std::size_t at = 0; at + 7 <= text.size(); at += 7)
        depths.push_back(Number(text.substr(at, 7)));
    return depths;
}

class ImportedDiveDepths : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(1);
        vcl::SetDecimalSeparator('.');
        folder = vcl::IncludeTrailingPathDelimiter(Scratch("logbook"));
        vcl::ForceDirectories(folder);
    }

    // The check of a listed file offers to take out the surface samples of its short dives: declined, as the
    // station does, so that the file is read as it stands.
    static int ListDives(const std::string& file) {
        vcl::modal::Script([](vcl::ModalRequest& r) {
            EXPECT_EQ(r.text.rfind("Reach surface unexpectedly in this file.", 0), 0u) << r.text;
            return vcl::mrNo;
        });
        const int count = imports::ImportDiveLogFile(file, "FileTxt", 0);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        return count;
    }
    static std::vector<std::string> PlainLines(const std::string& path) {
        vcl::TStringList list;
        list.LoadFromFile(path);
        std::vector<std::string> lines;
        for (int i = 0; i < list.Count(); ++i)
            lines.push_back(research::DeCriptoLinea(list[i]));
        return lines;
    }

    std::string folder;
};

}  // namespace

TEST_F(ImportedDiveDepths, EveryDepthOfTheSourceComesBackFromTheSeriesAndTheMaximumIsTheDiveForms) {
    const std::string source = WriteText(folder + "Registro.zxl", SourceFile());
    imports::ImportState& st = imports::State();
    imports::ImportFileState& file = imports::FileState();
    std::vector<std::string> copies, formDepths;
    std::vector<double> waters;
    for (std::size_t k = 0; k < kDives.size(); ++k) {
        const SourceDive& dive = kDives[k];
        SCOPED_TRACE(dive.start);
        const int number = static_cast<int>(k) + 1;
        ASSERT_EQ(ListDives(source), 3);
        ASSERT_EQ(imports::ImportDiveLogFile(source, "FileTxt", number), 3);
        ASSERT_EQ(st.Main.NoImportableProfile, 0);
        // What the dive form takes of the dive: its greatest depth in metres of the dive's water.
        formDepths.push_back(st.Main.CurrentDiveValues[imports::ImmCorStrProfonditaMassima]);
        waters.push_back(imports::SampleArrays().WaterSpecificWeight);

        // Stored as the station stores an attached logbook's dive: the profile and its one-dive DL7 copy.
        const std::string name = std::string("2016-02-01 ") + std::string(dive.start).substr(0, 2) + "-" +
                                 std::string(dive.start).substr(2, 2) + "-00";
        st.BatchConversionActive = true;
        file.BatchLogbookFolder = folder;
        file.BatchDiveName = name;
        st.Main.ReopenAfterBatchStore = 0;
        imports::StoreImportedProfile();
        st.BatchConversionActive = false;

        // The stored profile keeps every sample and closes with one surface sample after the last.
        const std::string stored = ReadText(folder + name + ".gfs");
        ASSERT_EQ(stored.size(), GfsRecordSize);
        GfsRecord r;
        std::memcpy(&r, stored.data(), sizeof r);
        const int n = static_cast<int>(dive.depths.size());
        EXPECT_EQ(r.Number_of_samplings, n + 1);
        EXPECT_EQ(r.Samples[1][n], r.Samples[1][0]);
        if (dive.depths.back() > 0)
            EXPECT_GT(r.Samples[1][n - 1], r.Samples[1][0]);

        const std::string copy = folder + name + ".zxl";
        ASSERT_TRUE(vcl::FileExists(copy));
        // The closing appends the dive form's segments; the first of a series gets the file header.
        dl7::Dl7DiveFormValues form;
        dl7::DopplerRecordingsInput doppler;
        dl7::Dl7HeaderInputs header;
        header.Moment = "20160201180000";
        EXPECT_TRUE(dl7::AppendDiveToDl7File(copy, form, doppler, header, dl7::State().ImportArea.Staging));
        copies.push_back(copy);
    }

    // One series of three repetitive dives, in the file of the first.
    const research::Dl7SeriesOutcome outcome =
        research::MergeDl7Series(copies, research::PlanDl7Series({0, 5400, 5400}));
    ASSERT_EQ(outcome.Written, std::vector<std::string>{copies[0]});
    vcl::TStringList plain;
    for (const std::string& line : PlainLines(copies[0]))
        plain.Add(line);
    const std::string readBack = vcl::IncludeTrailingPathDelimiter(Scratch("centre")) + "series.zxl";
    vcl::ForceDirectories(vcl::ExtractFilePath(readBack));
    ASSERT_TRUE(plain.SaveToFile(readBack));

    ASSERT_EQ(ListDives(readBack), 3);
    const dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    for (std::size_t k = 0; k < kDives.size(); ++k) {
        const SourceDive& dive = kDives[k];
        SCOPED_TRACE(dive.start);
        const std::vector<double> depths = DepthEntries(staging.Dives[k].ProfileColumns.ProfileDepthColumn);
        // Every sample of the source, then the closing surface sample of a dive that ended below the surface.
        const bool closed = dive.depths.back() > 0;
        ASSERT_EQ(depths.size(), dive.depths.size() + (closed ? 1 : 0));
        for (std::size_t i = 0; i < dive.depths.size(); ++i)
            EXPECT_NEAR(depths[i], dive.depths[i], 0.0101) << "sample " << i;
        if (closed)
            EXPECT_EQ(depths.back(), 0);
        const double deepest = *std::max_element(dive.depths.begin(), dive.depths.end());
        const double maximum = Number(staging.Dives[k].MaximumDepth);
        EXPECT_NEAR(maximum, deepest, 0.0101);
        // The dive form holds the same depth in metres of the dive's water, to the decimetre.
        EXPECT_NEAR(imports::DepthInWater(maximum, waters[k]), Number(formDepths[k]), 0.1) << formDepths[k];
        EXPECT_GT(Number(formDepths[k]), 0);
    }
}
