#pragma once
// Names read from the station's own list files (a diver's forms, his day forms, the session's divers) joined to
// their folder. The lists travel between stations and may be edited by hand: a name that is no plain file name
// is reported and gives no path, so nothing is written or deleted outside the folder.
#include <string>

namespace vcl {
class TStrings;
}

namespace research {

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
