#pragma once
// The routine on the new-profile parameters that the frame's commands and its main timer run.
#include <string>

// The frame's start-up steps on the method table: CopyRevision6Tables, ConvertMValuesToAB, LocaliseMethodNames.
#include "profile/DecoMethods.h"

class TMainForm;
class TPreferencesForm;

// Ends the previous dive of the new-profile parameters: the dialog's group back to none, its parameters saved
// again without a question.
void ResetPreviousDive(TPreferencesForm* Form);
