#pragma once
// The organism checklist of a survey, without its window: which species it lists, which it ticks, how the
// counts change, what the closing writes back, the local names and the protected-species report.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "observations/SpeciesCatalogue.h"

namespace observations {

// The texts of the survey being edited that the checklist reads and writes.
struct SurveySpeciesTexts {
    std::string FloraText, FaunaText, LocalNamesText, AdditionalNotesText;
    std::string Nation, Region, Province, Town;
    bool ProtectedSpeciesCardRequest = false;
};

enum class ChecklistKind { Flora, Fauna };

struct ChecklistLine {
    std::string Text;  // the species name
    bool Checked = false;
    std::string Count;  // three characters: "  0" listed, "   " unticked, else 1 to 999
};

// One opening of the checklist.
struct ChecklistList {
    ChecklistKind Kind = ChecklistKind::Flora;
    std::vector<ChecklistLine> Lines;  // in ascending alphabetical order, letter case ignored
    std::string Caption;               // the base title: "Flora rilevata" ...
    std::string Title;                 // the caption, and the filter when there is one
    std::string Filter;
    // Recorded organisms no line of a filtered list shows: kept through its closing.
    std::vector<std::string> HiddenRecorded;
};

inline constexpr size_t FloraFaunaTextLimit = 254;

// A flora or fauna text cut at every "-": one entry per "-", text after the last one dropped.
std::vector<std::string> SplitRecordedOrganisms(const std::string& text);
// True when the filter, as typed or lower-cased with a capital first letter, is in one of the row's texts.
bool SpeciesMatchesFilter(const SpeciesRow& row, const std::string& filter);
// The three-character count text of 0 to 999.
std::string CountText(int n);

// The list of one kingdom, with the recorded entries ticked (an entry ticks the line whose name equals the entry
// without its three-character count). The title is in the current language.
ChecklistList FillChecklist(const SpeciesTable& table, ChecklistKind kind, const std::string& filter,
                            const std::vector<std::string>& recorded);
// The flora or fauna text of the closing list: the ticked lines and the hidden recorded organisms, merged in
// alphabetical order. A text over 254 characters is refused with a message, and the one before stays.
std::string ClosingText(const ChecklistList& list, const std::string& before);
// Applies the closing to the survey's flora or fauna text.
void CloseChecklist(const ChecklistList& list, SurveySpeciesTexts& survey);

// Count commands on one line.
void IncreaseCount(ChecklistLine& line);
void DecreaseCount(ChecklistLine& line);
// A typed count: the value when it is 1 to 999; a character other than a digit is reported.
std::optional<int> ParseTypedCount(const std::string& typed);
// Tick and untick: "  1" or "   ".
void SetTicked(ChecklistLine& line, bool ticked);

// The place of the dive: the nation, then region, province and town each after "-" when not empty.
std::string PlaceOfDive(const SurveySpeciesTexts& survey);
// Appends species(place)name- unless the cleaned name is empty or already in the text; true when appended.
bool AddLocalName(SurveySpeciesTexts& survey, const std::string& species, const std::string& typedName);

// The one-line input dialog as the checklist uses it.
struct InputRequest {
    std::string Title, Label1, Label2;
};
struct ChecklistHooks {
    // OK/Cancel question; true on OK.
    std::function<bool(const std::string& text)> Ask;
    // The text typed in the input dialog (it has no cancel).
    std::function<std::string(const InputRequest& request)> Input;
    // Tells the main window that a web page was opened (it then keeps its About box open).
    std::function<void()> PageOpened;
};
// The hooks the windows install; before that each reports that no window is installed.
ChecklistHooks& Hooks();

const std::vector<std::string>& ProtectedSpecies();
enum class ProtectedOutcome {
    NotProtected,  // nothing asked: not protected, check off, or a report already there
    Refused,       // the survey records organisms already: the line is to be unticked
    Declined,      // the user does not report it: an ordinary sighting
    Reported,      // the details are in the notes: the checklist is to close
};
// The check after the user ticked a line of the given species.
ProtectedOutcome CheckProtectedSpecies(const std::string& species, SurveySpeciesTexts& survey, bool checkOn = true);

}  // namespace observations
