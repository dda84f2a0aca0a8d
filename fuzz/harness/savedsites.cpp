// The saved dive sites "Elenco dei punti.txt" as the site chooser reads them: any bytes as the list, the first
// line standing for the typed search. A line splits into values without TAB; checked, none is empty and the
// altitude has at most four characters; the checked site's line splits back to its values, less what would break
// the line apart; the matches are lines of the list in its order; sorting keeps every line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "printing/SavedSiteLines.h"
#include "vcl/StringList.h"

using namespace printing;

namespace {

std::string WithoutBreakers(std::string value) {
    value.erase(std::remove_if(value.begin(), value.end(),
                               [](char c) { return c == '\r' || c == '\n' || c == '\t' || c == '"'; }),
                value.end());
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = bytes.find('\n');
    const std::string search = bytes.substr(0, cut);
    vcl::TStringList list;
    list.SetText(cut == std::string::npos ? std::string() : bytes.substr(cut + 1));
    const std::vector<std::string> lines = SiteLinesOf(list);

    for (const std::string& line : lines) {
        SavedSite site = SplitSavedSiteLine(line);
        for (const std::string* v : {&site.Location, &site.Latitude, &site.Longitude, &site.Altitude})
            FUZZ_CHECK(v->find('\t') == std::string::npos);
        CheckSavedSite(site);
        for (const std::string* v : {&site.Location, &site.Latitude, &site.Longitude, &site.Altitude, &site.Landmarks})
            FUZZ_CHECK(!v->empty());
        FUZZ_CHECK(site.Altitude.size() <= 4);
        const SavedSite again = SplitSavedSiteLine(SavedSiteLine(site));
        FUZZ_CHECK(again.Location == WithoutBreakers(site.Location));
        FUZZ_CHECK(again.Latitude == WithoutBreakers(site.Latitude));
        FUZZ_CHECK(again.Longitude == WithoutBreakers(site.Longitude));
        FUZZ_CHECK(again.Altitude == WithoutBreakers(site.Altitude));
        FUZZ_CHECK(again.Landmarks == WithoutBreakers(site.Landmarks));
    }
    std::size_t at = 0;
    for (const std::string& m : MatchingSites(lines, search)) {
        while (at < lines.size() && lines[at] != m)
            ++at;
        FUZZ_CHECK(at < lines.size());
        ++at;
    }
    std::vector<std::string> sorted = SortedLines(lines), original = lines;
    std::sort(sorted.begin(), sorted.end());
    std::sort(original.begin(), original.end());
    FUZZ_CHECK(sorted == original);
    return 0;
}
