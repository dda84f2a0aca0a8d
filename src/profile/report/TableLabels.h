#pragma once
// The labelled values of the decompression-method table, the gas-mixture table and the results of the
// method-constants check: one function per quantity, returning its long label, short code, unit, value, value
// with unit, or label, value and unit together in the current language, as the mode asks. The value is always
// computed and formatted, also when only a label is returned; numbers are cut, never rounded.
// Seven pressures follow the user's pressure unit (surface pressure, M0, M0 from msw, a and M0 of the half-time,
// intercept a, critical gradient); the stop pressure step and the deepest table pressure always show bar.
#include <string>

#include "profile/report/LabelledValues.h"

namespace profile {

// Indices: m a method 0-15, c a compartment 0-15, i a no-decompression row 0-16 or an ascent entry 0-20,
// j 0 (lowest) or 1 (highest), n a stop number.
std::string FormatCalcIntervalValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatSurfacePressureValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMethodWaterDensityValue(unsigned width, unsigned decimals, LabelMode mode);
// The fraction of gas DescribedGasIndex in mixture DescribedMixtureIndex of the mixture table, in percent.
std::string FormatMixPercentValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMswValue(int m, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatStopPressureStepValue(int m, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatCompartmentCountValue(int m, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatCompartmentNumberValue(int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatStopNumberValue(int n, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatStopDepthValue(int m, int n, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatKValue(int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatKnValue(int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMaxDivePressureValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMaxDivePressureMswValue(int m, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatSafetyNoDecoValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatComputedNoDecoValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatNoDecoDeviationValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMeanNoDecoDeviationValue(int m, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatM0Value(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatM0MswValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatDMValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatAOfHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatBOfHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatM0OfHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatDMOfHalfTimeValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatInterceptAValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatSlopeBValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatCriticalRatioValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatCriticalGradientValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMaxStopCountValue(int m, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatDescentRateValue(int m, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatAscentRateValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatAscentRateRangeValue(int m, int j, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatComputedAscentRateValue(int m, int i, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMaxErrorOverValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMaxErrorUnderValue(unsigned width, unsigned decimals, LabelMode mode);
// Durations: width and decimals are taken and ignored.
std::string FormatErrorTimeOverValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatErrorTimeUnderValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatErrorDepthOverValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatErrorDepthUnderValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatErrorCompartmentOverValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatErrorCompartmentUnderValue(unsigned width, unsigned decimals, LabelMode mode);
std::string FormatCriticalGradientPercentValue(int m, int c, unsigned width, unsigned decimals, LabelMode mode);

}  // namespace profile
