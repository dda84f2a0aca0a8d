/*
 * Turns single numbers of the decompression-method table, the gas-mixture table and the stored
 * check results into texts in Italian, English or French. A public function pairs a caption
 * constant with a value and hands both to Labelled, LabelledPressure or LabelledDuration. These
 * pick the label, make the number or duration text and leave it to LabelledValueText to assemble
 * the parts the mode asks for. Language, pressure unit, tables and results are shared state read
 * afresh at the call and never written here, so they must be filled and selected beforehand. Apart
 * from the no-decompression row in FormatMaxDivePressureMswValue, indices are used unchecked.
 */
#include "profile/report/TableLabels.h"

#include <array>
#include <cstddef>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"

using namespace common;

namespace profile {

namespace {

using Texts = std::array<const char*, 3>;
using Scales = std::array<double, 3>;

// Repeats one text for the three languages. Only the pointer is stored, so the argument must
// outlive the caption; the string literals used below last for the whole program.
constexpr Texts Same(const char* text) {
    return {text, text, text};
}
// The default scale: a quantity stored in the unit it is shown in passes through unchanged.
constexpr Scales kOne{1.0, 1.0, 1.0};
// For pressures stored in kg/cm² that are shown in bar in all three languages, whatever pressure
// unit the user chose.
constexpr Scales kBar{units::KgCm2ToBar, units::KgCm2ToBar, units::KgCm2ToBar};
// Metres of sea water to kg/cm², for the M0 lines given in msw.
constexpr long double kMswToKgCm2 = 0.10251763175728729L;

// The short form: no short code, mode -3 gives the long label.
constexpr QuantityCaption Caption(Texts label, Texts unit, Scales scale = kOne) {
    // ShortCode is not set in this overload. Label tests it for null and falls back to the long
    // label, so a quantity built here shows the same label in short-code mode.
    QuantityCaption q;
    q.LongLabel = label;
    q.Unit = unit;
    q.Scale = scale;
    return q;
}
// The third argument decides between the two overloads: texts there mean a unit, and the second
// argument is then a short code; numbers there mean a scale, and the second argument is then the
// unit. So kMaxErrorOver, with {100.0, 100.0, 100.0} in third place, has a scale but no short
// code, while kDM, with {"inc", "slope", "inc"}, has both a short code and a unit.
constexpr QuantityCaption Caption(Texts label, Texts shortCode, Texts unit, Scales scale = kOne) {
    QuantityCaption q = Caption(label, unit, scale);
    q.ShortCode = shortCode;
    return q;
}
// A pressure that follows the user's unit: its own unit and scale are never read.
constexpr QuantityCaption PressureCaption(Texts label) {
    return Caption(label, Same(""));
}
constexpr QuantityCaption PressureCaption(Texts label, Texts shortCode) {
    return Caption(label, shortCode, Same(""));
}

const QuantityCaption kCalcInterval =
    Caption({"intervallo di calcolo ", "interval of reading ", "intervalle de calcul "}, Same("sec"));
const QuantityCaption kSurfacePressure =
    PressureCaption({"pressione atmosferica ", "atmospheric pressure ", "pression atmospherique "});
const QuantityCaption kMethodWaterDensity =
    Caption({"peso specifico dell'acqua ", "weight specific water ", "poids spécifique de l'eau "}, Same("kg/lt"));
// The leading space belongs to the text: this label continues a line already begun, so trimming it
// would join two words.
const QuantityCaption kMixPercent = Caption({" nella miscela ", " on gas mixture ", " dans le mélange "}, Same("%"));
// Label and unit form a pair: the label opens the parenthesis and the unit closes it. The brackets
// therefore balance only in a mode that returns both.
const QuantityCaption kMsw = Caption(Same(" ("), {"mam)", "msw)", "mam)"});
const QuantityCaption kStopPressureStep = Caption(
    {"differenza pressoria tra le soste di decompressione ", "pressure difference between the stops of decompression ",
     "différence de pression entre le paliers de decompression "},
    Same("bar"), kBar);
const QuantityCaption kCompartmentCount =
    Caption({"I compartimenti impiegati sono ", "Compartments employes ", "Les compartiments emlpyés sont "}, Same(""));
const QuantityCaption kCompartmentNumber = Caption(Same("comp. "), Same("Cpt"), Same("n°"));
const QuantityCaption kStopNumber = Caption({"sosta", "deco stop", "palier"}, {"so ", "so ", "ps "}, Same("n°"));
const QuantityCaption kStopDepth = Caption({"metri di acqua di mare", "meters of sea water", "metres de eau de mer"},
                                           {"prof", "stop", "palier"}, {"mam", "msw", "mam"});
const QuantityCaption kHalfTime =
    Caption({"tempo di emisaturazione ", "half time ", "temp de moitié saturation"}, {"TE", "HT", "TE"}, Same("min"));
const QuantityCaption kK = Caption({"coefficiente k ", "coefficient k ", "coeffisant k "}, Same("K"), Same("1/sec"));
const QuantityCaption kKn =
    Caption({"coefficiente kn ", "coefficient kn ", "coeffisant kn "}, Same("Kn"), Same("1/sec"));
const QuantityCaption kMaxDivePressure = Caption(
    {"massima pressione d'immersione prevista ", "maximum pressure previewed of dive ", "pression maximale prevue "},
    Same("bar"), kBar);
const QuantityCaption kMaxDivePressureMsw = Caption(Same(" ("), Same("mam"));
const QuantityCaption kSafetyNoDeco = Caption({"e cioè a ", "and ", " à "}, Same("cs(i)"), Same("min"));
const QuantityCaption kComputedNoDeco = Caption({"e cioè a ", "end a ", "et donc à "}, Same("cs(c)"), Same("min"));
const QuantityCaption kNoDecoDeviation = Caption(
    {"percentuale di scostamento dalla curva di riferimento", "percentage of deviation from the reference curve",
     "différence de pourcentage del la courbe de referement"},
    Same("s%(c)"), Same("%"));
// The short code opens the sentence that the full form ends.
const QuantityCaption kMeanNoDecoDeviation =
    Caption({"dalla curva di sicurezza ", "from the emergency curve ", "de la courbe de sécurité "},
            {"Scostamento percentuale medio ", "Medium deviation percentage ", "différence de pourcentage moyenne "},
            Same("%"));
const QuantityCaption kM0 = PressureCaption(Same("Mo"), Same("Mo"));
// Shares the long label of kM0; only the short code Mo(t) tells the reader that the value came
// from the table in metres of sea water.
const QuantityCaption kM0Msw = PressureCaption(Same("Mo"), Same("Mo(t)"));
// A slope has no pressure unit, so it is built with Caption and keeps scale one, while the M0
// beside it changes with the user's unit.
const QuantityCaption kDM = Caption(Same("DM"), Same("DM"), {"inc", "slope", "inc"});
const QuantityCaption kAOfHalfTime = PressureCaption({"a(te)", "a(ht)", "a(te)"}, {"a(te)", "a(ht)", "a(te)"});
const QuantityCaption kBOfHalfTime = Caption({"b(te)", "b(ht)", "b(te)"}, {"b(te)", "b(ht)", "b(te)"}, Same("1/inc"));
const QuantityCaption kM0OfHalfTime = PressureCaption({"Mo(te)", "Mo(ht)", "Mo(ht)"}, {"Mo(te)", "Mo(ht)", "Mo(ht)"});
const QuantityCaption kDMOfHalfTime =
    Caption({"DM(te)", "DM (ht)", "DM(te)"}, {"DM(te)", "DM(ht)", "DM(te)"}, {"inc", "slope", "inc"});
const QuantityCaption kInterceptA = PressureCaption(Same("a"), Same("a"));
const QuantityCaption kSlopeB = Caption(Same("b"), Same("b"), Same("1/inc"));
const QuantityCaption kCriticalRatio =
    Caption({"rapporto critico ", "report max ", "rapport critique "}, {"Rc", "Rc", "c"}, Same("inc"));
const QuantityCaption kCriticalGradient =
    PressureCaption({"gradiente critico ", "gradient max ", "gradiente  max "}, Same("Gc"));
const QuantityCaption kMaxStopCount =
    Caption({" ed il numero massimo di soste possibile è ", " and possible the maximum number of stops is ",
             " et nombre maximal de paliers possibles c'est "},
            Same(""));
const QuantityCaption kDescentRate =
    Caption({"velocità di discesa ", "speed descent ", "vitesse de descente "}, Same("mt/min"));
const QuantityCaption kAscentRate =
    Caption({"velocità di risalita ", "ascent rate ", "vitesse de la remontèe "}, Same("Vr(i)"), Same("mt/'"));
const QuantityCaption kAscentRateRange =
    Caption({"velocità di risalita min e max ", "ascent rate min and max ", "vitesse de la remontèe min et max "},
            Same("Vr(i)"), Same("mt/'"));
// The long labels are the same as those of kAscentRate. Only the short codes, Vr(c) here and Vr(i)
// there, tell the two speeds apart.
const QuantityCaption kComputedAscentRate =
    Caption({"velocità di risalita ", "ascent rate ", "vitesse de la remontèe "}, Same("Vr(c)"), Same("mt/'"));
// The error is stored as a fraction and scaled to percent on output: 0.125 is shown as 12.5. The
// other percentages here keep scale one because their values already arrive in percent; giving
// them this scale would show them a hundred times too large.
const QuantityCaption kMaxErrorOver =
    Caption({"il massimo errore in eccesso riscontrato è ", "max error on exces ", "erreur en excès max "}, Same("%"),
            {100.0, 100.0, 100.0});
const QuantityCaption kMaxErrorUnder =
    Caption({"il massimo errore in difetto riscontrato è ", "max error on difect ", "erreur en défaut max "}, Same("%"),
            {100.0, 100.0, 100.0});
// This label and the next two are sentence pieces, with their own leading spaces and commas, meant
// to follow the maximum error in the order time, depth, compartment. The value is a duration text,
// so the scale is not used.
const QuantityCaption kErrorTime =
    Caption({" e per una permanenza di ", " and for time ", " et pour un temps de "}, Same("\""));
const QuantityCaption kErrorDepth =
    Caption({", alla quota di ", ", of the depth ", " à la profondeur de "}, Same("mt"));
const QuantityCaption kErrorCompartment =
    Caption({", nel compartimento ", ", on compartment ", " dans le compartiment "}, Same(""));
const QuantityCaption kCriticalGradientPercent = Caption(
    {"Percentuale del gradiente critico impiegata ", "Percentage of gradient max ", "Pourcentage du gradiente max"},
    Same("Gc%"), Same("%"));

// Index into the three-entry arrays, in the order Italian, English, French. The cast checks
// nothing, so the current language must be 0, 1 or 2; adding a language means extending Texts,
// Scales and every caption.
std::size_t Language() {
    return static_cast<std::size_t>(CurrentLanguage());
}

// The long label, or the short code where the quantity has one and the mode asks for it. None of these
// quantities has a caption of its own, so mode -1 keeps the long label.
std::string Label(const QuantityCaption& q, LabelMode mode) {
    const std::size_t l = Language();
    // The null test is made for the current language's entry. With kK the short-code mode gives
    // "K"; with kCalcInterval, which has no code, it gives the long label.
    if (mode == ModeShortCode && q.ShortCode[l] != nullptr)
        return q.ShortCode[l];
    return q.LongLabel[l];
}

// The mode acts twice: Label uses it to choose between long label and short code, then
// LabelledValueText uses it to decide which parts are returned. Scaling happens inside
// FormatFixed, so the caller passes the value as stored.
std::string Labelled(const QuantityCaption& q, float value, unsigned width, unsigned decimals, LabelMode mode) {
    const std::size_t l = Language();
    return LabelledValueText(Label(q, mode), FormatFixed(value, q.Scale[l], width, decimals), q.Unit[l], mode);
}

// Expects kg/cm²; a value in another unit must be converted first, as FormatM0MswValue does.
// Factor and unit name are taken at the same language index, which keeps number and unit in step.
// ProfileLabels.h declares a function with the same name and parameters in the enclosing
// namespace; including it here would make the unqualified calls below ambiguous.
std::string LabelledPressure(const QuantityCaption& q, float value, unsigned width, unsigned decimals, LabelMode mode) {
    const std::size_t l = Language();
    return LabelledValueText(Label(q, mode),
                             FormatFixed(value, shared::State().PressureUnit.Factors[l], width, decimals),
                             shared::State().PressureUnit.UnitNames[l], mode);
}

// Takes seconds. FormatDuration settles the layout of the text, so there is no width, no number of
// decimals and no scale to apply.
std::string LabelledDuration(const QuantityCaption& q, float seconds, LabelMode mode) {
    return LabelledValueText(Label(q, mode), FormatDuration(seconds), q.Unit[Language()], mode);
}

// Converts without a bounds check: a negative index turns into a huge one and reads far outside
// the table. The ranges given in the header are the caller's duty.
std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

const DecoMethodTableData& Methods() {
    return DecoMethodTable;
}
// Returns a reference to the results as they stand now. Nothing here starts the computation, so
// the texts show whatever was last stored.
const MethodConstantsResultsData& Results() {
    return profile::State().MethodConstantsResults;
}

}  // namespace

std::string FormatCalcIntervalValue(unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kCalcInterval, Methods().CalculationInterval, width, decimals, mode);
}

