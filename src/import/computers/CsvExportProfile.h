#pragma once
// The profile record of a dive of a dive-computer CSV export: its segment depths as ambient-pressure counts
// of an air dive at sea level in sea water, with the echo of every value for the dive-data text window.
#include <string>
#include <vector>

#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "profile/files/SaturationStateFile.h"

namespace imports {

// The diver dialog's lister (A) and File-Open (B): they differ in one French label of the echo, and only B
// takes a pending saturation state.
enum class CsvExportRoad { Lister, FileOpen };

struct CsvExportDive {
    int Key = 0;               // the dive's "Unique Dive ID"
    std::string DateTimeText;  // "yyyy-mm-dd hh-nn-ss" of the dive line
    int BytesRead = 0;         // of the profile file
    int LineCount = 0;         // of the profile file
};

// What the builder leaves for the dive-data text window.
struct ProfileEcho {
    std::string Caption;
    std::vector<std::string> Lines;
};

// Clears the state's staged record and builds the dive into it from `samples` (their atmospheric pressure,
// water specific weight and maximum pressure are set here); sets ImportedDiveLabel and ProfileReadyMark.
// `loaded`, on road B only, is the saturation state stored for the next imported dive: it gives the initial
// values and tensions.
ProfileEcho BuildCsvExportProfile(ProfileSampleArrays& samples, const CsvExportDive& dive, CsvExportRoad road,
                                  const profile::satstate::SaturationState* loaded, const ProfileTables& tables,
                                  ImportFileState& state);

}  // namespace imports
