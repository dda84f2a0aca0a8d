#pragma once
// The records of the organism archive: its lines read into the species table, and the text written from a list.
#include <string>
#include <vector>

#include "observations/SpeciesCatalogue.h"

namespace observations {

struct OrganismReading {
    int Records = 0;            // every "<Organism>" met
    bool PastCapacity = false;  // records past the table's capacity were counted, not stored
};

// Reads archive lines from the third on (the first two are the declaration and the root) into the table.
OrganismReading ReadOrganismRecords(const std::vector<std::string>& lines, SpeciesTable& table);
// The file's lines as the reader sees them: CR LF, a lone CR or a lone LF ends a line.
std::vector<std::string> SplitArchiveLines(const std::string& bytes);
// The archive text of a list of species, in the layout the reader expects (CR LF line ends).
std::string WriteOrganismArchive(const std::vector<SpeciesTaxonomy>& species);

}  // namespace observations
