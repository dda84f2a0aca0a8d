// The summary of a method's constants: its lines in order, the columns of its two tables by method kind, and
// the three languages of its sentences.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstants.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/methods/MethodConstantsSummary.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

// Fills the tables and the pressure unit that the summary reads, then gives the tests short ways
// to simulate a method and to look at single lines of the shared result buffer.
class MethodConstantsSummary : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        CopyRevision6Tables();
        GasMixtureTable.InertComponent = GasNitrogen;
        GasMixtureTable.UsedMixtureTexts[0] = "Aria";
        shared::State().PressureUnit.UnitIndex = 2;  // bar
        ApplyPressureUnit();
    }
    // The run object is dropped at the end, yet the summary is built later from the method number
    // alone: what it needs stays in the shared state. The constants must be prepared before the
    // run begins.
    void Run(int m) {
        PrepareMethodConstants(m);
        MethodConstantsRun run = BeginMethodConstants(m, ConstantsInertFraction());
        SimulateAllDepths(run);
    }
    // Returns a reference into the shared buffer, so the text behind it changes with the next
    // summary built. The index must not be negative, as it is cast without a check.
    static const std::string& Line(int l) {
        return profile::State().MethodConstantsResults.ConstantsLines[static_cast<size_t>(l)];
    }
    // Counts tabs, not columns. A compartment line has no closing tab, so 14 columns give 13; a
    // depth line ends with one, so 7 columns give 7.
    static int Columns(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), '\t')); }
};

TEST_F(MethodConstantsSummary, MethodOneLineByLine) {
    Run(1);
    const int last = BuildConstantsSummary(1);
    // 5 compartment rows from line 17, the depth heading at 23, 20 stop rows from 26, two empty lines.
    EXPECT_EQ(last, 47);
    EXPECT_EQ(Line(0), "Valori calcolati con formule iterative approssimate, con intervallo di calcolo  10 sec, ");
    EXPECT_EQ(Line(2),
              "applicando il metodo qui convenzionalmente denominato metodo Hld5 (applicato a 5 compartimenti "
              "con tempo di emisaturazione da 5.00 a 75.00 min).");
    EXPECT_EQ(Line(4), "Aria");
    // 1.0130 bar is the surface pressure of 1.033 kg/cm² times 0.980665.
    EXPECT_EQ(Line(6),
              "I calcoli sono sviluppati tenendo conto dei parametri fissi pressione atmosferica 1.0130 bar, "
              "peso specifico dell'acqua 1.025 kg/lt, ");
    EXPECT_EQ(Line(7),
              "percentuale in volume di azoto (N2)  nella miscela 78.00 %, differenza pressoria tra le soste di "
              "decompressione 0.301 bar (3 mam)");
    EXPECT_EQ(Line(8),
              "velocità di discesa 23.0 mt/min, massima pressione d'immersione prevista 6.746 bar (57 mam) ed il "
              "numero massimo di soste "
              "possibile è  5 .");
    EXPECT_EQ(Line(14), "Cpt\tTE\t K\tGc\tRc\tGc%\tMo\tDM\ta\tb\ta(te)\tb(te)\tMo(te)\tDM(te)");
    EXPECT_EQ(Line(15), "n°\tmin\t 1/sec\tbar\tinc\t%\tbar\tinc\tbar\t1/inc\tbar\t1/inc\tbar\tinc");
    // a is M0 less DM x 1.033, a hair below zero for a Haldanian method: cut to zero, it shows no minus.
    EXPECT_EQ(Line(17),
              " 1\t  5.00\t 0.00231\t2.197\t3.169\t  0.0\t 3.21\t3.169\t 0.00\t0.315\t 1.14\t0.557\t 2.96\t1.792");
    EXPECT_EQ(Line(23), "so \tprof\tcs(i)\tcs(c)\ts%(c)\tVr(i)\tVr(c)\t");
    EXPECT_EQ(Line(24), "n°\tmam\tmin\tmin\t%\tmt/'\tmt/'\t");
    // Stops 0 to 3 lie above the first table depth; stop 4 (12 m) shows depth row 0.
    EXPECT_EQ(Line(29), " 3\t 9.0\t------\t------\t------\t 10.0\t0.0\t");
    EXPECT_EQ(Line(30), " 4\t12.0\t163.00\t162.83\t  0.10\t 10.0\t0.0\t");
    // The percentage is the first time less the second, over the first. The second is a whole
    // number of 10 s steps, here 410 s or 6.833 min, so 100 x (5 - 6.833) / 5 gives -36.66.
    EXPECT_EQ(Line(45), "19\t57.0\t  5.00\t  6.83\t-36.66\t 10.0\t0.0\t");
    // These empty lines separate the blocks. An extra or missing line in a block shifts the ones
    // after it, so the fixed indexes used in this test would fail as well.
    for (int l : {3, 5, 9, 13, 16, 22, 25, 46, 47})
        EXPECT_EQ(Line(l), "") << l;
    // Nothing is written past the index that was returned.
    EXPECT_EQ(Line(48), "");
}

