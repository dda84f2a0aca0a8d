#pragma once
// What the session window does on its own when it is shown and activated, from the files and requests other parts
// of the program leave for it: the divers of a closed session to insert again (the ".eli" twin of the diver list),
// the logbooks to attach to them ("Elenco dei logbooks.eli"), an upload the sender program did not finish, the
// automatic actions of a logbook import ("Azioni automatiche.txt") and the step of the update of stored sessions.
// The session window runs these steps; the rules and file handling live here.
#include <functional>
#include <string>
#include <vector>

#include "research/records/HandOverLines.h"

namespace research {

struct SessionAutoStepsState {
    // A closed session being modified must be deleted: served by the next show of the session window.
    bool DeleteSessionRequest = false;
    // Activations counted during the update of stored sessions.
    int SessionUpdateActivations = 0;
    // On while the show or activation steps run: a box of theirs (the enrolment import asks questions) activates
    // the window again, and nothing is to start a second time inside them.
    bool ShowStepsRunning = false;
    bool ActivationStepsRunning = false;
};
SessionAutoStepsState& AutoSteps();

// ---- show steps ----

// The ".eli" twin of the diver list, and the divers kept from it for one more try.
std::string DiversToInsertFile();
std::string DiversToRetryFile();

struct DiverInsertion {
    std::vector<std::string> Inserted;  // listed in the session afterwards
    std::vector<std::string> Kept;      // not inserted: offered again at the next show
    std::vector<std::string> Dropped;   // not inserted a second time, or no diver key: reported and forgotten
};
// Inserts the divers of the ".eli" twin (and those kept from the last show first), one `insert` per key not yet
// in the session; `insert` runs the new-diver command with the key as the chooser's answer. Both files are gone
// afterwards, but for the divers kept; the dropped ones are reported.
DiverInsertion InsertListedDivers(const std::function<void(const std::string& key)>& insert);

// The logbooks of "Elenco dei logbooks.eli" attached to the divers of the session: each line once (the same line
// right after itself is skipped), the logbook into the diver's computer-files list and the non-empty ".wav" files
// beside it into his Doppler list, each with its attached-file record marked as checked. Lines that name nothing
// below the closed-sessions root, a folder resolving elsewhere, a missing logbook or a diver not in the session
// attach nothing. The file is deleted afterwards. Gives the paths attached.
std::vector<std::string> AttachListedLogbooks();

enum class UploadOffer {
    None,         // no sender program or no connection
    SendOffered,  // no unfinished upload: the send command is to run when its item is enabled
    Declined,     // the user did not want to try again
    Started,      // the sender program started with the upload list: the program is to end
    StartFailed   // told to the user
};
// The upload the sender program left unfinished ("FilesCabList" with its list), offered again.
UploadOffer OfferUnfinishedUpload();

// The automatic actions of a logbook import: the entry of the diver to open, after the file has been shortened to
// its last two lines; -1 when nothing is to be done (a file not of three lines is deleted).
int TakeAutomaticAction(const std::vector<std::string>& entries);

// The step of the update of stored sessions on an activation: true when the first diver is to be opened, after
// which MarkSessionUpdateStep writes the second marker.
bool CountSessionUpdateActivation(int diverCount);
void MarkSessionUpdateStep();

// The warning of a session that uses another base's and operator's codes, and the notice that automatic sending
// is not enabled, in the current language.
std::string ForeignCodesWarning(const std::string& base, const std::string& op);
std::string SenderNotEnabledText();

}  // namespace research
