#include "dl7/LinkedProfileEdit.h"

#include <algorithm>

#include "common/NumberTexts.h"

using namespace common;

namespace dl7 {

namespace {

constexpr int kHeaderFieldCount = 10;
constexpr int kSampleFieldCount = 15;
constexpr std::size_t kHeaderTankVolume = 7;
constexpr std::size_t kSampleGasSwitch = 3;
constexpr std::size_t kSampleTankVolume = 15;

// The texts between the "|" of a line: field 0 before the first one, the last after the last one.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// Field 0, then fields 1 to n each followed by "|": the form the program writes these lines in.
std::string JoinFields(const std::vector<std::string>& fields) {
    std::string line = fields[0];
    for (std::size_t i = 1; i + 1 < fields.size(); ++i)
        line += "|" + fields[i];
    return line + "|";
}

// "ID|" or "|", `count` fields and a closing "|" with nothing after it.
bool HasFields(const std::string& line, const char* id, int count) {
    const std::vector<std::string> fields = SplitFields(line);
    return fields.size() == static_cast<std::size_t>(count) + 2 && fields[0] == id && fields.back().empty();
}

// A new value must stay one field of one line.
std::string FieldSafe(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '|' || c == '\r' || c == '\n' || c == '\0'; }, ' ');
    return text;
}

bool Starts(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

}  // namespace

LinkedProfileLayout FindLinkedProfileLayout(const std::vector<std::string>& lines) {
    LinkedProfileLayout found;
    int headers = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        if (Starts(line, "ZDH")) {
            ++headers;
            found.HeaderLine = i;
        }
        if (Starts(line, "ZDP{") && found.FirstSampleLine < 0 && found.HeaderLine >= 0)
            found.FirstSampleLine = i + 1;
    }
    // A file of several dives, a header of another field count or no sample after the block's opening is not
    // the profile of one dive as the program writes it.
    if (headers != 1 || found.FirstSampleLine < 0 || found.FirstSampleLine >= static_cast<int>(lines.size()) ||
        !HasFields(lines[static_cast<std::size_t>(found.HeaderLine)], "ZDH", kHeaderFieldCount) ||
        !HasFields(lines[static_cast<std::size_t>(found.FirstSampleLine)], "", kSampleFieldCount))
        return LinkedProfileLayout{};
    return found;
}

LinkedProfileEdit SetLinkedProfileTankVolume(std::vector<std::string>& lines, const std::string& volume) {
    const LinkedProfileLayout at = FindLinkedProfileLayout(lines);
    if (at.HeaderLine < 0)
        return LinkedProfileEdit::OtherLayout;
    std::string& headerLine = lines[static_cast<std::size_t>(at.HeaderLine)];
    std::vector<std::string> header = SplitFields(headerLine);
    const std::string value = FieldSafe(volume);
    if (header[kHeaderTankVolume] == value)
        return LinkedProfileEdit::Unchanged;
    header[kHeaderTankVolume] = value;
    headerLine = JoinFields(header);
    std::string& sampleLine = lines[static_cast<std::size_t>(at.FirstSampleLine)];
    std::vector<std::string> sample = SplitFields(sampleLine);
    sample[kSampleTankVolume] = FieldSafe(FormatNumberText(value, 5, 2, "."));
    sampleLine = JoinFields(sample);
    return LinkedProfileEdit::Rewritten;
}

LinkedProfileEdit SetLinkedProfileInitialGas(std::vector<std::string>& lines, const std::string& gasCode) {
    const LinkedProfileLayout at = FindLinkedProfileLayout(lines);
    if (at.HeaderLine < 0)
        return LinkedProfileEdit::OtherLayout;
    std::string& sampleLine = lines[static_cast<std::size_t>(at.FirstSampleLine)];
    std::vector<std::string> sample = SplitFields(sampleLine);
    const std::string code = FieldSafe(gasCode);
    if (sample[kSampleGasSwitch] == code)
        return LinkedProfileEdit::Unchanged;
    sample[kSampleGasSwitch] =
        FieldSafe(code.size() > 5 ? FormatNumberText(code, 9, 6, ".") : FormatNumberText(code, 5, 2, "."));
    sampleLine = JoinFields(sample);
    return LinkedProfileEdit::Rewritten;
}

}  // namespace dl7
