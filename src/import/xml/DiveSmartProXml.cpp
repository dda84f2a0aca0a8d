// The "DiveSmartPro" dialect: a logbook export in table form, one "<Dives>" record per dive with one child
// element per column. It carries no profile; the research fields go through the DL7 code converters.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/Normalisers.h"
#include "common/NumberConversion.h"
#include "common/Units.h"
#include "common/XmlSafeText.h"
#include "dl7/DayAnswers.h"
#include "dl7/Dl7Codes.h"
#include "dl7/Dl7State.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDialectText.h"
#include "import/xml/XmlDialects.h"
#include "import/xml/XmlSelectLines.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace dl7;

namespace imports {

namespace {

// The numbers Handle switches on. Each value is the place of the same name in
// SmartProElementNames, from Idx at 0 to TrakID at 77. A column added, moved or removed here must
// change at the same place in that list, or values arrive in another column's case.
enum SmartProElement : int {
    Idx,
    DiveNumber,
    Date,
    Immersion,
    Intvl,
    DiveTime,
    OutTime,
    DesatBefore,
    DesatAfter,
    NoFlyBefore,
    NoFly,
    NostopDeco,
    MaxDepth,
    Visibility,
    Weight,
    O2Fraction,
    O2Fraction2,
    O2Fraction3,
    PStart,
    PEnd,
    PStart2,
    PEnd2,
    PStart3,
    PEnd3,
    AirTemperature,
    MinWaterTemperature,
    MaxWaterTemperature,
    SecFact,
    Alarms,
    Mode,
    Remarks,
    DiveComputerNumber,
    DiveComputerType,
    DiveTimeCounter,
    Log,
    Profile,
    SiteIdx,
    AltitudeIdx,
    SuitIdx,
    WeatherIdx,
    SurfaceIdx,
    UnderwaterIdx,
    Tank1Idx,
    Tank2Idx,
    Tank3Idx,
    DepthLimit,
    TimeLimit,
    PPO2Limit,
    PPO2Limit2,
    PPO2Limit3,
    TankPressureLimit,
    PReserveLimit,
    WorkSensitivity,
    RepetitiveNo,
    BatteryQ,
    Current,
    Purpose,
    Program,
    Environment,
    Platform,
    DivePlan,
    DiveTable,
    Dress,
    Apparatus,
    GasSource,
    BreathingGas,
    Decompression,
    RestBeforeDive,
    AlcoholBeforeDive,
    ExerciseBeforeDive,
    ThermalComfort,
    Workload,
    Problems,
    Malfunctions,
    Symptoms,
    ExposureToAltitude,
    Medication,
    TrakID,
    SmartProElementCount
};
// Looks at the enumerators alone: it catches a column added or dropped here, while the length and
// order of the names list have to be kept in step by hand.
static_assert(SmartProElementCount == 78);

// The child element names as the export spells them, in enumerator order. The list is built on the
// first call and lives until the program ends, so the returned reference stays valid.
const std::vector<std::string>& SmartProElementNames() {
    static const std::vector<std::string> names = {"Idx",
                                                   "DiveNumber",
                                                   "Date",
                                                   "Immersion",
                                                   "Intvl",
                                                   "DiveTime",
                                                   "OutTime",
                                                   "DesatBefore",
                                                   "DesatAfter",
                                                   "NoFlyBefore",
                                                   "NoFly",
                                                   "NostopDeco",
                                                   "MaxDepth",
                                                   "Visibility",
                                                   "Weight",
                                                   "O2Fraction",
                                                   "O2Fraction2",
                                                   "O2Fraction3",
                                                   "PStart",
                                                   "PEnd",
                                                   "PStart2",
                                                   "PEnd2",
                                                   "PStart3",
                                                   "PEnd3",
                                                   "AirTemperature",
                                                   "MinWaterTemperature",
                                                   "MaxWaterTemperature",
                                                   "SecFact",
                                                   "Alarms",
                                                   "Mode",
                                                   "Remarks",
                                                   "DiveComputerNumber",
                                                   "DiveComputerType",
                                                   "DiveTimeCounter",
                                                   "Log",
                                                   "Profile",
                                                   "SiteIdx",
                                                   "AltitudeIdx",
                                                   "SuitIdx",
                                                   "WeatherIdx",
                                                   "SurfaceIdx",
                                                   "UnderwaterIdx",
                                                   "Tank1Idx",
                                                   "Tank2Idx",
                                                   "Tank3Idx",
                                                   "DepthLimit",
                                                   "TimeLimit",
                                                   "PPO2Limit",
                                                   "PPO2Limit2",
                                                   "PPO2Limit3",
                                                   "TankPressureLimit",
                                                   "PReserveLimit",
                                                   "WorkSensitivity",
                                                   "RepetitiveNo",
                                                   "BatteryQ",
                                                   "Current",
                                                   "Purpose",
                                                   "Program",
                                                   "Environment",
                                                   "Platform",
                                                   "DivePlan",
                                                   "DiveTable",
                                                   "Dress",
                                                   "Apparatus",
                                                   "GasSource",
                                                   "BreathingGas",
                                                   "Decompression",
                                                   "RestBeforeDive",
                                                   "AlcoholBeforeDive",
                                                   "ExerciseBeforeDive",
                                                   "ThermalComfort",
                                                   "Workload",
                                                   "Problems",
                                                   "Malfunctions",
                                                   "Symptoms",
                                                   "ExposureToAltitude",
                                                   "Medication",
                                                   "TrakID"};
    return names;
}

// The durations of the export are date-times of which only hh:mm counts.
std::string ClockOf(const std::string& value) {
    // Positions count from 1. In 2004-06-12T00:47:30 the hour stands at 12 and the minute at 15,
    // which gives 00:47. The seconds and the date part are dropped.
    return CutText(value, 12, 2) + ":" + CutText(value, 15, 2);
}

// 18 gives 18,00; 18.5 and 18,5 give 18,50.
std::string TemperatureText(const std::string& value) {
    std::string text = value;
    // The extra 0 makes sure that two digits follow the point before the cut below: 18.5 becomes
    // 18.50, and 18.257 becomes 18.2570, which is cut to 18,25. A whole number gets its comma here
    // and has no point left to replace.
    text += text.find_first_of(".,") == std::string::npos ? ",00" : "0";
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text = text.substr(0, point) + "," + text.substr(point + 1, 2);
    // A value cut to zero shows no minus ("-0.004" is "0,00").
    if (text.starts_with('-') && !vcl::ShowsMinus(true, text))
        text.erase(0, 1);
    return text;
}

// Degrees with two decimals after a comma, right-aligned in 5 characters; whole hundredths, truncated.
std::string TemperatureMember(const std::string& text) {
    // The hundredths cut from the decimal the file wrote: 27.81 x 100 in binary is 2780.999..., not 2781.
    const double value = ValueToDouble(text);
    // Stays 0, shown as " 0,00", for a magnitude below 0.001 or from 1e13 up. Not-a-number fails
    // the range test as well and ends the same way. The upper bound keeps the hundredths well
    // inside 64 bits.
    long long n = 0;
    if (std::fabs(value) >= 0.001 && std::fabs(value) < 1e13) {
        // The decimal digits, cut after the second decimal.
        std::string digits = vcl::FloatToStr(std::fabs(value));
        // Either separator is accepted, so the result does not depend on which one FloatToStr
        // writes.
        const std::size_t mark = digits.find_first_of(".,");
        // Two zeros are added before two digits are taken, so a short fraction fills up: 27.5
        // gives "50" and then 2750, 27.81 gives 2781. Without a separator, mark is npos and the
        // substr below keeps the whole number, so 27 gives 2700.
        std::string hundredths = mark == std::string::npos ? "00" : digits.substr(mark + 1) + "00";
        digits = digits.substr(0, mark) + hundredths.substr(0, 2);
        // The digits came from the absolute value, so the sign is put back here. A value such as
        // -0.004 has become 0 by now and shows no minus.
        n = vcl::StrToInt64(digits) * (value < 0 ? -1 : 1);
    }
    // Sign and size are written apart because integer division would lose the minus of a value
    // between -1 and 0: -50 has to come out as "-0,50". The remainder is filled to two digits, so
    // 2705 gives "27,05" and not "27,5".
    const long long magnitude = n < 0 ? -n : n;
    const std::string s =
        (n < 0 ? "-" : "") + vcl::IntToStr(magnitude / 100) + "," + PadFront(vcl::IntToStr(magnitude % 100), 2, '0');
    return PadFront(s, 5, ' ');
}

// Tells the form of a time text by its length. Eight characters are taken as hh:mm:ss and lose the
// seconds. Five are taken as mm:ss and get a zero hour, so "37:36" becomes "00:37". A text of
// another length comes back unchanged.
std::string HoursAndMinutes(const std::string& text) {
    if (text.size() == 8)
        return text.substr(0, 5);
    if (text.size() == 5)
        return "00:" + text.substr(0, 2);
    return text;
}

// Indexed directly by SuitIdx, with the texts in the order Italian, English, French. Several
// indexes share one text, so rows can't be merged without shifting the later ones. Row 0 is a
// placeholder: the caller leaves index 0 blank and looks up 1 to 12.
const Text3 SuitTexts[13] = {
    {},
    {"Umida", "Wet suit", "Humide"},
    {"Umida", "Wet suit", "Humide"},
    {"Umida", "Wet suit", "Humide"},
    {"Umida", "Wet suit", "Humide"},
    {"Stagna", "Dry suit", "Etanche"},
    {"Semistagna", "Semi-dry suit", "Semi-etanche"},
    {"Nessuna", "None_", "Aucune"},
    {"Umida", "Wet suit", "Humide"},
    {"Umida", "Wet suit", "Humide"},
    {"Nessuna", "None_", "Aucune"},
    {"Umida", "Wet suit", "Humide"},
    {"Umida", "Wet suit", "Humide"},
};

// Indexed directly by WeatherIdx, 0 to 16. The empty rows 0, 5, 6, 14 and 16 keep the later rows
// at their index and give an empty text.
const Text3 WeatherTexts[17] = {
    {},
    {"Sole", "Sole", "Soleil"},
    {"Poco nuvoloso", "Poco nuvoloso", "Peu nuageux"},
    {"Nuvoloso", "Nuvoloso", "Nuageux"},
    {"Coperto", "Coperto", "Couvert"},
    {},
    {},
    {"Pioggia", "Pioggia", "Pluie"},
    {"Tempesta", "Tempesta", "Tempete"},
    {"Temporale", "Temporale", "Orage"},
    {"Neve", "Neve", "Neige"},
    {"Nevischio", "Nevischio", "Neige fondue"},
    {"Sereno", "Sereno", "Serein"},
    {"Foschia", "Foschia", "Brume"},
    {},
    {"Nebbia", "Nebbia", "Brouillard"},
    {},
};

// What one AltitudeIdx stands for: the height range shown in the summary, and the two physical
// values that Handle copies into SampleArrays.
struct AltitudeClass {
    const char* Text;
    float Pressure;  // kg/cm²
    // Goes to SampleArrays().WaterSpecificWeight. The lowest class has 1.0256426, the three higher
    // ones 1.0.
    float WaterWeight;
};
// Ordered by height, with the pressure falling from row to row. Row 0 also serves as the fallback
// for an index above 3.
const AltitudeClass AltitudeClasses[4] = {
    {"0m ... 850m", units::SeaLevelKgCm2F, 1.0256426f},
    {"850m ... 1650m", 0.92284542f, 1.0f},
    {"1650m ... 2650m", 0.83107078f, 1.0f},
    {"2650m ... 4000m", 0.73929608f, 1.0f},
};

// Wave height in metres with a decimal comma: index 3 gives "0,2" and 5 gives "1,0". Indexes 1 and
// 6 give "0", as does an index outside 1 to 6. The range test comes before the array access.
std::string SurfaceText(int n) {
    static const char* const waves[7] = {"0", "0", "0,1", "0,2", "0,5", "1,0", "0"};
    return n >= 1 && n <= 6 ? waves[n] : "0";
}

// Texts for indexes 1 to 6; outside that range the three texts are empty. The accents are
// single-byte codes (\xe0 is à, \xe9 is é), not UTF-8, as in the labels further down.
Text3 UnderwaterText(int n) {
    static const Text3 rows[7] = {
        {},
        {"Visibilit\xe0 eccellente", "Visibilit\xe0 eccellente", "Excellente visibilit\xe9"},
        {"Buona visibilit\xe0", "Buona visibilit\xe0", "Bonne visibilit\xe9"},
        {"Visibilit\xe0 sufficiente", "Visibilit\xe0 sufficiente", "Visibilit\xe9 suffisante"},
        {"Scarsa visibilit\xe0", "Scarsa visibilit\xe0", "Visibilit\xe9 insuffisante"},
        {"Visibilit\xe0 0", "Visibilit\xe0 0", "Visibilit\xe9 0"},
        {"Fango", "Fango", "Boue"},
    };
    return n >= 1 && n <= 6 ? rows[n] : Text3{};
}

// Tank volume in litres for indexes 1 to 36: 3 gives "7", 21 gives "3". An index outside that
// range falls back to "15", the same text as entry 0.
std::string TankText(int n) {
    static const char* const litres[37] = {"15", "5",  "5",  "7",  "7",  "8",  "8",  "9",  "9",  "10", "10", "11", "11",
                                           "12", "12", "15", "15", "18", "18", "20", "20", "3",  "3",  "4",  "4",  "8",
                                           "7",  "10", "9",  "9",  "10", "10", "11", "15", "19", "20", "15"};
    return n >= 1 && n <= 36 ? litres[n] : "15";
}

// Takes the columns of each record one by one as the scan reports them: the text is in
// state_.Value, and Handle picks the case. For the wanted dive a column adds a summary line, a
// member of the current dive or DL7 details, or both. Immersion uses what Date and DiveNumber left
// behind, so those two must come before it in the record, as they do in the element list.
class SmartProBranch {
public:
    SmartProBranch(const vcl::TStrings& lines, XmlScanState& state) : lines_(lines), state_(state) {}

