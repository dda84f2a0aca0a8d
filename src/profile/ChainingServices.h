#pragma once
// The saturation state of chained repetitive dives and the user's decompression model, as the opening of a
// profile uses them. Stand-ins until the chaining and the model file are built: each logs its call.
#include <string>

// Reads the custom decompression model of method m; the model path is left in the main-window members.
void ReadDecoModelFile(int m);