std::string FormatSurfacePressureValue(unsigned width, unsigned decimals, LabelMode mode) {
    // The constant sea-level pressure, not the atmospheric pressure of a particular dive; only its
    // unit and factor vary.
    return LabelledPressure(kSurfacePressure, units::SeaLevelKgCm2F, width, decimals, mode);
}

std::string FormatMethodWaterDensityValue(unsigned width, unsigned decimals, LabelMode mode) {
    // One fixed density for all methods, not read from the table. Because numbers are cut, two
    // decimals show 1.02 where rounding would give 1.03.
    return Labelled(kMethodWaterDensity, 1.0256426f, width, decimals, mode);
}

std::string FormatMixPercentValue(unsigned width, unsigned decimals, LabelMode mode) {
    // The function takes no index: mixture and gas come from two selection fields inside the table
    // itself, which must be set before the call.
    const GasMixtureTableRecord& t = GasMixtureTable;
    const float fraction = t.MixtureFraction[At(t.DescribedMixtureIndex)][At(t.DescribedGasIndex)];
    // The added thousandth keeps the cut from showing a stored 0.21 as 20.99.
    const float percent = static_cast<float>(static_cast<long double>(fraction) * 100 + 0.001L);
    // The value is already in percent, which is why kMixPercent has scale one.
    return Labelled(kMixPercent, percent, width, decimals, mode);
}

