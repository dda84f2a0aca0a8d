// The defaults file of the dive and day forms read back at activation: any bytes as the file's lines. Every one of
// the 200 defaults is line n's text past its three-digit number (empty for a short or missing line), holds no
// line end, and is never longer than the file; writing the table as the program writes the file and reading that
// back gives the same table, and a second write the same lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "app/FieldDefaultsFile.h"
#include "vcl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vcl::TStringList lines;
    lines.SetText(text);
    app::FieldDefaults table;
    table.fill("stale");
    app::ReadFieldDefaults(lines, table);
    for (int i = 0; i < research::FieldDefaultCount; ++i) {
        const std::string& entry = table[static_cast<std::size_t>(i)];
        FUZZ_CHECK(entry.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(entry.size() <= text.size());
        if (i >= lines.Count() || lines[i].size() <= 3)
            FUZZ_CHECK(entry.empty());
        else
            FUZZ_CHECK(lines[i].compare(3, std::string::npos, entry) == 0);
    }

    const vcl::TStringList written = app::DefaultsFileLines(table);
    FUZZ_CHECK(written.Count() == research::FieldDefaultCount);
    // Through the file's text, as the next activation reads it.
    vcl::TStringList reread;
    reread.SetText(written.Text());
    app::FieldDefaults back;
    app::ReadFieldDefaults(reread, back);
    FUZZ_CHECK(back == table);
    FUZZ_CHECK(app::DefaultsFileLines(back).Lines() == written.Lines());
    return 0;
}
