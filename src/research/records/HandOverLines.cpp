/*
 * Checks lines of text and picks a diver out of them without touching the disk. A logbook path is
 * stripped of its root and split at "/", and its second last part is the diver; an automatic
 * action is matched against the session list by exact key.
 */
#include "research/records/HandOverLines.h"

#include "vcl/FileUtils.h"

namespace research {

bool IsDiverKeyText(std::string_view key) {
    if (key.empty())
        return false;
    for (const char ch : key) {
        // As unsigned values, bytes above 0x7F fall outside the ranges, so accented letters fail
        // like small ones, "." and "/".
        const unsigned char c = static_cast<unsigned char>(ch);
        if (!(c == ' ' || c == '\'' || c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

std::optional<LogbookLine> ReadLogbookLine(std::string_view line, std::string_view sessionsRoot) {
    const std::string root = vcl::IncludeTrailingPathDelimiter(sessionsRoot);
    // The root ends in its delimiter here, so a sibling folder whose name merely starts like the
    // root does not match.
    if (root.empty() || line.size() <= root.size() || line.substr(0, root.size()) != root)
        return std::nullopt;
    for (const char ch : line) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            return std::nullopt;
    }
    // Below the root: the session's folder (one or more parts), the diver's folder, the logbook.
    std::vector<std::string_view> parts;
    std::string_view rest = line.substr(root.size());
    while (true) {
        const std::size_t slash = rest.find('/');
        // When no slash is left, npos makes substr take the whole rest as the last part.
        const std::string_view part = rest.substr(0, slash);
        if (!vcl::IsSafeFileName(part))
            return std::nullopt;
        parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        rest = rest.substr(slash + 1);
    }
    // "S1/AB 1/x.log" has the three parts needed and gives the key "AB 1".
    if (parts.size() < 3 || !IsDiverKeyText(parts[parts.size() - 2]))
        return std::nullopt;
    LogbookLine read;
    read.DiverKey = std::string(parts[parts.size() - 2]);
    read.Logbook = std::string(line);
    // Cutting off only the file name keeps the folder's final "/".
    read.Folder = read.Logbook.substr(0, read.Logbook.size() - parts.back().size());
    return read;
}

int AutomaticActionEntry(const std::vector<std::string>& actionLines, const std::vector<std::string>& entries) {
    if (actionLines.size() != 3 || actionLines[0].empty())
        return -1;
    // The length test keeps substr(4) within the entry; the first equal key wins.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].size() > 4 && entries[i].substr(4) == actionLines[0])
            return static_cast<int>(i);
    return -1;
}

}  // namespace research