std::string FormatMswValue(int m, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kMsw, Methods().StopStepDepth[At(m)], width, decimals, mode);
}

std::string FormatStopPressureStepValue(int m, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kStopPressureStep, Methods().StopPressureStep[At(m)], width, decimals, mode);
}

std::string FormatCompartmentCountValue(int m, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kCompartmentCount, Methods().CompartmentCount[At(m)], width, decimals, mode);
}

std::string FormatCompartmentNumberValue(int c, unsigned width, unsigned decimals, LabelMode mode) {
    // Compartments are counted from 0 in the tables and from 1 for the reader, so index 0 is shown
    // as 1 and index 15 as 16.
    return Labelled(kCompartmentNumber, static_cast<float>(c + 1), width, decimals, mode);
}

std::string FormatStopNumberValue(int n, unsigned width, unsigned decimals, LabelMode mode) {
    // Unlike a compartment index, the stop number is shown as passed, with nothing added.
    return Labelled(kStopNumber, static_cast<float>(n), width, decimals, mode);
}

std::string FormatStopDepthValue(int m, int n, unsigned width, unsigned decimals, LabelMode mode) {
    // Stops lie at whole multiples of the method's step: with a step of 3, stop 2 is at 6 and stop
    // 0 at the surface. The product is formed in long double and narrowed to float once.
    const float depth = static_cast<float>(static_cast<long double>(n) * Methods().StopStepDepth[At(m)]);
    return Labelled(kStopDepth, depth, width, decimals, mode);
}

