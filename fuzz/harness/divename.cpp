// The dive name taken from a file: any bytes as the text of an attached file's dive entry. A name comes back
// only for a text that is one already (the rebuilt name is the text itself), and it is always 19 characters of
// digits and the fixed separators: nothing in it can leave the folder it names a file in.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "import/DiveName.h"

using namespace imports;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string name = CheckedDiveName(text);
    if (name.empty())
        return 0;
    FUZZ_CHECK(name == text);
    FUZZ_CHECK(name.size() == 19);
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i == 4 || i == 7 || i == 13 || i == 16)
            FUZZ_CHECK(c == '-');
        else if (i == 10)
            FUZZ_CHECK(c == ' ');
        else
            FUZZ_CHECK(c >= '0' && c <= '9');
    }
    FUZZ_CHECK(CheckedDiveName(name) == name);
    return 0;
}
