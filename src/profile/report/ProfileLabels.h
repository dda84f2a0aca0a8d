#pragma once
// The labelled values of a profile: its settings, times, pressures, depths, tanks, temperatures, ventilation
// and gas reserve. Each gives one text in the current language for one quantity of the document, chosen by
// the mode (LabelledValues.h); `width` and `decimals` shape the number and are ignored by durations and
// clock times. Indices: sample s 0 to 360, dive i 0 to 31, gas g 0 to 7; the caller keeps them in bounds.
#include <string>

#include "profile/report/LabelledValues.h"

namespace profile {

class Immersione;

std::string FormatSamplingIntervalValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatWaterDensityValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatAirDensityValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatTankVolumeValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
// Shows x itself; the document is not read.
std::string FormatPlainNumberValue(const Immersione& doc, float x, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatAtmosphericPressureValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatAltitudeValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatTotalDurationValue(const Immersione& doc, int i, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatOperativeDurationValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                         LabelMode mode);
std::string FormatBottomTimeValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatSampleClockValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatSurfaceIntervalValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatPatmValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatPambValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatInertPartialPressureValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                            LabelMode mode);
std::string FormatGasPartialPressureValue(const Immersione& doc, int g, int s, unsigned width, unsigned decimals,
                                          LabelMode mode);
std::string FormatDepthValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatNegatedDepthValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMaxDepthValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatDiveMaxDepthValue(const Immersione& doc, int i, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatDiveMaxDepthSeaLevelValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                            LabelMode mode);
std::string FormatDiveMaxDepthCorrectedValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                             LabelMode mode);
std::string FormatInitialTankPressureValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                           LabelMode mode);
std::string FormatFinalTankPressureValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                         LabelMode mode);
std::string FormatInitialTankVolumeValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                         LabelMode mode);
std::string FormatDiveAverageVentilationValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                              LabelMode mode);
std::string FormatDiveAverageTemperatureValue(const Immersione& doc, int i, unsigned width, unsigned decimals,
                                              LabelMode mode);
std::string FormatVerticalSpeedValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatTankPressureValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatTemperatureValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatAverageTemperatureValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                          LabelMode mode);
std::string FormatVentilationValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatObservedVentilationValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                           LabelMode mode);
std::string FormatAverageVentilationValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                          LabelMode mode);
std::string FormatAvailableReserveValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                        LabelMode mode);
std::string FormatMixWeightValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);

// The steps every labelled value shares, for the families built on QuantityCaption: the label the mode asks
// for, the unit and scale of the current language (or of the user's pressure unit), the value text.
std::string LabelledNumber(const QuantityCaption& q, float value, unsigned width, unsigned decimals, LabelMode mode);
std::string LabelledPressure(const QuantityCaption& q, float kgCm2, unsigned width, unsigned decimals, LabelMode mode);
// A value text made elsewhere (a duration, a clock time, a mixture name) with the quantity's labels and unit.
std::string LabelledText(const QuantityCaption& q, const std::string& valueText, LabelMode mode);

}  // namespace profile
