/*
 * Builds the text summary of a method's constants as lines in the working results: sentences on
 * the calculation and its parameters, the largest errors, a table of compartments and a table of
 * depths. Each table has one function that makes its heading, unit and value rows from the same
 * list of columns, chosen by the label mode, so the columns agree. The summary is written from top
 * to bottom through a small writer that keeps the position, and the index of the last line is
 * returned. It reads what a run has left, so the constants have to be computed first.
 */
#include "profile/methods/MethodConstantsSummary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MethodConstantsResults.h"
#include "profile/report/TableLabels.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

std::size_t At(int i) {
    return static_cast<std::size_t>(i);
}

// Texts that a value follows end in a space, because the value is appended directly; the algorithm
// texts end without one, since a comma comes next. The order is Italian, English, French.
const Text3 kComputedWith{"Valori calcolati con formule iterative approssimate, con ",
                          "Values calculate with approximated iterative formulas, with ",
                          "Valeurs calculées avec formules itératives approximatives, avec "};
const Text3 kHaldanianAlgorithm{
    "utilizzando un algoritmo di calcolo di tipo Haldaniano (cioè perfettamente esponenziale sia in saturazione che "
    "in desovrasaturazione)",
    "using an algorithm of calculation of Haldanian type (it mean  perfectly exponential boyh in saturation that in "
    "desaturation)",
    "utilisant un algorythme de calcul de type Haldanien (c'est à dire parfaitement exponentiel aussi bien "
    "saturation qu'en désursaturation)"};
const Text3 kNonHaldanianAlgorithm{
    "utilizzando un algoritmo di calcolo di tipo non Haldaniano (cioè non esponenziale sia in saturazione che in "
    "desovrasaturazione)",
    "using an algorithm of calculation not of Haldanian type (it mean not perfectly exponential boyh in saturation "
    "that in desaturation))",
    "utilisant un algorythme de calcul de type non haldanien (c'est à dire non exponentiel aussi bien en saturation "
    "qu'en désursaturation)"};
const Text3 kApplying{"applicando il metodo qui convenzionalmente denominato ",
                      "applying the conventionally method called ",
                      "appliquant la méthode qui sera ici conventionnellement dénomée "};
const Text3 kFixedParameters{"I calcoli sono sviluppati tenendo conto dei parametri fissi ",
                             "The calculation is develop with the fixed parameters ",
                             "Les calculs sont développés en tenant compte des paramètres fixes "};
const Text3 kVolumePercentage{"percentuale in volume di ", "percentage of volume ", "pourcentage en volume de "};
const Text3 kIterativeErrors{
    "Essendo state impiegate nel calcolo delle tensioni delle formule iterative approssimate invece delle formule "
    "analitiche esatte, ",
    "During the calculation of the tensions you have used  approximate iterative formulas instead of the exact "
    "analytical formulas, ",
    "Ayant été employées des formules itératives approximatives dans le calcul des tensions au lieu des formules "
    "analytiques exactes, "};

// Stops above the first table depth (12 m) have no no-decompression row.
constexpr int kStopsAboveTable = 4;

// The line buffer with its counter: past the last line every further line overwrites it.
class SummaryWriter {
public:
    // Keeps a reference to the caller's array, which must outlive the writer.
    explicit SummaryWriter(std::array<std::string, ConstantsLineCapacity>& lines) : lines_(lines) {}
    void Put(std::string text) {
        lines_[At(line_)] = std::move(text);
        Next();
    }
    // A skipped line is not written, so it is empty only because the buffer was cleared
    // beforehand. The position stops at index 395 and never leaves the array.
    void Next() {
        if (line_ + 1 < ConstantsLineCapacity)
            ++line_;
    }
    int Line() const { return line_; }

private:
    std::array<std::string, ConstantsLineCapacity>& lines_;
    int line_ = 0;
};

// A value column of the depth table that has no row to show: dashes as wide as the value.
std::string Dashes(unsigned width) {
    return std::string(width, '-');
}

}  // namespace

