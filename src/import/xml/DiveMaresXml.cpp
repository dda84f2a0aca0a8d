// The "DiveMares" dialect: a dive-computer maker's logbook, one record per dive, one value per element. The
// file's version key (the sub-kind of the file state) names the dive marker, the layout of the samples and
// the element that ends a record.
#include <cmath>
#include <cstdint>

#include "common/DateTexts.h"
#include "common/GasTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Units.h"
#include "common/XmlSafeText.h"
#include "dl7/Dl7State.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/xml/DiveMaresProfile.h"
#include "import/xml/XmlDialectText.h"
#include "import/xml/XmlDialects.h"
#include "import/xml/XmlSelectLines.h"
#include "profile/computation/ProfileState.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

// The elements in the order their handlers look at one gathered text.
enum MaresElement : int {
    // Each value is the index of its name in MaresElementNames, so both lists must keep one order.
    // That order also settles which handler runs first: MIX_NITROX stands before the tissues,
    // whose conversion needs its nitrogen pressure, and AUTOZERO after them, because it rescales
    // what they stored.
    DiveId,
    FileId,
    Sample,
    Diver,
    Date,
    TimeHh,
    TimeMm,
    DateTime,
    Location,
    Point,
    Instructor,
    Divemaster,
    Friend,
    Activity,
    Weather,
    Wetsuit,
    Weight,
    AirTemperature,
    TmDiveMm,
    DiveTime,
    ProfMax,
    MaxDepth,
    TempMin,
    MinTemp,
    WaterMode,
    AscentMode,
    BuzzerFlag,
    StopMode,
    AltitudeFlag,
    DiveMode,
    VrisFlag,
    DecoFlag,
    ViolationStopFlag,
    AscentFlag,
    DecoStopFlag,
    MixNitrox,
    Ppo2,
    StartCns,
    MaxCns,
    Tissue1,
    // The eight tissues in between have no enumerator but keep their indexes: Tissue1 is 39, so
    // Tissue10 is 48 and Tissue11 is 49. Handle treats the ten as one range.
    Tissue10 = Tissue1 + 9,
    Tissue11,
    Picture,
    Memo,
    FileNameElement,
    CdSystem,
    VelMax,
    Altitudine,
    Dallarm,
    Flagall,
    Tallarm,
    Deco,
    TmOffset,
    Autozero,
    AirtimeFlag,
    VolumeMeasure,
    Reserve100Flag,
    DepthMPrec,
    DepthM,
    DiveDays,
    Tsr,
    TankVolume,
    TankPressure,
    TankUse,
    StartTankPressure,
    StopTankPressure,
    Reserve50,
    Reserve100,
    DeepStop1,
    DeepStop2,
    IsSimul,
    MaresElementCount
};
// Catches an element added to or removed from the enum alone. It does not see the name list, whose
// length must be kept at the same 79 by hand.
static_assert(MaresElementCount == 79);

