/*
 * Offers a manual correction of a dive's starting pressure in two steps, a question and then a
 * one-line text input supplied by whoever sets the hook. The value goes from kg/cm² to bar for
 * display and back again on input. Every way out other than a valid, changed entry returns the
 * caller's own pressure untouched, so declining, cancelling and bad text need no separate
 * handling.
 */
#include "import/roads/AtmosphericPressurePrompt.h"

#include <string>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "common/SiteAltitude.h"
#include "common/Units.h"
#include "import/roads/ImportQuestions.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

std::function<std::optional<std::string>(const TextLineRequest&)>& AskTextLineHook() {
    static std::function<std::optional<std::string>(const TextLineRequest&)> hook;
    static const bool reset = [] {
        // Registered once, at the first call; after a global reset the hook is empty and the text
        // input is skipped.
        vcl::RegisterReset([] { hook = nullptr; });
        return true;
    }();
    (void)reset;
    return hook;
}

}  // namespace imports

float AskAtmosphericPressure(float pressure) {
    if (!shared::State().DiagnosticMode)
        return pressure;
    const double bar = pressure * units::KgCm2ToBar;
    // Cut to five characters, not rounded: 0.98066 would show as 0.980.
    const std::string shown = vcl::FloatToStr(bar).substr(0, 5);
    if (!imports::AskImportQuestion(
            Text3{"Il valore della pressione atmosferica attualmente impostato è " + shown +
                      " bar.\n\nVuoi modificarlo manualmente ora?",
                  "The value of the atmospheric pressure is " + shown + " bar.\n\nDo you want to modify it now?",
                  "La valeur de la pression atmosphérique actuellement établie est " + shown +
                      " bar.\n\nVoulez-vous la modifier manuellement maintenant?"}))
        return pressure;
    const auto& ask = imports::AskTextLineHook();
    if (!ask)
        return pressure;
    const std::optional<std::string> answer =
        ask({Pick({"Introduci il valore della pressione atmosferica", "Insert the value of the atmospheric pressure",
                   "Insérez la valeur de la pression atmosphérique"}),
             Pick({"Introduci il corretto valore della pressione atmosferica che è",
                   "Insert the correct value of the atmospheric pressure that is ",
                   "Insérez la valeur correcte de la pression atmosphérique qui a"}),
             Pick({"stato riscontrato all'inizio dell'immersione espresso in bar.",
                   "value at the beginnig of the dive (bar).", "été relevée au début de la plongée, en bar."}),
             shown});
    if (!answer)
        return pressure;
    const std::string& typed = *answer;
    // An unedited text must not be converted back, since the digits cut off above would shift the
    // pressure slightly.
    if (typed == shown)
        return pressure;
    // A text that is no number is reported by the conversion; what it gives then meets the same range.
    float value = 0;
    try {
        value = static_cast<float>(TextToFloat(typed) * 1.019718726868986);
    } catch (const std::exception&) {
        return pressure;
    }
    // Typed 0.95 bar gives about 0.969 kg/cm² and is taken; 1.02 bar gives about 1.040, above the
    // sea-level bound, and is dropped without a message.
    return value > static_cast<float>(LowestSitePressureKgCm2) && value < units::SeaLevelKgCm2F ? value : pressure;
}
