// The CSV logbook reader: any bytes as the lines of a logbook (cut at LF, a CR before it dropped). It either
// raises the platform's conversion error or returns; an empty text writes nothing; a valid result stages 1 to
// 50 dives, each with samples in its columns; a rejected one stages none and names only dives it counted.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "import/LogBookCsvReader.h"
#include "vcl/Exceptions.h"
#include "vcl/SysUtils.h"

using namespace imports;

namespace {

LogBookCsvConversions Conversions() {
    LogBookCsvConversions c;
    // The layout of the fixed-width texts is FormatNumberText's own: here the text goes through as it is.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LogBookCsvConversions conversions = Conversions();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }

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
