/*
 * Puts into SmartTrakTextWriterHook a function that passes its file name to
 * CreaUnFileTxtSmartTrak, so callers need only the hook.
 */
#include "import/windows/SmartTrakTextWriter.h"

#include "import/xml/XmlDialects.h"
#include "profile/windows/tracing/SmartTrakSave.h"

using namespace profile;

namespace imports {

void InstallSmartTrakTextWriter() {
    SmartTrakTextWriterHook() = [](const std::string& fileName) { CreaUnFileTxtSmartTrak(fileName); };
}

}  // namespace imports
