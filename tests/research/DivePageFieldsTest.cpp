/*
 * Calls the rules behind the dive page's fields directly, with no dialog and no form files. The
 * steppers work on whole numbers: minutes for times, tenths or hundredths for decimal values. One
 * group of functions turns such a position into fixed-width text, another reads stored text back
 * into a position, and a third decides when typed text must be shown again. The remaining tests
 * cover limits, cycles of values, and hints picked by the text of a list item. Where input cannot
 * be read, several of these functions return an empty optional instead of a default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/forms/DivePageFields.h"
#include "research/forms/SeaStateHints.h"
#include "support/fixture.h"

using namespace common;
using namespace research;

namespace {

class DivePageFields : public PelagorTest {};

// A time wraps to "00:00" after one day, or after two when the second argument is true: 1500
// minutes then show as "25:00", and 2880 start over. Decimal values are padded with blanks to a
// fixed width, and a minus sign takes the place of a blank, as in "-4,50" beside " 5,00".
TEST_F(DivePageFields, StepperPositionsShowInTheirFixedFormats) {
    const struct {
        std::string shown, expected;
    } cases[] = {
        {StepperTimeText(0), "00:00"},          {StepperTimeText(59), "00:59"},
        {StepperTimeText(90), "01:30"},         {StepperTimeText(1439), "23:59"},
        {StepperTimeText(1440), "00:00"},       {StepperTimeText(1500, true), "25:00"},
        {StepperTimeText(2870, true), "47:50"}, {StepperTimeText(2880, true), "00:00"},
        {StepperTenthsText(250), " 25,0"},      {StepperTenthsText(5), "  0,5"},
        {StepperTenthsText(2000), "200,0"},     {StepperHundredthsText(1850), "18,50"},
        {StepperHundredthsText(500), " 5,00"},  {StepperHundredthsText(-450), "-4,50"},
        {StepperHundredthsText(-400), "-4,00"}, {StepperHundredthsText(0), " 0,00"},
        {StepperPressureText(200), "200"},      {StepperPressureText(50), " 50"},
        {StepperVolumeText(15), "15"},          {StepperVolumeText(9), " 9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, c.expected);
}

TEST_F(DivePageFields, ExitTimeBottomTimeAndPressureRules) {
    // Start 23:30 with a total of 01:00: the exit is past midnight.
    EXPECT_EQ(ExitTimeText(23 * 60 + 30, "01:00"), "00:30");
    // 60 + 1410 minutes make 1470, and 1470 - 1440 leaves 30.
    EXPECT_EQ(ExitTimeText(60, "23:30"), "00:30");
    EXPECT_EQ(ExitTimeText(600, "00:45"), "10:45");
    // The hours need two digits; a total in another form gives no exit time.
    EXPECT_FALSE(ExitTimeText(600, "0:45").has_value());
    EXPECT_TRUE(BottomTimeExceedsTotal("01:10", "01:00"));
    EXPECT_FALSE(BottomTimeExceedsTotal("00:50", "01:00"));
    EXPECT_TRUE(FinalPressureExceedsInitial("210", "200"));
    EXPECT_FALSE(FinalPressureExceedsInitial(" 50", "200"));
    EXPECT_FALSE(FinalPressureExceedsInitial("200", "210"));
}

TEST_F(DivePageFields, DeepStopChoicesRunFromHalfAMetreBelowTheDepthToZero) {
    const auto choices = DeepStopChoices(" 30,0", ',');
    ASSERT_TRUE(choices.has_value());
    // From 29,5 down to 0 in steps of 0,5 there are 59 steps, hence 60 entries.
    ASSERT_EQ(choices->size(), 60U);
    EXPECT_EQ(choices->front(), "29,5");
    // Whole metres are written without a decimal part.
    EXPECT_EQ((*choices)[1], "29");
    EXPECT_EQ((*choices)[58], "0,5");
    EXPECT_EQ(choices->back(), "0");
    // The depth's decimals do not count: 12,7 is taken as 12, and half a metre less is 11.5. The
    // second argument sets the separator of the choices, whatever the depth itself uses.
    EXPECT_EQ(DeepStopChoices("12,7", '.')->front(), "11.5");
    EXPECT_FALSE(DeepStopChoices("", ',').has_value());
}

// A stored value of a stepper's field as the display reads it: a position, or unreadable (its zero text).
TEST_F(DivePageFields, StoredValuesGiveStepperPositionsOrTheirZeroText) {
    // The same text can be readable in one field and not in another: "01-30" passes in field 4 but
    // not in field 10. Field 9 counts tenths, so "12,50" has a decimal too many. In field 11
    // "-0,50" must keep its sign although its whole part is zero. An empty pressure reads as 0,
    // but one with a letter in it is unreadable.
    const struct {
        int field;
        const char* value;
        std::optional<int> position;
    } cases[] = {
        {4, "01:30", 90},
        {4, "01-30", 90},
        {10, "01-30", std::nullopt},
        {10, "01:30", 90},
        {4, "1:30", std::nullopt},
        {5, "23:59", 1439},
        {9, "012,5", 125},
        {9, " 12,5", 125},
        {9, "12,50", std::nullopt},
        {11, "-3,50", -350},
        {11, "-0,50", -50},
        {11, "12,25", 1225},
        {12, " 0,00", 0},
        {16, "20,5", std::nullopt},
        {13, "200", 200},
        {13, "", 0},
        {13, "2a0", std::nullopt},
        {15, "15", 15},
        {11, "  ,00", std::nullopt},
        {5, "1 :30", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StepperPositionOf(c.field, c.value), c.position) << c.field << " " << c.value;
    EXPECT_EQ(StepperZeroText(4), "00:00");
    // Zero texts are filled with zeros, unlike the steppers' own blank-padded texts.
    EXPECT_EQ(StepperZeroText(9), "000,0");
    EXPECT_EQ(StepperZeroText(12), "00,00");
    EXPECT_EQ(StepperZeroText(14), "000");
}

TEST_F(DivePageFields, ChangeHandlersReshowTextsOutOfTheirForm) {
    // The third argument is the separator's place counted from 1: the colon of "01:30" is the
    // third character, the comma of " 25,0" the fourth. A missing, misplaced or different
    // separator asks for the text to be shown again.
    EXPECT_TRUE(NeedsReshow("90", 90, 3, ':'));
    EXPECT_TRUE(NeedsReshow("1:30", 90, 3, ':'));
    EXPECT_TRUE(NeedsReshow("01,30", 90, 3, ':'));
    EXPECT_FALSE(NeedsReshow("01:30", 90, 3, ':'));
    EXPECT_FALSE(NeedsReshow(" 25,0", 250, 4, ','));
    // Both spellings of zero occur: the stepper writes " 0,00", the zero text is "00,00".
    EXPECT_TRUE(IsZeroTemperatureText(" 0,00"));
    EXPECT_TRUE(IsZeroTemperatureText("00,00"));
    EXPECT_FALSE(IsZeroTemperatureText(" 0,50"));
    EXPECT_FALSE(IsZeroTemperatureText(""));
}

TEST_F(DivePageFields, CoefficientLettersAndPpo2Cycle) {
    std::string letter;
    std::string seen;
    // Fifteen steps give A to O, the sixteenth jumps to Z and the seventeenth returns to empty,
    // recorded as a dash.
    for (int i = 0; i < 17; ++i) {
        letter = NextCoefficientLetter(letter);
        seen += letter.empty() ? "-" : letter;
    }
    EXPECT_EQ(seen, "ABCDEFGHIJKLMNOZ-");
    // A letter outside the cycle empties the field, whereas an unlisted ppO2 value below stays as
    // it is.
    EXPECT_EQ(NextCoefficientLetter("P"), "");
    // The first value is repeated at the end, so the pairs also cover the wrap from 2,2 to 1,2.
    const std::vector<std::string> comma = {"1,2", "1,4", "1,6", "1,8", "2,0", "2,2", "1,2"};
    for (std::size_t i = 0; i + 1 < comma.size(); ++i)
        EXPECT_EQ(NextPpo2Value(comma[i]), comma[i + 1]);
    // The result keeps the decimal separator of the value given.
    EXPECT_EQ(NextPpo2Value("2.2"), "1.2");
    EXPECT_EQ(NextPpo2Value("1.6"), "1.8");
    EXPECT_EQ(NextPpo2Value(""), "");
    EXPECT_EQ(NextPpo2Value("1,3"), "1,3");
}

TEST_F(DivePageFields, AltitudeGivesTheAtmosphericPressureAndCoordinatesTheirLimits) {
    // The drop is not linear: the first 1000 metres cost 124 mbar, those from 3000 to 4000 only
    // 84.
    const std::pair<int, int> pressures[] = {{0, 1013}, {500, 949}, {1000, 889}, {2000, 781}, {3000, 686}, {4000, 602}};
    for (const auto& [metres, mbar] : pressures)
        EXPECT_EQ(AltitudePressureMbar(metres), mbar) << metres;
    // The limit lies slightly under 90, so a value this close is already refused, while 89.99
    // passes.
    EXPECT_FALSE(LatitudeAccepted(89.999998));
    EXPECT_FALSE(LatitudeAccepted(-89.999998));
    EXPECT_TRUE(LatitudeAccepted(89.99));
    EXPECT_TRUE(LongitudeAccepted(179.99));
    EXPECT_FALSE(LongitudeAccepted(179.999998));
    EXPECT_FALSE(LongitudeAccepted(-180));
}

TEST_F(DivePageFields, WindForceHintTakesTheLastForceFound) {
    // "10" also contains the digit of force 1, so a search that stopped at the first match would
    // give the wrong wind; the last match wins.
    EXPECT_EQ(WindForceHint("10 Tempesta").It,
              "Il vento (48-55 nodi) genera onde violentissime, la superficie è piena di schiuma, il mare "
              "rumoreggia|Selezionare la forza del vento secondo la scala Beaufort");
    EXPECT_EQ(WindForceHint("1 Bava di vento").En, "The wind (1-3 knots)|Chose wind force in Beaufort scale");
    EXPECT_EQ(WindForceHint("12 Uragano").En, "The wind (over 64 knots)|Chose wind force in Beaufort scale");
    EXPECT_EQ(WindForceHint("11 Tempesta violenta").En, "The wind (56-63 knots)|Chose wind force in Beaufort scale");
    EXPECT_EQ(WindForceHint("3 Brezza tesa").En, "The wind (7-10 knots)|Chose wind force in Beaufort scale");
    // Without any force in the text, the plain name of the field is the hint.
    EXPECT_EQ(WindForceHint(""), (Text3{"Forza del vento", "Wind force", "Force du vent"}));
}

TEST_F(DivePageFields, WaveHeightHintNamesTheDouglasForceOfAnItem) {
    const Text3 general = WaveHeightHint("");
    EXPECT_EQ(general.It,
              "Altezza delle onde in metri (scala Douglas)|Selezionare l'altezza delle onde espressa in "
              "metri");
    // This height names no Douglas force and falls back to the general hint.
    EXPECT_EQ(WaveHeightHint("0,5"), general);
    EXPECT_EQ(WaveHeightHint("2,0"), WaveHeightHint("1,5"));
    EXPECT_EQ(WaveHeightHint("0,3").It, WaveHeightHint("0,2").It);
    // These two heights share their Italian hint but not their French one, so the languages are
    // compared one by one.
    EXPECT_NE(WaveHeightHint("0,3").Fr, WaveHeightHint("0,2").Fr);
    EXPECT_EQ(WaveHeightHint("12").En, "Force 8 = Very High (Douglas scale)|Select the waves height in meters");
    EXPECT_EQ(WaveHeightHint("1,0").Fr,
              "Force 3=  Mer agitée(échelle de Douglas)|Sélectionnez la hauteur des vagues en mètres");
    EXPECT_EQ(WaveHeightHint("15").It,
              "Forza 9 = Mare tempestoso (scala Douglas)|Selezionare l'altezza delle onde "
              "espressa in metri");
}

}  // namespace
