/*
 * Turns the computed results and record fields of a dive into labelled texts. A Format function
 * picks one value, by method m, compartment c or sample s where it needs them, pairs it with the
 * caption constant of its quantity and passes both to LabelledText, LabelledNumber or
 * LabelledPressure. The value is fetched whatever the mode, so the indices must be in range even
 * when a heading or a unit is asked for. Caption entries stand in the order Italian, English,
 * French. The dive itself is not changed.
 */
#include "profile/report/DecoLabels.h"

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/ProfileLabels.h"

using namespace common;

namespace profile {

namespace {

constexpr std::array<const char*, 3> kPercentUnit{"%", "%", "%"};
// For quantities whose short code is left blank in the three languages.
constexpr std::array<const char*, 3> kNoCode{"", "", ""};

// Accented letters are single Latin-1 bytes written as hex escapes. An escape takes in every hex
// digit that follows it, so a literal is split where the next letter is one of a to f: unsplit,
// the \xE9 and the "c" of "compression" would be read as one escape, E9C.
const QuantityCaption kNoDecoTime{.LongLabel = {"tempo di non decompressione ", "no deco time ",
                                                "temps de pas d\xE9"
                                                "compression "},
                                  .Caption = {"NoDecTime", "NoDecTime", "NoDecTime"}};
const QuantityCaption kTime{.LongLabel = {"Tempo ", "Time ", "Temps "}, .Caption = {"Ora", "Time", "Heure"}};
const QuantityCaption kNeededReserve{
    .LongLabel = {"riserva di miscela necessaria per effettuare risalita e decompressione ",
                  "mixture necessary reserve ",
                  "r\xE9serve de m\xE9lange n\xE9"
                  "cessaire pour effectuer remont\xE9"
                  "e et d\xE9"
                  "compression "},
    .Caption = {"Ris.Necess.", "Necess.Res.", "Res.Necess."},
    .Unit = {"nlt", "nlt", "nlt"}};
const QuantityCaption kUsedMix{
    .LongLabel = {"tipo di miscela utilizzata ", "type of gas mixture used ", "type de m\xE9lange utilis\xE9 "},
    .Caption = {"Misc.Usata", "Used Mix", "Mix.Utili."}};
const QuantityCaption kBestMix{.LongLabel = {"miscela migliore ", "best mix ", "m\xE9lange meilleur "},
                               .Caption = {"Misc.Miglio.", "Best Mix", "Mix Meill."}};
// In a VCL hint string "|" ends the short hint and starts the long one; nothing follows it here,
// so the long hint is empty.
constexpr std::array<const char*, 3> kMixPanelHint{
    "fare doppio click qui per effettuare la sostituzione della miscela utilizzata|", "click for change mix used|",
    "faire ici click double pour effectuer la substitution du m\xE9lange utilis\xE9|"};
const QuantityCaption kUsedMixPanel{.LongLabel = kMixPanelHint, .Caption = {"Misc. Usata", "Mix.Used", "Mix.Utili."}};
const QuantityCaption kOptimalMixPanel{.LongLabel = kMixPanelHint,
                                       .Caption = {"Misc. Ottimale", "Best Mix", "Mix Meill."}};
// The three languages show bar, so they share one factor from kg/cm². Unit and Scale have to
// change together.
const QuantityCaption kStopPressureDifference{
    .LongLabel = {"differenza pressoria fra le soste ", "difference of stops ",
                  "diff\xE9rence de pression entre les paliers "},
    .Caption = {"Dif.Press.", "Dif.Press.", "Dif.Press."},
    .Unit = {"bar", "bar", "bar"},
    .Scale = {units::KgCm2ToBar, units::KgCm2ToBar, units::KgCm2ToBar}};
// No Unit or Scale of its own: the tension goes through LabelledPressure, not LabelledNumber.
const QuantityCaption kTension{.LongLabel = {"Tensioni", "Tensions", "Tensions"}, .ShortCode = {"T", "T", "T"}};
const QuantityCaption kAddedTension{.LongLabel = {"Tensioni Aggiuntive", "Tensions Adg", "Tensions Additionnelles"},
                                    .ShortCode = {"T", "T", "T"}};
const QuantityCaption kMValuePercent{.LongLabel = {"M% utilizzato", "M% to utilise", "M% utiliz\xE9s"},
                                     .ShortCode = {"M%(cpt)", "M%(cpt)", "M%(cpt)"},
                                     .Unit = kPercentUnit};
const QuantityCaption kMGradientPercent{.LongLabel = {"GM% utilizzato", "GM% to utilize", "GM% utiliz\xE9"},
                                        .ShortCode = {"GM%(cpt)", "GM%(cpt)", "GM%(cpt)"},
                                        .Unit = kPercentUnit};
// No unit, because the factor is shown as a fraction, a hundredth of the gradient percentage.
const QuantityCaption kGradientFactor{.LongLabel = {"GF utilizzato", "GF to utilize", "GF utiliz\xE9"},
                                      .ShortCode = {"GF(cpt)", "GF(cpt)", "GF(cpt)"}};
const QuantityCaption kPersonalMValuePercent{
    .LongLabel = {"percentuale del valore M personale ", "M% personal to utilize ",
                  "pourcentage de la valeur M personnel "},
    .ShortCode = {"%M", "%M", "%M"},
    .Unit = kPercentUnit};
const QuantityCaption kPersonalGradientPercent{
    .LongLabel = {"percentuale del gradiente del valore M personale ", "GM% personal to utilize ",
                  "pourcentage du gradiente de la valeur M personnel "},
    .ShortCode = {"%GM", "%GM", "%GM"},
    .Unit = kPercentUnit};
const QuantityCaption kLeadingCompartment{.LongLabel = {"compartimento pilota", "compartment", "compartiment pilote"},
                                          .ShortCode = {"cp", "cp", "cp"}};
const QuantityCaption kPulmonaryOxygenToxicity{
    .LongLabel = {"tossicit\xE0 dell'ossigeno iperbarico per i polmoni ", "oxygen pulmonary toxicity ",
                  "toxicit\xE9 de l'oxyg\xE8ne iperbarico pour les poumons "},
    .Caption = {"Tos.Pol. O2", "Tox.Pul. O2", "Tox.Pou. O2"},
    .ShortCode = kNoCode,
    .Unit = {"otu", "otu", "otu"}};
const QuantityCaption kCnsOxygen{
    .LongLabel = {"tossicit\xE0 percentuale dell'ossigeno iperbarico per il sistema nervoso centrale (C.N.S.) ",
                  "Central Nervous System Oxygen Toxicity Unit ",
                  "toxicit\xE9 pour cent de l'oxyg\xE8ne iperbarico pour le syst\xE8me centrale nerveuse (C.N.S.) "},
    .Caption = {"CNS O2 %", "CNS O2 %", "CNS O2 %"},
    .ShortCode = kNoCode,
    .Unit = kPercentUnit};
// The depth is held in metres. The second slot, English, pairs "ft" with the factor for feet, so a
// changed unit needs its factor changed in the same slot: 30 m reads as about 98.4 ft.
const QuantityCaption kEad{.LongLabel = {"profondit\xE0 equivalente in aria (E.A.D.) ", "equivalent air depth E.A.D. ",
                                         "profondeur \xE9quivalente en air (E.A.D.) "},
                           .Caption = {"Pr.Eq.EAD", "", "E.A.D."},
                           .ShortCode = {"EAD", "EAD", "EAD"},
                           .Unit = {"mt", "ft", "mt"},
                           .Scale = {1.0, units::FeetPerMetre, 1.0}};
const QuantityCaption kMnd{
    .LongLabel = {"profondit\xE0 narcotica massima della miscela utilizzata (M.N.D.) ",
                  "maximum narcotic depth M.N.D. ", "maximum profondeur narcotique du m\xE9lange utilis\xE9 (M.N.D.) "},
    .Caption = {"Pr.M.MND", "M.N.D.", "M.N.D."},
    .ShortCode = kNoCode,
    .Unit = {"mt", "ft", "mt"},
    .Scale = {1.0, units::FeetPerMetre, 1.0}};

// A mixture text by GasNumber; a number from a damaged record that names no mixture shows nothing.
const std::string& MixtureText(const std::array<std::string, MixtureCount>& texts, long long number) {
    // Static because the function returns a reference: a local or temporary empty string would be
    // gone before the caller reads it.
    static const std::string none;
    // The range is tested before the cast, which would turn a negative number into a huge index.
    return number >= 0 && number < MixtureCount ? texts[static_cast<size_t>(number)] : none;
}

int UsedMixtureNumber(const Immersione& doc, int s) {
    // Returned as the record holds it; MixtureText does the range test.
    return doc.Record.Running_number_of_the_gas_mixture[s];
}

// The best oxygen percentage, cut to an integer, is itself the GasNumber of the nitrox (or oxygen) to use.
long long BestMixtureNumber(const Immersione& doc, int s) {
    const double percent = doc.SampleBestOxygenPercent[s];
    // Tested as a double, because casting one outside the integer's range is undefined. NaN fails
    // both comparisons and gives -1, for which MixtureText returns the empty text. 36.8 becomes
    // mixture 36, and -0.5 is cut to 0.
    return percent > -1 && percent < MixtureCount ? static_cast<long long>(percent) : -1;
}

// The gradient percentages over the inspired inert-gas pressure while that option is on, over the ambient
// pressure otherwise; the option is read at each call.
float GradientPercent(const Immersione& doc, int m, int c, int s) {
    // The GM% and GF texts both come through here, so they refer to the same pressure.
    return shared::State().OptionFlags.GradientsOnPartialPressure ? doc.CompartmentInspiredGradientPercent[m][c][s]
                                                                  : doc.CompartmentGradientPercent[m][c][s];
}

}  // namespace

std::string FormatNoDecoTimeValue(const Immersione& doc, int m, int s, unsigned /*width*/, unsigned /*decimals*/,
                                  LabelMode mode) {
    // The duration is already a text, so width and decimals have nothing to act on; the same holds
    // for the clock time and the mixtures.
    return LabelledText(kNoDecoTime, FormatDuration(doc.MethodNoDecoTime[m][s]), mode);
}

std::string FormatTimeValue(const Immersione& doc, unsigned /*width*/, unsigned /*decimals*/, LabelMode mode) {
    // ReportClockTime is one field of the dive, not one per sample, so it has to hold the wanted
    // moment before the call.
    return LabelledText(kTime, FormatTimeOfDay(static_cast<float>(doc.ReportClockTime)), mode);
}

std::string FormatNeededReserveValue(const Immersione& doc, int m, int s, unsigned width, unsigned decimals,
                                     LabelMode mode) {
    return LabelledNumber(kNeededReserve, doc.MethodNeededReserve[m][s], width, decimals, mode);
}

std::string FormatUsedMixValue(const Immersione& doc, int s, unsigned /*width*/, unsigned /*decimals*/,
                               LabelMode mode) {
    return LabelledText(kUsedMix, MixtureText(GasMixtureTable.MixtureNames, UsedMixtureNumber(doc, s)), mode);
}

std::string FormatBestMixValue(const Immersione& doc, int s, unsigned /*width*/, unsigned /*decimals*/,
                               LabelMode mode) {
    // The number is worked out from the best oxygen percentage at each call, whereas the used
    // mixture has its number stored per sample.
    return LabelledText(kBestMix, MixtureText(GasMixtureTable.MixtureNames, BestMixtureNumber(doc, s)), mode);
}

std::string FormatUsedMixPanelValue(const Immersione& doc, int s, unsigned /*width*/, unsigned /*decimals*/,
                                    LabelMode mode) {
    // The same mixture number as in FormatUsedMixValue, looked up in another table of texts; both
    // tables are indexed by GasNumber and must keep the same order.
    return LabelledText(kUsedMixPanel, MixtureText(GasMixtureTable.UsedMixtureTexts, UsedMixtureNumber(doc, s)), mode);
}

std::string FormatOptimalMixPanelValue(const Immersione& doc, int s, unsigned /*width*/, unsigned /*decimals*/,
                                       LabelMode mode) {
    return LabelledText(kOptimalMixPanel, MixtureText(GasMixtureTable.BestMixtureTexts, BestMixtureNumber(doc, s)),
                        mode);
}

std::string FormatStopPressureDifferenceValue(const Immersione& /*doc*/, int m, unsigned width, unsigned decimals,
                                              LabelMode mode) {
    // The step belongs to the method and not to the dive, so doc is not consulted and two dives
    // show the same value for m. A negative m would become a huge index in the cast.
    return LabelledNumber(kStopPressureDifference, DecoMethodTable.StopPressureStep[static_cast<size_t>(m)], width,
                          decimals, mode);
}

std::string FormatTensionValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                               LabelMode mode) {
    return LabelledPressure(kTension, doc.CompartmentTension[m][c][s], width, decimals, mode);
}

