#pragma once
// The day answers in the data a filled electronic dive form saves: a plain line scan, no XML parser. An element
// is found by its closing tag; its value is what stands between the line's first character and that tag, which
// holds once every ">" of the text begins a new line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dl7/DayAnswers.h"

namespace research {

// One answer found: the day-form field it sets and its value, converted.
struct DayFormXmlValue {
    int Field = 0;
    std::string Value;
};

struct DayFormXmlScan {
    // The text named the form's elements, or began as an XML declaration or with a short first line: it was
    // split at each ">" before the scan.
    bool Rewritten = false;
    // In the order found: a later value of the same field overwrites an earlier one.
    std::vector<DayFormXmlValue> Values;
};

// The item of a day answer's list a code stands for (dl7::DayAnswerOfCode), or nothing.
using DayCodeItem = std::function<std::optional<std::string>(dl7::DayAnswer, const std::string&)>;

// Scans the data file's whole text. `toInt` reads a one-character code (the program's number conversion, which
// tells of a character that is not a digit); `codeItem` gives a code's item (without it codes stay digits).
DayFormXmlScan ScanFilledDayFormText(const std::string& text, const std::function<int(const std::string&)>& toInt,
                                     const DayCodeItem& codeItem = {});

}  // namespace research
