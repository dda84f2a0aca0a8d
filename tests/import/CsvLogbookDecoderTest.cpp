// The dive line of a dive computer's CSV export: fields split on commas outside quotes, the shown columns, and
// the conversions of the values into the current dive's texts and numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/computers/CsvLogbookDecoder.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace imports;

namespace {

class CsvLogbookDecoder : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        vcl::SetDecimalSeparator('.');
        SelectForm = new TSelectForm();
        SelectForm->RichEditSelect.Clear();  // the decoding frame empties it before each line
    }
    void TearDown() override {
        delete SelectForm;
        SelectForm = nullptr;
        PelagorTest::TearDown();
    }
    static std::string Text(int n) { return State().Main.CurrentDiveValues[n]; }
    static std::string Detail(int n) { return dl7::State().DiveDetailsDl7.Text(n); }
    static std::vector<std::string> Shown() { return SelectForm->RichEditSelect.Lines().Lines(); }

    // A line of 45 empty fields, each ended by a comma, with `value` in column `column`.
    static std::string LineWith(int column, const std::string& value) {
        std::string line;
        for (int c = 1; c <= 45; ++c)
            line += (c == column ? value : std::string()) + ",";
        return line;
    }
};

// Columns 1 to 46 of a dive; the 46th is followed by a comma only when `closed`.
std::string FullLine(bool closed) {
    const std::vector<std::string> fields = {"42",
                                             "7",
                                             "\"21/07/2009\"",
                                             "\"10:30\"",
                                             "1",
                                             "2",
                                             "3000",
                                             "93600",
                                             "23.4",
                                             "12.1",
                                             "x",
                                             "x",
                                             "x",
                                             "20",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "\"Porto, Santo\"",
                                             "\"Secca\"",
                                             "\"Sunny\"",
                                             "\"Good\"",
                                             "25",
                                             "23.4",
                                             "18",
                                             "\"Anna\"",
                                             "\"Bob\"",
                                             "\"Boat\"",
                                             "\"Al80\"",
                                             "12.7",
                                             "1",
                                             "0",
                                             "232",
                                             "0",
                                             "15.5",
                                             "1",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "8",
                                             "32",
                                             "0",
                                             "0",
                                             "extra"};
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += fields[i] + (i + 1 < fields.size() || closed ? "," : "");
    return line;
}

}  // namespace

TEST_F(CsvLogbookDecoder, AWholeDiveLineFillsTheSummaryTheDiveAndItsNumbers) {
    EXPECT_EQ(DecodeCsvLogbookDive(FullLine(false)), 42);

    const ImportMainMembers& main = State().Main;
    EXPECT_EQ(main.DiveStartDateTime, (std::array<int, 6>{2009, 7, 21, 10, 30, 0}));
    EXPECT_EQ(main.DiveStartStamp, "2009-07-21 10-30-00");
    EXPECT_EQ(Text(ImmCorStrData), "2009-07-21");
    EXPECT_EQ(Text(ImmCorStrDataEstesa), "21 Juli 2009 10:30");
    EXPECT_EQ(Text(ImmCorStrOraEntrata), "10:30");
    EXPECT_EQ(Text(ImmCorStrTempoTotale), "00:50");
    EXPECT_EQ(Text(ImmCorStrTempoDiFondo), "00:40");
    EXPECT_EQ(Text(ImmCorStrOraUscita), "11:20");
    EXPECT_EQ(Text(ImmCorStrIntervalloDiSuperficie), "26:00");
    EXPECT_EQ(main.ZeroSurfaceIntervalFlag, 0);
    EXPECT_EQ(Text(ImmCorStrProfonditaMassima), " 23.4");
    EXPECT_EQ(Text(ImmCorStrLuogoDiImmersione), "Porto, Santo");  // the comma within quotes stays in the field
    EXPECT_EQ(Text(ImmCorStrMire), "Secca");
    EXPECT_EQ(Detail(dl7::WeatherText), "Sunny");
    EXPECT_EQ(Detail(dl7::BuddyText), "Anna");
    EXPECT_EQ(Text(ImmCorStrTemperaturaAria), "25.00");
    EXPECT_EQ(Text(ImmCorStrTemperaturaAcqua), "23.40");  // the file's 23.4, not its single precision 23.3999996
    EXPECT_EQ(Text(ImmCorStrVolumeBomboleInLt), "12");
    EXPECT_EQ(Text(ImmCorStrPressioneIniziale), "232");
    EXPECT_EQ(Text(ImmCorStrPressioneFinale), " 50");
    EXPECT_EQ(Text(ImmCorStrVentilazioneMedia), "15.50");
    EXPECT_EQ(Detail(dl7::BallastText), "8 kg");
    EXPECT_EQ(Text(ImmCorStrPressioneParzialeOssigeno), "1.4");
    // The values the export never gives.
    EXPECT_EQ(Text(ImmCorStrMiscelaDiFondo), "Air");
    EXPECT_EQ(Text(ImmCorStrDistanza), "00,0");
    EXPECT_EQ(Text(ImmCorStrPresBar), "1013");

    const DecodedDiveValues& v = DecodedValues();
    EXPECT_FLOAT_EQ(v.DiveTimesHundredths[0], 3780000);
    EXPECT_FLOAT_EQ(v.DiveTimesHundredths[1], 300000);
    EXPECT_FLOAT_EQ(v.DiveTimesHundredths[2], 9360000);
    EXPECT_FLOAT_EQ(v.DiveTimesHundredths[3], 4080000);
    EXPECT_EQ(v.DiveSamplingInterval, 20);
    EXPECT_FLOAT_EQ(v.DiveTankVolume, 12.7f);
    EXPECT_FLOAT_EQ(v.DiveTankPressures[0], 232);
    EXPECT_FLOAT_EQ(v.DiveTankPressures[1], 0);
    EXPECT_TRUE(v.MixtureName.empty());

    // The shown columns in file order; the 46th field, after the last comma, is no field.
    const std::vector<std::string> shown = Shown();
    // A line is the label, which ends with a blank, one blank more and the field as held.
    ASSERT_EQ(shown.size(), 23u);
    EXPECT_EQ(shown[0], "Dive Date:  \"21/07/2009\"");
    EXPECT_EQ(shown[1], "Time Of Day:  \"10:30\"");
    EXPECT_EQ(shown[7], "Locality:  \"Porto, Santo\"");
    EXPECT_EQ(shown.back(), "Weight:  8");
}

