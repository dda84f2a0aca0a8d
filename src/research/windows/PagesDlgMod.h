#pragma once
// The six-page diver dialog. Each page's controls and handlers live in a class of their own (pages 1 to 3,
// the dive forms, the day forms, the files), a member of the dialog on its tab sheet. What the main timer uses
// of the dialog that is not built yet logs its call in PlaceholderCalls.
#include <functional>
#include <string>

#include "research/windows/DayPage.h"
#include "research/windows/DivePage.h"
#include "research/windows/FilesPage.h"
#include "research/windows/PersonalPages.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TPagesDlgMod : public vcl::TForm {
public:
    TPagesDlgMod();
    // Logs "TPagesDlgMod.FormClose"; the window only hides.
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    // Prepares the survey window for the current dive; logs its name.
    void SpeedButtonOssClick(vcl::TObject* Sender);
    // Accepts the dialog (the diving centres' window hands its OK on); logs its name.
    void OKBtnClick(vcl::TObject* Sender);
    // Every change of page empties the dive and day pages; entering page 4 or 5 loads and walks its list.
    void PageControl1Change(vcl::TObject* Sender);
    // The PPO2 caption goes with its button: hidden while the button is.
    void HidePPO2CaptionWithoutButton();

    vcl::TPageControl PageControl1{this};
    vcl::TTabSheet TabSheet1{&PageControl1};
    vcl::TTabSheet TabSheet2{&PageControl1};
    vcl::TTabSheet TabSheet3{&PageControl1};
    vcl::TTabSheet TabSheet4{&PageControl1};
    vcl::TTabSheet TabSheet5{&PageControl1};
    vcl::TTabSheet TabSheet6{&PageControl1};

    PersonalPages Personal{*this, TabSheet1, TabSheet2, TabSheet3};
    DivePage Dive{*this, TabSheet4};
    DayPage Day{*this, TabSheet5};
    FilesPage Files{*this, TabSheet6};
};
extern TPagesDlgMod* PagesDlgMod;

// Shows the Doppler window modally on the dive form in the given file; the dive page offers it only while a dive
// is selected. Installed by the frame; unset, it reports that no window is installed.
std::function<void(const std::string& diveFormFile)>& ShowDopplerWindowHook();

// Makes page 1, 2, 3, 5 or 6 of the diver dialog the active page (any other number gives page 4). Stand-in:
// logs "ActivatePage <page>".
void ActivatePage(TPagesDlgMod* Dialog, int Page);
