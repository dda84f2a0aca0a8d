#pragma once
// Whole-file reading and writing. Program paths are Windows-1252 text; the file system speaks UTF-8.
// Writing is atomic: a hidden temporary file in the target's folder is written, flushed and renamed over the
// target, so a crash or a full disk never leaves half a file and a failed write leaves the old one untouched.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

std::filesystem::path NativePath(std::string_view programPath);
// A native path back to program text; false when it holds a character that Windows-1252 cannot hold.
bool ProgramPathFromNative(const std::filesystem::path& native, std::string& programPath);

bool ReadFileBytes(std::string_view path, std::string& bytes);
// As ReadFileBytes, but a file of more than `largest` bytes is not read at all (`bytes` stays empty).
enum class ReadOutcome { Read, Unreadable, TooLarge };
ReadOutcome ReadFileBytesUpTo(std::string_view path, std::string& bytes, std::uint64_t largest);
// `length` bytes from `offset` on; false (nothing read) when the file is shorter or cannot be read.
bool ReadFileRange(std::string_view path, std::uint64_t offset, std::size_t length, std::string& bytes);
// A symbolic link is written through: its target gets the new content and the link stays a link. The folder is
// synced after the rename, so the new name survives a power cut. `ownerOnly` makes the file readable and writable
// by the user alone (from its creation on, whatever the old file allowed), for documents holding personal data.
// A file that already holds exactly `bytes` (and, with `ownerOnly`, is the user's alone) is left as it is: no
// write, no fsync, and no file change for the crash and fault points or a journal of changes to see.
bool WriteFileAtomic(std::string_view path, std::string_view bytes, bool ownerOnly = false);
// Several files, each written as WriteFileAtomic writes it, and the folders that hold them synced once at the end
// rather than after each file: for files that one action makes together. False when any of them failed (the
// others are still written).
bool WriteFilesAtomic(const std::vector<std::pair<std::string, std::string>>& files);
// The same for the files of one action written by several functions: while a batch is open, each atomic write
// still writes, syncs and renames its file at once (readers, the watcher and the crash points see each change as
// before), but the folders that gained a file are synced once, when the outermost batch closes.
class FileWriteBatch {
public:
    FileWriteBatch();
    ~FileWriteBatch();
    FileWriteBatch(const FileWriteBatch&) = delete;
    FileWriteBatch& operator=(const FileWriteBatch&) = delete;
};
// Appends by rewriting the whole file atomically (nothing already in it can be lost).
bool AppendFileAtomic(std::string_view path, std::string_view bytes);

// The prefix of the temporary files of an atomic write: a dot file without extension, which no folder scan
// of the program (they all look for an extension) matches.
inline constexpr std::string_view kTemporaryPrefix = ".pelagor-save-";

// Removes, from one folder, the temporary files that atomic writes interrupted by a crash left behind: only
// regular files named exactly as the atomic write names them and untouched for over a minute (so a save under
// way in another instance is spared). Returns how many were removed. An atomic write does the same in its folder
// the first time the run writes there (the folders swept here, at start or on opening a session, not again).
int RemoveStaleSaveFiles(std::string_view folder);
// The same in the folder and in its sub-folders down to `depth` levels (links to folders are not followed): for
// a tree of folders the program fills at one time and may not write into again, such as a session's.
int RemoveStaleSaveFilesBelow(std::string_view folder, int depth);
// The same whatever their age: for the folders of a session being closed, which nothing else writes into.
int RemoveSaveFilesBelow(std::string_view folder, int depth);
// What the layer's whole-file writes (atomic writes and copies) did since its test state was last reset: the files
// written, the writes left out because the file already held the bytes, the fsyncs made (an atomic write syncs
// the file and its folder) and the folders looked through for stale temporaries. Benchmarks and tests read it to
// count the disk work of one action.
struct FileWriteCounts {
    long long Written = 0;
    long long Unchanged = 0;
    long long Syncs = 0;
    long long Sweeps = 0;
};
FileWriteCounts& WriteCounts();
// A crash point for tests: when set, called before each atomic write, copy, rename and deletion of a file.
std::function<void()>& BeforeFileChange();
// What a file change is about to leave in the file it names: the given bytes, the bytes another file holds now
// (a copy, a rename), or no file; Unknown where the layer cannot say.
struct PlannedContent {
    enum class Kind { Unknown, Bytes, CopyOf, Nothing };
    Kind kind = Kind::Unknown;
    std::string_view bytes;   // Bytes
    std::string_view source;  // CopyOf: the file (program text) whose bytes it takes
};
// When set, told each file (program text) an atomic write, copy, rename or deletion is about to change and what it
// will hold, before the crash point: a journal of changes notes it first, so that a change cut off by a crash is
// still known as its own. False refuses the change: it then fails as a full disk would, changing nothing.
std::function<bool(std::string_view path, const PlannedContent& planned)>& FileAboutToChange();

// What a failed file change was asked to do, for the message that names it.
enum class FileChange { Write, Rename, Delete, RemoveFolder };

// Counts the file changes (atomic writes, copies, renames, deletions, cabinets) that fail while it is open: a
// caller that makes many changes as one whole opens one and asks at its checkpoints, so that no function between
// has to pass a failure up. Scopes nest; a failure counts in every open one. Not counted: a deletion of what is
// not there, the removal of a folder that still holds something.
class FileChangeScope {
public:
    FileChangeScope();
    ~FileChangeScope();
    FileChangeScope(const FileChangeScope&) = delete;
    FileChangeScope& operator=(const FileChangeScope&) = delete;

    bool Failed() const { return failures_ > 0; }
    int Failures() const { return failures_; }
    // The first change that failed: its path (program text) and what it was; empty while none failed.
    const std::string& FirstFailedPath() const { return firstPath_; }
    FileChange FirstFailedChange() const { return firstChange_; }

private:
    friend void NoteFailedFileChange(std::string_view path, FileChange change);
    FileChangeScope* outer_;
    int failures_ = 0;
    std::string firstPath_;
    FileChange firstChange_ = FileChange::Write;
};
// Tells the open scopes that a change of `path` failed. The layer's own changes tell it themselves; a change
// that fails before it reaches them (a cabinet that cannot be packed) is told by its maker.
void NoteFailedFileChange(std::string_view path, FileChange change);

// A fault point for tests: every file change the layer starts is counted in `changes`, and the failAt-th (from 1)
// fails at once, as a full disk would, changing nothing. With failAt 0 it only counts. Reset with the layer's
// test state.
struct FileFaultPoint {
    int changes = 0;
    int failAt = 0;
};
FileFaultPoint& InjectedFileFaults();
// The layer's own gate before each file change: the watcher, the crash point, then the fault point. False when the
// watcher refuses the change or the fault point fails it; the caller then returns its failure.
bool StartFileChange(std::string_view path = {}, const PlannedContent& planned = {}, std::string_view other = {},
                     const PlannedContent& otherPlanned = {});
// A file-size limit (ulimit -f) would kill the program at the first write beyond it; ignored, the write fails
// and is reported like any other.
void IgnoreFileSizeSignal();

}  // namespace vcl
