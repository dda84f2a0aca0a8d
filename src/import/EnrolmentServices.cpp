// Stand-ins until the electronic form exchange is built: they log their calls.
#include "import/EnrolmentServices.h"

#include "common/Placeholders.h"

namespace imports {

void WriteEnrollmentXml(const std::string& fileName) {
    PlaceholderCall("WriteEnrollmentXml " + fileName);
}

void ImportDiverFormXml(const std::string& fileName) {
    PlaceholderCall("ImportDiverFormXml " + fileName);
}

}  // namespace imports
