#pragma once
// Turn the label an imported dive gives for one of its attributes into the category the program keeps for
// it. A label matches only when equal byte for byte; a category row gives its three texts through
// LanguageSlots and the current language's one; a label no row holds comes back unchanged.
#include <string>

namespace common {

std::string NormaliseDivePurpose(std::string text);
std::string NormaliseDiveKind(std::string text);
std::string NormaliseEnvironment(std::string text);
std::string NormalisePlatform(std::string text);
std::string NormaliseDecoMethod(std::string text);
std::string NormaliseDecoAlgorithm(std::string text);
std::string NormaliseSuit(std::string text);
std::string NormaliseApparatus(std::string text);
std::string NormaliseGasSource(std::string text);
std::string NormaliseRest(std::string text);
// A count: above 0 gives "Si"/"Yes"/"Oui", else "No"/"No"/"Non".
std::string NormaliseYesNo(std::string text);
std::string NormalisePreDiveExercise(std::string text);
std::string NormaliseThermalComfort(std::string text);
std::string NormaliseExertion(std::string text);
// Also shows the result in an information box.
std::string NormaliseTravel(std::string text);

}  // namespace common
