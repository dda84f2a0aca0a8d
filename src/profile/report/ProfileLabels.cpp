/*
 * Turns the values of a dive profile into display texts made of a label, a number and a unit in
 * the current language. A formatter takes its value from the Immersione by sample, dive or gas
 * index, converts it where needed, and passes it with a caption table to LabelledNumber,
 * LabelledPressure or LabelledText. These three choose the wording for the language and label mode
 * and let LabelledValueText join the parts. Language and pressure unit are read from shared
 * program state on each call, so the same profile reads differently after either changes. The
 * formatters compute no missing results and check no index, so the profile arrays must be filled
 * beforehand.
 */
#include "profile/report/ProfileLabels.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

// The formatters hand over lengths in metres and pressures in kg/cm², and these factors turn them
// into the displayed units.
constexpr double kFeet = units::FeetPerMetre;
constexpr double kBar = units::KgCm2ToBar;
// Scale and unit arrays are read with the same language index, so kMetreScale and kMetreUnit must
// change together. A depth of 10 m becomes about 32.8 ft in English and stays 10 mt in Italian and
// French.
constexpr std::array<double, 3> kMetreScale{1.0, kFeet, 1.0};
// The factor is the same in the three languages, so a caption using this table shows bar whatever
// pressure unit is held in the shared state. Only LabelledPressure follows that setting.
constexpr std::array<double, 3> kBarScale{kBar, kBar, kBar};
constexpr std::array<const char*, 3> kMetreUnit{"mt", "ft", "mt"};
constexpr std::array<const char*, 3> kBarUnit{"bar", "bar", "bar"};
constexpr std::array<const char*, 3> kSecondsUnit{"\"", "\"", "\""};
constexpr std::array<const char*, 3> kVentilationUnit{"lt/'", "lt/'", "lt/'"};
// The degree sign is a single byte, not UTF-8. The literal is split after it because a hex escape
// takes in every hex digit that follows: written in one piece, the C would become part of the
// escape. The French texts below are split after an accented letter for the same reason, wherever
// the next letter is one of a to f.
constexpr std::array<const char*, 3> kCelsiusUnit{
    "\xB0"
    "C",
    "\xB0"
    "C",
    "\xB0"
    "C"};
constexpr std::array<const char*, 3> kLitreUnit{"lt", "lt", "lt"};
constexpr std::array<const char*, 3> kTimeCode{"temp", "time", "temp"};
// Shared by the total, operative and bottom time captions, so in caption mode the three quantities
// read alike and only their long labels tell them apart.
constexpr std::array<const char*, 3> kDiveTimeCaption{"Permanenza", "Dive Time", "Temps Total"};

// Scale is left out here, as in other captions whose value needs no conversion. LabelledNumber
// reads Scale for every quantity it formats, so these captions depend on the default that
// QuantityCaption gives it.
const QuantityCaption kSamplingInterval{
    .LongLabel = {"intervallo di rilevazione dei dati pari a ", "interval of reading ",
                  "intervalle de relev\xE9 des donn\xE9"
                  "es \xE9gal \xE0 "},
    .Unit = {"secondi", "seconds", "seconds"}};
const QuantityCaption kWaterDensity{.LongLabel = {"peso specifico dell' acqua ", "weight specific of water ",
                                                  "poids sp\xE9"
                                                  "cifique de l'eau "},
                                    .Unit = {"kg/lt", "kg/lt", "kg/lt"}};
const QuantityCaption kAirDensity{.LongLabel = {"peso specifico dell' aria ", "weight specific of air ",
                                                "poids sp\xE9"
                                                "cifique de l'air "},
                                  .Unit = {"gr/nlt", "gr/nlt", "gr/nlt"}};
