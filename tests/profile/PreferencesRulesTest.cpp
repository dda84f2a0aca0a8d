// The numbers, ranges and texts of the new-profile parameters on their own: the dialog's formatter and number
// reading, durations and sampling, altitude and water, the previous-dive group, the sensor table, the limits
// page and the summary file's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/ParameterRules.h"
#include "profile/simulation/PreferencesPages.h"
#include "profile/simulation/SelfLimits.h"
#include "support/fixture.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

// Checks the new-profile parameter rules as plain calls against literal expectations, with no
// window opened. Most tests walk a table of inputs and expected results, then try the odd cases
// one by one. The rules share state outside their arguments: the decimal separator, the language
// index and the gas mixture table, which tests set before the calls that depend on them. The
// closing summary test joins the rules up, since loading a saved list runs number reading,
// clamping, the sampling calculation and the altitude rule on one parameter record.
class PreferencesRules : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // Set after the base set-up, so each test starts with a point even though some tests
        // switch the separator to a comma. The expected texts below are written with a point and
        // would fail otherwise.
        vcl::SetDecimalSeparator('.');
    }
};

// Digits past the last decimal are dropped, not rounded: 0.61 x 735.5574 is 448.69 and gives
// "448.6". The width is a minimum filled with spaces on the left, so 180 in width 7 becomes "
// 180.00".
TEST_F(PreferencesRules, FormatFixedPrefsTruncatesPadsAndCutsTheGivenDecimal) {
    struct Case {
        float value;
        double factor;
        unsigned width, decimals;
        const char* text;
    } cases[] = {
        {14, 1, 5, 2, "14.00"},
        {0.5f, 1, 5, 2, " 0.50"},
        {-0.25f, 1, 5, 2, "-0.25"},
        {-3.5f, 1, 5, 1, " -3.5"},
        // The decimal the field gave, not the float's 1.02600002 or 1.03299999.
        {1.026f, 1, 10, 8, "1.02600000"},
        {1.033f, 1, 10, 8, "1.03300000"},
        // mbar and mmHg at sea level and at the lowest pressure the dialog takes.
        {1.033f, 980.6625823872708, 4, 0, "1013"},
        {1.033f, 735.5574267104129, 5, 1, "759.8"},
        {0.61f, 980.6625823872708, 4, 0, " 598"},
        {0.61f, 735.5574267104129, 5, 1, "448.6"},
        {180, 1, 7, 2, " 180.00"},
        {90, 1, 6, 1, "  90.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFixedPrefs(c.value, c.factor, c.width, c.decimals), c.text) << c.value;
}

// Reading stops at the first character that cannot continue a number, and what was read so far
// counts: "12.5abc" is 12.5 and "7e" is 7. A comma ends the number too, so "1,5" is 1 under either
// separator. Text with no usable number gives 0 rather than an error.
TEST_F(PreferencesRules, FieldsReadWithAPointWhateverTheSystemSeparator) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"  12.5", 12.5f}, {"12.5abc", 12.5f}, {"abc", 0},   {"", 0},   {"   ", 0},       {"1,5", 1},  {"-3", -3},
        {".5", 0.5f},      {"-", 0},           {"1e2", 100}, {"7e", 7}, {"+4.25", 4.25f}, {"1e99", 0},  // beyond a
                                                                                                        // float: not a
                                                                                                        // number
    };
    for (char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (const Case& c : cases)
            EXPECT_FLOAT_EQ(ReadParameterNumber(c.text), c.value) << c.text << " " << separator;
    }
    // "abc" reads 0 and is then raised to the minimum; a maximum holds after the minimum.
    EXPECT_FLOAT_EQ(ClampParameter(ReadParameterNumber("abc"), 6, 180), 6);
    EXPECT_FLOAT_EQ(ClampParameter(200, 6, 180), 180);
    EXPECT_FLOAT_EQ(ClampParameter(50, 6, 180), 50);
}

