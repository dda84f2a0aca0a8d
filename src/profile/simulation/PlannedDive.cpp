/*
 * Holds the state of dive planning and the text rules that connect a planned dive with stored
 * profiles. Planning() gives callers the single shared state, which a registered reset returns to
 * its defaults. TakeTracedDiveValues copies a computed dive into the summary texts, and
 * StoredValue reaches those texts by position. PlannedSearchKey builds the key that
 * MatchingStoredProfiles looks for in the list. The rules cut texts at fixed character positions,
 * so they depend on the exact layout of their input.
 */
#include "profile/simulation/PlannedDive.h"

#include "profile/report/ProfileHeader.h"

#include <algorithm>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileMain.h"
#include "vcl/Charset.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

PlanningState planning;
// The constant exists so that its initializer registers the reset at program start. The reset
// assigns into the same object, so references obtained from Planning() stay valid, though their
// contents are cleared.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { planning = PlanningState{}; });
    return true;
}();

// Characters from the 1-based position `from`, at most `count`; empty past the end.
std::string Chars(const std::string& text, std::size_t from, std::size_t count) {
    // The test comes first because substr throws when its start lies past the end. A short text
    // thus yields an empty part: Chars("09:30", 4, 2) is "30", and Chars("09", 4, 2) is empty.
    return from - 1 < text.size() ? text.substr(from - 1, count) : std::string();
}

std::string TwoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

void SortAsChooser(std::vector<std::string>& lines) {
    // The stable sort keeps lines that compare equal, such as those differing only in letter case,
    // in their original order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return vcl::AnsiCompareText(a, b) < 0; });
}

}  // namespace

PlanningState& Planning() {
    return planning;
}

std::string& StoredValue(DiveSummaryTexts& s, int i) {
    // The order of this table is the order of values in a stored-profiles line, so moving an entry
    // would make existing lines read into the wrong members. The two date texts and
    // MaxDepthShownText are not part of it.
    std::string* const members[StoredValueCount] = {&s.ResidualNitrogenBeforeText,
                                                    &s.SurfaceIntervalText,
                                                    &s.DiveStartTimeText,
                                                    &s.DiveEndTimeText,
                                                    &s.DiveDurationText,
                                                    &s.ResidualNitrogenAfterText,
                                                    &s.MaxDepthText,
                                                    &s.BottomTimeText,
                                                    &s.AirTemperatureText,
                                                    &s.WaterTemperatureText,
                                                    &s.TankStartPressureText,
                                                    &s.TankEndPressureText,
                                                    &s.TankVolumeText,
                                                    &s.VentilationText,
                                                    &s.BottomMixText,
                                                    &s.PpO2Text,
                                                    &s.DecoMixText,
                                                    &s.SiteLocation,
                                                    &s.SiteLatitude,
                                                    &s.SiteLongitude,
                                                    &s.SiteBearing,
                                                    &s.SiteDistance,
                                                    &s.SiteAltitude,
                                                    &s.SiteBarometer,
                                                    &s.SiteLandmarks,
                                                    &s.DeepStopDepth,
                                                    &s.DeepStopMinutes,
                                                    &s.SafetyStopDepth,
                                                    &s.SafetyStopMinutes,
                                                    &s.ResidualCoefficientText,
                                                    &s.ExtraMinutesText};
    // A position outside the table is pulled to the nearest end: -1 gives the first member and 40
    // the last. The result is a reference, so callers can write through it.
    return *members[std::clamp(i, 0, StoredValueCount - 1)];
}

// Besides the site and the stops, the air temperature, decompression mix, residual coefficient and
// extra minutes also keep their earlier values.
void TakeTracedDiveValues(DiveSummaryTexts& s, const CurrentDiveValues& t, const std::string& startBase) {
    s.DiveDateText = Chars(startBase, 1, 10);
    s.DiveDateLongText = DiveDateLongText(startBase);
    s.ResidualNitrogenBeforeText = t.DiveGroupText;
    s.SurfaceIntervalText = t.DiveSurfaceIntervalText;
    s.DiveStartTimeText = t.DiveEntryTimeText;
    s.DiveEndTimeText = t.DiveExitTimeText;
    s.DiveDurationText = t.DiveTotalTimeText;
    s.ResidualNitrogenAfterText = t.DiveEndGroupText;
    s.MaxDepthText = t.DiveMaxDepthText;
    s.MaxDepthShownText = t.DiveMaxDepthShownText;
    s.BottomTimeText = t.DiveBottomTimeText;
    s.WaterTemperatureText = t.DiveAverageTemperatureText;
    s.TankStartPressureText = t.DiveInitialTankPressureText;
    s.TankEndPressureText = t.DiveFinalTankPressureText;
    s.TankVolumeText = t.DiveTankVolumeText;
    s.VentilationText = t.DiveAverageVentilationText;
    s.BottomMixText = t.DiveMixtureText;
    s.PpO2Text = t.OxygenLimitText;
}

