#pragma once
// The catalogue of marine species the surveys draw on: one table for the run, filled once from the organism
// archive or from the built-in list of 150 species, then only read.
#include <array>
#include <string>
#include <vector>

namespace observations {

// The ten taxonomy values of one species, as the archive and the built-in list give them.
struct SpeciesTaxonomy {
    std::string Kingdom, Phylum, Subphylum, Class, Order, Family, Genus, Species, Info, LocalNames;
};

// The seven stored columns of one row: the five levels from phylum to family live only in the two paths.
struct SpeciesRow {
    std::string Kingdom, LatinPath, ItalianPath, Species, Family, Info, LocalNames;
};

inline constexpr int SpeciesCapacity = 1200;
inline constexpr int BuiltInSpeciesCount = 150;

// Rows are numbered from 1; Row(n) for n from 1 to SpeciesCount.
struct SpeciesTable {
    int SpeciesCount = 0;
    std::vector<SpeciesRow> Rows = std::vector<SpeciesRow>(SpeciesCapacity);

    SpeciesRow& Row(int n) { return Rows[static_cast<size_t>(n - 1)]; }
    const SpeciesRow& Row(int n) const { return Rows[static_cast<size_t>(n - 1)]; }
};

enum class GroupLevel { Phylum, Subphylum, Class, Order };
// The Italian group name of a Latin one, compared exactly; a name not in the level's table stands for itself.
const std::string& ItalianGroupName(GroupLevel level, const std::string& latin);
// True when the Latin path up to the order names one of the five groups whose order enters the Italian path.
bool OrderEntersItalianPath(const std::string& latinPathToOrder);

SpeciesRow BuildSpeciesRow(const SpeciesTaxonomy& values);

// The built-in list, rows 1 to 150 in alphabetical order of the scientific names.
const std::array<SpeciesTaxonomy, BuiltInSpeciesCount>& BuiltInSpecies();
// Rows 1 to 150 from the built-in list and SpeciesCount 150.
void FillBuiltInSpecies(SpeciesTable& table);

}  // namespace observations
