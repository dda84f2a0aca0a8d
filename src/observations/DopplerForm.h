#pragma once
// The Doppler recordings of a dive. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TDopplerForm : public vcl::TForm {
public:
    TDopplerForm();
};
extern TDopplerForm* DopplerForm;

// Asks whether to play the chosen recording and plays it. Stand-in: logs "PlayDopplerRecording" in
// PlaceholderCalls.
void PlayDopplerRecording(TDopplerForm* Form);
