// The labelled values of the method and gas tables: exact texts per mode and language, the short and full
// caption forms, the pressure members that follow the user's unit and those that stay in bar.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/report/TableLabels.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

// Fills a few cells of the shared tables and compares the formatted texts in three languages. The
// formatters get indices, width, decimals and mode as arguments and find the rest in global state,
// so a text depends on the tables, the pressure unit and the language in force at the moment of
// the call.
class TableLabels : public PelagorTest {
protected:
    // The numbers are whole or exact binary fractions, so that digits can be cut without float
    // error showing: 0.25 prints as 0.2500000000 even to ten decimals. A replacement such as 0.1
    // could change the last digits of an expected text.
    void SetUp() override {
        // This override replaces the base version, so the base has to be called by hand, and
        // first, so that nothing it sets can overwrite the values below.
        PelagorTest::SetUp();
        UsePressureUnit(2);  // bar
        // A reference, because the formatters read the global table; a copy would be filled and
        // never seen by them.
        DecoMethodTableData& t = DecoMethodTable;
        // The first index is the method and the second the compartment or row, both as the
        // formatters receive them. Most cells belong to method 3.
        t.HalfTime[3][2] = 20;
        t.CompartmentCount[3] = 9;
        t.StopStepDepth[3] = 3;
        // A second method with another step shows that the step is looked up by method: stop 4
        // lies at 12 m for method 3 and at 4 m here.
        t.StopStepDepth[10] = 1;
        // Pressures are stored in kg/cm² and converted when shown, so this 2 reads 1.96 in bar,
        // 2.00 in kg/cm² and 28.44 in psi.
        t.M0[3][0] = 2;
        // Stored as a depth in metres of sea water, so it takes two conversions: 10 becomes
        // 1.0251763 kg/cm² and then 1.005 bar.
        t.M0Msw[3][0] = 10;
        t.DM[3][0] = 1.5f;
        t.InterceptA[3][1] = 1.25f;
        t.SlopeB[3][1] = 0.5f;
        t.MaxStopCount[3] = 20;
        t.DescentRate[3] = 18;
        // The deepest depth is read from the last counted row, index 5 - 1 = 4, which is why only
        // rows 0 and 4 need a depth. Row 0 serves the test that sets the count to 0.
        t.NoDecoDepthCount[3] = 5;
        t.NoDecoDepth[3][0] = 12;
        t.NoDecoDepth[3][4] = 24;
        t.SafetyNoDecoTime[3][2] = 25;
        t.ComputedNoDecoTime[3][2] = 24.5f;
        t.NoDecoDeviation[3][2] = 2.25f;
        t.CriticalGradientPercent[10][0] = 80;
        AscentRateBandTable.AscentBandSpeed[3][4] = 9;
        // Lowest speed first, then highest; the second argument of the range formatter picks
        // between them.
        AscentRateBandTable.AscentSpeedRange[3] = {9, 18};

        MethodConstantsResultsData& r = profile::State().MethodConstantsResults;
        r.HaldanianK[0] = 0.5f;
        r.NonHaldanianK[0] = 0.25f;
        r.HalfTimeA[3][0] = 1.5f;
        r.HalfTimeB[3][0] = 0.75f;
        r.HalfTimeM0[3][0] = 2.5f;
        r.HalfTimeDM[3][0] = 1.25f;
        r.CriticalRatio[3][0] = 2.5f;
        // Chosen to tell cutting from rounding: 1 kg/cm² is 0.980665 bar, expected as 0.980 and
        // not 0.981.
        r.CriticalGradient[3][0] = 1;
        r.MeanNoDecoDeviation[3] = 12;
        // Error as a fraction, time in seconds, depth in metres, compartment from 0. They read 25
        // %, 12:34 (12 * 60 + 34 = 754), 27.50 and compartment 1.
        r.MaxErrorOver = {0.25f, 754, 27.5f, 0};
        // The negative sign has to survive into the text, as -12.5 %. 3725 s pass one hour, so the
        // time gains an hour field and reads 01:02:05. Compartment 15 shows as 16.
        r.MaxErrorUnder = {-0.125f, 3725, 9, 15};
        r.MaxTablePressure = 2;

        // The percent formatter has no argument for mixture or gas; it describes whichever pair
        // these two select.
        GasMixtureTable.DescribedMixtureIndex = 21;
        GasMixtureTable.DescribedGasIndex = GasOxygen;
    }
    static void UsePressureUnit(int index) {
        // The index must be written before the call, which takes no argument and so can learn of
        // the choice only from shared state. The tests use 0 for kg/cm², 2 for bar, 6 for metres
        // of sea water and 7 for psi.
        shared::State().PressureUnit.UnitIndex = index;
        ApplyPressureUnit();
    }

