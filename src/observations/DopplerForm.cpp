#include "observations/DopplerForm.h"

#include "common/Placeholders.h"

TDopplerForm* DopplerForm = nullptr;

void PlayDopplerRecording(TDopplerForm*) {
    PlaceholderCall("PlayDopplerRecording");
}
