/*
 * Gives the dive-site window its name; the global pointer starts null.
 */
#include "printing/PrintingWindows.h"

TPointForm* PointForm = nullptr;

TPointForm::TPointForm() {
    SetName("PointForm");
}