    struct Case {
        const char* what;
        // A callable and not a finished string: the text must be built after the language is
        // switched, once for each language.
        std::function<std::string()> call;
        std::array<std::string, 3> texts;  // Italian, English, French
    };
    // Runs each case in all three languages. Failures do not stop the loop, and the message names
    // the case and the language. The language is left at the last one, French, so code after a
    // call has to set its own or expect a text that is the same in every language.
    static void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            for (int l = 0; l < 3; ++l) {
                shared::State().Language.LanguageIndex = l;
                EXPECT_EQ(c.call(), c.texts[static_cast<size_t>(l)]) << c.what << ", language " << l;
            }
        }
    }
    // For texts that no language changes, such as bare numbers; the case still runs three times,
    // which proves that they stay the same.
    static std::array<std::string, 3> All(const std::string& text) { return {text, text, text}; }
};

}  // namespace

TEST_F(TableLabels, ModesPickLabelShortCodeUnitAndValue) {
    // The mode picks the parts: -3 short code, -2 unit, -1 long label, 0 value, 1 value and unit,
    // 2 all of label, value and unit. Modes outside that span are accepted too: 5 acts as 2 and -4
    // as 0. Width is a minimum, so 20.00 gets one blank at width 6 and none at width 4. A blank
    // between label and number can also come from the label, which is why the Italian full text
    // has one more than the French.
    Check({
        {"half time, full",
         [] { return FormatHalfTimeValue(3, 2, 6, 2, 2); },
         {"tempo di emisaturazione  20.00 min", "half time  20.00 min", "temp de moitié saturation 20.00 min"}},
        {"half time, mode 5 as full",
         [] { return FormatHalfTimeValue(3, 2, 4, 2, 5); },
         {"tempo di emisaturazione 20.00 min", "half time 20.00 min", "temp de moitié saturation20.00 min"}},
        {"half time, short code", [] { return FormatHalfTimeValue(3, 2, 6, 2, -3); }, {"TE", "HT", "TE"}},
        {"half time, caption is the long label",
         [] { return FormatHalfTimeValue(3, 2, 6, 2, -1); },
         {"tempo di emisaturazione ", "half time ", "temp de moitié saturation"}},
        {"half time, unit", [] { return FormatHalfTimeValue(3, 2, 6, 2, -2); }, All("min")},
        {"half time, value", [] { return FormatHalfTimeValue(3, 2, 6, 2, 0); }, All(" 20.00")},
        {"half time, below -3 is the value", [] { return FormatHalfTimeValue(3, 2, 6, 2, -4); }, All(" 20.00")},
        {"half time, value and unit", [] { return FormatHalfTimeValue(3, 2, 4, 2, 1); }, All("20.00 min")},
        // The short form has no short code: mode -3 gives the long label.
        {"interval, short code",
         [] { return FormatCalcIntervalValue(3, 0, -3); },
         {"intervallo di calcolo ", "interval of reading ", "intervalle de calcul "}},
        {"interval, full",
         [] { return FormatCalcIntervalValue(3, 0, 2); },
         {"intervallo di calcolo  10 sec", "interval of reading  10 sec", "intervalle de calcul  10 sec"}},
        // No unit: the blank before it stays.
        {"compartment count, value and unit", [] { return FormatCompartmentCountValue(3, 1, 0, 1); }, All("9 ")},
        {"compartment count, full",
         [] { return FormatCompartmentCountValue(3, 1, 0, 2); },
         {"I compartimenti impiegati sono 9 ", "Compartments employes 9 ", "Les compartiments emlpyés sont 9 "}},
        {"max stop count, full",
         [] { return FormatMaxStopCountValue(3, 2, 0, 2); },
         {" ed il numero massimo di soste possibile è 20 ", " and possible the maximum number of stops is 20 ",
          " et nombre maximal de paliers possibles c'est 20 "}},
    });
}

