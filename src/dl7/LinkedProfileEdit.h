#pragma once
// The two answers of a dive form that a dive's own DL7 profile also records, the initial tank volume and the
// bottom mixture, written into that profile's lines. The profile is a one-dive file as the program writes it for
// an imported dive: a dive header ZDH of 10 fields, "ZDP{", then the samples, whose first one has 15 fields. The
// header and the first sample are found by their content, so lines in front of the dive (a DL7 file header the
// export put there) stay as they are; any other layout is left whole, never rewritten into a damaged file.
#include <string>
#include <vector>

namespace dl7 {

enum class LinkedProfileEdit {
    Unchanged,    // the profile already holds the value: nothing to write
    Rewritten,    // the header and/or the first sample line changed
    OtherLayout,  // not one dive with a 10-field header and a 15-field first sample: left as it is
};

// Where the edited lines stand (indices into the lines), or -1 when the layout is another.
struct LinkedProfileLayout {
    int HeaderLine = -1;
    int FirstSampleLine = -1;
};
LinkedProfileLayout FindLinkedProfileLayout(const std::vector<std::string>& lines);

// The tank volume: when the header's field 7 is not `volume` already, the header takes it as it is and the first
// sample's field 15 takes it with width 5 and two decimals ("12" gives "12.00", "9" gives " 9.00").
LinkedProfileEdit SetLinkedProfileTankVolume(std::vector<std::string>& lines, const std::string& volume);
// The initial mixture: when the first sample's gas switch (field 3) is not `gasCode` already, it takes the code with
// width 9 and six decimals for a trimix code (more than 5 characters), else width 5 and two decimals ("2.32" gives
// " 2.32"). The comparison is with the code as given, so a repeated edit rewrites the same text again.
LinkedProfileEdit SetLinkedProfileInitialGas(std::vector<std::string>& lines, const std::string& gasCode);

}  // namespace dl7
