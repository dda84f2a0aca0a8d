// Stand-in until it is built: logs its calls.
#include "import/CsvLogbookDecoder.h"

#include "common/Placeholders.h"

namespace imports {

int DecodeCsvLogbookDive(const std::string&) {
    PlaceholderCall("DecodeCsvLogbookDive");
    return 0;
}

}  // namespace imports
