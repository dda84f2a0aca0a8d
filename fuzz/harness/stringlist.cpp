// Line lists: text loading (CR, LF, CRLF), sorted insertion, IndexOf and Find.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Check.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

namespace {

std::string g_file;  // the text file loaded through LoadFromFile, on a memory file system where there is one

void RemoveFolder() {
    ::unlink(g_file.c_str());
    ::rmdir(g_file.substr(0, g_file.rfind('/')).c_str());
}

// The lines SetText must give: a line ends at CR LF, LF or a lone CR; a final line end adds no empty line.
std::size_t ExpectedCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            ++count;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (i + 1 == text.size()) {
            ++count;
        }
    }
    return count;
}

bool Same(const vcl::TStringList& list, std::string_view a, std::string_view b) {
    return list.CaseSensitive() ? a == b : vcl::AnsiSameText(a, b);
}

int Compare(const vcl::TStringList& list, std::string_view a, std::string_view b) {
    return list.CaseSensitive() ? vcl::CompareStr(a, b) : vcl::AnsiCompareText(a, b);
}

// `unique`: no two lines compare equal, as when insertion refused duplicates.
void CheckSorted(const vcl::TStringList& list, bool unique) {
    for (int i = 0; i + 1 < list.Count(); ++i) {
        const int c = Compare(list, list[i], list[i + 1]);
        FUZZ_CHECK(unique ? c < 0 : c <= 0);
    }
}

// Every line is found, and Find's insertion point keeps the order. With duplicates in the list Find may stop
// at any of the equal lines (dupAccept: the first), as the classic one does.
void CheckLookups(const vcl::TStringList& list, const vcl::TStrings& probes) {
    for (const std::string& probe : probes.Lines()) {
        int index = -1;
        const bool found = list.Find(probe, index);
        FUZZ_CHECK(index >= 0 && index <= list.Count());
        if (index > 0)
            FUZZ_CHECK(Compare(list, list[index - 1], probe) < (found ? 1 : 0));
        if (found) {
            FUZZ_CHECK(index < list.Count() && Same(list, list[index], probe));
        } else if (index < list.Count()) {
            FUZZ_CHECK(Compare(list, list[index], probe) > 0);
        }
        const int at = list.IndexOf(probe);
        FUZZ_CHECK((at >= 0) == found);
        if (at >= 0)
            FUZZ_CHECK(Same(list, list[at], probe));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base =
        ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string folder = std::string(base) + "/pelagor-fuzz-XXXXXX";
    if (!::mkdtemp(folder.data()))
        std::abort();
    g_file = folder + "/lines.txt";
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses the list's settings, the rest is the text.
    const unsigned options = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    vcl::TStringList loaded;
    loaded.SetText(text);
    FUZZ_CHECK(static_cast<std::size_t>(loaded.Count()) == ExpectedCount(text));
    std::size_t kept = 0;
    for (const std::string& line : loaded.Lines()) {
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
        kept += line.size();
    }
    FUZZ_CHECK(kept <= text.size());
    // What is written reads back as the same lines.
    vcl::TStringList again;
    again.SetText(loaded.Text());
    FUZZ_CHECK(again == loaded);
    // A file reads as its text does.
    if (vcl::WriteFileAtomic(g_file, text)) {
        vcl::TStringList fromFile;
        FUZZ_CHECK(fromFile.LoadFromFile(g_file));
        FUZZ_CHECK(fromFile == loaded);
    }

    const auto duplicates = static_cast<vcl::TDuplicates>(options % 3);
    const bool caseSensitive = (options & 4) != 0;
    const bool sortAfter = (options & 8) != 0;

    // Sorted insertion, one line at a time; dupError refuses an equal line with an exception.
    vcl::TStringList sorted;
    sorted.SetDuplicates(duplicates);
    sorted.SetCaseSensitive(caseSensitive);
    if (!sortAfter)
        sorted.SetSorted(true);
    for (const std::string& line : loaded.Lines()) {
        if (sortAfter) {
            sorted.Add(line);
            continue;
        }
        const int before = sorted.Count();
        const int found = sorted.IndexOf(line);
        try {
            const int at = sorted.Add(line);
            FUZZ_CHECK(at >= 0 && at < sorted.Count() && Same(sorted, sorted[at], line));
            FUZZ_CHECK(sorted.Count() == before + (found >= 0 && duplicates != vcl::TDuplicates::dupAccept ? 0 : 1));
        } catch (const vcl::StringListError&) {
            FUZZ_CHECK(duplicates == vcl::TDuplicates::dupError && found >= 0 && sorted.Count() == before);
        }
    }
    if (sortAfter) {
        // Sorting a filled list keeps every line, duplicates included.
        sorted.SetSorted(true);
        FUZZ_CHECK(sorted.Count() == loaded.Count());
        CheckSorted(sorted, false);
    } else {
        CheckSorted(sorted, duplicates != vcl::TDuplicates::dupAccept);
    }
    CheckLookups(sorted, loaded);

    // The unsorted list finds the first line equal to each probe.
    vcl::TStringList plain;
    plain.SetCaseSensitive(caseSensitive);
    plain.Assign(loaded);
    for (const std::string& probe : loaded.Lines()) {
        const int at = plain.IndexOf(probe);
        FUZZ_CHECK(at >= 0 && Same(plain, plain[at], probe));
        for (int i = 0; i < at; ++i)
            FUZZ_CHECK(!Same(plain, plain[i], probe));
    }
    return 0;
}