// Bare names without brackets, found by position: "MIX_NITROX" at index 35 belongs to MixNitrox. A
// name left out would shift those after it to the wrong handlers.
const std::vector<std::string>& MaresElementNames() {
    static const std::vector<std::string> names = {"DIVE_ID",
                                                   "FILE_ID",
                                                   "SAMPLE",
                                                   "DIVER",
                                                   "DATE",
                                                   "TIME_HH",
                                                   "TIME_MM",
                                                   "DATETIME",
                                                   "LOCATION",
                                                   "POINT",
                                                   "INSTRUCTOR",
                                                   "DIVEMASTER",
                                                   "FRIEND",
                                                   "ACTIVITY",
                                                   "WEATHER",
                                                   "WETSUIT",
                                                   "WEIGHT",
                                                   "AIR_TEMPERATURE",
                                                   "TM_DIVE_MM",
                                                   "DIVE_TIME",
                                                   "PROF_MAX",
                                                   "MAX_DEPTH",
                                                   "TEMP_MIN",
                                                   "MIN_TEMP",
                                                   "WATER_MODE",
                                                   "ASCENT_MODE",
                                                   "BUZZER_FLAG",
                                                   "STOP_MODE",
                                                   "ALTITUDE_FLAG",
                                                   "DIVE_MODE",
                                                   "VRIS_FLAG",
                                                   "DECO_FLAG",
                                                   "VIOLATION_STOP_FLAG",
                                                   "ASCENT_FLAG",
                                                   "DECO_STOP_FLAG",
                                                   "MIX_NITROX",
                                                   "PPO2",
                                                   "START_CNS",
                                                   "MAX_CNS",
                                                   "TISSUE_1",
                                                   "TISSUE_2",
                                                   "TISSUE_3",
                                                   "TISSUE_4",
                                                   "TISSUE_5",
                                                   "TISSUE_6",
                                                   "TISSUE_7",
                                                   "TISSUE_8",
                                                   "TISSUE_9",
                                                   "TISSUE_10",
                                                   "TISSUE_11",
                                                   "PICTURE",
                                                   "MEMO",
                                                   "FILENAME",
                                                   "CD_SYSTEM",
                                                   "VEL_MAX",
                                                   "ALTITUDINE",
                                                   "DALLARM",
                                                   "FLAGALL",
                                                   "TALLARM",
                                                   "DECO",
                                                   "TM_OFFSET",
                                                   "AUTOZERO",
                                                   "AIRTIME_FLAG",
                                                   "VOLUME_MEASURE",
                                                   "RESERVE100_FLAG",
                                                   "DEPTH_M_PREC",
                                                   "DEPTH_M",
                                                   "DIVE_DAYS",
                                                   "TSR",
                                                   "TANK_VOLUME",
                                                   "TANK_PRESSURE",
                                                   "TANK_USE",
                                                   "START_TANK_PRESSURE",
                                                   "STOP_TANK_PRESSURE",
                                                   "RESERVE50",
                                                   "RESERVE100",
                                                   "DEEP_STOP_1",
                                                   "DEEP_STOP_2",
                                                   "IS_SIMUL"};
    return names;
}

// Elements only the version-2.2 layout writes.
const std::vector<std::string>& Version22Tags() {
    // The brackets make the search match a whole opening tag, so "<DEPTH_M>" is not found inside
    // "<DEPTH_M_PREC>". The list covers the enum from Autozero to IsSimul; a new element of this
    // layout belongs in the enum, in the names and here.
    static const std::vector<std::string> tags = {"<AUTOZERO>",           "<AIRTIME_FLAG>", "<VOLUME_MEASURE>",
                                                  "<RESERVE100_FLAG>",    "<DEPTH_M_PREC>", "<DEPTH_M>",
                                                  "<DIVE_DAYS>",          "<TSR>",          "<TANK_VOLUME>",
                                                  "<TANK_PRESSURE>",      "<TANK_USE>",     "<START_TANK_PRESSURE>",
                                                  "<STOP_TANK_PRESSURE>", "<RESERVE50>",    "<RESERVE100>",
                                                  "<DEEP_STOP_1>",        "<DEEP_STOP_2>",  "<IS_SIMUL>"};
    return tags;
}

// A model key is also the name of the file's dive marker and makes ACTIVITY the end of a record.
// MaresSampleWidth lists the same four keys for its 6-character samples; a key added only here
// would have its dives marked as having no importable profile.
bool IsModelKey(const std::string& key) {
    return key == "Model" || key == "Model2122" || key == "Model2124" || key == "Model2125";
}

// Indexed by the WEATHER code, so 7 gives "Rain". The empty entries (0, 5, 6, 14 and 16) hold the
// places of codes without a text and must stay, or the later codes would shift.
const Text3 WeatherTexts[17] = {
    {},
    {"Sole", "Sun", "Soleil"},
    {"Poco nuvoloso", "Little cloudy", "Peu nuageux"},
    {"Nuvoloso", "Cloudy", "Nuageux"},
    {"Coperto", "Covered", "Couvert"},
    {},
    {},
    {"Pioggia", "Rain", "Pluie"},
    {"Tempesta", "Storm", "Tempete"},
    {"Temporale", "Thunderstorm", "Orage"},
    {"Neve", "Neve", "Neige"},
    {"Nevischio", "Sleet", "Neige fondue"},
    {"Sereno", "Sereno", "Serein"},
    {"Foschia", "Haze", "Brume"},
    {},
    {"Nebbia", "Fog", "Brouillard"},
    {},
};