std::string CompartmentTableLine(int m, int c, LabelMode mode) {
    const DecoMethodTableData& t = DecoMethodTable;
    const std::size_t mi = At(m);
    const std::string tab = "\t";
    // Tabs separate the cells and the last cell has none after it. The conditions below depend on
    // the method and not on the mode, so heading, units and values get the same columns.
    std::string line = FormatCompartmentNumberValue(c, 2, 0, mode) + tab + FormatHalfTimeValue(m, c, 6, 2, mode) + tab;
    line += " " + (t.NonHaldanian[mi] == 1 ? FormatKnValue(c, 7, 5, mode) : FormatKValue(c, 7, 5, mode)) + tab;
    // Without published M-values there are three columns, for critical gradient, ratio and
    // percentage; with them a single column shows M0 in msw.
    if (t.PublishedMValues[mi] == 0)
        line += FormatCriticalGradientValue(m, c, 5, 3, mode) + tab + FormatCriticalRatioValue(m, c, 5, 3, mode) + tab +
                FormatCriticalGradientPercentValue(m, c, 5, 1, mode) + tab;
    else
        line += FormatM0MswValue(m, c, 6, 3, mode) + tab;
    line += FormatM0Value(m, c, 5, 2, mode) + tab + FormatDMValue(m, c, 5, 3, mode) + tab +
            FormatInterceptAValue(m, c, 5, 2, mode) + tab + FormatSlopeBValue(m, c, 5, 3, mode) + tab;
    // The constants that follow from the half-time alone stand beside the computed ones for
    // comparison.
    line += FormatAOfHalfTimeValue(m, c, 5, 2, mode) + tab + FormatBOfHalfTimeValue(m, c, 5, 3, mode) + tab +
            FormatM0OfHalfTimeValue(m, c, 5, 2, mode) + tab + FormatDMOfHalfTimeValue(m, c, 5, 3, mode);
    return line;
}

std::string DepthTableLine(int m, int i, LabelMode mode) {
    const DecoMethodTableData& t = DecoMethodTable;
    const std::size_t mi = At(m);
    const std::string tab = "\t";
    const bool values = mode == ModeValue;
    // Depth row r of stop i: stop i lies at 3 i metres and row 0 at 12 m. A stop without a row (above 12 m, or
    // beyond the method's table with a stop step other than 3 m) shows dashes; heading and units show as usual.
    const int r = i - kStopsAboveTable;
    const int depths = std::clamp(static_cast<int>(t.NoDecoDepthCount[mi]), 0, NoDecoRowCapacity);
    const bool noRow = values && (r < 0 || r >= depths);
    // Stop 10 gives r = 6, the row of 30 m. Heading and unit rows are asked for with i = 0, which
    // gives r = -4, and the clamp turns that into a valid index.
    const int row = std::clamp(r, 0, NoDecoRowCapacity - 1);
    std::string line = FormatStopNumberValue(i, 2, 0, mode) + tab + FormatStopDepthValue(m, i, 4, 1, mode) + tab;
    // The safety times are shown only where the M-values were built from them; a method with
    // published values has no such column.
    if (t.PublishedMValues[mi] == 0)
        line += (noRow ? Dashes(6) : FormatSafetyNoDecoValue(m, row, 6, 2, mode)) + tab;
    line += (noRow ? Dashes(6) : FormatComputedNoDecoValue(m, row, 6, 2, mode)) + tab;
    line += (noRow ? Dashes(6) : FormatNoDecoDeviationValue(m, row, 6, 2, mode)) + tab;
    // The ascent-speed tables have 21 entries; a stop beyond them has none to show.
    const bool noBand = values && i >= AscentBandCapacity;
    // The heading and unit modes never take the dashes, so they need a valid band whatever the
    // stop.
    const int band = std::clamp(i, 0, AscentBandCapacity - 1);
    if (t.ShowsTableAscentRate[mi] == 1)
        line += (noBand ? Dashes(5) : FormatAscentRateValue(m, band, 5, 1, mode)) + tab;
    line += (noBand ? Dashes(3) : FormatComputedAscentRateValue(m, band, 3, 1, mode)) + tab;
    return line;
}

int DepthTableRowCount(int m) {
    const DecoMethodTableData& t = DecoMethodTable;
    const std::size_t mi = At(m);
    const int depths = std::clamp(static_cast<int>(t.NoDecoDepthCount[mi]), 0, NoDecoRowCapacity);
    const long double step = t.StopStepDepth[mi];
    // Without depths there is no last row to read, and a step of 0 or less cannot divide the
    // depth.
    if (depths == 0 || step <= 0)
        return 0;
    // The last row of the table is taken as the deepest.
    const long double deepest = t.NoDecoDepth[mi][At(depths - 1)];
    // The surface, stop 0, counts as a row: 39 m in steps of 3 m give 13 + 1 = 14 rows. A
    // remainder smaller than a step adds none.
    return vcl::SaturatedTrunc(std::floor(deepest / step) + 1);
}

