#include "profile/DecoLabels.h"

std::string FormatNoDecoTimeValue(const Immersione& /*doc*/, int /*m*/, int /*s*/, unsigned /*width*/,
                                  unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatTimeValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatNeededReserveValue(const Immersione& /*doc*/, int /*m*/, int /*s*/, unsigned /*width*/,
                                     unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatUsedMixValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                               LabelMode /*mode*/) {
    return {};
}

std::string FormatBestMixValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                               LabelMode /*mode*/) {
    return {};
}

std::string FormatUsedMixPanelValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                    LabelMode /*mode*/) {
    return {};
}

std::string FormatOptimalMixPanelValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                       LabelMode /*mode*/) {
    return {};
}

std::string FormatStopPressureDifferenceValue(const Immersione& /*doc*/, int /*m*/, unsigned /*width*/,
                                              unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatTensionValue(const Immersione& /*doc*/, int /*m*/, int /*c*/, int /*s*/, unsigned /*width*/,
                               unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatAddedTensionValue(const Immersione& /*doc*/, int /*m*/, int /*c*/, int /*s*/, unsigned /*width*/,
                                    unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatMValuePercentValue(const Immersione& /*doc*/, int /*m*/, int /*c*/, int /*s*/, unsigned /*width*/,
                                     unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatMGradientPercentValue(const Immersione& /*doc*/, int /*m*/, int /*c*/, int /*s*/, unsigned /*width*/,
                                        unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatGradientFactorValue(const Immersione& /*doc*/, int /*m*/, int /*c*/, int /*s*/, unsigned /*width*/,
                                      unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatPersonalMValuePercentValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/,
                                             LabelMode /*mode*/) {
    return {};
}

std::string FormatPersonalGradientPercentValue(const Immersione& /*doc*/, unsigned /*width*/, unsigned /*decimals*/,
                                               LabelMode /*mode*/) {
    return {};
}

std::string FormatLeadingCompartmentValue(const Immersione& /*doc*/, int /*m*/, int /*s*/, unsigned /*width*/,
                                          unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatPulmonaryOxygenToxicityValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/,
                                               unsigned /*decimals*/, LabelMode /*mode*/) {
    return {};
}

std::string FormatCnsOxygenValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                                 LabelMode /*mode*/) {
    return {};
}

std::string FormatEadValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                           LabelMode /*mode*/) {
    return {};
}

std::string FormatMndValue(const Immersione& /*doc*/, int /*s*/, unsigned /*width*/, unsigned /*decimals*/,
                           LabelMode /*mode*/) {
    return {};
}
