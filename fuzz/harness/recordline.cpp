// The record-line reader with the line scrambler: any bytes (after a first byte that picks the key table) as the
// text of a record file. DeCriptoLinea gives the text back unchanged or a plain line without NUL, one byte for
// each whole group before the terminator, that scrambles back to groups reading the same; any text without NUL
// scrambles to 4 characters a byte plus 4 of blanks, minus signs and digits, and back. The text split as a
// quoted and as an unquoted record line gives at most 127 values without TAB; written again and split again, the
// values come back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "LanguageStandIn.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"

namespace {

// Two fixed tables: one of keys in range, one with entries the scrambler clamps.
research::ScrambleKeyTable Table(bool clamped) {
    research::ScrambleKeyTable t(research::kScrambleKeyCount);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const int k = 1 + static_cast<int>((i * 37) % 127);
        t[i] = !clamped ? k : i % 4 == 0 ? 0 : i % 4 == 1 ? 300 : i % 4 == 2 ? -5 : k;
    }
    return t;
}

int CountValues(const std::string& text) {
    return std::min<int>(1 + static_cast<int>(std::count(text.begin(), text.end(), '\t')), research::kRecordFieldCount);
}

void CheckReader(const std::string& text, research::RecordLineForm form) {
    research::RecordValues values{};
    research::SplitRecordLine(text, values, form);
    const int count = CountValues(text);
    for (int i = 0; i < count; ++i)
        FUZZ_CHECK(values[i].find('\t') == std::string::npos);
    const std::string line = research::BuildRecordLine(values, count, form);
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(std::string(line).find('\0') == std::string::npos);
    research::RecordValues again{};
    research::SplitRecordLine(line, again, form);
    for (int i = 0; i < count; ++i)
        FUZZ_CHECK(again[i] == research::RecordSafeValue(values[i]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const research::ScrambleKeyTable plainKeys = Table(false);
    static const research::ScrambleKeyTable clampedKeys = Table(true);
    if (size == 0)
        return 0;
    const research::ScrambleKeyTable& keys = (data[0] & 1) ? clampedKeys : plainKeys;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string plain = research::DeCriptoLinea(text, keys);
    if (plain != text) {
        FUZZ_CHECK(plain.find('\0') == std::string::npos);
        FUZZ_CHECK(plain.size() + 1 == text.size() / 4);
        const std::string scrambled = research::CriptoLinea(plain, keys);
        FUZZ_CHECK(research::DeCriptoLinea(scrambled, keys) == plain);
    }

    const std::string scrambled = research::CriptoLinea(text, keys);
    if (text.empty() || text.find('\0') != std::string::npos) {
        FUZZ_CHECK(scrambled == text);
    } else {
        FUZZ_CHECK(scrambled.size() == 4 * (text.size() + 1));
        FUZZ_CHECK(scrambled.find_first_not_of(" -0123456789") == std::string::npos);
        FUZZ_CHECK(research::DeCriptoLinea(scrambled, keys) == text);
    }

    // As the diver reader takes it: unscrambled unless it begins with a double quote.
    const std::string line = !text.empty() && text[0] == '"' ? text : plain;
    CheckReader(line, research::RecordLineForm::Quoted);
    CheckReader(line, research::RecordLineForm::Unquoted);
    return 0;
}
