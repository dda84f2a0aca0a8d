/*
 * Splits one line of a dive-list export at its commas and turns each column into display texts and
 * numbers. Decode collects characters into a field; each comma outside quotes closes it, adds it
 * to the shown lines where its column allows, and hands it to Convert, which picks the conversion
 * by column number. Results go into shared state: the current dive's texts, the dive details and
 * the decoded values. Columns build on earlier ones: the start stamp in column 4 takes the date of
 * column 3, the exit time in column 7 takes the start of column 4, and column 36 may replace the
 * text of column 35.
 */
#include "import/computers/CsvLogbookDecoder.h"

#include <algorithm>
#include <cmath>

#include "common/DateTexts.h"
#include "common/GasTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/XmlSafeText.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDialectText.h"
#include "import/xml/XmlDiveImport.h"
#include "vcl/Charset.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

// The export's fields hold at most this many characters; the rest of a longer one is dropped.
constexpr std::size_t kFieldLimit = 255;

// The three labels of one column and whether the decoded text lists it. Its place in the table is
// the column number less one, so a row added or removed in the middle shifts the label of each
// later column.
struct Column {
    const char* It;
    const char* En;
    const char* Fr;
    // Governs the listing only: Convert also runs for hidden columns, such as the key in column 1
    // and the oxygen share in column 43.
    bool Shown;
};

// Columns 1 to 45 of the export's dive line; any later one is unknown.
const Column kColumns[45] = {
    {"Chiave: ", "Unique Dive ID: ", "Cl\xE9: ", false},
    {"Numero Progressivo: ", "Dive Number: ", "Num\xE9ro progressif: ", false},
    {"Data: ", "Dive Date: ", "Date: ", true},
    {"Ora: ", "Time Of Day: ", "Heure: ", true},
    {"Serie: ", "Series: ", "S\xE9rie: ", false},
    {"Numero nella Serie: ", "DC Dive Number: ", "Num\xE9ro de s\xE9rie: ", false},
    {"Tempo di immersione in sec: ", "Dive Time: ",
     "Dur\xE9"
     "e de la plong\xE9"
     "e en sec: ",
     true},
    {"Intervallo di superficie in sec: ", "Surface Interval: ", "Intervalle de surface en sec: ", true},
    {"Profondit\xE0 massima: ", "Maximum Depth: ", "Profondeur max: ", true},
    {"Profondit\xE0 media: ", "Mean Depth: ", "Profondeur moyenne: ", true},
    {"Tipo di computer: ", "DC Type: ", "Type d'ordinateur: ", false},
    {"Numero di serie del computer: ", "DC Serial Number: ", "Num\xE9ro de s\xE9rie de l'ordinateur: ", false},
    {"Dati personali: ", "DC Personal Data: ",
     "Donn\xE9"
     "es personnelles: ",
     false},
    {"Intervallo di rilevazione in sec: ", "DC Sample Rate: ", "Intervalle de relev\xE9 en sec: ", true},
    {"DC Altitude Mode: ", "DC Altitude Mode: ", "DC Altitude Mode: ", false},
    {"DC Personal Mode: ", "DC Personal Mode: ", "DC Personal Mode: ", false},
    {"Solution Time Adjustement: ", "Solution Time Adjustement: ", "Solution Time Adjustement: ", false},
    {"Modifiche: ", "Modified: ", "Modifications: ", false},
    {"Localit\xE0: ", "Locality: ", "Localit\xE9: ", true},
    {"Punto: ", "Site: ", "Site: ", true},
    {"Situazione meteorologica: ", "Weather: ", "Situation m\xE9t\xE9o: ", true},
    {"Visibilit\xE0 in acqua: ", "Water Visibility: ", "Visibilit\xE9 dans l'eau: ", true},
    {"Temperatura dell'aria: ", "Air Temp: ", "Temp\xE9rature de l'air: ", true},
    {"Temperatura d'immersione: ", "Water Temp: ", "Temp\xE9rature de l'eau: ", true},
    {"Temperatura a fine immersione: ", "Water Temp At End: ",
     "Temp\xE9rature de l'eau \xE0 la fin de la plong\xE9"
     "e: ",
     true},
    {"Compagni: ", "Partners: ", "Compagnons: ", true},
    {"Istruttore: ", "Dive Master: ", "Moniteur: ", true},
    {"Imbarcazione: ", "Boat Name: ", "Embarcation: ", true},
    {"Tipo bombola: ", "Cylinder Desc: ", "Type bouteille: ", true},
    {"Capacit\xE0 bombola: ", "Cylinder Size: ", "Capacit\xE9 bouteille: ", true},
    {"UM Capacit\xE0 bombola: ", "Cylinder Unit Code: ", "UM capacit\xE9 bouteille: ", false},
    {"Pressione d'esercizio: ", "Cylinder Work Pressure: ", "Pression de service: ", false},
    {"Pressione a inizio immersione: ", "Cylinder Start Pressure: ",
     "Pression en d\xE9"
     "but de plong\xE9"
     "e: ",
     true},
    {"Pressione a fine immersione: ", "Cylinder End Pressure: ",
     "Pression en fin de plong\xE9"
     "e: ",
     true},
    {"SAC Rate: ", "SAC Rate: ", "SAC Rate: ", true},
    {"SAC Units: ", "SAC Units: ", "SAC Units: ", false},
    {"Campo Utilizzabile 1: ", "User Field 1: ", "Champ utilisable 1: ", false},
    {"Campo Utilizzabile 2: ", "User Field 2: ", "Champ utilisable 2: ", false},
    {"Campo Utilizzabile 3: ", "User Field 3: ", "Champ utilisable 3: ", false},
    {"Campo Utilizzabile 4: ", "User Field 4: ", "Champ utilisable 4: ", false},
    {"Campo Utilizzabile 5: ", "User Field 5: ", "Champ utilisable 5: ", false},
    {"Zavorra: ", "Weight: ", "Ceinture de lest: ", true},
    {"Percentuale Ossigeno: ", "Oxygen Percent: ", "Pourcetage d'oxyg\xE8ne: ", false},
    {"OLF Percent: ", "", "OLF percent: ", false},
    {"OTU flag: ", "", "OTU Flag: ", false},
};
// Used for columns past 45. They are listed under this label but have no case in Convert, so they
// set no value of their own.
const Column kUnknownColumn = {"sconosciuta", "unknown", "inconnue", true};

