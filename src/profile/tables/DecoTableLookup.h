#pragma once
// The comparison of one sample's dive with the eight air-table ascent methods.
#include <cstdint>
#include <string>

namespace profile {

class Immersione;

// For the sample s with the site pressure, the starting group (64 or less: none), the surface interval
// (minutes), the depth (metres) and the bottom time (minutes): every method's row, stops, groups and texts are
// stored in the document; the result is the sample's summary text in Italian, one line per method.
std::string LookupDecoTable(Immersione& doc, float sitePressure, std::int16_t startingGroup, float surfaceInterval,
                            float depth, float bottomTime, int s);

// The short nitrogen coefficient shown in place of a group letter ('A'..'O' or 'Z') by the tables that use
// coefficients; empty for any other code.
std::string GroupCoefficientShortText(std::int32_t groupCode);

}  // namespace profile
