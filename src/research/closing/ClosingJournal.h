#pragma once
// The journal of a session closing: before the closing changes anything it keeps, in a hidden folder of the data
// folder, a copy of every file and folder it may change (hard links where the file system allows, so the copy is
// cheap) and notes what did not exist yet. A closing that fails or dies before it is recorded as closed is undone
// from it, so the session is whole again and can be closed anew; once recorded, what is left to do is only to
// delete the session's working files. The undo acts only on the places the station itself gives for the closing
// (`ClosingPlaces.h`), and only where a file is still as its copy or as the closing last left it.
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
    // Folders kept whole that the closing never makes: put back when undone, never removed.
    std::vector<std::string> KeptFolders;
    std::vector<std::string> Files;
    // Files matching the mask that the closing makes there go again when it is undone; those there before stay.
    std::vector<std::pair<std::string, std::string>> Masks;
    // The session is not listed for sending (its only diver gave no consent): the journal says so, since the
    // closed-sessions list then cannot tell a recorded closing from one that never happened.
    bool SendsNothing = false;
};

// The saves a closing makes before it can begin its journal: the send folder's file of a station's first closing
// (the journal's places are worked out from it) and the list of open sessions. While one is open, each save or
// copy into the data folder is noted first, with what it will leave, in the journal being made, so that the
// temporary of a save a crash cut off is known as the closing's: the next reading of the journal removes it, where
// the start's sweep spares it for a minute. It ends, with its notes, when the journal begins or the closing stops.
class ChangesBeforeJournal {
public:
    ChangesBeforeJournal();
    ~ChangesBeforeJournal();
    ChangesBeforeJournal(const ChangesBeforeJournal&) = delete;
    ChangesBeforeJournal& operator=(const ChangesBeforeJournal&) = delete;
};

enum class JournalState { None, Open, Recorded };

// What the journal's closing does with the session once recorded: lists it for sending, or sends nothing.
// Unknown in a journal of an earlier version of the program, which did not say.
enum class ClosingKind { Unknown, Listed, SendsNothing };

struct JournalFacts {
    JournalState State = JournalState::None;
    ClosingKind Kind = ClosingKind::Unknown;
    std::string SessionName;
    std::string SessionFolder;
    std::string OperatorFolder;
};

// The hidden folder of the journal in the data folder.
std::string ClosingJournalFolder();
// Reads the journal left by a closing (None when there is none); clears what a journal being made or ended left,
// with the temporaries of the saves noted before it (`ChangesBeforeJournal`).
JournalFacts ReadClosingJournal();
// Keeps the copies and opens the journal, ending the notes of the changes before it. False when it could not be
// made whole: nothing was changed then.
bool BeginClosingJournal(const ClosingJournalPlan& plan);
// The closing is recorded: from here on it is finished, never undone.
bool RecordClosingJournal();
// Puts back every file and folder as the journal kept it and ends the journal. Safe to repeat after a crash. A
// line naming no place of the closing, or a copy that is not the journal's own, is left alone and told once (the
// journal is then set aside); a file changed since the closing left it stays as it is and is named.
void UndoClosingJournal();
// Moves the journal, whole, to a dated folder beside it, where no start looks for it; its path, or an empty text
// when it could not be moved.
std::string SetClosingJournalAside();
// Drops the journal and its copies.
void EndClosingJournal();
// Before a closing recorded when it died is finished: the temporaries of the saves it cut off go from where it
// writes (from its own folders whatever their age), so that none keeps the session's folders.
void RemoveTemporariesOfRecordedClosing(const JournalFacts& facts);
// A recorded closing whose last steps failed is open again, to be undone: a crash meanwhile undoes it too.
bool ReopenClosingJournal();

// A fault point for tests: every write of the journal's notes of a running closing is counted, and the failAt-th
// (from 1) writes half its text and fails, as a disk that fills up. Reset with the layer's test state.
struct NotesFaultPoint {
    int writes = 0;
    int failAt = 0;
};
NotesFaultPoint& InjectedNotesFaults();

}  // namespace research
