#pragma once
// The profile of a dive-log dive, given as fixed-width text columns (one entry per sample), turned into the
// sample arrays and the staged profile record.
#include <string>

namespace imports {

void ProfileColumnsToGfs(const std::string& depthColumn, const std::string& temperatureColumn,
                         const std::string& pressureColumn, const std::string& gasColumn,
                         const std::string& volumeColumn);

}  // namespace imports
