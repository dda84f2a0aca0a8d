#pragma once
#include "vcl/LazyForm.h"
// The Doppler window lives in observations/windows/DopplerForm.h; the model reaches it only by this pointer.

namespace observations {

class TDopplerForm;
extern vcl::LazyForm<TDopplerForm> DopplerForm;

}  // namespace observations
