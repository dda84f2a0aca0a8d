/*
 * Drops the display part of a stored line, cuts the rest at TABs into quoted values, and joins
 * them again in a uniform quoted form. Values absent from a short line stay empty but still appear
 * in Rebuilt.
 */
#include "profile/files/StoredProfileLine.h"

namespace profile {

StoredLine SplitStoredLine(std::string_view line) {
    StoredLine out;
    out.Line = line.size() > StoredDisplayWidth ? std::string(line.substr(StoredDisplayWidth)) : std::string();
    std::size_t at = 0;
    for (int i = 0; i < StoredValueCount; ++i) {
        // The last value is not cut at a TAB; it takes the whole remainder.
        const std::size_t tab = i + 1 < StoredValueCount ? out.Line.find('\t', at) : std::string::npos;
        std::string v = out.Line.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
        // A value is its text between the quotes; "" and anything shorter stand for an empty one.
        v = v.size() > 2 ? v.substr(1, v.size() - 2) : std::string();
        out.Values[static_cast<std::size_t>(i)] = v;
        if (tab == std::string::npos)
            break;
        at = tab + 1;
    }
    for (int i = 0; i + 1 < StoredValueCount; ++i)
        out.Rebuilt += "\"" + out.Values[static_cast<std::size_t>(i)] + "\"\t";
    out.Rebuilt += "\"" + out.Values[StoredValueCount - 1] + "\"";
    return out;
}

}  // namespace profile
