#include "app/About.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox() {
    SetName("AboutBox");
}
