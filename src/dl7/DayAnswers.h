#pragma once
// The day form's coded answers: one table gives, for each DL7 code of a day answer, the item of the day form's
// own list it stands for, in Italian, English and French. Every reader of a coded day answer (the DL7 and XML
// dive imports, the filled electronic form) takes its text from here, so a code means the same item in every
// language and the closing's translation finds it in the list.
#include <optional>
#include <string>
#include <vector>

#include "common/Language.h"

namespace dl7 {

enum class DayAnswer { Rest, Exercise, Alcohol, Platform, Environment, Program, Purpose, DivePlan, DiveTable };

// The items of the answer's list on the day page, in the list's order.
const std::vector<common::Text3>& DayAnswerItems(DayAnswer answer);

// The item a whole-number code stands for, in the current language (its three texts left in LanguageSlots);
// nothing when `code` is no whole number, or a code of a list without a catch-all item that the table does not
// hold. An alcohol code is a count of drinks: above 0 is yes.
std::optional<std::string> DayAnswerOfCode(DayAnswer answer, const std::string& code);

// The DL7 code a day answer's text is written with: an item of the day list, in any language, as its Italian
// wording is; any other text as the field's converter reads it.
std::string DayAnswerCode(DayAnswer answer, const std::string& text);

}  // namespace dl7
