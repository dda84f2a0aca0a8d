#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Dl7Fixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/SysUtils.h"

using namespace dl7test;
using namespace common;
using dl7::Dl7Dive;
using Expected = std::vector<std::pair<std::string Dl7Dive::*, std::string>>;

namespace {

// A level-3 file of two dives with every research segment, written by hand.
std::string ResearchFixture() {
    std::string bytes;
    EXPECT_TRUE(vcl::ReadFileBytes(PELAGOR_TEST_DATA_DIR "/dl7/research.zxl", bytes));
    return bytes;
}

void ExpectMembers(const Dl7Dive& dive, const Expected& expected, const std::string& label) {
    for (const auto& [member, value] : expected)
        EXPECT_EQ(dive.*member, value) << label << " expects " << value;
}

}  // namespace

class KelDL7Research : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        vcl::SetDecimalSeparator('.');
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(KelDL7Research, TheFixtureKeepsEverySegmentInTheDiveItFollows) {
    Read r(ResearchFixture(), "research.zxl");
    EXPECT_TRUE(r.findings.empty());
    ASSERT_EQ(r->DiveCount, 2);
    EXPECT_EQ(r->Level, "3");
    // The ZDD line before the first block belongs to no dive: its "9" codes and "early" appear nowhere.
    ExpectMembers(r.dive(0),
                  {{&Dl7Dive::DiveDetailsInternalDiveSequence, "11"},
                   {&Dl7Dive::Purpose, "2"},
                   {&Dl7Dive::Decompression, "1"},
                   {&Dl7Dive::MedicationBeforeDive1, "Aspirina"},
                   {&Dl7Dive::MedicationBeforeDive2, "Antistaminico"},
                   {&Dl7Dive::MedicationBeforeDive3, "Altro"},
                   {&Dl7Dive::Visibility, "10"},
                   {&Dl7Dive::Current, "1"},
                   {&Dl7Dive::StateOfRestBeforeDive, "1"},
                   {&Dl7Dive::Problems, "10"},  // recoded only for the older senders
                   {&Dl7Dive::EquipmentMalfunctions, "11"},
                   {&Dl7Dive::ExposureInAltitude, "2"},
                   {&Dl7Dive::Comments, "Tutto bene & <ok>"},
                   {&Dl7Dive::SafetyExtra1, "e1"},
                   {&Dl7Dive::SafetyExtra7, "e7"},
                   {&Dl7Dive::SurfaceTimeMin, "120"},
                   {&Dl7Dive::SamplingsNumber, "999"},
                   {&Dl7Dive::Type, "1"},
                   {&Dl7Dive::DiverComments, "Nessun problema"},
                   {&Dl7Dive::DiverDivesNumber1Year, "5"},
                   {&Dl7Dive::DiverHeightCm, "177.8"},  // 70 inches of the diver segment
                   {&Dl7Dive::DiverWeightKg, "67.5"},   // 150 pounds
                   {&Dl7Dive::FlagProbNone, ""},
                   {&Dl7Dive::FlagProbVertigo, "1"},
                   {&Dl7Dive::FlagProbOtherProblem, "Testa"},
                   {&Dl7Dive::FlagMalfFaceMask, "1"},
                   {&Dl7Dive::FlagMalfOtherMalfunction, "Fins lost"},
                   {&Dl7Dive::AntiAllergy, "1"},
                   {&Dl7Dive::AntiBiotic, ""},      // the standard's empty value ""
                   {&Dl7Dive::AntiDepressant, ""},  // an empty first component
                   {&Dl7Dive::AntiPainRelief, "1"},
                   {&Dl7Dive::ComputerFile, "C:\\Dati\\dive1.dan"},
                   {&Dl7Dive::SurveysFile, ""},
                   {&Dl7Dive::DiveID, "DIVE-1&<A>"},
                   {&Dl7Dive::ResearcherComments, "Bolle a 30'"},
                   {&Dl7Dive::Town, "Città"},
                   {&Dl7Dive::Latitude, "45.5"},
                   {&Dl7Dive::WindForceBeaufort, "3"},
                   {&Dl7Dive::DiveTimeZone, "+0100"}},
                  "dive 1");
    ExpectMembers(r.dive(1),
                  {{&Dl7Dive::Purpose, ""},
                   {&Dl7Dive::SurfaceTimeMin, "60"},
                   {&Dl7Dive::DiverHeightCm, "180"},  // the dive's own height wins
                   {&Dl7Dive::DiverWeightKg, "67.5"},
                   {&Dl7Dive::DiveID, "DIVE-2"},
                   {&Dl7Dive::Country, ""}},
                  "dive 2");

    // Rows by their number: DP0 and DP9 are no rows; a second DP2 line replaces the first.
    const auto& rows0 = r.dive(0).DopplerRows;
    EXPECT_EQ(rows0[0].DopplerFileName, "dp1.wav");
    EXPECT_EQ(rows0[2].DopplerRowExportSequence, "9");
    EXPECT_EQ(rows0[2].BubblesLevel, "LBG");
    EXPECT_EQ(rows0[2].NumericValue, "2.5");
    for (int n : {1, 3, 4, 5, 6, 7})
        EXPECT_EQ(rows0[n].DopplerFileName, "") << "row " << n + 1;
    const auto& row2 = r.dive(1).DopplerRows[1];
    EXPECT_EQ(row2.DopplerRowInternalDiveSequence + row2.DopplerFileName + row2.BubblesLevel + row2.NumericValue,
              "yb.wavHBG+4");
}