    // Passes on the result of the scan. When the scan returns false and no batch conversion is
    // running, it also asks for the progress display to be closed; during a batch that request is
    // left out.
    bool Run() {
        XmlScanHooks hooks;
        // The hook holds this object's address. Both the hooks and the scan live inside Run, so
        // the pointer can't outlast the object.
        hooks.OnElement = [this](int element) { Handle(element); };
        if (ScanXmlLines(lines_, "<Dives>", MakeXmlTagTable(SmartProElementNames()), state_, hooks))
            return true;
        if (!State().BatchConversionActive)
            State().Requests.CloseProgressRequested = true;
        return false;
    }

private:
    // True while the scan is in the dive asked for. DiveIndex is compared with the running
    // counter, not with the DiveNumber column, so the file's own numbering has no influence. An
    // index of 0 asks for the list of dives, which ImmersionRead writes.
    bool Wanted() const { return state_.DiveCounter == state_.DiveIndex; }
    CurrentDiveTexts& Dive() { return State().Main.CurrentDiveValues; }
    std::array<int, 6>& Parts() { return State().Main.DiveStartDateTime; }
    // Returns a reference, so the callers assign straight into the DL7 details. The number is one
    // of the dl7 text constants, such as dl7::VisibilityText.
    std::string& Detail(int n) { return dl7::State().DiveDetailsDl7.Text(n); }

