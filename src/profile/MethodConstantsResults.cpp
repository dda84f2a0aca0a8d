#include "profile/MethodConstantsResults.h"

#include "vcl/GlobalState.h"

MethodConstantsResultsData MethodConstantsResults;

namespace {

const bool kResetRegistered = [] {
    vcl::RegisterReset([] { MethodConstantsResults = MethodConstantsResultsData(); });
    return true;
}();

}  // namespace
