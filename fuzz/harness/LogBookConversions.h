#pragma once
// The conversions a CSV logbook reader is handed, for harnesses: the fixed-width texts pass through as they are
// (their layout is FormatNumberText's own, which is not linked) and a timestamp yyyymmddhhnnss counts its
// two-digit fields.
#include <string>

#include "import/divelog/LogBookCsvReader.h"
#include "vcl/SysUtils.h"

inline imports::LogBookCsvConversions HarnessLogBookConversions() {
    imports::LogBookCsvConversions c;
    c.FormatNumber = [](const std::string& text, unsigned, unsigned, const std::string&) { return text; };
    c.TimestampToSeconds = [](const std::string& timestamp) {
        std::string text = timestamp;
        if (text.size() < 14)
            text.append(14 - text.size(), '0');
        double seconds = 0;
        for (std::size_t at = 0; at + 2 <= 14; at += 2)
            seconds = seconds * 100 + vcl::StrToInt(text.substr(at, 2));
        return seconds;
    };
    c.StrictNumber = [](const std::string& text) { return vcl::StrToFloat(text); };
    c.GeneralFloatText = [](double value) { return vcl::FloatToStr(value); };
    return c;
}
