/*
 * Turns the readings of a dive-computer panel into what it shows: colours, gas codes, hints, help
 * topic numbers, a window size and warning texts. The functions keep no state of their own; the
 * caller hands in the readings and applies the results. The colour rules share one pattern,
 * testing the red bound before the wider purple one. The gas code and both gas hints build on
 * TrimixDigits, so they cut a fraction the same way. Texts made with Pick come out in one
 * language, while the Text3 functions hand back all three.
 */
#include "profile/simulation/ComputerPanelRules.h"

#include <charconv>
#include <cmath>

#include "common/NumberTexts.h"
#include "common/Units.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

vcl::TColor TankPressureColour(float shownBar) {
    // Red must be tested first, because a value of 50 or less also passes the purple test. The
    // bounds belong to the more serious colour: 50 is red, 100 is purple, 101 is black.
    if (shownBar <= 50)
        return vcl::clRed;
    return shownBar <= 100 ? vcl::clPurple : vcl::clBlack;
}

vcl::TColor PartialPressureColour(double pressure, double limit) {
    if (pressure >= limit)
        return vcl::clRed;
    // With a limit of 2, purple runs from 1.5 to just under 2.
    return pressure >= 0.75 * limit ? vcl::clPurple : vcl::clBlack;
}

vcl::TColor CnsColour(float percent) {
    if (percent >= 100)
        return vcl::clRed;
    return percent >= 75 ? vcl::clPurple : vcl::clBlack;
}

vcl::TColor SpeedColour(float speed, float tolerance, float r) {
    // Ascending speeds are negative, so a positive tolerance delays both colours. With r 10 and
    // tolerance 0.5, a speed of -10.4 gives -9.9 and stays purple, while -10.6 gives -10.1 and
    // turns red. Unlike the other colour rules, a value exactly on a bound keeps the milder
    // colour.
    const float v = speed + tolerance;
    if (v < -r)
        return vcl::clRed;
    return v < -0.75f * r ? vcl::clPurple : vcl::clBlack;
}

bool AscentTooFast(float speed, float tolerance, float r) {
    // Asking SpeedColour keeps the warning and the red panel in step when the bound changes.
    return SpeedColour(speed, tolerance, r) == vcl::clRed;
}

std::string AscentPercentLabel(float speed, float r) {
    // Dividing by -r makes an ascent positive, and the fraction is cut, not rounded: -7.59 against
    // r 10 gives 75.
    const int p = vcl::SaturatedTrunc(speed / -r * 100);
    return Pick({"Velocità ", "Speed ", "Vitesse "}) + " " + std::to_string(p) + "%";
}

// Copies the numeric start of the text into a form from_chars can read, turning a comma into a
// point, and stops at the first other character: " 12,5 bar" gives 12.5.
float LeadingNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    std::string number;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A minus counts only as the first character; a later one ends the number.
        if ((c >= '0' && c <= '9') || (c == '-' && number.empty()))
            number += c;
        else if (c == '.' || c == ',')
            number += '.';
        else
            break;
    }
    float value = 0;
    // When nothing can be converted, from_chars leaves value untouched, so an empty or lone "-"
    // text gives 0. It also stops at a second decimal mark: "1.2.3" gives 1.2.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

// Adding 10000 keeps the leading zeros: 0.05 becomes 10500, whose last four digits are "0500". The
// extra 0.001 makes up for floats held slightly low: 0.21f is 0.20999999, which would otherwise be
// cut to "2099".
std::string TrimixDigits(float fraction) {
    // The five-digit text of 10000 + hundredths of a percent: its last four digits whatever the fraction.
    const long long n = vcl::SaturatedTrunc<long long>(static_cast<double>(fraction) * 10000 + 10000 + 0.001);
    const std::string text = std::to_string(n);
    // A negative fraction can leave fewer than five digits, as -0.1 gives 9000; it then reads as
    // "0000".
    return text.size() >= 5 ? text.substr(1, 4) : std::string("0000");
}

// Hundredths are dropped, not rounded: 0.18 and 0.457 give "TX18/45".
std::string TrimixCode(float oxygen, float helium) {
    return "TX" + TrimixDigits(oxygen).substr(0, 2) + "/" + TrimixDigits(helium).substr(0, 2);
}

namespace {
std::string PercentText(float fraction) {
    const std::string d = TrimixDigits(fraction);
    return d.substr(0, 2) + "." + d.substr(2, 2);
}
}  // namespace

std::string TrimixHint(float oxygen, float nitrogen, float helium) {
    return Pick({"Miscela respiratoria utilizzata ", "Breathing gas mix used  ", "Mélange respirable utilisé "}) +
           "Trimix (" + PercentText(oxygen) + "%O2 " + PercentText(nitrogen) + "%N2 " + PercentText(helium) + "%He)";
}

std::string HelioxHint(float oxygen, float helium) {
    return Pick({"Miscela respiratoria utilizzata ", "Breathing gas mix used  ", "Mélange respirable utilisé "}) +
           "Heliox (" + PercentText(oxygen) + "%O2 " + PercentText(helium) + "%He)";
}

