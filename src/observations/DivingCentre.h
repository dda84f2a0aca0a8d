#pragma once
// The extra diver data of diving centres: its item lists and the cleaning of what is typed.
#include <string>
#include <vector>

#include "common/Language.h"

namespace observations {

// The professions in list order (the first empty); from "IMPIEGATO" on each also makes a translation row.
const std::vector<common::Text3>& DivingCentreProfessions();
inline constexpr int kFirstTranslatedProfession = 2;
// Records the professions' translation rows (from kFirstTranslatedProfession on, in list order).
void RecordProfessionTranslationRows();
// The training agencies, the same in every language (the first empty).
const std::vector<std::string>& TrainingAgencies();

// A typed value cleaned for the record files. The cleaning writes "@" as "&#x40;"; a text cleaned again keeps
// each "&#x40;" as it is, so a typed "@" survives every later keystroke.
std::string CleanDivingCentreText(const std::string& text);

}  // namespace observations
