#pragma once
// Experimental files made by other equipment and linked to a dive from its Doppler window: a video, a
// spreadsheet, or an experimental profile made of a profile file and its initial-values companion.
#include <string>

namespace observations {

enum class ExperimentalKind { Video, Spreadsheet, ProfilePair, None };

// The first rule that holds: an extension holding "mp4" in any case is a video; one holding "xls" as written a
// spreadsheet (".xlsx" too, ".XLS" not); a path holding "profil.csv" or "profil_no" a profile pair.
ExperimentalKind ExperimentalFileKind(const std::string& path);

// The name of a profile file's companion, looked for in the profile's folder: "init_no" and the name from its
// tenth character for a "profil_no" path ("profil_no 2.csv" gives "init_no 2.csv"), else the name up to its
// first "profil" followed by "init.csv" ("03 profil.csv" gives "03 init.csv").
std::string ExperimentalCompanionName(const std::string& path);

enum class FileListAddition { Added, AlreadyListed, NotSaved };

// Appends `file` to the list file of a diver's dive-computer and additional files, one full name a line,
// unless a line names it already (whole names, letter case aside). The list is saved in both cases.
FileListAddition AddToDiverFileList(const std::string& listFile, const std::string& file);

}  // namespace observations
