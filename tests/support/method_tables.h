#pragma once
// The decompression-method table as the program's start leaves it, for the fixtures that compute profiles.
#include "profile/methods/DecoMethods.h"

// Every method's M-values turned into intercept and slope, as the start does for the table it has.
inline void ConvertEveryMethodToAB() {
    for (int m = 0; m < profile::MethodCapacity; ++m)
        profile::ConvertMValuesToAB(m);
}

// The revision-6 tables copied into the working table first, then every method converted.
inline void SetUpRevision6Methods() {
    profile::CopyRevision6Tables();
    ConvertEveryMethodToAB();
}
