// The rebreather selection line, which comes from stored dive forms (other stations' included): any bytes (after
// a first byte that picks the language and splits the rest into a line and a dive identifier) read as a line.
// The line built again has 23 fields and reads back to itself; the catalogue's setters and mixes keep that; the
// XML element is one line per key, LF only, with exactly its own tags.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "research/forms/Reb.h"

namespace {

std::size_t Count(const std::string& text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

void CheckLine(const std::string& line, int language) {
    FUZZ_CHECK(Count(line, '|') == 23);
    research::Reb again(line, language);
    FUZZ_CHECK(again.BuildRebLine(again.Values[1]) == line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int language = data[0] % 3;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = rest.find('\n');
    const std::string line = rest.substr(0, cut);
    const std::string diveId = cut == std::string::npos ? std::string() : rest.substr(cut + 1);

    research::Reb reb(line, language);
    CheckLine(reb.BuildRebLine("1"), language);

    // The setters as the window applies them, each text taken from the line.
    reb.SetManufacturer(reb.Values[3]);
    for (int i = 0; i < reb.ModelCount; ++i)
        FUZZ_CHECK(!reb.GetModel(i).empty());
    reb.SetCircuitType1(reb.Values[6], (data[0] & 8) != 0);
    FUZZ_CHECK(reb.ClassificationCount >= 0 && reb.ClassificationCount <= 3);
    reb.SetCircuitType2(reb.Values[7], (data[0] & 16) != 0);
    FUZZ_CHECK(reb.SubClassificationCount == 0 || reb.SubClassificationCount == 2);
    reb.SetMixes(reb.Values[12], reb.Values[13], reb.Values[14], reb.Values[15], reb.Values[16], reb.Values[17]);
    CheckLine(reb.BuildRebLine(reb.Values[1]), language);

    const std::string xml = reb.BuildRebXml("2", diveId);
    FUZZ_CHECK(Count(xml, '\r') == 0 && Count(xml, '\n') == 25);
    FUZZ_CHECK(Count(xml, '<') == 2 * 23 + 2);
    FUZZ_CHECK(Count(xml, '>') == 2 * 23 + 2);
    FUZZ_CHECK(xml.rfind("<REB>\n", 0) == 0);
    FUZZ_CHECK(xml.size() >= 7 && xml.compare(xml.size() - 7, 7, "</REB>\n") == 0);
    return 0;
}
