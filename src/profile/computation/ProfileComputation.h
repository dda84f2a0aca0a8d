#pragma once
// The computation of a profile: the raw samples of every channel turned into pressures, depth, speed, the
// division into dives, tanks, gas and reserve, ventilation and temperature statistics, the air-table lookup
// of each sample and, through the tension, stop and oxygen units, everything of every enabled method. A profile
// read from a file is computed whole in one call; a new profile advances one sample per call.

namespace profile {

class Immersione;

// Computes the samples due in this call; the result is the document's TracingMode.
int ComputeProfile(Immersione& doc);
// Flags the sample after s as the start of the automatic ascent ("R") or of new tanks ("B"), when it exists.
char MarkAscentStart(Immersione& doc, int s);
char MarkTankChange(Immersione& doc, int s);
// Resamples the main window's comparison profile onto `count` samples of `interval` seconds.
struct ProfileMainMembers;
void ResampleProfile361(ProfileMainMembers& main, int count, float interval);

}  // namespace profile
