/*
 * Fills the species table from the organism archive and reports what goes wrong.
 * LoadOrganismArchive checks that the file exists and that the table is still empty, then lets
 * BuildSpeciesCatalogue read, split and store the records. An unreadable file leads to the
 * built-in species, while an exception leads the user to the notes instead.
 */
#include "observations/OrganismArchive.h"

#include <exception>

#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "observations/OrganismRecords.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace observations {

int BuildSpeciesCatalogue(const std::string& archiveFile, const std::string& recordName, SpeciesTable& table) {
    std::string bytes;
    const StationFileRead read = ReadStationFile(archiveFile, bytes);
    // Another record name leaves the table as it was, even when the file could not be read: this
    // test stands before the fallback.
    if (recordName != "Organism")
        return 0;
    if (read != StationFileRead::Read) {
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"La memoria non è sufficiente per utilizzare l'elenco degli organismi completo.\n\n"
                                 "Verrà utilizzato un elenco degli organismi ridotto.",
                                 "The memory is not sufficient in order to use the complete list of the organisms."
                                 "\n\nIt will be used a list of the organisms reduced.",
                                 "La mémoire est insuffisante pour utiliser la liste complète des organismes.\n\n"
                                 "Une liste réduite des organismes sera utilisée."}));
        FillBuiltInSpecies(table);
        return BuiltInSpeciesCount;
    }
    // The count in the messages below is fixed text, so a changed SpeciesCapacity needs new
    // messages too.
    const OrganismReading reading = ReadOrganismRecords(SplitArchiveLines(bytes), table);
    // The records past the capacity are counted but not stored; the user hears of it once.
    if (reading.PastCapacity)
        Report(MakeFinding(
            FindingKind::RefusedInput,
            Text3{"L'archivio degli organismi contiene più di 1200 specie: sono state lette le prime 1200.",
                  "The archive of the organisms holds more than 1200 species: the first 1200 have been read.",
                  "L'archive des organismes contient plus de 1200 espèces: les 1200 premières ont été lues."}));
    // This counts the records met, not the rows stored: an archive of 1250 gives 1250 while the
    // table holds 1200.
    return reading.Records;
}

void LoadOrganismArchive(const std::string& archiveFile, SpeciesTable& table, const std::function<void()>& openNotes) {
    if (archiveFile.empty() || !vcl::FileExists(archiveFile)) {
        Report(MakeFinding(FindingKind::FailedOperation, Text3{"L' archivio degli organismi non è presente",
                                                               "The archive of the organisms is not present",
                                                               "L’archive des organismes est absent"}));
        return;
    }
    // A filled table is kept, because a new reading would count its records from 1 again. The
    // missing file is tested first, so it is reported even when the table is full.
    if (table.SpeciesCount != 0)
        return;
    try {
        BuildSpeciesCatalogue(archiveFile, "Organism", table);
    } catch (const std::exception&) {
        Report(
            MakeFinding(FindingKind::FailedOperation,
                        Text3{"La memoria non è sufficiente per visualizzare l'elenco degli organismi.\n\n"
                              "L'elenco degli organismi rilevati può comunque essere digitato nella finestra \"Note\".",
                              "The memory is not enaught in order to show the list of the organisms.\n\n"
                              "The list of the organisms recorded can be digitate in the window \"Notes\".",
                              "La mémoire est insuffisante pour permettre de visualiser la liste des organismes.\n\n"
                              "La liste des organismes peut etre insérée dans la fenêtre \"Notes\"."}));
        // Calling an empty std::function would throw, so a caller without a notes window may pass
        // none.
        if (openNotes)
            openNotes();
    }
}

}  // namespace observations
