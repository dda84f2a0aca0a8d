/*
 * Names the tables window; constructing one does not set the global pointer.
 */
#include "profile/TabelForm1.h"

TTabelForm1* TabelForm1 = nullptr;

TTabelForm1::TTabelForm1() {
    SetName("TabelForm1");
}