std::string FormatHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kHalfTime, Methods().HalfTime[At(m)][At(c)], width, decimals, mode);
}

// The stored coefficients have a compartment index but no method index, so the text cannot tell
// which method they belong to; the same holds for FormatKnValue.
std::string FormatKValue(int c, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kK, Results().HaldanianK[At(c)], width, decimals, mode);
}

std::string FormatKnValue(int c, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kKn, Results().NonHaldanianK[At(c)], width, decimals, mode);
}

std::string FormatMaxDivePressureValue(unsigned width, unsigned decimals, LabelMode mode) {
    // Stored in kg/cm² and turned into bar by the caption's own scale, so it goes through Labelled
    // rather than LabelledPressure.
    return Labelled(kMaxDivePressure, Results().MaxTablePressure, width, decimals, mode);
}

std::string FormatMaxDivePressureMswValue(int m, unsigned width, unsigned decimals, LabelMode mode) {
    // A method without a no-decompression table (count 0) shows its first row rather than reading before it.
    const int count = Methods().NoDecoDepthCount[At(m)];
    // The count is turned into the index of the last filled row: 12 rows give row 11. A count
    // above the capacity is held at the last row of the array. Taking the last row as the deepest
    // relies on the depths being stored from shallow to deep.
    const int row = count < 1 ? 0 : count > NoDecoRowCapacity ? NoDecoRowCapacity - 1 : count - 1;
    return Labelled(kMaxDivePressureMsw, Methods().NoDecoDepth[At(m)][At(row)], width, decimals, mode);
}

