#pragma once
// The checks of the files page's add and delete commands: the cleaning of an attached file's name, the refusals
// of the add command, the naming code of Doppler recordings, and the paths an attached file's record names (its
// record file, its export folder and the profile files an import made from it).
#include <array>
#include <string>
#include <vector>

namespace research {

// The converted name of a ".ccl" file "<9 characters>..._yymmdd_hhmmss.ccl": "APD Log ", its first nine
// characters and its date and time in full. Empty for a name of any other form.
std::string ConvertedCclName(const std::string& name);

// The longest file name the add command accepts without asking for a shorter one.
inline constexpr std::size_t kLongestAttachedName = 75;

// The name made safe for the record files (the at sign becomes "_").
std::string CleanAttachedFileName(const std::string& name);
// A path holding a control character (CR, LF, ...) is never attached.
bool HasControlCharacter(const std::string& path);

struct DiverNameParts {
    std::string LastName;
    std::string FirstName;
    std::string BirthDate;  // yyyy-mm-dd
    std::string DiverKey;
};
// A ".zxl" file (any letter case) whose name holds the diver's names or birth date, or his key from its 21st
// character on: such a file would carry the diver's identity to the data-processing centre. Empty parts are
// skipped.
bool ZxlNamedAfterDiver(const std::string& name, const DiverNameParts& diver);

enum class AddVerdict { Add, AlreadyListed, NameTaken, NamedAfterDiver };
// The refusal of one clean path, given the list's items and whether a record of the same name exists.
AddVerdict CheckAttachedFile(const std::string& path, const std::vector<std::string>& listed, bool recordExists,
                             const DiverNameParts& diver);

// A profile slot names a profile only as a bare name inside the attached file's folder.
bool IsBareSlotName(const std::string& slot);
// The ".gfs", ".txt" and ".xml" files an import made from the file's dives, in `folder` (with its separator).
std::vector<std::string> ImportedProfileFiles(const std::string& folder, const std::array<std::string, 256>& slots);
// A record's stored slots, each followed by "|", into one text a dive; a value with fewer separators leaves the
// later slots empty, and text past the last slot joins the last one.
std::array<std::string, 256> SplitProfileSlots(const std::string& value);

// The name of the record file of the attached file at `path`: its own name and ".txt".
std::string AttachedRecordName(const std::string& path);
// The record file of the attached file at `path` in the diver's folder: the attached name is one component of
// it, whatever characters it holds. Empty without a diver folder.
std::string AttachedRecordFile(const std::string& diverFolder, const std::string& path);

// The folder an outside logbook program exports into, the file it converts and the file it makes, for the
// attached file at `path` (its folder part ends in a separator). They lie in the attached file's folder, or in a
// folder named after the file inside it.
struct AttachedExportPaths {
    std::string ExportFolder;
    std::string FileToConvert;
    std::string ConvertedFile;
};
AttachedExportPaths ExportPathsOf(const std::string& path);

// Doppler recordings. The at sign is allowed in their names: the cleaning keeps it.
std::string CleanDopplerRecordingName(const std::string& name);
enum class DopplerNameVerdict { Valid, MissingRecorderCode, BadMp3Name, BadWmvName };
// The recorders' naming code: an MP3 recording is "<recorder>_IC_<A-D>_<nnn>..." (at least 16 characters); one
// whose recorder code is missing ("IC_<A-D>_<nnn>...") is told apart; a WMV recording is exactly
// "<instrument>_<recording>_<grade x 100>." with three digits each. Other recordings have no rule.
DopplerNameVerdict CheckDopplerRecordingName(const std::string& name);
// Recordings the shell cannot open (".wav", ".mp3", ".wmv" written all lower or all upper case) are opened from
// the program that made them.
bool DopplerRecordingOpensInItsProgram(const std::string& path);

}  // namespace research
