#include "observations/DopplerForm.h"

TDopplerForm* DopplerForm = nullptr;
