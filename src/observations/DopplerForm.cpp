#include "observations/DopplerForm.h"

namespace observations {

TDopplerForm* DopplerForm = nullptr;

}  // namespace observations
