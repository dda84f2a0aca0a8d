#pragma once
// The 127 fields of the diver record: caption and hint in the three languages, where the research enrolment
// form prints each value, whether its control is shown and its tab position on its page. The same for every
// diver; a record takes them when it is built and never stores them.
#include <string>

namespace research {

inline constexpr int kDiverFieldCount = 127;
inline constexpr int kDiverDataBlockSlots = 70;

struct DiverFieldDefinition {
    // Caption, "|" and hint, in Italian, English and French.
    const char* It;
    const char* En;
    const char* Fr;
    // Pixel position on the enrolment form's picture; HasPrint false for the fields never printed there.
    int PrintX;
    int PrintY;
    bool HasPrint;
    bool Shown;
    int TabPosition;
};

// The field's row; n from 0 to 126.
const DiverFieldDefinition& DiverField(int n);

}  // namespace research