// The long label holds two texts split by a bar, the form VCL uses for hints with a short and a
// long part. An edit has to keep exactly one bar in each language, or the two parts run together
// or split in the wrong place.
const QuantityCaption kTankVolume{
    .LongLabel = {"fare doppio click qui per effettuare la sostituzione delle bombole utilizzate|volume delle "
                  "bombole ",
                  "click for change tanks|internal tanks volume ",
                  "faire ici click double pour effectuer la substitution des bouteilles utilis\xE9"
                  "es|volume des "
                  "bouteilles "},
    .Caption = {"Vol.Bomb.", "Tanks.Vol.", "Vol.Bout."},
    .Unit = kLitreUnit};
const QuantityCaption kPlainNumber{.LongLabel = {"numero ", "number ", "num\xE9ro "}};
// Has neither a caption nor a short code, so LabelFor answers with the long label in those modes
// too. It carries the fixed bar scale, unlike kPatm, which has the same long label but goes
// through LabelledPressure.
const QuantityCaption kAtmosphericPressure{
    .LongLabel = {"pressione atmosferica ", "atmospheric pressure ", "pression atmosph\xE9rique "},
    .Unit = kBarUnit,
    .Scale = kBarScale};
const QuantityCaption kAltitude{
    .LongLabel = {"quota s.l.m. ", "heigth o.l.s. ", "hauteur s.n.m. "}, .Unit = kMetreUnit, .Scale = kMetreScale};
const QuantityCaption kTotalDuration{.LongLabel = {"durata totale ", "total time ", "temps total "},
                                     .Caption = kDiveTimeCaption,
                                     .ShortCode = kTimeCode,
                                     .Unit = kSecondsUnit};
const QuantityCaption kOperativeDuration{.LongLabel = {"durata operativa ", "operative time ",
                                                       "dur\xE9"
                                                       "e op\xE9rationnelle "},
                                         .Caption = kDiveTimeCaption,
                                         .ShortCode = kTimeCode,
                                         .Unit = kSecondsUnit};
const QuantityCaption kBottomTime{.LongLabel = {"tempo di permanenza sul fondo ", "dive time ", "temps de fond "},
                                  .Caption = kDiveTimeCaption,
                                  .ShortCode = kTimeCode,
                                  .Unit = kSecondsUnit};
// Only its value is shown; the labels name it for any later use.
const QuantityCaption kSampleClock{.LongLabel = {"data e ora ", "date and time ", "date et heure "},
                                   .Caption = {"Data e ora", "Date and time", "Date et heure"}};
const QuantityCaption kSurfaceInterval{
    .LongLabel = {"intervallo di superficie ", "interval of surface ", "intervalle de surface "},
    .Caption = {"Intervallo Sup.", "Interval Sur.", "Intervalle Sur."}};
// No Unit or Scale is given because LabelledPressure takes both from the shared state and ignores
// those of the caption. Passing this table to LabelledNumber instead would lose the unit. The same
// goes for kPamb and for the oxygen, nitrogen and other gas tables.
const QuantityCaption kPatm{
    .LongLabel = {"pressione atmosferica ", "atmospheric pressure ", "pression atmosph\xE9rique "},
    .Caption = {"Pressione atmosferica", "Atmospheric pressure", "Pression atmosph\xE9rique"},
    .ShortCode = {"Patm", "Patm", "Patm"}};
const QuantityCaption kPamb{.LongLabel = {"pressione ambientale ", "environmental pressure ", "pression ambiante "},
                            .Caption = {"Pressione ambientale", "Environmental pressure", "Pression ambiante"},
                            .ShortCode = {"Pamb", "Pamb", "Pamb"}};
// Unlike the partial pressure tables that follow, this one is used with LabelledNumber and
// therefore needs its own unit and scale.
const QuantityCaption kInertPartialPressure{
    .LongLabel = {"pressione parziale gas ", "partial pressure ", "pression partielle gaz "},
    .Caption = {"Pressione parziale", "Partial pressure", "Pression partielle gaz"},
    .ShortCode = {"Pp", "Pp", "Pp"},
    .Unit = kBarUnit,
    .Scale = kBarScale};
