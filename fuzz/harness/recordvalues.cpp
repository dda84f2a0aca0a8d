// The stored values of a session or diver record, as their readers take the counts in them: any bytes as a
// record line, split as the readers split it, every value converted as a stored number. No value stops the
// reader: each gives its int, or 0 with one finding when it is text that is no int.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "LanguageStandIn.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "research/records/RecordLine.h"
#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const research::RecordLineForm form : {research::RecordLineForm::Quoted, research::RecordLineForm::Unquoted}) {
        research::RecordValues values{};
        research::SplitRecordLine(text, values, form);
        for (const std::string& value : values) {
            common::CollectedFindings findings;
            const int n = common::StoredTextToInt(value, "");
            int expected = 0;
            const bool number = vcl::TryStrToInt(value, expected) && common::IsIntegerText(value);
            FUZZ_CHECK(findings.Findings().size() == (value.empty() || number ? 0u : 1u));
            FUZZ_CHECK(n == (number ? expected : 0));
        }
    }
    return 0;
}
