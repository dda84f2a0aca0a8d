/*
 * Converts between the fixed-width texts of the dive page and the whole-number positions of its
 * steppers, and holds the page's small rules for limits, choices and cycling values. A position
 * counts in the smallest unit the text shows: minutes, tenths, hundredths, or whole bar and
 * litres. Reading is strict, and a text that does not fit its field gives no position, for which
 * StepperZeroText supplies a replacement. The functions keep no state between calls and depend
 * only on their arguments.
 */
#include "research/forms/DivePageFields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Validators.h"

using namespace common;

namespace research {

namespace {

// A group of characters of a fixed-form value as a number: leading blanks, an optional minus (where allowed),
// then digits only. Blanks alone or a blank between digits do not form a number.
struct Group {
    int value = 0;
    // Kept apart from the value because an integer has no negative zero: "-0" before the comma
    // must still make the whole number negative.
    bool negative = false;
};
std::optional<Group> ReadGroup(const std::string& text, bool signedGroup) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    Group g;
    if (signedGroup && i < text.size() && text[i] == '-') {
        g.negative = true;
        ++i;
    }
    // Reached by an empty text, by blanks alone and by a lone minus. " 7" gives 7, while "7 "
    // fails in the loop below because a trailing blank is no digit.
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        g.value = g.value * 10 + (text[i] - '0');
    }
    return g;
}

std::string RightAligned(std::string text, std::size_t width) {
    // Only pads: a text already as wide as the field or wider is returned unchanged, never cut.
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string FixedComma(int scaled, int decimals, std::size_t width) {
    const int unit = decimals == 1 ? 10 : 100;
    // The sign is taken off and written separately, since the whole part may be 0. With two
    // decimals, -50 gives "-0,50", and 1205 gives "12,05" thanks to the zero put before the 5.
    const int magnitude = std::abs(scaled);
    std::string fraction = std::to_string(magnitude % unit);
    if (static_cast<int>(fraction.size()) < decimals)
        fraction.insert(0, decimals - fraction.size(), '0');
    const std::string text = (scaled < 0 ? "-" : "") + std::to_string(magnitude / unit) + "," + fraction;
    return RightAligned(text, width);
}

}  // namespace

std::string StepperTimeText(int minutes, bool fortyEightHourDay) {
    const float seconds = static_cast<float>(minutes) * 60.0F;
    const std::string duration = fortyEightHourDay ? FormatDuration48h(seconds) : FormatDuration(seconds);
    std::size_t colons = 0;
    for (char c : duration)
        colons += c == ':' ? 1 : 0;
    // The number of colons tells which parts the duration has. "1:02:30:00" drops the leading part
    // and gives "02:30", "01:15:00" gives "01:15", and "45:00" has no hours and gives "00:45".
    if (colons >= 3)
        return duration.substr(2, 5);
    if (colons == 2)
        return duration.substr(0, 5);
    return "00:" + duration.substr(0, 2);
}

std::string StepperTenthsText(int tenths) {
    return FixedComma(tenths, 1, 5);
}

std::string StepperHundredthsText(int hundredths) {
    return FixedComma(hundredths, 2, 5);
}

std::string StepperPressureText(int bar) {
    return RightAligned(std::to_string(bar), 3);
}

std::string StepperVolumeText(int litres) {
    return RightAligned(std::to_string(litres), 2);
}

std::optional<std::string> ExitTimeText(int position, const std::string& otherTimeText) {
    // The length is tested first because the minutes are cut out at position 3. With position 45
    // and "09:30" the sum is 45 + 540 + 30 = 615 minutes, which is then formatted as a time.
    if (otherTimeText.size() != 5)
        return std::nullopt;
    const int hours = StoredTextToInt(otherTimeText.substr(0, 2), "");
    const int minutes = StoredTextToInt(otherTimeText.substr(3, 2), "");
    return StepperTimeText(position + hours * 60 + minutes);
}

bool BottomTimeExceedsTotal(const std::string& bottom, const std::string& total) {
    // Compared as text, which agrees with the order of the times only while both have the form
    // "HH:MM" with leading zeros.
    return bottom > total;
}

