/*
 * Exercises the profile document from opening to saving. Given a path, the constructor reads and
 * computes the file, marks it refused, or, when the file is missing, starts a traced profile from
 * the dive parameters. Tests of a single step build an unfilled document instead, set its record
 * and call that step directly. Much of the input and output travels through global state
 * (profile::State().Main, DiveState and DecoMethodTable), so the globals must be set before a
 * document is opened, and what one opening leaves there can reach the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "GfsFixtures.h"
#include "common/GasMixtures.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileOpening.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/simulation/DiveParameters.h"
#include "support/fixture.h"
#include "support/method_tables.h"

using namespace common;
using namespace profile;

namespace {

// Open runs the whole opening inside the constructor, while Empty gives a bare document on the
// same global main members that an opening uses.
class ImmersioneTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // Done before a test makes its document, because opening a file already computes the
        // profile with the converted coefficients.
        ConvertEveryMethodToAB();
    }
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. A failed write marks the test as failed, yet the path is still returned.
    std::string Saved(const GfsRecord& r, const std::string& name) {
        const std::string path = Scratch(name);
        EXPECT_TRUE(WriteGfsFile(r, path));
        return path;
    }
    std::unique_ptr<Immersione> Open(const std::string& path) { return std::make_unique<Immersione>(path); }
    std::unique_ptr<Immersione> Empty() { return std::make_unique<Immersione>(profile::State().Main); }
};

}  // namespace

TEST_F(ImmersioneTest, AMissingFileGivesANewProfileBreathingTheChosenMixture) {
    profile::DiveState().DiveParameters.SampleCount = 30;
    // The rest of the mixture is taken as oxygen: 1 - 0.68 = 0.32, which is checked for the 30
    // samples below.
    profile::DiveState().DiveParameters.InertFraction = 0.68f;
    profile::DiveState().DiveParameters.MixtureName = "Nitrox 32";
    profile::DiveState().CurrentMixture = 32;
    profile::DiveState().SensorChannels.FirstRawSample = {60000, 10577, 20000, 30000};
    // The dive-computer panel's readings become the traced samples.
    profile::State().Main.LiveRawSample = {60000, 10577, 20000, 30000};
    auto doc = Open(Scratch("new.gfs"));
    EXPECT_EQ(doc->TracingMode, 1);
    EXPECT_EQ(doc->TracedSample, 0);  // the constructor computes the first sample
    EXPECT_EQ(doc->Record.Number_of_samplings, 30);
    EXPECT_EQ(GasMixtureTable.CurrentMixture, 32);
    EXPECT_STREQ(doc->Record.Name_of_the_gas_mixture, "Nitrox 32");
    for (int s = 0; s < 30; ++s) {
        ASSERT_EQ(doc->Record.Flags[s], '0');
        ASSERT_EQ(doc->Record.Running_number_of_the_gas_mixture[s], 32);
        ASSERT_FLOAT_EQ(doc->NitrogenFraction(s), 0.68f);
        ASSERT_FLOAT_EQ(doc->GasFraction(GasOxygen, s), 0.32f);
    }
    EXPECT_EQ(doc->Record.Initial_Value0, 0);
    EXPECT_EQ(doc->Record.Initial_ValueM[3][3], 0);
    // Raw 10577 of 0..65535 over 0.001..6.4 kg/cm².
    EXPECT_NEAR(doc->SampleAmbientPressure[0], 0.001 + 6.399 * 10577 / 65535, 1e-5);
    // The first traced reading, about 1.034 kg/cm², is also taken as the pressure of the site.
    EXPECT_NEAR(doc->SiteAtmosphericPressure, doc->SampleAmbientPressure[0], 1e-6);
}

// The text is parsed into signed decimal degrees and is also kept unchanged in the record.
TEST_F(ImmersioneTest, CoordinatesOfANewProfileComeFromTheParametersText) {
    profile::DiveState().DiveParameters.SampleCount = 2;
    profile::DiveState().DiveParameters.LatLong = "Lat44  6 30.50 N-Lon  9 49  0.00 O";
    profile::DiveState().SensorChannels.FirstRawSample = {60000, 10577, 20000, 30000};
    auto doc = Open(Scratch("new.gfs"));
    // The seconds 30.50 enter as 30 whole seconds and 50 hundredths, giving about 44.1085 degrees.
    // The second sample is read, so the position must reach beyond the first.
    EXPECT_NEAR(doc->Record.Running_Latitude[1], 44 + 6 / 60.0 + 30 / 3600.0 + 50 / 360000.0, 1e-4);
    // The final O makes the longitude negative: 9 degrees and 49 minutes become about -9.8167.
    EXPECT_NEAR(doc->Record.Running_Longitude[1], -(9 + 49 / 60.0), 1e-4);
    EXPECT_STREQ(doc->Record.Latitude_and_longitude, "Lat44  6 30.50 N-Lon  9 49  0.00 O");
}

TEST_F(ImmersioneTest, AFileIsReadComputedAndWrittenBackByteForByte) {
    GfsRecord r = gfsfixtures::AirSquareDive();
    r.Initial_ValueM[0][0] = 0;
    // A method the program computes: a record naming another opens on one that it does, and is saved with it.
    r.Number_of_used_decompression_algorithm = 9;
    const std::string path = Saved(r, "square.gfs");
    auto doc = Open(path);
    ASSERT_FALSE(doc->OpenRefused);
    EXPECT_EQ(doc->TracingMode, 0);
    // A file's profile is computed to its end during the opening, unlike a tracing, which stands
    // at sample 0 at this point.
    EXPECT_EQ(doc->TracedSample, r.Number_of_samplings);
    EXPECT_EQ(profile::State().Main.TensionReportsProfile, path);
    EXPECT_EQ(profile::State().OpenedFileSize, 0);
    const std::string copy = Scratch("copy.gfs");
    // This writes from the document, whereas Saved wrote from the bare record, so a field altered
    // by opening or computing would show up as a differing byte.
    ASSERT_TRUE(WriteGfsFile(*doc, copy));
    const std::string written = ReadText(copy), original = ReadText(path);
    // Sizes are compared first because the loop indexes both texts by the length of one.
    ASSERT_EQ(written.size(), original.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i], original[i]) << "first difference at byte " << i;
}

TEST_F(ImmersioneTest, ARefusedFileIsReportedAndMarked) {
    const std::string path = WriteText(Scratch("short.gfs"), std::string(100, 'x'));
    // Must exist before the opening, since the refusal is reported while the constructor runs.
    CollectedFindings findings;
    auto doc = Open(path);
    EXPECT_TRUE(doc->OpenRefused);
    ASSERT_EQ(findings.Findings().size(), 1u);
    // The message has to state the size found, here the 100 bytes just written.
    EXPECT_NE(findings.Findings()[0].Text.En.find("100 bytes"), std::string::npos);
}

TEST_F(ImmersioneTest, InitialValuesOfTheRecord) {
    auto doc = Empty();
    // The first initial value is a difference from sea-level pressure: 1.033 - 0.1 = 0.933 kg/cm².
    doc->Record.Initial_Value0 = -0.1f;
    EXPECT_TRUE(CheckInitialValues(*doc));
    EXPECT_FLOAT_EQ(doc->SiteAtmosphericPressure, 0.933f);

    auto other = Empty();
    other->Record.Initial_Value1 = 0.01f;
    other->Record.Initial_ValueM[1][2] = -0.05f;  // copied, but a negative value does not count
    EXPECT_TRUE(CheckInitialValues(*other));
    // The second initial value is added to the standard weight of sea water: 1.02564265 + 0.01 =
    // 1.03564265. That value alone makes the check return true.
    EXPECT_NEAR(other->Record.Specific_weight_of_water_kilogram_on_liter, 1.03564265, 1e-6);
    EXPECT_FLOAT_EQ(profile::State().Main.InitialTensionMatrix[1][2], -0.05f);
    auto none = Empty();
    // The same negative tension on its own: with no other initial value in the record, the answer
    // is false.
    none->Record.Initial_ValueM[1][2] = -0.05f;
    EXPECT_FALSE(CheckInitialValues(*none));

    // Recording keeps only differences above 0.0009.
    auto rec = Empty();
    // Pressure and water are set slightly off their standards on purpose: 1.0335 - 1.033 = 0.0005
    // and 1.026 - 1.02564 = 0.00036 both stay under the limit and are recorded as 0.
    rec->SampleAmbientPressure[0] = 1.0335f;
    rec->Record.Specific_weight_of_water_kilogram_on_liter = 1.026f;
    rec->Record.Running_Percentage_in_volume[GasNitrogen][0] = 0.78f;
    // Tensions are recorded as the excess over the nitrogen breathed at the surface, 0.78 *
    // 1.0335. The 0.1 of the first compartment is kept and the 0.0005 of the second is dropped.
    rec->CompartmentTension[1][0][0] = 0.78f * 1.0335f + 0.1f;
    rec->CompartmentTension[1][1][0] = 0.78f * 1.0335f + 0.0005f;
    EXPECT_TRUE(RecordInitialValues(*rec));
    EXPECT_EQ(rec->Record.Initial_Value0, 0);
    EXPECT_EQ(rec->Record.Initial_Value1, 0);
    EXPECT_NEAR(rec->Record.Initial_ValueM[1][0], 0.1, 1e-6);
    EXPECT_EQ(rec->Record.Initial_ValueM[1][1], 0);
    ClearInitialValues(*rec);
    EXPECT_EQ(rec->Record.Initial_ValueM[1][0], 0);
}

TEST_F(ImmersioneTest, GivenInitialTensionsAreFlaggedPerMethodAboveTheThreshold) {
    // The two values lie on either side of -0.001: -0.0005 leaves method 2 unflagged and -0.002
    // flags it. The sign does not matter to the flag here, as a negative tension still counts as
    // given.
    for (const float value : {-0.0005f, -0.002f}) {
        GfsRecord r = gfsfixtures::AirSquareDive();
        r.Initial_ValueM[0][0] = 0;
        r.Initial_ValueM[2][3] = value;
        auto doc = Empty();
        doc->Record = r;
        PrepareWorkingValues(*doc, profile::State().DecoTableChoices);
        EXPECT_EQ(doc->InitialTensionsPresent[2], value < -0.001f ? 1 : 0) << value;
        EXPECT_EQ(doc->InitialTensionsPresent[3], 0);
    }
    // With a saturation chain pending, method 3 is flagged although it was not in the loop above,
    // while method 0, not being enabled, stays at 0.
    profile::State().Main.SaturationChainPending = 1;
    auto doc = Empty();
    doc->Record = gfsfixtures::AirSquareDive();
    PrepareWorkingValues(*doc, profile::State().DecoTableChoices);
    EXPECT_EQ(doc->InitialTensionsPresent[3], 1);
    EXPECT_EQ(doc->InitialTensionsPresent[0], 0) << "a method not enabled";
}

TEST_F(ImmersioneTest, ASiteBelowSeaLevelPressureIsFreshWater) {
    GfsRecord r = gfsfixtures::AirSquareDive();
    // Raw samples of this channel are thousandths of a kg/cm², and the first one sets the site's
    // pressure.
    r.Samples[1][0] = 950;  // 0.95 kg/cm²
    auto doc = Empty();
    doc->Record = r;
    PrepareWorkingValues(*doc, profile::State().DecoTableChoices);
    EXPECT_FLOAT_EQ(doc->Record.Specific_weight_of_water_kilogram_on_liter, 1.0f);
    EXPECT_FLOAT_EQ(doc->AscentMethodAmbientPressure[7][360], 0.95f);
    // With water at 1.0 this is (9.5 + 1.0) / 100 - 0.095 = 0.010 kg/cm².
    EXPECT_NEAR(doc->PressurePerMetreRatio, (0.95 * 10 + 1.0) / 100 - 0.095, 1e-6);
    EXPECT_FLOAT_EQ(doc->PressureScaleRatio, 0.1f);
}

// One 60-second sample after 23:59:30 is 00:00:30 of the next day, so the seconds returned are 30,
// the hour wraps to 0 and the day number rises by one.
TEST_F(ImmersioneTest, SampleClockCarriesOnceIntoTheNextDay) {
    auto doc = Empty();
    doc->Record.Interval_between_samplings_seconds = 60;
    doc->StartHour = 23;
    doc->StartMinute = 59;
    doc->StartSecond = 30;
    profile::State().Main.ProfileStartDay = 739267;
    EXPECT_EQ(SplitElapsedTime(*doc, 1), 30);
    EXPECT_EQ(doc->DiveClockDay[0], 739268);
    EXPECT_EQ(doc->DiveClockHour[0], 0);
    EXPECT_EQ(doc->ElapsedMinutes, 1);

    std::strcpy(doc->Record.Date_and_hour, "2024-01-01 23-59-30");
    // This time is counted from the record's date text: 23:59:30 is 86370 seconds into day 739267,
    // and two samples of 60 seconds add 120.
    EXPECT_EQ(SampleTimeSeconds(*doc, 2), 739267LL * 86400 + 86370 + 120);
}

TEST_F(ImmersioneTest, AnIntervalBeyondTheIntRangeStopsTheClockAtItsLimit) {
    // The opening refuses such a record; a record set in memory (a tracing, a test) still computes defined times.
    auto doc = Empty();
    doc->Record.Interval_between_samplings_seconds = 1e10f;
    // 360 samples of 1e10 seconds far exceed an int, so the elapsed seconds stop at 2147483647,
    // and the days follow from that limit: 2147483647 / 86400 gives 24855 whole days.
    SplitElapsedTime(*doc, 360);
    EXPECT_EQ(doc->ElapsedSeconds, 2147483647);
    EXPECT_EQ(doc->ElapsedDays, 24855);
    std::strcpy(doc->Record.Date_and_hour, "2024-01-01 00-00-00");
    // The 64-bit time is not cut at the int limit, so a single interval of 1e10 seconds is still
    // added exactly.
    EXPECT_EQ(SampleTimeSeconds(*doc, 1), 739267LL * 86400 + 10000000000LL);
    // At 3e38 seconds even 64 bits are too few, and the result stops at their maximum.
    doc->Record.Interval_between_samplings_seconds = 3e38f;
    EXPECT_EQ(SampleTimeSeconds(*doc, 360), std::numeric_limits<std::int64_t>::max());
}

TEST_F(ImmersioneTest, RawOutputsBeyondTheIntRangeHoldTheSampleAtTheLimit) {
    // A channel calibrated with outputs no 32-bit sample reaches: the held sample stops at the int range.
    GfsRecord r = gfsfixtures::DeepDive();
    // Both ends of the output range lie below the 32-bit minimum, so whatever value is held must
    // end at that minimum. The second pair does the same above the maximum.
    r.SensorMinOutput[0] = -3e38f;
    r.SensorMaxOutput[0] = -1e38f;
    EXPECT_EQ(HeldChannelRaw(r, 0, 5), std::numeric_limits<std::int32_t>::min());
    r.SensorMinOutput[0] = 1e38f;
    r.SensorMaxOutput[0] = 3e38f;
    EXPECT_EQ(HeldChannelRaw(r, 0, 5), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ChannelRaw(r, 0, r.SensorMaxValue[0]), std::numeric_limits<std::int32_t>::max());
}

// Selecting also writes the method's number into the record, so a save made afterwards carries the
// choice.
TEST_F(ImmersioneTest, SelectingAMethodCaptionsIt) {
    auto doc = Empty();
    SelectDecoMethod(*doc, 9);
    EXPECT_EQ(doc->SelectedMethod, 9);
    EXPECT_EQ(doc->Record.Number_of_used_decompression_algorithm, 9);
    EXPECT_EQ(doc->MethodCaption, DecoMethodTable.MethodName[9] + "-20->7mt/'");
}

TEST_F(ImmersioneTest, XmlTagsNameEveryFieldInRecordOrder) {
    // Set before SetXmlTexts, which builds the root element's attributes from these two texts.
    profile::State().Main.XmlSchemaLocationText = "schema.xsd";
    profile::State().Main.XmlGenerationTimeText = "2026-12-16T10:00:00";
    auto doc = Empty();
    SetXmlTexts(*doc);
    // The terms are consecutive groups of fields, 67 in total. The index 9 checked below is
    // therefore the second field of the group of 16, and the last tag closes the final group of
    // 16. Each pair holds the opening and the closing tag.
    ASSERT_EQ(doc->XmlFieldTags.size(), 8u + 16 + 4 + 10 + 8 + 5 + 16);
    EXPECT_EQ(doc->XmlFieldTags.front().first, "<Interval_between_samplings_seconds>");
    EXPECT_EQ(doc->XmlFieldTags[9].second, "</Minimal_value_in_output_of_the_sensor_immersion_pressure>");
    EXPECT_EQ(doc->XmlFieldTags.back().first, "<Initial_ValueM15>");
    EXPECT_EQ(doc->XmlRootTag[0], "<ZeviVaz>");
    EXPECT_NE(doc->XmlDatarootTag[0].find(
                  "  xsi:noNamespaceSchemaLocation=\"schema.xsd\" generated=\"2026-12-16T10:00:00\">"),
              std::string::npos);
}

TEST_F(ImmersioneTest, OpeningAppliesTheStateOfAChainedDiveOnlyWithoutRecordedValues) {
    GfsRecord r = gfsfixtures::AirSquareDive();
    // Leaves the record without initial values, the condition under which the chained state is
    // loaded into the matrix as it stands.
    r.Initial_ValueM[0][0] = 0;
    // Every method's first compartment starts 0.25 kg/cm² above the nitrogen breathed.
    std::string row = "0.250000\t";
    for (int c = 1; c < 16; ++c)
        row += "0.000000\t";
    // The state file holds two lines with one number each, then 16 rows of 16 tab-separated
    // tensions, one row per method.
    std::string state = "1.033\r\n1.026\r\n";
    for (int m = 0; m < 16; ++m)
        state += row + "\r\n";
    auto& matrix = profile::State().Main.InitialTensionMatrix;
    const int m = 2;
    ASSERT_TRUE(DecoMethodTable.MethodEnabled[m]);

    // The state file beside a profile in the user's documents is loaded into the matrix.
    const std::string path = documentsDir + "/plain.gfs";
    ASSERT_TRUE(WriteGfsFile(r, path));
    WriteText(documentsDir + "/plain.txt", state);
    // The baseline is opened from a scratch file with no state file beside it, and before the
    // chained one, while the matrix holds nothing from this state.
    const float air = Open(Saved(r, "air.gfs"))->CompartmentTension[m][0][0];
    auto chained = Open(path);
    EXPECT_FLOAT_EQ(matrix[m][0], 0.25f);
    EXPECT_NEAR(chained->CompartmentTension[m][0][0], air + 0.25f, 1e-5);

    // A reopened import deletes the state instead of loading it.
    matrix[m][0] = 0;
    profile::State().Main.ReopenAfterImport = 1;
    Open(path);
    EXPECT_EQ(matrix[m][0], 0);
    EXPECT_FALSE(std::filesystem::exists(documentsDir + "/plain.txt"));

    // A profile with recorded tensions keeps, per compartment, the higher of its own and the chain's, and leaves
    // the state file where it is.
    WriteText(documentsDir + "/given.txt", state);
    // Compartment 1 has 0.125 of its own against 0 in the chain, compartment 0 has nothing against
    // 0.25, so the matrix takes one value from each source.
    r.Initial_ValueM[m][1] = 0.125f;
    const std::string given = documentsDir + "/given.gfs";
    ASSERT_TRUE(WriteGfsFile(r, given));
    Open(given);
    EXPECT_FLOAT_EQ(matrix[m][0], 0.25f);
    EXPECT_EQ(matrix[m][1], 0.125f);
    EXPECT_TRUE(std::filesystem::exists(documentsDir + "/given.txt"));
    // The state file is still there, so this opening weighs 0.5 of the record against 0.25 of the
    // chain and the record's value wins.
    r.Initial_ValueM[m][0] = 0.5f;
    std::filesystem::remove(given);
    ASSERT_TRUE(WriteGfsFile(r, given));
    Open(given);
    EXPECT_EQ(matrix[m][0], 0.5f);
    EXPECT_EQ(matrix[m][1], 0.125f);
}

TEST_F(ImmersioneTest, ARepetitiveDiveWhoseRecordOnlyStatesItsSiteStartsFromTheChainedState) {
    // An air dive at sea level, an hour at the surface, then a dive whose record holds the initial values an importer
    // writes for its site: a 2000 m lake (0.803 kg/cm²) or fresh water at sea level. The chain's state for method 9,
    // compartment 5 (kg/cm² above air at the site) must reach the second dive's start.
    const int m = 9, c = 5;
    ASSERT_TRUE(DecoMethodTable.MethodEnabled[m]);
    ASSERT_LT(c, MethodCompartments(m));
    const float above = 0.2849f;
    std::string state = "1.033\r\n1.026\r\n";
    for (int mm = 0; mm < 16; ++mm) {
        for (int cc = 0; cc < 16; ++cc)
            state += cc == c ? "0.284900\t" : "0.000000\t";
        state += "\r\n";
    }
    struct Site {
        const char* name;
        float surface;  // kg/cm²
        float freshWater;
    };
    // Sea first: a record without initial values keeps the matrix the previous opening left.
    for (const Site site : {Site{"sea", 1.033f, 0}, Site{"altitude", 0.803f, 0}, Site{"lake", 1.033f, 1}}) {
        SCOPED_TRACE(site.name);
        GfsRecord r = gfsfixtures::AirSquareDive();
        r.Initial_ValueM[0][0] = 0;
        r.Number_of_used_decompression_algorithm = m;
        // For the altitude site the shift is 1.033 - 0.803 = 0.230, so each recorded pressure
        // drops by 230 thousandths. The added 0.5 rounds to the nearest unit before the cast cuts
        // the fraction. For the other sites the shift is 0 and the samples stay as they are.
        const float shift = 1.033f - site.surface;
        for (int s = 0; s < r.Number_of_samplings; ++s)
            r.Samples[1][s] -= static_cast<std::int32_t>(shift * 1000 + 0.5f);
        if (shift != 0)
            r.Initial_Value0 = site.surface - 1.033f;
        if (site.freshWater != 0)
            r.Initial_Value1 = static_cast<float>(1.0 - 1.02564265408);
        // Opened alone, the same record gives the tension without the chain, so the later
        // comparison isolates what the state file adds.
        const float air = Open(Saved(r, std::string(site.name) + "-alone.gfs"))->CompartmentTension[m][c][0];
        EXPECT_NEAR(air, 0.78f * site.surface, 2e-3);

        const std::string path = documentsDir + "/" + site.name + ".gfs";
        ASSERT_TRUE(WriteGfsFile(r, path));
        WriteText(documentsDir + "/" + site.name + ".txt", state);
        auto chained = Open(path);
        EXPECT_NEAR(chained->CompartmentTension[m][c][0], air + above, 1e-5);
        // Fixed figures check the sum independently of the baseline: 0.78 * 0.803 + 0.2849 is
        // about 0.911 at altitude, and 0.78 * 1.033 + 0.2849 about 1.0906 in fresh water.
        if (site.surface < 1) {
            EXPECT_NEAR(chained->CompartmentTension[m][c][0], 0.9113f, 2e-3);
        } else if (site.freshWater != 0) {
            EXPECT_NEAR(chained->CompartmentTension[m][c][0], 1.0906f, 2e-3);
        }
        // The record's site still applies.
        if (site.freshWater != 0) {
            EXPECT_FLOAT_EQ(chained->Record.Specific_weight_of_water_kilogram_on_liter, 1.0f);
        }
        if (shift != 0) {
            EXPECT_FLOAT_EQ(chained->SiteAtmosphericPressure, site.surface);
        }
    }
}

TEST_F(ImmersioneTest, CalibrationOfMethod12HappensOncePerRunInDiagnosticMode) {
    const std::string path = Saved(gfsfixtures::AirSquareDive(), "cal.gfs");
    // Read before the openings, because the calibration changes the global method table and not
    // the document.
    const float m0 = DecoMethodTable.M0[12][3];
    profile::State().Main.CalibrationEnabled = true;
    Open(path);
    EXPECT_EQ(DecoMethodTable.M0[12][3], m0) << "diagnostic mode off";
    ASSERT_TRUE(DecoMethodTable.MethodEnabled[12]);
    ASSERT_TRUE(IsDplMethod(12));
    shared::State().DiagnosticMode = true;
    // Opened twice on purpose: a second calibration would give 0.88 * 0.88 = 0.7744 of the
    // starting value instead of 0.88.
    Open(path);
    Open(path);
    EXPECT_FLOAT_EQ(DecoMethodTable.M0[12][3], m0 * 0.88f);
    EXPECT_EQ(profile::State().Main.CaptionAppendix, " Dpl8 New");
}

TEST_F(ImmersioneTest, ATracedNitroxProfileSavedAndReopenedComputesTheTracedTensions) {
    const int samples = 12;
    profile::DiveState().DiveParameters.SampleCount = samples;
    profile::DiveState().DiveParameters.InertFraction = 0.68f;
    profile::DiveState().DiveParameters.MixtureName = "Nitrox 32";
    profile::DiveState().CurrentMixture = 32;
    profile::DiveState().SensorChannels.FirstRawSample = {60000, 10577, 20000, 30000};
    // The constructor computes sample 0 from these live readings, so they must be in place before
    // the opening.
    profile::State().Main.LiveRawSample = {60000, 10577, 20000, 30000};
    auto traced = Open(Scratch("traced.gfs"));
    ASSERT_EQ(traced->TracingMode, 1);
    // Down to about 30 m and back, one sample per tick.
    for (int s = 1; s < samples; ++s) {
        // The pressure reading climbs by 3100 a tick to 10577 + 5 * 3100 = 26077 at ticks 5 and 6,
        // then falls back to 10577 at tick 11.
        profile::State().Main.LiveRawSample[1] = 10577 + 3100 * std::min(s, samples - 1 - s);
        // In a tracing each call computes one more sample from the live readings, so 11 calls
        // after the constructor's sample 0 end at sample 11.
        ComputeProfile(*traced);
    }
    ASSERT_EQ(traced->TracedSample, samples - 1);
    const int m = 9;
    ASSERT_TRUE(DecoMethodTable.MethodEnabled[m]);
    // Air saturation at the surface, whatever the gas breathed.
    EXPECT_NEAR(traced->CompartmentTension[m][0][0], 0.78 * traced->SampleAmbientPressure[0], 1e-5);

    // The tracing's save writes through the document's own writer.
    std::string path = Scratch("saved-0.gfs");
    ASSERT_TRUE(WriteGfsFile(*traced, path));
    // Each round saves the document it has just reopened and the next round opens that copy, so a
    // small drift in saving or reading would build up and break the exact comparison with the
    // traced tensions.
    for (int round = 1; round <= 3; ++round) {
        auto reopened = Open(path);
        ASSERT_EQ(reopened->TracingMode, 0);
        for (int s = 0; s < samples; ++s)
            for (int c = 0; c < DecoMethodTable.CompartmentCount[m]; ++c)
                ASSERT_EQ(reopened->CompartmentTension[m][c][s], traced->CompartmentTension[m][c][s])
                    << "round " << round << " sample " << s << " compartment " << c;
        // The start tensions are at 0.78 while the gas breathed has 0.68 nitrogen, a gap of about
        // 0.10 kg/cm². That gap must not be taken for initial tensions given by the record.
        EXPECT_EQ(reopened->InitialTensionsPresent[m], 0) << "air tensions are not given ones";
        path = Scratch("saved-" + std::to_string(round) + ".gfs");
        ASSERT_TRUE(WriteGfsFile(*reopened, path));
    }
}
