/*
 * Turns the taxonomy values of a species into a table row and fills a whole table from the
 * built-in list. FillBuiltInSpecies passes each list entry to BuildSpeciesRow, which joins the
 * group names into a Latin and an Italian path. The Italian one goes through ItalianGroupName
 * level by level, and OrderEntersItalianPath decides whether it ends with the order or already
 * with the class. The translations are constant tables shared by all calls. Genus is not carried
 * into the row.
 */
#include "observations/SpeciesCatalogue.h"

#include <map>

namespace observations {

namespace {

using GroupTable = std::map<std::string, std::string>;

// The tables are function-local statics, so the returned reference stays valid after the call. The
// first call builds all four, whatever level it asks for.
const GroupTable& TableOf(GroupLevel level) {
    // Each level has its own table because a Latin name can occur at two levels: Tentaculata is a
    // key here and among the classes.
    static const GroupTable phylum = {
        {"Phycophyta", "Alghe"},
        {"Lichenes", "Licheni"},
        {"Spermatophyta", "Piante"},
        {"Porifera", "Spugne"},
        {"Cnidaria", "Celenterati o Cnidari"},
        {"Ctenophora", "Ctenofori"},
        {"Plathelminthes", "Vermi piatti"},
        {"Echiurida", "Echiuridei"},
        {"Mollusca", "Molluschi"},
        {"Anellida", "Anellidi"},
        {"Arthropoda", "Artropodi"},
        {"Tentaculata", "Tentacolati"},
        {"Echinodermata", "Echinodermi"},
        {"Tunicata", "Tunicati"},
        {"Chordata", "Cordati"},
    };
    static const GroupTable subphylum = {
        {"Angiospermae", "Angiosperme"}, {"Acrania", "Acrani"},        {"Vertebrata", "Vertebrati"},
        {"Aculifera", "Aculiferi"},      {"Conchifera", "Conchiferi"}, {"Pelmantozoa", "Pelmantozoi"},
        {"Eleutherozoa", "Eleuterozoi"},
    };
    // Keys are matched whole: "Anthozoa hexacorallia" is found, while "Anthozoa" alone has no
    // entry and stays Latin.
    static const GroupTable klass = {
        {"Cyanophyceae", "Alghe azzurre"},
        {"Chrysophyceae", "Alghe dorate"},
        {"Diatomeae", "Alghe silicee"},
        {"Chlorophyceae", "Alghe verdi"},
        {"Phaeophyceae", "Alghe brune"},
        {"Rhodophyceae", "Alghe rosse"},
        {"Monocotyledonae", "Monocotiledoni"},
        {"Dicotyledonae", "Dicotiledoni"},
        {"Hydrozoa", "Idrozoi"},
        {"Hyalospongiae", "Ialospongie"},
        {"Calcispongiae", "Calcispongie"},
        {"Sclerospongiae", "Sclerospongie"},
        {"Demospongiae", "Demospongie"},
        {"Cubozoa", "Cubozoi(Meduse)"},
        {"Scyphozoa", "Scifozoi(Meduse)"},
        {"Anthozoa hexacorallia", "Antozoi Esacoralli"},
        {"Anthozoa octocorallia", "Antozoi Ottocoralli"},
        {"Tentaculata", "Tentacolati"},
        {"Nuda", "Nudi"},
        {"Gastropoda", "Gasteropodi"},
        {"Scaphopoda", "Scafopodi"},
        {"Bivalvia", "Bivalvi"},
        {"Cephalopoda", "Cefalopodi"},
        {"Polychaeta", "Policheti(Vermi tubicoli)"},
        {"Crustacea", "Crostacei"},
        {"Bryozoa", "Briozoi"},
        {"Crinoidea", "Crinoidei(Stelle serpentine)"},
        {"Holothuroidea", "Oloturoidei(Oloturie)"},
        {"Echinoidea", "Echinoidei(Ricci di mare)"},
        {"Asteroidea", "Asteroidei(Stelle marine)"},
        {"Ophiuroidea", "Ofiuroidei"},
        {"Appendicularia", "Appendicolarie"},
        {"Ascidiacea", "Ascidiacei"},
        {"Thaliacea", "Taliacei"},
        {"Cyclostomata", "Pesi ciclostomi"},
        {"Chondroichthyes", "Pesci cartilaginei"},
        {"Osteichthyes", "Pesci ossei"},
        {"Reptilia", "Rettili"},
        {"Aves", "Uccelli"},
        {"Mammalia", "Mammiferi"},
    };
    // Several orders share one Italian name, such as Anaspidea and Saccoglossa, so an order cannot
    // be recovered from the Italian path.
    static const GroupTable order = {
        {"Antipatharia", "Antipatari"},
        {"Ceriantharia", "Ceriantari"},
        {"Zoantharia", "Zoantinari"},
        {"Actiniaria", "Attinie"},
        {"Madreporaria", "Madrepore"},
        {"Stolonifera", "Stoloniferi"},
        {"Alcyonacea", "Alcionari"},
        {"Gorgonacea", "Gorgonie"},
        {"Pennatulacea", "Pennatuli"},
        {"Archaeogastropoda", "Prosobranchi(Conchiglie)"},
        {"Caenogastropoda", "Prosobranchi(Conchiglie)"},
        {"Cephalaspidea", "Opistobranchi"},
        {"Anaspidea", "Opistobranchi"},
        {"Saccoglossa", "Opistobranchi"},
        {"Notaspidea", "Opistobranchi"},
        {"Anthobranchia", "Opistobranchi"},
        {"Nudibranchia", "Opistobranchi(Nudibranchi)"},
        {"Onchidiida", "Gymnomorfi"},
        {"Rhodopida", "Gymnomorfi"},
        {"Archaeopulmonata", "Polmonati"},
        {"Basommatophora", "Polmonati"},
        {"Sepiida", "Coleoidei"},
        {"Teuthida", "Coleoidei"},
        {"Octobrachia", "Coleoidei"},
        {"Octopoda", "Coleoidei"},
        {"Archiannelida", "Archianellidi"},
        {"Sedentaria", "Sedentari"},
        {"Errantia", "Erranti"},
        {"Calanoida", "Copepodi"},
        {"Cyclopoida", "Copepodi"},
        {"Harpacticoida", "Copepodi"},
        {"Thoracica", "Cirripedi"},
        {"Acrothoracida", "Cirripedi"},
        {"Rhizocephala", "Cirripedi"},
        {"Decapoda", "Malacostraci Decapodi"},
        {"Leptostraca", "Malacostraci"},
        {"Stomatopoda", "Malacostraci"},
        {"Bathynellacea", "Malacostraci"},
        {"Euphausiacea", "Malacostraci"},
        {"Thermosbaenacea", "Malacostraci"},
        {"Cumacea", "Malacostraci"},
        {"Anisopoda", "Malacostraci"},
        {"Amphipoda", "Malacostraci"},
    };
    switch (level) {
        case GroupLevel::Phylum:
            return phylum;
        case GroupLevel::Subphylum:
            return subphylum;
        case GroupLevel::Class:
            return klass;
        // Leaves the switch for the return below it, so the function ends in a return for any
        // level value.
        case GroupLevel::Order:
            break;
    }
    return order;
}

}  // namespace

// The result refers either to a table entry or to the argument itself. A caller that passes a
// temporary must copy the result before the full expression ends.
const std::string& ItalianGroupName(GroupLevel level, const std::string& latin) {
    const GroupTable& table = TableOf(level);
    const auto found = table.find(latin);
    return found == table.end() ? latin : found->second;
}

// Searches the whole path, so a group counts at whatever level it stands, and "Anthozoa" also
// matches "Anthozoa hexacorallia". Case matters: the order name "Archaeogastropoda" does not match
// "Gastropoda".
bool OrderEntersItalianPath(const std::string& latinPathToOrder) {
    for (const char* group : {"Anthozoa", "Gastropoda", "Cephalopoda", "Anellida", "Crustacea"})
        if (latinPathToOrder.find(group) != std::string::npos)
            return true;
    return false;
}

SpeciesRow BuildSpeciesRow(const SpeciesTaxonomy& v) {
    SpeciesRow row;
    row.Kingdom = v.Kingdom;
    row.Species = v.Species;
    row.Info = v.Info;
    row.LocalNames = v.LocalNames;
    row.Family = v.Family;
    // Kept without family and closing bracket because it serves twice: as the start of the Latin
    // path and as the text searched for the order rule. A family name therefore cannot trigger
    // that rule. An empty level still leaves its hyphen, so the positions in the path do not
    // shift.
    const std::string toOrder = "(" + v.Phylum + "-" + v.Subphylum + "-" + v.Class + "-" + v.Order;
    row.LatinPath = toOrder + "-" + v.Family + ")";
    row.ItalianPath = "(" + ItalianGroupName(GroupLevel::Phylum, v.Phylum) + "-" +
                      ItalianGroupName(GroupLevel::Subphylum, v.Subphylum) + "-" +
                      ItalianGroupName(GroupLevel::Class, v.Class);
    // With Mollusca, Conchifera, Gastropoda and Nudibranchia the path becomes
    // "(Molluschi-Conchiferi-Gasteropodi-Opistobranchi(Nudibranchi))"; with the class Bivalvia it
    // ends after the class, as "(Molluschi-Conchiferi-Bivalvi)".
    if (OrderEntersItalianPath(toOrder))
        row.ItalianPath += "-" + ItalianGroupName(GroupLevel::Order, v.Order);
    row.ItalianPath += ")";
    return row;
}

void FillBuiltInSpecies(SpeciesTable& table) {
    const auto& list = BuiltInSpecies();
    // Rows count from 1 and the array from 0, so entry 0 lands in row 1 and entry 149 in row 150.
    // The table must still have at least 150 rows; its default size is 1200.
    for (int n = 1; n <= BuiltInSpeciesCount; ++n)
        table.Row(n) = BuildSpeciesRow(list[static_cast<size_t>(n - 1)]);
    table.SpeciesCount = BuiltInSpeciesCount;
}

}  // namespace observations
