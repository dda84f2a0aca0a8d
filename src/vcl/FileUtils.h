#pragma once
// File-system routines on program paths (Windows-1252 text, "/" as the separator), in the manner of the
// classic file-name and file-system routines. Every routine answers false (or -1, or an empty text) on an empty
// path, so a refused join below fails closed at whatever file call follows it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

inline constexpr char PathDelim = '/';

// A path the design writes with "\" as a platform path: every "\" becomes "/". Drive letters are not touched
// here; fixed "C:\..." paths go through DrivePath (vcl/KnownFolders.h).
std::string PlatformPath(std::string_view designPath);

// A single file or folder name, safe to join to a folder: not empty, not "." or "..", and holding neither "/"
// nor "\" (a separator of the design) nor a NUL byte.
bool IsSafeFileName(std::string_view name);
// Whether `name` (one file or folder name) fits the file system's limit of 255 bytes once written on disk, where
// each character outside ASCII takes two or three bytes.
bool FitsFileNameLimit(std::string_view name);
// folder + separator + name; an empty text when `name` is not a safe file name.
std::string JoinPath(std::string_view folder, std::string_view name);

// Path parts. Only "/" separates; the folder part keeps its trailing separator, as the classic routines do.
std::string ExtractFilePath(std::string_view path);  // "a/b/c.txt" -> "a/b/"
std::string ExtractFileDir(std::string_view path);   // "a/b/c.txt" -> "a/b"; "/c.txt" -> "/"
std::string ExtractFileName(std::string_view path);  // "a/b/c.txt" -> "c.txt"
std::string ExtractFileExt(std::string_view path);   // "a/b/c.txt" -> ".txt"; "a.b/c" -> ""
// Replaces (or adds) the extension; `extension` includes its dot, or is empty to drop the extension.
std::string ChangeFileExt(std::string_view path, std::string_view extension);
std::string IncludeTrailingPathDelimiter(std::string_view path);  // "" stays "" (never the root)
std::string ExcludeTrailingPathDelimiter(std::string_view path);  // "/" stays "/"

bool FileExists(std::string_view path);  // a regular file (through links), not a folder
bool DirectoryExists(std::string_view path);
// An absolute path naming a regular file (through links) that its owner may run.
bool IsExecutableFile(std::string_view path);
// A regular file that may be handed to the desktop as a document: neither executable nor a desktop launcher.
bool IsOpenableDocument(std::string_view path);
// Whether `path` names something inside `folder` once "." and ".." are resolved and links followed as far as the
// path exists; never inside a file-system root or an empty folder name.
bool IsInsideFolder(std::string_view path, std::string_view folder);
bool PathExists(std::string_view path);        // anything (through links): a file, folder, pipe or device
bool CreateDir(std::string_view path);         // one level; false when the parent is missing or it exists
bool ForceDirectories(std::string_view path);  // the folder and its missing parents; true when it exists
bool DeleteFile(std::string_view path);        // a file or link, never a folder
bool RemoveDir(std::string_view path);         // an empty folder
// As CreateDir, the folder readable, writable and searchable by its owner only (personal data live in it).
bool CreateOwnerOnlyDir(std::string_view path);
// Copies through a hidden temporary file renamed over `dst`, so a failed copy leaves `dst` as it was; keeps the
// source's permissions and modification time as the Windows copy does. False when the source is not a
// regular file, when `dst` is a folder or the source itself, or when `dst` exists and `failIfExists` is set.
bool CopyFile(std::string_view src, std::string_view dst, bool failIfExists);
// As CopyFile, but the copy is not synced to disk: for a working copy another step of the same action reads at once
// and that is deleted after it (the files a cabinet is made from). It is whole under its name as any copy is; a
// power cut may lose it, with the unfinished work it was for, which is made again from the files it copied.
bool CopyWorkFile(std::string_view src, std::string_view dst);
// Renames a file or folder; as on Windows, an existing target is never replaced.
bool RenameFile(std::string_view oldPath, std::string_view newPath);
// The size of a regular file in bytes; -1 when it is missing or not a regular file.
std::int64_t FileSize(std::string_view path);

// Windows file-name masks: "*" and "?" wildcards, letters compared without case ("*.CSV" finds "log.csv"),
// "*.*" matching every name (with or without a dot).
bool MatchesMask(std::string_view name, std::string_view mask);

enum class ListEntries { Files, Folders, All };
// The names (not paths) in `folder` matching `mask`, sorted without case. Names that Windows-1252 cannot hold
// are left out and counted in `skipped`; the hidden temporary files of an unfinished atomic write are left out.
std::vector<std::string> ListFolder(std::string_view folder, std::string_view mask,
                                    ListEntries entries = ListEntries::Files, int* skipped = nullptr);

}  // namespace vcl