std::string FormatAddedTensionValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                                    LabelMode mode) {
    // The nitrogen breathed at the start of the profile, in kg/cm² before any change of unit.
    const long double breathed = static_cast<long double>(doc.NitrogenFraction(0)) * doc.SampleAmbientPressure[0];
    // Negative when the compartment holds less than the breathed nitrogen. A tension of 1.20 with
    // a fraction of 0.79 at 1.00 kg/cm² gives 0.41.
    const auto added = static_cast<float>(doc.CompartmentTension[m][c][s] - breathed);
    return LabelledPressure(kAddedTension, added, width, decimals, mode);
}

std::string FormatMValuePercentValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                                     LabelMode mode) {
    // Stored as a percentage already, so it is passed on without a factor.
    return LabelledNumber(kMValuePercent, doc.CompartmentMValuePercent[m][c][s], width, decimals, mode);
}

std::string FormatMGradientPercentValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                                        LabelMode mode) {
    // The option picks between two stored tables, so switching it changes the next text without a
    // new computation.
    return LabelledNumber(kMGradientPercent, GradientPercent(doc, m, c, s), width, decimals, mode);
}

std::string FormatGradientFactorValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                                      LabelMode mode) {
    // 85 per cent becomes a factor of 0.85. The product is formed in long double and narrowed to
    // float once, at the end.
    const auto factor = static_cast<float>(static_cast<long double>(GradientPercent(doc, m, c, s)) * 0.01L);
    return LabelledNumber(kGradientFactor, factor, width, decimals, mode);
}

std::string FormatPersonalMValuePercentValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode) {
    // One setting for the whole dive, hence no method, compartment or sample index.
    return LabelledNumber(kPersonalMValuePercent, doc.Record.Percentage_of_value_M, width, decimals, mode);
}

std::string FormatPersonalGradientPercentValue(const Immersione& doc, unsigned width, unsigned decimals,
                                               LabelMode mode) {
    return LabelledNumber(kPersonalGradientPercent, doc.Record.Percentage_of_the_gradient_of_value_M, width, decimals,
                          mode);
}

std::string FormatLeadingCompartmentValue(const Immersione& doc, int m, int s, unsigned width, unsigned decimals,
                                          LabelMode mode) {
    // Stored from 0, shown from 1.
    return LabelledNumber(kLeadingCompartment, static_cast<float>(doc.MethodLeadingCompartment[m][s]) + 1, width,
                          decimals, mode);
}

std::string FormatPulmonaryOxygenToxicityValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                               LabelMode mode) {
    return LabelledNumber(kPulmonaryOxygenToxicity, static_cast<float>(doc.SampleOtu[s]), width, decimals, mode);
}

std::string FormatCnsOxygenValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    // A stored fraction of 0.25 shows as 25. The factor stands here because kCnsOxygen sets no
    // Scale; giving it one as well would count it twice.
    return LabelledNumber(kCnsOxygen, static_cast<float>(static_cast<long double>(doc.SampleCnsFraction[s]) * 100),
                          width, decimals, mode);
}

std::string FormatEadValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    // Passed on in metres: kEad's Scale holds the factor for feet, and converting here too would
    // apply it twice.
    return LabelledNumber(kEad, static_cast<float>(doc.SampleEad[s]), width, decimals, mode);
}

std::string FormatMndValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode) {
    // As with the EAD, the value goes in as metres and kMnd holds the factor for feet.
    return LabelledNumber(kMnd, static_cast<float>(doc.SampleMnd[s]), width, decimals, mode);
}

}  // namespace profile