    // Writes label, blank, value, unit. A unit has to bring its own leading blank, as in " m". An
    // empty value still gives a line with its label.
    void Line(const Text3& label, const std::string& value, const std::string& unit = "") {
        AddSummaryLine(Slots(label) + " " + value + unit);
    }

    // A research field: the converter's text for every dive; for the wanted dive its line and the member,
    // through the field's normaliser where it has one.
    void Research(std::string (*convert)(std::string), const Text3& label, int member,
                  std::string (*normalise)(std::string) = nullptr) {
        const std::string text = convert(state_.Value);
        if (!Wanted())
            return;
        Line(label, text);
        // The summary shows the converter's text, while the member holds the normalised one.
        // Without a normaliser, as for Symptoms, BreathingGas and Decompression, both are the
        // same.
        Detail(member) = normalise != nullptr ? normalise(text) : text;
    }

    // A coded day answer: the member takes the day form list's item of a code (dl7/DayAnswers), a text the
    // normaliser's category.
    void DayResearch(dl7::DayAnswer answer, std::string (*convert)(std::string), const Text3& label, int member,
                     std::string (*normalise)(std::string)) {
        // Looked up with the raw code from the file, not with the converted text. An empty result
        // means that the list has no item for it, and the converted text then goes through the
        // normaliser below.
        const std::optional<std::string> item = dl7::DayAnswerOfCode(answer, state_.Value);
        const std::string text = convert(state_.Value);
        if (!Wanted())
            return;
        Line(label, text);
        Detail(member) = item ? *item : normalise(text);
    }