bool FinalPressureExceedsInitial(const std::string& finalPressure, const std::string& initialPressure) {
    // Also a text comparison, so both need the same width and padding: " 90" sorts before "200",
    // but "90" without its blank would sort after it.
    return finalPressure > initialPressure;
}

std::optional<std::vector<std::string>> DeepStopChoices(const std::string& maxDepthText, char separator) {
    std::string text = maxDepthText;
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    if (text.empty())
        return std::nullopt;
    const int metres = static_cast<int>(TextToDouble(text));
    std::vector<std::string> choices;
    // Counts half metres downwards from just under the depth. For 3 metres halves runs from 5 to 0
    // and, with a comma, gives 2,5 2 1,5 1 0,5 0. The cast above drops the depth's fraction. Depth
    // 0 gives an empty list, which differs from the missing result for an empty text.
    for (int halves = 2 * metres - 1; halves >= 0; --halves)
        choices.push_back(std::to_string(halves / 2) + (halves % 2 != 0 ? std::string(1, separator) + "5" : ""));
    return choices;
}

// The field number selects the layout and the unit of the result. No result means that the text
// does not fit, and DivePageViewOf then puts the zero text in its place.
std::optional<int> StepperPositionOf(int field, const std::string& value) {
    switch (field) {
        case 4:
        case 5:
        case 7:
        case 10: {
            // Only field 10 insists on the colon; the other times accept any character there.
            // "01:25" gives 85 minutes.
            if (value.size() != 5 || (field == 10 && value[2] != ':'))
                return std::nullopt;
            const std::string h = value.substr(0, 2), m = value.substr(3, 2);
            if (!ValidateIntegerOrEmpty(h) || !ValidateIntegerOrEmpty(m))
                return std::nullopt;
            const auto hours = ReadGroup(h, false), minutes = ReadGroup(m, false);
            if (!hours || !minutes)
                return std::nullopt;
            return hours->value * 60 + minutes->value;
        }
        case 9: {
            // Three digits, comma, one digit: "030,5" gives 305 tenths.
            if (value.size() != 5 || value[3] != ',')
                return std::nullopt;
            const std::string whole = value.substr(0, 3), tenth = value.substr(4, 1);
            if (!ValidateIntegerOrEmpty(whole) || !ValidateIntegerOrEmpty(tenth))
                return std::nullopt;
            const auto w = ReadGroup(whole, false), t = ReadGroup(tenth, false);
            if (!w || !t)
                return std::nullopt;
            return w->value * 10 + t->value;
        }
        case 11:
        case 12:
        case 16: {
            if (value.size() != 5 || value[2] != ',')
                return std::nullopt;
            // Fields 11 and 12 may be negative, field 16 may not. The minus is accepted only in
            // the whole part, as the hundredths are read without a sign.
            const bool signedValue = field != 16;
            const std::string whole = value.substr(0, 2), hundredths = value.substr(3, 2);
            const bool charsPass = signedValue
                                       ? ValidateSignedIntegerOrEmpty(whole) && ValidateSignedIntegerOrEmpty(hundredths)
                                       : ValidateIntegerOrEmpty(whole) && ValidateIntegerOrEmpty(hundredths);
            if (!charsPass)
                return std::nullopt;
            const auto w = ReadGroup(whole, signedValue), h = ReadGroup(hundredths, false);
            if (!w || !h)
                return std::nullopt;
            const int magnitude = w->value * 100 + h->value;
            // The sign is applied to the complete magnitude: "-5,25" gives -525 and "-0,50" gives
            // -50. Negating the whole part alone would lose the sign of the second.
            return w->negative ? -magnitude : magnitude;
        }
        case 13:
        case 14: {
            if (!ValidateIntegerOrEmpty(value))
                return std::nullopt;
            // An empty or blank pressure counts as 0 here, where ReadGroup would refuse it.
            if (value.find_first_not_of(' ') == std::string::npos)
                return 0;
            const auto bar = ReadGroup(value, false);
            if (!bar)
                return std::nullopt;
            return bar->value;
        }
        case 15:
            // This field always yields a position, so its text is not replaced by a zero text.
            return StoredTextToInt(value, "");
        default:
            return std::nullopt;
    }
}

