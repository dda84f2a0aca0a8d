/*
 * Reads the saturation-state text and the dive-set list from bytes in memory. Both parsers first
 * cut their input with SplitLines; ParseSaturationState then passes its fields to ParseDecimal and
 * stops at the first one refused, while ParseDiveSetList keeps the lines as they are. Nothing is
 * shared between calls, so the results depend on the arguments alone.
 */
#include "profile/files/SaturationStateFile.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace profile::satstate {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Smaller values are what the writer's six decimals leave of no tension at all.
constexpr float kTensionFloor = 0.0009f;

}  // namespace

// Checks the text while copying it into `s` in the form from_chars accepts: no leading plus and a
// point as the mark. `value` is left untouched when the result is false.
bool ParseDecimal(std::string_view text, float& value) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    // The grammar is checked here: from_chars alone would take "inf" and "nan".
    std::string s;
    s.reserve(e - b);
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            s += '-';
        ++i;
    }
    // Digits on both sides of the mark are counted together, so "5," and ",5" pass while "," or a
    // lone sign does not.
    int mantissaDigits = 0;
    while (i < e && IsDigit(text[i])) {
        s += text[i++];
        ++mantissaDigits;
    }
    if (i < e && (text[i] == '.' || text[i] == ',')) {
        s += '.';
        ++i;
        while (i < e && IsDigit(text[i])) {
            s += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    bool negativeExponent = false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        s += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            s += text[i++];
        }
        int exponentDigits = 0;
        while (i < e && IsDigit(text[i])) {
            s += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over refuses the text, as in "1.2.3" or "12 kg".
    if (i != e)
        return false;
    double d = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The sign of the exponent tells the two cases apart: "1e-400" becomes 0 and "1e400" is
    // refused.
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double is no tension; too large is refused.
        if (!negativeExponent)
            return false;
        value = 0;
        return true;
    }
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d))
        return false;
    // Tested before narrowing, because converting a double beyond the float range is undefined.
    // "1e39" is a valid double but stops here.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    value = static_cast<float>(d);
    return true;
}

// Empty lines between line ends are kept, but a final line end adds none: "a\r\n\r\nb\n" gives
// "a", "" and "b".
std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

StateParse ParseSaturationState(std::string_view bytes) {
    StateParse r;
    const std::vector<std::string> lines = SplitLines(bytes);
    // Clears the state as well, so that values read before the problem do not reach the caller.
    auto fail = [&r](StateProblem p, int line) {
        r.Problem = p;
        r.Line = line;
        r.State = SaturationState{};
        return r;
    };
    // The line reported is the first one missing: 1 for empty input, 2 when only the pressure is
    // there.
    if (lines.size() < 2)
        return fail(StateProblem::TooShort, static_cast<int>(lines.size()) + 1);
    // A state with no pressure or density would give the next profile an impossible surface.
    if (!ParseDecimal(lines[0], r.State.SitePressure) || !(r.State.SitePressure > 0))
        return fail(StateProblem::BadSitePressure, 1);
    if (!ParseDecimal(lines[1], r.State.WaterDensity) || !(r.State.WaterDensity > 0))
        return fail(StateProblem::BadWaterDensity, 2);
    for (std::size_t m = 0; m < kMethods && m + 2 < lines.size(); ++m) {
        const std::string_view row = lines[m + 2];
        std::size_t start = 0;
        // `<=` lets the empty field after a closing TAB be read as 0; `start` then passes the
        // row's end and the loop stops. "1,5\t\t2" gives 1.5, 0 and 2.
        for (std::size_t c = 0; c < kCompartments && start <= row.size(); ++c) {
            std::size_t tab = row.find('\t', start);
            if (tab == std::string_view::npos)
                tab = row.size();
            const std::string_view field = row.substr(start, tab - start);
            start = tab + 1;
            // A blank field has to be recognised here because ParseDecimal refuses text without
            // digits.
            bool empty = true;
            for (char ch : field)
                empty = empty && IsBlank(ch);
            float v = 0;
            if (!empty && !ParseDecimal(field, v))
                return fail(StateProblem::BadTension, static_cast<int>(m) + 3);
            r.State.Tensions[m][c] = std::fabs(v) > kTensionFloor ? v : 0.0f;
        }
    }
    return r;
}

DiveSetList ParseDiveSetList(std::string_view bytes) {
    DiveSetList list;
    std::vector<std::string> lines = SplitLines(bytes);
    // Taken before the cut, so 60 lines give a LineCount of 60 with 51 entries.
    list.LineCount = lines.size();
    if (lines.size() > kMaxSetEntries)
        lines.resize(kMaxSetEntries);
    list.Entries = std::move(lines);
    return list;
}

}  // namespace profile::satstate
