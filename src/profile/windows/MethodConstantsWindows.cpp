#include "profile/windows/MethodConstantsWindows.h"

#include "common/Language.h"
#include "profile/windows/CalCosForm.h"
#include "profile/windows/ConvertkForm.h"
#include "vcl/GlobalState.h"

namespace profile {

std::function<ConstantsTextWindowParts()> ConstantsTextWindow;

namespace {

const bool kResetRegistered = [] {
    vcl::RegisterReset([] { ConstantsTextWindow = nullptr; });
    return true;
}();

}  // namespace

void ShowMethodConstantKWindow() {
    // The window finds the rate constants of the non-Haldanian method as it shows them.
    ShowConstantKWindow();
}

void ShowMethodConstantsChart(const std::string& caption, const std::string& hint) {
    if (!CalCosForm)
        return;
    CalCosForm->SetWindowState(vcl::wsNormal);
    CalCosForm->SetCaption(caption);
    CalCosForm->SetHint(hint);
    CalCosForm->ShowModal();
}

}  // namespace profile