    // Called with one element number at a time. Some cases work before the Wanted test: Date and
    // Immersion store their parts for each dive, and AltitudeIdx sets the sample values. Columns
    // without a case, such as Log, Profile or PStart2, fall through to default.
    void Handle(int element) {
        const std::string& v = state_.Value;
        switch (element) {
            case DiveNumber:
                // Kept until Immersion arrives, which writes the summary line for it.
                diveNumber_ = v;
                break;
            case Date:
                isoDate_ = CutText(v, 1, 10);
                // The summary's day/month/year form: 2004-06-12 becomes 12/06/2004. The year-first
                // form is kept beside it for the date member.
                shortDate_ = CutText(v, 9, 2) + "/" + CutText(v, 6, 2) + "/" + CutText(v, 1, 4);
                // Fills places 0 to 2 of the start time: year, month, day. ImmersionRead fills 3
                // to 5 and then formats all six, so the date must be in place by then.
                Parts()[0] = ValueToInt(CutText(v, 1, 4));
                Parts()[1] = ValueToInt(CutText(v, 6, 2));
                Parts()[2] = ValueToInt(CutText(v, 9, 2));
                break;
            case Immersion:
                ImmersionRead(v);
                break;
            case Intvl:
            case DiveTime:
            case OutTime:
            case DesatBefore:
            case DesatAfter:
            case NoFlyBefore:
            case NoFly:
            case NostopDeco:
                DurationRead(element, ClockOf(v));
                break;
            case MaxDepth:
                if (Wanted()) {
                    const std::string depth = DepthValueText(v);
                    Line({"Profondit\xe0 massima:", "Max depth:", "Profondeur max:"}, depth, " m");
                    // The member has a fixed width of 5, right-aligned, while the summary line
                    // shows the depth without padding: "18,2" is stored as " 18,2".
                    Dive()[ImmCorStrProfonditaMassima] = PadFront(depth, 5, ' ');
                }
                break;
            case Visibility: {
                const std::string visibility = Dl7CodeVisibility(v);
                if (Wanted()) {
                    Line({"Visibilit\xe0:", "Visibility:", "visibilit\xe9:"}, visibility);
                    // The unit goes into the member here, while the summary line shows the
                    // converter's text without one.
                    Detail(dl7::VisibilityText) = visibility + " m";
                }
                break;
            }
            case Weight:
                if (Wanted()) {
                    Line({"Zavorra:", "Weight:", "Lest:"}, v, " kg");
                    // A weight of zero leaves the member empty, although the summary line still
                    // shows it with its unit.
                    Detail(dl7::BallastText) = ValueToFloat(v) != 0 ? v + " kg" : "";
                }
                break;
            case O2Fraction:
                if (Wanted()) {
                    Line({"Ossigeno nella miscela:", "Mix nitrox:", "Oxyg\xe8ne dans le m\xe9lange:"}, v, " %");
                    Dive()[ImmCorStrMiscelaDiDecompressione] = GasName(v);
                }
                break;
            case PStart:
            case PEnd:
                if (Wanted()) {
                    if (element == PStart)
                        Line({"Pressione iniziale:", "PStart:", "Pression initiale:"}, v, " bar");
                    else
                        Line({"Pressione finale:", "PEnd:", "pression finale:"}, v, " bar");
                    // One statement serves both columns. The number is padded to three characters,
                    // so 50 is stored as " 50" and 0 as "  0"; the zero test below compares with
                    // exactly that padded form.
                    Dive()[element == PStart ? ImmCorStrPressioneIniziale : ImmCorStrPressioneFinale] =
                        PadFront(WholeNumberText(ValueToDouble(v)), 3, ' ');
                    // A dive that gave no pressures keeps the usual tank.
                    if (Dive()[ImmCorStrPressioneIniziale] == "  0" && Dive()[ImmCorStrPressioneFinale] == "  0") {
                        // The test runs after either column, so it takes effect once both members
                        // are zero, whichever came second. With a start of 200 and an end of 0
                        // nothing is replaced. The summary lines keep the zeros from the file.
                        Dive()[ImmCorStrPressioneIniziale] = "200";
                        Dive()[ImmCorStrPressioneFinale] = " 50";
                    }
                }
                break;
            case AirTemperature:
            case MinWaterTemperature:
            case MaxWaterTemperature:
                TemperatureRead(element, TemperatureText(v));
                break;
            case SecFact:
                // The French label is split after \xe9 because a hex escape takes in every hex
                // digit that follows: the c of the next syllable would be read as part of the
                // code. Other labels are split for the same reason before c, d or e.
                if (Wanted())
                    Line({"Livello di sicurezza:", "SecFact:",
                          "Niveau de s\xe9"
                          "curit\xe9:"},
                         v);
                break;
            case SiteIdx:
                if (Wanted())
                    Line({"Punto d'immersione:", "SiteIdx:",
                          "Site de plong\xe9"
                          "e:"},
                         v);
                break;
            case AltitudeIdx: {
                const int n = ValueToInt(v);
                std::string shown;
                // A negative index leaves the text empty and the sample values as they were. An
                // index above 3 uses the lowest class. Pressure and water weight are set for each
                // dive read, ahead of the Wanted test.
                if (n >= 0) {
                    const AltitudeClass& c = AltitudeClasses[n <= 3 ? n : 0];
                    shown = Slots(c.Text, c.Text, c.Text);
                    SampleArrays().SurfacePressure = c.Pressure;
                    SampleArrays().WaterSpecificWeight = c.WaterWeight;
                }
                if (Wanted())
                    Line({"Altezza slm:", "AltitudeIdx:", "Hauteur slm:"}, shown);
                break;
            }
            case SuitIdx: {
                const int n = ValueToInt(v);
                std::string shown;
                // Index 0 shows no text, 1 to 12 take their row, and anything else, negative
                // numbers included, shows a question mark. This column gives a summary line alone;
                // the suit member is filled by Dress.
                if (n != 0)
                    shown = Slots(n >= 1 && n <= 12 ? SuitTexts[n] : Text3{"?", "?", "?"});
                if (Wanted())
                    Line({"Muta:", "SuitIdx:", "Combinaison:"}, shown);
                break;
            }
            case WeatherIdx: {
                const int n = ValueToInt(v);
                std::string shown;
                // A negative index skips the lookup, and one above 16 takes an empty text, so the
                // array is read within its 17 rows.
                if (n >= 0)
                    shown = Slots(n <= 16 ? WeatherTexts[n] : Text3{});
                if (Wanted())
                    Line({"Meteo:", "WeatherIdx:", "M\xe9t\xe9o:"}, shown);
                break;
            }
            case SurfaceIdx: {
                // A height reads the same in each language, so one text fills all three places.
                // Index 3 shows "0,2 m".
                const std::string shown = IndexText(v, [](int n) {
                    const std::string t = SurfaceText(n);
                    return Text3{t, t, t};
                });
                if (Wanted())
                    Line({"Onde:", "SurfaceIdx:", "Vagues:"}, shown, " m");
                break;
            }
            case UnderwaterIdx: {
                const std::string shown = IndexText(v, UnderwaterText);
                if (Wanted())
                    Line({"Visibilit\xe0 subacquea:", "UnderwaterIdx:", "Visibilit\xe9 sous-marine:"}, shown);
                break;
            }
            case Tank1Idx: {
                // The litres are repeated for the three languages, as for the waves. Index 0 stays
                // "0" in the summary line, because IndexText returns it without asking TankText.
                const std::string shown = IndexText(v, [](int n) {
                    const std::string t = TankText(n);
                    return Text3{t, t, t};
                });
                if (Wanted()) {
                    Line({"Bombole:", "Tank1Idx:", "Bouteilles:"}, shown, " lt");
                    // Index 0 names no tank: the usual volume stays.
                    if (ValueToInt(v) != 0)
                        Dive()[ImmCorStrVolumeBomboleInLt] = shown;
                }
                break;
            }
            case DepthLimit:
                if (Wanted())
                    Line({"Limite di profondit\xe0:", "DepthLimit:", "limite de profondeur:"}, v, " m");
                break;
            case TimeLimit:
                if (Wanted())
                    Line({"Limite di tempo:", "TimeLimit:", "Limite de temps:"}, v, " m");
                break;
            case PPO2Limit: {
                const std::string pressure = OneDecimalComma(v);
                if (Wanted()) {
                    Line({"Limite pressione parziale di ossigeno:", "PPO2Limit:",
                          "Limite pression partielle d'oxyg\xe8ne:"},
                         pressure, " bar");
                    Dive()[ImmCorStrPressioneParzialeOssigeno] = pressure;
                }
                break;
            }
            case TankPressureLimit:
                if (Wanted())
                    Line({"Limite di pressione nelle bombole:", "TankPressureLimit:",
                          "Limite de pression dans les bouteilles:"},
                         v, " bar");
                break;
            case Current:
                // The summary shows the speed as the file wrote it; the member takes the text that
                // the DL7 converter makes of it.
                if (Wanted()) {
                    Line({"Corrente:", "Current:", "Courant:"}, v, " m/s");
                    Detail(dl7::CurrentText) = Dl7CodeCurrent(v);
                }
                break;
            case Purpose:
                DayResearch(dl7::DayAnswer::Purpose, Dl7CodePurpose, {"Obiettivo:", "Purpose:", "objectif:"},
                            dl7::PurposeText, NormaliseDivePurpose);
                break;
            case Program:
                DayResearch(dl7::DayAnswer::Program, Dl7CodeProgram, {"Programma:", "Program:", "Programme:"},
                            dl7::ProgramText, NormaliseDiveKind);
                break;
            case Environment:
                DayResearch(dl7::DayAnswer::Environment, Dl7CodeEnvironment,
                            {"Ambiente:", "Environment:", "Environnement:"}, dl7::EnvironmentText,
                            NormaliseEnvironment);
                break;
            case Platform:
                DayResearch(dl7::DayAnswer::Platform, Dl7CodePlatform, {"Partenza:", "Platform:", "D\xe9part:"},
                            dl7::PlatformText, NormalisePlatform);
                break;
            case DivePlan:
                DayResearch(dl7::DayAnswer::DivePlan, Dl7CodeDivePlan,
                            {"Pianificazione:", "Dive plan:", "Planification:"}, dl7::DivePlanText,
                            NormaliseDecoMethod);
                break;
            case DiveTable:
                DayResearch(dl7::DayAnswer::DiveTable, Dl7CodeDiveTable, {"Tabelle:", "Dive table:", "Tables:"},
                            dl7::DiveTableText, NormaliseDecoAlgorithm);
                break;
            case Dress: {
                std::string dress = Dl7CodeDress(v);
                if (Wanted()) {
                    // Unlike Research, this shows the normalised suit in the summary too, so line
                    // and member agree.
                    dress = NormaliseSuit(dress);
                    Line({"Muta:", "Dress:", "Combinaison:"}, dress);
                    Detail(dl7::DressText) = dress;
                }
                break;
            }
            case Apparatus:
                Research(Dl7CodeApparatus, {"Attrezzatura:", "Apparatus:", "Equipements:"}, dl7::ApparatusText,
                         NormaliseApparatus);
                break;
            case GasSource:
                Research(Dl7CodeGasSource, {"Fonte di gas:", "Gas source:", "Source de gaz:"}, dl7::GasSourceText,
                         NormaliseGasSource);
                break;
            case BreathingGas:
                Research(Dl7CodeBreathingGas, {"Gas respirato:", "BreathingGas:", "Gaz respir\xe9:"},
                         dl7::BreathingGasText);
                break;
            case Decompression:
                Research(Dl7CodeDecompression,
                         {"Decompressione:", "Decompression:",
                          "D\xe9"
                          "compression:"},
                         dl7::DecompressionText);
                break;
            case RestBeforeDive:
                DayResearch(dl7::DayAnswer::Rest, Dl7CodeStateOfRest,
                            {"Stato di riposo prima di immergersi:", "State of rest before dive:",
                             "Condition de repos avant la plong\xe9"
                             "e:"},
                            dl7::RestBeforeDiveText, NormaliseRest);
                break;
            case AlcoholBeforeDive: {
                // The zero test below looks at the converter's text, not at the raw code. The
                // cleared text serves twice: as the blank value in the summary line and as the
                // input of NormaliseYesNo.
                std::string alcohol = Dl7CodeAlcohol(v);
                if (Wanted()) {
                    // No drink shows no value; the member then says no.
                    if (alcohol == "0")
                        alcohol.clear();
                    Line({"Drinks prima di immergersi:", "Alcohol before dive:",
                          "Alcool pris avant la plong\xe9"
                          "e:"},
                         alcohol);
                    Detail(dl7::AlcoholBeforeDiveText) = NormaliseYesNo(alcohol);
                }
                break;
            }
            case ExerciseBeforeDive:
                DayResearch(dl7::DayAnswer::Exercise, Dl7CodeExercise,
                            {"Esercizio fisico prima di immergersi:", "Exercise before dive:",
                             "Exercice physique avant la plong\xe9"
                             "e:"},
                            dl7::ExerciseBeforeDiveText, NormalisePreDiveExercise);
                break;
            case ThermalComfort:
                Research(Dl7CodeThermalComfort, {"Comfort termico:", "Thermal comfort:", "Condition thermique:"},
                         dl7::ThermalComfortText, NormaliseThermalComfort);
                break;
            case Workload:
                Research(Dl7CodeWorkload, {"Carico di lavoro:", "Workload:", "Charge de travail:"}, dl7::WorkloadText,
                         NormaliseExertion);
                break;
            // Problems and Malfunctions end in the summary alone; no DL7 member is written for
            // them here.
            case Problems:
                if (Wanted())
                    Line({"Problemi:", "Problems:", "Probl\xe8mes:"}, Dl7CodeProblems(v));
                break;
            case Malfunctions:
                if (Wanted())
                    Line({"Malfunzionamenti attrezzatura:", "Malfunctions:", "Disfonctionnements de l'\xe9quipememnt:"},
                         Dl7CodeMalfunctions(v));
                break;
            case Symptoms:
                Research(Dl7CodeSymptoms, {"Sintomi:", "Symptoms:", "Symptomes:"}, dl7::SymptomsText);
                break;
            case ExposureToAltitude:
                Research(Dl7CodeAltitudeExposure,
                         {"Esposizione ad alta quota:", "Exposure to altitude:",
                          "Exposition \xe0 altitude \xe9lev\xe9"
                          "e:"},
                         dl7::AltitudeExposureText, NormaliseTravel);
                break;
            case Medication:
                if (Wanted()) {
                    Line({"Farmaci prima di immergersi:", "Medication:",
                          "M\xe9"
                          "dicaments avant la plong\xe9"
                          "e:"},
                         v);
                    // Free text can hold characters that have a meaning in XML, so the member
                    // takes the converted form while the summary line shows the text as read.
                    Detail(dl7::MedicationText) = MakeXmlSafeText(v);
                }
                break;
            case TrakID:
                if (Wanted()) {
                    Line({"TrakID:", "TrakID:", "TrakID:"}, v);
                    // TrakID is the last column in the element list, so in a record that follows
                    // that order the dive's other columns have been handled by now. With index 0
                    // no single dive was asked for, and the flag stays as it is.
                    if (state_.DiveIndex != 0)
                        state_.WantedDiveRead = true;
                }
                break;
            default:
                break;  // read and not used
        }
    }

