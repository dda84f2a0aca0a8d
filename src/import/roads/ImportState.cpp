#include "import/roads/ImportState.h"

#include "common/StateSlot.h"
#include "import/roads/ImportFileState.h"

namespace imports {

ImportState& State() {
    return common::StateSlot<ImportState>::Get();
}

ProfileSampleArrays& SampleArrays() {
    return State().Samples;
}

DecodedDiveValues& DecodedValues() {
    return State().Decoded;
}

void StartFileImport() {
    State().Samples = ProfileSampleArrays{};
    State().Decoded = DecodedDiveValues{};
    FileState().StagedGfsRecord = profile::GfsRecord{};
    // What the importers tell File-Open of a file is of that file: a strokes file's SmartTrak text, written and
    // imported, once kept the memory log or CSV export opened after it from being stored at all.
    ImportMainMembers& main = State().Main;
    main.NoImportableProfile = 0;
    main.SmartTrakTextWritten = 0;
    main.StrokesReadOnce = 0;
    main.XmlProfileImported = 0;
}

}  // namespace imports