TEST_F(KelDL7Research, OlderSendersAreBroughtToTheCommonLayout) {
    const std::string zdd = "ZDD|1|1|9|8|8|9|1|9|5|6|6|3|";
    struct Case {
        std::string sender, lines;
        Expected expected;
    } cases[] = {
        // Their "no answer" codes are kept empty; another sender's stay.
        {"SUUa03^x",
         zdd + "4|\n",
         {{&Dl7Dive::Purpose, ""},
          {&Dl7Dive::Program, ""},
          {&Dl7Dive::Environment, ""},
          {&Dl7Dive::Platform, ""},
          {&Dl7Dive::DivePlan, ""},
          {&Dl7Dive::DiveTable, ""},
          {&Dl7Dive::Dress, ""},
          {&Dl7Dive::Apparatus, ""},
          {&Dl7Dive::GasSource, ""},
          {&Dl7Dive::BreathingGas, "3"},
          {&Dl7Dive::Decompression, ""}}},
        {"PLGw01^x", zdd + "4|\n", {{&Dl7Dive::Purpose, "9"}, {&Dl7Dive::Dress, "5"}, {&Dl7Dive::Decompression, "4"}}},
        {"SUUa04^x", zdd + "5|\n", {{&Dl7Dive::Decompression, "0"}}},
        {"ANAw20^x", zdd + "4|\n", {{&Dl7Dive::Purpose, "9"}, {&Dl7Dive::Decompression, "4"}}},
        {"ANAw20^x", zdd + "5|\n", {{&Dl7Dive::Decompression, "0"}}},
        {"PLGw01^x", zdd + "5|\n", {{&Dl7Dive::Decompression, "5"}}},
        // The older ZSR layout, its medications replacing the ZDD line's, and its codes recoded.
        {"USTw01^x",
         "ZDD|1|1||||||||||||Z|5|5|\n"
         "ZSR|1|2|3|1|4|M1^M2^M3|12|2|1|2|10|11|2|4|Commento|x1|x2|x3|x4|x5|x6|x7|x8\n",
         {{&Dl7Dive::SafetyInternalDiveSequence, "2"},
          {&Dl7Dive::StateOfRestBeforeDive, "3"},
          {&Dl7Dive::AlcoholBeforeDive, "1"},
          {&Dl7Dive::ExerciseBeforeDive, "4"},
          {&Dl7Dive::MedicationBeforeDive1, "M1"},
          {&Dl7Dive::MedicationBeforeDive3, "M3"},
          {&Dl7Dive::Visibility, "12"},
          {&Dl7Dive::Current, "2"},
          {&Dl7Dive::ThermalComfort, "1"},
          {&Dl7Dive::Workload, "2"},
          {&Dl7Dive::Problems, "0"},
          {&Dl7Dive::EquipmentMalfunctions, "10"},
          {&Dl7Dive::AnySymptoms, "0"},
          {&Dl7Dive::ExposureInAltitude, "2"},
          {&Dl7Dive::Comments, "Commento"},
          {&Dl7Dive::SafetyExtra1, "x1"},
          {&Dl7Dive::SafetyExtra7, "x7"}}},
        {"PLGw02^x",
         "ZSR|1|1|1|1|1|M||||||10||2\n",
         {{&Dl7Dive::EquipmentMalfunctions, "0"}, {&Dl7Dive::ExposureInAltitude, "4"}}},
        {"PLGw02^x", "ZSR|1|1|1|1|1|||||||||6\n", {{&Dl7Dive::ExposureInAltitude, "0"}}},
        // The last line read wins: a ZDD line after the older ZSR takes the medications back.
        {"USTw01^x",
         "ZSR|1|1|1|1|1|M1^M2|7|1\nZDD|1|1||||||||||||Z|5|5|\n",
         {{&Dl7Dive::MedicationBeforeDive1, "Z"}, {&Dl7Dive::MedicationBeforeDive2, ""}, {&Dl7Dive::Visibility, "5"}}},
        // Converted files carry seven further safety fields; other files' are not read.
        {"PLGw01^MARw22",
         "ZSR|1|1|1|1|1|1|1|10|1|1|1|c|s1|s2|s3|s4|s5|s6|s7\n",
         {{&Dl7Dive::Problems, "10"}, {&Dl7Dive::SafetyExtra1, "s1"}, {&Dl7Dive::SafetyExtra7, "s7"}}},
        {"PLGw01^PLGw01",
         "ZSR|1|1|1|1|1|1|1|10|1|1|1|c|s1|s2|s3|s4|s5|s6|s7\n",
         {{&Dl7Dive::Comments, "c"}, {&Dl7Dive::SafetyExtra1, ""}}},
    };
    for (const Case& c : cases) {
        Read r(Headers("MFWA", "C", "bar", "L", c.sender) + Dive(Sample("0.00", "0")) + c.lines);
        ASSERT_EQ(r->DiveCount, 1);
        ExpectMembers(r.dive(0), c.expected, c.sender + " " + c.lines);
    }
}