TEST_F(TableLabels, MethodTableValues) {
    // Compartments are passed from 0 and shown from 1, while stop numbers are shown as passed, so
    // stop 4 stays 4. Stop depth is the stop number times the method's step, 4 * 3 = 12.0. Texts
    // are matched to the character, with their brackets, blanks and spellings, so changing a label
    // means changing it here as well.
    Check({
        {"compartment 0 shows as 1", [] { return FormatCompartmentNumberValue(0, 2, 0, 0); }, All(" 1")},
        {"compartment 15, value and unit", [] { return FormatCompartmentNumberValue(15, 2, 0, 1); }, All("16 n°")},
        {"compartment, short code", [] { return FormatCompartmentNumberValue(0, 2, 0, -3); }, All("Cpt")},
        {"compartment, full", [] { return FormatCompartmentNumberValue(4, 2, 0, 2); }, All("comp.  5 n°")},
        {"stop number, short code", [] { return FormatStopNumberValue(4, 2, 0, -3); }, {"so ", "so ", "ps "}},
        {"stop number, full",
         [] { return FormatStopNumberValue(4, 2, 0, 2); },
         {"sosta 4 n°", "deco stop 4 n°", "palier 4 n°"}},
        {"stop depth, 4 stops of 3 m",
         [] { return FormatStopDepthValue(3, 4, 4, 1, 1); },
         {"12.0 mam", "12.0 msw", "12.0 mam"}},
        {"stop depth, 4 stops of 1 m", [] { return FormatStopDepthValue(10, 4, 4, 1, 0); }, All(" 4.0")},
        {"stop depth, short code", [] { return FormatStopDepthValue(3, 4, 4, 1, -3); }, {"prof", "stop", "palier"}},
        {"stop step", [] { return FormatMswValue(10, 1, 0, 2); }, {" (1 mam)", " (1 msw)", " (1 mam)"}},
        {"water density",
         [] { return FormatMethodWaterDensityValue(1, 3, 2); },
         {"peso specifico dell'acqua 1.025 kg/lt", "weight specific water 1.025 kg/lt",
          "poids spécifique de l'eau 1.025 kg/lt"}},
        {"deepest table depth", [] { return FormatMaxDivePressureMswValue(3, 1, 0, 2); }, All(" (24 mam")},
        {"safety no-deco",
         [] { return FormatSafetyNoDecoValue(3, 2, 6, 2, 2); },
         {"e cioè a  25.00 min", "and  25.00 min", " à  25.00 min"}},
        {"safety no-deco, short code", [] { return FormatSafetyNoDecoValue(3, 2, 6, 2, -3); }, All("cs(i)")},
        {"computed no-deco",
         [] { return FormatComputedNoDecoValue(3, 2, 6, 2, 2); },
         {"e cioè a  24.50 min", "end a  24.50 min", "et donc à  24.50 min"}},
        {"deviation",
         [] { return FormatNoDecoDeviationValue(3, 2, 6, 2, 2); },
         {"percentuale di scostamento dalla curva di riferimento  2.25 %",
          "percentage of deviation from the reference curve  2.25 %",
          "différence de pourcentage del la courbe de referement  2.25 %"}},
        {"deviation, short code", [] { return FormatNoDecoDeviationValue(3, 2, 6, 2, -3); }, All("s%(c)")},
        {"DM", [] { return FormatDMValue(3, 0, 5, 3, 1); }, {"1.500 inc", "1.500 slope", "1.500 inc"}},
        {"slope b", [] { return FormatSlopeBValue(3, 1, 5, 3, 2); }, All("b0.500 1/inc")},
        {"descent rate",
         [] { return FormatDescentRateValue(3, 4, 1, 2); },
         {"velocità di discesa 18.0 mt/min", "speed descent 18.0 mt/min", "vitesse de descente 18.0 mt/min"}},
        {"ascent band speed",
         [] { return FormatAscentRateValue(3, 4, 5, 1, 2); },
         {"velocità di risalita   9.0 mt/'", "ascent rate   9.0 mt/'", "vitesse de la remontèe   9.0 mt/'"}},
        {"ascent band speed, short code", [] { return FormatAscentRateValue(3, 4, 5, 1, -3); }, All("Vr(i)")},
        {"ascent range, highest", [] { return FormatAscentRateRangeValue(3, 1, 1, 0, 0); }, All("18")},
        {"ascent range, lowest", [] { return FormatAscentRateRangeValue(3, 0, 1, 0, 0); }, All("9")},
        {"ascent range, unit", [] { return FormatAscentRateRangeValue(3, 0, 1, 0, -2); }, All("mt/'")},
        {"ascent range, full",
         [] { return FormatAscentRateRangeValue(3, 1, 1, 0, 2); },
         {"velocità di risalita min e max 18 mt/'", "ascent rate min and max 18 mt/'",
          "vitesse de la remontèe min et max 18 mt/'"}},
        {"gradient percent",
         [] { return FormatCriticalGradientPercentValue(10, 0, 5, 1, 2); },
         {"Percentuale del gradiente critico impiegata  80.0 %", "Percentage of gradient max  80.0 %",
          "Pourcentage du gradiente max 80.0 %"}},
        {"gradient percent, short code", [] { return FormatCriticalGradientPercentValue(10, 0, 5, 1, -3); },
         All("Gc%")},
    });
}

