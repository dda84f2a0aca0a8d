#pragma once
// The saturation state of chained repetitive dives and the user's decompression model, as the opening of a
// profile uses them. Stand-ins until the chaining and the model file are built: each logs its call.
#include <string>

// Removes the saturation-state companion left under a profile's name.
void DeleteSaturationStateFile(const std::string& profileFile);
// Loads the saturation-state companion of a profile into the initial tension matrix; false when there is none.
bool LoadSaturationState(const std::string& profileFile);
