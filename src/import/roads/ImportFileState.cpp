#include "import/roads/ImportFileState.h"

#include <algorithm>
#include <memory>

#include "vcl/GlobalState.h"

namespace imports {

DiveTables::DiveTables()
    : DiveStartOffsets(DiveTableSize),
      DiveLengths(DiveTableSize),
      DiveLengthExtras(DiveTableSize),
      ListToDiveMap(DiveTableSize) {}

void DiveTables::ClearListMap() {
    std::fill(ListToDiveMap.begin(), ListToDiveMap.end(), 0);
}

ImportFileState& FileState() {
    // On the heap: the tables and the record are over a megabyte, and the reset must not build a copy on
    // the stack.
    // A reset copies a state kept as built: the tables keep their storage and are only overwritten, rather than
    // allocated and cleared again.
    static std::unique_ptr<ImportFileState> state = [] {
        vcl::RegisterReset([] {
            static const std::unique_ptr<const ImportFileState> pristine = std::make_unique<ImportFileState>();
            *state = *pristine;
        });
        return std::make_unique<ImportFileState>();
    }();
    return *state;
}

std::string ExtensionKey(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot < start)
        return {};
    return fileName.substr(dot + 1, 3);
}

bool UsesMemoryLogMapping(const std::string& extensionKey) {
    return extensionKey == "log" || extensionKey == "LOG";
}

int DiveNumberOfListPosition(const ImportFileState& state, int position) {
    if (position < 0 || position >= DiveTableSize)
        return 0;
    return UsesMemoryLogMapping(state.ImportExtensionKey) ? state.Tables.ListToDiveMap[position] : position;
}

}  // namespace imports