int BuildConstantsSummary(int m) {
    const DecoMethodTableData& t = DecoMethodTable;
    GasMixtureTableRecord& g = GasMixtureTable;
    const std::size_t mi = At(m);
    std::array<std::string, ConstantsLineCapacity>& lines = profile::State().MethodConstantsResults.ConstantsLines;
    // Clears the whole buffer, so that a shorter summary leaves no lines of a longer one behind it
    // and skipped lines come out empty.
    for (std::string& line : lines)
        line.clear();
    SummaryWriter w(lines);

    w.Put(Pick(kComputedWith) + FormatCalcIntervalValue(3, 0, ModeFull) + ", ");
    w.Put(Pick(t.NonHaldanian[mi] == 1 ? kNonHaldanianAlgorithm : kHaldanianAlgorithm) + ",");
    w.Put(Pick(kApplying) + t.MethodDescription[mi] + ".");
    w.Next();
    w.Put(g.UsedMixtureTexts[At(g.CurrentMixture)]);
    w.Next();
    w.Put(Pick(kFixedParameters) + FormatSurfacePressureValue(1, 4, ModeFull) + ", " +
          FormatMethodWaterDensityValue(1, 3, ModeFull) + ", ");
    // The mixture and gas to describe are set in the global mixture table first, since
    // FormatMixPercentValue is passed neither. They stay set after the summary is built.
    g.DescribedMixtureIndex = g.CurrentMixture;
    g.DescribedGasIndex = g.InertComponent;
    const std::size_t gas = At(g.InertComponent);
    w.Put(Pick(kVolumePercentage) + g.GasComponentNames[At(CurrentLanguage())][gas] + " (" +
          g.GasComponentSymbols[gas] + ") " + FormatMixPercentValue(5, 2, ModeFull) + ", " +
          FormatStopPressureStepValue(m, 5, 3, ModeFull) + FormatMswValue(m, 1, 0, ModeFull));
    // The descent rate of the simulated dives heads the line of the deepest pressure.
    w.Put(FormatDescentRateValue(m, 4, 1, ModeFull) + ", " + FormatMaxDivePressureValue(1, 3, ModeFull) +
          FormatMaxDivePressureMswValue(m, 1, 0, ModeFull) + ")" + FormatMaxStopCountValue(m, 2, 0, ModeFull) + ".");
    w.Next();
    w.Put(Pick(kIterativeErrors));
    w.Put(FormatMaxErrorOverValue(10, 9, ModeFull) + FormatErrorCompartmentOverValue(2, 0, ModeFull) +
          FormatErrorDepthOverValue(4, 2, ModeFull) + FormatErrorTimeOverValue(4, 2, ModeFull) + ",");
    w.Put(FormatMaxErrorUnderValue(10, 9, ModeFull) + FormatErrorCompartmentUnderValue(2, 0, ModeFull) +
          FormatErrorDepthUnderValue(4, 2, ModeFull) + FormatErrorTimeUnderValue(4, 2, ModeFull) + ".");
    w.Next();

    w.Put(CompartmentTableLine(m, 0, ModeShortCode));
    w.Put(CompartmentTableLine(m, 0, ModeUnit));
    w.Next();
    // Held to the capacity, so the count in the table cannot lead past the compartment arrays.
    const int compartments = std::clamp(static_cast<int>(t.CompartmentCount[mi]), 0, CompartmentCapacity);
    for (int c = 0; c < compartments; ++c)
        w.Put(CompartmentTableLine(m, c, ModeValue));
    w.Next();

    w.Put(DepthTableLine(m, 0, ModeShortCode));
    w.Put(DepthTableLine(m, 0, ModeUnit));
    w.Next();
    // A count of 0 leaves the depth table with its heading and units alone.
    const int rows = DepthTableRowCount(m);
    for (int i = 0; i < rows; ++i)
        w.Put(DepthTableLine(m, i, ModeValue));
    // Two empty lines close the summary; the second is its last line.
    w.Next();
    // An index, not a count: 16 compartments and 14 depth rows give 22 + 16 + 14 = 52, which means
    // 53 lines in use. A full buffer gives 395.
    return w.Line();
}

}  // namespace profile
