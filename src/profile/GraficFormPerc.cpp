/*
 * Names the window and leaves its global pointer initially null.
 */
#include "profile/GraficFormPerc.h"

TGraficFormPerc* GraficFormPerc = nullptr;

TGraficFormPerc::TGraficFormPerc() {
    SetName("GraficFormPerc");
}
