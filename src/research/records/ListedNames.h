#pragma once
// Names read from the station's own list files (a diver's forms, his day forms, the session's divers) joined to
// their folder. The lists travel between stations and may be edited by hand: a name that is no plain file name
// is reported and gives no path, so nothing is written or deleted outside the folder.
#include <filesystem>
#include <string>

namespace vcl {
class TStrings;
}

namespace research {

// Whether `path` lies below `folder` (never the folder itself, never below a root folder) once links, "." and
// ".." of both are resolved: the one test by which a path read from a list or from the closing's journal is
// judged against the program's own folders.
bool LiesInsideFolder(const std::string& path, const std::string& folder);
// Whether the two paths name the same place once links, "." and ".." are resolved (false when either is empty).
bool IsSamePlace(const std::string& a, const std::string& b);
// The place a path names once links, "." and ".." are resolved (of a path not there yet, the part that is); empty
// when it cannot be worked out. Two paths are the same place when their places are equal and not empty.
std::filesystem::path ResolvedPlace(const std::string& path);

// `folder` + "/" + `name` + `extension`, or an empty text (with one finding naming the entry and its list) when
// `name` + `extension` is not a plain file name or the path would not lie inside `folder`.
std::string ListedFileInFolder(const std::string& folder, const std::string& name, const std::string& extension,
                               const std::string& listFile);

// Reads a diver's list of form names (his dives, his day forms) for a page to show: the names that are no plain
// file name are reported, one by one, and left out, so that no form of the page is read or written outside his
// folder. False when the list was not read.
bool LoadListedNames(const std::string& listFile, vcl::TStrings& names);

// Whether a diver key read from a list may name his record files and folder; reports one that may not.
bool IsUsableDiverKey(const std::string& key, const std::string& listFile);

}  // namespace research