const QuantityCaption kOxygenPartialPressure{
    .LongLabel = {"pressione parziale dell'ossigeno ", "oxygen partial pressure ", "pression partielle d'oxyg\xE8ne "},
    .Caption = {"Pre.Par. O2", "Part.Pre.O2", "Pre.Par. O2"},
    .ShortCode = {"Pp", "Pp", "Pp"}};
const QuantityCaption kNitrogenPartialPressure{
    .LongLabel = {"pressione parziale dell'azoto ", "nitrogen partial pressure ", "pression partielle d'azote "},
    .Caption = {"Pre.Par. N2", "Part.Pre.N2", "Pre.Par. N2"},
    .ShortCode = {"Pp", "Pp", "Pp"}};
// Serves any gas other than oxygen and nitrogen. It has no caption, so caption mode shows the long
// label, while short code mode gives the same Pp as the other partial pressures.
const QuantityCaption kOtherPartialPressure{
    .LongLabel = {"pressione parziale gas ", "pressure partial gas ", "pression partielle gaz "},
    .ShortCode = {"Pp", "Pp", "Pp"}};
const QuantityCaption kDepth{.LongLabel = {"profondit\xE0 istantanea ", "current depth ",
                                           "profondeur instantan\xE9"
                                           "e "},
                             .Caption = {"Profondit\xE0", "Depth", "Profondeur"},
                             .ShortCode = {"prof", "dept", "prof"},
                             .Unit = kMetreUnit,
                             .Scale = kMetreScale};
const QuantityCaption kMaxDepth{.LongLabel = {"profondit\xE0 massima toccata nell'immersione corrente ", "max depth ",
                                              "profondeur maximale atteinte dans la plong\xE8"
                                              "es courante "},
                                .Caption = {"Prof.Massima", "Max Depth", "Prof.Maximum"},
                                .Unit = kMetreUnit,
                                .Scale = kMetreScale};
// Used by three formatters: the recorded maximum, the sea level equivalent and the corrected
// depth. Their texts carry the same label, so the label alone doesn't say which of the three
// figures is shown.
const QuantityCaption kDiveMaxDepth{
    .LongLabel = {"profondit\xE0 massima toccata nell'immersione i-esima ", "max depth ",
                  "profondeur maximale atteinte dans la plong\xE8"
                  "es i-\xE9me "},
    .Caption = {"Prof.Massima", "Max.Depth", "Prof.Maximum"},
    .Unit = kMetreUnit,
    .Scale = kMetreScale};
const QuantityCaption kInitialTankPressure{.LongLabel = {"Pressione nelle bombole iniziale nell'immersione corrente ",
                                                         "Initial tanks pressure in the current dive ",
                                                         "Pression dans les bouteilles initiale dans la plong\xE9"
                                                         "e courante "},
                                           .Caption = {"Press.Iniz.", "Init.Press.", "Press.Init."},
                                           .Unit = kBarUnit,
                                           .Scale = kBarScale};
const QuantityCaption kFinalTankPressure{.LongLabel = {"Pressione nelle bombole finale nell'immersione corrente ",
                                                       "Final tanks pressure in the current dive ",
                                                       "Pression dans les bouteilles finale dans la plong\xE9"
                                                       "e courante "},
                                         .Caption = {"Press.Fin.", "Final Press.", "Press.Fin."},
                                         .Unit = kBarUnit,
                                         .Scale = kBarScale};
const QuantityCaption kInitialTankVolume{.LongLabel = {"Volume delle bombole iniziale nell'immersione corrente ",
                                                       "Initial tanks volume in the current dive ",
                                                       "Volume des bouteilles initiale dans la plong\xE9"
                                                       "e courante "},
                                         .Caption = {"Vol.Iniz.", "Init.Vol.", "Vol.Init."},
                                         .Unit = kLitreUnit};
