/*
 * Names the window; its global pointer starts null.
 */
#include "profile/GraficForm1.h"

TGraficForm1* GraficForm1 = nullptr;

TGraficForm1::TGraficForm1() {
    SetName("GraficForm1");
}
