#pragma once
// The organism archive "Organism.xml": the species catalogue as an office database's XML export, one element a
// line. The program only reads it, once per run, into the species table.
#include <functional>
#include <string>
#include <vector>

#include "observations/SpeciesCatalogue.h"

namespace observations {

// Reads archive lines (from the third on, as the file's first two are the declaration and the root) into the
// table; the number of records met. Records past the table's capacity are counted, not stored.
int ReadOrganismRecords(const std::vector<std::string>& lines, SpeciesTable& table);
// The file's lines as the reader sees them: CR LF, a lone CR or a lone LF ends a line.
std::vector<std::string> SplitArchiveLines(const std::string& bytes);

// Fills the table from the archive file; with a record name other than "Organism" fills nothing and gives 0. A
// file that cannot be read fills the built-in list, after saying so, and gives 150.
int BuildSpeciesCatalogue(const std::string& archiveFile, const std::string& recordName, SpeciesTable& table);

// Makes sure the table is filled when the archive exists: reports a missing archive, fills an empty table, and
// on any failure while filling sends the user to the survey's notes (through `openNotes`). Never throws.
void LoadOrganismArchive(const std::string& archiveFile, SpeciesTable& table, const std::function<void()>& openNotes);

// The archive text of a list of species, in the layout the reader expects (CR LF line ends).
std::string WriteOrganismArchive(const std::vector<SpeciesTaxonomy>& species);

}  // namespace observations
