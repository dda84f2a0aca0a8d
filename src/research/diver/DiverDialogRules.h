#pragma once
// The rules of the session window and the diver dialog that need no window: the list caption, the help topic of
// a page, the blank dive form by nation, the previous/next-diver stepper, the split of a stored diver's name, the
// checks of the hours and altitudes of page 2, the steppers' bounds and the template and companion lists the
// dialog's activation rebuilds.
#include <functional>
#include <string>
#include <vector>

#include "common/Language.h"

namespace profile {
struct DiveParametersData;
}

namespace research {

// The session window's caption for a session of `diverCount` divers; `sessionName` (when not empty) follows in
// brackets.
common::Text3 DiverListCaptionTexts(int diverCount);
std::string DiverListCaption(int diverCount, int language, const std::string& sessionName);

// The help topic of a page (1 to 6) of the diver dialog in a language (0 to 2).
int DiverDialogHelpTopic(int page, int language);

// The blank dive form copied for a diver of `nation` (compared exactly): "DiveFormIT.pdf" unless a national one
// exists in the documents folder (`exists` answers for a bare file name).
std::string BlankDiveFormFor(const std::string& nation, const std::string& italianForm,
                             const std::function<bool(const std::string& name)>& exists);

// The sub-folders of a diver's folder in the shared dives folder, in the order they are made.
const std::vector<std::string>& DiverFolderTree();

// The previous/next-diver stepper over a list of `count` divers with `selected` the current one. `hasPassword`
// examines a candidate (builds his record); the stepper walks past divers with a personal password.
struct StepperMove {
    int Selected = -1;    // the item to select
    bool Reopen = false;  // the selected diver is opened again
};
StepperMove StepToNeighbourDiver(int selected, int count, bool up, const std::function<bool(int index)>& hasPassword);

// A stored diver's line ("LAST FIRST yyyy-mm-dd") split into surname, first name and birth date (dd-mm-yyyy).
// `isSurname` asks whether the words taken so far are the whole surname (only with three words or more).
struct SplitName {
    std::string Surname;
    std::string FirstName;
    std::string BirthDate;
};
SplitName SplitStoredDiverName(const std::string& chosen,
                               const std::function<bool(const std::string& surname)>& isSurname);

// Hours at altitude (page 2): empty, or digits only up to 48.
enum class HoursCheck { Accepted, NotDigits, Above48 };
HoursCheck CheckHoursAtAltitude(const std::string& text);

// A ten-character dd-mm-yyyy text that names a day of the calendar.
bool IsCalendarDate(const std::string& text);
// A typed date laid out as dd-mm-yyyy (or with "/") that names no day of the calendar (31-02-1980, 00-13-1990);
// "00-00-0000", the unknown date, is none.
bool IsImpossibleDate(const std::string& text);
// The birth-date field's refusal of such a date.
common::Text3 ImpossibleBirthDateMessage(const std::string& typed);

// Whether a diver key leaves names the file system can hold for all his files: the longest is the filled day
// form's data "<key> yyyy-mm-dd_dati.xml" in the documents folder.
bool DiverKeyFitsFileNames(const std::string& key);
// Whether a new diver's typed surname and first name, with any birth date, give such a key.
bool TypedDiverNameFits(const std::string& surname, const std::string& firstName);
// The short refusal of a name that does not fit (the name itself is not repeated: it may run off the box).
common::Text3 DiverNameTooLongMessage();

// The dive computers page 1 offers, in the order shown.
const std::vector<const char*>& DiveComputerModels();

// The eleven steppers of the dive page, in the order the activation sets them.
struct StepperBounds {
    const char* UpDown;
    int Min;
    int Max;
    int Increment;
};
std::vector<StepperBounds> DivePageStepperBounds(const profile::DiveParametersData& parameters);

// The profile-template list: "", "no template", each standard template whose profile exists in the dives
// folder, "search". `exists` answers for a template's bare name.
const std::vector<std::string>& StandardProfileTemplates();
std::vector<std::string> ProfileTemplateItems(int language, const std::function<bool(const std::string& name)>& exists);

// The companion list: the session's other divers without their birth date, then " ".
std::vector<std::string> CompanionItems(const std::vector<std::string>& diverKeys, const std::string& currentKey);

}  // namespace research