// The count is the duration in seconds over the interval, cut to a whole number, plus one for the
// sample at time 0: 60 min at 10 s is 3600 / 10 + 1 = 361. The smallest interval is a sixth of the
// duration in minutes, which makes exactly 361 samples. With 5 s the quotient would give 721, so
// the count stops at 361.
TEST_F(PreferencesRules, DurationAndIntervalGiveTheSamples) {
    struct Case {
        float duration, interval;
        float intervalMin;
        int samples;
    } cases[] = {
        {60, 10, 10, 361},  {60, 20, 10, 181},
        {180, 30, 30, 361}, {60.2f, 10.033334f, 10.033334f, 360},  // the float interval is a hair long
        {6, 10, 1, 37},     {60, 5, 10, 361},                      // more than a profile holds: the most it holds
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(IntervalMinFor(c.duration), c.intervalMin, 1e-4) << c.duration;
        EXPECT_EQ(SampleCountFor(c.duration, c.interval), c.samples) << c.duration << " " << c.interval;
    }
}

// Height does not follow pressure linearly: 0.0005 below sea level gives 3.8 m, and at that rate
// 0.61 would give about 3200 m instead of 4186. The water density is corrected to suit the
// pressure: 1.026 becomes 1.0 at 0.61, and 1.0 becomes 1.026 at sea level, while 1.1 just below
// sea level is kept.
TEST_F(PreferencesRules, AtmosphericPressureGivesAltitudeAndWater) {
    const float air = DiveParametersData().AirDensity;
    EXPECT_NEAR(AltitudeFor(0.61f, air), 4186, 1);
    EXPECT_FLOAT_EQ(AltitudeFor(SeaLevelPressure, air), 0);
    EXPECT_NEAR(AltitudeFor(1.0325f, air), 3.8, 0.1);
    EXPECT_FLOAT_EQ(WaterDensityFor(0.61f, 1.026f), 1.0f);
    EXPECT_FLOAT_EQ(WaterDensityFor(SeaLevelPressure, 1.0f), 1.026f);
    EXPECT_FLOAT_EQ(WaterDensityFor(1.0325f, 1.1f), 1.1f);
}

// The code is the character value: 48 is '0' for no previous group, 65 is 'A'. A and Z are
// accepted bare, but C needs its bracketed factor, and the words for none must be in lower case.
// -1 means not recognised.
TEST_F(PreferencesRules, PreviousGroupTexts) {
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"nessuno", 48}, {"none", 48}, {"aucun", 48}, {"A", 65}, {"C (1.2)", 67}, {"O (2.0)", 79},
                 {"Z", 90},       {"Q", -1},    {"C", -1},     {"", -1},  {"NESSUNO", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(PreviousGroupCode(c.text), c.code) << c.text;
    // Ties the list to the parser: an item offered for selection must not come back as -1.
    for (const std::string& item : PreviousGroupItems())
        EXPECT_GE(PreviousGroupCode(item), 48) << item;
}

TEST_F(PreferencesRules, SensorScalesAndTheirCaptions) {
    SensorChannelTable t;
    auto captions = ComputeSensorScales(t);
    // The stored scale is in kg/cm², while the caption speaks of bar: 300 bar is 305.91562 kg/cm².
    // The caption's sensitivity is therefore 300 / 65535 = 0.004577, cut to 0.00457, and not the
    // stored value.
    EXPECT_FLOAT_EQ(t.SensorScale[0], 305.91562f / 65535);
    EXPECT_EQ(captions[0], "Pressione nelle Bombole da   0.0 a  300.0 bar (sensibilità 0.00457)");
    EXPECT_EQ(captions[1], "Pressione Ambientale da 0.00 a 6.27 bar (sensibiltà 0.00009)");
    EXPECT_EQ(captions[2], "Temperatura Ambientale da -4.00 a 30.00 ° C (sensibilità 0.00051)");
    EXPECT_EQ(captions[3], "Volume Respiratorio da   0.0 a  60.0 litri/' (sensibilità 0.00091)");
    shared::State().Language.LanguageIndex = 1;
    captions = ComputeSensorScales(t);
    EXPECT_EQ(captions[3], "Breathing volume from   0.0 to  60.0 liters/' (sensibility 0.00091)");
}