// hh:mm of a time text as hundredths of a second, held in single precision.
float ClockHundredths(const std::string& clock) {
    // The hours are read at position 1 and the minutes at position 4, counted from 1. "10:30"
    // gives 37,800 seconds, that is 3,780,000 hundredths; a full day is 8,640,000, still below
    // 2^24, so a clock time fits a float exactly.
    const int hours = ValueToInt(CutText(clock, 1, 2));
    const int minutes = ValueToInt(CutText(clock, 4, 2));
    return static_cast<float>((hours * 3600 + minutes * 60) * 100);
}

// A duration text cut to hours and minutes: hh:mm:ss keeps hh:mm, mm:ss becomes 00:mm.
std::string HoursAndMinutes(const std::string& text) {
    // The length alone tells the two forms apart: "01:02:03" becomes "01:02", while "12:34" is
    // taken as minutes and seconds and becomes "00:12".
    if (text.size() == 8)
        return text.substr(0, 5);
    if (text.size() == 5)
        return "00:" + text.substr(0, 2);
    // A text of another length, an empty one included, comes back unchanged.
    return text;
}

// Reads one dive, or lists them all, in a single scan. Texts for the dive form are stored as soon
// as their element arrives; the samples, tank pressures and oxygen wait in fields until the record
// has ended, because ReadMaresProfile needs them together with the finished tissue tensions.
class MaresBranch {
public:
    // Only references are kept, so the lines and the scan state must outlive this object.
    MaresBranch(const vcl::TStrings& lines, XmlScanState& state) : lines_(lines), state_(state) {}

    bool Run() {
        // A reference: the layout found below is written back to the file state and not just used
        // here.
        std::string& key = FileState().ImportSubKind;
        std::string marker = "<DIVE>";
        // The marker is chosen before the key is rewritten below. A model file marks its dives
        // with its own key, for example "<Model2122>"; other keys use "<DIVE>".
        if (IsModelKey(key))
            marker = "<" + key + ">";
        // "DIVE" names only the marker and has no sample layout, so it counts as 2.0 unless a tag
        // of the 2.2 layout turns up.
        if (key == "DIVE")
            key = "2.0";
        // One tag anywhere in the text decides for the whole file. The inner break leaves only the
        // tag loop; the outer loop then ends through its own condition. This must be settled
        // before the scan, since the handlers compare key_ to recognise the end of a record.
        for (int i = 0; i < lines_.Count() && key != "2.2"; ++i)
            for (const std::string& tag : Version22Tags())
                if (lines_[i].find(tag) != std::string::npos) {
                    key = "2.2";
                    break;
                }
        key_ = key;

        XmlScanHooks hooks;
        hooks.OnElement = [this](int element) { Handle(element); };
        const bool toEnd = ScanXmlLines(lines_, marker, MakeXmlTagTable(MaresElementNames()), state_, hooks);
        if (toEnd)
            return true;
        // The wanted dive's end marker stood last in its gathered text: its profile point is reached here.
        ServeProfileRequest();
        HideImportProgressBar();
        return false;
    }

private:
    // DiveCounter is the dive being scanned and DiveIndex the one asked for, 0 in the list pass.
    // Without this test, values of other dives in the file would overwrite those of the wanted
    // one.
    bool Wanted() const { return state_.DiveCounter == state_.DiveIndex; }
    CurrentDiveTexts& Current() { return State().Main.CurrentDiveValues; }
    std::array<int, 6>& Parts() { return State().Main.DiveStartDateTime; }
    std::string& Detail(int n) { return dl7::State().DiveDetailsDl7.Text(n); }

    void Line(const Text3& label, const std::string& value, const std::string& unit = "") {
        AddSummaryLine(Slots(label) + " " + value + unit);
    }

    // Only notes that the wanted dive is complete; the profile is built later by
    // ServeProfileRequest. The test for 0 keeps the list pass from asking for a profile while the
    // counter is still 0 as well.
    void EndRecordIf(bool markerOfThisVersion) {
        if (markerOfThisVersion && Wanted() && state_.DiveIndex != 0) {
            state_.WantedDiveRead = true;
            state_.ProfileRequest = true;
        }
    }

