#pragma once
// File-Open's choice of road by the file's extension (as written and in lower case) and size.
#include <cstdint>
#include <functional>
#include <string>

namespace app {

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
// imports::DecodeSelectedDive, the seam the list window shares.
struct FileOpenReaders {
    std::function<int(const std::string& fileName, const std::string& kindKey, int diveIndex)> ImportDiveLogFile;
    std::function<int(const std::string& fileName, const std::string& kindKey, int diveIndex)> ImportDiveXmlFile;
    std::function<void(const std::string& bytes, const std::string& fileName)> MemoryLogBranch;
    std::function<void(const std::string& bytes, const std::string& fileName)> CsvExportBranch;
};
FileOpenReaders& OpenReaders();

}  // namespace app
