/*
 * Opens the constant-k window and the constants chart as modal dialogs, and holds the replaceable
 * ConstantsTextWindow callback. Both functions do nothing while their form does not exist;
 * otherwise they restore the normal window state and set the texts before showing it.
 */
#include "profile/MethodConstantsWindows.h"

#include "common/Language.h"
#include "profile/CalCosForm.h"
#include "profile/ConvertkForm.h"
#include "vcl/GlobalState.h"

std::function<ConstantsTextWindowParts()> ConstantsTextWindow;

namespace {

const bool kResetRegistered = [] {
    // Assigning null empties the std::function, so a callback installed before the reset, and
    // anything it captured, is dropped.
    vcl::RegisterReset([] { ConstantsTextWindow = nullptr; });
    return true;
}();

}  // namespace

void ShowMethodConstantKWindow() {
    if (!ConvertkForm)
        return;
    ConvertkForm->SetWindowState(vcl::wsNormal);
    ConvertkForm->SetCaption(Pick({"Finestra di calcolo delle costanti k nel metodo non Haldaniano",
                                   "Window of calculation of the constants k in the method not Haldanian",
                                   "Fenêtre de calcul des constantes k dans la méthode de calcul non Haldanien"}));
    ConvertkForm->SetHint(Pick({"|Premi il pulsante di chiusura di questa finestra per continuare ...",
                                "|Press the button to close this window in order to continue ...",
                                "|Fermez cette fenêtre pour continuer..."}));
    // Comes last because the modal call returns only after the window closes.
    ConvertkForm->ShowModal();
}

void ShowMethodConstantsChart(const std::string& caption, const std::string& hint) {
    if (!CalCosForm)
        return;
    CalCosForm->SetWindowState(vcl::wsNormal);
    CalCosForm->SetCaption(caption);
    CalCosForm->SetHint(hint);
    CalCosForm->ShowModal();
}