std::string DeepStopDepthText(const std::string& depthText) {
    // Removes a blank and a two-letter unit, so "30 mt" leaves "30". A text of three characters or
    // fewer leaves nothing and is returned unchanged below.
    const std::string d = depthText.size() > 3 ? depthText.substr(0, depthText.size() - 3) : std::string();
    // This compares text, not numbers: "30" sorts after "0", while an empty part or "0" does not.
    if (!(d > std::string("0")))
        return depthText;
    return vcl::FloatToStr(static_cast<float>(TextToDouble(d) * 0.5));
}

std::string PlannedEndTime(const std::string& start, const std::string& duration) {
    // Minutes are characters 4 and 5, hours 1 and 2. For 23:50 plus 00:20 the minutes reach 70,
    // become 10 and carry 1; the hours reach 24 and become 0, giving "00:10".
    int minutes = TextToInt(Chars(start, 4, 2), "") + TextToInt(Chars(duration, 4, 2), "");
    int carry = 0;
    if (minutes >= 60) {
        // One subtraction is enough because two minute values below 60 add up to at most 118.
        minutes -= 60;
        carry = 1;
    }
    int hours = TextToInt(Chars(start, 1, 2), "") + TextToInt(Chars(duration, 1, 2), "") + carry;
    if (hours >= 24)
        hours -= 24;
    return TwoDigits(hours) + ":" + TwoDigits(minutes);
}

std::string MonthName(int month) {
    return MonthNameText(month, shared::State().Language.LanguageIndex);
}

std::string DiveDateLongText(const std::string& start) {
    // Fields are picked by position and the separators are never looked at, so the start must keep
    // its fixed widths and leading zeros.
    const int year = TextToInt(Chars(start, 1, 4), ""), month = TextToInt(Chars(start, 6, 2), "");
    const int day = TextToInt(Chars(start, 9, 2), ""), hour = TextToInt(Chars(start, 12, 2), "");
    const int minute = TextToInt(Chars(start, 15, 2), ""), second = TextToInt(Chars(start, 18, 2), "");
    const std::string text =
        vcl::Sprintf("%2d %s %4d %02d:%02d:%02d", day, MonthName(month), year, hour, minute, second) + "\"";
    // The last four characters are the colon, the two seconds digits and the quote added above, so
    // a text ending in 10:05:30" ends in 10:05.
    return text.substr(0, text.size() - 4);
}

std::string PlannedSearchKey(const std::string& depthText, const std::string& timeText) {
    std::string depth = depthText;
    // Padding to six characters puts the depth in positions 1 to 3 and the unit in 5 and 6. "30
    // mt" becomes " 30 mt", from which the next line makes " 30.0mt ".
    if (depth.size() < 6)
        depth.insert(0, 6 - depth.size(), ' ');
    std::string key = Chars(depth, 1, 3) + ".0" + Chars(depth, 5, 2) + " ";
    // Dropping four characters removes the blank and "min", so "20 min" leaves 20.
    int m = TextToInt(timeText.size() > 4 ? timeText.substr(0, timeText.size() - 4) : std::string(), "");
    // The hour is written first and m keeps the remainder: 75 gives "01:" and 15, 130 gives "02:"
    // and 10. After the 60 to 119 case m is below 60, so the next test cannot add a second hour.
    if (m < 60) {
        key += "00:";
    } else if (m < 120) {
        key += "01:";
        m -= 60;
    }
    if (m >= 120) {
        key += "02:";
        m -= 120;
    }
    return key + TwoDigits(m) + "'";
}

std::vector<std::string> MatchingStoredProfiles(std::vector<std::string> lines, const std::string& key) {
    // The list is a copy, so sorting leaves the caller's own order untouched.
    SortAsChooser(lines);
    std::vector<std::string> found;
    // The key may stand anywhere in a line, and matches keep the sorted order.
    for (const std::string& line : lines)
        if (line.find(key) != std::string::npos)
            found.push_back(line);
    return found;
}

std::vector<std::string> WithoutDeletedEntry(std::vector<std::string> lines, const std::string& deletedText) {
    SortAsChooser(lines);
    // The sort must come before this backward search, since it decides which match is last.
    // Testing i before lowering it lets the unsigned index stop at 0 and copes with an empty list.
    // With no match, the whole sorted list is returned.
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (lines[i].find(deletedText) != std::string::npos) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    return lines;
}

}  // namespace profile
