#pragma once
// The per-diver export at a session's close (`Subacqueo::ExportForCentre`, in SessionExport.cpp): the diver's
// summary lines, his day forms, his dive forms brought into their exported form, his DL7 files joined into series,
// the XML summary and the records table. What the steps share for one call, and the frame's caption they show.
#include <functional>
#include <string>
#include <vector>

#include "research/closing/XmlSummary.h"

namespace research {

// The main window's caption: the export shows its progress there. Unset, the caption is the export state's own
// text (no frame shows one).
struct ExportFrameHooks {
    std::function<std::string()> ReadCaption;
    std::function<void(const std::string&)> ShowCaption;
};
ExportFrameHooks& ExportFrame();
std::string MainCaption();
void SetMainCaption(const std::string& caption);

// The working tables of one export call, indexed by the day form's place in the day list and by the exported
// dive's place (dive-list order, exported dives only).
struct ExportTables {
    // "\"key\"\t" and the day form's record line; empty for a listed day form whose file is missing or empty.
    std::vector<std::string> DayLines;
    std::vector<std::string> DiveLines;
    std::vector<std::string> SummaryDiveLines;
    std::vector<DayTexts> DiveDayTexts;
    std::vector<std::string> DiveStamps;
    // The date (dd-mm-yyyy) and start time of the last dive form opened; empty when none was.
    std::string LastDate, LastStartTime;
    // The names of the exported (validated) dive forms, and those of them whose listed DL7 profile is not there.
    std::vector<std::string> ExportedDiveNames;
    std::vector<std::string> DivesWithoutProfile;
};

// The dive's identifying text: yyyy-mm-ddThh:mm:00, latitude, longitude and key, blank-separated.
std::string DiveStampOf(const std::string& date, const std::string& startTime, const std::string& latitude,
                        const std::string& longitude, const std::string& diverKey);
// The day-form line of a day form's stored text (unscrambled when it is not plain): the quoted key, a TAB and the
// record line with an empty validation mark made "X". Empty for an empty text.
std::string DayFormLineOf(const std::string& diverKey, std::string storedText);
// The progress text of dive form k (from 1) of n, in the current language.
std::string DiveProgressText(const std::string& lastName, const std::string& firstName, const std::string& date,
                             const std::string& startTime, int k, int n);
// The vCard's dive line: the stamp's first 42 characters and the non-empty values, each after a blank.
std::string VCardDiveLine(const std::string& stamp, const std::string& point, const std::string& bottomMix,
                          const std::string& tankVolume, const std::string& weight, const std::string& depth,
                          const std::string& buddy);
// The surface-interval list with the line of `name` set to `interval`: a line already there for the form is
// replaced, not added again; the list stays in ascending order, letter case ignored.
std::vector<std::string> SetSurfaceInterval(std::vector<std::string> lines, const std::string& name,
                                            const std::string& interval);

}  // namespace research
