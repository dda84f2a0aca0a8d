// The linked-profile editor: any bytes as the lines of a dive's DL7 profile, the first byte picking the value
// written (a tank volume or a gas code). A profile of another layout, or one that holds the value already, comes
// back unchanged; an edited one keeps its line count, changes only its dive header and first sample, which keep
// their field counts, and a second edit with the same volume changes nothing more.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "HarnessText.h"
#include "LanguageStandIn.h"
#include "dl7/LinkedProfileEdit.h"

namespace {

std::size_t Bars(const std::string& line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '|'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const char* const kValues[] = {"12", "9", "15", "12,5", "1|", "", "2.32", "6.180450", "3.", "1.21"};
    const std::size_t pick = data[0] % (sizeof kValues / sizeof kValues[0]);
    const bool tank = (data[0] & 0x80) == 0;
    const std::vector<std::string> original =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

    std::vector<std::string> lines = original;
    const dl7::LinkedProfileEdit outcome = tank ? dl7::SetLinkedProfileTankVolume(lines, kValues[pick])
                                                : dl7::SetLinkedProfileInitialGas(lines, kValues[pick]);
    const dl7::LinkedProfileLayout at = dl7::FindLinkedProfileLayout(original);
    if (outcome != dl7::LinkedProfileEdit::Rewritten) {
        FUZZ_CHECK(lines == original);
        FUZZ_CHECK((outcome == dl7::LinkedProfileEdit::OtherLayout) == (at.HeaderLine < 0));
        return 0;
    }
    FUZZ_CHECK(at.HeaderLine >= 0 && at.FirstSampleLine > at.HeaderLine);
    FUZZ_CHECK(lines.size() == original.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i);
        if (n != at.HeaderLine && n != at.FirstSampleLine)
            FUZZ_CHECK(lines[i] == original[i]);
        FUZZ_CHECK(lines[i].find_first_of("\r\n") == std::string::npos);
    }
    FUZZ_CHECK(Bars(lines[static_cast<std::size_t>(at.HeaderLine)]) == 11);
    FUZZ_CHECK(Bars(lines[static_cast<std::size_t>(at.FirstSampleLine)]) == 16);
    // The edited profile is still one the editor recognises.
    const dl7::LinkedProfileLayout again = dl7::FindLinkedProfileLayout(lines);
    FUZZ_CHECK(again.HeaderLine == at.HeaderLine && again.FirstSampleLine == at.FirstSampleLine);
    if (tank) {
        std::vector<std::string> twice = lines;
        FUZZ_CHECK(dl7::SetLinkedProfileTankVolume(twice, kValues[pick]) == dl7::LinkedProfileEdit::Unchanged);
        FUZZ_CHECK(twice == lines);
    }
    return 0;
}