const QuantityCaption kDiveAverageVentilation{
    .LongLabel = {"Ventilazione media nell'immersione corrente ", "Average gas consumption in the current dive ",
                  "Ventilation moyenne dans la plong\xE9"
                  "e courante "},
    .Caption = {"Vent.Media", "Average gas", "Vent.Moyen."},
    .Unit = kVentilationUnit};
// The unit is Celsius in all three languages. Switching to English changes depths to feet but
// leaves temperatures as they are.
const QuantityCaption kDiveAverageTemperature{
    .LongLabel = {"Temperatura media nell'immersione corrente ", "Average temperature in the current dive ",
                  "Temp\xE9rature moyenne dans la plong\xE9"
                  "e courante "},
    .Caption = {"Temp.Media", "Average Temp.", "Temp.Moyen."},
    .Unit = kCelsiusUnit};
// Speeds are held in metres per minute, so the depth scale also fits them: 10 mt/' becomes about
// 32.8 ft/' in English.
const QuantityCaption kVerticalSpeed{.LongLabel = {"velocit\xE0 istantanea di variazione di quota ", "speed ",
                                                   "vitesse instantan\xE9"
                                                   "e de variation de profondeur "},
                                     .Caption = {"Velocit\xE0 v.q.", "Speed ", "Vitesse v.p."},
                                     .Unit = {"mt/'", "ft/'", "mt/'"},
                                     .Scale = kMetreScale};
const QuantityCaption kTankPressure{.LongLabel = {"pressione istantanea nelle bombole ", "tanks pressure ",
                                                  "pression instantan\xE9"
                                                  "e dans les bouteilles "},
                                    .Caption = {"Pressione", "Tanks Press.", "Pres.Bout."},
                                    .Unit = kBarUnit,
                                    .Scale = kBarScale};
const QuantityCaption kTemperature{.LongLabel = {"temperatura Celsius istantanea ", "temperature ",
                                                 "temp\xE9rature Celsius instantan\xE9"
                                                 "e "},
                                   .Caption = {"Temperatura", "Temperature", "Temp\xE9rature"},
                                   .Unit = kCelsiusUnit};
const QuantityCaption kAverageTemperature{
    .LongLabel = {"temperatura Celsius media ", "temperature ", "temp\xE9rature Celsius moyenne "},
    .Caption = {"Temp.Media", "Average Temp.", "Temp.Moyen."},
    .Unit = kCelsiusUnit};
const QuantityCaption kVentilation{.LongLabel = {"ventilazione istantanea ", "current gas consumption ",
                                                 "ventilation instantan\xE9"
                                                 "e "},
                                   .Caption = {"Ventilazione", "Gas consum.", "Vent.Instan."},
                                   .Unit = kVentilationUnit};
const QuantityCaption kObservedVentilation{
    .LongLabel = {"ventilazione media riscontrata nell'immersione ", "average gas consumption ",
                  "ventilation moyenne relev\xE9"
                  "e dans la plong\xE9"
                  "e "},
    .Caption = {"Vent.Media", "Average gas", "Vent.Moyen."},
    .Unit = kVentilationUnit};
// Caption and unit equal those of kObservedVentilation and kDiveAverageVentilation. Only the long
// label separates the three averages.
const QuantityCaption kAverageVentilation{
    .LongLabel = {"ventilazione media ", "average gas consumption ", "ventilation moyenne "},
    .Caption = {"Vent.Media", "Average gas", "Vent.Moyen."},
    .Unit = kVentilationUnit};
const QuantityCaption kAvailableReserve{
    .LongLabel = {"riserva di miscela disponibile nelle bombole ", "gas mixture available reserve ",
                  "r\xE9serve de m\xE9lange disponible dans les bouteilles "},
    .Caption = {"Ris.Dispon.", "Avail.Res.", "Res.Dispon."},
    .Unit = {"nlt", "nlt", "nlt"}};
