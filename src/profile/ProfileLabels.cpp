#include "profile/ProfileLabels.h"

std::string FormatSamplingIntervalValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/,
                                        LabelMode /*mode*/) {
    return {};
}

std::string FormatWaterDensityValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/,
                                    LabelMode /*mode*/) {
    return {};
}

std::string FormatAirDensityValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/,
                                  LabelMode /*mode*/) {
    return {};
}

std::string FormatTankVolumeValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                  LabelMode /*mode*/) {
    return {};
}

std::string FormatPlainNumberValue(const Immersione& /*doc*/, float /*x*/, unsigned /*width*/, unsigned /*decimals*/,
                                   LabelMode /*mode*/) {
    return {};
}

std::string FormatAtmosphericPressureValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/,
                                           LabelMode /*mode*/) {
    return {};
}

std::string FormatAltitudeValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/,
                                LabelMode /*mode*/) {
    return {};
}

std::string FormatTotalDurationValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/, unsigned /*decimals*/,
                                     LabelMode /*mode*/) {
    return {};
}

std::string FormatOperativeDurationValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/,
                                         unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatBottomTimeValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                  LabelMode /*mode*/) {
    return {};
}

std::string FormatSampleClockValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                   LabelMode /*mode*/) {
    return {};
}

std::string FormatSurfaceIntervalValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                       LabelMode /*mode*/) {
    return {};
}

std::string FormatPatmValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatPambValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                            LabelMode /*mode*/) {
    return {};
}

std::string FormatInertPartialPressureValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/,
                                            unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatGasPartialPressureValue(const Immersione& /*doc*/, int /*g*/, int /*s*/, unsigned /*width*/,
                                          unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatDepthValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                             LabelMode /*mode*/) {
    return {};
}

std::string FormatNegatedDepthValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                    LabelMode /*mode*/) {
    return {};
}

std::string FormatMaxDepthValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                LabelMode /*mode*/) {
    return {};
}

std::string FormatDiveMaxDepthValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/, unsigned /*decimals*/,
                                    LabelMode /*mode*/) {
    return {};
}

std::string FormatDiveMaxDepthSeaLevelValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/,
                                            unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatDiveMaxDepthCorrectedValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/,
                                             unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatInitialTankPressureValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/,
                                           unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatFinalTankPressureValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/,
                                         unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatInitialTankVolumeValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/,
                                         unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatDiveAverageVentilationValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/,
                                              unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatDiveAverageTemperatureValue(const Immersione& /*doc*/, int /*i*/, unsigned /*width*/,
                                              unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatVerticalSpeedValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                     LabelMode /*mode*/) {
    return {};
}

std::string FormatTankPressureValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                    LabelMode /*mode*/) {
    return {};
}

std::string FormatTemperatureValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                   LabelMode /*mode*/) {
    return {};
}

std::string FormatAverageTemperatureValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/,
                                          unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatVentilationValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                   LabelMode /*mode*/) {
    return {};
}

std::string FormatObservedVentilationValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/,
                                           unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatAverageVentilationValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/,
                                          unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatAvailableReserveValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                        LabelMode /*mode*/) {
    return {};
}

std::string FormatMixWeightValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                 LabelMode /*mode*/) {
    return {};
}
