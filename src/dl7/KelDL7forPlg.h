#pragma once
// The DL7 reader as the dive-log import uses it: it reads the lines its caller loaded and stages what it kept
// in dl7::State().ImportArea, and it writes the list of the profiles of the file's first series of dives.
#include <string>

#include "dl7/KelDL7.h"

namespace vcl {
class TStrings;
}

namespace dl7 {

class KelDL7forPlg : public KelDL7 {
public:
    // Reads `lines`, the file `fileName` as loaded, and stages it. A file the reader refuses, or one without a
    // dive, is reported and clears only StagingValid: earlier staged data stay where they are.
    KelDL7forPlg(const std::string& fileName, vcl::TStrings& lines);

    // Replaces `lines` with the profile names of the first series of dives (surface intervals up to 48 hours)
    // and saves them as "DivesGfsSet.txt" in the DL7 file's folder. Nothing for fewer than two dives; a dive
    // whose start is no date and time is left out with a message. False only when the save failed (reported).
    bool WriteDivesGfsSet();
    // The same, with the names left in `list` and the lines read left as they are.
    bool WriteDivesGfsSet(vcl::TStrings& list);

private:
    vcl::TStrings& buffer_;
};

// The profile file name of a dive that left the surface at `leaveSurface` (yyyymmddhhmmss): `folder` then
// "yyyy-mm-dd hh-nn-ss.gfs"; empty when the text is no valid date and time.
std::string DiveSetProfileName(const std::string& folder, const std::string& leaveSurface);

}  // namespace dl7
