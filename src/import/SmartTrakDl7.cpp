// Stand-in until it is built: logs its calls.
#include "import/DiveLogPhases.h"

#include "common/Placeholders.h"

namespace imports {

void WriteSmartTrakDl7Twin(DiveLogRun&) {
    PlaceholderCall("WriteSmartTrakDl7Twin");
}

}  // namespace imports
