#pragma once
// The file header of a diver's DL7 level-3 export (FSH, ZRH, ZPD, ZPA, ADA, ZAR) put in front of the dive
// lines the file already holds. A header already there is replaced, so the writer can run again safely.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dl7/ImportStaging.h"

namespace dl7 {

// What the header takes from outside the staging area.
struct Dl7HeaderInputs {
    std::string DiveComputerModel;       // the current dive's model, as the dive form names it
    std::string InstallationIdentifier;  // only its first six characters are written
    std::string Moment;                  // the current moment, yyyymmddhhmmss
    std::string GmtOffset;               // the computer's offset from GMT, sign and hhmm
    std::string ProgramVersion;
};

// The DL7 device code of a dive-computer model (exact comparison); empty for a model not in the table.
std::string Dl7DeviceCode(const std::string& model);

// The six header lines. `withDiver` false writes every field of ZPD, ZPA and ADA empty.
std::vector<std::string> Dl7HeaderLines(const Dl7HeaderInputs& in, const ImportStaging& header, bool withDiver);

// Loads the current diver, stamps the session time and copies the diver into the staging header texts; true
// when a diver was copied. Installed by the application; unset, it reports that no window is installed and copies
// nothing.
std::function<bool(ImportStaging& header)>& CopyCurrentDiverToDl7Header();

// The scrambling of DL7 lines and its reverse (a plain line comes back unchanged), installed by the records'
// line scrambler; until then both leave a line as it is.
std::function<std::string(const std::string&)>& Dl7LineScrambler();
std::function<std::string(const std::string&)>& Dl7LineUnscrambler();
// Whether a line may be a scrambled one: it begins with a group of four characters (blanks, an optional minus and
// digits to the group's end). A line that does not is plain, and a file's reading passes it over without asking
// the unscrambler (most lines of a file are plain, and the hook hands back a copy of each).
bool Dl7LineMayBeScrambled(std::string_view line);

// Makes the ".bkp" copy of a recorded file before its first change in place; an existing backup is kept, as it
// holds the oldest content. False when the copy could not be made.
bool BackupBeforeFirstChange(const std::string& fileName);

// The header in front of a file's non-empty plain lines, an old header dropped.
std::vector<std::string> WithDl7FileHeader(const std::vector<std::string>& plainLines, const Dl7HeaderInputs& in,
                                           ImportStaging& header);
// Puts the header in front of the file's non-empty lines (an old header dropped) and saves it, scrambled while
// the DL7-line setting is on. Nothing for a missing file; false, with the message, when the save failed.
bool CreateDl7FileHeader(const std::string& fileName, const Dl7HeaderInputs& in, ImportStaging& header);

}  // namespace dl7
