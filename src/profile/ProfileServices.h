#pragma once
// The frame's start-up steps on the method table: CopyRevision6Tables, ConvertMValuesToAB, LocaliseMethodNames.
#include "profile/DecoMethods.h"
