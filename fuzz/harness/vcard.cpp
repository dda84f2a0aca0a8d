// The diver vCard's reader: any bytes as the text of a card file. The dive list read holds at most 254 dives, none
// with a line end or the list's separator; a card written from those dives (with or without a fiscal code, as the
// first byte says) reads back the same dives (a NUL written as a blank), unless a dive's own text is ambiguous in
// the format, which writes dives as they are: one that names the list property (it then reads as a new list's
// header), or one that ends in "=0D=0A" (with the separator after it, the separator is found one step early).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Check.h"
#include "research/diver/VCardText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool fiscalCode = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    research::vCard card;
    research::ReadDiveList(text, card);
    FUZZ_CHECK(card.DiveCount >= 0 && card.DiveCount <= research::kVCardMaxDives);
    bool ambiguous = false;
    for (int n = 1; n <= card.DiveCount; ++n) {
        const std::string& dive = card.DiveLines[static_cast<std::size_t>(n)];
        FUZZ_CHECK(dive.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(dive.find(research::kDiveListSeparator) == std::string::npos);
        FUZZ_CHECK(text.find(dive) != std::string::npos);
        const std::string separated = dive + std::string(research::kDiveListSeparator);
        ambiguous = ambiguous || dive.find(research::kDiveListProperty) != std::string::npos ||
                    separated.find(research::kDiveListSeparator) != dive.size();
    }
    FUZZ_CHECK(card.DiveLines[0].empty() && card.DiveLines[255].empty());

    card.Version = "2.1";
    card.LastName = "Rossi";
    card.FiscalCode = fiscalCode ? "RSSMRA80A42H501X" : "";
    std::string written;
    for (const std::string& line : research::CardLines(card, "20160201T093005Z")) {
        FUZZ_CHECK(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        written += line + "\r\n";
    }
    research::vCard back;
    research::ReadDiveList(written, back);
    if (ambiguous)
        return 0;
    FUZZ_CHECK(back.DiveCount == card.DiveCount);
    for (int n = 1; n <= card.DiveCount; ++n) {
        std::string expected = card.DiveLines[static_cast<std::size_t>(n)];
        for (char& c : expected)
            if (c == '\0')
                c = ' ';
        FUZZ_CHECK(back.DiveLines[static_cast<std::size_t>(n)] == expected);
    }
    return 0;
}