const QuantityCaption kMixWeight{.LongLabel = {"peso della miscela nelle bombole ", "gas mixture weight ",
                                               "poids du m\xE9lange dans les bouteilles "},
                                 .Caption = {"Peso Mis.", "Mix weight", "Poids Mix"},
                                 .Unit = {"kg", "kg", "kg"}};

// Picks the wording for one language. A caption or short code that is null falls through to the
// long label, which is therefore the one text a quantity must supply in every language: a null
// there would be passed to the std::string constructor, which doesn't allow it.
std::string LabelFor(const QuantityCaption& q, size_t language, LabelMode mode) {
    if (mode == ModeCaption && q.Caption[language] != nullptr)
        return q.Caption[language];
    if (mode == ModeShortCode && q.ShortCode[language] != nullptr)
        return q.ShortCode[language];
    return q.LongLabel[language];
}

// The result indexes arrays of three entries ordered Italian, English, French, with no range
// check, so CurrentLanguage has to stay within 0 to 2. A fourth language would need a further
// entry in every table above.
size_t Language() {
    return static_cast<size_t>(CurrentLanguage());
}

// The record's date-time field may fill its 20 bytes without a terminator.
std::string DateAndHourText(const Immersione& doc) {
    const char* text = doc.Record.Date_and_hour;
    // The sizeof gives the field's capacity only because Date_and_hour is an array inside the
    // record. If it became a pointer, this would silently measure the pointer and cut the text
    // short.
    return std::string(text, strnlen(text, sizeof doc.Record.Date_and_hour));
}

}  // namespace

// The language is read once and used for label, scale and unit, so the three can't come from
// different languages. The value must be in the unit the caption's Scale starts from, such as
// metres for depths and kg/cm² for pressures.
std::string LabelledNumber(const QuantityCaption& q, float value, unsigned width, unsigned decimals, LabelMode mode) {
    const size_t language = Language();
    return LabelledValueText(LabelFor(q, language, mode), FormatFixed(value, q.Scale[language], width, decimals),
                             q.Unit[language], mode);
}

// Like LabelledNumber, but factor and unit name come from the pressure unit in the shared state,
// again by language. The input must be in kg/cm²; a value already converted to bar would be scaled
// twice. The Scale and Unit of the caption are not used.
std::string LabelledPressure(const QuantityCaption& q, float kgCm2, unsigned width, unsigned decimals, LabelMode mode) {
    const size_t language = Language();
    return LabelledValueText(LabelFor(q, language, mode),
                             FormatFixed(kgCm2, shared::State().PressureUnit.Factors[language], width, decimals),
                             shared::State().PressureUnit.UnitNames[language], mode);
}

// For values that are already text, such as durations and clock times. No scaling is applied,
// though the caption's unit is still handed on to LabelledValueText.
std::string LabelledText(const QuantityCaption& q, const std::string& valueText, LabelMode mode) {
    const size_t language = Language();
    return LabelledValueText(LabelFor(q, language, mode), valueText, q.Unit[language], mode);
}

std::string FormatSamplingIntervalValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kSamplingInterval, doc.Record.Interval_between_samplings_seconds, width, decimals, mode);
}

std::string FormatWaterDensityValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kWaterDensity, doc.Record.Specific_weight_of_water_kilogram_on_liter, width, decimals, mode);
}

std::string FormatAirDensityValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kAirDensity, doc.Record.Specific_weight_of_air_gram_on_normal_liter, width, decimals, mode);
}

std::string FormatTankVolumeValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kTankVolume, doc.Record.Running_inner_volume_of_bottles_liters[s], width, decimals, mode);
}

// The profile plays no part in the result; the number comes entirely from the caller and is shown
// without a unit of its own.
std::string FormatPlainNumberValue(const Immersione& /*doc*/, float x, unsigned width, unsigned decimals,
                                   LabelMode mode) {
    return LabelledNumber(kPlainNumber, x, width, decimals, mode);
}

