#pragma once
#include "vcl/Forms.h"

class TAboutBox : public vcl::TForm {
public:
    TAboutBox();
};
extern TAboutBox* AboutBox;
