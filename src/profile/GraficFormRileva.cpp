/*
 * Names the window and its two children, both set to fill the client area.
 */
#include "profile/GraficFormRileva.h"

TGraficFormRileva* GraficFormRileva = nullptr;

TGraficFormRileva::TGraficFormRileva() {
    SetName("GraficFormRileva");
    Memo.SetName("Memo");
    Memo.SetAlign(vcl::alClient);
    Immagine.SetName("Immagine");
    Immagine.SetAlign(vcl::alClient);
}
