/*
 * Parses the two files of the user's model from their bytes, with no file access and no reporting.
 * DecoModelFileName gives the name to open, and ParseDecoModel needs that same name again to
 * recognise the identifier line. Parsing first collects half-time, a and b row by row, then
 * derives K, DM and M0 once all rows are in. A caller must test Problem before Count, because a
 * bad line returns with the earlier rows still counted and their derived values still zero.
 */
#include "profile/methods/DecoModelText.h"

#include <cmath>
#include <vector>

#include "common/Units.h"
#include "profile/files/DecimalField.h"
#include "profile/methods/TensionCompanionText.h"

using namespace common;

namespace profile {

namespace {

// bar to kg/cm2, and the sea-level pressure in kg/cm2 at which the model's M0 is taken.
constexpr long double kBarToKgCm2 = 1.019718726868986L;
constexpr long double kSurfacePressure = units::SeaLevelKgCm2L;
const long double kLn2 = std::log(2.0L);

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string DecoModelFileName(std::string_view pointerBytes, bool& refused) {
    refused = false;
    const std::vector<std::string_view> lines = SplitTextLines(pointerBytes, 1);
    if (lines.empty() || lines[0].empty())
        return "";
    const std::string_view name = lines[0];
    // The length 4 is given so that the zero byte counts among the characters searched for;
    // without it the view would end before that byte.
    refused =
        name == "." || name == ".." || name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos;
    return refused ? "" : std::string(name);
}

DecoModelValues ParseDecoModel(std::string_view modelBytes, std::string_view modelFileName) {
    DecoModelValues result;
    bool found = false;
    float a[DecoModelRowCapacity]{}, b[DecoModelRowCapacity]{};
    for (std::string_view line : SplitTextLines(modelBytes, static_cast<std::size_t>(-1))) {
        if (!line.empty() && line[0] == '#')
            continue;
        // The line is looked for inside the file name, not the reverse: "DECK" identifies
        // "DECK.txt". An empty line is kept out because it would be found in any name.
        if (!line.empty() && modelFileName.find(line) != std::string_view::npos) {
            found = true;
            continue;
        }
        // Lines before the identifier are passed over unparsed, so free text there cannot spoil
        // the model. The Count test also keeps the row index inside the arrays.
        if (!found || result.Count >= DecoModelRowCapacity || line == "DATA_END" || Blank(line))
            continue;
        float fields[3];
        std::size_t start = 0;
        for (int f = 0; f < 3; ++f) {
            if (start > line.size()) {
                result.Problem = DecoModelProblem::BadData;
                return result;
            }
            const std::size_t end = line.find('\t', start);
            const std::string_view field =
                line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            // Going one past the end marks that no field is left. "5", TAB, "1" has size 3, so
            // start becomes 4 and the third field is refused as missing; with a TAB after the "1"
            // start equals the size and an empty field is read instead.
            start = end == std::string_view::npos ? line.size() + 1 : end + 1;
            if (!ReadDecimalField(field, fields[f])) {
                result.Problem = DecoModelProblem::BadData;
                return result;
            }
        }
        // A half-time or b of 0 leaves nothing to divide by; below 0 they describe no compartment.
        if (!(fields[0] > 0) || !(fields[2] > 0)) {
            // The comparisons are negated so that a NaN, which fails every comparison, ends here
            // too.
            result.Problem = DecoModelProblem::BadData;
            return result;
        }
        result.HalfTime[result.Count] = fields[0];
        a[result.Count] = fields[1];
        b[result.Count] = fields[2];
        ++result.Count;
    }
    if (!found) {
        result.Problem = DecoModelProblem::NoIdentifier;
        return result;
    }
    if (result.Count == 0) {
        result.Problem = DecoModelProblem::BadData;
        return result;
    }
    for (int c = 0; c < result.Count; ++c) {
        // Worked through for half-time 5, a = 1 and b = 0.5: m0Bar is 1.0197, K is 0.6931 / 300 =
        // 0.00231, DM is 2 and M0 is 2 x 1.033 + 1.0197, about 3.086.
        const float m0Bar = static_cast<float>(a[c] * kBarToKgCm2);
        result.K[c] = static_cast<float>(kLn2 / (result.HalfTime[c] * 60.0L));
        result.DM[c] = static_cast<float>(1.0L / b[c]);
        result.M0[c] = static_cast<float>(result.DM[c] * kSurfacePressure + m0Bar);
        // A positive b can still be too small to invert: 1e-39 gives 1e39, beyond the range of a
        // float.
        if (!std::isfinite(result.K[c]) || !std::isfinite(result.DM[c]) || !std::isfinite(result.M0[c])) {
            result.Problem = DecoModelProblem::BadData;
            result.Count = 0;
            return result;
        }
    }
    return result;
}

}  // namespace profile
