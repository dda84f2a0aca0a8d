#include "printing/DiveSite.h"

#include <cmath>

#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "profile/simulation/PlannedDive.h"
#include "research/session/Sessione.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace printing {

namespace {

// Two (or three) digits with leading zeros.
std::string Digits(long long value, int width) {
    std::string text = vcl::IntToStr(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

std::string AllButLast(const std::string& text, std::size_t count) {
    return text.size() > count ? text.substr(0, text.size() - count) : std::string();
}

struct CompassRow {
    int From, To;
    const char *It, *En, *Fr;
};
constexpr CompassRow kCompass[] = {
    {0, 0, "Nord", "Nord", "Nord"},        {1, 44, "N-N-E", "N-N-E", "N-N-E"},    {45, 45, "N-E", "N-E", "N-E"},
    {46, 89, "E-N-E", "E-N-E", "E-N-E"},   {90, 90, "Est", "Est", "Est"},         {91, 134, "E-S-E", "E-S-E", "E-S-E"},
    {135, 135, "S-E", "S-E", "S-E"},       {136, 179, "S-S-E", "S-S-E", "S-S-E"}, {180, 180, "Sud", "Sud", "Sud"},
    {181, 224, "S-S-O", "S-S-W", "S-S-O"}, {225, 225, "S-O", "S-W", "S-O"},       {226, 269, "O-S-O", "W-S-W", "O-S-O"},
    {270, 270, "Ovest", "West", "Ouest"},  {271, 314, "O-N-O", "W-N-W", "O-N-O"}, {315, 315, "N-O", "N-W", "N-O"},
    {316, 359, "N-N-O", "N-N-W", "N-N-O"},
};

std::vector<std::string> NumberItems(int from, int to, int step) {
    std::vector<std::string> items;
    for (int v = from; v <= to; v += step)
        items.push_back(vcl::IntToStr(v));
    return items;
}

const bool registered = [] {
    vcl::RegisterReset([] {
        SiteState() = DiveSiteState();
        SiteHooks() = DiveSiteHooks();
    });
    return true;
}();

}  // namespace

std::string MeasuredFieldEntered(const std::string& text, const MeasuredField& field) {
    return AllButLast(text, field.UnitLength);
}

std::string MeasuredFieldLeft(const std::string& text, const MeasuredField& field) {
    std::string value = text.empty() ? std::string(field.EmptyText) : text;
    // Typed text: digits the platform cannot read ("1-2", "3 0") are told as refused, never raised.
    if (StoredTextToInt(value, "") > field.Maximum)
        value = vcl::IntToStr(field.Maximum);
    return value + field.Unit;
}

std::vector<std::string> BearingItems() {
    std::vector<std::string> items;
    for (int d = 0; d < 360; ++d)
        items.push_back(Digits(d, 3) + "°");
    return items;
}

std::vector<std::string> DistanceItems() {
    std::vector<std::string> items;
    // Tenths up to 3 miles, then half miles up to 30.
    const auto add = [&](int tenths) { items.push_back(Digits(tenths / 10, 2) + "," + vcl::IntToStr(tenths % 10)); };
    for (int t = 0; t <= 30; ++t)
        add(t);
    for (int t = 35; t <= 300; t += 5)
        add(t);
    return items;
}

std::vector<std::string> AltitudeItems() {
    return NumberItems(0, 5000, 100);
}

std::vector<std::string> BarometerItems() {
    // Ends at the bound: an item above 1013 would only be replaced by 1013 when the field is left.
    std::vector<std::string> items = NumberItems(600, 1000, 10);
    for (int v = 1001; v <= kBarometerField.Maximum; ++v)
        items.push_back(vcl::IntToStr(v));
    return items;
}

std::vector<std::string> DepthItems() {
    return NumberItems(1, 180, 1);
}

std::vector<std::string> TimeItems() {
    return NumberItems(1, 180, 1);
}

std::string NormalisedBearing(const std::string& bearing) {
    return bearing.size() == 4 ? bearing : std::string("000°");
}

std::string CompassName(int bearing, int language) {
    for (const CompassRow& row : kCompass)
        if (bearing >= row.From && bearing <= row.To)
            return language == 1 ? row.En : language == 2 ? row.Fr : row.It;
    return "";
}

std::string NormalisedDistance(const std::string& distance) {
    for (const std::string& item : DistanceItems())
        if (item == distance)
            return distance;
    return "00,0";
}

DmsTexts ZeroDms(bool longitude) {
    return {longitude ? "000°" : "00°", "00'", "00,", "00\"", longitude ? "E" : "N", "000"};
}

namespace {

// A decimal coordinate text as its digits give it: sign, whole degrees and the fraction Fraction / Scale.
struct GivenCoordinate {
    bool Negative = false;
    long long Degrees = 0;
    long long Fraction = 0;
    long long Scale = 1;
};

// Blanks, an optional "-", digits and at most one "," or "."; digits past the twelfth decimal are cut, as every
// later step cuts. False for any other text, which is then read as a number.
bool ReadGivenCoordinate(const std::string& text, GivenCoordinate& c) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos)
        return false;
    if (text[at] == '-') {
        c.Negative = true;
        ++at;
    }
    bool mark = false;
    int decimals = 0, digits = 0;
    for (; at < text.size(); ++at) {
        const char ch = text[at];
        if (ch == ',' || ch == '.') {
            if (mark)
                return false;
            mark = true;
        } else if (ch >= '0' && ch <= '9') {
            if (++digits > 15 && !mark)
                return false;
            if (!mark) {
                c.Degrees = 10 * c.Degrees + (ch - '0');
            } else if (decimals < 12) {
                c.Fraction = 10 * c.Fraction + (ch - '0');
                c.Scale *= 10;
                ++decimals;
            }
        } else {
            return false;
        }
    }
    return digits > 0;
}

}  // namespace

