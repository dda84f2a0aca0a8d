// Dive names from a file's content and the lines of a diver's pending import list: any bytes as a dive start
// (or an attached file's dive entry) and as a listed path. A name comes back only for a text that is one
// already: 19 characters, digits with "-" and one blank at their fixed places, nothing that could leave the
// folder it names a file in, and it rebuilds to itself; an accepted line lies under its folder through safe
// steps only and names a form of such a name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "import/roads/DiveNames.h"

using namespace imports;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string name = RebuildDiveName(bytes);
    if (!name.empty()) {
        FUZZ_CHECK(name.size() == 19);
        FUZZ_CHECK(name == bytes);
        FUZZ_CHECK(RebuildDiveName(name) == name);
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            if (i == 4 || i == 7 || i == 13 || i == 16)
                FUZZ_CHECK(c == '-');
            else if (i == 10)
                FUZZ_CHECK(c == ' ');
            else
                FUZZ_CHECK(c >= '0' && c <= '9');
        }
    }
    const std::string folder = "/w/S1/";
    const std::string path = folder + std::string(bytes);
    if (IsPendingImportEntry(path, folder)) {
        FUZZ_CHECK(path.find("/../") == std::string::npos && path.find("/./") == std::string::npos);
        FUZZ_CHECK(path.find("//") == std::string::npos && path.find('\0') == std::string::npos);
        FUZZ_CHECK(path.find('\\') == std::string::npos);
        const std::string file = path.substr(path.rfind('/') + 1);
        FUZZ_CHECK(file.size() == 23 && RebuildDiveName(file.substr(0, 19)) == file.substr(0, 19));
    }
    FUZZ_CHECK(!IsPendingImportEntry(std::string(bytes), ""));
    return 0;
}