TEST_F(KelDL7Research, HeightAndWeightComeFromTheDiverWhereTheDiveGivesNone) {
    struct Case {
        char separator;
        std::string weight, height, addEnd, expectedHeight, expectedWeight;
    } cases[] = {
        {'.', "150^1", "70^1", "|", "177.8", "67.5"},
        {',', "155^1", "70^1", "|", "177,8", "69,75"},
        {'.', "80.5^2", "170^2", "|", "170", "80.5"},
        {'.', "80^3", "170^9", "|", "", ""},
        {'.', "80^", "^2", "|", "", ""},
        {'.', "80^2", "170^2", "180|90", "180", "90"},
    };
    for (const Case& c : cases) {
        vcl::SetDecimalSeparator(c.separator);
        Read r(Headers() + "ZPD|x||||||||||" + c.weight + "|" + c.height + "|\n" + Dive(Sample("0.00", "0")) +
               "ADD|1|1" + std::string(24, '|') + c.addEnd + "\n");
        EXPECT_EQ(r.dive(0).DiverHeightCm, c.expectedHeight) << c.height;
        EXPECT_EQ(r.dive(0).DiverWeightKg, c.expectedWeight) << c.weight;
    }

    // A height that is no number fails the line after its texts were stored, before the weight is filled in.
    Read bad(Headers() + "ZPD|x||||||||||80^2|abc^1|\n" + Dive(Sample("0.00", "0")) + "ADD|1|1|kept\n");
    EXPECT_EQ(bad.findings, std::vector<std::string>{"Error KelDL7 in line " + vcl::IntToStr(bad.lines.Count() - 1)});
    EXPECT_EQ(bad.dive(0).GroupPreviousDiveEnd, "kept");
    EXPECT_EQ(bad.dive(0).DiverWeightKg, "");

    // The diver segment kept when the ADD line is read: one later fills nothing.
    Read late(Headers() + Dive(Sample("0.00", "0")) + "ADD\nZPD|x||||||||||80^2|170^2|\n");
    EXPECT_EQ(late.dive(0).DiverHeightCm, "");
}

TEST_F(KelDL7Research, ASecondLineReplacesTheFirstAndLinesPastTheLimitChangeNothing) {
    Read r(Headers() + Dive(Sample("0.00", "0")) + "ADP|1|1|1|1|1\nADP|2\nADM|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1|1\nADM\n" +
           "GPS|1|1|Italia\nGPS|2|2||Veneto\n");
    ExpectMembers(r.dive(0),
                  {{&Dl7Dive::DiveAdpExportSequence, "2"},
                   {&Dl7Dive::FlagProbNone, ""},
                   {&Dl7Dive::FlagProbVertigo, ""},
                   {&Dl7Dive::DiveAdmExportSequence, ""},
                   {&Dl7Dive::AntiPainRelief, ""},
                   {&Dl7Dive::Country, ""},
                   {&Dl7Dive::Region, "Veneto"}},
                  "replaced");

    // Fifty-one dives: the fiftieth keeps its link; the segments after the surplus dive reach no slot.
    std::string text = Headers();
    for (int n = 0; n <= dl7::kMaxDives; ++n)
        text += Dive(Sample("0.00", "0")) + "LNK|||||D" + vcl::IntToStr(n) + "\n";
    Read many(text);
    EXPECT_TRUE(many->TooManyDives);
    EXPECT_EQ(many.dive(dl7::kMaxDives - 1).DiveID, "D49");
    EXPECT_EQ(many.dive(dl7::kMaxDives).DiveID, "");
}

class KelDL7ResearchXml : public KelDL7Research {
protected:
    void SetUp() override {
        KelDL7Research::SetUp();
        shared::State().DiagnosticMode = true;
        dl7::State().ReaderTables.TranslateDl7ToXml = true;
    }
};

