/*
 * Scans a profile's samples for a helium share worth naming and holds the long and short notices
 * that go beside results computed without it.
 */
#include "profile/report/HeliumNotice.h"

#include <algorithm>

#include "profile/computation/Immersione.h"

namespace profile {

namespace {
constexpr float kLeastGasShare = 0.001f;
}  // namespace

bool HeliumBreathed(const Immersione& doc, int last) {
    // The smallest of the three limits wins, so `last` may lie past the recorded samples; with no
    // samples, or a negative `last`, the loop does not run and the answer is false.
    const int end = std::min({last, doc.Record.Number_of_samplings - 1, ProfileSamples - 1});
    for (int s = 0; s <= end; ++s)
        if (doc.GasFraction(3, s) >= kLeastGasShare)
            return true;
    return false;
}

const common::Text3& HeliumNotCountedText() {
    static const common::Text3 text{
        "Attenzione: le soste e il tempo di non decompressione indicati non tengono conto dell'elio della miscela.",
        "Warning: the stops and the no deco time shown do not count the helium of the mixture.",
        "Attention: les paliers et le temps de pas d\xE9"
        "compression indiqu\xE9s ne tiennent pas compte de l'h\xE9lium du m\xE9lange."};
    return text;
}

const common::Text3& HeliumNotCountedShortText() {
    static const common::Text3 text{"Senza elio", "No helium", "Sans h\xE9lium"};
    return text;
}

}  // namespace profile
