/*
 * Turns the limits of a planned dive into whole-number bar ranges, captions and messages. Depth
 * positions are metres, duration positions minutes and partial-pressure positions hundredths of
 * kg/cm²; the texts convert them for display only. Depths come from the gas table's current
 * partial-pressure limits and the site's air pressure and water density, so a mixture's depth must
 * be asked for again when one of these changes. Nothing is stored here: the language and the gas
 * limits are read from shared state at each call.
 */
#include "profile/simulation/SelfLimits.h"

#include <algorithm>
#include <cmath>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// Bounds the value before the cast, because casting a double outside int's range is undefined. An
// infinite result, as from a zero density, ends at plus or minus 1000000000.
int Truncated(double value) {
    // Written as a negated range test so that NaN, which fails both comparisons, also enters this
    // branch; it then gives the negative bound.
    if (!(value > -1e9 && value < 1e9))
        return value > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(std::trunc(value));
}

std::string Whole(int value) {
    return vcl::IntToStr(value);
}

}  // namespace

// The pressure left for water is the sensor's maximum less the air pressure, at 10 m per kg/cm² in
// water of density 1. With 11, 1 and 1 the result is 100 m.
int DepthBarMaximum(float sensorValueMax1, float atmPressure, float waterDensity) {
    return Truncated((sensorValueMax1 - atmPressure) * 10.0f / waterDensity);
}

// The added 1 keeps the bar's top from falling short of the maximum after truncation: 1.6325 would
// stop at 163, or 1.63, while 164 covers it.
int PartialPressureBarMaximum(float maximum) {
    return Truncated(maximum * 100.0f + 1.0f);
}

std::string PartialPressureBarText(int position, bool nitrogen) {
    // Cuts to hundredths of a bar rather than rounding, so the text never overstates the pressure.
    // Position 164 is about 160.8 hundredths of a bar, cut to 160 and shown as 1.6.
    const double bar = std::trunc(position * 0.01 * units::KgCm2ToBar * 100) * 0.01;
    std::string text = vcl::FloatToStr(bar);
    // The nitrogen bar's top reads 5.59 bar; with a comma the dialog has always shown it rounded.
    if (nitrogen && text == "5,59")
        text = "5,6";
    return text;
}

// The position stays in metres; only language index 1 shows feet. Truncation keeps the shown depth
// from exceeding the limit: 30 m is 98.4 ft, shown as 98.
std::string DepthBarCaption(int position) {
    const int shown =
        shared::State().Language.LanguageIndex == 1 ? Truncated(position * units::FeetPerMetre) : position;
    return Slots("Profondità massima da non superare espressa in metri ",
                 "Maximum depth, don't exced it expressed in feet ",
                 "Profondeur maximale à ne pas dépasser en mètres ") +
           Whole(shown);
}

std::string DurationBarCaption(int position) {
    return Slots("Durata della fase operativa da non superare espressa in minuti ",
                 "Maximum time of the operative phase espressed in minutes ",
                 "Durée de la phase opérationnelle à ne pas dépasser en minutes ") +
           Whole(position);
}

std::string OxygenBarCaption(int position) {
    return Slots("Pressione parziale di ossigeno da non superare espressa in bar ",
                 "Partial pressure of oxygen, do not exceed expressed in  bar ",
                 "Pression partielle d'oxygène à ne pas dépasser en bar ") +
           PartialPressureBarText(position, false);
}

// Passing true allows the special text for the top of the nitrogen bar, which the oxygen caption
// must not use.
std::string NitrogenBarCaption(int position) {
    return Slots("Pressione parziale di azoto da non superare espressa in bar ",
                 "Partial pressure of nitrogen do not exceed expressed in bar ",
                 "Pression partielle d'azote à ne pas dépasser en bar ") +
           PartialPressureBarText(position, true);
}

// Dividing the limit by the gas's fraction gives the total pressure at which the gas reaches it;
// taking off the air pressure leaves the water's share. A limit of 1.6 with fraction 0.32, air
// pressure 1 and density 1 gives 5 - 1 = 4 kg/cm², so 40 m.
float DepthForPartialPressure(float limit, float fraction, float atmPressure, float waterDensity) {
    return (limit / fraction - atmPressure) * 10.0f / waterDensity;
}

// A gas with fraction 0 gives an infinite depth under a positive limit, so the other gas decides.
// The mixture number must be a valid row of the gas table, as it is not checked here.
float MixtureDepthLimitFor(int mixture, float atmPressure, float waterDensity) {
    const auto& f = GasMixtureTable.MixtureFraction[static_cast<std::size_t>(mixture)];
    const float oxygen =
        DepthForPartialPressure(GasMixtureTable.OxygenPartialPressureLimit, f[GasOxygen], atmPressure, waterDensity);
    const float nitrogen = DepthForPartialPressure(GasMixtureTable.NitrogenPartialPressureLimit, f[GasNitrogen],
                                                   atmPressure, waterDensity);
    return oxygen < nitrogen ? oxygen : nitrogen;
}

// Only the English text depends on which bar was moved; the Italian and French ones serve both
// cases. The number and its unit must follow the same language, so feet appear only with the
// English unit.
std::string DepthLimitMessage(int position, bool afterNitrogenBar) {
    const Text3 text{
        "Per rimanere entro entrambi i limiti di pressione parziale dell'ossigeno e di pressione "
        "parziale dell'azoto impostati la profondità massima da non superare è ",
        afterNitrogenBar ? "In order to respect both the partial pressure of oxygen limit and partial "
                           "pressure of nitrogen limit please set up them with the maximum depth that "
                           "you don't want exceed is "
                         : "In order to respect the partial pressure limite both the oxygen and "
                           "nitrogen please set up these limit with the maximum depth that you don't "
                           "want to exceed is ",
        "Afin de rester dans les limites de pression partielle d'oxygène et de pression partielle "
        "d'azote définies, la profondeur maximale à ne pas dépasser est "};
    const Text3 unit{" mt", " ft", " mt"};
    const int shown =
        shared::State().Language.LanguageIndex == 1 ? Truncated(position * units::FeetPerMetre) : position;
    return Pick(text) + " " + Whole(shown) + Pick(unit) + ".";
}

// Both depths are written in metres in all three languages, without the conversion to feet made by
// DepthLimitMessage.
std::string ReducedPlannedDepthMessage(float previous, float limit) {
    const std::string p = vcl::FloatToStr(previous);
    const std::string l = vcl::FloatToStr(limit);
    return Slots("La profondità massima preventivata è stata ridotta da " + p + " a " + l +
                     " mt per non superare le autolimitazioni impostate.\n\nPer effettuare comunque la "
                     "programmazione a " +
                     p + " mt è sufficiente modificare opportunamente i dati nella pagina autolimitazioni.",
                 "The maximum depth estimated was reduced from " + p + " to " + l +
                     " mt in order not to exceed the limitations planned.\nAnyway to palnninng to " + p +
                     " mt change timely the autolimitation data in the page.",
                 "La profondeur maximale estimée a été diminuée de " + p + " à " + l +
                     " m afin de ne pas dépasser les autolimitations définies.\n\n Pour effectuer malgré tout la "
                     "programmation à " +
                     p + " m, il suffit de modifier les données dans la page autolimitations.");
}

}  // namespace profile
