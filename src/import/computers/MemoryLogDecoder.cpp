// Non-ASCII characters of the texts below are written as Windows-1252 escapes, so that the unit compiles to the
// same bytes under the fuzzing compiler, which knows no other execution character set.
#include "import/computers/MemoryLogDecoder.h"

#include <algorithm>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/XmlSafeText.h"
#include "import/computers/MemoryLogFile.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

// Gives one byte in four notations. The bit text starts with bit 7, so bit n stands at index 7 -
// n, which PairOf and the alarm test rely on. 65 gives "065", "0x41", "01000001" and "A".
ByteTexts ByteToBinaryText(std::uint8_t byte) {
    ByteTexts t;
    t.DecimalText = vcl::Sprintf("%03d", static_cast<int>(byte));
    t.HexText = vcl::Sprintf("0x%02x", static_cast<int>(byte));
    for (int bit = 7; bit >= 0; --bit)
        t.BitsText += (byte >> bit) & 1 ? '1' : '0';
    t.CharText = std::string(1, static_cast<char>(byte));
    return t;
}

// The low byte comes first and the result is signed: 0xD4, 0xFE is 0xFED4, which reads as -300.
std::int16_t WordOfBytes(std::uint8_t low, std::uint8_t high) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | low));
}

// Computed in long long so that position + count cannot overflow an int. A negative count is
// refused, so Skip cannot move backwards; a count of 0 at the very end is accepted.
bool DiveBytes::Holds(long long position, long long count) const {
    return position >= 0 && count >= 0 && position + count <= static_cast<long long>(bytes_.size());
}

// Every read of a single byte ends up here. RecordEnd leaves the decoding at once and is caught in
// DecodeMemoryLogDive.
std::uint8_t DiveBytes::At(long long position) const {
    if (!Holds(position, 1))
        throw RecordEnd{};
    return static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(position)]);
}

std::uint8_t DiveBytes::ReadByteAtCursor() {
    const std::uint8_t b = At(DecoderCursor);
    DecoderCursor += 1;
    return b;
}

std::int16_t DiveBytes::ReadWordAtCursor() {
    // Both bytes are checked before either is taken, so a failed read leaves the cursor where it
    // was.
    if (!Holds(DecoderCursor, 2))
        throw RecordEnd{};
    const std::int16_t w = WordOfBytes(At(DecoderCursor), At(DecoderCursor + 1));
    DecoderCursor += 2;
    return w;
}

// One length byte, then that many characters. The text ends at its first zero byte, yet the cursor
// passes the whole counted length: 5, "Roma" and a zero byte give "Roma" and move the cursor by 6.
std::string DiveBytes::ReadCountedText() {
    const int n = At(DecoderCursor);
    if (!Holds(DecoderCursor + 1LL, n))
        throw RecordEnd{};
    std::string text(bytes_.substr(static_cast<std::size_t>(DecoderCursor) + 1, static_cast<std::size_t>(n)));
    // Without a zero byte find gives npos and the whole text is kept.
    text = text.substr(0, text.find('\0'));
    DecoderCursor += 1 + n;
    return text;
}

// Moves over the bytes only if all of them exist, so later reads start at a position inside the
// record or exactly at its end.
void DiveBytes::Skip(int count) {
    if (!Holds(DecoderCursor, count))
        throw RecordEnd{};
    DecoderCursor += count;
}

