// The organism archive reader: any bytes as "Organism.xml". The count of stored rows is the count of records up to
// the table's capacity, and says whether records were left out; every path a record closed is bracketed. The same
// bytes cut into ten values give a species list whose written archive reads back to the rows the row builder makes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "observations/OrganismRecords.h"

using namespace observations;

namespace {

// A value the archive can hold on its line: no tag character and no line end.
std::string ArchiveValue(std::string_view bytes) {
    std::string v;
    for (char c : bytes)
        if (c != '<' && c != '>' && c != '\r' && c != '\n')
            v += c;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    SpeciesTable table;
    const OrganismReading reading = ReadOrganismRecords(SplitArchiveLines(bytes), table);
    FUZZ_CHECK(table.SpeciesCount == std::min(reading.Records, SpeciesCapacity));
    FUZZ_CHECK(reading.PastCapacity == (reading.Records > SpeciesCapacity));
    for (int n = 1; n <= table.SpeciesCount; ++n) {
        const SpeciesRow& row = table.Row(n);
        FUZZ_CHECK(row.LatinPath.empty() == row.ItalianPath.empty());
        if (!row.LatinPath.empty()) {
            FUZZ_CHECK(row.LatinPath.front() == '(' && row.LatinPath.back() == ')');
            FUZZ_CHECK(row.ItalianPath.front() == '(' && row.ItalianPath.back() == ')');
        }
    }

    std::vector<std::string> values(10);
    size_t field = 0;
    for (char c : bytes) {
        if (c == '\0') {
            if (++field == values.size())
                break;
        } else {
            values[field] += c;
        }
    }
    for (std::string& v : values)
        v = ArchiveValue(v);
    const SpeciesTaxonomy species{values[0], values[1], values[2], values[3], values[4],
                                  values[5], values[6], values[7], values[8], values[9]};
    SpeciesTable back;
    const OrganismReading again = ReadOrganismRecords(SplitArchiveLines(WriteOrganismArchive({species})), back);
    FUZZ_CHECK(again.Records == 1 && back.SpeciesCount == 1);
    const SpeciesRow expected = BuildSpeciesRow(species);
    const SpeciesRow& got = back.Row(1);
    FUZZ_CHECK(got.Kingdom == expected.Kingdom && got.Species == expected.Species && got.Info == expected.Info);
    FUZZ_CHECK(got.LocalNames == expected.LocalNames && got.Family == expected.Family);
    FUZZ_CHECK(got.LatinPath == expected.LatinPath && got.ItalianPath == expected.ItalianPath);
    return 0;
}
