// The lines handed to the session window: any bytes as lines of "Elenco dei logbooks.eli" (read against a fixed
// closed-sessions root) and of "Azioni automatiche.txt" (against a fixed diver list). A logbook line gives a diver
// key and a file only inside a diver's folder below the root: the key is the folder's name and a diver key, the
// folder and file lie below the root, and no part of the path is empty, "." or "..". An automatic action names
// only a listed diver whose key is the file's first line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Check.h"
#include "research/records/HandOverLines.h"

namespace {

const std::string kRoot = "/c/Cartella/";

// Every part of `path` below the root, split at "/".
std::vector<std::string> PartsBelowRoot(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = kRoot.size(); i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += path[i];
        }
    }
    return parts;
}

void CheckLogbookLine(const std::string& line) {
    const std::optional<research::LogbookLine> read = research::ReadLogbookLine(line, "/c/Cartella");
    if (!read)
        return;
    FUZZ_CHECK(read->Logbook == line);
    FUZZ_CHECK(line.compare(0, kRoot.size(), kRoot) == 0);
    FUZZ_CHECK(read->Folder.size() > kRoot.size() && read->Folder.back() == '/');
    FUZZ_CHECK(line.compare(0, read->Folder.size(), read->Folder) == 0);
    FUZZ_CHECK(research::IsDiverKeyText(read->DiverKey));
    const std::vector<std::string> parts = PartsBelowRoot(line);
    FUZZ_CHECK(parts.size() >= 3);
    FUZZ_CHECK(parts[parts.size() - 2] == read->DiverKey);
    for (const std::string& part : parts) {
        FUZZ_CHECK(!part.empty() && part != "." && part != "..");
        for (const char c : part)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != '\\' && c != 0x7F);
    }
    // The file lies directly in the diver's folder.
    FUZZ_CHECK(line.find('/', read->Folder.size()) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    for (const std::string& l : lines) {
        CheckLogbookLine(l);
        CheckLogbookLine(kRoot + l);
    }

    const std::vector<std::string> entries = {"001 ALFA BETA 1970-05-31", "002 GAMMA", "003 ../X", "00"};
    // The whole input as the file, and its first three lines alone.
    const std::size_t three = std::min<std::size_t>(3, lines.size());
    const std::vector<std::string> first3(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(three));
    const std::vector<const std::vector<std::string>*> files = {&lines, &first3};
    for (const std::vector<std::string>* actions : files) {
        const int entry = research::AutomaticActionEntry(*actions, entries);
        FUZZ_CHECK(entry >= -1 && entry < static_cast<int>(entries.size()));
        if (entry >= 0) {
            FUZZ_CHECK(actions->size() == 3);
            FUZZ_CHECK(entries[static_cast<std::size_t>(entry)].substr(4) == (*actions)[0]);
        }
    }
    return 0;
}
