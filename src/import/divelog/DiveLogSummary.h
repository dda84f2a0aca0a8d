#pragma once
// The summary of the dive chosen from a dive-log file: one line per value the file holds for it, written into
// the selection window's text while the values go into the current-dive texts the dive form takes. The rows
// come in four runs (dive data, dive computer and diver, dive-form answers, files and site), each in its file.
#include <string>

#include "common/Language.h"
#include "dl7/ImportStaging.h"
#include "import/divelog/DiveLogValues.h"

namespace vcl {
class TStrings;
}

namespace imports {

// Appends the summary's lines: the label of the current language, a blank, the value and the unit suffix.
class SummaryLines {
public:
    explicit SummaryLines(vcl::TStrings& lines) : lines_(lines) {}
    // The label goes through LanguageSlots before the value is worked out, since converters overwrite them.
    static std::string Label(const std::string& it, const std::string& en, const std::string& fr) {
        return common::Slots(it, en, fr);
    }
    void Row(const std::string& label, const std::string& value, const std::string& suffix = "");
    // A value shown as it is, when it is not the empty text.
    void TextRow(const std::string& it, const std::string& en, const std::string& fr, const std::string& value,
                 const std::string& suffix = "");

private:
    vcl::TStrings& lines_;
};

// The model name of a dive-computer code of the file header; a code not in the table comes back unchanged.
std::string DiveComputerModelName(const std::string& code);

// The runs of rows, in the order they are written.
void WriteDiveDataRows(SummaryLines& out, const dl7::ImportStaging& staging, const dl7::StagedDive& dive);
void WriteDiverRows(SummaryLines& out, const dl7::ImportStaging& staging);
void WriteDiveFormAnswerRows(SummaryLines& out, const dl7::StagedDive& dive);
void WriteFileAndSiteRows(SummaryLines& out, const dl7::StagedDive& dive);

}  // namespace imports
