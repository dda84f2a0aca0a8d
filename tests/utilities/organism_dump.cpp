// organism-dump FILE: reads an organism archive as the program does, without any window, and prints in UTF-8
//     records N stored S
// (N the records met, S the rows kept, at most 1,200), then one line per stored row, its fields TAB-separated:
//     row, kingdom, Latin path, Italian path, species, family, information, local names
// then one line per finding ("finding: " and its English text). Exit status 0 when the file was read; 1 with a
// one-line message when it cannot be read; 2 for a wrong command line. A reviewer's tool for archives made outside
// the program, built with the tests; not installed.
#include <cstdio>
#include <string>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/OrganismRecords.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"

using namespace common;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: organism-dump FILE\n");
        return 2;
    }
    shared::State().Language.LanguageIndex = 1;
    const std::string path = vcl::Utf8ToCp1252(argv[1]);
    std::string bytes;
    if (!vcl::ReadFileBytes(path, bytes)) {
        std::fprintf(stderr, "organism-dump: %s: cannot be read\n", argv[1]);
        return 1;
    }
    CollectedFindings found;
    observations::SpeciesTable table;
    const observations::OrganismReading reading =
        observations::ReadOrganismRecords(observations::SplitArchiveLines(bytes), table);
    std::printf("records %d stored %d\n", reading.Records, table.SpeciesCount);
    for (int n = 1; n <= table.SpeciesCount; ++n) {
        const observations::SpeciesRow& r = table.Row(n);
        const std::string line = std::to_string(n) + "\t" + r.Kingdom + "\t" + r.LatinPath + "\t" + r.ItalianPath +
                                 "\t" + r.Species + "\t" + r.Family + "\t" + r.Info + "\t" + r.LocalNames;
        std::printf("%s\n", vcl::Cp1252ToUtf8(line).c_str());
    }
    if (reading.PastCapacity)
        std::printf("finding: records past 1200 were not stored\n");
    for (const Finding& f : found.Findings())
        std::printf("finding: %s\n", vcl::Cp1252ToUtf8(f.Text.En).c_str());
    return 0;
}
