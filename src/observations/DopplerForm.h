#pragma once
// The Doppler window lives in observations/windows/DopplerForm.h; the model reaches it only by this pointer.
class TDopplerForm;
extern TDopplerForm* DopplerForm;
