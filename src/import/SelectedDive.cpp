// Stand-in until it is built: logs its calls.
#include "import/SelectedDive.h"

#include <string>

#include "common/Placeholders.h"

namespace imports {

int ShowSelectedDive(int n) {
    PlaceholderCall("ShowSelectedDive " + std::to_string(n));
    return 0;
}

}  // namespace imports
