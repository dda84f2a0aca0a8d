/*
 * Checks the texts that the label formatters build from a dive document, in Italian, English and
 * French. The fixture fills one document, the mixture tables and the stop steps with known
 * numbers; each test then lists cases of a label, a call and three expected texts, which a shared
 * runner evaluates once per language. Language, pressure unit and the gradient option are global
 * state that the formatters read when called, so a case shows whatever is set at that moment. Many
 * inputs carry more decimals than are shown, because the formatters cut digits and do not round.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LabelCases.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DecoLabels.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

// Method 2, compartment 5 and sample S: the indices every case reads.
constexpr int M = 2;
// Counted from 0, so this is the sixth compartment.
constexpr int C = 5;

// The bar at the end is the VCL hint separator: the instruction before it is the short hint, and
// the mixture text appended after it becomes the long one.
const std::string kPanelHintIt = "fare doppio click qui per effettuare la sostituzione della miscela utilizzata|";
const std::string kPanelHintEn = "click for change mix used|";
const std::string kPanelHintFr = "faire ici click double pour effectuer la substitution du mélange utilisé|";

// Holds the document the formatters read and the values behind the expected texts. A test that
// needs other numbers overwrites them in doc before calling Run.
class DecoLabels : public PelagorTest {
protected:
    // Declared before doc, which is built on a reference to it: members are created in this order
    // and destroyed in reverse, so main outlives doc.
    std::unique_ptr<ProfileMainMembers> main = std::make_unique<ProfileMainMembers>();
    std::unique_ptr<Immersione> doc = std::make_unique<Immersione>(*main);

    void SetUp() override {
        PelagorTest::SetUp();
        // Sets the unit explicitly, so that pressures come out in bar unless a test asks for
        // another unit.
        UsePressureUnit(UnitBar);
        // The mixture texts as the mixture tables leave them, in Italian.
        for (int k = 1; k < 100; ++k)
            GasMixtureTable.MixtureNames[k] = (k < 10 ? "EAN0" : "EAN") + std::to_string(k);
        // The special names are written after the loop, which has already given 32 and 36 their
        // EAN names; the other way round they would be lost.
        GasMixtureTable.MixtureNames[0] = "Aria";
        GasMixtureTable.MixtureNames[32] = "NN32";
        GasMixtureTable.MixtureNames[36] = "NN36";
        GasMixtureTable.MixtureNames[100] = "Ossigeno";
        // Built from the finished names, so this has to follow the replacements above. The
        // prefixes are Italian whatever the language, which is why the panel cases expect Italian
        // after an English or French hint.
        for (int k = 0; k < MixtureCount; ++k) {
            GasMixtureTable.UsedMixtureTexts[k] = "Miscela respiratoria utilizzata " + GasMixtureTable.MixtureNames[k];
            GasMixtureTable.BestMixtureTexts[k] = "Miscela respiratoria migliore " + GasMixtureTable.MixtureNames[k];
        }
        // Stored in the internal pressure unit: 0.3078 x about 0.9807 is 0.3018 bar, shown as
        // 0.301 and not 0.302.
        DecoMethodTable.StopPressureStep[0] = 0.3078f;
        DecoMethodTable.StopPressureStep[10] = 0.1029f;

        // Seconds: 754 = 12 x 60 + 34, shown as 12:34.
        doc->MethodNoDecoTime[M][S] = 754;
        // The fraction shows that the reserve is cut: 1500 and not 1501.
        doc->MethodNeededReserve[M][S] = 1500.7f;
        doc->Record.Running_number_of_the_gas_mixture[S] = 36;
        // The percentage is cut to pick the mixture, so 32.9 gives number 32, NN32.
        doc->SampleBestOxygenPercent[S] = 32.9;
        doc->CompartmentTension[M][C][S] = 2.5f;
        // Cut to one decimal this reads 87.6.
        doc->CompartmentMValuePercent[M][C][S] = 87.65f;
        // The two gradient arrays hold different numbers, 85 and 60, so the text tells which of
        // them was read.
        doc->CompartmentInspiredGradientPercent[M][C][S] = 85;
        doc->CompartmentGradientPercent[M][C][S] = 60;
        doc->Record.Percentage_of_value_M = 95;
        doc->Record.Percentage_of_the_gradient_of_value_M = 80;
        // Stored from 0 and shown from 1, so 11 appears as 12.
        doc->MethodLeadingCompartment[M][S] = 11;
        doc->SampleOtu[S] = 123.45;
        // A fraction shown as a percentage: 45.67, cut to 45.6.
        doc->SampleCnsFraction[S] = 0.4567;
        // Metres, turned into feet for English: 23.456 x 3.2808 is about 76.955, cut to 76.95.
        doc->SampleEad[S] = 23.456;
        doc->SampleMnd[S] = 41.2;
        // One whole day plus 1 h 2 min 3 s; the clock text drops the day and shows 01:02:03.
        doc->ReportClockTime = 86400 + 3723;
    }

    // The index alone is not enough: ApplyPressureUnit has to follow for the conversion to take
    // effect.
    static void UsePressureUnit(int index) {
        shared::State().PressureUnit.UnitIndex = index;
        ApplyPressureUnit();
    }

    // Sets the language before each call, so the formatter must run inside the case's function and
    // not while the list is being built. It leaves the language at 2, and later code in a test
    // must not count on Italian.
    static void Run(const std::vector<LabelCase>& cases) {
        for (const auto& c : cases)
            for (int language = 0; language < 3; ++language) {
                shared::State().Language.LanguageIndex = language;
                // The language index doubles as the position in the expected texts: 0 Italian, 1
                // English, 2 French.
                EXPECT_EQ(c.call(), c.expected[static_cast<size_t>(language)]) << c.label << ", language " << language;
            }
    }
};

}  // namespace

TEST_F(DecoLabels, MixtureTexts) {
    const Immersione& d = *doc;
    // Returns a function that stores the percentage just before formatting. All cases share sample
    // 4, so writing the value while the list is built would leave each of them with the last one.
    // The const reference d sees the change because it refers to the same document.
    auto best = [&](double percent, LabelMode mode) {
        return [this, &d, percent, mode] {
            doc->SampleBestOxygenPercent[4] = percent;
            return FormatBestMixValue(d, 4, 4, 0, mode);
        };
    };
    // Same delayed write for the mixture number. The cases with 103 and -1 lie outside the table's
    // 0 to 100 and must give an empty text, not a read beyond the array.
    auto used = [&](int number) {
        return [this, &d, number] {
            doc->Record.Running_number_of_the_gas_mixture[4] = number;
            return FormatUsedMixValue(d, 4, 4, 0, ModeValue);
        };
    };
    // The modes differ in what surrounds the name: the bare value, the value followed by a space
    // where a unit would stand, the full form with its description in front, or the caption alone.
    // Cases on sample S use the fixture's 32.9 and 36, the others set sample 4 themselves.
    Run({
        {"best mix, 32 is NN32", best(32, ModeValue), {"NN32", "NN32", "NN32"}},
        {"best mix, the percentage is cut", best(32.9, ModeValueUnit), {"NN32 ", "NN32 ", "NN32 "}},
        {"best mix, 100 is oxygen", best(100, ModeValue), {"Ossigeno", "Ossigeno", "Ossigeno"}},
        {"best mix, 20", best(20, ModeValue), {"EAN20", "EAN20", "EAN20"}},
        {"best mix caption", best(20, ModeCaption), {"Misc.Miglio.", "Best Mix", "Mix Meill."}},
        {"used mix is the sample's GasNumber", used(36), {"NN36", "NN36", "NN36"}},
        {"used mix air", used(0), {"Aria", "Aria", "Aria"}},
        // A damaged record's number names no mixture.
        {"used mix out of range", used(103), {"", "", ""}},
        {"used mix negative", used(-1), {"", "", ""}},
        {"used mix, full",
         [&d] { return FormatUsedMixValue(d, S, 4, 0, ModeFull); },
         {"tipo di miscela utilizzata NN36 ", "type of gas mixture used NN36 ", "type de mélange utilisé NN36 "}},
        {"used mix caption",
         [&d] { return FormatUsedMixValue(d, S, 4, 0, ModeCaption); },
         {"Misc.Usata", "Used Mix", "Mix.Utili."}},
        {"best mix, full",
         [&d] { return FormatBestMixValue(d, S, 4, 0, ModeFull); },
         {"miscela migliore NN32 ", "best mix NN32 ", "mélange meilleur NN32 "}},
        {"optimal mix panel",
         [&d] { return FormatOptimalMixPanelValue(d, S, 4, 0, ModeFull); },
         {kPanelHintIt + "Miscela respiratoria migliore NN32 ", kPanelHintEn + "Miscela respiratoria migliore NN32 ",
          kPanelHintFr + "Miscela respiratoria migliore NN32 "}},
        {"optimal mix panel caption",
         [&d] { return FormatOptimalMixPanelValue(d, S, 4, 0, ModeCaption); },
         {"Misc. Ottimale", "Best Mix", "Mix Meill."}},
        {"used mix panel",
         [&d] { return FormatUsedMixPanelValue(d, S, 4, 0, ModeFull); },
         {kPanelHintIt + "Miscela respiratoria utilizzata NN36 ",
          kPanelHintEn + "Miscela respiratoria utilizzata NN36 ",
          kPanelHintFr + "Miscela respiratoria utilizzata NN36 "}},
        {"used mix panel caption",
         [&d] { return FormatUsedMixPanelValue(d, S, 4, 0, ModeCaption); },
         {"Misc. Usata", "Mix.Used", "Mix.Utili."}},
    });
}

TEST_F(DecoLabels, GradientArrayFollowsTheOptionAtEachCall) {
    const Immersione& d = *doc;
    // Kept in a variable because the same cases run twice, before the option is switched off and
    // after it is switched back on. The factor is the percentage over 100, so 85 gives 0.850.
    const std::vector<LabelCase> overInspired{
        {"gradient percent",
         [&d] { return FormatMGradientPercentValue(d, M, C, S, 5, 1, ModeValueUnit); },
         {" 85.0 %", " 85.0 %", " 85.0 %"}},
        {"gradient factor",
         [&d] { return FormatGradientFactorValue(d, M, C, S, 6, 3, ModeValue); },
         {" 0.850", " 0.850", " 0.850"}},
    };
    Run(overInspired);
    // Now the gradient over ambient pressure is read, so the same document gives 60.0 and 0.600.
    shared::State().OptionFlags.GradientsOnPartialPressure = false;
    Run({
        {"gradient percent over ambient",
         [&d] { return FormatMGradientPercentValue(d, M, C, S, 5, 1, ModeValue); },
         {" 60.0", " 60.0", " 60.0"}},
        {"gradient factor over ambient",
         [&d] { return FormatGradientFactorValue(d, M, C, S, 6, 3, ModeValue); },
         {" 0.600", " 0.600", " 0.600"}},
    });
    shared::State().OptionFlags.GradientsOnPartialPressure = true;
    // The same texts as at first show that the array is chosen at each call and not remembered
    // from an earlier one.
    Run(overInspired);
    // The float nearest 0.9 lies below it: the factor 0.9 is cut, not that float.
    doc->CompartmentInspiredGradientPercent[M][C][S] = 90;
    // Cut to three decimals, the float just below 0.9 would read 0.899.
    Run({{"factor of 90 %",
          [&d] { return FormatGradientFactorValue(d, M, C, S, 6, 3, ModeValue); },
          {" 0.900", " 0.900", " 0.900"}}});
}

// The added tension is the compartment's tension less the nitrogen pressure breathed at sample 0:
// 1.2 - 0.79 x 1.033 = 0.38393 in the internal unit. That is 5.460774 psi or 0.376505 bar, and
// both are checked from the same data.
TEST_F(DecoLabels, TensionsFollowTheUserUnit) {
    const Immersione& d = *doc;
    doc->CompartmentTension[M][C][S] = 1.2f;
    doc->NitrogenFraction(0) = 0.79f;
    doc->SampleAmbientPressure[0] = 1.033f;
    // Another sample's breathing must not count: the start of the profile is sample 0.
    doc->NitrogenFraction(S) = 0.5f;
    // Read by mistake, these would give 1.2 - 0.5 x 3, a negative added tension, so the mix-up
    // could not pass unnoticed.
    doc->SampleAmbientPressure[S] = 3;
    UsePressureUnit(UnitPsi);
    // The tension alone is 1.2 x about 14.223 = 17.068 psi, cut to 17.06; unit and code come back
    // without any number.
    Run({
        {"tension",
         [&d] { return FormatTensionValue(d, M, C, S, 4, 2, ModeValueUnit); },
         {"17.06 psi", "17.06 psi", "17.06 psi"}},
        {"tension unit", [&d] { return FormatTensionValue(d, M, C, S, 5, 3, ModeUnit); }, {"psi", "psi", "psi"}},
        {"tension code", [&d] { return FormatTensionValue(d, M, C, S, 5, 3, ModeShortCode); }, {"T", "T", "T"}},
        {"added tension",
         [&d] { return FormatAddedTensionValue(d, M, C, S, 8, 6, ModeValue); },
         {"5.460774", "5.460774", "5.460774"}},
    });
    // The stored tensions are untouched; the unit is applied when the text is made, so 1.2 now
    // reads 1.17 bar.
    UsePressureUnit(UnitBar);
    Run({
        {"added tension in bar",
         [&d] { return FormatAddedTensionValue(d, M, C, S, 8, 6, ModeValue); },
         {"0.376505", "0.376505", "0.376505"}},
        {"tension, full",
         [&d] { return FormatTensionValue(d, M, C, S, 4, 2, ModeFull); },
         {"Tensioni1.17 bar", "Tensions1.17 bar", "Tensions1.17 bar"}},
        {"added tension, full",
         [&d] { return FormatAddedTensionValue(d, M, C, S, 8, 6, ModeFull); },
         {"Tensioni Aggiuntive0.376505 bar", "Tensions Adg0.376505 bar", "Tensions Additionnelles0.376505 bar"}},
    });
}

TEST_F(DecoLabels, TimesAndStopStep) {
    const Immersione& d = *doc;
    // The no-deco time shows minutes and seconds, and a time of zero shortens to 00. The stop step
    // is looked up by method, not by sample: 0.1029 for method 10 is about 0.1009 bar, cut to
    // 0.100.
    Run({
        {"no-deco time", [&d] { return FormatNoDecoTimeValue(d, M, S, 5, 2, ModeValue); }, {"12:34", "12:34", "12:34"}},
        {"no-deco time, full",
         [&d] { return FormatNoDecoTimeValue(d, M, S, 5, 2, ModeFull); },
         {"tempo di non decompressione 12:34 ", "no deco time 12:34 ", "temps de pas décompression 12:34 "}},
        {"no-deco time caption",
         [&d] { return FormatNoDecoTimeValue(d, M, S, 5, 2, ModeCaption); },
         {"NoDecTime", "NoDecTime", "NoDecTime"}},
        {"no-deco time of zero", [&d] { return FormatNoDecoTimeValue(d, M, 0, 5, 2, ModeValue); }, {"00", "00", "00"}},
        {"clock time, the day dropped",
         [&d] { return FormatTimeValue(d, 5, 0, ModeValue); },
         {"01:02:03", "01:02:03", "01:02:03"}},
        {"clock time, full",
         [&d] { return FormatTimeValue(d, 5, 0, ModeFull); },
         {"Tempo 01:02:03 ", "Time 01:02:03 ", "Temps 01:02:03 "}},
        {"stop step in bar",
         [&d] { return FormatStopPressureDifferenceValue(d, 0, 5, 3, ModeFull); },
         {"differenza pressoria fra le soste 0.301 bar", "difference of stops 0.301 bar",
          "différence de pression entre les paliers 0.301 bar"}},
        {"stop step of method 10",
         [&d] { return FormatStopPressureDifferenceValue(d, 10, 5, 3, ModeValue); },
         {"0.100", "0.100", "0.100"}},
        {"stop step caption",
         [&d] { return FormatStopPressureDifferenceValue(d, 0, 5, 3, ModeCaption); },
         {"Dif.Press.", "Dif.Press.", "Dif.Press."}},
    });
    // Zero stands for no time at all, so the text is empty and not 00:00:00.
    doc->ReportClockTime = 0;
    Run({{"no clock time", [&d] { return FormatTimeValue(d, 5, 0, ModeValue); }, {"", "", ""}}});
}

// The remaining quantities in their full form, caption and short code, with the widths their callers use.
TEST_F(DecoLabels, EveryQuantityFullCaptionAndCode) {
    const Immersione& d = *doc;
    // The width is a minimum: 45.6 in width 5 gains a leading space, while 87.6 in width 3 is
    // shown whole. Some descriptions end without a space and run straight into the number, and
    // some captions and codes are empty; the expected texts hold those spaces and gaps exactly.
    Run({
        {"needed reserve",
         [&d] { return FormatNeededReserveValue(d, M, S, 4, 0, ModeFull); },
         {"riserva di miscela necessaria per effettuare risalita e decompressione 1500 nlt",
          "mixture necessary reserve 1500 nlt",
          "réserve de mélange nécessaire pour effectuer remontée et décompression 1500 nlt"}},
        {"needed reserve caption",
         [&d] { return FormatNeededReserveValue(d, M, S, 4, 0, ModeCaption); },
         {"Ris.Necess.", "Necess.Res.", "Res.Necess."}},
        {"M-value percent",
         [&d] { return FormatMValuePercentValue(d, M, C, S, 3, 1, ModeFull); },
         {"M% utilizzato87.6 %", "M% to utilise87.6 %", "M% utilizés87.6 %"}},
        {"M-value percent code and unit",
         [&d] {
             // Two modes joined by a slash let one case check both, here the code and the bare
             // unit.
             return FormatMValuePercentValue(d, M, C, S, 3, 1, ModeShortCode) + "/" +
                    FormatMValuePercentValue(d, M, C, S, 3, 1, ModeUnit);
         },
         {"M%(cpt)/%", "M%(cpt)/%", "M%(cpt)/%"}},
        {"gradient percent",
         [&d] { return FormatMGradientPercentValue(d, M, C, S, 3, 1, ModeFull); },
         {"GM% utilizzato85.0 %", "GM% to utilize85.0 %", "GM% utilizé85.0 %"}},
        {"gradient percent code",
         [&d] { return FormatMGradientPercentValue(d, M, C, S, 3, 1, ModeShortCode); },
         {"GM%(cpt)", "GM%(cpt)", "GM%(cpt)"}},
        {"gradient factor",
         [&d] { return FormatGradientFactorValue(d, M, C, S, 6, 3, ModeFull); },
         {"GF utilizzato 0.850 ", "GF to utilize 0.850 ", "GF utilizé 0.850 "}},
        {"gradient factor code",
         [&d] { return FormatGradientFactorValue(d, M, C, S, 6, 3, ModeShortCode); },
         {"GF(cpt)", "GF(cpt)", "GF(cpt)"}},
        {"personal M-value percent",
         [&d] { return FormatPersonalMValuePercentValue(d, 6, 2, ModeFull); },
         {"percentuale del valore M personale  95.00 %", "M% personal to utilize  95.00 %",
          "pourcentage de la valeur M personnel  95.00 %"}},
        {"personal M-value percent code and value",
         [&d] {
             // With no decimals and width 2 the stored 95 appears without padding or a point.
             return FormatPersonalMValuePercentValue(d, 2, 0, ModeShortCode) + "/" +
                    FormatPersonalMValuePercentValue(d, 2, 0, ModeValue);
         },
         {"%M/95", "%M/95", "%M/95"}},
        {"personal gradient percent",
         [&d] { return FormatPersonalGradientPercentValue(d, 6, 2, ModeFull); },
         {"percentuale del gradiente del valore M personale  80.00 %", "GM% personal to utilize  80.00 %",
          "pourcentage du gradiente de la valeur M personnel  80.00 %"}},
        {"personal gradient percent code",
         [&d] { return FormatPersonalGradientPercentValue(d, 2, 0, ModeShortCode); },
         {"%GM", "%GM", "%GM"}},
        {"leading compartment counts from 1",
         [&d] { return FormatLeadingCompartmentValue(d, M, S, 2, 0, ModeFull); },
         {"compartimento pilota12 ", "compartment12 ", "compartiment pilote12 "}},
        {"leading compartment 0 shows 1",
         [&d] { return FormatLeadingCompartmentValue(d, M, 0, 1, 0, ModeValue); },
         {"1", "1", "1"}},
        {"leading compartment code",
         [&d] { return FormatLeadingCompartmentValue(d, M, S, 2, 0, ModeShortCode); },
         {"cp", "cp", "cp"}},
        {"OTU",
         [&d] { return FormatPulmonaryOxygenToxicityValue(d, S, 5, 1, ModeFull); },
         {"tossicità dell'ossigeno iperbarico per i polmoni 123.4 otu", "oxygen pulmonary toxicity 123.4 otu",
          "toxicité de l'oxygène iperbarico pour les poumons 123.4 otu"}},
        {"OTU caption",
         [&d] { return FormatPulmonaryOxygenToxicityValue(d, S, 5, 1, ModeCaption); },
         {"Tos.Pol. O2", "Tox.Pul. O2", "Tox.Pou. O2"}},
        {"OTU has an empty code",
         [&d] { return FormatPulmonaryOxygenToxicityValue(d, S, 5, 1, ModeShortCode); },
         {"", "", ""}},
        {"CNS",
         [&d] { return FormatCnsOxygenValue(d, S, 5, 1, ModeFull); },
         {"tossicità percentuale dell'ossigeno iperbarico per il sistema nervoso centrale (C.N.S.)  45.6 %",
          "Central Nervous System Oxygen Toxicity Unit  45.6 %",
          "toxicité pour cent de l'oxygène iperbarico pour le système centrale nerveuse (C.N.S.)  45.6 %"}},
        {"CNS caption",
         [&d] { return FormatCnsOxygenValue(d, S, 5, 1, ModeCaption); },
         {"CNS O2 %", "CNS O2 %", "CNS O2 %"}},
        {"CNS has an empty code", [&d] { return FormatCnsOxygenValue(d, S, 5, 1, ModeShortCode); }, {"", "", ""}},
        {"EAD",
         [&d] { return FormatEadValue(d, S, 5, 2, ModeFull); },
         {"profondità equivalente in aria (E.A.D.) 23.45 mt", "equivalent air depth E.A.D. 76.95 ft",
          "profondeur équivalente en air (E.A.D.) 23.45 mt"}},
        {"EAD caption, empty in English",
         [&d] { return FormatEadValue(d, S, 5, 2, ModeCaption); },
         {"Pr.Eq.EAD", "", "E.A.D."}},
        {"EAD code", [&d] { return FormatEadValue(d, S, 5, 2, ModeShortCode); }, {"EAD", "EAD", "EAD"}},
        {"MND",
         [&d] { return FormatMndValue(d, S, 5, 2, ModeFull); },
         {"profondità narcotica massima della miscela utilizzata (M.N.D.) 41.20 mt",
          "maximum narcotic depth M.N.D. 135.17 ft",
          "maximum profondeur narcotique du mélange utilisé (M.N.D.) 41.20 mt"}},
        {"MND caption", [&d] { return FormatMndValue(d, S, 5, 2, ModeCaption); }, {"Pr.M.MND", "M.N.D.", "M.N.D."}},
        {"MND has an empty code", [&d] { return FormatMndValue(d, S, 5, 2, ModeShortCode); }, {"", "", ""}},
    });
}
