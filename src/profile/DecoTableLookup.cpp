// Not built yet.
#include "profile/DecoTableLookup.h"

std::string LookupDecoTable(Immersione&, float, std::int16_t, float, float, float, int) { return {}; }