// The test keeps substr from throwing when a short field ends before `from`; such a field gives an
// empty part.
std::string Part(const std::string& field, std::size_t from, std::size_t count) {
    return from < field.size() ? field.substr(from, count) : std::string();
}

std::string LanguageMark() {
    return Pick({",", ".", ","});
}

// Widens only: a text already longer than `width` passes uncut.
std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// A count of hundredths as a whole number, held where the duration texts still make sense (about 300 years).
std::int64_t WholeHundredths(float hundredths) {
    // clamp lets a NaN through, and converting a NaN to an integer is undefined, so it is turned
    // into 0 first.
    if (std::isnan(hundredths))
        return 0;
    return static_cast<std::int64_t>(std::trunc(std::clamp(hundredths, -1e12f, 1e12f)));
}

// hh:mm of a count of hundredths; a text with a day part passes as the duration text gives it.
std::string ClockText(float hundredths) {
    // The length of the duration text tells its form: eight characters lose their seconds, five
    // are taken as minutes and seconds. A 45-minute dive, "45:00", therefore becomes "00:45".
    const std::string t = HundredthsToTimeText(WholeHundredths(hundredths));
    if (t.size() == 8)
        return t.substr(0, 5);
    if (t.size() == 5)
        return "00:" + t.substr(0, 2);
    return t;
}

