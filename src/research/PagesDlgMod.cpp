/*
 * Names the diver dialog and its two controls, ties its closing to FormClose and logs the commands
 * sent to it, while the page switch and the Doppler hook are free functions beside it.
 */
#include "research/PagesDlgMod.h"

#include "common/Placeholders.h"
#include "common/Reporter.h"
#include "vcl/SysUtils.h"

TPagesDlgMod* PagesDlgMod = nullptr;

TPagesDlgMod::TPagesDlgMod() {
    SetName("PagesDlgMod");
    SpeedButtonPPO2.SetName("SpeedButtonPPO2");
    Label13.SetName("Label13");
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TPagesDlgMod::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TPagesDlgMod.FormClose");
}

void TPagesDlgMod::SpeedButtonOssClick(vcl::TObject*) {
    PlaceholderCall("TPagesDlgMod.SpeedButtonOssClick");
}

void TPagesDlgMod::Importalepelagordalfile1Click(vcl::TObject*) {
    PlaceholderCall("TPagesDlgMod.Importalepelagordalfile1Click");
}

void TPagesDlgMod::OKBtnClick(vcl::TObject*) {
    PlaceholderCall("TPagesDlgMod.OKBtnClick");
}

// Works one way: a caption hidden here is not shown again when the button returns.
void TPagesDlgMod::HidePPO2CaptionWithoutButton() {
    if (!SpeedButtonPPO2.Visible())
        Label13.Hide();
}

void ActivatePage(TPagesDlgMod*, int Page) {
    PlaceholderCall("ActivatePage " + vcl::IntToStr(Page));
}

std::function<void(const std::string&)>& ShowDopplerWindowHook() {
    // Returned by reference, so assigning to it replaces this default for later callers. The
    // default reports, where calling an empty std::function would throw.
    static std::function<void(const std::string&)> hook = [](const std::string&) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the Doppler recordings."));
    };
    return hook;
}