TEST_F(PreferencesRules, ResolutionCyclesFrom8To16Bits) {
    float r = 65535;
    std::vector<float> seen;
    // Starting from 65535 makes the first step the wrap to 255; each later step is 2r + 1, which
    // adds one bit.
    for (int i = 0; i < 9; ++i)
        seen.push_back(r = NextSensorResolution(r));
    EXPECT_EQ(seen, (std::vector<float>{255, 511, 1023, 2047, 4095, 8191, 16383, 32767, 65535}));
    // A saved resolution that is not one less than a power of two still doubles until it passes 65535.
    EXPECT_FLOAT_EQ(NextSensorResolution(40000), 80001);
    EXPECT_FLOAT_EQ(NextSensorResolution(80001), 255);
    // The hint counts intervals, one more than the resolution: 255 is shown as 256.
    EXPECT_EQ(SensorButtonHint(0, 256, false),
              "Modifica la sensibilità del sensore della pressione nelle bombole|Premere il pulsante per "
              "modificare la sensibilità attualmente ottenuta con 256 intervalli di misurazione.");
    shared::State().Language.LanguageIndex = 2;
    const std::string hint = SensorButtonHint(3, 65536, false);
    EXPECT_EQ(hint.substr(hint.rfind('|')),
              "| cliquez sur le bouton pour modifier la sensibilité actuellement "
              "obtenue avec 65536 intervalles de relevé");
}

TEST_F(PreferencesRules, LimitBarsRangesAndCaptions) {
    // Metres of water between the surface pressure and the full scale, cut to whole metres: (6.4 -
    // 1.033) / 0.1026 = 52.3 gives 52.
    EXPECT_EQ(DepthBarMaximum(6.4f, 1.033f, 1.026f), 52);
    EXPECT_EQ(DepthBarMaximum(3.0f, 1.033f, 1.026f), 19);
    EXPECT_EQ(PartialPressureBarMaximum(PpO2Max), 164);
    EXPECT_EQ(PartialPressureBarMaximum(PpN2Max), 571);
    struct Case {
        int position;
        bool nitrogen;
        char separator;
        const char* text;
    } cases[] = {{143, false, '.', "1.4"}, {164, false, '.', "1.6"}, {143, false, ',', "1,4"}, {571, true, '.', "5.59"},
                 {571, true, ',', "5,6"},  {417, true, '.', "4.08"}, {0, false, '.', "0"}};
    for (const Case& c : cases) {
        vcl::SetDecimalSeparator(c.separator);
        // Positions are hundredths of kg/cm² and the text is in bar: 143 is 1.43 x 0.98066 =
        // 1.402, shown as "1.4". For nitrogen, 571 is 5.5996, which is cut to "5.59" with a point
        // but reads "5,6" with a comma.
        EXPECT_EQ(PartialPressureBarText(c.position, c.nitrogen), c.text) << c.position;
    }
    vcl::SetDecimalSeparator('.');
    EXPECT_EQ(DepthBarCaption(52), "Profondità massima da non superare espressa in metri 52");
    shared::State().Language.LanguageIndex = 1;
    // The bar's position stays in metres in every language; only the text converts, and it drops
    // the fraction: 52 m is 170.6 ft.
    EXPECT_EQ(DepthBarCaption(52), "Maximum depth, don't exced it expressed in feet 170");
    EXPECT_EQ(DepthLimitMessage(42, true).substr(DepthLimitMessage(42, true).size() - 8), " 137 ft.");
}

TEST_F(PreferencesRules, AirAtSeaLevelStopsAt42MetresForNitrogen) {
    GasMixtureTable.OxygenPartialPressureLimit = 1.43f;
    GasMixtureTable.NitrogenPartialPressureLimit = 4.17f;
    const auto& air = GasMixtureTable.MixtureFraction[MixtureAir];
    EXPECT_NEAR(DepthForPartialPressure(1.43f, air[GasOxygen], 1.033f, 1.026f), 56.4, 0.1);
    EXPECT_NEAR(DepthForPartialPressure(4.17f, air[GasNitrogen], 1.033f, 1.026f), 42.0, 0.1);
    // The shallower of the two gas depths wins, here nitrogen's 42.0 m over oxygen's 56.4 m.
    EXPECT_NEAR(MixtureDepthLimitFor(MixtureAir, 1.033f, 1.026f), 42.0, 0.1);
    // Without oxygen allowed the depth is negative: the bar then stops at 0.
    GasMixtureTable.OxygenPartialPressureLimit = 0;
    EXPECT_LT(MixtureDepthLimitFor(MixtureAir, 1.033f, 1.026f), 0);
}