// The general text of a value cut (never rounded) to one or two decimals, right-aligned in 5 characters. The cut
// is made in the decimal the value stands for: a temperature read as 27.81 is not 27.80.
std::string DecimalText(float value, int decimals) {
    // Both decimal marks are looked for, so the cut works whichever one FloatToStr writes.
    std::string text = vcl::FloatToStr(vcl::GivenDecimal(value));
    bool marked = false;
    for (char mark : {',', '.'}) {
        const std::size_t at = text.find(mark);
        if (at == std::string::npos)
            continue;
        marked = true;
        // Equals the length of the text up to and including the mark. For "27.81" it is 3, so one
        // decimal means a length of 4, "27.8".
        const std::size_t p = at + 1;  // the mark's position counted from 1
        if (decimals == 1) {
            if (p == text.size())
                text += "0";
            if (p + 1 < text.size())
                text.resize(p + 1);
        } else {
            if (p == text.size())
                text += "00";
            // Completes a single decimal, "27.8" to "27.80". After "00" was added just above, the
            // length no longer matches and nothing more is appended.
            if (p + 1 == text.size())
                text += "0";
            if (p + 2 < text.size())
                text.resize(p + 2);
        }
    }
    // A whole number has no mark to cut at: 18 becomes "18.00" or "18,00" for two decimals.
    if (!marked)
        text += LanguageMark() + std::string(static_cast<std::size_t>(decimals), '0');
    // A value cut to zero shows no minus ("-0.004" is "0.00").
    if (text.starts_with('-') && !vcl::ShowsMinus(true, text))
        text.erase(0, 1);
    // The fixed width matters to column 35, which recognises a zero by comparing with " 0.00",
    // blank included.
    return PadLeft(text, 5);
}

// A quoted free text without its quotes, cleaned; one that then starts with a blank counts as none.
std::string SiteText(const std::string& field) {
    // Below two characters there is no room for both quotes; without the test, size() - 2 would
    // wrap round to a huge count.
    const std::string inner = field.size() >= 2 ? field.substr(1, field.size() - 2) : std::string();
    std::string text = MakeXmlSafeText(inner);
    if (!text.empty() && text[0] == ' ')
        text.clear();
    return text;
}

// A field without the quotes the export puts around its texts (an export written by hand may leave them out).
std::string Unquoted(const std::string& field) {
    std::string text = field;
    if (!text.empty() && text.front() == '"')
        text.erase(0, 1);
    // Emptiness is tested again because a field of a single quote is already empty here. Each end
    // is handled by itself, so an unpaired quote goes too.
    if (!text.empty() && text.back() == '"')
        text.pop_back();
    return text;
}

