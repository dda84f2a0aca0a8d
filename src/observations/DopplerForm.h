#pragma once
// The Doppler window lives in observations/windows/DopplerForm.h; the model reaches it only by this pointer.
class TDopplerForm;
extern TDopplerForm* DopplerForm;

// Asks whether to play the chosen recording and plays it. Stand-in: logs "PlayDopplerRecording" in
// PlaceholderCalls.
void PlayDopplerRecording(TDopplerForm* Form);