    // Called from Handle and again after the scan. Clearing the request makes sure that one
    // record's end builds the profile once, whichever call comes first.
    void ServeProfileRequest() {
        if (!state_.ProfileRequest)
            return;
        ReadMaresProfile(sampleText_, key_, startBar_, endBar_, oxygenPercent_);
        state_.ProfileRequest = false;
    }

    void Handle(int element) {
        // The profile points lie right after TM_OFFSET and right after IS_SIMUL, the last element.
        if (element > TmOffset)
            ServeProfileRequest();
        // Refers to the scan's own text, so a handler that needs the value later must copy it.
        const std::string& v = state_.Value;
        // The ten tissues share one formula and are handled before the switch, which has no labels
        // for those between the first and the last.
        if (element >= Tissue1 && element <= Tissue10) {
            if (Wanted()) {
                const float loading = ValueToFloat(v);
                // TISSUE_1 goes to slot 3 and TISSUE_10 to slot 12 of the table. The constant is
                // 1/79: a loading of 79 gives the nitrogen pressure itself, and 158 gives twice
                // that. The pressure is that of the dive's own mixture if MIX_NITROX has been
                // handled, otherwise that of air.
                profile::State().DiveComputerTensions.Table10[static_cast<std::size_t>(element - Tissue1 + 3)] =
                    static_cast<float>(loading * nitrogenPressure_ * 0.012658227848101266);
            }
            return;
        }
        switch (element) {
            case DiveId:
                // Taken from each dive without a test; StartTimeRead prints it for the wanted one
                // only.
                diveNumber_ = v;
                break;
            case FileId:
                fileNumber_ = v;
                break;
            case Sample:
                // Decoding waits for the record's end, when the oxygen, tank pressures and
                // tensions that go into the same profile record are known.
                if (Wanted())
                    sampleText_ = v;
                break;
            case Date:
                // Positions count from 1: "2012-05-17" has its day at 9, month at 6 and year at 1,
                // and becomes "17/05/2012". The date is put together for every dive because the
                // list pass needs it.
                dateText_ = CutText(v, 9, 2) + "/" + CutText(v, 6, 2) + "/" + CutText(v, 1, 4);
                Parts()[0] = ValueToInt(CutText(v, 1, 4));
                Parts()[1] = ValueToInt(CutText(v, 6, 2));
                Parts()[2] = ValueToInt(CutText(v, 9, 2));
                Current()[ImmCorStrData] = CutText(v, 1, 10);
                break;
            case TimeHh:
                // Hour and minute come as separate elements without leading zeros being certain:
                // "9" and "5" become "09:05". The hour must be handled first, as TIME_MM completes
                // the time and reports the start.
                hourText_ = PadFront(v, 2, '0');
                Parts()[3] = ValueToInt(hourText_);
                break;
            case TimeMm:
                timeText_ = hourText_ + ":" + PadFront(v, 2, '0');
                Parts()[4] = ValueToInt(PadFront(v, 2, '0'));
                // This form of the start gives no seconds; zeroing them keeps those of an earlier
                // dive out of the start stamp.
                Parts()[5] = 0;
                StartTimeRead({"Ora:", "Hour:", "Heure:"}, false);
                break;
            case DateTime:
                dateText_ = CutText(v, 9, 2) + "/" + CutText(v, 6, 2) + "/" + CutText(v, 1, 4);
                timeText_ = CutText(v, 12, 2) + ":" + CutText(v, 15, 2);
                {
                    // Position and length of year, month, day, hour, minute and second, as in
                    // "2012-05-17 10:30:00".
                    const int starts[6][2] = {{1, 4}, {6, 2}, {9, 2}, {12, 2}, {15, 2}, {18, 2}};
                    for (int p = 0; p < 6; ++p)
                        Parts()[static_cast<std::size_t>(p)] = ValueToInt(CutText(v, starts[p][0], starts[p][1]));
                }
                if (Wanted())
                    Current()[ImmCorStrData] = CutText(v, 1, 10);
                StartTimeRead({"Ora:", "Hour:", "Heure"}, true);
                break;
            case Location:
                if (Wanted())
                    Current()[ImmCorStrLuogoDiImmersione] = MakeXmlSafeText(v);
                break;
            case Point:
                if (Wanted())
                    Current()[ImmCorStrMire] = MakeXmlSafeText(v);
                break;
            case Friend:
                if (Wanted())
                    Detail(dl7::BuddyText) = MakeXmlSafeText(v);
                break;
            case Activity:
                // ACTIVITY closes the record of a model file, TISSUE_11 that of a 2.0 file and
                // IS_SIMUL that of a 2.2 file; in the other layouts these elements pass without
                // effect.
                EndRecordIf(IsModelKey(key_));
                break;
            case Weather:
                if (Wanted()) {
                    const int code = ValueToInt(v);
                    // The range is checked before indexing. A code outside 1 to 16 gives an empty
                    // text, and the line is then written with its label alone.
                    const Text3 text = code >= 1 && code <= 16 ? WeatherTexts[code] : Text3{};
                    Line({"Meteo:", "Weather:", "M\xe9t\xe9o:"}, Pick(text));
                }
                break;
            case Weight:
                // A weight of zero, or one that reads as zero, clears the ballast text instead of
                // showing "0 kg".
                if (Wanted())
                    Detail(dl7::BallastText) = ValueToFloat(v) != 0 ? v + " kg" : "";
                break;
            case AirTemperature:
                // An empty value is shown as " 0,00"; "21" becomes "21,00".
                if (Wanted())
                    Current()[ImmCorStrTemperaturaAria] = (v.empty() ? std::string(" 0") : v) + ",00";
                break;
            case TmDiveMm:
                DiveTimeRead(v, true);
                break;
            case DiveTime:
                DiveTimeRead(v, false);
                break;
            case ProfMax:
            case MaxDepth:
                if (Wanted()) {
                    const std::string depth = DepthValueText(v);
                    Line({"Profondit\xe0 massima:", "Max depth:", "Profondeur maximale:"}, depth, " m");
                    // DecodeSamples later replaces this with the deepest sample. When it rejects
                    // the sample text or finds no layout for the key, it returns before doing so
                    // and the file's own maximum stays.
                    SampleArrays().MaxDepth = ValueToFloat(depth);
                    Current()[ImmCorStrProfonditaMassima] = PadFront(depth, 5, ' ');
                }
                break;
            case TempMin:
            case MinTemp:
                if (Wanted()) {
                    Line({"Temperatura dell'acqua:", "Min temp:", "Temp\xe9rature de l'eau:"}, v + ",00",
                         " \xb0"
                         "C");
                    Current()[ImmCorStrTemperaturaAcqua] = v + ",00";
                }
                break;
            case MixNitrox:
                if (Wanted()) {
                    // A percentage, or a share below 1 ("0.32"); a value that is neither gives no mixture.
                    const float read = ReadOxygenPercentText(v);
                    // When no percentage could be read, the plain number still goes into the
                    // nitrogen pressure for the tissues, while oxygenPercent_ below keeps the
                    // unsuccessful reading for ReadMaresProfile to judge.
                    const float percent = read > 0 ? read : ValueToFloat(v);
                    // The 1.04 is taken off beside the oxygen, as in the default for air: 32
                    // percent leaves 66.96, a share of 0.6696, which is then multiplied by the
                    // sea-level pressure.
                    const float nitrogen = static_cast<float>((100 - percent - 1.04) * 0.01);
                    nitrogenPressure_ = static_cast<float>(nitrogen * units::SeaLevelKgCm2);
                    oxygenPercent_ = read;
                    Line({"Ossigeno nella miscela:", "Mix nitrox:",
                          "Oxyg\xe8"
                          "ne dans le m\xe9lange:"},
                         v, " %");
                }
                break;
            case Ppo2:
                if (Wanted()) {
                    const std::string pressure = OneDecimalComma(v);
                    Line({"Pressione parziale ossigeno:", "Partial pressure oxygen:",
                          "Pression partielle oxyg\xe8"
                          "ne:"},
                         pressure, " bar");
                    Current()[ImmCorStrPressioneParzialeOssigeno] = pressure;
                }
                break;
            case Tissue11:
                // A 2.2 record goes on after this element with AUTOZERO and the tank pressures;
                // ending it here would build the profile without them.
                EndRecordIf(key_ == "2.0");
                break;
            case Memo:
                if (Wanted()) {
                    Detail(dl7::DiveCommentText) = MakeXmlSafeText(v);
                    Line({"Osservazioni:", "Observations:", "Observations:"}, v);
                }
                break;
            case FileNameElement:
                if (Wanted())
                    Line({"Nome del file:", "File name:", "Nom du fichier:"}, v);
                break;
            case Autozero:
                if (Wanted()) {
                    // The value is divided by 1000 first: "1000" gives a factor of 1, so each
                    // tension is multiplied by about 0.968 only, and "900" by about 0.871.
                    const float factor = static_cast<float>(ValueToFloat(v) * 0.001);
                    auto& table = profile::State().DiveComputerTensions.Table10;
                    // Slots 3 to 12 are those the ten tissues filled. They are rescaled in place,
                    // so this must run after the tissues, once per dive, and before
                    // ReadMaresProfile takes the tensions.
                    for (std::size_t k = 3; k <= 12; ++k)
                        table[k] = static_cast<float>(table[k] * factor * 0.9680542110358181);
                }
                break;
            case DepthMPrec:
                if (Wanted())
                    Line({"Profondit\xe0 max precedente:", "Previous depth max:",
                          "Profondeur max pr\xe9"
                          "c\xe9"
                          "dente:"},
                         v);
                break;
            case DepthM:
                if (Wanted())
                    Line({"Profondit\xe0 max attuale:", "Current depth max:", "Profondeur max actuelle:"}, v);
                break;
            case DiveDays:
                if (Wanted())
                    Line({"Giorni d'immersione:", "Days of dive:",
                          "Jours de plong\xe9"
                          "e:"},
                         v);
                break;
            case StartTankPressure:
                if (Wanted()) {
                    Line({"Pressione iniziale:", "Initial pressure:", "Pression initiale:"}, v, " bar");
                    // The number is kept for the profile whatever its size; only the form's text
                    // is limited to values above 0 and below 1000.
                    startBar_ = ValueToFloat(v);
                    if (startBar_ > 0 && startBar_ < 1000)
                        Current()[ImmCorStrPressioneIniziale] = WholeNumberText(startBar_);
                }
                break;
            case StopTankPressure:
                if (Wanted()) {
                    Line({"Pressione finale:", "Final pressure:", "Pression finale:"}, v, " bar");
                    endBar_ = ValueToFloat(v);
                    if (endBar_ > 0 && startBar_ < 1000)
                        Current()[ImmCorStrPressioneFinale] = WholeNumberText(endBar_);
                }
                break;
            case DeepStop1:
                if (Wanted())
                    Line({"Prima sosta profonda:", "Deep stop 1:", "Premier palier:"}, v);
                break;
            case DeepStop2:
                if (Wanted())
                    Line({"Seconda sosta profonda:", "Deep stop 2:", "Deuxi\xe8me palier:"}, v);
                break;
            case IsSimul:
                // This is the last element in handler order, so no later one can serve the
                // request; Run does it once the scan has returned.
                EndRecordIf(key_ == "2.2");
                break;
            default:
                break;  // read and not kept
        }
    }

