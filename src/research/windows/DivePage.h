#pragma once
// Page 4 of the diver dialog: the diver's dive forms, their list and the selected form's fields.
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

class TPagesDlgMod;

class DivePage {
public:
    DivePage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet);
    DivePage(const DivePage&) = delete;
    DivePage& operator=(const DivePage&) = delete;

    TPagesDlgMod& Dialog;
    vcl::TTabSheet& Sheet;

    // The PPO2 button of the dive-form page and its caption.
    vcl::TSpeedButton SpeedButtonPPO2{&Sheet};
    vcl::TLabel Label13{&Sheet};
};
