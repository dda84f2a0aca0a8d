/*
 * The constructor just names the window; the global pointer begins as null.
 */
#include "observations/ImageForm1.h"

TImageForm1* ImageForm1 = nullptr;

TImageForm1::TImageForm1() {
    SetName("ImageForm1");
}