// Shows the site pressure in bar. FormatPatmValue uses the same long label but reads the first
// sample and follows the chosen pressure unit, so the two texts can differ for one profile.
std::string FormatAtmosphericPressureValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kAtmosphericPressure, doc.SiteAtmosphericPressure, width, decimals, mode);
}

std::string FormatAltitudeValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode) {
    const long double airDensity = doc.Record.Specific_weight_of_air_gram_on_normal_liter;
    // Height in metres from the barometric formula for air of constant temperature: the negative
    // logarithm of site pressure over sea level pressure, divided by a tenth of the air density
    // and multiplied by 1000. With a ratio of 0.9 and a density of 1.25 g/l, 0.10536 / 0.125 *
    // 1000 gives about 843 m. A site pressure above sea level gives a negative height. Pressure
    // must be above zero and density must not be zero, or the result is no finite height.
    const auto height =
        static_cast<float>(-std::log(static_cast<long double>(doc.SiteAtmosphericPressure) / units::SeaLevelKgCm2L) /
                           (0.1L * airDensity) * 1000);
    // The height is still in metres at this point; the caption's scale makes it feet for English.
    return LabelledNumber(kAltitude, height, width, decimals, mode);
}

std::string FormatTotalDurationValue(const Immersione& doc, int i, unsigned /*width*/, unsigned /*decimals*/,
                                     LabelMode mode) {
    // Counts the sampling steps between the first and last sample of dive i and multiplies by the
    // interval in seconds. Start 10, end 130 and an interval of 20 s give 120 * 20 = 2400 s. Width
    // and decimals have no effect, since FormatDuration sets the form of the text.
    const auto seconds = static_cast<float>(static_cast<long double>(doc.DiveEndSample[i] - doc.DiveStartSample[i]) *
                                            doc.Record.Interval_between_samplings_seconds);
    return LabelledText(kTotalDuration, FormatDuration(seconds), mode);
}

std::string FormatOperativeDurationValue(const Immersione& doc, int i, unsigned /*width*/, unsigned /*decimals*/,
                                         LabelMode mode) {
    // Same reckoning as the total duration, but it stops at the ascent sample instead of the end
    // sample. With start 10, ascent 100 and an interval of 20 s the result is 1800 s.
    const auto seconds = static_cast<float>(static_cast<long double>(doc.DiveAscentSample[i] - doc.DiveStartSample[i]) *
                                            doc.Record.Interval_between_samplings_seconds);
    return LabelledText(kOperativeDuration, FormatDuration(seconds), mode);
}

std::string FormatBottomTimeValue(const Immersione& doc, int s, unsigned /*width*/, unsigned /*decimals*/,
                                  LabelMode mode) {
    // The elapsed time is stored for each sample and goes to FormatDuration unchanged, so it has
    // to be in seconds already, not in sampling steps.
    return LabelledText(kBottomTime, FormatDuration(doc.SampleElapsedTime[s]), mode);
}

std::string FormatSampleClockValue(const Immersione& doc, int s, unsigned /*width*/, unsigned /*decimals*/,
                                   LabelMode mode) {
    // Seconds from the start of the record to sample s, as a whole number for the date arithmetic:
    // sample 7 at an interval of 10 s adds 70 s. The product is formed in long double so that a
    // fractional interval counts in full before the conversion to an integer.
    const auto seconds =
        vcl::SaturatedTrunc<std::int64_t>(static_cast<long double>(s) * doc.Record.Interval_between_samplings_seconds);
    return LabelledText(kSampleClock, DateTimeTextPlusSeconds(DateAndHourText(doc), seconds), mode);
}

