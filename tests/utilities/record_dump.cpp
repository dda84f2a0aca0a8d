// record-dump FILE [KEYTABLE]: prints the values of a record file (session, group, planned dive, attached file,
// day form, diver, dive form) or of a diver's or a dive form's data block, one line each as
//     index<TAB>value
// in UTF-8, index from 0. A list file (a name beginning "Elenco ", such as the names list) is printed one line
// per entry the same way. The file's lines are joined as the joining readers do; a text that does not begin with
// a double quote is unscrambled first (a plain line comes back unchanged), with KEYTABLE or else the program's own
// key table. A quoted line loses the outer characters of each value; an unquoted one (data block, group, planned
// dive) is printed as it stands. Exit status 0 when the file was read; 1 with a one-line message when the file or
// the key table cannot be read; 2 for a wrong command line. A records table ("record.txt") is printed row by row:
// "row N", then its columns, split at the byte 0xA7 and numbered from 1, as "column<TAB>value"; a row that is not
// 225 columns is named on the error output and the exit status is 3. A reviewer's tool for files of other programs,
// built with the tests; not installed.
#include <cstdio>
#include <string>
#include <vector>

#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"
#include "vcl/StringList.h"

namespace {

bool ProgramTable(research::ScrambleKeyTable& table, std::string& error) {
    std::string folder;
    if (vcl::GetKnownFolder(vcl::Folder::Program, folder) &&
        research::LoadScrambleKeyTable(folder + "/" + research::kScrambleKeyFileName, table, error))
        return true;
    // Run from the build tree: the table as the repository ships it.
    return research::LoadScrambleKeyTable(std::string(PELAGOR_SOURCE_DATA_DIR) + "/" + research::kScrambleKeyFileName,
                                          table, error);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: record-dump FILE [KEYTABLE]\n");
        return 2;
    }
    research::ScrambleKeyTable table;
    std::string error;
    const bool tableRead = argc == 3 ? research::LoadScrambleKeyTable(vcl::Utf8ToCp1252(argv[2]), table, error)
                                     : ProgramTable(table, error);
    if (!tableRead) {
        std::fprintf(stderr, "record-dump: %s\n", vcl::Cp1252ToUtf8(error).c_str());
        return 1;
    }
    const std::string path = vcl::Utf8ToCp1252(argv[1]);
    std::string text;
    if (vcl::ExtractFileName(path) == "record.txt") {
        if (!vcl::ReadFileBytes(path, text)) {
            std::fprintf(stderr, "record-dump: %s: cannot be read\n", argv[1]);
            return 1;
        }
        int status = 0;
        const std::vector<std::string> rows = vcl::SplitLines(text);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string row = research::DeCriptoLinea(rows[r], table);
            std::vector<std::string> columns(1);
            for (char c : row) {
                if (c == '\xA7')
                    columns.emplace_back();
                else
                    columns.back() += c;
            }
            std::printf("row %zu\n", r + 1);
            for (std::size_t i = 0; i < columns.size(); ++i)
                std::printf("%zu\t%s\n", i + 1, vcl::Cp1252ToUtf8(columns[i]).c_str());
            if (columns.size() != 225) {
                std::fprintf(stderr, "record-dump: row %zu has %zu columns, not 225\n", r + 1, columns.size());
                status = 3;
            }
        }
        return status;
    }
    if (vcl::ExtractFileName(path).rfind("Elenco ", 0) == 0) {
        if (!vcl::ReadFileBytes(path, text)) {
            std::fprintf(stderr, "record-dump: %s: cannot be read\n", argv[1]);
            return 1;
        }
        const std::vector<std::string> lines = vcl::SplitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i)
            std::printf("%zu\t%s\n", i, vcl::Cp1252ToUtf8(lines[i]).c_str());
        return 0;
    }
    if (!research::ReadRecordText(path, research::RecordTake::AllLines, text)) {
        std::fprintf(stderr, "record-dump: %s: cannot be read\n", argv[1]);
        return 1;
    }
    if (!text.empty() && text[0] != '"')
        text = research::DeCriptoLinea(text, table);
    const bool quoted = !text.empty() && text[0] == '"';
    research::RecordValues values{};
    research::SplitRecordLine(text, values,
                              quoted ? research::RecordLineForm::Quoted : research::RecordLineForm::Unquoted);
    std::size_t count = 1;
    for (char c : text)
        count += c == '\t' ? 1 : 0;
    if (count > values.size())
        count = values.size();
    for (std::size_t i = 0; i < count; ++i)
        std::printf("%zu\t%s\n", i, vcl::Cp1252ToUtf8(values[i]).c_str());
    return 0;
}