// The row index i means the same depth row here, in FormatComputedNoDecoValue and in
// FormatNoDecoDeviationValue, so one i gives the reference time, the computed time and their
// deviation.
std::string FormatSafetyNoDecoValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kSafetyNoDeco, Methods().SafetyNoDecoTime[At(m)][At(i)], width, decimals, mode);
}

std::string FormatComputedNoDecoValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kComputedNoDeco, Methods().ComputedNoDecoTime[At(m)][At(i)], width, decimals, mode);
}

std::string FormatNoDecoDeviationValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kNoDecoDeviation, Methods().NoDecoDeviation[At(m)][At(i)], width, decimals, mode);
}

std::string FormatMeanNoDecoDeviationValue(int m, unsigned width, unsigned decimals, LabelMode mode) {
    // The mean is held once per method, without a row index, and is narrowed to float for
    // formatting.
    return Labelled(kMeanNoDecoDeviation, static_cast<float>(Results().MeanNoDecoDeviation[At(m)]), width, decimals,
                    mode);
}

std::string FormatM0Value(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledPressure(kM0, Methods().M0[At(m)][At(c)], width, decimals, mode);
}

std::string FormatM0MswValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    // Brings the tabulated value to kg/cm² before LabelledPressure applies the user's factor: 10
    // msw become about 1.0252 kg/cm². Without this step the msw figure would be scaled as if it
    // were kg/cm².
    const float m0 = static_cast<float>(static_cast<long double>(Methods().M0Msw[At(m)][At(c)]) * kMswToKgCm2);
    return LabelledPressure(kM0Msw, m0, width, decimals, mode);
}

std::string FormatDMValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kDM, Methods().DM[At(m)][At(c)], width, decimals, mode);
}

std::string FormatAOfHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    // The quantities marked as functions of the half-time come from the computed results, whereas
    // FormatInterceptAValue and FormatSlopeBValue read the method table. The two sources can
    // differ for the same method and compartment.
    return LabelledPressure(kAOfHalfTime, Results().HalfTimeA[At(m)][At(c)], width, decimals, mode);
}

