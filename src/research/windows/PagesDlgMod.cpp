/*
 * Names the dialog and its sheets and routes the close and page-change events to its own methods.
 * A page change empties the dive and day pages first and then loads the list of the page entered;
 * several other commands just log their names.
 */
#include "research/windows/PagesDlgMod.h"

#include "common/Placeholders.h"
#include "common/Reporter.h"
#include "vcl/SysUtils.h"

TPagesDlgMod* PagesDlgMod = nullptr;

TPagesDlgMod::TPagesDlgMod() {
    SetName("PagesDlgMod");
    PageControl1.SetName("PageControl1");
    TabSheet1.SetName("TabSheet1");
    TabSheet2.SetName("TabSheet2");
    TabSheet3.SetName("TabSheet3");
    TabSheet4.SetName("TabSheet4");
    TabSheet5.SetName("TabSheet5");
    TabSheet6.SetName("TabSheet6");
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    PageControl1.OnChange = [this](vcl::TObject* Sender) { PageControl1Change(Sender); };
}

// The new page is read from the control, so it must already be active when this runs.
void TPagesDlgMod::PageControl1Change(vcl::TObject*) {
    Dive.ShowNoDivePlanned();
    Day.ShowNoDayForm();
    if (PageControl1.ActivePage() == &TabSheet4) {
        Dive.ClearPreviousDiveFormValues();
        Dive.LoadDiveList();
    } else if (PageControl1.ActivePage() == &TabSheet5) {
        // The day page clears the previous dive form values too, though it loads the day list.
        Dive.ClearPreviousDiveFormValues();
        Day.LoadDayList();
    }
}

void TPagesDlgMod::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TPagesDlgMod.FormClose");
}

void TPagesDlgMod::SpeedButtonOssClick(vcl::TObject*) {
    PlaceholderCall("TPagesDlgMod.SpeedButtonOssClick");
}

void TPagesDlgMod::OKBtnClick(vcl::TObject*) {
    PlaceholderCall("TPagesDlgMod.OKBtnClick");
}

void TPagesDlgMod::HidePPO2CaptionWithoutButton() {
    if (!Dive.SpeedButtonPPO2.Visible())
        Dive.Label13.Hide();
}

void ActivatePage(TPagesDlgMod*, int Page) {
    PlaceholderCall("ActivatePage " + vcl::IntToStr(Page));
}

std::function<void(const std::string&)>& ShowDopplerWindowHook() {
    // Built at the first call with a reporting default, so it can be called untested; assigning
    // through the reference installs the real window.
    static std::function<void(const std::string&)> hook = [](const std::string&) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the Doppler recordings."));
    };
    return hook;
}
