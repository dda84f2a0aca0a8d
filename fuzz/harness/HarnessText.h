#pragma once
// Small text helpers the harnesses share.
#include <string>
#include <string_view>
#include <vector>

// The lines of the input as a file reader sees them: split at LF, a CR before it dropped, no empty last line.
inline std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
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
