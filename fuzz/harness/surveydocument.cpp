// The surveys' document "Survey.txt" read back at a session's closing: any bytes (after a first byte that picks
// the language of the tags) as its lines. What is kept is the lines in their order, less some, none empty; a
// document without "INTRANET" keeps every line that is not empty, and the lines before the first survey stay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "HarnessText.h"
#include "observations/SurveyDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int language = data[0] % 3;
    const std::vector<std::string> lines =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const std::vector<std::string> kept = observations::DropIntranetSurveys(lines, language);
    std::size_t at = 0;
    for (const std::string& line : kept) {
        FUZZ_CHECK(!line.empty());
        while (at < lines.size() && lines[at] != line)
            ++at;
        FUZZ_CHECK(at < lines.size());
        ++at;
    }
    const std::string open = "<" + observations::SurveyWrapperName(language) + ">";
    std::size_t before = 0, nonEmpty = 0;
    bool intranet = false;
    for (const std::string& line : lines) {
        nonEmpty += !line.empty();
        intranet = intranet || line.find("INTRANET") != std::string::npos;
    }
    if (!intranet)
        FUZZ_CHECK(kept.size() == nonEmpty);
    for (const std::string& line : lines) {
        if (line.find(open) != std::string::npos)
            break;
        if (!line.empty()) {
            FUZZ_CHECK(before < kept.size() && kept[before] == line);
            ++before;
        }
    }
    return 0;
}
