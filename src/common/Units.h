#pragma once
// The unit factors of the program, named once and kept digit for digit as the program has always used them.
// Pressures are held in kg/cm²: a pressure in kg/cm² times a factor is the pressure in that unit.

namespace common::units {

// The sea-level pressure in kg/cm², rounded as the program uses it everywhere. The float and long double
// forms are the literal in that precision (not the double converted), so each expression keeps its value.
inline constexpr double SeaLevelKgCm2 = 1.033;
inline constexpr float SeaLevelKgCm2F = 1.033f;
inline constexpr long double SeaLevelKgCm2L = 1.033L;
// One standard atmosphere (1.01325 bar) in kg/cm², to the five digits the group table and altitudes use.
inline constexpr double StandardAtmosphereKgCm2 = 1.03323;

inline constexpr double KgCm2ToKgCm2 = 1.0;
inline constexpr double KgCm2ToAtm = 0.9678387193558065;
// Not 0.980665: the program's own value.
inline constexpr double KgCm2ToBar = 0.9806625823872709;
inline constexpr long double KgCm2ToBarL = 0.9806625823872709L;
inline constexpr double KgCm2ToHpa = 980.6625823872708;
inline constexpr double KgCm2ToMetresOfMercury = 0.7355574267104129;
inline constexpr double KgCm2ToMetresOfFreshWater = 10.004548841980972;
inline constexpr double KgCm2ToMetresOfSeaWater = 9.75441963356627;
inline constexpr double KgCm2ToPsi = 14.223357819652932;

// Depths and speeds shown in feet.
inline constexpr double FeetPerMetre = 3.280829131138021;
inline constexpr long double FeetPerMetreL = 3.280829131138021L;
// Metres in a foot, the program's 0.304801 (FeetPerMetre is its reciprocal); not the international 0.3048.
inline constexpr double MetresPerFoot = 0.304801;

}  // namespace common::units
