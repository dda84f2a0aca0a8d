// The list files of the selection window: any bytes as a pending-import list and as a dive series' list (its
// first line standing for the list's own path). A dive start is "dd/mm/yyyy hh:nn" shaped, one at most per
// line; a profile the series may delete lies directly in the list's folder under the program's own name form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "import/roads/SelectionLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = imports::ListLines(bytes);
    for (const std::string& line : lines)
        FUZZ_CHECK(line.find('\n') == std::string::npos);

    const std::vector<std::string> starts = imports::PendingDiveStarts(bytes);
    FUZZ_CHECK(starts.size() <= lines.size());
    for (const std::string& s : starts) {
        FUZZ_CHECK(s.size() == 16);
        FUZZ_CHECK(s[2] == '/' && s[5] == '/' && s[10] == ' ' && s[13] == ':');
    }

    if (lines.empty())
        return 0;
    const std::string& list = lines[0];
    const std::size_t slash = list.find_last_of("/\\");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!imports::OwnSeriesProfile(list, lines[i]))
            continue;
        const std::string& line = lines[i];
        FUZZ_CHECK(slash != std::string::npos);
        FUZZ_CHECK(line.compare(0, slash + 1, list, 0, slash + 1) == 0);
        const std::string name = line.substr(slash + 1);
        FUZZ_CHECK(name.size() == 23 && name.find_first_of("/\\") == std::string::npos);
        FUZZ_CHECK(name.compare(19, 4, ".gfs") == 0);
    }
    return 0;
}
