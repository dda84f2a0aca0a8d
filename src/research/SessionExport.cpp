#include "research/SessionExport.h"

#include "common/Placeholders.h"
#include "research/Subacqueo.h"

namespace research {

// Stand-in until the export is built: logs the diver it was asked to export.
void ExportForCentre(Subacqueo& diver) {
    PlaceholderCall("ExportForCentre " + diver.DiverKey);
}

}  // namespace research
