#pragma once
// The texts of the dive being documented in a dive form that the DL7 code converters and readers write and the
// dive form and the DL7 writers read.

namespace dl7 {

struct DiveDetailsDl7Data {};

}  // namespace dl7
