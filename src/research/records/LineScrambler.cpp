#include "research/records/LineScrambler.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "common/Reporter.h"
#include "vcl/FileIO.h"
#include "vcl/KnownFolders.h"

using namespace common;

namespace research {

namespace {

void AppendGroup(std::string& out, int value) {
    char digits[8];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const std::size_t length = static_cast<std::size_t>(result.ptr - digits);
    out.append(4 - length, ' ');
    out.append(digits, length);
}

// One group of four characters: leading blanks, an optional minus, then digits to its end.
bool ReadGroup(const char* group, int& value) {
    const char* const end = group + 4;
    const char* p = group;
    while (p < end && *p == ' ')
        ++p;
    const char* const number = p;
    if (p < end && *p == '-')
        ++p;
    if (p == end)
        return false;
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9')
            return false;
    }
    const auto result = std::from_chars(number, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

struct CachedTable {
    std::string folder;
    bool tried = false;
    ScrambleKeyTable table;
    bool ok = false;
};

}  // namespace

bool LoadScrambleKeyTable(const std::string& path, ScrambleKeyTable& table, std::string& error) {
    std::string bytes;
    if (!vcl::ReadFileBytes(path, bytes)) {
        error = "The key table \"" + path + "\" cannot be read.";
        return false;
    }
    ScrambleKeyTable read;
    read.reserve(kScrambleKeyCount);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::size_t last = end;
        if (last > pos && bytes[last - 1] == '\r')
            --last;
        if (last > pos) {
            std::int32_t value = 0;
            const auto result = std::from_chars(bytes.data() + pos, bytes.data() + last, value);
            if (result.ec != std::errc() || result.ptr != bytes.data() + last) {
                error = "The key table \"" + path + "\" holds a line that is not a number.";
                return false;
            }
            read.push_back(value);
        }
        pos = end + 1;
    }
    if (read.size() != static_cast<std::size_t>(kScrambleKeyCount)) {
        error = "The key table \"" + path + "\" holds " + std::to_string(read.size()) + " keys instead of " +
                std::to_string(kScrambleKeyCount) + ".";
        return false;
    }
    table = std::move(read);
    return true;
}

namespace {

// The program folder as the known folders give it. A file's lines are scrambled and read one by one, and the
// lookup (the environment, the file system, the path's conversions) costs many times a line's scrambling: it is
// made again only when the variable that points at the folder changes, which only tests do. True when it was.
bool LookProgramFolderUp(std::string& folder, std::string& error) {
    static bool looked = false;
    static std::string variable;
    const char* value = std::getenv("PELAGOR_PROGRAM_DIR");
    const std::string_view now = value ? value : "";
    if (looked && now == variable)
        return false;
    looked = true;
    variable = now;
    error.clear();
    if (!vcl::GetKnownFolder(vcl::Folder::Program, folder, &error))
        folder.clear();
    return true;
}

}  // namespace

const ScrambleKeyTable* ProgramScrambleKeys() {
    static CachedTable cache;
    std::string folder;
    std::string folderError;
    if (!LookProgramFolderUp(folder, folderError) && cache.tried)
        return cache.ok ? &cache.table : nullptr;
    // The program folder is fixed for a run; tests point each one at a fresh copy of the same table.
    if (!cache.tried || cache.folder != folder) {
        cache = CachedTable{folder, true, {}, false};
        std::string error;
        if (folder.empty())
            error = folderError.empty() ? "The program folder cannot be found." : folderError;
        else
            cache.ok = LoadScrambleKeyTable(folder + "/" + kScrambleKeyFileName, cache.table, error);
        if (!cache.ok)
            Report(MakeFinding(FindingKind::FailedOperation, error + " Scrambled lines are neither written nor read."));
    }
    return cache.ok ? &cache.table : nullptr;
}

int ScrambleKey(const ScrambleKeyTable& table, std::size_t i) {
    if (i >= table.size() || i >= static_cast<std::size_t>(kScrambleKeyCount))
        return 127;
    return std::clamp<std::int32_t>(table[i], 1, 127);
}

std::string CriptoLinea(const std::string& line, const ScrambleKeyTable& table) {
    if (line.empty() || line.find('\0') != std::string::npos)
        return line;
    std::string out;
    out.reserve(4 * (line.size() + 1));
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto sum = static_cast<std::uint8_t>(static_cast<unsigned char>(line[i]) + ScrambleKey(table, i));
        AppendGroup(out, static_cast<std::int8_t>(sum));
    }
    AppendGroup(out, static_cast<std::int8_t>(static_cast<std::uint8_t>(ScrambleKey(table, line.size()))));
    return out;
}

std::string DeCriptoLinea(const std::string& text, const ScrambleKeyTable& table) {
    const std::size_t groups = text.size() / 4;
    if (groups == 0)
        return text;
    std::string plain;
    plain.reserve(groups);
    for (std::size_t j = 0; j < groups; ++j) {
        int value = 0;
        if (!ReadGroup(text.data() + 4 * j, value))
            return text;
        const auto byte = static_cast<std::uint8_t>(static_cast<unsigned>(value) - ScrambleKey(table, j));
        if (byte == 0)
            // Accepted only when the zero is the last whole group: the terminator.
            return j + 1 == groups ? plain : text;
        plain.push_back(static_cast<char>(byte));
    }
    return text;
}

std::string CriptoLinea(const std::string& line) {
    const ScrambleKeyTable* table = ProgramScrambleKeys();
    return table ? CriptoLinea(line, *table) : line;
}

bool ScrambleForStoring(std::string& line) {
    const std::string scrambled = CriptoLinea(line);
    if (scrambled == line)
        return false;
    line = scrambled;
    return true;
}

std::string DeCriptoLinea(const std::string& text) {
    // Most lines read are plain: one whose first group is none is told without looking the table up.
    int value = 0;
    if (text.size() < 4 || !ReadGroup(text.data(), value))
        return text;
    const ScrambleKeyTable* table = ProgramScrambleKeys();
    return table ? DeCriptoLinea(text, *table) : text;
}

}  // namespace research
