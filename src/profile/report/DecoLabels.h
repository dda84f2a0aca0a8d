#pragma once
// The labelled values of the decompression results and the breathing mixtures of a profile: no-decompression
// time and needed reserve, mixtures in use and best, tensions, M-value and gradient percentages, the leading
// compartment, oxygen toxicity, EAD and MND. Same conventions as ProfileLabels.h; indices: method m 0 to 15,
// compartment c 0 to 15, sample s 0 to 360.
#include <string>

#include "profile/report/LabelledValues.h"

namespace profile {

class Immersione;

std::string FormatNoDecoTimeValue(const Immersione& doc, int m, int s, unsigned width, unsigned decimals,
                                  LabelMode mode);
// The document's ReportClockTime as a time of day.
std::string FormatTimeValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatNeededReserveValue(const Immersione& doc, int m, int s, unsigned width, unsigned decimals,
                                     LabelMode mode);
std::string FormatUsedMixValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatBestMixValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatUsedMixPanelValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatOptimalMixPanelValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
// The method's pressure step between stops; the document is not read.
std::string FormatStopPressureDifferenceValue(const Immersione& doc, int m, unsigned width, unsigned decimals,
                                              LabelMode mode);
std::string FormatTensionValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                               LabelMode mode);
// The tension less the nitrogen pressure breathed at the first sample.
std::string FormatAddedTensionValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                                    LabelMode mode);
std::string FormatMValuePercentValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                                     LabelMode mode);
std::string FormatMGradientPercentValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                                        LabelMode mode);
std::string FormatGradientFactorValue(const Immersione& doc, int m, int c, int s, unsigned width, unsigned decimals,
                                      LabelMode mode);
std::string FormatPersonalMValuePercentValue(const Immersione& doc, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatPersonalGradientPercentValue(const Immersione& doc, unsigned width, unsigned decimals,
                                               LabelMode mode);
std::string FormatLeadingCompartmentValue(const Immersione& doc, int m, int s, unsigned width, unsigned decimals,
                                          LabelMode mode);
std::string FormatPulmonaryOxygenToxicityValue(const Immersione& doc, int s, unsigned width, unsigned decimals,
                                               LabelMode mode);
std::string FormatCnsOxygenValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatEadValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);
std::string FormatMndValue(const Immersione& doc, int s, unsigned width, unsigned decimals, LabelMode mode);

}  // namespace profile
