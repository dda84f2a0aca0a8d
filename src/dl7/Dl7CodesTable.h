#pragma once
// The mechanism the DL7 table converters share: a table of coded answers, read in both directions. Only the
// converters' own sources use it.
#include <span>
#include <string>

namespace dl7 {

// One answer: its code and its texts in Italian, English and French (all three empty for an unanswered field).
struct CodeRow {
    int Code;
    const char* It;
    const char* En;
    const char* Fr;
};

// An older or alternative wording, read as the Italian text of a row before anything else.
struct AltLabel {
    const char* Label;
    const char* Italian;
};

struct CodeTable {
    std::span<const CodeRow> Rows;  // ascending codes, one row per code
    std::span<const AltLabel> Labels;
    const char* EmptyResult;  // what an empty text gives
    const char* Default;      // what a text matching no row gives
    // A text no row matches that passes this test gives `PartialCode` (gas names written as a mix).
    bool (*PartialMatch)(const std::string& text) = nullptr;
    int PartialCode = 0;
};

struct Conversion {
    std::string Result;
    const CodeRow* Row = nullptr;  // the row shown, in the code direction only
};

// A code of the table gives its row's text in the current language and leaves the row's three texts in
// LanguageSlots; any other text gives the code of the row it names, or the table's empty-text result or default.
Conversion ConvertByTable(const CodeTable& table, std::string text);

}  // namespace dl7
