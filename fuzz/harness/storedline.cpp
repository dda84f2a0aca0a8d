// The stored-profiles line reader: any bytes as a line of a stored-profiles list. The first 30 values hold no TAB,
// none is longer than the line, the rebuilt line has one TAB between each two values, and splitting a display
// part followed by the rebuilt line gives the same values again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "profile/files/StoredProfileLine.h"

using namespace profile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const StoredLine s = SplitStoredLine(bytes);
    FUZZ_CHECK(s.Line.size() == (size > StoredDisplayWidth ? size - StoredDisplayWidth : 0));
    for (int i = 0; i < StoredValueCount; ++i) {
        const std::string& v = s.Values[static_cast<std::size_t>(i)];
        FUZZ_CHECK(v.size() <= s.Line.size());
        if (i + 1 < StoredValueCount)
            FUZZ_CHECK(v.find('\t') == std::string::npos);
    }
    const auto tabs = [](const std::string& t) { return std::count(t.begin(), t.end(), '\t'); };
    FUZZ_CHECK(tabs(s.Rebuilt) == StoredValueCount - 1 + tabs(s.Values[StoredValueCount - 1]));
    const StoredLine again = SplitStoredLine(std::string(StoredDisplayWidth, ' ') + s.Rebuilt);
    FUZZ_CHECK(again.Values == s.Values);
    FUZZ_CHECK(again.Rebuilt == s.Rebuilt);
    return 0;
}
