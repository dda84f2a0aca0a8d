#pragma once
// Page 5 of the diver dialog: the diver's day forms, their list and the selected form's fields.
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

class TPagesDlgMod;

class DayPage {
public:
    DayPage(TPagesDlgMod& dialog, vcl::TTabSheet& sheet);
    DayPage(const DayPage&) = delete;
    DayPage& operator=(const DayPage&) = delete;

    TPagesDlgMod& Dialog;
    vcl::TTabSheet& Sheet;
};
