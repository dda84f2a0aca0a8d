#pragma once
// The organism archive "Organism.xml": the species catalogue as an office database's XML export, one element a
// line. The program only reads it, once per run, into the species table.
#include <functional>
#include <string>

#include "observations/SpeciesCatalogue.h"

namespace observations {

// Fills the table from the archive file; with a record name other than "Organism" fills nothing and gives 0. A
// file that cannot be read fills the built-in list, after saying so, and gives 150.
int BuildSpeciesCatalogue(const std::string& archiveFile, const std::string& recordName, SpeciesTable& table);

// Makes sure the table is filled when the archive exists: reports a missing archive, fills an empty table, and
// on any failure while filling sends the user to the survey's notes (through `openNotes`). Never throws.
void LoadOrganismArchive(const std::string& archiveFile, SpeciesTable& table, const std::function<void()>& openNotes);

}  // namespace observations
