#include "import/windows/SmartTrakTextWriter.h"

#include "import/XmlDialects.h"
#include "profile/windows/SmartTrakSave.h"

using namespace profile;

namespace imports {

void InstallSmartTrakTextWriter() {
    SmartTrakTextWriterHook() = [](const std::string& fileName) { CreaUnFileTxtSmartTrak(fileName); };
}

}  // namespace imports
