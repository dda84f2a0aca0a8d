#pragma once
// The checks of the files page's add and delete commands: the cleaning of an attached file's name, the refusals
// of the add command, and the profile files an import made from an attached file.
#include <array>
#include <string>
#include <vector>

namespace research {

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

}  // namespace research
