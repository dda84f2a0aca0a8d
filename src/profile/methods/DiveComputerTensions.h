#pragma once
// The nitrogen tensions (kg/cm²) some dive computers record for their own compartments at the start of a dive,
// kept for the next profile computation so that it starts from the computer's saturation instead of air's.
#include <array>

namespace profile {

// Three layouts, one per family of computers; the entries outside the compartment ones are header values the
// importers copy with the table.
struct DiveComputerTensions {
    // Entries 2 to 9: half-times 5, 10, 20, 40, 80, 160, 320, 640 min.
    std::array<float, 10> Table8{};
    // Entries 3 to 12: half-times 5, 10, 20, 40, 80, 120, 160, 240, 320, 480 min.
    std::array<float, 14> Table10{};
    // Entries 2 to 17: bands of half-times closed above at 4, 8, 12.5, ... 635 min.
    std::array<float, 18> Table16{};
};

// A table counts as filled only when none of its tested entries is 0 (all of A and C, entries 3 to 12 of B).
bool HasInitialTensions8(const DiveComputerTensions& tensions);
bool HasInitialTensions10(const DiveComputerTensions& tensions);
bool HasInitialTensions16(const DiveComputerTensions& tensions);
void ClearInitialTensions8(DiveComputerTensions& tensions);
void ClearInitialTensions10(DiveComputerTensions& tensions);

// The tension for half-time x (min), interpolated linearly between the table's half-times and held at its ends.
// x = 0 shows the table's entries instead, one a line, and gives 0.
long double InterpolateByHalfTime8(const DiveComputerTensions& tensions, long double x);
long double InterpolateByHalfTime10(const DiveComputerTensions& tensions, long double x);
// The entry of the band holding x, without interpolation; x = 0 shows the table as above.
long double LookupByHalfTime16(const DiveComputerTensions& tensions, long double x);

}  // namespace profile
