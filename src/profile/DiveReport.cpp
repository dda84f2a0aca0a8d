// Not built yet.
#include "profile/DiveReport.h"

int BuildDiveReport(Immersione&, int, int) { return 1; }
