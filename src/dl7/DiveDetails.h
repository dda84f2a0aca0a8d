#pragma once
// The texts of the dive being documented in a dive form that the DL7 code converters and readers write and the
// dive form and the DL7 writers read.
#include <string>

namespace dl7 {

struct DiveDetailsDl7Data {
    // One text per ADP problem flag, in the segment's order; a non-empty text marks the problem as present.
    std::string FlagProbNone;
    std::string FlagProbEqualization;
    std::string FlagProbVertigo;
    std::string FlagProbSeaSikness;
    std::string FlagProbOutOfAir;
    std::string FlagProbBuovancy;
    std::string FlagProbSharedAir;
    std::string FlagProbRapidAscent;
    std::string FlagProbDecoMissing;
    std::string FlagProbHeadache;
    std::string FlagProbOther;
    // Copied into ADP as it is.
    std::string FlagProbOtherProblem;
    // The ZSR value of the dive.
    std::string Problems;

    // One text per ADP malfunction flag, in the segment's order; a non-empty text marks the malfunction.
    std::string FlagMalfNone;
    std::string FlagMalfFaceMask;
    std::string FlagMalfFins;
    std::string FlagMalfWeightBelt;
    std::string FlagMalfBC;
    std::string FlagMalfThermalProtection;
    std::string FlagMalfDiveComputer;
    std::string FlagMalfDepthGauge;
    std::string FlagMalfPressureGauge;
    std::string FlagMalfBreathingApparatus;
    std::string FlagMalfMouthpiece;
    std::string FlagMalfOther;
    // Copied into ADP as it is.
    std::string FlagMalfOtherMalfunction;
    // The ZSR value of the dive.
    std::string EquipmentMalfunctions;
};

}  // namespace dl7
