#pragma once
// File-Open's road for a chosen dive file, in one place: the kind by the file's extension (as written and in
// lower case) and size, then, by kind, the listing in the selection window, the decoding of the chosen dive and
// the storing step. Every kind reads the file once: the dive logs and XML files as lines through their reader,
// the memory logs and CSV exports whole, their chosen dive's record taken from those bytes.
#include <cstdint>
#include <functional>
#include <string>

namespace imports {

enum class OpenRoad {
    Refused,         // no kind the program opens, a "FILEnnnn.gfs" name, or an empty file
    Profile,         // ".gfs": opened at once in a profile window
    DiveLog,         // text, DL7 and CSV-logbook files: the dive-log import lists and decodes them
    DiveXml,         // XML dive files
    MemoryLog,       // dive-computer memory logs
    CsvExport,       // a dive-computer CSV export's dive list
    CsvServiceFile,  // a "$" service file of a CSV export: not readable on its own
};

OpenRoad FileOpenRoad(const std::string& fileName, std::int64_t size);

// The readable partner of a CSV export's service file: the 8 characters from its first "$" replaced by ".CSV".
std::string ReadableCsvName(const std::string& serviceName);

// The readers File-Open hands a file to. Unset members call the imports' own routines; a test sets them to
// stand for readers built elsewhere (the global reset unsets them). The chosen dive is decoded through
// DecodeSelectedDive, the seam the list window shares.
struct FileOpenReaders {
    std::function<int(const std::string& fileName, const std::string& kindKey, int diveIndex)> ImportDiveLogFile;
    std::function<int(const std::string& fileName, const std::string& kindKey, int diveIndex)> ImportDiveXmlFile;
    std::function<void(const std::string& bytes, const std::string& fileName)> MemoryLogBranch;
    std::function<void(const std::string& bytes, const std::string& fileName)> CsvExportBranch;
};
FileOpenReaders& OpenReaders();

// Takes the chosen, non-empty `fileName` (the open dialog's own, which the storing step reads and re-uses)
// down its road and gives the road taken. A refused file is told; for OpenRoad::Profile the file is accepted
// and the caller opens it in a profile window; every other road runs to its end, the storing step included.
OpenRoad OpenDiveFile(std::string& fileName);

}  // namespace imports
