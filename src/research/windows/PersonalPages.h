#pragma once
// Pages 1 to 3 of the diver dialog: personal data, the last 48 hours and medical data.
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

class TPagesDlgMod;

class PersonalPages {
public:
    PersonalPages(TPagesDlgMod& dialog, vcl::TTabSheet& page1, vcl::TTabSheet& page2, vcl::TTabSheet& page3);
    PersonalPages(const PersonalPages&) = delete;
    PersonalPages& operator=(const PersonalPages&) = delete;

    TPagesDlgMod& Dialog;
    vcl::TTabSheet& Sheet1;
    vcl::TTabSheet& Sheet2;
    vcl::TTabSheet& Sheet3;
};
