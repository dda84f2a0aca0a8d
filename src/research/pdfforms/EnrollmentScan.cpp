#include "research/pdfforms/EnrollmentScan.h"

#include <vector>

namespace research {

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

}  // namespace

EnrollmentCodes ScanEnrollmentText(const std::string& text) {
    EnrollmentCodes codes;
    std::vector<std::string> lines = Lines(text);
    if (lines.empty())
        return codes;
    if (text.find("topmostSubform") == std::string::npos && text.find("TopmostSubform") == std::string::npos)
        return codes;
    if (text.find("COMPUTER_INTERFACCIA") == std::string::npos)
        return codes;
    // A data set written on few lines is cut before every ">", so that each element's content starts a line.
    const std::string& first = lines[0];
    if (text.find("TipoModulo") != std::string::npos || first == "<?xml version=\"1.0\" encoding=\"UTF-8\"?" ||
        first.size() < 21) {
        std::string cut;
        cut.reserve(text.size() + text.size() / 8);
        for (char c : text) {
            if (c == '>')
                cut += '\n';
            cut += c;
        }
        lines = Lines(cut);
    }
    for (const std::string& line : lines) {
        const std::size_t close = line.find("</MEMBRO_KEL");
        if (close == std::string::npos || close < 1)
            continue;
        // The content runs from the line's second character (after the ">" that began it) to the closing tag.
        const std::string content = line.substr(1, close - 1);
        if (content.size() == 11) {
            codes.BaseCode = content.substr(0, 4);
            codes.Operator = content.substr(5, 6);
        }
    }
    return codes;
}

}  // namespace research
