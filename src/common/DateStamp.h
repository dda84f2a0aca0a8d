#pragma once
// The date-time stamp dive and file names are made of, in a header of its own so that the readers that build it
// need none of the date texts' other services.
#include <string>

#include "vcl/SysUtils.h"

namespace common {

// The date-time text "yyyy-mm-dd hh-nn-ss" of a moment's parts (the year padded with blanks to four places).
inline std::string DateStampText(int year, int month, int day, int hour, int minute, int second) {
    return vcl::Sprintf("%4d-%02d-%02d %02d-%02d-%02d", year, month, day, hour, minute, second);
}

}  // namespace common
