// The day answers' scan of a filled electronic form's data: any bytes as the data file. Each value found sets a
// day-form field of the table (a choice answer or a medication), never spans lines, and comes from the text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Check.h"
#include "research/pdfforms/DayFormXmlScan.h"

namespace {

int Digit(const std::string& code) {
    return code.size() == 1 && code[0] >= '0' && code[0] <= '9' ? code[0] - '0' : 0;
}

// The list item of a code, as the program's table gives one (a word, never the code).
std::optional<std::string> Item(dl7::DayAnswer, const std::string& code) {
    return "item " + code;
}

bool IsMedicationMark(int field) {
    return field >= 13 && field <= 41 && field % 2 == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const research::DayFormXmlScan scan = research::ScanFilledDayFormText(text, Digit, Item);
    if (!scan.Values.empty())
        FUZZ_CHECK(text.find("</") != std::string::npos);
    for (const research::DayFormXmlValue& v : scan.Values) {
        FUZZ_CHECK((v.Field >= 3 && v.Field <= 11) || IsMedicationMark(v.Field) || v.Field == 42);
        FUZZ_CHECK(v.Value.find('\n') == std::string::npos);
        FUZZ_CHECK(v.Value.find('\r') == std::string::npos);
        FUZZ_CHECK(v.Value.size() < text.size() || v.Value.size() <= 10);
        // A mark is turned to "X" or emptied; a code of one digit keeps at most its digit or becomes a word.
        if (IsMedicationMark(v.Field) || v.Field == 42)
            FUZZ_CHECK(v.Value != "1" && v.Value != "0");
        if (v.Field == 5)
            FUZZ_CHECK(v.Value != "0" && v.Value != "1");
    }
    return 0;
}
