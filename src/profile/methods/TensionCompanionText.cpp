/*
 * Cuts the bytes of a companion file into lines and the lines into numbers, filling a table of
 * fixed size whatever the file's length. ParseTensionCompanion has SplitTextLines stop at the
 * number of samples, so further lines are not looked at. The lines are views into the caller's
 * bytes, and text is copied just for the first problem.
 */
#include "profile/methods/TensionCompanionText.h"

#include "profile/files/DecimalField.h"

namespace profile {

std::vector<std::string_view> SplitTextLines(std::string_view bytes, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size() && lines.size() < maxLines) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        // CR LF counts as one line end; without this skip each such pair would add an empty line.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

TensionCompanionValues ParseTensionCompanion(std::string_view bytes) {
    TensionCompanionValues result;
    if (bytes.empty())
        return result;
    result.Present = true;
    const std::vector<std::string_view> lines = SplitTextLines(bytes, CompanionSampleCount);
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        const std::string_view line = lines[i];
        std::size_t start = 0;
        for (int n = 0; n < CompanionCompartmentCount; ++n) {
            // Each value is followed by ";"; the text after the last one still counts as a value, so a line
            // whose final ";" was dropped loses nothing.
            std::string_view field;
            if (start <= line.size()) {
                const std::size_t end = line.find(';', start);
                field = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
                // One past the end marks the line as used up: after "1;2;" the empty text at the
                // end is still tried as a third value, and the later fields stay empty.
                start = end == std::string_view::npos ? line.size() + 1 : end + 1;
            }
            // The counter moves when a read fails, and its old value of 0 picks out the first
            // failure, so at most one line is copied.
            if (!ReadDecimalField(field, result.Values[i][n]) && result.ProblemCount++ == 0)
                result.FirstProblem = CompanionFieldProblem{i, std::string(line), std::string(field)};
        }
    }
    // Bytes that are not empty give at least one line, even a lone line end, so count - 1 is a
    // valid index.
    for (int s = count; s < CompanionSampleCount; ++s)
        result.Values[s] = result.Values[count - 1];
    return result;
}

}  // namespace profile