DmsTexts DecimalToDms(const std::string& decimalText, bool longitude) {
    DmsTexts dms = ZeroDms(longitude);
    if (decimalText.empty() || decimalText == "-")
        return dms;
    GivenCoordinate given;
    // A text without a digit ("," typed first) is no value yet: the boxes stay at zero.
    if (decimalText.find_first_of("0123456789") == std::string::npos)
        return dms;
    if (!ReadGivenCoordinate(decimalText, given)) {
        // Not a plain decimal text: its value, cut to the twelve decimals the digits above keep.
        const long double v = TextToDouble(decimalText);
        given = {};
        given.Negative = v < 0;
        const long double a = std::fabs(v);
        given.Degrees = static_cast<long long>(std::trunc(a));
        given.Scale = 1000000000000LL;
        given.Fraction = static_cast<long long>(std::trunc((a - given.Degrees) * given.Scale));
    }
    // The minutes, seconds and hundredths are cut from the decimal the text gives, in whole numbers: 44,3456 is
    // 20' 44,16" (0,3456 x 3600 = 1244,16 s), which the binary value of 44,3456 would make 44,15".
    if (given.Negative && (given.Degrees != 0 || given.Fraction != 0))
        dms.Hemisphere = longitude ? "O" : "S";
    const int degreeDigits = longitude ? 3 : 2;
    const long long scale = given.Scale;
    long long D = given.Degrees;
    const long long t = 60 * given.Fraction;
    long long M = t / scale;
    const long long r = t % scale;
    long long S = 0;
    long long H = 0;
    if (r != 0) {
        const long long u = 60 * r;
        S = u / scale;
        const long long q = u % scale;  // q / scale of a second
        if (100 * q > scale) {
            H = 100 * q / scale;
            // A hundredth just short of the next second is the next second (the six decimals of a computed text
            // cut it).
            if (H == 99 && 1000 * q > 995 * scale) {
                H = 0;
                if (++S == 60) {
                    S = 0;
                    if (++M == 60) {
                        M = 0;
                        ++D;
                    }
                }
            }
        }
    }
    dms.Degrees = Digits(D, degreeDigits) + "°";
    dms.Minutes = Digits(M, 2) + "'";
    dms.Seconds = Digits(S, 2) + ",";
    dms.Hundredths = Digits(H, 2) + "\"";
    dms.Thousandths = Digits((100 * S + H) / 6, 3);
    return dms;
}

std::string DmsToDecimalText(const DmsTexts& dms) {
    const double value = DmsToDegrees(AllButLast(dms.Degrees, 1), AllButLast(dms.Minutes, 1),
                                      AllButLast(dms.Seconds, 1), AllButLast(dms.Hundredths, 1), dms.Hemisphere);
    return FormatFixedCommaD(value, 1, 8, 6);
}