    // TIME_MM and DATETIME: the list line of every dive in the list pass, the start of the wanted dive.
    void StartTimeRead(const Text3& hourLabel, bool withNumbers) {
        // In the list pass every dive adds its line here, numbered by its place in the file and
        // not by DIVE_ID.
        if (state_.DiveIndex == 0)
            AddDiveListLine(dateText_ + " " + timeText_ + "  " + Slots("Imm. ", "Dive ", "Plon ") +
                            vcl::IntToStr(state_.DiveCounter));
        if (!Wanted())
            return;
        Line({"Data:", "Date:", "Date:"}, dateText_);
        Line(hourLabel, timeText_);
        // The numbers are printed only for the DATETIME form of the start.
        if (withNumbers) {
            Line({"Immersione numero:", "Dive number:",
                  "Plong\xe9"
                  "e num\xe9ro:"},
                 diveNumber_);
            Line({"File numero:", "File number:", "Fichier num\xe9ro:"}, fileNumber_);
        }
        const std::array<int, 6>& p = Parts();
        Current()[ImmCorStrDataEstesa] = FormatDateTimeLong(p[0], p[1], p[2], p[3], p[4], p[5]);
        // DiveTimeRead takes the start from this text to work out the end of the dive, so the
        // start has to be handled before the duration.
        Current()[ImmCorStrOraEntrata] = timeText_;
        // ReadMaresProfile hands this stamp to the staged record, so it must be set before the
        // profile is served. It looks like "2012-05-17 10-30-00", with hyphens in the time too.
        State().Main.DiveStartStamp = vcl::Sprintf("%4d-%02d-%02d %02d-%02d-%02d", p[0], p[1], p[2], p[3], p[4], p[5]);
    }

