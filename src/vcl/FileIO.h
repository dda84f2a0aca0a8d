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
bool WriteFileAtomic(std::string_view path, std::string_view bytes, bool ownerOnly = false);
// Appends by rewriting the whole file atomically (nothing already in it can be lost).
bool AppendFileAtomic(std::string_view path, std::string_view bytes);

// The prefix of the temporary files of an atomic write: a dot file without extension, which no folder scan
// of the program (they all look for an extension) matches.
inline constexpr std::string_view kTemporaryPrefix = ".pelagor-save-";

// Removes, from one folder, the temporary files that atomic writes interrupted by a crash left behind: only
// regular files named exactly as the atomic write names them and untouched for over a minute (so a save under
// way in another instance is spared). Returns how many were removed.
int RemoveStaleSaveFiles(std::string_view folder);
// The same in the folder and in its sub-folders down to `depth` levels (links to folders are not followed): for
// a tree of folders the program fills at one time and may not write into again, such as a session's.
int RemoveStaleSaveFilesBelow(std::string_view folder, int depth);
// The same whatever their age: for the folders of a session being closed, which nothing else writes into.
int RemoveSaveFilesBelow(std::string_view folder, int depth);
// A crash point for tests: when set, called before each atomic write, copy, rename and deletion of a file.
std::function<void()>& BeforeFileChange();
// A file-size limit (ulimit -f) would kill the program at the first write beyond it; ignored, the write fails
// and is reported like any other.
void IgnoreFileSizeSignal();

}  // namespace vcl
