/*
 * Passes the import's two enrolment calls on to whichever routines are installed, and reports a
 * failed operation when the one needed is not set.
 */
#include "import/roads/EnrolmentServices.h"

#include "common/Reporter.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace imports {

// A reset empties both members, so services must be installed again after it.
EnrolmentServiceHooks& EnrolmentServices() {
    static EnrolmentServiceHooks hooks;
    static const bool reset = [] {
        vcl::RegisterReset([] { hooks = EnrolmentServiceHooks(); });
        return true;
    }();
    (void)reset;
    return hooks;
}

// Each member is tested by itself, so one service may be installed without the other.
void WriteEnrollmentXml(const std::string& fileName) {
    if (EnrolmentServices().WriteEnrollmentXml)
        EnrolmentServices().WriteEnrollmentXml(fileName);
    else
        Report(MakeFinding(FindingKind::FailedOperation, "No service is installed for the enrolment data set."));
}

void ImportDiverFormXml(const std::string& fileName) {
    if (EnrolmentServices().ImportDiverFormXml)
        EnrolmentServices().ImportDiverFormXml(fileName);
    else
        Report(MakeFinding(FindingKind::FailedOperation, "No service is installed for the enrolment data set."));
}

}  // namespace imports
