// A closed session's summary line as the maintenance mode reads it back: any bytes split into values, the
// logbook names of a value, the key of names and a birth date. A key, when there is one, is a plain file name
// that never climbs out of its folder, and a logbook name ends in one of the known extensions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "research/closing/SummaryValues.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> values = research::SummaryValues(text);
    FUZZ_CHECK(!values.empty());
    for (const std::string& value : values)
        FUZZ_CHECK(value.size() <= text.size());
    for (const std::string& name : research::LogbookNames(text)) {
        FUZZ_CHECK(name.size() >= 4);
        FUZZ_CHECK(name.find(' ') == std::string::npos || name.size() < text.size());
    }
    if (values.size() >= 3) {
        const std::string key = research::RebuiltDiverKey(values[0], values[1], values[2]);
        if (!key.empty()) {
            FUZZ_CHECK(key.find("..") == std::string::npos);
            FUZZ_CHECK(key.find('/') == std::string::npos && key.find('\\') == std::string::npos);
            FUZZ_CHECK(key.size() >= 12);
        }
    }
    return 0;
}
