/*
 * Turns list-file text into dive starts and checks list lines, reading no file and keeping no
 * state. PendingDiveStarts splits through ListLines and reads each line with PendingDiveStart,
 * while OwnSeriesProfile compares the folder text and the shape of the name.
 */
#include "import/roads/SelectionLists.h"

namespace imports {

namespace {

std::string_view FolderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view NameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string PendingDiveStart(std::string_view line) {
    const std::string_view name = NameOf(line).substr(0, 20);
    // The last piece taken ends at character 16, and substr throws when it starts past the end of
    // a name. "2024-05-17 09-30-12.gfs" gives "17/05/2024 09:30"; digits and separators are not
    // checked.
    if (name.size() < 16)
        return {};
    std::string start;
    start.append(name.substr(8, 2)).append("/").append(name.substr(5, 2)).append("/").append(name.substr(0, 4));
    start.append(" ").append(name.substr(11, 2)).append(":").append(name.substr(14, 2));
    return start;
}

std::vector<std::string> ListLines(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Blank lines are kept, but a line end after the last line adds none: "a", blank and "b"
        // give three entries.
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> PendingDiveStarts(std::string_view bytes) {
    std::vector<std::string> starts;
    for (const std::string& line : ListLines(bytes)) {
        std::string start = PendingDiveStart(line);
        if (!start.empty())
            starts.push_back(std::move(start));
    }
    return starts;
}

bool OwnSeriesProfile(std::string_view listFile, std::string_view line) {
    const std::string_view folder = FolderOf(listFile);
    // Folders are compared as text, so case and slash kind must match; a list path without a
    // folder accepts nothing.
    if (folder.empty() || FolderOf(line) != folder)
        return false;
    static constexpr std::string_view pattern = "dddd-dd-dd dd-dd-dd.gfs";
    const std::string_view name = NameOf(line);
    if (name.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != pattern[i])
            return false;
    }
    return true;
}

}  // namespace imports