// No method is simulated here: the columns depend on the method's kind and its table flags, so the
// copied tables are enough.
TEST_F(MethodConstantsSummary, ColumnsFollowTheKindOfMethod) {
    struct Case {
        int method;
        int compartmentColumns;  // tabs: columns less one
        int depthColumns;
        std::string rateHeading;
    } cases[] = {
        {1, 13, 7, " K"},    // derived M-values: critical gradient, ratio and percentage
        {3, 11, 6, " K"},    // published M-values: their M0 instead, and no safety-curve column
        {12, 13, 7, " Kn"},  // non-Haldanian
    };
    for (const Case& c : cases) {
        // Headings and value rows are built by the same function in different modes. Both are
        // counted, because a column dropped in only one of them would put the figures under the
        // wrong headings.
        const std::string heading = CompartmentTableLine(c.method, 0, ModeShortCode);
        EXPECT_EQ(Columns(heading), c.compartmentColumns) << c.method;
        EXPECT_EQ(Columns(CompartmentTableLine(c.method, 0, ModeValue)), c.compartmentColumns) << c.method;
        // The tabs on both sides make the search match a whole column, so a heading of Kn does not
        // pass for K.
        EXPECT_NE(heading.find("\t" + c.rateHeading + "\t"), std::string::npos) << c.method;
        EXPECT_EQ(Columns(DepthTableLine(c.method, 0, ModeShortCode)), c.depthColumns) << c.method;
        EXPECT_EQ(Columns(DepthTableLine(c.method, 5, ModeValue)), c.depthColumns) << c.method;
    }
    // One column stands in for three, which takes the 14 columns of a derived method to 12, hence
    // the 11 tabs above.
    EXPECT_NE(CompartmentTableLine(3, 0, ModeShortCode).find("\tMo(t)\t"), std::string::npos);
    // Without the table's ascent speeds the column goes.
    DecoMethodTable.ShowsTableAscentRate[1] = 0;
    // Only Vr(i) disappears, and Vr(c) stays. The flag is cleared after the loop because the case
    // of method 1 counts on all seven columns.
    EXPECT_EQ(DepthTableLine(1, 0, ModeShortCode), "so \tprof\tcs(i)\tcs(c)\ts%(c)\tVr(c)\t");
}

TEST_F(MethodConstantsSummary, SentencesInTheThreeLanguages) {
    Run(12);
    struct Case {
        int line;
        std::array<std::string, 3> prefix;
    } cases[] = {
        {0,
         {"Valori calcolati con formule iterative approssimate, con intervallo di calcolo ",
          "Values calculate with approximated iterative formulas, with interval of reading ",
          "Valeurs calculées avec formules itératives approximatives, avec intervalle de calcul "}},
        {1,
         {"utilizzando un algoritmo di calcolo di tipo non Haldaniano (cioè non esponenziale sia in saturazione che in "
          "desovrasaturazione),",
          "using an algorithm of calculation not of Haldanian type (it mean not perfectly exponential boyh in "
          "saturation that in desaturation)),",
          "utilisant un algorythme de calcul de type non haldanien (c'est à dire non exponentiel aussi bien en "
          "saturation qu'en désursaturation),"}},
        {2,
         {"applicando il metodo qui convenzionalmente denominato ", "applying the conventionally method called ",
          "appliquant la méthode qui sera ici conventionnellement dénomée "}},
        {6,
         {"I calcoli sono sviluppati tenendo conto dei parametri fissi ",
          "The calculation is develop with the fixed parameters ",
          "Les calculs sont développés en tenant compte des paramètres fixes "}},
        {7, {"percentuale in volume di ", "percentage of volume ", "pourcentage en volume de "}},
        {10,
         {"Essendo state impiegate nel calcolo delle tensioni delle formule iterative approssimate invece delle "
          "formule analitiche esatte, ",
          "During the calculation of the tensions you have used  approximate iterative formulas instead of the exact "
          "analytical formulas, ",
          "Ayant été employées des formules itératives approximatives dans le calcul des tensions au lieu des "
          "formules analytiques exactes, "}},
        {11, {"il massimo errore in eccesso riscontrato è ", "max error on exces ", "erreur en excès max "}},
        {12, {"il massimo errore in difetto riscontrato è ", "max error on difect ", "erreur en défaut max "}},
    };
    for (int l = 0; l < 3; ++l) {
        // The language is applied while the lines are built, so the summary has to be rebuilt
        // after each change. Only the start of each line is compared, which leaves out the figures
        // and names that follow.
        shared::State().Language.LanguageIndex = l;
        BuildConstantsSummary(12);
        for (const Case& c : cases)
            EXPECT_EQ(Line(c.line).substr(0, c.prefix[l].size()), c.prefix[l]) << c.line << ", language " << l;
    }
    // The Haldanian wording of line 1.
    shared::State().Language.LanguageIndex = 1;
    // Method 1 has not been simulated in this test, so only the sentence that depends on its kind
    // is checked, not its figures.
    BuildConstantsSummary(1);
    EXPECT_EQ(Line(1),
              "using an algorithm of calculation of Haldanian type (it mean  perfectly exponential boyh in "
              "saturation that in desaturation),");
}

TEST_F(MethodConstantsSummary, AStopStepOtherThanThreeMetresStaysInsideItsTablesAndTheBuffer) {
    // Method 10 steps 1 m: stops beyond its depth rows and its 21 ascent entries show dashes.
    DecoMethodTableData& t = DecoMethodTable;
    // Stops 0 to 57 at 1 m each down to 57 m, both ends included; with a 3 m step the same depth
    // gives 57 / 3 + 1 = 20 rows.
    EXPECT_EQ(DepthTableRowCount(10), 58);
    // The dashes keep all seven columns in place, so the row still lines up with its heading.
    EXPECT_EQ(DepthTableLine(10, 57, ModeValue), "57\t57.0\t------\t------\t------\t-----\t---\t");
    // A step so small that the rows outrun the buffer: the last line keeps being overwritten.
    t.StopStepDepth[10] = 0.1f;
    // About 570 stop rows would be needed for 57 m in steps of 0.1 m. The returned index stops at
    // the last slot of the buffer, so a caller can still use it to read a line.
    EXPECT_EQ(BuildConstantsSummary(10), ConstantsLineCapacity - 1);
}

}  // namespace