TEST_F(CsvLogbookDecoder, AFieldAfterTheKnownColumnsIsShownAsUnknown) {
    shared::State().Language.LanguageIndex = 0;
    DecodeCsvLogbookDive(FullLine(true));
    EXPECT_EQ(Shown().back(), "sconosciuta extra");
    EXPECT_EQ(Shown().front(), "Data:  \"21/07/2009\"");
}

TEST_F(CsvLogbookDecoder, ColumnConversions) {
    struct Case {
        int column;
        std::string field;
        int member;  // of the current dive's texts
        std::string expected;
    } cases[] = {
        {3, "\"21/07/80\"", ImmCorStrData, "2080-07-21"},
        {3, "\"21/07/81\"", ImmCorStrData, "1981-07-21"},
        {3, "21/07/2009", ImmCorStrData, "2009-07-21"},      // unquoted, as an export written by hand has it
        {3, "\"2009-07-21\"", ImmCorStrData, "2009-07-21"},  // an ISO date
        {3, "\"31/02/2009\"", ImmCorStrData, "0-02-31"},     // no day of the calendar: no date, the text by position
        {4, "10:30", ImmCorStrOraEntrata, "10:30"},
        {4, "\"25:00\"", ImmCorStrOraEntrata, "00"},  // no time of day: midnight
        {7, "3000", ImmCorStrTempoDiFondo, "00:40"},
        {7, "90061", ImmCorStrTempoTotale, "1:01:01:01"},  // a day or more passes whole
        {8, "0", ImmCorStrIntervalloDiSuperficie, "00:00"},
        {8, "", ImmCorStrIntervalloDiSuperficie, "00:00"},
        {8, "5400", ImmCorStrIntervalloDiSuperficie, "01:30"},
        {8, "600", ImmCorStrIntervalloDiSuperficie, "00:10"},
        {8, "95400", ImmCorStrIntervalloDiSuperficie, "26:30"},
        {9, "40", ImmCorStrProfonditaMassima, " 40.0"},
        {9, "23.4", ImmCorStrProfonditaMassima, " 23.4"},
        {24, "18", ImmCorStrTemperaturaAcqua, "18.00"},
        {24, "18.5", ImmCorStrTemperaturaAcqua, "18.50"},
        {24, "-2", ImmCorStrTemperaturaAcqua, "-2.00"},
        {30, "1.5", ImmCorStrVolumeBomboleInLt, "15"},
        {30, "100", ImmCorStrVolumeBomboleInLt, "15"},
        {30, "7", ImmCorStrVolumeBomboleInLt, " 7"},
        {33, "0", ImmCorStrPressioneIniziale, "200"},
        {33, "1000", ImmCorStrPressioneIniziale, "200"},
        {33, "232", ImmCorStrPressioneIniziale, "232"},
        {34, "35", ImmCorStrPressioneFinale, " 35"},
        {35, "0", ImmCorStrVentilazioneMedia, "20.00"},
        {36, "2", ImmCorStrVentilazioneMedia, "20.00"},  // any unit but "1" puts back the default
    };
    for (const Case& c : cases) {
        State().Main.CurrentDiveValues[c.member] = "unset";
        DecodeCsvLogbookDive(LineWith(c.column, c.field));
        EXPECT_EQ(Text(c.member), c.expected) << c.column << " " << c.field;
    }

    DecodeCsvLogbookDive(LineWith(8, "0"));
    EXPECT_EQ(State().Main.ZeroSurfaceIntervalFlag, 1);
    DecodeCsvLogbookDive(LineWith(30, "1.5"));
    EXPECT_FLOAT_EQ(DecodedValues().DiveTankVolume, 1.5f);  // the number read is kept out of range too
    DecodeCsvLogbookDive(LineWith(42, "0"));
    EXPECT_EQ(Detail(dl7::BallastText), "");
}

