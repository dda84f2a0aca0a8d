#pragma once
// The six-page diver dialog. An empty window with the controls the main timer needs, created at start with the
// others, until it is built; what the main timer uses of it logs its call in PlaceholderCalls.
#include <functional>
#include <string>

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TPagesDlgMod : public vcl::TForm {
public:
    TPagesDlgMod();
    // Logs "TPagesDlgMod.FormClose"; the window only hides.
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    // Prepares the survey window for the current dive; logs its name.
    void SpeedButtonOssClick(vcl::TObject* Sender);
    // Imports the dives of a logbook file into dive forms; logs its name.
    void Importalepelagordalfile1Click(vcl::TObject* Sender);
    // Accepts the dialog (the diving centres' window hands its OK on); logs its name.
    void OKBtnClick(vcl::TObject* Sender);
    // The PPO2 caption goes with its button: hidden while the button is.
    void HidePPO2CaptionWithoutButton();

    // The PPO2 button of the dive-form page and its caption.
    vcl::TSpeedButton SpeedButtonPPO2{this};
    vcl::TLabel Label13{this};
};
extern TPagesDlgMod* PagesDlgMod;

// Shows the Doppler window modally on the dive form in the given file; the dive page offers it only while a dive
// is selected. Installed by the frame; unset, it reports that no window is installed.
std::function<void(const std::string& diveFormFile)>& ShowDopplerWindowHook();

// Makes page 1, 2, 3, 5 or 6 of the diver dialog the active page (any other number gives page 4). Stand-in:
// logs "ActivatePage <page>".
void ActivatePage(TPagesDlgMod* Dialog, int Page);