TEST_F(TableLabels, ConstantsCheckResults) {
    // These cases read the results block that SetUp fills, not the method table. The computed
    // ascent speed is the exception: no value is set for it, so 0.0 relies on that cell starting
    // at zero. Short code and label are separate texts even when they look alike: in English the
    // DM code is DM(ht) and the label DM (ht).
    Check({
        {"k, short code", [] { return FormatKValue(0, 7, 5, -3); }, All("K")},
        {"k, full",
         [] { return FormatKValue(0, 7, 5, 2); },
         {"coefficiente k 0.50000 1/sec", "coefficient k 0.50000 1/sec", "coeffisant k 0.50000 1/sec"}},
        {"kn", [] { return FormatKnValue(0, 12, 10, 0); }, All("0.2500000000")},
        {"kn, short code", [] { return FormatKnValue(0, 12, 10, -3); }, All("Kn")},
        {"b of half time",
         [] { return FormatBOfHalfTimeValue(3, 0, 5, 3, 2); },
         {"b(te)0.750 1/inc", "b(ht)0.750 1/inc", "b(te)0.750 1/inc"}},
        {"DM of half time",
         [] { return FormatDMOfHalfTimeValue(3, 0, 5, 3, 2); },
         {"DM(te)1.250 inc", "DM (ht)1.250 slope", "DM(te)1.250 inc"}},
        {"DM of half time, short code",
         [] { return FormatDMOfHalfTimeValue(3, 0, 5, 3, -3); },
         {"DM(te)", "DM(ht)", "DM(te)"}},
        {"critical ratio, short code", [] { return FormatCriticalRatioValue(3, 0, 5, 3, -3); }, {"Rc", "Rc", "c"}},
        {"critical ratio",
         [] { return FormatCriticalRatioValue(3, 0, 5, 3, 2); },
         {"rapporto critico 2.500 inc", "report max 2.500 inc", "rapport critique 2.500 inc"}},
        // The short code opens the sentence, the full form ends it.
        {"mean deviation, short code",
         [] { return FormatMeanNoDecoDeviationValue(3, 6, 2, -3); },
         {"Scostamento percentuale medio ", "Medium deviation percentage ", "différence de pourcentage moyenne "}},
        {"mean deviation, full",
         [] { return FormatMeanNoDecoDeviationValue(3, 6, 2, 2); },
         {"dalla curva di sicurezza  12.00 %", "from the emergency curve  12.00 %",
          "de la courbe de sécurité  12.00 %"}},
        {"computed ascent speed is never filled", [] { return FormatComputedAscentRateValue(3, 0, 3, 1, 0); },
         All("0.0")},
        {"computed ascent speed, short code", [] { return FormatComputedAscentRateValue(3, 0, 3, 1, -3); },
         All("Vr(c)")},
        {"error over, a fraction shown in percent",
         [] { return FormatMaxErrorOverValue(10, 9, 2); },
         {"il massimo errore in eccesso riscontrato è 25.000000000 %", "max error on exces 25.000000000 %",
          "erreur en excès max 25.000000000 %"}},
        {"error under",
         [] { return FormatMaxErrorUnderValue(10, 9, 2); },
         {"il massimo errore in difetto riscontrato è -12.500000000 %", "max error on difect -12.500000000 %",
          "erreur en défaut max -12.500000000 %"}},
        {"error time over",
         [] { return FormatErrorTimeOverValue(0, 0, 2); },
         {" e per una permanenza di 12:34 \"", " and for time 12:34 \"", " et pour un temps de 12:34 \""}},
        {"error time over, width and decimals ignored", [] { return FormatErrorTimeOverValue(20, 9, 0); },
         All("12:34")},
        {"error time under", [] { return FormatErrorTimeUnderValue(5, 2, 1); }, All("01:02:05 \"")},
        {"error depth over",
         [] { return FormatErrorDepthOverValue(4, 2, 2); },
         {", alla quota di 27.50 mt", ", of the depth 27.50 mt", " à la profondeur de 27.50 mt"}},
        {"error depth under", [] { return FormatErrorDepthUnderValue(4, 2, 0); }, All("9.00")},
        {"error compartment 0 shows as 1",
         [] { return FormatErrorCompartmentOverValue(2, 0, 2); },
         {", nel compartimento  1 ", ", on compartment  1 ", " dans le compartiment  1 "}},
        {"error compartment under", [] { return FormatErrorCompartmentUnderValue(2, 0, 0); }, All("16")},
    });
}