namespace {

const Text3 kMark{",", ".", ","};
// The literal is split because a hexadecimal escape takes in every hex digit that follows it: with
// the C joined on, it would become part of the escape.
const std::string kCelsius =
    " \xb0"
    "C";

// One altitude class: its text, surface pressure (kg/cm²), water specific weight (kg/l), altitude (m) and
// pressure (mbar) texts.
struct AltitudeClass {
    const char* Text;
    float SurfacePressure;
    float WaterWeight;
    const char* Altitude;
    const char* Millibar;
};
// Placed above the table that copies it, since objects of one unit that need initialising at run
// time are set up from top to bottom.
const float kSeaWater = static_cast<float>(SeaWaterSpecificWeight);
// Indexed by the class byte of the log. Row 0 also supplies the pressure, water weight and texts
// for a byte above 4. From class 2 up the water weight is 1.0.
const AltitudeClass kAltitudes[5] = {
    {"", SeaLevelAtmosphere, kSeaWater, "0", "1013"},  {"0 m... 900 m", SeaLevelAtmosphere, kSeaWater, "0", "1013"},
    {"900 m... 1750 m", 0.875f, 1.0f, "900", "880"},   {"1750 m... 2700 m", 0.775f, 1.0f, "1750", "770"},
    {"2700 m... 4000 m", 0.675f, 1.0f, "2700", "670"},
};

// Indexed by the weather byte, 0 to 6; 0 means nothing was entered and gives an empty text.
const Text3 kWeathers[7] = {
    {"", "", ""},
    {"sereno", "clear", "beau"},
    {"nuvoloso", "cloudy", "nuageux"},
    {"foschia", "misty", "brouillard"},
    {"pioggia", "rain", "pluie"},
    {"tempesta", "storm",
     "temp\xea"
     "te"},
    {"neve", "snow", "neige"},
};

// Name is the wording for the decoded lines, Dress the broader class stored in the dive details.
// Suit codes 2, 3 and 4 differ in Name but share one Dress.
struct Suit {
    Text3 Name;
    Text3 Dress;
};
const Suit kSuits[7] = {
    {{"", "", ""}, {"", "", ""}},
    {{"senza muta", "no suit", "sans combi"}, {"Nessuna", "None_", "Aucune"}},
    {{"monopezzo corto", "shorty", "shorty"}, {"Umida", "Wet suit", "Humide"}},
    {{"monopezzo", "one pc. wetsuit", "combi hum. 1p."}, {"Umida", "Wet suit", "Humide"}},
    {{"muta umida", "two pc. wetsuit", "combi hum. 2p."}, {"Umida", "Wet suit", "Humide"}},
    {{"semi stagna", "semi-dry", "semi-etanche"}, {"Semistagna", "Semi-dry suit", "Semi-etanche"}},
    {{"stagna", "dry suit", "etanche"}, {"Stagna", "Dry suit", "Etanche"}},
};

// The dive-type pairs "01" and "10" of bits 3-2, 5-4 and 7-6, in the order their texts are joined.
const Text3 kDiveTypes[3][2] = {
    {{"In curva ", "No stop ", "Dans la courbe "},
     {"Decompressione ", "Decompression ",
      "D\xe9"
      "compression "}},
    {{"Risalita unica ", "Single ascent ",
      "Remont\xe9"
      "es uni. "},
     {"Risalite multiple ", "Multiple ascent ",
      "Remont\xe9"
      "es succ. "}},
    {{"Acqua dolce ", "Fresh water ", "Eau douce "}, {"Acqua di mare ", "Sea water ", "Eau de mer "}},
};

struct Model {
    int Code;
    const char* Name;
};
// Each code appears once, so the search in DecodeRest finds at most one row and the order is free.
// A code not listed here is shown as its hexadecimal text.
const Model kModels[] = {
    {28, "Aladin Air"},
    {29, "Spiro Monitor 2 Plus"},
    {30, "Aladin Sport"},
    {31, "Aladin Pro"},
    {52, "Aladin Air X"},
    {63, "Aladin Pro"},
    {64, "Mares Genius"},
    {68, "Aladin Air X"},
    {72, "Spiro Monitor 3 Air"},
    {164, "Aladin Air X 02"},
    {177, "Citizen Hyper Aqualand"},
    {178, "Citizen ProMaster"},
    {179, "Mares Guardian"},
    {244, "Aladin Air X Nitrox **"},
    {255, "Aladin Pro Nitrox **"},
};

// For the tank and pressure values, whose texts do not pass through Decimals.
std::string FloatText(float value) {
    return vcl::FloatToStr(static_cast<long double>(value));
}

// The text of a value whose decimals Decimals cuts: the decimal the value stands for, so that 27.81 is not 27.80.
std::string CutFloatText(float value) {
    return vcl::FloatToStr(vcl::GivenDecimal(value));
}

// A float text brought to `decimals` (1 or 2) decimals by cutting or by adding zeros after whichever mark it
// holds; a text without a mark gets the language's mark and the zeros.
std::string Decimals(std::string text, std::size_t decimals) {
    bool marked = false;
    for (const char separator : {',', '.'}) {
        const std::size_t at = text.find(separator);
        if (at == std::string::npos)
            continue;
        marked = true;
        // The digits after the mark: "27.8" has 1 and is filled up to "27.80" for two decimals,
        // "27.815" has 3 and is cut to "27.81".
        const std::size_t have = text.size() - at - 1;
        if (have < decimals)
            text.append(decimals - have, '0');
        else
            text.resize(at + 1 + decimals);
    }
    if (!marked)
        text += Pick(kMark) + std::string(decimals, '0');
    // A value cut to zero shows no minus.
    if (text.starts_with('-') && !vcl::ShowsMinus(true, text))
        text.erase(0, 1);
    return text;
}

std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// The unit follows the value directly, so it has to bring its own leading blank, as " bar" does.
std::string Line(const Text3& label, const std::string& value, const std::string& unit = std::string()) {
    return Slots(label) + " " + value + unit;
}

// A minute is 6000 hundredths of a second. The widening comes before the product, so the
// multiplication is not done in int.
std::string DurationText(int minutes) {
    return HundredthsToTimeText(static_cast<std::int64_t>(minutes) * 6000);
}

// The unknown mark is shown as "?" and gets no unit.
std::string TimeText(std::int16_t minutes) {
    return minutes == LogUnknownWord ? std::string("?") : DurationText(minutes) + " s";
}

// "hh:mm" of a time in minutes; a time of a day or more shows its time within the day.
std::string ClockText(int minutes, bool known) {
    if (!known)
        return "00:00";
    // Brings a time past midnight back into the day: 1475 minutes become 35, shown as "00:35".
    if (minutes >= 1440)
        minutes %= 1440;
    const std::string d = DurationText(minutes);
    // Under an hour the duration text starts with the minutes, so the hours are put in front;
    // otherwise its first five characters are already hours and minutes.
    return minutes < 60 ? "00:" + d.substr(0, 2) : d.substr(0, 5);
}

// The surface interval as hours (beyond 24 when it lasts days) and minutes; "00:00" when unknown, not
// positive or ten days and longer.
std::string IntervalClockText(std::int16_t minutes) {
    if (minutes == LogUnknownWord || minutes <= 0 || minutes >= 14400)
        return "00:00";
    // Unlike ClockText this keeps the hours of whole days: 1590 minutes give "26:30".
    if (minutes >= 1440)
        return vcl::IntToStr(minutes / 60) + vcl::Sprintf(":%02d", minutes % 60);
    return ClockText(minutes, true);
}

// Bits b(2i+1) and b(2i) of a byte's bit text, bit 7 first.
std::string PairOf(const std::string& bits, int pair) {
    // Pair 0 is bits 1-0 at index 6 of the text, pair 3 is bits 7-6 at index 0.
    return bits.substr(static_cast<std::size_t>(6 - 2 * pair), 2);
}

// Reads the first part of a record strictly in its stored order, each read moving the shared
// cursor. A read whose value is not used must stay, or all later fields would be taken from the
// wrong bytes. Targets are filled as the fields arrive, so a record that ends early keeps what was
// read before.
void DecodeHeader(DiveBytes& b, const MemoryLogOptions& options, MemoryLogTargets& t) {
    CurrentDiveTexts& cur = t.Current;
    dl7::DiveDetailsDl7Data& details = t.Details;
    DecodedDiveValues& decoded = t.Decoded;
    t.StartDateTime = {};
    decoded.InertGasFraction = 0.78f;
    decoded.OxygenPercent = -1;  // the log gives no mixture's oxygen share

    b.ReadWordAtCursor();  // the record marker
    // The log stores the day relative to LogDayNumberBase as a signed word.
    const int dayNumber = LogDayNumberBase + b.ReadWordAtCursor();
    const DateParts date = DayNumberToDateParts(static_cast<std::uint32_t>(dayNumber));
    t.Lines.push_back(
        Line({"Data:", "Dive date:", "Date:"}, DayNumberToDateText(static_cast<std::uint32_t>(dayNumber), 0)));
    cur[ImmCorStrData] = date.PartIsoDate;
    t.StartDateTime[0] = date.PartYear;
    t.StartDateTime[1] = date.PartMonth;
    t.StartDateTime[2] = date.PartDay;
    // Read only to bring the cursor to the start time.
    b.ReadWordAtCursor();

    const std::int16_t start = b.ReadWordAtCursor();
    const bool startKnown = start != LogUnknownWord;
    // The start is in minutes of the day: 870 gives hour 14 and minute 30. An unknown or negative
    // start leaves 00:00 in the start stamp.
    if (startKnown && start > 0) {
        t.StartDateTime[3] = start % 1440 / 60;
        t.StartDateTime[4] = start % 60;
    }
    t.Lines.push_back(Line({"Ora:", "Dive time:", "Heure:"}, TimeText(start)));
    cur[ImmCorStrGruppoFineImmersionePrecedente].clear();
    cur[ImmCorStrOraEntrata] = ClockText(start, startKnown);
    cur[ImmCorStrGruppoFineImmersioneCorrente].clear();
    // The stamp is built only now because it needs the date and the time of day in place; the
    // seconds stay 0.
    const auto& s = t.StartDateTime;
    t.StartStamp = vcl::Sprintf("%4d-%02d-%02d %02d-%02d-%02d", s[0], s[1], s[2], s[3], s[4], s[5]);
    decoded.DateTimeText = t.StartStamp;
    cur[ImmCorStrDataEstesa] = FormatDateTimeLong(s[0], s[1], s[2], s[3], s[4], s[5]);

    // The decoded line and DecodedPlaceName take the text as read, the current dive's text its
    // cleaned form. The site below is handled the same way.
    const std::string place = b.ReadCountedText();
    t.Lines.push_back(Line({"Luogo:", "Place:", "Lieu:"}, place));
    decoded.DecodedPlaceName = place;
    cur[ImmCorStrLuogoDiImmersione] = MakeXmlSafeText(place);
    const std::string site = b.ReadCountedText();
    t.Lines.push_back(Line({"Punto:", "Site:", "Site:"}, site));
    decoded.DecodedSiteName = site;
    cur[ImmCorStrMire] = MakeXmlSafeText(site);
    cur[ImmCorStrLatitudine].clear();
    cur[ImmCorStrLongitudine].clear();
    cur[ImmCorStrCoordinate].clear();
    cur[ImmCorStrDistanza] = "00,0";

    const std::uint8_t altitudeClass = b.ReadByteAtCursor();
    // A byte above 4 is listed as unknown but still needs a pressure and a water weight, which it
    // takes from row 0.
    const AltitudeClass& altitude = kAltitudes[altitudeClass <= 4 ? altitudeClass : 0];
    const Text3 altitudeText = altitudeClass <= 4 ? Text3{altitude.Text, altitude.Text, altitude.Text}
                                                  : Text3{"sconosciuta", "unknown", "inconnue"};
    t.Lines.push_back(Line({"Altezza slm:", "Altitude:", "Hauteur slm:"}, Pick(altitudeText)));
    // Slots 0 and 1 of Table8 hold the surface pressure and the water weight; DecodeRest puts the
    // eight tensions into slots 2 to 9.
    t.Samples.SurfacePressure = t.Tensions.Table8[0] = altitude.SurfacePressure;
    t.Samples.WaterSpecificWeight = t.Tensions.Table8[1] = altitude.WaterWeight;
    cur[ImmCorStrAltezza] = altitude.Altitude;
    cur[ImmCorStrPresBar] = altitude.Millibar;

    const std::int16_t interval = b.ReadWordAtCursor();
    // An unknown interval counts as 0 in the number, while the decoded line shows "?".
    decoded.DecodedSurfaceInterval = interval == LogUnknownWord ? std::int16_t{0} : interval;
    t.Lines.push_back(
        Line({"Intervallo di superficie:", "Surface interval:", "Intervalle de surface:"}, TimeText(interval)));
    cur[ImmCorStrIntervalloDiSuperficie] = IntervalClockText(interval);

    const std::uint8_t weather = b.ReadByteAtCursor();
    const Text3 weatherText = weather <= 6 ? kWeathers[weather] : Text3{"sconosciute", "unknown", "inconnues"};
    t.Lines.push_back(Line({"Condizioni meteo:", "Weather:", "Conditions m\xe9t\xe9o:"}, Pick(weatherText)));
    details.Text(dl7::WeatherText) = Pick(weatherText);

    const std::int16_t air = b.ReadWordAtCursor();
    // The log counts hundredths of a degree: 2781 is 27.81. The unknown mark is stored unscaled,
    // so it remains recognisable in the float.
    decoded.DecodedAirTemperature = air == LogUnknownWord ? float{LogUnknownWord} : static_cast<float>(air * 0.01);
    const std::string airText = air == LogUnknownWord ? "?" : Decimals(CutFloatText(decoded.DecodedAirTemperature), 2);
    t.Lines.push_back(
        Line({"Temperatura dell'aria:", "Air Temperature:", "Temp\xe9rature de l'air:"}, airText, kCelsius));
    cur[ImmCorStrTemperaturaAria] = air == LogUnknownWord ? " 0" + Pick(kMark) + "00" : PadLeft(airText, 5);

    const std::uint8_t suit = b.ReadByteAtCursor();
    // For a code above 6 row 0 gives an empty Dress, while the listed name says unknown.
    const Suit& suitRow = kSuits[suit <= 6 ? suit : 0];
    const Text3 suitText = suit <= 6 ? suitRow.Name : Text3{"sconosciuta", "unknown", "inconnue"};
    t.Lines.push_back(Line({"Muta:", "Suit:", "Combinaison:"}, Pick(suitText)));
    details.Text(dl7::DressText) = Pick(suitRow.Dress);

    const std::int16_t tank = b.ReadWordAtCursor();
    decoded.DiveTankVolume = tank == LogUnknownWord ? 0.0f : static_cast<float>(tank * 0.01);
    const std::string tankText = tank == LogUnknownWord ? "?" : FloatText(decoded.DiveTankVolume);
    t.Lines.push_back(Line({"Capacit\xe0 bombola:", "Tank capacity:", "Capacit\xe9 bouteille:"}, tankText, " l"));
    std::string tankMember = tank == LogUnknownWord ? "15" : PadLeft(tankText, 2);
    // This text is held to two characters: 12 litres give "12" and 7 give " 7", while a longer one
    // such as "120" is replaced by "99".
    if (tankMember.size() > 2)
        tankMember = "99";
    cur[ImmCorStrVolumeBomboleInLt] = tankMember;
    cur[ImmCorStrVentilazioneMedia] = "20" + Pick(kMark) + "00";

    const std::int16_t depth = b.ReadWordAtCursor();
    // Hundredths of a metre cut to one decimal, not rounded: 1829 shows as "18.2".
    const std::string depthText =
        depth == LogUnknownWord ? "?" : Decimals(CutFloatText(static_cast<float>(depth * 0.01)), 1);
    t.Lines.push_back(Line({"Profondit\xe0 massima:", "Maximum depth:", "Profondeur max:"}, depthText, " m"));
    cur[ImmCorStrProfonditaMassima] = depth == LogUnknownWord ? "  0" + Pick(kMark) + "0" : PadLeft(depthText, 5);

    const std::int16_t diveTime = b.ReadWordAtCursor();
    const bool diveTimeKnown = diveTime != LogUnknownWord;
    t.Lines.push_back(Line({"Tempo totale:", "Diving Time:",
                            "Dur\xe9"
                            "e totale:"},
                           TimeText(diveTime)));
    cur[ImmCorStrTempoTotale] = ClockText(diveTime, diveTimeKnown);
    // The bottom time is set at nine tenths of the total in whole minutes: 45 gives 405 / 10, so
    // 40.
    cur[ImmCorStrTempoDiFondo] = ClockText(diveTime * 9 / 10, diveTimeKnown);
    // May pass midnight, which ClockText folds back. With an unknown start or duration the sum
    // means nothing, and the flag passed along makes the text "00:00".
    const auto end = static_cast<std::int16_t>(start + diveTime);
    cur[ImmCorStrOraUscita] = ClockText(end, startKnown && diveTimeKnown);

    const std::int16_t water = b.ReadWordAtCursor();
    decoded.DecodedWaterTemperature =
        water == LogUnknownWord ? float{LogUnknownWord} : static_cast<float>(water * 0.01);
    const std::string waterText =
        water == LogUnknownWord ? "?" : Decimals(CutFloatText(decoded.DecodedWaterTemperature), 2);
    t.Lines.push_back(
        Line({"Temperatura min. dell'acqua:", "Minimum water temperature:", "Temp\xe9rature min. de l'eau:"}, waterText,
             kCelsius));
    cur[ImmCorStrTemperaturaAcqua] = water == LogUnknownWord ? " 0" + Pick(kMark) + "00" : PadLeft(waterText, 5);

    // Default texts, kept unless a consumption other than 0 is found below.
    cur[ImmCorStrPressioneIniziale] = "200";
    cur[ImmCorStrPressioneFinale] = " 50";
    const std::int16_t consumption = b.ReadWordAtCursor();
    std::string consumptionText = "?";
    if (consumption != LogUnknownWord) {
        // The whole bar: the float text cut before its decimal mark.
        consumptionText = FloatText(static_cast<float>(consumption * 0.01));
        // Either decimal mark may be present, so both cuts are made; where a mark is missing, find
        // gives npos and the text stays whole. 15050 is 150.5 and becomes "150".
        consumptionText = consumptionText.substr(0, consumptionText.find(','));
        consumptionText = consumptionText.substr(0, consumptionText.find('.'));
    }
    t.Lines.push_back(Line({"Consumo:", "Air consumption:", "Consommation:"}, consumptionText, " bar"));
    details.Text(dl7::AirConsumptionText) = consumption == LogUnknownWord ? std::string() : consumptionText;
    // Taken from the stored text, so the pressures agree with the whole bars shown there.
    const int used = TextToInt(details.Text(dl7::AirConsumptionText), std::string());
    if (used != 0) {
        auto& pressures = decoded.DiveTankPressures;
        // The log gives only the difference, so a start of 200 is assumed as long as it suffices:
        // 150 used gives 200 and 50. A use of 230 gives 230 and 0, so the end pressure does not
        // fall below zero.
        pressures = used <= 200 ? std::array<float, 2>{200.0f, static_cast<float>(200 - used)}
                                : std::array<float, 2>{static_cast<float>(used), 0.0f};
        cur[ImmCorStrPressioneIniziale] = PadLeft(FloatText(pressures[0]), 3);
        cur[ImmCorStrPressioneFinale] = PadLeft(FloatText(pressures[1]), 3);
    }

    cur[ImmCorStrMiscelaDiFondo] = cur[ImmCorStrMiscelaDiDecompressione] = Pick({"Aria", "Air", "Air"});
    cur[ImmCorStrPressioneParzialeOssigeno] = Pick({"1,4", "1.4", "1,4"});

    const std::string typeBits = ByteToBinaryText(b.ReadByteAtCursor()).BitsText;
    std::string diveType;
    // Covers bits 3-2, 5-4 and 7-6; bits 1-0 are not looked at. The pairs "00" and "11" add no
    // text. 0x94, which is 10010100, gives "No stop Single ascent Sea water" in English.
    for (int pair = 1; pair <= 3; ++pair) {
        const std::string p = PairOf(typeBits, pair);
        if (p == "01" || p == "10")
            diveType += Pick(kDiveTypes[pair - 1][p == "01" ? 0 : 1]);
    }
    // Each part ends in a blank to separate it from the next, so the last blank is removed.
    if (!diveType.empty())
        diveType.pop_back();
    details.Text(dl7::DiveTypeText) = diveType;
    const std::string water76 = PairOf(typeBits, 3);
    // "01" is fresh water, and "11" leaves the weight as it was. "00" counts as sea water here
    // although it adds no water text above.
    if (water76 == "01")
        decoded.WaterSpecificWeight = 1.0f;
    else if (water76 != "11")
        decoded.WaterSpecificWeight = kSeaWater;

    const std::string gasBits = ByteToBinaryText(b.ReadByteAtCursor()).BitsText;
    const std::string gas = PairOf(gasBits, 0);
    std::string gasWord;
    // The two lowest bits name the gas. With "11" the mixture's name and weight keep the values
    // they had before this record.
    if (gas == "00") {
        decoded.MixtureName = Pick({"Aria", "Air", "Air"});
        decoded.MixtureSpecificWeight = options.AirMixtureDensity;
        decoded.InertGasFraction = 0.78f;
    } else if (gas != "11") {
        gasWord = gas == "01" ? "Nitrox " : "SCR ";
        // gasWord ends in a blank for the details text below; the name is stored without it.
        decoded.MixtureName = gasWord.substr(0, gasWord.size() - 1);
        decoded.MixtureSpecificWeight = 1.2f;
        decoded.InertGasFraction = 0.78f;
    }
    // Bits 7 to 2 as digits, then the word of the gas, which is empty for air: 0x01 gives "000000
    // Nitrox " with its closing blank.
    details.Text(dl7::GasText) = gasBits.substr(0, 6) + " " + gasWord;

    b.Skip(1);  // the first activity byte, not decoded
}

// In the order of the bit numbers in DecodeRest; the two lists must be changed together.
const Text3 kAlarms[3] = {
    {"risalita ", "ascent ",
     "remont\xe9"
     "e "},
    {"decompressione ", "deco ",
     "d\xe9"
     "compression "},
    {"affanno ", "work ", "essoufflement "},
};

// Continues at the cursor where DecodeHeader stopped, so it can only run after it on the same
// DiveBytes. It reads the remaining texts and the computer model, whose code decides how the
// profile that follows is laid out.
void DecodeRest(DiveBytes& b, const MemoryLogOptions& options, MemoryLogTargets& t) {
    dl7::DiveDetailsDl7Data& details = t.Details;
    b.Skip(1);  // the second activity byte

    const std::string activities = b.ReadCountedText();
    t.Lines.push_back(Line({"Attivit\xe0:", "Activity:", "Activit\xe9:"}, activities));
    details.Text(dl7::ActivityText) = MakeXmlSafeText(activities);
    const std::string partners = b.ReadCountedText();
    t.Lines.push_back(Line({"Compagni:", "Partners:", "Compagnons:"}, partners));
    details.Text(dl7::BuddyText) = MakeXmlSafeText(partners);
    details.Text(dl7::BallastText).clear();
    details.Text(dl7::VisibilityText).clear();
    const std::string comments = b.ReadCountedText();
    t.Lines.push_back(Line({"Osservazioni:", "Comments:", "Observations:"}, comments));
    // Kept in a local because the dive number, which goes in front of it, comes later in the
    // record.
    std::string comment = MakeXmlSafeText(comments);
    if (options.DiagnosticMode && comment.size() > 128)
        comment.resize(128);
    // Stored already here, so a record that ends before the dive number still keeps its comment.
    details.Text(dl7::DiveCommentText) = comment;

    const std::string alarmBits = ByteToBinaryText(b.ReadByteAtCursor()).BitsText;
    // Starts with bits 7 and 6 as digits, then adds the words of the alarms that are set: 0x09 has
    // bits 0 and 3 and gives "00 ascent deco ".
    std::string alarms = alarmBits.substr(0, 2) + " ";
    const int alarmBit[3] = {0, 3, 4};
    for (int i = 0; i < 3; ++i)
        if (alarmBits[static_cast<std::size_t>(7 - alarmBit[i])] == '1')
            alarms += Pick(kAlarms[i]);
    details.Text(dl7::AlarmsText) = MakeXmlSafeText(alarms);
    b.Skip(1);

    const std::int16_t number = b.ReadWordAtCursor();
    t.Decoded.DiveRecordNumber = number;
    const std::string numberText = vcl::IntToStr(number);
    t.Lines.push_back(Line({"Numero dell'immersione:", "Dive number:",
                            "Numero de la plong\xe9"
                            "e:"},
                           numberText));
    // Replaces the comment stored above with its numbered form: dive 12 gives "[12]" followed by
    // the comment.
    details.Text(dl7::DiveCommentText) = "[" + MakeXmlSafeText(numberText) + "]" + comment;
    b.Skip(4);

    const std::uint8_t code = b.ReadByteAtCursor();
    // The hexadecimal text stands for a code that the table does not hold.
    std::string model = ByteToBinaryText(code).HexText;
    for (const Model& m : kModels)
        if (m.Code == code)
            model = m.Name;
    details.Text(dl7::ComputerModelText) = MakeXmlSafeText(model);
    t.Lines.push_back(
        Line({"Tipo del computer:", "Computer Type:", "Type d'ordinateur:"}, details.Text(dl7::ComputerModelText)));
    // The bytes before the first sample: one temperature byte, eight tension words, and a rest
    // that depends on the model. The head is at least 22, so the skip of head - 17 below is never
    // negative.
    int head = code < 240 ? 22 : 24;
    int block = LogMinuteBlock;
    if (code == LogOxygenModel) {
        head += 3;
        block = LogMinuteBlockOxygen;
    }
    b.Skip(7);
    // The length is a signed word; a negative one is treated like 0 and gives no profile.
    int length = b.ReadWordAtCursor();

    // The profile: a length beyond the record is cut to it; none left, no profile.
    const int start = b.DecoderCursor;
    length = std::min<long long>(length, static_cast<long long>(b.Size()) - start);
    if (length <= 0)
        return;
    // A block shorter than its head holds no samples; its tensions are taken when they are there.
    if (length < head) {
        // 17 bytes are the temperature and the eight tension words, the last of which lies at
        // offsets 15 and 16. They are read by position and the cursor stays where it is.
        if (length >= 17)
            for (int i = 0; i < 8; ++i)
                t.Tensions.Table8[static_cast<std::size_t>(i + 2)] =
                    static_cast<float>(WordOfBytes(b.At(start + 1 + 2 * i), b.At(start + 2 + 2 * i))) * LogTensionScale;
        t.Samples.SampleCount = 0;
        t.Samples.MaxDepth = 0;
        return;
    }
    const int data = length - head;
    // Complete minute blocks only; an incomplete one at the end is covered by the count and the
    // loop below.
    const int minutes = data / block;
    // Each complete minute carries bytes that are no depth: one in the plain layout, two in the
    // oxygen layout. The rest is two bytes a sample. The plain form rounds up, the other down: 3
    // bytes without a complete minute give 2 samples or 1.
    const int count =
        block == LogMinuteBlock ? static_cast<int>((data - minutes) * 0.5 + 0.5) : (data - 2 * minutes) / 2;
    ProfileSampleArrays& samples = t.Samples;
    // The limit keeps the later loop over SampleCount inside the depth array.
    samples.SampleCount = static_cast<std::int16_t>(std::min(count, ImportedSampleCapacity));
    b.Skip(1);  // the temperature at the start
    for (int i = 0; i < 8; ++i)
        t.Tensions.Table8[static_cast<std::size_t>(i + 2)] = static_cast<float>(b.ReadWordAtCursor()) * LogTensionScale;
    b.Skip(head - 17);

    const int first = b.DecoderCursor;
    // Runs one block past the complete ones to pick up an incomplete last minute; the test inside
    // stops at the end of the data.
    for (int k = 0; k <= minutes; ++k)
        for (int j = 0; j < 3; ++j) {
            // A block starts with its three samples of two bytes each; whatever follows them in
            // the block is stepped over. Sample 1 of block 2 lies at 2 * block + 2 and goes to
            // index 7.
            const int high = k * block + 2 * j;
            const int index = 3 * k + j;
            // A sample counts when its high byte lies in the block; a low byte past the block reads as 0.
            if (data < high + 1 || index >= ImportedSampleCapacity)
                continue;
            const std::uint8_t low = data >= high + 2 ? b.At(first + high + 1) : 0;
            // Here the high byte comes first, the reverse of WordOfBytes. The depth is in the
            // upper ten bits and the lower six are shifted out: 0x12, 0x40 is 4672, and 4672 >> 6
            // is 73 depth units.
            const int word = b.At(first + high) << 8 | low;
            samples.SampleDepths[static_cast<std::size_t>(index)] = static_cast<float>((word >> 6) * LogDepthUnit);
        }
    // Taken from the counted samples, not from the maximum depth in the header, so it matches the
    // profile; without samples it stays 0.
    samples.MaxDepth = 0;
    for (int i = 0; i < samples.SampleCount; ++i)
        samples.MaxDepth = std::max(samples.MaxDepth, samples.SampleDepths[static_cast<std::size_t>(i)]);
}

}  // namespace

// Resets the texts, then runs the two halves over one shared cursor. A record that ends early is
// no failure of the call: what was decoded up to that point stays in the targets and CutShort
// tells the caller that the rest is absent.
MemoryLogDecoding DecodeMemoryLogDive(std::string_view record, const MemoryLogOptions& options,
                                      MemoryLogTargets& targets) {
    // Texts a short record does not reach start from the defaults, not from the previous dive.
    ResetCurrentDiveTexts(targets.Current, false);
    targets.Details.Clear(dl7::AirConsumptionText, dl7::ComputerModelText);
    targets.Details.Text(dl7::DressText).clear();
    DiveBytes bytes(record);
    try {
        DecodeHeader(bytes, options, targets);
        DecodeRest(bytes, options, targets);
    } catch (const RecordEnd&) {
        return MemoryLogDecoding::CutShort;
    }
    return MemoryLogDecoding::Complete;
}

}  // namespace imports