TEST_F(CsvLogbookDecoder, TextsFollowTheLanguageAndTheSystemMark) {
    shared::State().Language.LanguageIndex = 0;
    vcl::SetDecimalSeparator(',');
    DecodeCsvLogbookDive(LineWith(35, "0"));
    EXPECT_EQ(Text(ImmCorStrVentilazioneMedia), "20,00");
    DecodeCsvLogbookDive(LineWith(9, "30"));
    EXPECT_EQ(Text(ImmCorStrProfonditaMassima), " 30,0");
    DecodeCsvLogbookDive(LineWith(24, "23.4"));
    EXPECT_EQ(Text(ImmCorStrTemperaturaAcqua), "23,40");
    DecodeCsvLogbookDive(LineWith(43, "21"));
    EXPECT_EQ(Text(ImmCorStrPressioneParzialeOssigeno), "1,4");
    EXPECT_EQ(Text(ImmCorStrMiscelaDiFondo), "Aria");
}

// The oxygen field is read as a percentage whatever its blanks, a share below 1 as one; one that gives none ("-")
// leaves the dive without a share. None stops the line: the fields after it are still decoded.
TEST_F(CsvLogbookDecoder, TheOxygenFieldIsReadWholeAndNeverStopsTheLine) {
    shared::State().Language.LanguageIndex = 0;
    const std::pair<const char*, float> cases[] = {
        {"32 ", 32}, {" 32", 32}, {"32", 32},  {"0.32", 32}, {"32.5", 32.5f}, {"100", 100},
        {"-", -1},   {"", -1},    {"abc", -1}, {"150", -1},  {"0", -1},
    };
    for (const auto& [field, percent] : cases) {
        SCOPED_TRACE(std::string("\"") + field + "\"");
        std::string line = FullLine(true);
        line.replace(line.find(",8,32,0,0,extra,"), 16, std::string(",8,") + field + ",0,0,extra,");
        CollectedFindings findings;
        SelectForm->RichEditSelect.Clear();
        EXPECT_NO_THROW(EXPECT_EQ(DecodeCsvLogbookDive(line), 42));
        EXPECT_FLOAT_EQ(DecodedValues().OxygenPercent, percent);
        EXPECT_EQ(Shown().back(), "sconosciuta extra");
        EXPECT_TRUE(findings.Findings().empty());
    }
}

TEST_F(CsvLogbookDecoder, BadAndOddLinesNeitherStopNorOverflow) {
    // No comma: nothing decoded, nothing touched.
    State().Main.CurrentDiveValues[ImmCorStrPresBar] = "unset";
    EXPECT_EQ(DecodeCsvLogbookDive("42"), 0);
    EXPECT_EQ(Text(ImmCorStrPresBar), "unset");
    EXPECT_TRUE(Shown().empty());

    // Empty numeric fields read 0 silently; unreadable ones are reported and read 0.
    {
        CollectedFindings findings;
        EXPECT_EQ(DecodeCsvLogbookDive(LineWith(0, "")), 0);
        EXPECT_TRUE(findings.Findings().empty());
    }
    {
        CollectedFindings findings;
        std::string line = "\"42\"," + LineWith(0, "").substr(1);
        line.replace(line.find(",,,,,,,,"), 7, ",,,,,,1-2");  // column 7: a dash inside a number
        EXPECT_EQ(DecodeCsvLogbookDive(line), 0);
        EXPECT_GE(findings.Findings().size(), 1u);
    }

    // A sampling interval beyond what its value holds is held at the limit.
    DecodeCsvLogbookDive(LineWith(14, "93600"));
    EXPECT_EQ(DecodedValues().DiveSamplingInterval, 32767);

    // A field of 300 characters is cut to 255.
    const std::string longSite = "\"" + std::string(298, 'a') + "\"";
    SelectForm->RichEditSelect.Clear();  // the decoding frame empties it before each line
    DecodeCsvLogbookDive(LineWith(19, longSite));
    EXPECT_EQ(Shown()[7], "Locality:  " + longSite.substr(0, 255));
    EXPECT_EQ(Text(ImmCorStrLuogoDiImmersione).size(), 253u);
}
