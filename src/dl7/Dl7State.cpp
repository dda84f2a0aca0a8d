/*
 * Gives the DL7 code access to its shared state and lets a dive's coded texts be reached by
 * number. One run of numbers leads to separately named members, the others to slots of Numbered.
 * Both paths return a reference, so a caller writes a text through the same call that reads it.
 */
#include "dl7/Dl7State.h"

#include "common/StateSlot.h"

namespace dl7 {

Dl7State& State() {
    return common::StateSlot<Dl7State>::Get();
}

}  // namespace dl7

namespace dl7 {

std::string& DiveDetailsDl7Data::Text(int n) {
    if (n >= FirstProblemText && n <= MalfunctionsText) {
        // The order is the mapping: entry k answers to number FirstProblemText + k, so
        // FirstProblemText + 12 gives Problems. The table holds pointers, so the member itself is
        // returned, not a copy.
        std::string* const named[] = {&FlagProbNone,
                                      &FlagProbEqualization,
                                      &FlagProbVertigo,
                                      &FlagProbSeaSikness,
                                      &FlagProbOutOfAir,
                                      &FlagProbBuovancy,
                                      &FlagProbSharedAir,
                                      &FlagProbRapidAscent,
                                      &FlagProbDecoMissing,
                                      &FlagProbHeadache,
                                      &FlagProbOther,
                                      &FlagProbOtherProblem,
                                      &Problems,
                                      &FlagMalfNone,
                                      &FlagMalfFaceMask,
                                      &FlagMalfFins,
                                      &FlagMalfWeightBelt,
                                      &FlagMalfBC,
                                      &FlagMalfThermalProtection,
                                      &FlagMalfDiveComputer,
                                      &FlagMalfDepthGauge,
                                      &FlagMalfPressureGauge,
                                      &FlagMalfBreathingApparatus,
                                      &FlagMalfMouthpiece,
                                      &FlagMalfOther,
                                      &FlagMalfOtherMalfunction,
                                      &EquipmentMalfunctions};
        // Catches an entry added or dropped without moving the bounds, but not two entries
        // swapped.
        static_assert(sizeof(named) / sizeof(named[0]) == MalfunctionsText - FirstProblemText + 1);
        return *named[n - FirstProblemText];
    }
    // A negative n turns into a huge index here, which at() rejects by throwing.
    return Numbered.at(static_cast<std::size_t>(n));
}

}  // namespace dl7