    // An index of one of the export's tables: 0 names no entry and the value stays as read.
    template <typename Lookup>
    std::string IndexText(const std::string& value, Lookup lookup) {
        // Lookup may be a lambda or a plain function, as long as it takes an int and gives a
        // Text3. The zero test comes first, so the fallback that a table has for index 0 is not
        // reached from here.
        const int n = ValueToInt(value);
        if (n == 0)
            return value;
        return Slots(lookup(n));
    }

    // Handles the entry date-time, with hour, minute and second at positions 12, 15 and 18. It
    // stores the time, adds the dive to the list when DiveIndex is 0, and for the wanted dive
    // writes the heading lines together with the number and date kept from earlier columns.
    void ImmersionRead(const std::string& v) {
        entryTime_ = ClockOf(v);
        Parts()[3] = ValueToInt(CutText(v, 12, 2));
        Parts()[4] = ValueToInt(CutText(v, 15, 2));
        Parts()[5] = ValueToInt(CutText(v, 18, 2));
        // A list line looks like "12/06/2004 10:32  Dive 3". Its number is the running counter,
        // the same one Wanted compares with DiveIndex, while the summary's dive number below comes
        // from the file.
        if (state_.DiveIndex == 0)
            AddDiveListLine(shortDate_ + " " + entryTime_ + "  " + Slots("Imm. ", "Dive ", "Plon ") +
                            vcl::IntToStr(state_.DiveCounter));
        if (!Wanted())
            return;
        Line({"Data:", "Date:", "Date:"}, shortDate_);
        Line({"Ora di entrata:", "Time of entry:",
              "Heure d'entr\xe9"
              "e:"},
             entryTime_, " m");
        Line({"Immersione numero:", "Dive number:",
              "Plong\xe9"
              "e num\xe9ro:"},
             diveNumber_);
        // All six parts belong to the same dive at this point, provided that Date was read first.
        // The long date is built from these numbers and not from the texts.
        const std::array<int, 6>& p = Parts();
        Dive()[ImmCorStrData] = isoDate_;
        Dive()[ImmCorStrDataEstesa] = FormatDateTimeLong(p[0], p[1], p[2], p[3], p[4], p[5]);
        Dive()[ImmCorStrOraEntrata] = entryTime_;
    }

