// Not built yet.
#include "profile/ProfileHeader.h"

// The three steps leave the document exactly as they receive it.
void MakeProfileDateText(Immersione&) {}
void BuildProfileHeader(Immersione&) {}
void WriteOpeningReportLines(Immersione&) {}