    void DiveTimeRead(const std::string& v, bool endWithinDay) {
        const int minutes = ValueToInt(v);
        // The duration is in whole minutes: 75 gives hours "1" and minutes "15", joined and padded
        // to "01:15"; 45 gives "00:45".
        const std::string minutesPart = PadFront(vcl::IntToStr(minutes < 60 ? minutes : minutes % 60), 2, '0');
        const std::string hoursPart = minutes < 60 ? "0" : vcl::IntToStr(minutes / 60);
        const std::string diveTime = PadFront(hoursPart + ":" + minutesPart, 5, '0');
        if (!Wanted())
            return;
        Line({"Tempo totale:", "Total time:",
              "Dur\xe9"
              "e totale:"},
             diveTime, " m");
        Current()[ImmCorStrTempoTotale] = diveTime;
        // The start is read back from the form's text and not from the numeric parts; its seconds
        // are therefore left out of the end time.
        const float start = ClockHundredths(Current()[ImmCorStrOraEntrata]);
        const float duration = ClockHundredths(diveTime);
        const auto d = static_cast<std::int64_t>(duration);
        // Bottom time is set to 80 percent of the total. For 75 minutes d is 450,000 hundredths,
        // and 360,000 of them make one hour. Multiplying before dividing keeps the integer
        // arithmetic from losing the fraction.
        Current()[ImmCorStrTempoDiFondo] = HoursAndMinutes(HundredthsToTimeText(d * 8 / 10));
        // A start at 10:30 (3,780,000) plus 75 minutes (450,000) is 4,230,000 hundredths, which is
        // 11:45.
        std::string end = HundredthsToTimeText(static_cast<std::int64_t>(start) + d);
        // Applies to TM_DIVE_MM only: a text longer than hh:mm:ss keeps its last eight characters.
        // Without this cut HoursAndMinutes returns the longer text whole.
        if (endWithinDay && end.size() > 8)
            end = end.substr(end.size() - 8);
        Current()[ImmCorStrOraUscita] = HoursAndMinutes(end);
    }

    const vcl::TStrings& lines_;
    XmlScanState& state_;
    // The layout key as settled by Run; it stays the same throughout the scan.
    std::string key_;
    // The dive and file numbers, date and time are overwritten by each dive that gives them; the
    // samples are stored for the wanted dive only.
    std::string diveNumber_, fileNumber_, sampleText_;
    std::string dateText_, hourText_, timeText_;
    // A dive without its mixture breathes air.
    float nitrogenPressure_ = static_cast<float>(static_cast<float>((100 - 21 - 1.04) * 0.01) * units::SeaLevelKgCm2);
    // The wanted dive's oxygen percentage; negative until it gives one.
    float oxygenPercent_ = -1;
    // The dive's tank pressures in bar; 0 until the dive gives them.
    float startBar_ = 0, endBar_ = 0;
};

}  // namespace

// Each call works on a new object, so oxygen, tank pressures and samples of an earlier import
// cannot carry over. The result is false when the scan stopped at the wanted dive.
bool RunDiveMaresBranch(const vcl::TStrings& lines, XmlScanState& state) {
    return MaresBranch(lines, state).Run();
}

}  // namespace imports
