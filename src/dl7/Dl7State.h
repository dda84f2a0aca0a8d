#pragma once
// The state of the DL7 reader and code tables kept for the whole run: the current dive's coded texts, the
// tables the reader leaves for the DL7 writers and the import staging area.
#include "dl7/DiveDetails.h"
#include "dl7/ImportStaging.h"
#include "dl7/ReaderTables.h"

namespace dl7 {

struct Dl7State {
    DiveDetailsDl7Data DiveDetailsDl7;
    Dl7ReaderTables ReaderTables;
    ImportStagingState ImportArea;
    // End of the last recorded dive written as a DL7 file, on the DL7 timestamp scale.
    double LastRecordedDiveEnd = 0;
};

Dl7State& State();

}  // namespace dl7
