/*
 * Gives the window its name; the global pointer starts null.
 */
#include "profile/GraficFormPress.h"

TGraficFormPress* GraficFormPress = nullptr;

TGraficFormPress::TGraficFormPress() {
    SetName("GraficFormPress");
}
