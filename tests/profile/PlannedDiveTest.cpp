// The text rules of dive planning: the first deep stop, the stored-profiles line, the end time and long date of a
// stored dive, the search key of a planned dive and the choice and deletion of stored profiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/simulation/PlannedDive.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

// Checks the text rules of dive planning through functions that take and give back strings, so one
// blank more or less in a padded field fails a test. The decimal separator is set to a point
// before each test, because expected texts such as 2.5 and 30.0mt are written with it.
// StoredLineOf builds the layout that SplitStoredLine takes apart again, and the long dates also
// depend on the shared language index.
class PlannedDiveTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        vcl::SetDecimalSeparator('.');
    }
};

// A stored-profiles line: the 37-character display part, a blank, and 31 quoted values joined by TABs.
std::string StoredLineOf(const std::string& display, const std::vector<std::string>& values) {
    // With a display part of 37 characters the blank stands at offset 37 and the first opening
    // quote at 38.
    std::string line = display + " ";
    for (std::size_t i = 0; i < values.size(); ++i)
        line += (i ? "\t" : "") + ("\"" + values[i] + "\"");
    return line;
}

}  // namespace

TEST_F(PlannedDiveTest, TheFirstDeepStopIsHalfThePlannedDepth) {
    // A zero depth, a leading blank and a text without a number come back unchanged instead of
    // halved.
    const std::pair<const char*, const char*> cases[] = {
        {"30 mt", "15"}, {"5 mt", "2.5"}, {"0 mt", "0 mt"}, {" 5 mt", " 5 mt"}, {"mt", "mt"}};
    for (const auto& [depth, stop] : cases)
        EXPECT_EQ(DeepStopDepthText(depth), stop) << depth;
}

TEST_F(PlannedDiveTest, AStoredLineGivesItsValuesAndRebuildsToItselfOnlyInTheUsualLayout) {
    std::vector<std::string> values(31);
    for (int i = 0; i < 31; ++i)
        values[static_cast<std::size_t>(i)] = "v" + std::to_string(i);
    // An empty value still stands in the line as two quotes, so the values after it keep their
    // places.
    values[3] = "";
    const std::string display = " 30.0mt 00:20' 15lt 2024-05-01 09:00'";
    ASSERT_EQ(display.size(), 37u);
    const StoredLine usual = SplitStoredLine(StoredLineOf(display, values));
    EXPECT_EQ(usual.Rebuilt, usual.Line);
    EXPECT_EQ(usual.Values[0], "v0");
    EXPECT_EQ(usual.Values[3], "");
    EXPECT_EQ(usual.Values[30], "v30");
    // A tank volume one character wider shifts every value.
    const StoredLine shifted = SplitStoredLine(StoredLineOf(" 30.0mt 00:20' 150lt 2024-05-01 09:00'", values));
    EXPECT_NE(shifted.Rebuilt, shifted.Line);
    // Value 0 normally begins at offset 39, after the blank and its quote. With 38 display
    // characters that offset holds the quote itself, which is then read as part of the value.
    EXPECT_EQ(shifted.Values[0], "\"v0");

    DiveSummaryTexts summary;
    // The assignment goes through to the summary, so the value's position in the stored line
    // decides which field it fills.
    StoredValue(summary, 14) = "EAN32";
    StoredValue(summary, 30) = "3";
    EXPECT_EQ(summary.BottomMixText, "EAN32");
    EXPECT_EQ(summary.ExtraMinutesText, "3");
}

TEST_F(PlannedDiveTest, EndTimesAndLongDatesOfAStoredDive) {
    // 23:30 and 1:45 make 25:15, which wraps past midnight to 01:15.
    const std::tuple<const char*, const char*, const char*> ends[] = {
        {"23:30", "01:45", "01:15"}, {"10:58", "00:05", "11:03"}, {"09:00", "00:00", "09:00"}};
    for (const auto& [start, duration, end] : ends)
        EXPECT_EQ(PlannedEndTime(start, duration), end) << start << " + " << duration;

    // Seconds are dropped, not rounded, a one-digit day is padded with a blank, and month 13 gives
    // the language's words for an unknown month.
    const std::tuple<int, const char*, const char*> dates[] = {
        {0, "2016-02-01 10-30-00", " 1 Febbraio 2016 10:30"},
        {1, "2016-07-21 08-05-59", "21 Juli 2016 08:05"},
        {2, "2016-13-21 08-05-59", "21 Mois Inconnu 2016 08:05"},
    };
    for (const auto& [language, start, text] : dates) {
        shared::State().Language.LanguageIndex = language;
        EXPECT_EQ(DiveDateLongText(start), text) << start;
    }
}

TEST_F(PlannedDiveTest, TheSearchKeyOfAPlannedDepthAndBottomTime) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"30 mt", "20 min", " 30.0mt 00:20'"},  {"5 mt", "95 min", "  5.0mt 01:35'"},
        {"30 mt", "130 min", " 30.0mt 02:10'"}, {"30 mt", "190 min", " 30.0mt 02:70'"},
        {"100 mt", "60 min", "100.0mt 01:00'"},
    };
    for (const auto& [depth, time, key] : cases)
        EXPECT_EQ(PlannedSearchKey(depth, time), key) << depth << " " << time;
}

TEST_F(PlannedDiveTest, StoredProfilesAreOfferedSortedAndTheLastSortedMatchIsDeleted) {
    const std::vector<std::string> list = {
        " 30.0mt 00:20' 15.0lt 2024-05-03 09:00' b",          " 30.0mt 00:20' 12.0lt 2024-05-01 09:00' A",
        " 30.0ft 00:20' 12.0lt 2024-05-01 09:00' other unit", " 25.0mt 00:20' 12.0lt 2024-05-01 09:00' other depth",
        " 30.0mt 00:20' 12.0lt 2024-05-01 09:00' a",
    };
    const std::vector<std::string> found = MatchingStoredProfiles(list, " 30.0mt 00:20'");
    // The unit belongs to the key, so the 30.0ft line is left out, and sorting puts the 12.0lt
    // lines before the 15.0lt one.
    EXPECT_EQ(found, (std::vector<std::string>{list[1], list[4], list[0]}));

    const std::vector<std::string> left = WithoutDeletedEntry(list, " 30.0mt 00:20' 12.0lt 2024-05-01 09:00'");
    // Two entries match the key; the later in sorted order, ending in a, is removed, and the rest
    // come back sorted rather than in their old order.
    EXPECT_EQ(left, (std::vector<std::string>{list[3], list[2], list[1], list[0]}));
    EXPECT_EQ(WithoutDeletedEntry(list, "nowhere").size(), 5u);
}
