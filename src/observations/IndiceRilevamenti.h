#pragma once
// IndiceRilevamenti ("survey index"): a dive's surveys by profile sample; observations/.
// The index of one researcher's surveys of one dive by profile sample: 361 entries, each empty or the path of the
// survey file taken at that sample, kept as a file of 361 lines beside the survey list.
#include <array>
#include <cstdint>
#include <string>

#include "observations/SurveyState.h"

namespace observations {

class IndiceRilevamenti {
public:
    // Reads the dive's index file (SurveyIndexFile of the survey window), creating it with 361 empty lines.
    IndiceRilevamenti();
    void Load();
    void Save();
    // The survey window's copy, which the profile window reads under the pointer.
    void CopyToForm() const;
    // Sets entry n (0 to 360) and its copy, and saves the index.
    void SetEntry(int n, const std::string& text);

    std::array<std::string, kSurveyIndexEntries> Entry{};
    std::int32_t EntryCount = kSurveyIndexEntries;
};

}  // namespace observations
