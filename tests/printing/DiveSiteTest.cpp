/*
 * Checks the coordinate conversions and the entry fields of a dive site. Coordinates go from
 * decimal text to boxes of degrees, minutes, seconds, hundredths, hemisphere and thousandths of a
 * minute, and back; both directions cut instead of rounding, so a round trip can lose a hundredth.
 * The remaining tests cover range limits, display texts in three languages, measured fields with
 * their units, value lists, compass names and the reset of the shared site values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "printing/DiveSite.h"
#include "profile/simulation/PlannedDive.h"
#include "support/fixture.h"

using namespace profile;

using printing::DmsTexts;

namespace {

class DiveSiteTest : public PelagorTest {};

// Serves longitudes as well, with three-digit degrees. Each text carries its sign, so the comma
// belongs to the seconds and the double quote to the hundredths.
DmsTexts Lat(const char* d, const char* m, const char* s, const char* h, const char* hemi, const char* t = "000") {
    return {d, m, s, h, hemi, t};
}

}  // namespace

// Decimal text to boxes: truncations, the carry of a hundredth just short of a second, the thousandths.
TEST_F(DiveSiteTest, DecimalTextsGiveTheirBoxes) {
    struct Case {
        const char* decimal;
        bool longitude;
        DmsTexts boxes;
    };
    // 45,504222 leaves 0,504222 x 60 = 30,25332 minutes, then 0,25332 x 60 = 15,1992 seconds, cut
    // to 15,19, with thousandths 253. In 45,508333 the seconds come to 29,9988, which carries to
    // 30,00; the thousandths follow the carried seconds and read 500, not 499. At 89,999997 the
    // 59,9892 seconds are cut to 59,98 and nothing carries. A zero has no negative side: "-0,000"
    // gives N.
    const std::vector<Case> cases = {
        {"45,504222", false, Lat("45°", "30'", "15,", "19\"", "N", "253")},
        {"43,718055", false, Lat("43°", "43'", "05,", "00\"", "N", "083")},
        {"-12,345678", false, Lat("12°", "20'", "44,", "44\"", "S", "740")},
        {"89,999997", false, Lat("89°", "59'", "59,", "98\"", "N", "999")},
        {"46,250000", false, Lat("46°", "15'", "00,", "00\"", "N", "000")},
        {"45,500083", false, Lat("45°", "30'", "00,", "29\"", "N", "004")},
        {"45,508333", false, Lat("45°", "30'", "30,", "00\"", "N", "500")},
        {"45,", false, Lat("45°", "00'", "00,", "00\"", "N", "000")},
        {"", false, Lat("00°", "00'", "00,", "00\"", "N")},
        {"-", false, Lat("00°", "00'", "00,", "00\"", "N")},
        {"9,171472", true, Lat("009°", "10'", "17,", "29\"", "E", "288")},
        {"-9,168138", true, Lat("009°", "10'", "05,", "29\"", "O", "088")},
        {"179,999997", true, Lat("179°", "59'", "59,", "98\"", "E", "999")},
        {"", true, Lat("000°", "00'", "00,", "00\"", "E")},
        // A mark typed before any digit is no value yet.
        {",", false, Lat("00°", "00'", "00,", "00\"", "N")},
        {"-,", true, Lat("000°", "00'", "00,", "00\"", "E")},
        // Cut from the decimal given, not from its binary value (which is 44,3455999...).
        {"44,3456", false, Lat("44°", "20'", "44,", "16\"", "N", "736")},
        {"44.3456", false, Lat("44°", "20'", "44,", "16\"", "N", "736")},
        {"-44,3456", true, Lat("044°", "20'", "44,", "16\"", "O", "736")},
        {"10,1", false, Lat("10°", "06'", "00,", "00\"", "N", "000")},
        {"0,7", true, Lat("000°", "42'", "00,", "00\"", "E", "000")},
        {"45,0001", false, Lat("45°", "00'", "00,", "36\"", "N", "006")},
        {"-0,000", false, Lat("00°", "00'", "00,", "00\"", "N", "000")},
        // Decimals past the twelfth are cut, as the later steps cut.
        {"44,34560000000099", false, Lat("44°", "20'", "44,", "16\"", "N", "736")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printing::DecimalToDms(c.decimal, c.longitude), c.boxes) << c.decimal;
}

TEST_F(DiveSiteTest, BoxesGiveSixTruncatedDecimals) {
    struct Case {
        DmsTexts boxes;
        const char* decimal;
    };
    // 43° 43' 05,00" is 43,7180555..., cut to 43,718055 where rounding would end in 056. S and O
    // turn into a minus sign, but not on a zero result.
    const std::vector<Case> cases = {
        {Lat("45°", "30'", "15,", "20\"", "N"), "45,504222"}, {Lat("43°", "43'", "05,", "00\"", "N"), "43,718055"},
        {Lat("45°", "75'", "00,", "00\"", "N"), "46,250000"},  // minutes beyond the list add up
        {Lat("00°", "00'", "00,", "00\"", "S"), "0,000000"},  {Lat("00°", "30'", "00,", "00\"", "S"), "-0,500000"},
        {Lat("009°", "10'", "05,", "30\"", "E"), "9,168138"}, {Lat("009°", "10'", "05,", "30\"", "O"), "-9,168138"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printing::DmsToDecimalText(c.boxes), c.decimal) << c.decimal;
}

TEST_F(DiveSiteTest, RangeZeroTextsAndThousandths) {
    // The last accepted latitude is 89,999997 on either side of the equator; one millionth more is
    // already out of range, although it is below 90.
    for (const char* out : {"90", "-90", "89,999998", "-89,999998"})
        EXPECT_TRUE(printing::CoordinateOutOfRange(out, false)) << out;
    // Texts without a digit hold no coordinate yet, so they must not be reported as out of range.
    for (const char* in : {"89,999997", "-89,999997", "", "-", "45", ",", "-,"})
        EXPECT_FALSE(printing::CoordinateOutOfRange(in, false)) << in;
    // The flag moves the limit to 180 with the same margin: 179,999997 is still accepted.
    EXPECT_TRUE(printing::CoordinateOutOfRange("180", true));
    EXPECT_TRUE(printing::CoordinateOutOfRange("179,999998", true));
    EXPECT_FALSE(printing::CoordinateOutOfRange("179,999997", true));

    // Unfinished entries count as zero too, but one nonzero decimal is enough to keep the value,
    // as "0,0001" shows.
    for (const char* zero : {"", "-", "0", "-0", "0,000", ",0", "0,00"})
        EXPECT_TRUE(printing::BecomesZeroCoordinate(zero)) << zero;
    EXPECT_FALSE(printing::BecomesZeroCoordinate("45,5"));
    EXPECT_FALSE(printing::BecomesZeroCoordinate("0,0001"));

    const DmsTexts at = Lat("45°", "30'", "00,", "00\"", "N");
    // Thousandths of a minute replace the seconds: 5 x 0,06 = 0,30 seconds and 999 x 0,06 = 59,94.
    // The box is padded to three digits, and an empty entry counts as 000.
    EXPECT_EQ(printing::ThousandthsToSeconds(at, "5"), Lat("45°", "30'", "00,", "30\"", "N", "005"));
    EXPECT_EQ(printing::ThousandthsToSeconds(at, "500"), Lat("45°", "30'", "30,", "00\"", "N", "500"));
    EXPECT_EQ(printing::ThousandthsToSeconds(at, ""), Lat("45°", "30'", "00,", "00\"", "N", "000"));
    EXPECT_EQ(printing::ThousandthsToSeconds(at, "999"), Lat("45°", "30'", "59,", "94\"", "N", "999"));
}

// The 34-character text: the signs at the six fixed places blanked, the commas of the seconds kept.
TEST_F(DiveSiteTest, CoordinatesTextOfTheBoxes) {
    const std::string text =
        printing::CoordinatesText(Lat("45°", "30'", "15,", "20\"", "N"), Lat("009°", "10'", "05,", "30\"", "E"));
    EXPECT_EQ(text, "Lat45 30 15,20 N-Lon009 10 05,30 E");
    // Latitude takes 16 characters, the hyphen one and longitude 17, because its degrees have
    // three digits.
    EXPECT_EQ(text.size(), 34u);
    EXPECT_EQ(printing::CoordinatesText(printing::ZeroDms(false), printing::ZeroDms(true)),
              "Lat00 00 00,00 N-Lon000 00 00,00 E");
    // The boxes of a round trip through the decimal texts: a hundredth lower on each side.
    const std::string lat = printing::DmsToDecimalText(Lat("45°", "30'", "15,", "20\"", "N"));
    const std::string lon = printing::DmsToDecimalText(Lat("009°", "10'", "05,", "30\"", "E"));
    // 15,20 seconds give 45,504222, which reads back as 15,1992 seconds and is cut to 15,19.
    EXPECT_EQ(printing::CoordinatesText(printing::DecimalToDms(lat, false), printing::DecimalToDms(lon, true)),
              "Lat45 30 15,19 N-Lon009 10 05,29 E");
}

TEST_F(DiveSiteTest, FormatsWindowText) {
    const DmsTexts lat = printing::DecimalToDms("43,718055", false);
    const DmsTexts lon = printing::DecimalToDms("9,171472", true);
    // The last argument is the language index: Italian, English, French. The final line joins
    // minutes and thousandths into decimal minutes, 43' and 083 becoming 43,083'.
    EXPECT_EQ(printing::CoordinateFormatsText("43,718055", "9,171472", lat, lon, 0),
              "Coordinate convertite nei vari formati:\n\n43,718055 9,171472\n\n"
              "43° 43' 05,00\" N 009° 10' 17,29\" E                \n\n43° 43,083' N 009° 10,288' E");
    EXPECT_EQ(printing::CoordinateFormatsText("43,718055", "9,171472", lat, lon, 1).substr(0, 42),
              "Coordinates converted on various formats\n\n");
    EXPECT_EQ(printing::CoordinateFormatsText("43,718055", "9,171472", lat, lon, 2).substr(0, 46),
              "Coordonnées converties aux différents formats:");
}

TEST_F(DiveSiteTest, MeasuredFieldsKeepTheirFormAndBound) {
    struct Case {
        const printing::MeasuredField* field;
        const char* typed;
        const char* left;
    };
    // Leaving a field adds its unit and brings a value over the maximum down to it: 7000 becomes
    // 5000 mt, 181 becomes 180 min. An empty entry becomes 0, except for the barometer, which
    // falls back to 1013. Digits within the bound stay as typed, so 025 keeps its zero.
    const std::vector<Case> cases = {
        {&printing::kAltitudeField, "7000", "5000 mt"}, {&printing::kAltitudeField, "", "0 mt"},
        {&printing::kAltitudeField, "1200", "1200 mt"}, {&printing::kBarometerField, "1020", "1013 mbar"},
        {&printing::kBarometerField, "", "1013 mbar"},  {&printing::kBarometerField, "600", "600 mbar"},
        {&printing::kDepthField, "200", "180 mt"},      {&printing::kDepthField, "025", "025 mt"},
        {&printing::kTimeField, "0", "0 min"},          {&printing::kTimeField, "", "0 min"},
        {&printing::kTimeField, "181", "180 min"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printing::MeasuredFieldLeft(c.typed, *c.field), c.left) << c.typed;
    // Digits the platform cannot read are told as refused and count as 0, never raised.
    for (const char* unreadable : {"1-2", "3 0"}) {
        // Must exist before the call to collect its refusal; a new collector in each pass keeps
        // the expected count at one.
        const common::CollectedFindings findings;
        EXPECT_EQ(printing::MeasuredFieldLeft(unreadable, printing::kDepthField), std::string(unreadable) + " mt");
        EXPECT_EQ(findings.Findings().size(), 1u) << unreadable;
    }
    // Entering a field takes the unit off again for editing. A bare unit gives an empty text, not
    // 0.
    EXPECT_EQ(printing::MeasuredFieldEntered("1200 mt", printing::kAltitudeField), "1200");
    EXPECT_EQ(printing::MeasuredFieldEntered("45 min", printing::kTimeField), "45");
    EXPECT_EQ(printing::MeasuredFieldEntered("1013 mbar", printing::kBarometerField), "1013");
    EXPECT_EQ(printing::MeasuredFieldEntered("mt", printing::kDepthField), "");
}

TEST_F(DiveSiteTest, ValueListsEndWhereTheFieldsKeepThem) {
    const std::vector<std::string> bar = printing::BarometerItems();
    EXPECT_EQ(bar.front(), "600");
    EXPECT_EQ(bar.back(), "1013");  // an item above the bound would be replaced on leaving
    EXPECT_EQ(bar.size(), 41u + 13u);
    const std::vector<std::string> distance = printing::DistanceItems();
    // Index 30 is 03,0 and index 31 is 03,5: tenths make the first 31 items, then halves up to
    // 30,0 add 54, together 85.
    ASSERT_EQ(distance.size(), 85u);
    EXPECT_EQ(distance[0], "00,0");
    EXPECT_EQ(distance[30], "03,0");
    EXPECT_EQ(distance[31], "03,5");
    EXPECT_EQ(distance.back(), "30,0");
    // A distance that lacks the list's two digits and decimal falls back to the first item instead
    // of being reformatted.
    EXPECT_EQ(printing::NormalisedDistance("5"), "00,0");
    EXPECT_EQ(printing::NormalisedDistance("12,5"), "12,5");
    EXPECT_EQ(printing::AltitudeItems().size(), 51u);
    EXPECT_EQ(printing::AltitudeItems().back(), "5000");
    // North is 000°, so the list ends at 359° and 360° has no item.
    EXPECT_EQ(printing::BearingItems().size(), 360u);
    EXPECT_EQ(printing::BearingItems()[359], "359°");
    EXPECT_EQ(printing::DepthItems().back(), "180");
}

TEST_F(DiveSiteTest, BearingsAndTheirCompassNames) {
    struct Case {
        int bearing;
        const char *it, *en, *fr;
    };
    // The short names belong to exact multiples of 45. The degrees between two of them share a
    // three-part name, so 1 and 44 agree while 45 and 46 differ. A bearing of 400 lies outside the
    // circle and has no name.
    const std::vector<Case> cases = {
        {0, "Nord", "Nord", "Nord"},
        {1, "N-N-E", "N-N-E", "N-N-E"},
        {44, "N-N-E", "N-N-E", "N-N-E"},
        {45, "N-E", "N-E", "N-E"},
        {46, "E-N-E", "E-N-E", "E-N-E"},
        {90, "Est", "Est", "Est"},
        {181, "S-S-O", "S-S-W", "S-S-O"},
        {225, "S-O", "S-W", "S-O"},
        {270, "Ovest", "West", "Ouest"},
        {316, "N-N-O", "N-N-W", "N-N-O"},
        {400, "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printing::CompassName(c.bearing, 0), c.it) << c.bearing;
        EXPECT_EQ(printing::CompassName(c.bearing, 1), c.en) << c.bearing;
        EXPECT_EQ(printing::CompassName(c.bearing, 2), c.fr) << c.bearing;
    }
    // A bearing must come with three digits: "45°" is not completed to "045°" but set to north.
    EXPECT_EQ(printing::NormalisedBearing("45°"), "000°");
    EXPECT_EQ(printing::NormalisedBearing("225°"), "225°");
}

TEST_F(DiveSiteTest, ResetLeavesTheDefaultsAndKeepsCoordinatesAndCopies) {
    // A reference to the shared planning state: ResetDiveSiteFields takes no argument and works on
    // this same object, so a copy would show no change.
    DiveSiteValues& site = Planning().DiveSiteResult;
    // The texts differ from the defaults throughout, so a field that the reset forgets shows up.
    site = {"Pula", "1", "2", "010°", "01,0", "5 mt", "900 mbar", "Faro", "30 mt", "20 min", "Lat...", 5, 900};
    printing::ResetDiveSiteFields();
    // Joined together, the six texts are empty only if each one is.
    EXPECT_EQ(site.Place + site.Latitude + site.Longitude + site.Bearing + site.Distance + site.Landmarks, "");
    EXPECT_EQ(site.AltitudeText, "0 mt");
    EXPECT_EQ(site.BarometerText, "1013 mbar");
    EXPECT_EQ(site.DepthText, "0 mt");
    EXPECT_EQ(site.TimeText, "0 min");
    EXPECT_EQ(site.Coordinates, "Lat...");
    EXPECT_EQ(site.Altitude, 5);
    EXPECT_EQ(site.Barometer, 900);
}