bool CoordinateOutOfRange(const std::string& decimalText, bool longitude) {
    if (decimalText.find_first_of("0123456789") == std::string::npos)
        return false;
    const double bound = longitude ? 179.999998 : 89.999998;
    const double v = TextToDouble(decimalText);
    return v >= bound || v <= -bound;
}

bool BecomesZeroCoordinate(const std::string& decimalText) {
    if (decimalText.empty() || decimalText == "-")
        return true;
    // ",0" and "-," read as a zero too: only digits other than 0 make a value.
    return decimalText.find_first_of("123456789") == std::string::npos;
}

DmsTexts ThousandthsToSeconds(DmsTexts dms, const std::string& thousandths) {
    std::string text = thousandths;
    while (text.size() < 3)
        text.insert(0, 1, '0');
    dms.Thousandths = text;
    const int n = TextToInt(text, "");
    const int S = 60 * n / 1000;
    const int H = 6 * n - 100 * S;
    dms.Seconds = Digits(S, 2) + ",";
    dms.Hundredths = Digits(H, 2) + "\"";
    return dms;
}

std::string CoordinatesText(const DmsTexts& latitude, const DmsTexts& longitude) {
    std::string text = "Lat" + latitude.Degrees + latitude.Minutes + latitude.Seconds + latitude.Hundredths +
                       latitude.Hemisphere + "-Lon" + longitude.Degrees + longitude.Minutes + longitude.Seconds +
                       longitude.Hundredths + longitude.Hemisphere;
    // The degree, minute and second signs stand at these places when the boxes hold their list forms.
    for (std::size_t position : {6, 9, 15, 24, 27, 33})
        if (position <= text.size())
            text[position - 1] = ' ';
    return text;
}

std::string CoordinateFormatsText(const std::string& latText, const std::string& lonText, const DmsTexts& latitude,
                                  const DmsTexts& longitude, int language) {
    const Text3 title{"Coordinate convertite nei vari formati:", "Coordinates converted on various formats",
                      "Coordonnées converties aux différents formats:"};
    const auto sexagesimal = [](const DmsTexts& d) {
        return d.Degrees + " " + d.Minutes + " " + d.Seconds + d.Hundredths + " " + d.Hemisphere;
    };
    const auto thousandths = [](const DmsTexts& d) {
        return d.Degrees + " " + d.Minutes.substr(0, 2) + "," + d.Thousandths + "' " + d.Hemisphere;
    };
    return title.In(language) + "\n\n" + latText + " " + lonText + "\n\n" + sexagesimal(latitude) + " " +
           sexagesimal(longitude) + std::string(16, ' ') + "\n\n" + thousandths(latitude) + " " +
           thousandths(longitude);
}

DiveSiteState& SiteState() {
    static DiveSiteState state;
    return state;
}

DiveSiteHooks& SiteHooks() {
    static DiveSiteHooks hooks;
    return hooks;
}

int CurrentCoordinateFormat() {
    return SiteHooks().CoordinateFormat ? SiteHooks().CoordinateFormat() : 0;
}

void ResetDiveSiteFields() {
    DiveSiteValues& site = Planning().DiveSiteResult;
    for (std::string* text :
         {&site.Place, &site.Latitude, &site.Longitude, &site.Bearing, &site.Distance, &site.Landmarks})
        text->clear();
    site.AltitudeText = "0 mt";
    site.BarometerText = "1013 mbar";
    site.DepthText = "0 mt";
    site.TimeText = "0 min";
}

bool RecordLastPoint(const std::string& latitude, const std::string& longitude, const std::string& altitude,
                     const std::string& point, const std::string& locality) {
    if (latitude.empty() || longitude.empty() || altitude.empty() || point.empty() || locality.empty())
        return false;
    // Only an open session takes the point: the dialog never starts one.
    research::Sessione session{research::Sessione::OpenOnly{}};
    if (!session.Loaded)
        return false;
    session.LastLatitude = session.table.values[7] = latitude;
    session.LastLongitude = session.table.values[8] = longitude;
    session.LastAltitude = session.table.values[9] = altitude;
    session.LastPoint = session.table.values[10] = point;
    session.LastLocality = session.table.values[11] = locality;
    return session.Save();
}

}  // namespace printing