std::string FormatSurfaceIntervalValue(const Immersione& doc, int s, unsigned /*width*/, unsigned /*decimals*/,
                                       LabelMode mode) {
    // Surface intervals are held in minutes, while FormatDuration is given seconds elsewhere,
    // hence the factor 60: 90 minutes become 5400 s.
    const auto seconds = static_cast<float>(static_cast<long double>(doc.SampleSurfaceInterval[s]) * 60);
    return LabelledText(kSurfaceInterval, FormatDuration(seconds), mode);
}

std::string FormatPatmValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode) {
    // Takes the ambient pressure of the first sample as the atmospheric pressure, which holds as
    // long as that sample was at the surface. At least one sample must exist.
    return LabelledPressure(kPatm, doc.SampleAmbientPressure[0], width, decimals, mode);
}

std::string FormatPambValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledPressure(kPamb, doc.SampleAmbientPressure[s], width, decimals, mode);
}

std::string FormatInertPartialPressureValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                            LabelMode mode) {
    // Ambient pressure times the nitrogen fraction at the sample: 4 kg/cm² with a fraction of 0.79
    // gives 3.16 kg/cm², shown as about 3.1 bar. This text stays in bar, while
    // FormatGasPartialPressureValue follows the chosen pressure unit.
    const auto pressure =
        static_cast<float>(static_cast<long double>(doc.SampleAmbientPressure[s]) * doc.NitrogenFraction(s));
    return LabelledNumber(kInertPartialPressure, pressure, width, decimals, mode);
}

std::string FormatGasPartialPressureValue(const Immersione& doc, int g, int s, unsigned width, unsigned decimals,
                                          LabelMode mode) {
    // Gas 0 is oxygen and gas 1 nitrogen; any other index gets the general wording. The choice
    // affects the label only, and g goes on to GasFraction as it is, so it must be an index that
    // method accepts.
    const QuantityCaption& q = g == 0   ? kOxygenPartialPressure
                               : g == 1 ? kNitrogenPartialPressure
                                        : kOtherPartialPressure;
    // The product is taken in long double and rounded to float once, at the end. The result is
    // still in kg/cm², as LabelledPressure requires.
    const auto pressure =
        static_cast<float>(static_cast<long double>(doc.SampleAmbientPressure[s]) * doc.GasFraction(g, s));
    return LabelledPressure(q, pressure, width, decimals, mode);
}

std::string FormatDepthValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kDepth, doc.SampleDepth[s], width, decimals, mode);
}

std::string FormatNegatedDepthValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    // The sign is turned before scaling, under the same label and unit as the plain depth: 30 m
    // reads as -30 mt, or about -98.4 ft in English.
    return LabelledNumber(kDepth, -doc.SampleDepth[s], width, decimals, mode);
}

// The maximum is looked up for a sample, not for a dive, so s is a sample index.
// FormatDiveMaxDepthValue and its two variants take a dive index instead; both are plain int, so
// the compiler won't notice a mix-up.
std::string FormatMaxDepthValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kMaxDepth, doc.SampleMaxDepth[s], width, decimals, mode);
}

std::string FormatDiveMaxDepthValue(const Immersione& doc, int i, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kDiveMaxDepth, doc.DiveMaxDepth[i], width, decimals, mode);
}

std::string FormatDiveMaxDepthSeaLevelValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                            LabelMode mode) {
    // Scales the depth by sea level pressure over site pressure, giving the depth at sea level
    // with the same ratio to surface pressure. At a site with 0.8 of sea level pressure, 30 m
    // becomes 30 / 0.8 = 37.5 m; at sea level the depth is unchanged. The site pressure must not
    // be zero.
    const auto depth = static_cast<float>(static_cast<long double>(doc.DiveMaxDepth[i]) * units::SeaLevelKgCm2L /
                                          doc.SiteAtmosphericPressure);
    return LabelledNumber(kDiveMaxDepth, depth, width, decimals, mode);
}

