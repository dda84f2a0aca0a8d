#pragma once
// The Doppler window lives in observations/windows/DopplerForm.h; the model reaches it only by this pointer.

namespace observations {

class TDopplerForm;
extern TDopplerForm* DopplerForm;

}  // namespace observations
