/*
 * Cuts, pads and reformats values as plain text, and turns them into numbers with the conversion
 * error caught here, so that a caller gets 0 instead of an exception.
 */
#include "import/xml/XmlDialectText.h"

#include <cmath>

#include "common/NumberConversion.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

std::string CutText(const std::string& text, int first, int count) {
    // Both signs are tested before the casts: a negative count would turn into a huge size and
    // take the whole rest of the text.
    if (first < 1 || count <= 0 || static_cast<std::size_t>(first) > text.size())
        return {};
    return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}

std::string PadFront(const std::string& text, std::size_t width, char pad) {
    return text.size() >= width ? text : std::string(width - text.size(), pad) + text;
}

std::string OneDecimalComma(const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    return text.substr(0, point) + "," + text.substr(point + 1, 1);
}

std::string DepthValueText(const std::string& value) {
    std::string depth = value;
    // "18" becomes "18,0" and "18.37" becomes "18,3"; "18,37" has no point, so it comes back with
    // both decimals.
    if (depth.find_first_of(".,") == std::string::npos)
        depth += ",0";
    return OneDecimalComma(depth);
}

std::string WholeNumberText(double value) {
    // Casting a double beyond the range of long long is undefined; NaN fails the comparison too
    // and gives 0.
    return vcl::IntToStr(std::fabs(value) < 1e15 ? static_cast<long long>(value) : 0);
}

int ValueToInt(const std::string& value) {
    try {
        return TextToInt(value, "");
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

float ValueToFloat(const std::string& value) {
    if (value.empty())
        return 0;
    try {
        return TextToFloat(value);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

double ValueToDouble(const std::string& value) {
    if (value.empty())
        return 0;
    try {
        return TextToDouble(value);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

}  // namespace imports
