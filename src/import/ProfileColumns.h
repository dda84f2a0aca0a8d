#pragma once
// The profile of a dive-log dive, given as fixed-width text columns (one entry per sample), turned into the
// sample arrays and the staged profile record.
#include <string>

namespace imports {

void ProfileColumnsToGfs(const std::string& depthColumn, const std::string& temperatureColumn,
                         const std::string& pressureColumn, const std::string& gasColumn,
                         const std::string& volumeColumn);

// Whether the depth column of a sub-kind holds metres of fresh water (the DL7 reader converts every depth unit
// into them), rather than metres of the dive's own water.
bool DepthsInFreshWaterMetres(const std::string& subKind);
// Metres of fresh water as metres of water of `density` (kg/l), to the centimetre the columns hold.
double DepthInWater(double freshWaterMetres, double density);

}  // namespace imports