DecoStateTexts DecompressionState(bool stopsNeeded, float noDecoTime, float elapsedTime,
                                  const std::string& firstStopText) {
    DecoStateTexts t;
    // Panel, Label and Hint stay empty here; the flag tells the caller to fill in the remaining
    // time. Needed stops take precedence over any no-decompression time.
    if (!stopsNeeded && noDecoTime >= 0) {
        t.NoDecoTimeShown = true;
    } else if (stopsNeeded) {
        t.Panel = firstStopText;
        t.Label = "Decompres.";
        t.Hint = Pick({"prima sosta di decompressione a ", "first stop of decompression to ",
                       "premier palier de décompression a "}) +
                 firstStopText;
    } else if (elapsedTime > 0) {
        // Reached only with no stops needed and a negative time; the elapsed time then tells a
        // dive from the surface.
        t.Panel = "no deco";
        t.Label = "Decompres.";
        t.Hint = Pick({"non occorrono soste di decompressione", "no decompression stops",
                       "paliers de décompression non nécessaires"});
    } else {
        t.NoFlyShown = true;
        t.Panel = "no volo";
        t.Label = "NoFlyTime";
        t.Hint = Pick({"non è possibile effettuare voli aerei (calcolo del tempo di non volo non ancora operativo)",
                       "no fly", "voyage en avion impossible"});
    }
    return t;
}

std::vector<int> PanelHelpTopics(int panel, bool inDive, bool noDecoTimeShown, bool noFlyShown) {
    // Indexed directly by panel number: 3 gives 426 and 21 gives 472. The first three zeros only
    // pad the index, as panels 1 and 2 are answered before the lookup.
    static constexpr int kTopic[22] = {0,   0,   0,   426, 427, 428, 429, 430, 431, 432, 435,
                                       436, 437, 438, 480, 484, 488, 469, 476, 483, 471, 472};
    if (panel == 1)
        return {inDive ? 420 : 421};
    if (panel == 2) {
        std::vector<int> topics{422};
        if (noDecoTimeShown)
            topics.push_back(423);
        if (noFlyShown)
            topics.push_back(424);
        return topics;
    }
    if (panel < 3 || panel > 21)
        return {};
    return {kTopic[panel]};
}

PanelSize ToggledPanelSize(int designHeight, int designWidth, int currentHeight) {
    // The current height alone decides the direction, so a window taller than its design goes back
    // to it. Multiplying before dividing keeps the integer ratio: a design height of 100 gives
    // 25100 / 146 = 171, plus 6 is 177. The width stays as designed.
    if (designHeight >= currentHeight)
        return {251 * designHeight / 146 + 6, designWidth, true};
    return {designHeight, designWidth, false};
}

Text3 AscentTooFastText(float r) {
    const std::string metres = FormatNumberValue(r, 4, 1, 0, true);
    // Only the English text uses feet; r itself is in metres per minute.
    const std::string feet = FormatNumberValue(static_cast<float>(r * units::FeetPerMetre), 4, 1, 0, true);
    return {"Attenzione !\n\nLa velocità è superiore alla velocità di risalita consigliata che è pari a " + metres +
                " mt/'.\n\nRisali più lentamente!",
            "Alert !\n\nThe speed is incorrect " + feet + " ft/'.\n\nAscent more slowly!",
            "Attention !\n\nLa vitesse de remontée est supérieure à la vitesse  conseillée qui est égale à " + metres +
                " mt/'.\n\nRemontez plus lentement!"};
}

// The texts stand in the order Italian, English, French, which the other Text3 values here share.
Text3 GasJustSufficientText() {
    return {
        "Attenzione !\n\nLa miscela respirabile disponibile è appena sufficiente alla risalita!\n\nRisali subito "
        "effettuando la corretta decompressione!",
        "Alert !\n\nThe breathing mix is not  enough!\n\nAscent with the right deco stop!",
        "Attention !\n\nLe mélange respirable disponible est tout juste suffisant à la remontée!\n\n Remontez "
        "immédiatement en effectuant la décompression correcte!"};
}

Text3 BreathingTooFastText() {
    return {"Attenzione !\n\nControlla la respirazione!\n\nStai ventilando più del previsto!",
            "Alert !\n\nCheck the breath !\n\nBreath too fast!",
            "Attention!\n\nContrôlez la respiration!\n\nVous ventilez trop rapidement!"};
}

Text3 TanksEmptyText() {
    return {
        "Attenzione !\n\nLa pressione della miscela respirabile è troppo bassa per consentire la "
        "respirazione!\nOccorrono delle nuove bombole cariche!",
        "Alert !\n\nBreathing gas mixture pressure is too much low!",
        "Attention!\n\n La pression du mélange respirable est trop basse pour permettre la respiration!\n\nIl "
        "faut de nouvelles bouteilles!"};
}

Text3 CnsOverLimitsHint() {
    return {
        "calcolo della tossicità percentuale dell'ossigeno per il sistema nervoso centrale (C.N.S.) impossibile "
        "per superamento limiti",
        "Elaboration of Central Nervous System Oxygen Toxicity not possible! Over limits",
        "Calcul du pourcentage de toxicité de l'oxygène sur le système nerveux central impossible car limites "
        "dépassées"};
}

}  // namespace profile
