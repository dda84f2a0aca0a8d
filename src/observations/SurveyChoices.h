#pragma once
// What the survey window offers and splits: the four classification lists of a survey's place, the instants and
// depths offered while a survey is identified, the bottom depth proposed from the survey depth, and the split and
// join of the flora, fauna and photo texts the window exchanges with its checklist and photo list.
#include <string>
#include <vector>

#include "common/Language.h"

namespace observations {

// Each list in the order of building, without its leading empty entry; the window adds that first and sorts.
const std::vector<common::Text3>& BottomTypes();         // 15 entries
const std::vector<common::Text3>& NaturalElements();     // 37 entries
const std::vector<common::Text3>& BiologicalHabitats();  // 11 entries
const std::vector<common::Text3>& WrecksAndFinds();      // 46 entries: 26 wrecks and obstacles, then 20 finds

// The instants of a dive lasting `diveDuration` (hh:mm:ss): every whole minute below the end, "hh:mm:ss".
std::vector<std::string> SurveyTimeItems(const std::string& diveDuration);
// The depths "0 mt", "1 mt", ... below the maximum depth in metres.
std::vector<std::string> SurveyDepthItems(double maxDepth);
// The bottom depth proposed for a survey depth: the text before " mt" (empty without it); a depth with a decimal
// mark gives the next whole metre.
std::string ProposedBottomDepth(const std::string& depthText);

// A flora or fauna text ("name count-" each) split at "-" into `column`: entry 0 starts empty, each "-" starts the
// next one. Entries above the last one written keep their texts. Returns the number of "-".
int SplitSelections(const std::string& text, std::vector<std::string>& column);
// A photo list ("path|" each) split at "|"; characters after the last bar belong to no entry and are dropped.
std::vector<std::string> SplitPhotoList(const std::string& text);
// Each entry followed by "|".
std::string JoinPhotoList(const std::vector<std::string>& entries);

}  // namespace observations
