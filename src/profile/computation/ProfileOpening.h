#pragma once
// The opening of a profile document; the document's constructor runs it.
#include <string_view>

namespace profile {

class Immersione;

// Reads `fileName` into the document (or builds a new profile when it names no readable file), applies its
// initial values, the saturation state of a chained dive, the user's model and the calibration of method 12
// (diagnostic mode only), selects the record's method and computes the profile.
void OpenProfileDocument(Immersione& doc, std::string_view fileName);
// Method m is one of the methods whose compartments take up gas from the first compartment.
bool IsDplMethod(int m);

}  // namespace profile
