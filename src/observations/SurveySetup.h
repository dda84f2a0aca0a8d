#pragma once
// The survey context of the current diver and dive form, and the export step of a stored survey that the survey
// window's OK runs.
#include <string>

namespace observations {

class Rilevamento;

// Names the survey files of the current diver's current dive form. Taking the survey context from the diver record
// and the dive form is not built yet: it logs "SetupSurveyFiles" in PlaceholderCalls.
void SetupSurveyFiles();
// Frames the stored survey's element as a whole XML document (which nothing keeps) and prints its card when one
// was requested; the request is cleared. A missing survey file is reported (" not exists!").
void ExportAndPrintCard(const Rilevamento& survey);

}  // namespace observations
