#pragma once
// Small text helpers the harnesses share.
#include <string>
#include <string_view>
#include <vector>

// The lines of the input as the program's line lists see them: split at CR LF, LF and a lone CR, no empty last
// line.
inline std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

// The text with every "@" standing for the harness's scratch tree.
inline std::string ExpandAt(const std::string& text, const std::string& root) {
    std::string out;
    for (char c : text)
        out += c == '@' ? root : std::string(1, c);
    return out;
}