TEST_F(TableLabels, MixturePercentIsCutAfterTheAddedThousandth) {
    Check({
        // 0.21 is held as 0.2099999934: cut without the thousandth it would read 20.99.
        {"oxygen of EAN21", [] { return FormatMixPercentValue(5, 2, 0); }, All("21.00")},
        {"oxygen of EAN21, full",
         [] { return FormatMixPercentValue(5, 2, 2); },
         {" nella miscela 21.00 %", " on gas mixture 21.00 %", " dans le mélange 21.00 %"}},
    });
    // The two indices are switched directly, without Check, because a number and a percent sign
    // read the same in any language.
    GasMixtureTable.DescribedMixtureIndex = MixtureAir;
    GasMixtureTable.DescribedGasIndex = GasOther;
    EXPECT_EQ(FormatMixPercentValue(5, 2, 1), " 1.04 %");
    // The added thousandth must not show on a gas that is absent: 0 + 0.001 cut to two decimals is
    // still 0.00.
    GasMixtureTable.DescribedGasIndex = GasHelium;
    EXPECT_EQ(FormatMixPercentValue(5, 2, 0), " 0.00");
}

TEST_F(TableLabels, PressuresFollowTheUserUnitExceptTheTwoInBar) {
    // This first round runs in bar, set by SetUp. Digits are cut, not rounded: the intercept of
    // 1.25 kg/cm² is 1.2258 bar and reads 1.22. The surface pressure, 1.033 kg/cm², is 1.01303 bar
    // and reads 1.0130.
    Check({
        {"surface pressure in bar",
         [] { return FormatSurfacePressureValue(1, 4, 2); },
         {"pressione atmosferica 1.0130 bar", "atmospheric pressure 1.0130 bar", "pression atmospherique 1.0130 bar"}},
        {"M0", [] { return FormatM0Value(3, 0, 5, 2, 1); }, All(" 1.96 bar")},
        {"M0, short code", [] { return FormatM0Value(3, 0, 5, 2, -3); }, All("Mo")},
        // 10 msw are 1.0251763 kg/cm².
        {"M0 from msw", [] { return FormatM0MswValue(3, 0, 6, 3, 0); }, All(" 1.005")},
        {"M0 from msw, short code", [] { return FormatM0MswValue(3, 0, 6, 3, -3); }, All("Mo(t)")},
        {"a of half time", [] { return FormatAOfHalfTimeValue(3, 0, 5, 2, 1); }, All(" 1.47 bar")},
        {"a of half time, short code",
         [] { return FormatAOfHalfTimeValue(3, 0, 5, 2, -3); },
         {"a(te)", "a(ht)", "a(te)"}},
        {"M0 of half time",
         [] { return FormatM0OfHalfTimeValue(3, 0, 5, 2, 2); },
         {"Mo(te) 2.45 bar", "Mo(ht) 2.45 bar", "Mo(ht) 2.45 bar"}},
        {"intercept a", [] { return FormatInterceptAValue(3, 1, 5, 2, 2); }, All("a 1.22 bar")},
        {"critical gradient",
         [] { return FormatCriticalGradientValue(3, 0, 5, 3, 2); },
         {"gradiente critico 0.980 bar", "gradient max 0.980 bar", "gradiente  max 0.980 bar"}},
    });

    const std::array<std::string, 3> bar = {"bar", "bar", "bar"};
    // Kept in a variable so that the same texts can be demanded again under other units. The 3 m
    // step is 0.30755 kg/cm² or 0.3016 bar, cut to 0.301, and the table pressure of 2 kg/cm² is
    // 1.961 bar.
    const std::vector<Case> alwaysBar = {
        {"stop pressure step",
         [] { return FormatStopPressureStepValue(3, 5, 3, 2); },
         {"differenza pressoria tra le soste di decompressione 0.301 bar",
          "pressure difference between the stops of decompression 0.301 bar",
          "différence de pression entre le paliers de decompression 0.301 bar"}},
        {"deepest table pressure",
         [] { return FormatMaxDivePressureValue(1, 3, 2); },
         {"massima pressione d'immersione prevista 1.961 bar", "maximum pressure previewed of dive 1.961 bar",
          "pression maximale prevue 1.961 bar"}},
    };
    // With the storage unit chosen the numbers pass through unchanged, and only the unit name
    // varies with the language.
    UsePressureUnit(0);  // kg/cm²: "kcq" / "ksc" / "ksc"
    Check(alwaysBar);
    Check({
        {"M0 in kg/cm²", [] { return FormatM0Value(3, 0, 5, 2, 1); }, {" 2.00 kcq", " 2.00 ksc", " 2.00 ksc"}},
        {"M0 from msw in kg/cm²", [] { return FormatM0MswValue(3, 0, 6, 3, 0); }, All(" 1.025")},
    });
    // 2 kg/cm² are 28.4467 psi, so the cut text ends in .44 where rounding would give .45.
    UsePressureUnit(7);
    Check(alwaysBar);
    Check({{"M0 in psi", [] { return FormatM0Value(3, 0, 5, 2, 1); }, All("28.44 psi")}});

    // The seven pressure members take the unit's name, the others keep their own.
    using Unit = std::function<std::string()>;
    // Mode -2 returns the unit alone, so the indices and the table contents have no effect on
    // these results.
    const std::vector<Unit> pressures = {
        [] { return FormatSurfacePressureValue(1, 4, -2); },
        [] { return FormatM0Value(3, 0, 5, 2, -2); },
        [] { return FormatM0MswValue(3, 0, 5, 2, -2); },
        [] { return FormatAOfHalfTimeValue(3, 0, 5, 2, -2); },
        [] { return FormatM0OfHalfTimeValue(3, 0, 5, 2, -2); },
        [] { return FormatInterceptAValue(3, 0, 5, 2, -2); },
        [] { return FormatCriticalGradientValue(3, 0, 5, 2, -2); },
    };
    // This unit is the one whose name tells languages apart as mam and msw. French takes msw here,
    // unlike the stop depth, whose own French unit is mam.
    UsePressureUnit(6);
    for (int l = 0; l < 3; ++l) {
        shared::State().Language.LanguageIndex = l;
        for (size_t i = 0; i < pressures.size(); ++i)
            EXPECT_EQ(pressures[i](), l == 0 ? "mam" : "msw") << "member " << i << ", language " << l;
        // Fixed names must hold while a unit other than bar is in force; checked under bar, the
        // first two would pass even if they followed the user's choice.
        EXPECT_EQ(FormatStopPressureStepValue(3, 5, 3, -2), "bar");
        EXPECT_EQ(FormatMaxDivePressureValue(5, 3, -2), "bar");
        EXPECT_EQ(FormatBOfHalfTimeValue(3, 0, 5, 3, -2), "1/inc");
        EXPECT_EQ(FormatMethodWaterDensityValue(5, 3, -2), "kg/lt");
    }
}

TEST_F(TableLabels, MethodWithoutNoDecoTableShowsItsFirstRow) {
    // With no rows counted, the last row would be index -1. The formatter falls back to row 0,
    // whose 12 is still in the table, and does not reach the 24 in row 4. The language needs no
    // setting, since this unit reads mam in all three.
    DecoMethodTable.NoDecoDepthCount[3] = 0;
    EXPECT_EQ(FormatMaxDivePressureMswValue(3, 1, 0, 1), "12 mam");
}
