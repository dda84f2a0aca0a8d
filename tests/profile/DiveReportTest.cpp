/*
 * Checks the written dive report line by line against a profile filled in by hand. The fixture
 * prepares a profile with four header lines, SetSamples and TwoDives supply its samples and table
 * results, and BuildDiveReport writes behind the header lines and returns the index where it
 * ended. Lines copies that stretch so that tests can compare it by position, which means that a
 * line added to or dropped from the report shifts the indexes used here. Language, decimal
 * separator and method table are shared state outside the profile, so a test sets them before it
 * builds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/DiveReport.h"
#include "profile/report/HeliumNotice.h"
#include "profile/report/ProfileLabels.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

// Method picks the entry in DecoMethodTable and in the per-method arrays, Table the entry in the
// ascent-table texts. The two numberings are separate, and with different values a mixed-up index
// reads an entry the fixture did not fill.
constexpr int Method = 3;
constexpr int Table = 2;
constexpr float Up = -0.01f;  // pressure rates, kg/cm² per second: ascending, level, descending
constexpr float Level = 0;
constexpr float Down = 0.01f;

class DiveReport : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        main = std::make_unique<ProfileMainMembers>();
        doc = std::make_unique<Immersione>(*main);
        Immersione& d = *doc;
        // At one sample a minute, a sample's distance from the start of its dive is also its time
        // in minutes: sample 5 of the first dive is reached at 5 min.
        d.Record.Interval_between_samplings_seconds = 60;
        // At 100 the two personal percentages add nothing to the report; the test that sets 90 and
        // 80 gets an extra line naming them.
        d.Record.Percentage_of_value_M = 100;
        d.Record.Percentage_of_the_gradient_of_value_M = 100;
        d.SelectedTableMethod = Table;
        d.AscentMethodShortNames[Table] = "USN";
        d.AscentMethodSpeedTexts[Table] = "18 mt/'";
        DecoMethodTable.MethodDescription[Method] = "Prova";
        DecoMethodTable.AscentSpeedText[Method] = "10 mt/'";
        DecoMethodTable.StopPressureStep[Method] = 0.3078f;
        // The computation's header lines stand before the report.
        for (int line = 1; line <= 4; ++line)
            d.ReportLines[line] = "header " + std::to_string(line);
        // The report starts on the line after this count. With 4 its first line is ReportLines[5],
        // so entry i of Lines is ReportLines[5 + i].
        d.ComputedReportLines = 4;
        for (int k = 0; k < ProfileSamples; ++k)
            d.CompartmentInspiredExcess[Method][0][k] = -0.1f;
    }

    // Samples from `depths` and `rates` (one per sample); the elapsed time restarts after each surfacing.
    void SetSamples(const std::vector<float>& depths, const std::vector<float>& rates,
                    const std::vector<float>& elapsedMinutes) {
        // The length of depths sets the number of samples. The other two lists are read at the
        // same indexes without a check, so they need at least as many entries. Minutes are stored
        // as seconds: 5 becomes 300.
        doc->Record.Number_of_samplings = static_cast<int>(depths.size());
        for (std::size_t s = 0; s < depths.size(); ++s) {
            doc->SampleDepth[s] = depths[s];
            doc->SamplePressureRate[s] = rates[s];
            doc->SampleElapsedTime[s] = elapsedMinutes[s] * 60;
        }
    }

    // Two dives: 18 m with a stop at 6 m (samples 0 to 8), then 12 m without stops (11 to 15), and surface
    // samples after the last surfacing.
    void TwoDives() {
        // The three lists share their index. The 6 m stop is samples 5 to 7: reached with an
        // ascending rate at 5, level at 6 and 7, and left with the ascending rate at 8. Elapsed
        // time runs from 0 to 8, restarts at sample 9 and stands at 2 min where the second dive
        // begins, at sample 11.
        SetSamples({0, 9, 18, 18, 18, 6, 6, 6, 0, 0, 0, 0, 6, 12, 12, 0, 0, 0, 0},
                   {Level, Down, Down, Level, Level, Up, Level, Level, Up, Level, Level, Level, Down, Down, Level, Up,
                    Level, Level, Level},
                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2});
        Immersione& d = *doc;
        // Two dives go with a count of 1, so the field works as the index of the last dive, in the
        // numbering of the arrays below.
        d.DiveCount = 1;
        d.DiveMaxDepth[0] = 18, d.DiveMaxDepth[1] = 12;
        // The ascent sample is the last one on the bottom. For the first dive it is 4, which gives
        // a bottom time of 4 minutes from sample 0, and the table results below are stored at this
        // same sample.
        d.DiveStartSample[0] = 0, d.DiveAscentSample[0] = 4, d.DiveEndSample[0] = 8;
        d.DiveStartSample[1] = 11, d.DiveAscentSample[1] = 14, d.DiveEndSample[1] = 15;
        d.DiveStartTime[0] = 9 * 3600, d.DiveEndTime[0] = 9 * 3600 + 8 * 60;
        d.DiveStartTime[1] = 10 * 3600, d.DiveEndTime[1] = 10 * 3600 + 3 * 60;
        // The speed at which a stop is left belongs to the first sample of the ascent, here 8, not
        // to the stop's last sample, 7.
        d.SampleVerticalSpeed[8] = -6;
        // The stop's row takes the compartment number from sample 8 but that compartment's
        // percentage from sample 6, inside the stop. Both lines must name compartment 4, or the
        // row shows a value that was not set here.
        d.MethodLeadingCompartment[Method][8] = 4;
        d.CompartmentMValuePercent[Method][4][6] = 81.25f;
        // Dive 0: the air table calls for a stop at 3 m; its group and the tables' comparison follow.
        auto texts = [&d](int field, int t, int s) -> std::string& { return d.TableResultTexts[field][t][s]; };
        // At the ascent sample the fields hold: 11 the stop's duration, 12 the ascent time, 13 the
        // repetitive group, 14 the equivalent duration of the ascent, 15 the total time and 16 the
        // ascent speed. The surface interval, field 1, is read at the dive's start sample instead.
        // Padding spaces are part of the text and reach the report unchanged.
        texts(11, Table, 4) = "  5'";
        texts(12, Table, 4) = "06:00";
        texts(13, Table, 4) = "F";
        texts(14, Table, 4) = " 12'";
        texts(15, Table, 4) = "10:00";
        texts(16, Table, 4) = "16.9 mt/'";
        texts(14, 5, 4) = " 30'";
        // Both arrays are indexed by sample and hold a table number. Table 5 needs 30 minutes for
        // the ascent against 12 for USN, so the comparison sentence names RN as the highest demand
        // and USN as the lowest.
        d.MostDemandingTable[4] = 5, d.LeastDemandingTable[4] = Table;
        d.AscentMethodShortNames[5] = "RN";
        d.AscentMethodSpeedTexts[5] = "9 mt/'";
        // The language picks one of these two steps as the unit for the depth of a table's stop.
        d.AscentMethodStopStepMetres[Table] = 3;
        d.AscentMethodStopStepFeet[Table] = 10;
        // Dive 1 starts after a surface interval; a tank change during it.
        texts(1, Table, 11) = "15:00";
        d.DiveInitialTankVolume[0] = 15, d.DiveInitialTankVolume[1] = 12;
        // The single change is stored at entry 1, so the numbering starts there and entry 0 is
        // left alone. Sample 12 lies after the first dive's end at 8, and the report therefore
        // tells the change with the second dive.
        d.TankChangeCount = 1;
        d.TankChangeSamples[1] = 12;
    }

    // The lines the report wrote, from the first after the header lines to the one before `last`.
    std::vector<std::string> Lines(int last) const {
        // The two pointers form a half-open range, so the line at last is left out. The strings
        // are copied, which lets a test keep the result and compare it after a rebuild has
        // overwritten ReportLines. The range needs last to be greater than ComputedReportLines.
        return {doc->ReportLines + doc->ComputedReportLines + 1, doc->ReportLines + last};
    }

    // Looks for start at position 0 only. An empty start matches any line, so a line that must be
    // empty needs its own comparison.
    static bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

    // Declared before doc so that it is destroyed after it: doc is built on this object, and
    // building the report also leaves the main window's texts here.
    std::unique_ptr<ProfileMainMembers> main;
    std::unique_ptr<Immersione> doc;
};

}  // namespace

// The part before the point is zero-padded, as in 05.00 and 00.00. 0.355f is stored slightly below
// 0.355, so its text must be rounded to 35.50; cutting digits off the stored value would give
// 35.49.
TEST_F(DiveReport, MixturePercentagesAreTwoDigitsPointTwoDigits) {
    struct Case {
        float fraction;
        const char* text;
    } cases[] = {{0.21f, "21.00"}, {0.05f, "05.00"}, {0.79f, "79.00"}, {0.355f, "35.50"}, {0.0f, "00.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(MixturePercentText(c.fraction), c.text) << c.fraction;
}

TEST_F(DiveReport, TrimixIsNamedWithItsComposition) {
    GasMixtureTable.MixtureNames[MixtureTrimix] = "Trimix";
    GasMixtureTable.MixtureNames[MixtureAir] = "Aria";
    // Only sample 3 gets the trimix number. Sample 2 keeps the number the record started with,
    // which the table names as air, and its text is the name without a composition. Both texts end
    // in a space, so more text can follow directly.
    doc->Record.Running_number_of_the_gas_mixture[3] = MixtureTrimix;
    doc->GasFraction(GasOxygen, 3) = 0.18f;
    doc->GasFraction(GasNitrogen, 3) = 0.37f;
    doc->GasFraction(GasHelium, 3) = 0.45f;
    EXPECT_EQ(ReportMixtureText(*doc, 3), "Trimix (18.00%O2 37.00%N2 45.00%He) ");
    EXPECT_EQ(ReportMixtureText(*doc, 2), "Aria ");
}

// Helium counts from the least share the mixture window takes for a gas, from the sample a switch brings it on:
// the samples before it, and a profile whose fraction is a trace below that share, need no notice.
TEST_F(DiveReport, HeliumCountsFromItsLeastShareAndFromTheSampleThatBringsIt) {
    // The answer for a sample covers what was breathed up to and including it. With 20 samples,
    // index 19 is the last that counts.
    doc->Record.Number_of_samplings = 20;
    doc->GasFraction(GasHelium, 19) = 0.0009f;
    EXPECT_FALSE(HeliumBreathed(*doc, 19));
    // 0.001 is the least share itself and already counts, while 0.0009 at sample 19 did not.
    // Asking up to sample 9 still answers no because the helium comes one sample later.
    doc->GasFraction(GasHelium, 10) = 0.001f;
    EXPECT_FALSE(HeliumBreathed(*doc, 9));
    EXPECT_TRUE(HeliumBreathed(*doc, 10));
    EXPECT_TRUE(HeliumBreathed(*doc, ProfileSamples + 5));  // held to the profile's samples
    doc->GasFraction(GasHelium, 10) = 0;
    // Sample 10 was cleared just before, so the only share large enough stands at 25, past the 20
    // samples. The answer stays no even when the question reaches past them.
    doc->GasFraction(GasHelium, 25) = 0.45f;  // beyond the samples the profile has
    EXPECT_FALSE(HeliumBreathed(*doc, ProfileSamples));
    EXPECT_FALSE(HeliumBreathed(*doc, -1));
}

TEST_F(DiveReport, TwoDivesAreReportedInOrder) {
    TwoDives();
    // Passing the full number of samples gives a finished report; a smaller number adds a line
    // saying how far it goes.
    const int last = BuildDiveReport(*doc, Method, doc->Record.Number_of_samplings);
    const std::vector<std::string> lines = Lines(last);
    // Holds one entry per expected line, matched by its beginning. The empty entries match
    // whatever stands there: comparisons further down fix the blank lines, the heading row and the
    // stop's row, while the units line at index 15 is checked for its position only.
    const std::vector<std::string> starts = {
        "Calcolo in tempo reale della decompressione effettuato col metodo qui convenzionalmente denominato Prova, "
        "con velocità di risalita (in mare) 10 mt/' e ",
        "",
        "Prima immersione: ",
        "Sosta ",
        "Ora di entrata ",
        "Profondità massima toccata ",
        "Le tabelle USN con velocità di risalita (in mare) 18 mt/' prevedono per questa immersione delle soste.",
        "Sosta ",
        "Tempo totale d'immersione 10:00 \" di cui tempo di risalita 06:00 \", durata equivalente della risalita  12', "
        "riserva necessaria per la risalita ",
        "Se le indicazioni delle tabelle USN con velocità di risalita (in mare) 18 mt/' sono state rispettate il "
        "gruppo ripetitivo alla fine di questa immersione è F.",
        "Fra le tabelle di decompressione memorizzate, richiedono per la risalita la massima quantità di miscela le "
        "tabelle RN con velocità di risalita (in mare) 9 mt/' (prevedono infatti una durata equivalente della "
        "risalita di  30') mentre richiedono il quantitativo minimo di miscela le tabelle USN",
        "Inizio immersione effettuato con bombole da ",
        "",
        "Elenco delle massime percentuali dei valori M",
        "",  // the stop list's codes, units and empty row
        "",
        "",
        "",  // the stop's row
        "",
        "Immersione successiva ",
        "Ora di entrata ",
        "Profondità massima toccata ",
        "Inizio immersione effettuato con bombole da ",
        "Non sono state effettuate soste di decompressione.",
        "",
        "",  // the report's last line, closed empty
    };
    // Ends the test on a different line count, since the loop and the fixed indexes below could
    // otherwise read past the end of lines.
    ASSERT_EQ(lines.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_TRUE(StartsWith(lines[i], starts[i])) << i << ": " << lines[i];
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[12], "");
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[24], "");
    EXPECT_EQ(lines[25], "");
    // Lines leaves out the line at last, so it is checked directly.
    EXPECT_EQ(doc->ReportLines[last], "");
    EXPECT_EQ(main->ReportDivesComplete, 1);

    // The stop as it happened: reached 6 m at 5 min, left it two minutes later, with its row in the stop list.
    EXPECT_EQ(lines[3], "Sosta " + FormatPlainNumberValue(*doc, 1, 1, 0, ModeFull) + " a " +
                            FormatDepthValue(*doc, 5, 3, 1, ModeValueUnit) + ", con inizio a " +
                            FormatBottomTimeValue(*doc, 5, 3, 2, ModeValueUnit) + ", per una durata di 02:00 \"" +
                            ", fine sosta a " + FormatBottomTimeValue(*doc, 7, 3, 2, ModeValueUnit) +
                            " e velocità di risalita a fine sosta " +
                            FormatVerticalSpeedValue(*doc, 8, 5, 2, ModeValueUnit) + ".");
    // The heading row uses index 0 throughout and ModeShortCode for each column. Its tab-separated
    // columns stand in the same order as those of the stop's row.
    EXPECT_EQ(lines[14], FormatDepthValue(*doc, 0, 3, 1, ModeShortCode) + "\t" +
                             FormatBottomTimeValue(*doc, 0, 3, 2, ModeShortCode) + "\t" +
                             FormatMValuePercentValue(*doc, Method, 0, 0, 3, 1, ModeShortCode) + "\t" +
                             FormatMGradientPercentValue(*doc, Method, 0, 0, 3, 1, ModeShortCode));
    const std::string compartment = " (" + FormatLeadingCompartmentValue(*doc, Method, 8, 1, 0, ModeValue) + ")";
    EXPECT_EQ(lines[17], FormatDepthValue(*doc, 5, 3, 1, ModeValue) + "\t" +
                             FormatBottomTimeValue(*doc, 5, 3, 2, ModeValue) + "\t" +
                             FormatMValuePercentValue(*doc, Method, 4, 6, 3, 1, ModeValue) + compartment + "\t" +
                             FormatMGradientPercentValue(*doc, Method, 4, 6, 3, 1, ModeValue) + compartment);
    // The air table's own stop, at one step of 3 m.
    EXPECT_EQ(lines[7], "Sosta " + FormatPlainNumberValue(*doc, 1, 1, 0, ModeFull) + " a " +
                            FormatPlainNumberValue(*doc, 3, 3, 1, ModeValue) +
                            " mt, per una durata di   5' e velocità di risalita a fine sosta -16.9 mt/'.");
    // The reserve for the ascent: 12 minutes at 20 litres a minute.
    EXPECT_NE(lines[8].find(FormatPlainNumberValue(*doc, 240, 4, 0, ModeValue) + " nlt (per una ventilazione"),
              std::string::npos);
    // The second dive names its surface interval; its tank change is told with it, not with the first dive.
    EXPECT_EQ(lines[19], "Immersione successiva " + FormatPlainNumberValue(*doc, 1, 1, 0, ModeFull) +
                             "con intervallo di superficie dopo l'immersione precedente di 15:00\" :");
    // The first dive's tank line must stay free of the change, although TankChangeCount is already
    // 1 while that line is written.
    EXPECT_EQ(lines[11].find("sostituzione"), std::string::npos);
    EXPECT_NE(lines[22].find(", a " + FormatBottomTimeValue(*doc, 12, 3, 2, ModeValueUnit) + " circa ("),
              std::string::npos);
    // Ends equal to TankChangeCount, so no change is left untold.
    EXPECT_EQ(doc->ReportedTankChange, 1);

    // The first dive's summary texts for the main window.
    const CurrentDiveValues& texts = main->CurrentDiveValues;
    // Dive times are seconds of the day: 9 * 3600 reads 09:00, and 8 * 60 more reads 09:08. The
    // texts stay with the first dive although the report goes on to a second.
    EXPECT_EQ(texts.DiveEntryTimeText, "09:00");
    EXPECT_EQ(texts.DiveExitTimeText, "09:08");
    EXPECT_EQ(texts.DiveEndGroupText, "F");
    // Durations here are in hours and minutes. The total runs from start sample 0 to end sample 8,
    // the bottom time only to ascent sample 4.
    EXPECT_EQ(texts.DiveTotalTimeText, "00:08");   // 08:00
    EXPECT_EQ(texts.DiveBottomTimeText, "00:04");  // 04:00
    // Four characters of the formatted depth are kept behind a leading space, which drops the
    // unit: 18 m becomes 18.0.
    EXPECT_EQ(texts.DiveMaxDepthText, " " + FormatDiveMaxDepthValue(*doc, 0, 5, 2, ModeValueUnit).substr(0, 4));
    EXPECT_EQ(texts.DiveTankVolumeText, FormatInitialTankVolumeValue(*doc, 0, 2, 0, ModeValue));

    // Rebuilding gives the same report.
    EXPECT_EQ(BuildDiveReport(*doc, Method, doc->Record.Number_of_samplings), last);
    // The second run starts again behind the same header lines and overwrites the first result, so
    // nothing is added twice.
    EXPECT_EQ(Lines(last), lines);
}

// The altitude sentence takes index 6, directly after the maximum depth, and moves the table lines
// down by one: the total time is at 9 here and at 8 in the Italian report. That line is compared
// whole, so the ascent time and gas reserve of the Italian text must not appear in it.
TEST_F(DiveReport, EnglishAltitudeAndTotalsLinesAreShort) {
    TwoDives();
    // Index 1 selects English and, with it, feet for the depths in the report.
    shared::State().Language.LanguageIndex = 1;
    main->AltitudeDive = 1;
    const int last = BuildDiveReport(*doc, Method, doc->Record.Number_of_samplings);
    const std::vector<std::string> lines = Lines(last);
    ASSERT_GT(lines.size(), 9u);
    EXPECT_EQ(lines[2], "First dive: ");
    EXPECT_EQ(lines[6],
              "An dive in quota is dealt with, whose depth fictitious motto to employ in the use of the charts "
              "is " +
                  FormatDiveMaxDepthSeaLevelValue(*doc, 0, 5, 2, ModeValueUnit) +
                  " and whose equivalent depth in sea is " +
                  FormatDiveMaxDepthCorrectedValue(*doc, 0, 5, 2, ModeValueUnit) + ".");
    EXPECT_EQ(lines[9], "Totale time " + FormatTotalDurationValue(*doc, 0, 5, 2, ModeValueUnit));
    // The depth's unit and the bottom time stand apart.
    EXPECT_TRUE(StartsWith(lines[5],
                           "Maximum depth " + FormatDiveMaxDepthValue(*doc, 0, 5, 2, ModeValueUnit) + ", bottom time "))
        << lines[5];
    // The stop depth is the table's own step in feet, 10, and not a conversion of its 3 m, which
    // would give about 9.8.
    EXPECT_TRUE(StartsWith(lines[8], "Stop " + FormatPlainNumberValue(*doc, 1, 1, 0, ModeFull) + " to " +
                                         FormatPlainNumberValue(*doc, 10, 3, 1, ModeValue) + " ft, for time   5'"))
        << lines[8];
    // The report shows the first dive's 18 m in feet; what a dive form takes stays in metres.
    EXPECT_EQ(main->CurrentDiveValues.DiveMaxDepthShownText, " 59.0");
    // 18 m is about 59.055 ft. The text shown above cuts that to 59.0, where rounding to one
    // decimal would give 59.1.
    EXPECT_EQ(main->CurrentDiveValues.DiveMaxDepthText, " 18.0");
}

TEST_F(DiveReport, UnfinishedReportWithPersonalCorrectionsAndAnIncompleteDive) {
    // The last sample is still at 18 m, so the dive has no surfacing and is not described. The 3
    // passed to the build is less than the 4 samples, which makes the report an unfinished one and
    // adds the line with the time reached, 3 min.
    SetSamples({0, 9, 18, 18}, {Level, Down, Down, Level}, {0, 1, 2, 3});
    doc->Record.Percentage_of_value_M = 90;
    doc->Record.Percentage_of_the_gradient_of_value_M = 80;
    const int last = BuildDiveReport(*doc, Method, 3);
    const std::vector<std::string> lines = Lines(last);
    // The first entry is taken from the result itself, so the opening sentence is not checked
    // here. Comparing the vectors whole also fixes the number of lines.
    const std::vector<std::string> expected = {
        lines[0],
        "I risultati del calcolo sono stati corretti adottando ulteriori criteri di sicurezza personalmente scelti e "
        "precisamente: " +
            FormatPersonalMValuePercentValue(*doc, 6, 2, ModeFull) + " e " +
            FormatPersonalGradientPercentValue(*doc, 6, 2, ModeFull) + ".",
        "Elaborazione attualmente in corso: relazione elaborata fino a " +
            FormatBottomTimeValue(*doc, 3, 3, 2, ModeValueUnit) + ".",
        "",
        "Prima immersione: ",
        "Immersione non descritta perchè non completata.",
        "",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(main->ReportDivesComplete, 0);
}

// The stop at 6 m is samples 3 and 4. The descent at 5 is joined to the stop's own line; the next
// one, at 7 after a level sample, gets a line to itself, and the final ascent at 9 adds none.
TEST_F(DiveReport, DescentsAfterAStopAreToldAndAStopEndingOnAnEmptyLineAddsNoRow) {
    // Down to 18 m, up to 6 m (a stop), down, level, down again, level, then up to the surface.
    SetSamples({0, 18, 18, 6, 6, 9, 9, 12, 12, 0, 0, 0},
               {Level, Down, Level, Up, Level, Down, Level, Down, Level, Up, Level, Level},
               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1});
    doc->DiveMaxDepth[0] = 18;
    doc->DiveAscentSample[0] = 2;
    const int last = BuildDiveReport(*doc, Method, doc->Record.Number_of_samplings);
    const std::vector<std::string> lines = Lines(last);
    ASSERT_GT(lines.size(), 6u);
    EXPECT_TRUE(StartsWith(lines[3], "Sosta ")) << lines[3];
    EXPECT_TRUE(lines[3].ends_with(", seguita da una discesa.")) << lines[3];
    EXPECT_EQ(lines[4], "Seguita da un'altra discesa.");
    EXPECT_TRUE(StartsWith(lines[5], "Ora di entrata ")) << lines[5];
    // The stop told at index 3 brings no row into the stop list, so the report closes with the
    // sentence for a dive without stops, third from the end.
    EXPECT_EQ(lines[lines.size() - 3], "Non sono state effettuate soste di decompressione.");
    EXPECT_EQ(doc->ReportLinesSecondCount, 3);
}

// After 390 header lines the opening lands at 391, a blank at 392, the dive heading at 393 and the
// stop at 394. From 395 on, further text is joined to that one line, which therefore begins with
// the entry time and runs through the second dive to its last sentence.
TEST_F(DiveReport, LinesStopAt395AndFurtherTextIsAppendedThere) {
    TwoDives();
    doc->ComputedReportLines = 390;
    const int last = BuildDiveReport(*doc, Method, doc->Record.Number_of_samplings);
    EXPECT_EQ(last, ReportLineCapacity - 1);
    EXPECT_TRUE(StartsWith(doc->ReportLines[391], "Calcolo in tempo reale")) << doc->ReportLines[391];
    EXPECT_EQ(doc->ReportLines[392], "");
    EXPECT_EQ(doc->ReportLines[393], "Prima immersione: ");
    const std::string& tail = doc->ReportLines[395];
    EXPECT_TRUE(StartsWith(tail, "Ora di entrata ")) << tail;
    EXPECT_TRUE(tail.ends_with("Non sono state effettuate soste di decompressione.")) << tail;
    EXPECT_NE(tail.find("Immersione successiva "), std::string::npos);
}

TEST_F(DiveReport, CustomMethodInDiagnosticModeListsItsConstants) {
    vcl::SetDecimalSeparator('.');
    // The list of constants is requested by diagnostic mode, the enabled custom method, that
    // method's index as the reported one, and a model file path. Clearing just the path, at the
    // end of the test, is enough to bring back the ordinary opening.
    shared::State().DiagnosticMode = true;
    shared::State().OptionFlags.CustomMethodEnabled = true;
    const int custom = shared::State().OptionFlags.CustomMethodIndex;
    main->CustomModelPath = "modello.txt";
    DecoMethodTable.AscentSpeedText[custom] = "10 mt/'";
    // The report writes one row per compartment counted here, so entries 0 and 1 need values.
    DecoMethodTable.CompartmentCount[custom] = 2;
    DecoMethodTable.HalfTime[custom][0] = 5, DecoMethodTable.K[custom][0] = 0.5f;
    DecoMethodTable.M0[custom][0] = 2, DecoMethodTable.DM[custom][0] = 1;
    DecoMethodTable.HalfTime[custom][1] = 10, DecoMethodTable.K[custom][1] = 0.25f;
    // 3.033f has no exact binary form; with 15 significant digits it prints as 3.03299999237061,
    // while 0.5 and 0.25 come out as written. The b of a row is the reciprocal of DM: 1 for DM 1,
    // 0.5 for DM 2.
    DecoMethodTable.M0[custom][1] = 3.033f, DecoMethodTable.DM[custom][1] = 2;
    SetSamples({0, 0}, {Level, Level}, {0, 1});
    const int last = BuildDiveReport(*doc, custom, 2);
    const std::vector<std::string> lines = Lines(last);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "Calcolo in tempo reale della decompressione effettuato con velocità di risalita (in mare) "
              "10 mt/' e " +
                  FormatStopPressureDifferenceValue(*doc, custom, 5, 3, ModeFull) +
                  ". Metodo caratterizzato dai seguenti parametri:");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "TE=5 min K=0.5 1/sec Mo=2 kcq DM=1 inc a=0.948300717168491 bar b=1 1/inc");
    EXPECT_TRUE(StartsWith(lines[3], "TE=10 min K=0.25 1/sec Mo=3.03299999237061 kcq DM=2 inc a=")) << lines[3];
    EXPECT_TRUE(lines[3].ends_with(" bar b=0.5 1/inc")) << lines[3];
    EXPECT_EQ(lines[4], "");

    // The constants follow the system's decimal separator.
    vcl::SetDecimalSeparator(',');
    BuildDiveReport(*doc, custom, 2);
    // ReportLines[7] is the first compartment's row, index 2 behind the four header lines. Only
    // the separator inside the numbers differs from the earlier text.
    EXPECT_EQ(doc->ReportLines[7], "TE=5 min K=0,5 1/sec Mo=2 kcq DM=1 inc a=0,948300717168491 bar b=1 1/inc");

    // Another method, or no model file, gets the ordinary opening.
    main->CustomModelPath.clear();
    BuildDiveReport(*doc, custom, 2);
    EXPECT_TRUE(StartsWith(doc->ReportLines[5], "Calcolo in tempo reale della decompressione effettuato col metodo"));
}
