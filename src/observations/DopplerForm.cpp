#include "observations/DopplerForm.h"

#include "common/Placeholders.h"

TDopplerForm* DopplerForm = nullptr;

TDopplerForm::TDopplerForm() {
    SetName("DopplerForm");
}

void PlayDopplerRecording(TDopplerForm*) {
    PlaceholderCall("PlayDopplerRecording");
}