// The number of `count` digits at `from`, or -1 when they are not all digits.
int Digits(const std::string& text, std::size_t from, std::size_t count) {
    // Signs and blanks are not digits, so a number read here is never negative and -1 can only
    // mean failure.
    if (from + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!vcl::IsDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A dive date as the export writes it, dd/mm/yyyy or dd/mm/yy (a year of 80 or less in this century), or as an
// ISO date yyyy-mm-dd; false when the field holds none of them or no day of the calendar.
bool ReadDiveDate(const std::string& field, int& year, int& month, int& day) {
    const std::string text = Unquoted(field);
    // The length is compared before the characters are looked at, so the fixed positions lie
    // inside the text.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    } else if ((text.size() == 10 || text.size() == 8) && text[2] == '/' && text[5] == '/') {
        day = Digits(text, 0, 2), month = Digits(text, 3, 2);
        year = Digits(text, 6, text.size() - 6);
        // A two-digit 80 becomes 2080 and 81 becomes 1981. The test for year >= 0 keeps a failed
        // read from passing: -1 would turn into 1999.
        if (text.size() == 8 && year >= 0)
            year += year <= 80 ? 2000 : 1900;
    } else {
        return false;
    }
    // Also catches the -1 of an unreadable part, and keeps month within 1 to 12 before it indexes
    // the table of days.
    if (year <= 0 || month < 1 || month > 12 || day < 1)
        return false;
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    // 29 February passes for 2024 (28 + 1) and fails for 2023 (28 + 0).
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A time of day hh:mm or hh:mm:ss; false when the field holds none.
bool ReadTimeOfDay(const std::string& field, int& hour, int& minute) {
    const std::string text = Unquoted(field);
    if ((text.size() != 5 && text.size() != 8) || text[2] != ':' || (text.size() == 8 && text[5] != ':'))
        return false;
    // The results are written before they are checked, so a caller may use hour and minute only
    // when true comes back. Seconds are checked but not handed out.
    hour = Digits(text, 0, 2), minute = Digits(text, 3, 2);
    const int second = text.size() == 8 ? Digits(text, 6, 2) : 0;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// The ventilation text used when the line gives no usable rate; it is five characters wide like
// the texts of DecimalText.
std::string DefaultVentilation() {
    return "20" + LanguageMark() + "00";
}

// Holds the progress through a single line. The column count, the key and the date mark are not
// reset by Decode, so one object serves one line.
class LineDecoder {
public:
    int Decode(const std::string& record) {
        ImportMainMembers& main = State().Main;
        // The start and the values below are emptied first so that a line without a date, or
        // without an oxygen share, does not take over those of the dive decoded before it.
        main.DiveStartDateTime.fill(0);
        values_.DateTimeText.clear();
        values_.MixtureName.clear();
        values_.OxygenPercent = -1;
        bool quoted = false;
        std::string field;
        for (char c : record) {
            // The quote itself stays in the field; the conversions strip it where they need to. A
            // doubled quote switches twice and so leaves the state as it was.
            if (c == '"')
                quoted = !quoted;
            if (c != ',' || quoted) {
                // Characters past the limit are dropped while the scan goes on, so an overlong
                // field does not shift the columns after it.
                if (field.size() < kFieldLimit)
                    field += c;
                continue;
            }
            // Counted before use, so the first field is column 1. An empty field between two
            // commas counts as well, which keeps the later columns in place.
            ++column_;
            const Column& col = column_ <= 45 ? kColumns[column_ - 1] : kUnknownColumn;
            const std::string label = Slots(col.It, col.En, col.Fr);
            if (col.Shown && shown_)
                shown_->Add(label + " " + field);
            Convert(field);
            SetFixedValues();
            field.clear();
        }
        return key_;
    }

private:
    void Convert(const std::string& f) {
        CurrentDiveTexts& t = State().Main.CurrentDiveValues;
        std::array<int, 6>& start = State().Main.DiveStartDateTime;
        dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
        // Columns without a case here are at most listed. The numbers are the positions in
        // kColumns counted from 1.
        switch (column_) {
            case 1:
                key_ = ValueToInt(f);
                break;
            case 3: {
                int year = 0, month = 0, day = 0;
                dateRead_ = ReadDiveDate(f, year, month, day);
                if (dateRead_) {
                    start[0] = year, start[1] = month, start[2] = day;
                    t[ImmCorStrData] = vcl::Sprintf("%d-%02d-%02d", year, month, day);
                } else {
                    // The fallback takes the digits from the raw field, whose opening quote
                    // occupies position 0: "31/02/2024" in quotes gives "0-02-31". The year is 0
                    // because Decode cleared the start and no valid date replaced it.
                    t[ImmCorStrData] = vcl::IntToStr(start[0]) + "-" + Part(f, 4, 2) + "-" + Part(f, 1, 2);
                }
                break;
            }
            case 4: {
                // The minutes are the finest step the export's start has here: the second stays 0.
                start[3] = start[4] = start[5] = 0;
                int hour = 0, minute = 0;
                if (ReadTimeOfDay(f, hour, minute))
                    start[3] = hour, start[4] = minute;
                // Time since midnight in hundredths of a second: 14:30 is 14 * 360000 + 30 * 6000
                // = 5220000. Column 7 adds the dive time to it.
                values_.DiveTimesHundredths[0] = static_cast<float>(start[3]) * 360000.0f + start[4] * 6000.0f;
                t[ImmCorStrOraEntrata] = ClockText(values_.DiveTimesHundredths[0]);
                // Written even when no date was read, then with zeros for the date;
                // values_.DateTimeText stays empty in that case.
                State().Main.DiveStartStamp = vcl::Sprintf("%4d-%02d-%02d %02d-%02d-%02d", start[0], start[1], start[2],
                                                           start[3], start[4], start[5]);
                t[ImmCorStrDataEstesa] = FormatDateTimeLong(start[0], start[1], start[2], start[3], start[4], start[5]);
                // The dive's start as its profile record and its file's name take it: only a date the line gives.
                if (dateRead_)
                    values_.DateTimeText = State().Main.DiveStartStamp;
                break;
            }
            case 7: {
                // The field is in seconds, the stored times in hundredths.
                const float dive = ValueToFloat(f) * 100.0f;
                values_.DiveTimesHundredths[1] = dive;
                t[ImmCorStrTempoTotale] = ClockText(dive);
                const std::int64_t whole = WholeHundredths(dive);
                // The bottom time is set at eight tenths of the total: 45 minutes, 270000, give
                // 216000, shown as "00:36".
                t[ImmCorStrTempoDiFondo] = ClockText(static_cast<float>(whole * 8 / 10));
                values_.DiveTimesHundredths[3] = values_.DiveTimesHundredths[0] + dive;
                t[ImmCorStrOraUscita] = ClockText(values_.DiveTimesHundredths[3]);
                break;
            }
            case 8: {
                const float interval = ValueToFloat(f) * 100.0f;
                values_.DiveTimesHundredths[2] = interval;
                const std::string d = HundredthsToTimeText(WholeHundredths(interval));
                // Remains for a duration text of any length not handled below.
                std::string text = "00:00";
                if (d.size() == 5)
                    text = "00:" + d.substr(0, 2);
                else if (d.size() == 8)
                    text = d.substr(0, 5);
                else if (d.size() == 10)
                    text = vcl::IntToStr(ValueToInt(d.substr(2, 2)) + 24 * ValueToInt(d.substr(0, 1))) + d.substr(4, 3);
                t[ImmCorStrIntervalloDiSuperficie] = text;
                // Follows the text, not the number: an interval of 45 seconds shows as "00:00" and
                // therefore sets the flag too.
                State().Main.ZeroSurfaceIntervalFlag = text == "00:00" ? 1 : 0;
                break;
            }
            case 9:
                // The hundredth is added before the cut, so a depth just under a tenth reaches it:
                // 18.295 becomes 18.305 and shows as "18.3" instead of "18.2".
                t[ImmCorStrProfonditaMassima] = DecimalText(ValueToFloat(f) + 0.01f, 1);
                break;
            case 14:
                // The clamp comes before the cast because converting a float outside the range of
                // the target type is undefined.
                values_.DiveSamplingInterval =
                    static_cast<std::int16_t>(std::trunc(std::clamp(ValueToFloat(f), -32768.0f, 32767.0f)));
                break;
            case 19:
                t[ImmCorStrLuogoDiImmersione] = SiteText(f);
                break;
            case 20:
                t[ImmCorStrMire] = SiteText(f);
                break;
            case 21:
                details.Text(dl7::WeatherText) = SiteText(f);
                break;
            case 22:
                // The visibility is listed with the shown columns but not carried into the dive
                // details.
                details.Text(dl7::VisibilityText).clear();
                break;
            case 23:
                t[ImmCorStrTemperaturaAria] = DecimalText(ValueToFloat(f), 2);
                break;
            case 24:
                t[ImmCorStrTemperaturaAcqua] = DecimalText(ValueToFloat(f), 2);
                break;
            case 26:
                details.Text(dl7::BuddyText) = SiteText(f);
                break;
            case 30: {
                // The number is stored as read; only the text falls back to "15" when the volume
                // is not between 2 and 100, both ends excluded. A volume of 11.1 shows as "11".
                const float volume = ValueToFloat(f);
                values_.DiveTankVolume = volume;
                std::string text = "15";
                if (volume > 2 && volume < 100)
                    text = vcl::IntToStr(static_cast<long long>(volume));
                t[ImmCorStrVolumeBomboleInLt] = PadLeft(text, 2);
                break;
            }
            case 33:
            case 34: {
                // 0 for the start pressure in column 33, 1 for the end pressure in column 34. The
                // number is kept as read, while a pressure not between 0 and 1000 shows as 200 or
                // 50.
                const int which = column_ - 33;
                const float pressure = ValueToFloat(f);
                values_.DiveTankPressures[static_cast<std::size_t>(which)] = pressure;
                std::string text = which == 0 ? "200" : " 50";
                if (pressure > 0 && pressure < 1000)
                    text = vcl::IntToStr(static_cast<long long>(pressure));
                t[which == 0 ? ImmCorStrPressioneIniziale : ImmCorStrPressioneFinale] = PadLeft(text, 3);
                break;
            }
            case 35: {
                std::string text = DecimalText(ValueToFloat(f), 2);
                // Both marks are compared because the text may carry either one; a rate that shows
                // as zero takes the default.
                if (text == " 0,00" || text == " 0.00")
                    text = DefaultVentilation();
                t[ImmCorStrVentilazioneMedia] = text;
                break;
            }
            case 36:
                // A unit code other than a bare 1 discards the rate text of column 35, so this
                // column must come after it.
                if (f != "1")
                    t[ImmCorStrVentilazioneMedia] = DefaultVentilation();
                break;
            case 42:
                details.Text(dl7::BallastText) = f == "0" ? std::string() : MakeXmlSafeText(f) + " kg";
                break;
            case 43:
                t[ImmCorStrPressioneParzialeOssigeno] = Slots("1,4", "1.4", "1,4");
                // The mixture's oxygen share, the one number of the line on its gas; a field that gives none ("-")
                // leaves the dive without one.
                if (const float percent = ReadOxygenPercentText(f); percent > 0)
                    values_.OxygenPercent = percent;
                break;
            default:
                break;
        }
    }

    // The values the export never gives, set after every field.
    static void SetFixedValues() {
        // Convert writes none of the texts set here, so repeating this after each field changes
        // nothing, and one closed field is enough to set them.
        CurrentDiveTexts& t = State().Main.CurrentDiveValues;
        t[ImmCorStrGruppoFineImmersionePrecedente].clear();
        t[ImmCorStrGruppoFineImmersioneCorrente].clear();
        t[ImmCorStrMiscelaDiFondo] = Slots("Aria", "Air", "Air");
        t[ImmCorStrMiscelaDiDecompressione] = Slots("Aria", "Air", "Air");
        t[ImmCorStrLatitudine].clear();
        t[ImmCorStrLongitudine].clear();
        t[ImmCorStrCoordinate].clear();
        t[ImmCorStrDistanza] = "00,0";
        t[ImmCorStrAltezza] = "0";
        t[ImmCorStrPresBar] = "1013";
        dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
        for (int n : {dl7::AirConsumptionText, dl7::DiveTypeText, dl7::GasText, dl7::ActivityText, dl7::AlarmsText,
                      dl7::DiveCommentText, dl7::DressText})
            details.Text(n).clear();
    }

    DecodedDiveValues& values_ = DecodedValues();
    // Null when there is no list to write to; Decode tests it before adding a line.
    vcl::TStrings* shown_ = SelectTextLines();
    int column_ = 0;
    int key_ = 0;
    bool dateRead_ = false;
};

}  // namespace

int DecodeCsvLogbookDive(const std::string& record) {
    LineDecoder decoder;
    return decoder.Decode(record);
}

}  // namespace imports