// Divides the depth by the water density, then adds the difference between site and sea level
// pressure, converted to atmospheres and counted as 10 m each. For 30 m, a density of 1.03 and a
// site 0.1 kg/cm² below sea level, 29.13 - 0.97 gives about 28.16 m. The density must not be zero.
// This is a shift in metres, whereas the sea level variant applies a ratio, so the two figures
// don't agree in general.
std::string FormatDiveMaxDepthCorrectedValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                             LabelMode mode) {
    // 0.9678387193558065 = 1/1.03323, kg/cm² to atmospheres.
    const auto depth = static_cast<float>(
        static_cast<long double>(doc.DiveMaxDepth[i]) / doc.Record.Specific_weight_of_water_kilogram_on_liter +
        (static_cast<long double>(doc.SiteAtmosphericPressure) - units::SeaLevelKgCm2L) * 0.9678387193558065L * 10);
    return LabelledNumber(kDiveMaxDepth, depth, width, decimals, mode);
}

// Tank pressures, here and in the two other tank pressure formatters, go through LabelledNumber
// and so appear in bar even when another pressure unit is chosen for ambient and partial
// pressures.
std::string FormatInitialTankPressureValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                           LabelMode mode) {
    return LabelledNumber(kInitialTankPressure, doc.DiveInitialTankPressure[i], width, decimals, mode);
}

std::string FormatFinalTankPressureValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                         LabelMode mode) {
    return LabelledNumber(kFinalTankPressure, doc.DiveFinalTankPressure[i], width, decimals, mode);
}

std::string FormatInitialTankVolumeValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                         LabelMode mode) {
    return LabelledNumber(kInitialTankVolume, doc.DiveInitialTankVolume[i], width, decimals, mode);
}

// One average for the whole of dive i. FormatObservedVentilationValue and
// FormatAverageVentilationValue read arrays indexed by sample, although their captions look the
// same.
std::string FormatDiveAverageVentilationValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                              LabelMode mode) {
    return LabelledNumber(kDiveAverageVentilation, doc.DiveAverageVentilation[i], width, decimals, mode);
}

std::string FormatDiveAverageTemperatureValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                              LabelMode mode) {
    return LabelledNumber(kDiveAverageTemperature, doc.DiveAverageTemperature[i], width, decimals, mode);
}

std::string FormatVerticalSpeedValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kVerticalSpeed, doc.SampleVerticalSpeed[s], width, decimals, mode);
}

std::string FormatTankPressureValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kTankPressure, doc.SampleTankPressure[s], width, decimals, mode);
}

std::string FormatTemperatureValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kTemperature, doc.SampleTemperature[s], width, decimals, mode);
}

// Reads the average stored for sample s; FormatDiveAverageTemperatureValue reads the one stored
// for a dive. Their captions are identical, so the index passed in must match the formatter.
std::string FormatAverageTemperatureValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                          LabelMode mode) {
    return LabelledNumber(kAverageTemperature, doc.SampleAverageTemperature[s], width, decimals, mode);
}

std::string FormatVentilationValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kVentilation, doc.SampleVentilation[s], width, decimals, mode);
}

std::string FormatObservedVentilationValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                           LabelMode mode) {
    return LabelledNumber(kObservedVentilation, doc.SampleObservedVentilation[s], width, decimals, mode);
}

std::string FormatAverageVentilationValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                          LabelMode mode) {
    return LabelledNumber(kAverageVentilation, doc.SampleAverageVentilation[s], width, decimals, mode);
}

// The reserve is shown in nlt in all languages and isn't converted here, so the stored array has
// to hold that unit already. The mix weight below likewise has to be stored in kg.
std::string FormatAvailableReserveValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                        LabelMode mode) {
    return LabelledNumber(kAvailableReserve, doc.SampleAvailableReserve[s], width, decimals, mode);
}

std::string FormatMixWeightValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledNumber(kMixWeight, doc.SampleMixWeight[s], width, decimals, mode);
}

}  // namespace profile
