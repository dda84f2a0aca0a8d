// The records table's coding: any bytes as the lines of one diver's forms, the first a day form's record line and
// the others dive forms' record lines (as the stored forms give them). Every row comes out as columns; a row of
// 225 columns joins to 224 separators, and no joined row holds a double quote or a TAB.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "LanguageStandIn.h"
#include "research/records/RecordsTable.h"
#include "vcl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::TStringList lines;
    lines.SetText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (lines.Count() < 2)
        return 0;
    research::RecordsTableDiver diver;
    diver.DiverKey = "ROSSI MARIO 1970-05-31";
    diver.DisplayName = "ROSSI MARIO";
    diver.ComputerFilesText = "a.log ";
    const std::string key = "\"" + diver.DiverKey + "\"\t";
    std::vector<std::string> dives;
    for (int i = 1; i < lines.Count() && i <= 12; ++i)
        dives.push_back(key + lines[i]);
    for (const research::RecordsTableRow& row : research::BuildRecordsRows({key + lines[0]}, dives, diver)) {
        const std::string text = research::JoinRecordsRow(row, diver);
        FUZZ_CHECK(text.find_first_of("\"\t") == std::string::npos);
        std::size_t separators = 0;
        for (char c : text)
            separators += c == research::kRecordsTableSeparator ? 1 : 0;
        if (row.Columns.size() == research::kRecordsTableColumns)
            FUZZ_CHECK(separators == 224);
    }
    return 0;
}
