#pragma once
// The journal of a session closing: before the closing changes anything it keeps, in a hidden folder of the data
// folder, a copy of every file and folder it may change (hard links where the file system allows, so the copy is
// cheap) and notes what did not exist yet. A closing that fails or dies before it is recorded as closed is undone
// from it, so the session is whole again and can be closed anew; once recorded, what is left to do is only to
// delete the session's working files.
#include <string>
#include <utility>
#include <vector>

namespace research {

// What a closing may change: folders kept whole, single files, and files a mask may bring into a folder.
struct ClosingJournalPlan {
    std::string SessionName;
    std::string SessionFolder;
    std::string OperatorFolder;
    std::vector<std::string> Folders;
    std::vector<std::string> Files;
    // Files matching the mask that the closing makes there go again when it is undone; those there before stay.
    std::vector<std::pair<std::string, std::string>> Masks;
};

enum class JournalState { None, Open, Recorded };

struct JournalFacts {
    JournalState State = JournalState::None;
    std::string SessionName;
    std::string SessionFolder;
    std::string OperatorFolder;
};

// The hidden folder of the journal in the data folder.
std::string ClosingJournalFolder();
// Reads the journal left by a closing (None when there is none); clears what a journal being made or ended left.
JournalFacts ReadClosingJournal();
// Keeps the copies and opens the journal. False when it could not be made whole: nothing was changed then.
bool BeginClosingJournal(const ClosingJournalPlan& plan);
// The closing is recorded: from here on it is finished, never undone.
bool RecordClosingJournal();
// Puts back every file and folder as the journal kept it and ends the journal. Safe to repeat after a crash.
void UndoClosingJournal();
// Drops the journal and its copies.
void EndClosingJournal();
// A recorded closing whose last steps failed is open again, to be undone: a crash meanwhile undoes it too.
bool ReopenClosingJournal();

}  // namespace research
