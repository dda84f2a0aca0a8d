#pragma once
// The converters between the one-number answers of the DL7 research segments and their texts. Each takes one
// text: a code of its table gives the answer in the current language (its three texts are left in
// LanguageSlots), an answer in any of the three languages gives its code.
#include <string>

namespace dl7 {

// Dive details (ZDD).
std::string Dl7CodePurpose(std::string text);
std::string Dl7CodeProgram(std::string text);
std::string Dl7CodeEnvironment(std::string text);
std::string Dl7CodePlatform(std::string text);
std::string Dl7CodeDivePlan(std::string text);
std::string Dl7CodeDiveTable(std::string text);
std::string Dl7CodeDress(std::string text);
std::string Dl7CodeApparatus(std::string text);
std::string Dl7CodeGasSource(std::string text);
std::string Dl7CodeBreathingGas(std::string text);
std::string Dl7CodeDecompression(std::string text);
// Gives the text as it is.
std::string Dl7CodeMedication(std::string text);
// A class text gives its number; a number gives its class. A text that cannot be read as a number gives an
// empty text.
std::string Dl7CodeVisibility(std::string text);
std::string Dl7CodeCurrent(std::string text);

// Safety (ZSR).
std::string Dl7CodeStateOfRest(std::string text);
// Text direction only: a yes/no answer gives "1" or "0".
std::string Dl7CodeAlcohol(std::string text);
std::string Dl7CodeExercise(std::string text);
std::string Dl7CodeThermalComfort(std::string text);
std::string Dl7CodeWorkload(std::string text);
// Also empty the problem texts of dl7::State().DiveDetailsDl7 and, for a code, set the one it names.
std::string Dl7CodeProblems(std::string text);
// Also empty the malfunction texts (but the mouthpiece's) and, for a code, set the one it names.
std::string Dl7CodeMalfunctions(std::string text);
std::string Dl7CodeSymptoms(std::string text);
std::string Dl7CodeAltitudeExposure(std::string text);

// Additional dive data (ADD) and site (GPS).
std::string Dl7CodeMouthpiece(std::string text);
std::string Dl7CodeMouthpieceProblems(std::string text);
std::string Dl7CodeDiveType(std::string text);
std::string Dl7CodeWindForce(std::string text);

}  // namespace dl7