    // Receives the hh:mm text that ClockOf cut out. Intvl, DiveTime and OutTime also fill members
    // of the current dive; the desaturation, no-fly and no-stop times give a summary line and
    // nothing more.
    void DurationRead(int element, const std::string& clock) {
        if (!Wanted())
            return;
        switch (element) {
            case Intvl:
                Line({"Intervallo:", "Intvl:", "Intervalle:"}, clock, " m");
                Dive()[ImmCorStrIntervalloDiSuperficie] = clock;
                break;
            case DiveTime: {
                Line({"Tempo totale:", "Dive time:",
                      "Dur\xe9"
                      "e totale:"},
                     clock, " m");
                Dive()[ImmCorStrTempoTotale] = clock;
                const int h = ValueToInt(CutText(clock, 1, 2));
                const int m = ValueToInt(CutText(clock, 4, 2));
                // The total in hundredths of a second: 00:47 gives 282000. Going through float
                // loses nothing, because the total is a multiple of 6000, hence of 16, and a
                // two-digit clock stays far below 2^28.
                const auto total = static_cast<float>((h * 3600 + m * 60) * 100);
                const auto t = static_cast<std::int64_t>(total);
                // There is no profile to measure the bottom time from, so it is set to 80 % of the
                // total. Multiplying before dividing keeps the integer arithmetic exact: 282000
                // gives 225600, which is 37 min 36 s, stored as 00:37 once the seconds are
                // dropped.
                Dive()[ImmCorStrTempoDiFondo] = HoursAndMinutes(HundredthsToTimeText(t * 8 / 10));
                break;
            }
            case OutTime:
                Line({"Ora di uscita:", "OutTime:", "Heure de sortie:"}, clock, " m");
                Dive()[ImmCorStrOraUscita] = clock;
                break;
            case DesatBefore:
                Line({"Desaturazione precedente:", "Desat before:",
                      "D\xe9saturaion pr\xe9"
                      "c\xe9"
                      "dente:"},
                     clock, " m");
                break;
            case DesatAfter:
                Line({"Desaturazione successiva:", "Desat after:", "D\xe9saturation successive:"}, clock, " m");
                break;
            case NoFlyBefore:
                Line({"Tempo di non volo precedente:", "NoFly before:",
                      "Temps de no fly pr\xe9"
                      "c\xe9"
                      "dent:"},
                     clock, " m");
                break;
            case NoFly:
                Line({"Tempo di non volo successivo:", "NoFly:", "Temps de no fly successif:"}, clock, " m");
                break;
            // Of the durations that Handle passes on, NostopDeco is the one left for this branch.
            // A new duration column needs its own case, or it would be shown under this label.
            default:
                Line({"NostopDeco:", "NostopDeco:", "NostopDeco:"}, clock, " m");
                break;
        }
    }

