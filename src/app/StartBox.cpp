#include "app/StartBox.h"

TStartBox* StartBox = nullptr;

TStartBox::TStartBox() {
    SetName("StartBox");
}
