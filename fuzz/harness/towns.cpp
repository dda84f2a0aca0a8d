// The towns file "Comuni.txt" and the saved sites' nations, as the location chooser reads them: any bytes, the
// first line standing for the typed province and the rest for the file, its lines sorted as the town list sorts
// them. The towns of a province are at most 512, each the rest of a line that begins with the province; the
// drop-down shows 1 to 20 rows; the nation list ends with an empty entry and holds no separator or quote.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "LanguageStandIn.h"
#include "observations/Location.h"
#include "vcl/StringList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = bytes.find('\n');
    const std::string province = bytes.substr(0, cut);
    vcl::TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(vcl::TDuplicates::dupAccept);
    list.SetText(cut == std::string::npos ? std::string() : bytes.substr(cut + 1));
    const std::vector<std::string> lines = list.TakeLines();

    const std::vector<std::string> towns = observations::ScanTowns(lines, province);
    FUZZ_CHECK(static_cast<int>(towns.size()) <= observations::kMaxTownsOfProvince);
    std::size_t next = 0;
    for (const std::string& town : towns) {
        // Each town comes from the next line, in order, that begins with the province.
        while (next < lines.size() && lines[next].compare(0, province.size(), province) != 0)
            ++next;
        FUZZ_CHECK(next < lines.size());
        const std::string& line = lines[next++];
        FUZZ_CHECK(town.empty() || line.compare(line.size() - town.size(), town.size(), town) == 0);
    }
    const int rows = observations::TownDropDownRows(static_cast<int>(towns.size()));
    FUZZ_CHECK(rows >= 1 && rows <= 20);

    const std::vector<std::string> nations = observations::NationsFromSiteLines(lines);
    FUZZ_CHECK(!nations.empty() && nations.back().empty());
    for (std::size_t i = 0; i + 1 < nations.size(); ++i) {
        FUZZ_CHECK(nations[i].find_first_of("-\t\"") == std::string::npos);
        FUZZ_CHECK(i == 0 || nations[i] != nations[i - 1]);
    }
    return 0;
}
