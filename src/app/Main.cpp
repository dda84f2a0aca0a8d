#include "app/Main.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm() : vcl::TForm(vcl::fsMDIForm) {
    SetName("MainForm");
    SetCaption("Pelagor");
    SetBounds(0, 0, 1024, 740);
}
