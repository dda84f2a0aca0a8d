/*
 * Hands back the document's TracingMode and fixed marker letters, and leaves the profile members
 * it receives untouched.
 */
#include "profile/ProfileComputation.h"

#include "profile/Immersione.h"

int ComputeProfile(Immersione& doc) { return doc.TracingMode; }
char MarkAscentStart(Immersione&, int) { return 'R'; }
char MarkTankChange(Immersione&, int) { return 'B'; }
void ResampleProfile361(ProfileMainMembers&, int, float) {}