    // The text comes from TemperatureText, already with a comma. Air and minimum water temperature
    // also fill a member, padded to five characters, so 8,50 is stored as " 8,50". The maximum is
    // shown in the summary and not stored.
    void TemperatureRead(int element, const std::string& text) {
        if (!Wanted())
            return;
        if (element == AirTemperature) {
            Line({"Temperatura dell'aria:", "Air temperature:", "Temp\xe9rature de l'air:"}, text,
                 " \xb0"
                 "C");
            Dive()[ImmCorStrTemperaturaAria] = TemperatureMember(text);
        } else if (element == MinWaterTemperature) {
            Line({"Temperatura minima dell'acqua:", "MinWaterTemperature:", "Temp\xe9rature de l'eau:"}, text,
                 " \xb0"
                 "C");
            Dive()[ImmCorStrTemperaturaAcqua] = TemperatureMember(text);
        } else {
            Line({"Temperatura massima dell'acqua:", "MaxWaterTemperature:", "Temp\xe9rature max de l'eau:"}, text,
                 " \xb0"
                 "C");
        }
    }

    // Names the gas from its oxygen percentage. Zero counts as air, in the chosen language. Other
    // values become EAN plus the whole number, so 40 gives EAN40, while 21, 32, 36 and 100 are
    // replaced by fixed names that don't change with the language.
    static std::string GasName(const std::string& value) {
        const double oxygen = ValueToDouble(value);
        if (oxygen == 0)
            return Pick({"Aria", "Air", "Air"});
        const std::string name = "EAN" + WholeNumberText(oxygen);
        if (name == "EAN21")
            return "Aria";
        if (name == "EAN32")
            return "NN32";
        if (name == "EAN36")
            return "NN36";
        if (name == "EAN100")
            return "Ossigeno";
        return name;
    }

    // Borrowed, like the state below: both must outlive this object.
    const vcl::TStrings& lines_;
    XmlScanState& state_;
    // Texts carried from one call of Handle to the next, because ImmersionRead needs the number
    // and date that came in earlier columns. Each is replaced when its column is read again.
    std::string diveNumber_, isoDate_, shortDate_, entryTime_;
};

}  // namespace

// The entry point of this dialect. The branch object is a temporary that lasts for the one scan,
// so what must survive goes into state or the shared import and DL7 states.
bool RunDiveSmartProBranch(const vcl::TStrings& lines, XmlScanState& state) {
    return SmartProBranch(lines, state).Run();
}

}  // namespace imports