// Each text has the width and comma position that StepperPositionOf expects for the field, so
// reading it back gives 0. The time fields use the default.
std::string StepperZeroText(int field) {
    switch (field) {
        case 9:
            return "000,0";
        case 11:
        case 12:
        case 16:
            return "00,00";
        case 13:
        case 14:
            return "000";
        default:
            return "00:00";
    }
}

bool NeedsReshow(const std::string& text, int position, int markPosition, char mark) {
    // markPosition counts from 1 and must lie between 1 and 5; the length test before it keeps the
    // index within the text. A text equal to the bare position, such as "125" for 125, has not
    // been formatted yet.
    return text == std::to_string(position) || text.size() != 5 || text[markPosition - 1] != mark;
}

bool IsZeroTemperatureText(const std::string& text) {
    if (text.size() < 5)
        return false;
    const std::string whole = text.substr(0, 2);
    // Both paddings of zero count, but "-0" does not. The separator is not looked at.
    return (whole == " 0" || whole == "00") && text.substr(3, 2) == "00";
}

std::string NextCoefficientLetter(const std::string& letter) {
    if (letter.empty())
        return "A";
    // The cycle runs from empty through A to O, then Z, then empty again. O is left out of the
    // increment because P to Y are not used; any other text also leads back to empty.
    if (letter.size() == 1 && letter[0] >= 'A' && letter[0] < 'O')
        return std::string(1, static_cast<char>(letter[0] + 1));
    if (letter == "O")
        return "Z";
    return "";
}

std::string NextPpo2Value(const std::string& value) {
    static const std::array<const char*, 6> kSteps = {"1?2", "1?4", "1?6", "1?8", "2?0", "2?2"};
    if (value.size() != 3 || (value[1] != ',' && value[1] != '.'))
        return value;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        std::string step = kSteps[i];
        // The "?" stands for the separator, so the value keeps the comma or point it came with:
        // "1,8" becomes "2,0" and "2.2" wraps round to "1.2". A value outside the steps, such as
        // "1,3", is returned unchanged.
        step[1] = value[1];
        if (step == value) {
            std::string next = kSteps[(i + 1) % kSteps.size()];
            next[1] = value[1];
            return next;
        }
    }
    return value;
}

int AltitudePressureMbar(int metres) {
    // The order of the operations is the formula's: the 500, 3000 and 4000 m values sit near a whole millibar.
    return static_cast<int>(std::exp(-0.13 * metres / 1000) * 1.03323 * 980.6625823872708);
}

bool LatitudeAccepted(double degrees) {
    // The limits are strict and lie just under 90, so the pole itself is refused. A NaN fails both
    // comparisons and is refused as well.
    return degrees < 89.999998 && degrees > -89.999998;
}

bool LongitudeAccepted(double degrees) {
    return degrees < 179.999998 && degrees > -179.999998;
}

bool LocationOpensChooser(const std::string& location, const std::vector<std::string>& nations) {
    if (location.empty())
        return true;
    for (const char* nation : {"ITALIA", "CROATIA", "EGYPT", "ESPANA", "FRANCE"})
        if (location.rfind(nation, 0) == 0)
            return true;
    // The chooser writes its nation as its list gives it ("CROAZIA-REGION-PROVINCE-TOWN-..."); its empty entry
    // names none.
    const std::string nation = location.substr(0, location.find('-'));
    // Without a "-" the whole location is taken as the nation. A location that starts with "-"
    // gives an empty nation, which must not match the list's empty entry.
    return !nation.empty() && std::find(nations.begin(), nations.end(), nation) != nations.end();
}

std::string TrimixTankVolumeText(const std::string& volume) {
    // A one-digit volume stands right-aligned after a blank: its digit is the volume.
    std::string text = !volume.empty() && volume[0] == ' ' ? volume.substr(1, 1) : volume;
    text += ".0";
    // " 8" becomes "8", then "8.0", and is filled up to "8.00"; "12" becomes "12.0" and already
    // has four characters.
    if (text.size() < 4)
        text += "0";
    return text;
}

bool CommentTooLong(const std::string& memoText) {
    std::size_t characters = 0;
    // Line breaks do not count towards the limit. The count is in bytes, 255 are still accepted
    // and 256 are too many.
    for (char c : memoText)
        if (c != '\r' && c != '\n')
            ++characters;
    return characters >= 256;
}

}  // namespace research
