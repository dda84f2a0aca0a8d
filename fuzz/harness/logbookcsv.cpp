// The CSV logbook reader: any bytes as the lines of a logbook (cut at LF, a CR before it dropped). It either
// raises the platform's conversion error or returns; an empty text writes nothing; a valid result stages 1 to
// 50 dives, each with samples in its columns; a rejected one stages none and names only dives it counted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "HarnessText.h"
#include "LogBookConversions.h"
#include "import/divelog/LogBookCsvReader.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

using namespace imports;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LogBookCsvConversions conversions = HarnessLogBookConversions();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitLines(bytes);

    LogBookCsvResult r;
    try {
        r = ReadLogBookCsv(lines, "fuzz.csv", conversions);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
    FUZZ_CHECK(r.Written == !lines.empty());
    FUZZ_CHECK(r.InconsistentDives.size() <= static_cast<std::size_t>(LogBookMaxDives));
    if (!r.Valid) {
        FUZZ_CHECK(r.Dives.empty() && r.DiveCount == 0);
        return 0;
    }
    FUZZ_CHECK(r.InconsistentDives.empty());
    FUZZ_CHECK(r.DiveCount >= 1 && r.DiveCount <= LogBookMaxDives);
    FUZZ_CHECK(static_cast<int>(r.Dives.size()) == r.DiveCount);
    FUZZ_CHECK(r.FileExtension == ".csv");
    for (const LogBookCsvDive& d : r.Dives) {
        FUZZ_CHECK(d.SampleCount >= 1);
        FUZZ_CHECK(!d.DepthColumn.empty());
        FUZZ_CHECK(d.O2Mode == "FO2");
    }
    return 0;
}