TEST_F(KelDL7ResearchXml, TheFixtureWritesEveryBlockOfEachDiveInOrder) {
    shared::State().Language.LanguageIndex = 0;
    Read r(ResearchFixture(), Scratch("research.zxl"));
    EXPECT_EQ(shared::State().Language.LanguageIndex, 0);
    EXPECT_TRUE(r.findings.empty());
    const auto& x = r->XmlDocument;

    // The blocks of the first dive after its trailer, in the order the document gives them.
    const auto first = std::find(x.begin(), x.end(), "<!-- DIVE TRAILER Segment -->");
    const auto end = std::find(first, x.end(), "</Dive>");
    std::vector<std::string> openers;
    for (auto it = first; it != end; ++it)
        if (it->rfind("<!--", 0) == 0 || it->rfind("<DP", 0) == 0)
            openers.push_back(*it);
    EXPECT_EQ(openers, (std::vector<std::string>{
                           "<!-- DIVE TRAILER Segment -->", "<!-- DIVE DETAILS Segment -->",
                           "<!-- DIVE SAFETY AND OUTCOME REPORT Segment -->", "<!-- DIVE ADDITIONAL DATA Segment -->",
                           "<!-- DIVE ADDITIONAL PROBLEMS Segment -->", "<!-- DIVE ADDITIONAL MEDICATIONS Segment -->",
                           "<!-- DIVE ADDITIONAL LINKS Segment -->", "<!-- DIVE ADDITIONAL DOPPLER DATA Segment -->",
                           "<DP1>", "<DP2>", "<DP3>", "<DP4>", "<DP5>", "<DP6>", "<DP7>", "<DP8>",
                           "<!-- DIVE ADDITIONAL GPS DATA Segment -->"}));
    // Every block of the dive and every sample closes with its identifier, escaped as every value held as read.
    EXPECT_EQ(std::count(x.begin(), x.end(), "<DiveID>DIVE-1&amp;&lt;A&gt;</DiveID>"), 22);
    EXPECT_EQ(std::count(x.begin(), x.end(), "<DiveID>DIVE-2</DiveID>"), 21);

    for (const char* line :
         {// Codes as stored with their English texts; the alcohol answer only as its text.
          "<Purpose>2</Purpose>", "<PurposeD>Learning</PurposeD>",
          "<MedicationBeforeDive2>Antistaminico</MedicationBeforeDive2>", "<Visibility>10</Visibility>",
          "<Problems>10</Problems>", "<Comments>Tutto bene e meno di okpiu' di </Comments>",
          // The first dive has no surface time; the samples are counted, not taken from the file.
          "<SurfaceTimeMin></SurfaceTimeMin>", "<SurfaceTimeMin>60</SurfaceTimeMin>",
          "<SamplingsNumber>3</SamplingsNumber>", "<SamplingsNumber>2</SamplingsNumber>",
          "<DiverHeightCm>177.8</DiverHeightCm>", "<FlagProbOtherProblem>Testa</FlagProbOtherProblem>",
          "<AntiBiotic></AntiBiotic>", "<ComputerFile>C: Dati dive1.dan</ComputerFile>", "<SurveysFile></SurveysFile>",
          // Rows carry the dive's Doppler numbers, not their own, under the minutes of the recording.
          "<DiveDopplerExportSequence>1</DiveDopplerExportSequence>",
          "<DopplerFileName30minutes>dp3.wav</DopplerFileName30minutes>",
          "<BubblesLevel30minutes>LBG</BubblesLevel30minutes>", "<NumericValue105minutes></NumericValue105minutes>",
          "<BubblesLevel15minutes>HBG </BubblesLevel15minutes>",
          // Site numbers to fixed widths; a wide longitude keeps its sign.
          "<Latitude> 45.500000</Latitude>", "<Longitude>-123.456789</Longitude>", "<GPSAltitude>0.2</GPSAltitude>",
          "<DistanceMiles>  3.00</DistanceMiles>", "<WavesHeightMtDouglas>  2.00</WavesHeightMtDouglas>",
          "<WindForceBeaufort>3 Gentle breeze</WindForceBeaufort>", "<Town>Citta'</Town>",
          // The second dive had no GPS line: its elements are empty.
          "<Latitude></Latitude>", "<DistanceMiles></DistanceMiles>", "<WindForceBeaufort></WindForceBeaufort>"})
        EXPECT_TRUE(Has(x, line)) << line;
    EXPECT_FALSE(Has(x, "<DiveDopplerExportSequence>9</DiveDopplerExportSequence>"));
    EXPECT_FALSE(Has(x, "<DiveLnkExportSequence>DIVE-1</DiveLnkExportSequence>"));
    EXPECT_EQ(
        std::count_if(x.begin(), x.end(), [](const std::string& l) { return l.rfind("<AlcoholBeforeDive", 0) == 0; }),
        2);
}
