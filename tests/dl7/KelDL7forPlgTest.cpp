/*
 * Tests how a dive file's text becomes staged import data, and how the first series of its dives
 * becomes a list of profile names. The fixture feeds text through the reader's constructor, which
 * fills the shared import area; the tests then look at that area, at the reader and at the
 * messages reported. A new staging overwrites that area in place, so some tests stage twice to see
 * what is left over. The list tests go on to call the reader's WriteDivesGfsSet, which reuses the
 * fixture's line buffer, so a reader must be used before the next text is staged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Dl7Fixtures.h"
#include "Dl7ZxlFixture.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7forPlg.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace dl7test;
using namespace common;

namespace {

// Holds the line buffer beside the tests because the reader goes on using it after construction:
// WriteDivesGfsSet leaves its list there. The buffer therefore has to outlive the readers that
// Stage returns.
class KelDL7forPlgTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The expected messages are compared in English, and the staged depths are expected with a
        // decimal comma.
        shared::State().Language.LanguageIndex = 1;
    }
    // Reads `text` as the file `fileName` and stages it; the English findings in `findings`.
    std::unique_ptr<dl7::KelDL7forPlg> Stage(const std::string& text, const std::string& fileName) {
        lines.SetText(text);
        // Must exist before the reader is made, because staging and its messages happen inside the
        // constructor.
        CollectedFindings found;
        auto read = std::make_unique<dl7::KelDL7forPlg>(fileName, lines);
        // Cleared on each call, so a test sees the messages of its latest Stage only.
        findings.clear();
        for (const Finding& f : found.Findings())
            findings.push_back(f.Text.En);
        return read;
    }
    // Hands out a reference into the shared state, so a reference taken once also shows what later
    // Stage calls do.
    static dl7::ImportStagingState& Area() { return dl7::State().ImportArea; }

    vcl::TStringList lines;
    std::vector<std::string> findings;
};

TEST_F(KelDL7forPlgTest, LevelThreeFileIsStagedWithHeaderDiverAnamnesisAndDives) {
    Stage(ZxlTwoDives(), "/data/2016-02-01 10-20-30 A.zxl");
    const dl7::ImportStaging& s = Area().Staging;
    EXPECT_TRUE(findings.empty());
    EXPECT_TRUE(s.StagingValid);
    EXPECT_FALSE(s.MoreDivesThanStaged);
    EXPECT_EQ(s.DiveCount, 2);
    EXPECT_EQ(s.StagedFileName, "/data/2016-02-01 10-20-30 A.zxl");
    EXPECT_EQ(s.Dl7Level, "3");
    EXPECT_EQ(s.StagedFileExtension, ".zxl");
    // Joined into one string so that a single comparison covers four fields and their order.
    EXPECT_EQ(s.NamespaceID + "/" + s.UniversalID + "/" + s.UniversalIDtype + "/" + s.Messagetype,
              "PLGw01/123456/PLGw03/ZXL");
    EXPECT_EQ(s.FileCreationDateTime, "20160201123000+0100");
    EXPECT_EQ(s.TimeZone, "+0100");
    EXPECT_EQ(s.RecordingDiveComputerSerialNumber, "SN1");
    EXPECT_EQ(s.TankVolumeUnit, "L");
    EXPECT_EQ(s.DiverNameFamilyName + " " + s.DiverNameGivenName, "Rossi Mario");
    EXPECT_EQ(s.DiverDateOfBirth, "19700101");
    EXPECT_EQ(s.DiverSex, "2");
    EXPECT_EQ(s.DiverAddressCity, "Roma");
    EXPECT_EQ(s.DiverPhoneNumberHomeNumber, "0612345");
    EXPECT_EQ(s.DiverEmailAddress, "rossi@example.it");
    EXPECT_EQ(s.BaseID + "/" + s.OperatorID + "/" + s.DiverAnamnesisModification, "B01/OP7/20160101120000");
    EXPECT_EQ(s.Conditions[0].InPast, "1");
    // The three parts run together: "1" for InPast, "0" for Today and "20100101" for Date.
    EXPECT_EQ(s.Conditions[2].InPast + s.Conditions[2].Today + s.Conditions[2].Date, "1020100101");
    EXPECT_EQ(s.Medications.front(), "x23");
    EXPECT_EQ(s.Medications.back(), "x37");
    EXPECT_EQ(s.ApplicationReserved, "Quorvatek Pelagor version 1.0.5.5M DL7 (level 3) export file containing 2 dives");
    EXPECT_TRUE(Area().LastImportOwnDl7Export);

    const dl7::StagedDive& first = s.Dives[0];
    EXPECT_EQ(first.LeaveSurface, "20160201100000");
    EXPECT_EQ(first.RecordingInterval, "Q10S");
    // The interval text Q10S is also staged as a number, 10 seconds.
    EXPECT_FLOAT_EQ(first.RecordingIntervalSeconds, 10);
    EXPECT_EQ(first.TankVolume, "12");
    EXPECT_EQ(first.ReachSurface, "20160201103000");
    EXPECT_EQ(first.FirstSampleLine, 8);
    // Counts from zero: the three samples, at depths 0, 5 and 10, fill rows 0 to 2.
    EXPECT_EQ(first.LastProfileRowIndex, 2);
    // Each depth takes seven characters, padded on the left, with two decimals after a comma.
    // ColumnText gives the rows back without anything between them.
    EXPECT_EQ(dl7::ColumnText(first.ProfileColumns.ProfileDepthColumn), "   0,00   5,00  10,00");
    // The sample values keep the file's own text, "10", unlike the padded column above.
    EXPECT_EQ(first.LastSampleValues[1], "10");
    // From 10:00:00 to 10:30:00 is 30 minutes, or 1800 seconds.
    EXPECT_DOUBLE_EQ(first.DurationSeconds, 1800);
    // The tank pressures of the first and last samples that have one, and the highest and lowest of them.
    EXPECT_EQ(first.InitialTankPressure + "|" + first.FinalTankPressure,
              first.MaximumTankPressure + "|" + first.MinimumTankPressure);
    // Looks for the digits only, so the test does not depend on how the pressure text is padded.
    EXPECT_NE(first.MaximumTankPressure.find("200"), std::string::npos);
    EXPECT_NE(first.MinimumTankPressure.find("180"), std::string::npos);
    const dl7::StagedDive& second = s.Dives[1];
    EXPECT_NE(second.MaximumTankPressure.find("170"), std::string::npos);
    EXPECT_NE(second.MinimumTankPressure.find("160"), std::string::npos);
    EXPECT_EQ(second.FirstSampleLine, 21);
    // The first dive surfaces at 10:30 and the second starts at 12:00: 90 minutes, or 5400
    // seconds.
    EXPECT_DOUBLE_EQ(second.SurfaceIntervalSeconds, 5400);
    // Both values count on one time scale across dives: 10:00 to 12:30 is 9000 seconds.
    EXPECT_DOUBLE_EQ(second.EndSeconds - first.StartSeconds, 9000);
}

// The text is the same in each case, so the differences come from the name alone. The extension
// decides the level, and upper case is accepted. Level 3 is not enough for an own export: A.zxl is
// refused, while the same name with a date and time in front is taken.
TEST_F(KelDL7forPlgTest, LevelAndOwnExportFollowTheFileName) {
    struct Case {
        std::string name, level;
        bool own;
    } cases[] = {
        {"/d/A.ZXU", "1", false},
        {"/d/A.txt", "2", false},
        {"/d/A.zxl", "3", false},
        {"/d/2016-02-01 10-20-30 A.zxl", "3", true},
    };
    for (const Case& c : cases) {
        Stage(ZxlTwoDives(), c.name);
        EXPECT_EQ(Area().Staging.Dl7Level, c.level) << c.name;
        EXPECT_EQ(Area().LastImportOwnDl7Export, c.own) << c.name;
    }
}

TEST_F(KelDL7forPlgTest, FewerDivesLeaveTheEarlierEntriesAndAFileWithoutDivesOnlyClearsTheValidFlag) {
    Stage(ZxlTwoDives(), "/d/two.zxl");
    Stage(Headers() + Dive(Sample("0.00", "0") + Sample("0.17", "4"), "20170301090000", "20170301093000"),
          "/d/one.zxu");
    // Taken after the second file but still valid after the third, since staging writes into the
    // same object.
    const dl7::ImportStaging& s = Area().Staging;
    EXPECT_EQ(s.DiveCount, 1);
    EXPECT_EQ(s.Dives[0].LeaveSurface, "20170301090000");
    EXPECT_EQ(s.Dives[1].LeaveSurface, "20160201120000");  // the earlier file's second dive
    EXPECT_TRUE(s.TimeZone.empty());                       // 14 digits without a zone

    Stage(Headers(), "/d/none.zxu");
    EXPECT_EQ(findings,
              std::vector<std::string>{
                  "The KEL DL7 standard has not been applied in this file, the import data is not possible."});
    // After a file without dives this flag is the only sign of failure in the staging: the count
    // and the name below still belong to one.zxu.
    EXPECT_FALSE(s.StagingValid);
    EXPECT_EQ(s.DiveCount, 1);
    EXPECT_EQ(s.StagedFileName, "/d/one.zxu");
}

// ---- The profile list of the first series of dives ----

TEST_F(KelDL7forPlgTest, DiveSetListsTheFirstSeriesUpToFortyEightHoursApart) {
    const std::string folder = documentsDir + "/";
    auto dive = [](const std::string& leave, const std::string& reach) {
        return Dive(Sample("0.00", "0") + Sample("0.17", "4"), leave, reach);
    };
    // The gap is measured from one dive's surfacing to the next dive's start. In the first case
    // 12:30 on 1 February to 12:30 on 4 February is 72 hours, which closes the series; in the
    // second 11:00 to 11:00 two days later is exactly 48. In the third the start has minute 60.
    struct Case {
        std::string dives;
        std::string list;
        size_t messages;
    } cases[] = {
        // Surface intervals of 1 hour and of 72 hours: the series ends after the second dive.
        {dive("20160201102030", "20160201110000") + dive("20160201120000", "20160201123000") +
             dive("20160204123000", "20160204130000"),
         folder + "2016-02-01 10-20-30.gfs\r\n" + folder + "2016-02-01 12-00-00.gfs\r\n", 0},
        // Exactly 48 hours keeps the series open.
        {dive("20160201100000", "20160201110000") + dive("20160203110000", "20160203113000"),
         folder + "2016-02-01 10-00-00.gfs\r\n" + folder + "2016-02-03 11-00-00.gfs\r\n", 0},
        // A start that is no moment is left out with a message; the dives around it are listed.
        {dive("20160201100000", "20160201110000") + dive("20160201126000", "20160201133000") +
             dive("20160201150000", "20160201153000"),
         folder + "2016-02-01 10-00-00.gfs\r\n" + folder + "2016-02-01 15-00-00.gfs\r\n", 1},
    };
    for (const Case& c : cases) {
        auto read = Stage(Headers() + c.dives, folder + "set.zxu");
        // Started after Stage, so only messages from writing the list are counted.
        CollectedFindings found;
        EXPECT_TRUE(read->WriteDivesGfsSet());
        EXPECT_EQ(ReadText(folder + "DivesGfsSet.txt"), c.list);
        EXPECT_EQ(Area().DivesGfsSetPath, folder + "DivesGfsSet.txt");
        EXPECT_EQ(lines.Text(), c.list);  // the buffer keeps the list
        // Stops the test here on a wrong count, because the text check below reads the first
        // finding.
        ASSERT_EQ(found.Findings().size(), c.messages);
        if (c.messages) {
            // Dives are numbered from one in the message, and the start is quoted as it stood in
            // the file.
            EXPECT_EQ(found.Findings()[0].Text.En,
                      "The start of dive 2 (20160201126000) is not a valid date and "
                      "time: the dive is left out of the profile list.");
        }
    }
}

TEST_F(KelDL7forPlgTest, DiveSetOfOneDiveWritesNothingAndAFailedSaveIsReported) {
    const std::string folder = documentsDir + "/";
    // A marker value: neither the one-dive call nor the failed save may replace it, which the last
    // check confirms.
    Area().DivesGfsSetPath = "earlier";
    auto one = Stage(Headers() + Dive(Sample("0.00", "0")), folder + "one.zxu");
    // Having nothing to list counts as success, so true does not mean that a list file exists.
    EXPECT_TRUE(one->WriteDivesGfsSet());
    EXPECT_FALSE(vcl::FileExists(folder + "DivesGfsSet.txt"));

    // A folder where the list should go makes the save fail.
    std::filesystem::create_directory(vcl::NativePath(folder + "DivesGfsSet.txt"));
    auto two = Stage(ZxlTwoDives(), folder + "two.zxl");
    CollectedFindings found;
    EXPECT_FALSE(two->WriteDivesGfsSet());
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.En, "The file " + folder + "DivesGfsSet.txt could not be saved.");
    EXPECT_EQ(Area().DivesGfsSetPath, "earlier");
}

// Guards the copying from reader to staging, where some names differ: SafetyExtra1 becomes
// PreviousDive48hDateTime, SafetyExtra4 becomes AltitudeExposureAltitude and SafetyExtra7 lands in
// SafetyExtraFields[2]. A mix-up between neighbouring fields would show here.
TEST_F(KelDL7forPlgTest, ResearchSegmentsAreStagedAsTheReaderKeptThem) {
    std::string bytes;
    ASSERT_TRUE(vcl::ReadFileBytes(PELAGOR_TEST_DATA_DIR "/dl7/research.zxl", bytes));
    // The reader is kept alive because its own dives are the reference for the comparison.
    auto read = Stage(bytes, "/data/research.zxl");
    const dl7::StagedDive& s = Area().Staging.Dives[0];
    const dl7::Dl7Dive& d = read->Dives[0];
    // One field or more of every segment, the ZSR extras and the Doppler rows, against what the reader kept.
    struct Case {
        const char* name;
        std::string staged, kept;
    } cases[] = {
        {"Purpose", s.Purpose, d.Purpose},
        {"MedicationBeforeDive2", s.MedicationBeforeDive2, d.MedicationBeforeDive2},
        {"Current", s.Current, d.Current},
        {"Comments", s.Comments, d.Comments},
        {"PreviousDive48hDateTime", s.PreviousDive48hDateTime, d.SafetyExtra1},
        {"AltitudeExposureAltitude", s.AltitudeExposureAltitude, d.SafetyExtra4},
        {"SafetyExtraFields[2]", s.SafetyExtraFields[2], d.SafetyExtra7},
        {"SurfaceTimeMin", s.SurfaceTimeMin, d.SurfaceTimeMin},
        {"DiverDivesNumber1Year", s.DiverDivesNumber1Year, d.DiverDivesNumber1Year},
        {"FlagProbVertigo", s.FlagProbVertigo, d.FlagProbVertigo},
        {"FlagMalfOtherMalfunction", s.FlagMalfOtherMalfunction, d.FlagMalfOtherMalfunction},
        {"AntiPainRelief", s.AntiPainRelief, d.AntiPainRelief},
        {"ComputerFile", s.ComputerFile, d.ComputerFile},
        {"ResearcherComments", s.ResearcherComments, d.ResearcherComments},
        {"DP3 file", s.DopplerRows[2].DopplerFileName, d.DopplerRows[2].DopplerFileName},
        {"DP3 grade", s.DopplerRows[2].BubblesLevel, d.DopplerRows[2].BubblesLevel},
        {"Longitude", s.Longitude, d.Longitude},
        {"DiveTimeZone", s.DiveTimeZone, d.DiveTimeZone},
    };
    for (const Case& c : cases) {
        // Two empty strings would compare equal and hide a field that was never copied, so the
        // fixture must fill each one.
        EXPECT_FALSE(c.kept.empty()) << c.name << ": the fixture should fill it";
        EXPECT_EQ(c.staged, c.kept) << c.name;
    }
    EXPECT_EQ(Area().Staging.Dives[1].SurfaceTimeMin, "60");
}

// The first fourteen digits have to form a real date and time; a zone behind them is ignored. 29
// February passes in 2016, a leap year, and fails in 2015. Hour 24 with minute 60, twelve digits,
// a letter among the digits and an empty text each give an empty name.
TEST(DiveSetProfileName, NameIsMadeOnlyFromAValidMoment) {
    struct Case {
        std::string leave, name;
    } cases[] = {
        {"20160201102030", "C:\\Data\\2016-02-01 10-20-30.gfs"},
        {"20160201102030+0100", "C:\\Data\\2016-02-01 10-20-30.gfs"},
        {"20160229235959", "C:\\Data\\2016-02-29 23-59-59.gfs"},
        {"20150229102030", ""},
        {"20160201246030", ""},
        {"201602011020", ""},
        {"2016020110203x", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dl7::DiveSetProfileName("C:\\Data\\", c.leave), c.name) << c.leave;
}

}  // namespace
