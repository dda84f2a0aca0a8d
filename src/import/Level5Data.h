#pragma once
// The level-5 data of a chosen dive and the diver's enrolment update (see FinishSelectedDive).
#include "dl7/ImportStaging.h"
#include "import/Level5Values.h"