std::string FormatBOfHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kBOfHalfTime, Results().HalfTimeB[At(m)][At(c)], width, decimals, mode);
}

std::string FormatM0OfHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledPressure(kM0OfHalfTime, Results().HalfTimeM0[At(m)][At(c)], width, decimals, mode);
}

std::string FormatDMOfHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kDMOfHalfTime, Results().HalfTimeDM[At(m)][At(c)], width, decimals, mode);
}

std::string FormatInterceptAValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledPressure(kInterceptA, Methods().InterceptA[At(m)][At(c)], width, decimals, mode);
}

std::string FormatSlopeBValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kSlopeB, Methods().SlopeB[At(m)][At(c)], width, decimals, mode);
}

std::string FormatCriticalRatioValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kCriticalRatio, Results().CriticalRatio[At(m)][At(c)], width, decimals, mode);
}

std::string FormatCriticalGradientValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    return LabelledPressure(kCriticalGradient, Results().CriticalGradient[At(m)][At(c)], width, decimals, mode);
}

std::string FormatMaxStopCountValue(int m, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kMaxStopCount, static_cast<float>(Methods().MaxStopCount[At(m)]), width, decimals, mode);
}

std::string FormatDescentRateValue(int m, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kDescentRate, Methods().DescentRate[At(m)], width, decimals, mode);
}

std::string FormatAscentRateValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kAscentRate, AscentRateBandTable.AscentBandSpeed[At(m)][At(i)], width, decimals, mode);
}

std::string FormatAscentRateRangeValue(int m, int j, unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kAscentRateRange, AscentRateBandTable.AscentSpeedRange[At(m)][At(j)], width, decimals, mode);
}

std::string FormatComputedAscentRateValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode) {
    // Uses the same entry index as FormatAscentRateValue, so equal m and i set the computed speed
    // against the tabulated one.
    return Labelled(kComputedAscentRate, Results().ComputedAscentSpeed[At(m)][At(i)], width, decimals, mode);
}

std::string FormatMaxErrorOverValue(unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kMaxErrorOver, Results().MaxErrorOver.Error, width, decimals, mode);
}

std::string FormatMaxErrorUnderValue(unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kMaxErrorUnder, Results().MaxErrorUnder.Error, width, decimals, mode);
}

// The two unnamed parameters are kept so that the function is called like the other quantities; a
// duration has no use for them.
std::string FormatErrorTimeOverValue(unsigned, unsigned, LabelMode mode) {
    return LabelledDuration(kErrorTime, Results().MaxErrorOver.Time, mode);
}

std::string FormatErrorTimeUnderValue(unsigned, unsigned, LabelMode mode) {
    return LabelledDuration(kErrorTime, Results().MaxErrorUnder.Time, mode);
}

std::string FormatErrorDepthOverValue(unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kErrorDepth, Results().MaxErrorOver.Depth, width, decimals, mode);
}

std::string FormatErrorDepthUnderValue(unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kErrorDepth, Results().MaxErrorUnder.Depth, width, decimals, mode);
}

std::string FormatErrorCompartmentOverValue(unsigned width, unsigned decimals, LabelMode mode) {
    // The result stores the compartment as an index from 0, so one is added as in
    // FormatCompartmentNumberValue: a stored 3 is shown as 4.
    return Labelled(kErrorCompartment, static_cast<float>(Results().MaxErrorOver.Compartment + 1), width, decimals,
                    mode);
}

std::string FormatErrorCompartmentUnderValue(unsigned width, unsigned decimals, LabelMode mode) {
    return Labelled(kErrorCompartment, static_cast<float>(Results().MaxErrorUnder.Compartment + 1), width, decimals,
                    mode);
}

std::string FormatCriticalGradientPercentValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode) {
    // Held in the table as a percentage already, so no factor of 100 is applied, unlike the
    // maximum errors.
    return Labelled(kCriticalGradientPercent, Methods().CriticalGradientPercent[At(m)][At(c)], width, decimals, mode);
}

}  // namespace profile