// Captions are paired with values by position, so a shorter vector stands for a file that breaks
// off early. There are 17 captions, and no more values than that may be passed.
vcl::TStringList SummaryList(const std::vector<std::string>& values) {
    static const char* const captions[] = {"Durata", "Intervallo", "Gruppo",  "Sosta",      "Acqua",   "PsAcqua",
                                           "PsAtm",  "Miscela",    "Perc",    "PsMisc",     "VolBomb", "PrBomb",
                                           "Vent",   "Riserva",    "ValoreM", "GradienteM", "LatLong"};
    vcl::TStringList lines;
    for (std::size_t i = 0; i < values.size(); ++i)
        lines.Add(std::string(captions[i]) + "=" + values[i]);
    return lines;
}

TEST_F(PreferencesRules, SummaryLinesLoadClampedAndRefuseWhatIsNoNumber) {
    const std::vector<std::string> values = {"  90.00", " 20.00", "C (1.2)", "  90.0", "abc",  "1.00000000",
                                             "2",       "Aria",   "78,00",   "1.2",    "200",  "150.0",
                                             "30.0",    " 500.0", "95.0",    "99.0",   "Lat 1"};
    DiveParametersData p;
    SummaryLoad loaded = ApplySummary(SummaryList(values), p);
    // The refused "abc" line is counted as well: the count says how far the list went, not how
    // many values were accepted.
    EXPECT_EQ(loaded.LinesRead, 17);
    EXPECT_EQ(loaded.GroupText, "C (1.2)");
    EXPECT_FLOAT_EQ(p.Duration, 90);
    EXPECT_FLOAT_EQ(p.IntervalMin, 15);
    EXPECT_FLOAT_EQ(p.Interval, 20);
    // 90 x 60 / 20 + 1, using the interval after it was checked against the minimum of 15.
    EXPECT_EQ(p.SampleCount, 271);
    EXPECT_FLOAT_EQ(p.SurfaceInterval, 90);
    EXPECT_FLOAT_EQ(p.WaterTemp, 14);                  // "abc": refused, the value kept
    EXPECT_FLOAT_EQ(p.AtmPressure, SeaLevelPressure);  // 2 clamped to sea level
    EXPECT_FLOAT_EQ(p.Altitude, 0);
    EXPECT_EQ(loaded.MixtureText, "Aria");
    // Unlike the dialog's number reading, which would stop at the comma, the summary reads "78,00"
    // as 78 percent.
    EXPECT_FLOAT_EQ(p.InertFraction, 0.78f);  // either decimal mark
    EXPECT_FLOAT_EQ(p.TankVolume, 99.9f);
    EXPECT_FLOAT_EQ(p.TankPressure, 150);
    EXPECT_FLOAT_EQ(p.Reserve, 500);
    EXPECT_FLOAT_EQ(p.MGradientPercent, 99);
    EXPECT_EQ(p.LatLong, "Lat 1");

    // A file that ends half-way keeps the lines read so far.
    DiveParametersData q;
    loaded = ApplySummary(SummaryList({"  30.00", " 5.00", "nessuno"}), q);
    EXPECT_EQ(loaded.LinesRead, 3);
    EXPECT_FLOAT_EQ(q.Duration, 30);
    EXPECT_FLOAT_EQ(q.Interval, 5);
    EXPECT_EQ(q.LatLong, DefaultLatLong);

    // A line's value is that of the first line with its caption; a value may itself hold "=".
    vcl::TStringList lines;
    lines.Add("A=1");
    lines.Add("B=x=y");
    lines.Add("A=2");
    std::string v;
    // The index counts from 0. Index 2 is "A=2", but its caption is looked up from the top and
    // finds "A=1"; index 3 lies past the end and returns false.
    EXPECT_TRUE(SummaryValue(lines, 1, v));
    EXPECT_EQ(v, "x=y");
    EXPECT_TRUE(SummaryValue(lines, 2, v));
    EXPECT_EQ(v, "1");
    EXPECT_FALSE(SummaryValue(lines, 3, v));
}

}  // namespace
