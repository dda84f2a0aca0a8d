// Stand-in until it is built: logs its calls.
#include "import/DiveLogPhases.h"

#include "common/Placeholders.h"

namespace imports {

bool RunDiveDataChecksFirst(DiveLogRun&, dl7::KelDL7forPlg&) {
    PlaceholderCall("RunDiveDataChecksFirst");
    return true;
}

bool RunDiveDataChecksSecond(DiveLogRun&, dl7::KelDL7forPlg&) {
    PlaceholderCall("RunDiveDataChecksSecond");
    return true;
}

}  // namespace imports
