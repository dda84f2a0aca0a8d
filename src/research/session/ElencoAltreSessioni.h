#pragma once
// ElencoAltreSessioni ("list of other sessions"): the parked open sessions; research/session/.
// The other open data-collection sessions: a session parked under a name of the operator's choice is two files
// of the data folder carrying that name, and the name stands in the open-sessions list file. The list parks the
// open session, resumes a parked one through the chooser, and completes a park that was interrupted.
#include <functional>
#include <string>
#include <vector>

#include "research/records/RecordLine.h"
#include "vcl/StringList.h"

namespace research {

// What the chooser window is dressed with; it gives back the chosen name, or an empty text without a choice.
struct SessionChooserRequest {
    std::vector<std::string> Items;  // sorted, letter case ignored
    std::string Text;                // the combo box's starting text
    std::string Caption;
    std::string Hint;
    int Width = 450;
    int ButtonsLeft = 120;  // the button group, centred
};
// The chooser window lies above the records; unset, the choice reports that no window is installed.
std::function<std::string(const SessionChooserRequest&)>& SessionChooserHook();

// A name a session may be parked under: not empty, no path separator, no "..", no control character, no blank
// at either end.
bool IsValidParkedSessionName(const std::string& name);

}  // namespace research

class ElencoAltreSessioni {
public:
    // Reads the list (creates the file empty when it is missing).
    ElencoAltreSessioni();

    // The buffer takes the list file's names.
    void LoadList();
    // Writes the buffer back (deletes the file when it is empty) and empties the buffer.
    void SaveList();
    // Parks the open session under `name`. False, with nothing renamed, for a name already listed (in any
    // letter case) or one that cannot name a file; false too when its record could not be moved.
    bool SuspendCurrentSession(const std::string& name);
    // Tells the user which sessions are parked.
    void ShowOpenSessions();
    // Lets the user pick a parked session and reopens it.
    void ChooseSessionToResume();
    // Renames the open session's files to the parked names of the switch marker.
    void RenameSessionFiles();
    // Removes the name from the list.
    void RemoveSession(const std::string& name);
    // Completes an interrupted park; offers a parked session when none is open.
    void OfferResume();

    research::FieldTableRecord table;
    std::string ParkedCount;

    // The parked files of a name.
    static std::string ParkedSessionFile(const std::string& name);
    static std::string ParkedDiversListFile(const std::string& name);

private:
    // The list names `name` exactly when its parked record exists.
    void KeepListedOnlyIfParked(const std::string& name);

    vcl::TStringList buffer_;
};
