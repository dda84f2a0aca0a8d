/*
 * Checks the texts that the profile formatters build for one quantity: label, number and unit, in
 * Italian, English and French. A fixture fills one document with known figures, and each test
 * lists callables together with the three texts they should give. Run then sets the language in
 * the shared state and calls them, so a formatter takes its figures from the document but its
 * language and pressure unit from outside it. Both the document values and the pressure unit must
 * therefore be in place before Run starts, because the callables execute only inside it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LabelCases.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/report/ProfileLabels.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

// Pressures are held in this scale, so choosing it leaves the number as stored: an ambient
// pressure of 2.0 prints as 2.00, against 1.96 in bar.
constexpr int UnitKgCm2 = 0;  // by its index in the options

// Dive 1, as sample S, carries a value of its own in every quantity.
constexpr int D = 1;

// Google Test builds a new fixture object for each test, so a test may overwrite document members
// without disturbing the next one. The language and pressure unit live in shared state outside the
// fixture and do not get that protection.
class ProfileLabels : public PelagorTest {
protected:
    // Must stay declared before doc: members are initialised in declaration order and doc's
    // initialiser dereferences this pointer. Destruction runs the other way round, so the document
    // goes first.
    std::unique_ptr<ProfileMainMembers> main = std::make_unique<ProfileMainMembers>();
    std::unique_ptr<Immersione> doc = std::make_unique<Immersione>(*main);

    // Gives the quantities distinct values where possible, so that a formatter reading the wrong
    // member shows up as a wrong number. Many values also carry more decimals than are printed,
    // which makes cutting and rounding give different texts.
    void SetUp() override {
        PelagorTest::SetUp();
        // The unit is set again for each test because the choice is shared: one test ends in
        // kg/cm², and the texts expected elsewhere are in bar.
        UsePressureUnit(UnitBar);
        GfsRecord& r = doc->Record;
        // Turns sample counts into seconds. The two dive durations and the sample clock depend on
        // it, besides the label that prints it directly.
        r.Interval_between_samplings_seconds = 10;
        // No binary float is exactly 1.025, yet the text expected with eight decimals is
        // 1.02500000, so this value also tests how the decimal is recovered before cutting.
        r.Specific_weight_of_water_kilogram_on_liter = 1.025f;
        r.Specific_weight_of_air_gram_on_normal_liter = 1.293f;
        // Just below 16 on purpose: the whole-litre text must be 15, where rounding would give 16.
        r.Running_inner_volume_of_bottles_liters[S] = 15.999f;
        // Year, month, day, then the time with dashes in place of colons. The copy needs room for
        // 19 characters and the terminating null. The weekday in the clock text is not stored
        // here; it has to be worked out from the date.
        std::strcpy(r.Date_and_hour, "2024-03-05 14-07-09");
        // Differs from the 1.033 of sample 0 so that the two atmospheric labels can be told apart:
        // the site pressure prints as 0.88 bar and Patm as 1.01 bar.
        doc->SiteAtmosphericPressure = 0.9f;
        // These three are sample indices, not times. The total duration is (100 - 10) * 10 s = 900
        // s, shown as 15:00, and the operative one is (70 - 10) * 10 s = 600 s, shown as 10:00.
        doc->DiveStartSample[D] = 10;
        doc->DiveAscentSample[D] = 70;
        doc->DiveEndSample[D] = 100;
        // In seconds, while the surface interval on the next line is in minutes: 754 s gives
        // 12:34, and 90.5 min gives 01:30:30.
        doc->SampleElapsedTime[S] = 754;
        doc->SampleSurfaceInterval[S] = 90.5f;
        doc->SampleAmbientPressure[0] = 1.033f;
        // Multiplied by a gas fraction it gives the partial pressure: 0.21 * 2.0 = 0.42 kg/cm²,
        // about 0.412 bar, printed as 0.41.
        doc->SampleAmbientPressure[S] = 2.0f;
        doc->GasFraction(0, S) = 0.21f;
        doc->GasFraction(1, S) = 0.79f;
        // The fractions at this sample add up to 1.5, so they do not describe a real mix. The 0.5
        // only has to differ from the other two, and gives 0.5 * 2.0 = 1.0 kg/cm², printed as 0.98
        // bar.
        doc->GasFraction(3, S) = 0.5f;
        // The third decimal matters: two decimals must give 12.34, where rounding would give
        // 12.35. In feet it is about 40.515, which must give 40.51.
        doc->SampleDepth[S] = 12.349f;
        doc->SampleMaxDepth[S] = 20.75f;
        // The text at sea level expects 34.43 m, which is 30 * 1.033 / 0.9, so changing either
        // atmospheric pressure above moves that expectation as well.
        doc->DiveMaxDepth[D] = 30;
        doc->DiveInitialTankPressure[D] = 200;
        doc->DiveFinalTankPressure[D] = 51;
        doc->DiveInitialTankVolume[D] = 24;
        doc->DiveAverageVentilation[D] = 17.5f;
        doc->DiveAverageTemperature[D] = 14.25f;
        // Negative, to show that cutting goes toward zero: -9.876 becomes -9.87 and not -9.88.
        doc->SampleVerticalSpeed[S] = -9.876f;
        // About 183.87 in bar, so the text without decimals must read 183 and not 184.
        doc->SampleTankPressure[S] = 187.5f;
        doc->SampleTemperature[S] = 13.6f;
        doc->SampleAverageTemperature[S] = 15.2f;
        doc->SampleVentilation[S] = 22.5f;
        doc->SampleObservedVentilation[S] = 19.25f;
        doc->SampleAverageVentilation[S] = 18.75f;
        // The half checks cutting at zero decimals: the expected reserve is 1234.
        doc->SampleAvailableReserve[S] = 1234.5f;
        doc->SampleMixWeight[S] = 2.345f;
    }

    // Can be called again in the middle of a test, between two calls of Run, to compare the same
    // document under another unit.
    static void UsePressureUnit(int index) {
        // The index has to be stored first, since the call below takes no argument and can learn
        // of the choice only from the shared state.
        shared::State().PressureUnit.UnitIndex = index;
        ApplyPressureUnit();
    }

    // Runs each case once per language, so a callable is invoked three times and must give the
    // same result when repeated. On return the shared language stays at the last index, 2.
    static void Run(const std::vector<LabelCase>& cases) {
        for (const auto& c : cases)
            for (int language = 0; language < 3; ++language) {
                // Set before the call because the formatters receive no language argument. The
                // index also selects the expected text: 0 is Italian, 1 English and 2 French.
                shared::State().Language.LanguageIndex = language;
                // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the wrong
                // texts, and the label and language identify the entry.
                EXPECT_EQ(c.call(), c.expected[static_cast<size_t>(language)]) << c.label << ", language " << language;
            }
    }
};

}  // namespace

// Walks one quantity through the modes, then takes quantities that lack a caption or a short code.
// The long label used in their place keeps its trailing blank, as in "max depth ", while the
// caption "Depth" has none.
TEST_F(ProfileLabels, EachModePicksItsText) {
    const Immersione& d = *doc;
    // Builds the callable for one mode. The mode is captured by value because the callable
    // outlives this call, and a reference to the parameter would dangle by the time Run uses it.
    auto depth = [&](LabelMode mode) { return [&d, mode] { return FormatDepthValue(d, S, 5, 2, mode); }; };
    Run({
        {"below -3, as the value", depth(-4), {"12.34", "40.51", "12.34"}},
        {"short code", depth(ModeShortCode), {"prof", "dept", "prof"}},
        {"unit", depth(ModeUnit), {"mt", "ft", "mt"}},
        {"caption", depth(ModeCaption), {"Profondità", "Depth", "Profondeur"}},
        {"value", depth(ModeValue), {"12.34", "40.51", "12.34"}},
        {"value and unit", depth(ModeValueUnit), {"12.34 mt", "40.51 ft", "12.34 mt"}},
        {"full",
         depth(ModeFull),
         {"profondità istantanea 12.34 mt", "current depth 40.51 ft", "profondeur instantanée 12.34 mt"}},
        {"above 2, as the full form",
         depth(7),
         {"profondità istantanea 12.34 mt", "current depth 40.51 ft", "profondeur instantanée 12.34 mt"}},
        // Without a caption or a short code the long label stands in.
        {"no caption",
         [&d] { return FormatAltitudeValue(d, 4, 0, ModeCaption); },
         {"quota s.l.m. ", "heigth o.l.s. ", "hauteur s.n.m. "}},
        {"no short code",
         [&d] { return FormatMaxDepthValue(d, S, 5, 2, ModeShortCode); },
         {"profondità massima toccata nell'immersione corrente ", "max depth ",
          "profondeur maximale atteinte dans la plongèes courante "}},
        {"other gas has no caption",
         [&d] { return FormatGasPartialPressureValue(d, 3, S, 4, 2, ModeCaption); },
         {"pressione parziale gas ", "pressure partial gas ", "pression partielle gaz "}},
        {"every gas has the code Pp",
         [&d] { return FormatGasPartialPressureValue(d, 3, S, 4, 2, ModeShortCode); },
         {"Pp", "Pp", "Pp"}},
    });
}

// The blank belongs to the value-and-unit and full forms, not to the unit, so a quantity with an
// empty unit ends in a blank. Code that joins these texts must expect it.
TEST_F(ProfileLabels, BlankBeforeTheUnitEvenWhenThereIsNone) {
    const Immersione& d = *doc;
    // With width 5 and one decimal, 3 becomes "3.0" after two filling blanks; the label's own
    // blank makes three. In the second case 2.75 is cut to 2.7 and fills its width of 3 exactly.
    Run({
        {"plain number, full",
         [&d] { return FormatPlainNumberValue(d, 3, 1, 0, ModeFull); },
         {"numero 3 ", "number 3 ", "numéro 3 "}},
        {"plain number, value and unit",
         [&d] { return FormatPlainNumberValue(d, 2.75f, 3, 1, ModeValueUnit); },
         {"2.7 ", "2.7 ", "2.7 "}},
        // The label's own blank, then the blanks that fill the value to its width.
        {"padding after the label",
         [&d] { return FormatPlainNumberValue(d, 3, 5, 1, ModeFull); },
         {"numero   3.0 ", "number   3.0 ", "numéro   3.0 "}},
    });
}

// Conversion comes before cutting: the depth in feet is computed from the full 12.349 m, not from
// the printed 12.34, which would give 40.48 instead of 40.51.
TEST_F(ProfileLabels, NumbersAreCutNeverRounded) {
    const Immersione& d = *doc;
    // Uses another sample so that the depth at S stays as the fixture set it for the first case.
    // Negated, 0.5 has a whole part of zero, where a sign taken from the whole part alone would be
    // lost. The write goes through doc because d is a const view of the same object.
    doc->SampleDepth[4] = 0.5f;
    Run({
        {"feet in English", [&d] { return FormatDepthValue(d, S, 5, 2, ModeValue); }, {"12.34", "40.51", "12.34"}},
        {"between -1 and 0 the sign stays",
         [&d] { return FormatNegatedDepthValue(d, 4, 7, 2, ModeValue); },
         {"  -0.50", "  -1.64", "  -0.50"}},
        {"negative cut toward zero",
         [&d] { return FormatVerticalSpeedValue(d, S, 7, 2, ModeValueUnit); },
         {"  -9.87 mt/'", " -32.40 ft/'", "  -9.87 mt/'"}},
        {"whole litres",
         [&d] { return FormatTankVolumeValue(d, S, 2, 0, ModeValueUnit); },
         {"15 lt", "15 lt", "15 lt"}},
        // The decimal a float stands for is cut, not the 15.1999998 it holds.
        {"the float of 15.2",
         [&d] { return FormatAverageTemperatureValue(d, S, 5, 2, ModeValue); },
         {"15.20", "15.20", "15.20"}},
        {"bar scale",
         [&d] { return FormatTankPressureValue(d, S, 3, 0, ModeValueUnit); },
         {"183 bar", "183 bar", "183 bar"}},
    });
}

// Separates two groups of pressures. With psi chosen, the site, inert partial and tank pressures
// still print in bar, while Patm, Pamb and the partial pressure of a single gas change scale.
TEST_F(ProfileLabels, FixedBarStaysWhileUserUnitFollowsTheChoice) {
    const Immersione& d = *doc;
    // One standard atmosphere in kg/cm², which makes the expected texts easy to recognise: 1.013
    // bar, or 14.69 psi.
    doc->SiteAtmosphericPressure = 1.033f;
    doc->SampleAmbientPressure[S] = 1.033f;
    UsePressureUnit(UnitPsi);
    Run({
        {"site pressure in bar",
         [&d] { return FormatAtmosphericPressureValue(d, 10, 3, ModeValueUnit); },
         {"     1.013 bar", "     1.013 bar", "     1.013 bar"}},
        {"Patm in psi",
         [&d] { return FormatPatmValue(d, 4, 2, ModeValueUnit); },
         {"14.69 psi", "14.69 psi", "14.69 psi"}},
        {"Pamb in psi",
         [&d] { return FormatPambValue(d, S, 4, 2, ModeValueUnit); },
         {"14.69 psi", "14.69 psi", "14.69 psi"}},
        {"Pamb code", [&d] { return FormatPambValue(d, S, 4, 2, ModeShortCode); }, {"Pamb", "Pamb", "Pamb"}},
        {"Patm code", [&d] { return FormatPatmValue(d, 4, 2, ModeShortCode); }, {"Patm", "Patm", "Patm"}},
        {"inert partial pressure in bar",
         [&d] { return FormatInertPartialPressureValue(d, S, 4, 2, ModeValueUnit); },
         {"0.80 bar", "0.80 bar", "0.80 bar"}},
        {"tank pressure in bar",
         [&d] { return FormatTankPressureValue(d, S, 3, 0, ModeValueUnit); },
         {"183 bar", "183 bar", "183 bar"}},
    });
    // Has to come between two calls of Run: the callables read the document when they execute, so
    // a change made before the first call would also alter its Pamb and inert cases. Oxygen is
    // then 0.21 * 2.0 = 0.42 kg/cm², about 5.97 psi.
    doc->SampleAmbientPressure[S] = 2.0f;
    Run({{"oxygen partial pressure in psi",
          [&d] { return FormatGasPartialPressureValue(d, 0, S, 4, 2, ModeValueUnit); },
          {"5.97 psi", "5.97 psi", "5.97 psi"}}});
    // The unit's name is read at each call, in the language of the call.
    UsePressureUnit(UnitKgCm2);
    // The number is the same in the three languages and only the unit's name differs, so a name
    // stored when the unit was chosen would fail in at least one of them.
    Run({
        {"unit name per language", [&d] { return FormatPambValue(d, S, 4, 2, ModeUnit); }, {"kcq", "ksc", "ksc"}},
        {"Pamb in kg/cm²",
         [&d] { return FormatPambValue(d, S, 4, 2, ModeValueUnit); },
         {"2.00 kcq", "2.00 ksc", "2.00 ksc"}},
    });
}

// Times are written as minutes and seconds, with hours added in front when there are any. Zero and
// negative durations both collapse to "00". The width and decimals passed along leave no mark on
// these texts.
TEST_F(ProfileLabels, DurationsAndClockTimes) {
    const Immersione& d = *doc;
    // Makes a callable for an arbitrary bottom time, so that one sample can serve several
    // durations.
    auto bottom = [&](float seconds, LabelMode mode) {
        return [this, &d, seconds, mode] {
            // Written when the case runs, not when the table is built. All these cases share
            // sample 4, so writing earlier would leave only the last value, 754, for each of them.
            doc->SampleElapsedTime[4] = seconds;
            return FormatBottomTimeValue(d, 4, 5, 2, mode);
        };
    };
    // 3725 s is 1 h, 2 min and 5 s, hence 01:02:05. For the sample clock, three intervals of 10 s
    // added to 14:07:09 give 14:07:39.
    Run({
        {"value", bottom(754, ModeValue), {"12:34", "12:34", "12:34"}},
        {"value and unit", bottom(754, ModeValueUnit), {"12:34 \"", "12:34 \"", "12:34 \""}},
        {"hours", bottom(3725, ModeValue), {"01:02:05", "01:02:05", "01:02:05"}},
        {"zero", bottom(0, ModeValue), {"00", "00", "00"}},
        {"negative", bottom(-5, ModeValue), {"00", "00", "00"}},
        {"unit", bottom(754, ModeUnit), {"\"", "\"", "\""}},
        {"code", bottom(754, ModeShortCode), {"temp", "time", "temp"}},
        {"total duration, end less start",
         [&d] { return FormatTotalDurationValue(d, D, 5, 2, ModeValueUnit); },
         {"15:00 \"", "15:00 \"", "15:00 \""}},
        {"operative duration, ascent less start",
         [&d] { return FormatOperativeDurationValue(d, D, 5, 2, ModeValue); },
         {"10:00", "10:00", "10:00"}},
        {"surface interval in minutes",
         [&d] { return FormatSurfaceIntervalValue(d, S, 5, 2, ModeValue); },
         {"01:30:30", "01:30:30", "01:30:30"}},
        {"sample clock: the record's start plus s intervals",
         [&d] { return FormatSampleClockValue(d, S, 5, 2, ModeValue); },
         {"martedì 5 Marzo 2024 14:07:39\"", "tuesday 5 March 2024 14:07:39\"", "mardi 5 Mars 2024 14:07:39\""}},
    });
}

// Every operation of the family in its full form and its caption, with the widths and decimals its callers
// use: the exact texts in the three languages, and the member each one reads.
TEST_F(ProfileLabels, EveryQuantityFullAndCaption) {
    const Immersione& d = *doc;
    // The width is a minimum: "-32.40" takes six characters although five are asked for, and
    // nothing is lost. The altitude shows the order of the steps again: 3497 ft corresponds to
    // about 1065.9 m, so the feet come from the uncut metres while the metric text shows 1065. The
    // inert pressure is 0.79 * 2.0 = 1.58 kg/cm², about 1.549 bar, cut to 1.54.
    Run({
        {"sampling interval",
         [&d] { return FormatSamplingIntervalValue(d, 5, 1, ModeFull); },
         {"intervallo di rilevazione dei dati pari a  10.0 secondi", "interval of reading  10.0 seconds",
          "intervalle de relevé des données égal à  10.0 seconds"}},
        {"water density",
         [&d] { return FormatWaterDensityValue(d, 10, 8, ModeFull); },
         {"peso specifico dell' acqua 1.02500000 kg/lt", "weight specific of water 1.02500000 kg/lt",
          "poids spécifique de l'eau 1.02500000 kg/lt"}},
        {"air density",
         [&d] { return FormatAirDensityValue(d, 10, 8, ModeFull); },
         {"peso specifico dell' aria 1.29300000 gr/nlt", "weight specific of air 1.29300000 gr/nlt",
          "poids spécifique de l'air 1.29300000 gr/nlt"}},
        {"tank volume",
         [&d] { return FormatTankVolumeValue(d, S, 2, 0, ModeFull); },
         {"fare doppio click qui per effettuare la sostituzione delle bombole utilizzate|volume delle bombole 15 lt",
          "click for change tanks|internal tanks volume 15 lt",
          "faire ici click double pour effectuer la substitution des bouteilles utilisées|volume des bouteilles 15 "
          "lt"}},
        {"tank volume caption",
         [&d] { return FormatTankVolumeValue(d, S, 2, 0, ModeCaption); },
         {"Vol.Bomb.", "Tanks.Vol.", "Vol.Bout."}},
        {"site pressure",
         [&d] { return FormatAtmosphericPressureValue(d, 10, 8, ModeFull); },
         {"pressione atmosferica 0.88259632 bar", "atmospheric pressure 0.88259632 bar",
          "pression atmosphérique 0.88259632 bar"}},
        {"altitude",
         [&d] { return FormatAltitudeValue(d, 4, 0, ModeFull); },
         {"quota s.l.m. 1065 mt", "heigth o.l.s. 3497 ft", "hauteur s.n.m. 1065 mt"}},
        {"total duration",
         [&d] { return FormatTotalDurationValue(d, D, 5, 2, ModeFull); },
         {"durata totale 15:00 \"", "total time 15:00 \"", "temps total 15:00 \""}},
        {"operative duration",
         [&d] { return FormatOperativeDurationValue(d, D, 5, 2, ModeFull); },
         {"durata operativa 10:00 \"", "operative time 10:00 \"", "durée opérationnelle 10:00 \""}},
        {"duration caption",
         [&d] { return FormatOperativeDurationValue(d, D, 5, 2, ModeCaption); },
         {"Permanenza", "Dive Time", "Temps Total"}},
        {"bottom time",
         [&d] { return FormatBottomTimeValue(d, S, 5, 2, ModeFull); },
         {"tempo di permanenza sul fondo 12:34 \"", "dive time 12:34 \"", "temps de fond 12:34 \""}},
        {"surface interval",
         [&d] { return FormatSurfaceIntervalValue(d, S, 5, 2, ModeFull); },
         {"intervallo di superficie 01:30:30 ", "interval of surface 01:30:30 ", "intervalle de surface 01:30:30 "}},
        {"surface interval caption",
         [&d] { return FormatSurfaceIntervalValue(d, S, 5, 2, ModeCaption); },
         {"Intervallo Sup.", "Interval Sur.", "Intervalle Sur."}},
        {"Patm",
         [&d] { return FormatPatmValue(d, 4, 2, ModeFull); },
         {"pressione atmosferica 1.01 bar", "atmospheric pressure 1.01 bar", "pression atmosphérique 1.01 bar"}},
        {"Patm caption",
         [&d] { return FormatPatmValue(d, 4, 2, ModeCaption); },
         {"Pressione atmosferica", "Atmospheric pressure", "Pression atmosphérique"}},
        {"Pamb",
         [&d] { return FormatPambValue(d, S, 4, 2, ModeFull); },
         {"pressione ambientale 1.96 bar", "environmental pressure 1.96 bar", "pression ambiante 1.96 bar"}},
        {"Pamb caption",
         [&d] { return FormatPambValue(d, S, 4, 2, ModeCaption); },
         {"Pressione ambientale", "Environmental pressure", "Pression ambiante"}},
        {"inert partial pressure",
         [&d] { return FormatInertPartialPressureValue(d, S, 4, 2, ModeFull); },
         {"pressione parziale gas 1.54 bar", "partial pressure 1.54 bar", "pression partielle gaz 1.54 bar"}},
        {"inert partial pressure caption and code",
         [&d] {
             // Joins the two texts so that one case covers both modes. The slash also exposes a
             // stray blank at the end of the caption, since it would appear just before it.
             return FormatInertPartialPressureValue(d, S, 4, 2, ModeCaption) + "/" +
                    FormatInertPartialPressureValue(d, S, 4, 2, ModeShortCode);
         },
         {"Pressione parziale/Pp", "Partial pressure/Pp", "Pression partielle gaz/Pp"}},
        {"oxygen",
         [&d] { return FormatGasPartialPressureValue(d, 0, S, 4, 2, ModeFull); },
         {"pressione parziale dell'ossigeno 0.41 bar", "oxygen partial pressure 0.41 bar",
          "pression partielle d'oxygène 0.41 bar"}},
        {"oxygen caption",
         [&d] { return FormatGasPartialPressureValue(d, 0, S, 4, 2, ModeCaption); },
         {"Pre.Par. O2", "Part.Pre.O2", "Pre.Par. O2"}},
        {"nitrogen",
         [&d] { return FormatGasPartialPressureValue(d, 1, S, 4, 2, ModeFull); },
         {"pressione parziale dell'azoto 1.54 bar", "nitrogen partial pressure 1.54 bar",
          "pression partielle d'azote 1.54 bar"}},
        {"nitrogen caption",
         [&d] { return FormatGasPartialPressureValue(d, 1, S, 4, 2, ModeCaption); },
         {"Pre.Par. N2", "Part.Pre.N2", "Pre.Par. N2"}},
        {"helium",
         [&d] { return FormatGasPartialPressureValue(d, 3, S, 4, 2, ModeFull); },
         {"pressione parziale gas 0.98 bar", "pressure partial gas 0.98 bar", "pression partielle gaz 0.98 bar"}},
        {"negated depth",
         [&d] { return FormatNegatedDepthValue(d, S, 7, 2, ModeFull); },
         {"profondità istantanea  -12.34 mt", "current depth  -40.51 ft", "profondeur instantanée  -12.34 mt"}},
        {"max depth",
         [&d] { return FormatMaxDepthValue(d, S, 5, 2, ModeFull); },
         {"profondità massima toccata nell'immersione corrente 20.75 mt", "max depth 68.07 ft",
          "profondeur maximale atteinte dans la plongèes courante 20.75 mt"}},
        {"max depth caption",
         [&d] { return FormatMaxDepthValue(d, S, 5, 2, ModeCaption); },
         {"Prof.Massima", "Max Depth", "Prof.Maximum"}},
        {"dive max depth",
         [&d] { return FormatDiveMaxDepthValue(d, D, 5, 2, ModeFull); },
         {"profondità massima toccata nell'immersione i-esima 30.00 mt", "max depth 98.42 ft",
          "profondeur maximale atteinte dans la plongèes i-éme 30.00 mt"}},
        {"dive max depth caption",
         [&d] { return FormatDiveMaxDepthValue(d, D, 5, 2, ModeCaption); },
         {"Prof.Massima", "Max.Depth", "Prof.Maximum"}},
        {"dive max depth at sea level",
         [&d] { return FormatDiveMaxDepthSeaLevelValue(d, D, 5, 2, ModeValueUnit); },
         {"34.43 mt", "112.96 ft", "34.43 mt"}},
        {"dive max depth corrected",
         [&d] { return FormatDiveMaxDepthCorrectedValue(d, D, 5, 2, ModeValueUnit); },
         {"27.98 mt", "91.80 ft", "27.98 mt"}},
        {"initial tank pressure",
         [&d] { return FormatInitialTankPressureValue(d, D, 5, 2, ModeFull); },
         {"Pressione nelle bombole iniziale nell'immersione corrente 196.13 bar",
          "Initial tanks pressure in the current dive 196.13 bar",
          "Pression dans les bouteilles initiale dans la plongée courante 196.13 bar"}},
        {"final tank pressure",
         [&d] { return FormatFinalTankPressureValue(d, D, 5, 2, ModeFull); },
         {"Pressione nelle bombole finale nell'immersione corrente 50.01 bar",
          "Final tanks pressure in the current dive 50.01 bar",
          "Pression dans les bouteilles finale dans la plongée courante 50.01 bar"}},
        {"initial tank volume",
         [&d] { return FormatInitialTankVolumeValue(d, D, 5, 2, ModeFull); },
         {"Volume delle bombole iniziale nell'immersione corrente 24.00 lt",
          "Initial tanks volume in the current dive 24.00 lt",
          "Volume des bouteilles initiale dans la plongée courante 24.00 lt"}},
        {"dive average ventilation",
         [&d] { return FormatDiveAverageVentilationValue(d, D, 5, 2, ModeFull); },
         {"Ventilazione media nell'immersione corrente 17.50 lt/'",
          "Average gas consumption in the current dive 17.50 lt/'",
          "Ventilation moyenne dans la plongée courante 17.50 lt/'"}},
        {"dive average temperature",
         [&d] { return FormatDiveAverageTemperatureValue(d, D, 5, 2, ModeFull); },
         {"Temperatura media nell'immersione corrente 14.25 °C", "Average temperature in the current dive 14.25 °C",
          "Température moyenne dans la plongée courante 14.25 °C"}},
        {"vertical speed",
         [&d] { return FormatVerticalSpeedValue(d, S, 5, 2, ModeFull); },
         {"velocità istantanea di variazione di quota -9.87 mt/'", "speed -32.40 ft/'",
          "vitesse instantanée de variation de profondeur -9.87 mt/'"}},
        {"vertical speed caption",
         [&d] { return FormatVerticalSpeedValue(d, S, 5, 2, ModeCaption); },
         {"Velocità v.q.", "Speed ", "Vitesse v.p."}},
        {"tank pressure",
         [&d] { return FormatTankPressureValue(d, S, 3, 0, ModeFull); },
         {"pressione istantanea nelle bombole 183 bar", "tanks pressure 183 bar",
          "pression instantanée dans les bouteilles 183 bar"}},
        {"tank pressure caption",
         [&d] { return FormatTankPressureValue(d, S, 3, 0, ModeCaption); },
         {"Pressione", "Tanks Press.", "Pres.Bout."}},
        {"temperature",
         [&d] { return FormatTemperatureValue(d, S, 4, 1, ModeFull); },
         {"temperatura Celsius istantanea 13.6 °C", "temperature 13.6 °C", "température Celsius instantanée 13.6 °C"}},
        {"temperature caption",
         [&d] { return FormatTemperatureValue(d, S, 4, 1, ModeCaption); },
         {"Temperatura", "Temperature", "Température"}},
        {"average temperature",
         [&d] { return FormatAverageTemperatureValue(d, S, 5, 2, ModeFull); },
         {"temperatura Celsius media 15.20 °C", "temperature 15.20 °C", "température Celsius moyenne 15.20 °C"}},
        {"average temperature caption",
         [&d] { return FormatAverageTemperatureValue(d, S, 5, 2, ModeCaption); },
         {"Temp.Media", "Average Temp.", "Temp.Moyen."}},
        {"ventilation",
         [&d] { return FormatVentilationValue(d, S, 4, 2, ModeFull); },
         {"ventilazione istantanea 22.50 lt/'", "current gas consumption 22.50 lt/'",
          "ventilation instantanée 22.50 lt/'"}},
        {"ventilation caption",
         [&d] { return FormatVentilationValue(d, S, 4, 2, ModeCaption); },
         {"Ventilazione", "Gas consum.", "Vent.Instan."}},
        {"observed ventilation",
         [&d] { return FormatObservedVentilationValue(d, S, 5, 2, ModeFull); },
         {"ventilazione media riscontrata nell'immersione 19.25 lt/'", "average gas consumption 19.25 lt/'",
          "ventilation moyenne relevée dans la plongée 19.25 lt/'"}},
        {"average ventilation",
         [&d] { return FormatAverageVentilationValue(d, S, 5, 2, ModeFull); },
         {"ventilazione media 18.75 lt/'", "average gas consumption 18.75 lt/'", "ventilation moyenne 18.75 lt/'"}},
        {"average ventilation caption",
         [&d] { return FormatAverageVentilationValue(d, S, 5, 2, ModeCaption); },
         {"Vent.Media", "Average gas", "Vent.Moyen."}},
        {"available reserve",
         [&d] { return FormatAvailableReserveValue(d, S, 4, 0, ModeFull); },
         {"riserva di miscela disponibile nelle bombole 1234 nlt", "gas mixture available reserve 1234 nlt",
          "réserve de mélange disponible dans les bouteilles 1234 nlt"}},
        {"available reserve caption",
         [&d] { return FormatAvailableReserveValue(d, S, 4, 0, ModeCaption); },
         {"Ris.Dispon.", "Avail.Res.", "Res.Dispon."}},
        {"mix weight",
         [&d] { return FormatMixWeightValue(d, S, 5, 3, ModeFull); },
         {"peso della miscela nelle bombole 2.345 kg", "gas mixture weight 2.345 kg",
          "poids du mélange dans les bouteilles 2.345 kg"}},
        {"mix weight caption",
         [&d] { return FormatMixWeightValue(d, S, 5, 3, ModeCaption); },
         {"Peso Mis.", "Mix weight", "Poids Mix"}},
    });
}
