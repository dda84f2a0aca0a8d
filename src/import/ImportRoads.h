#pragma once
// The roads by which File-Open and the diver dialog's attached-file starters list the dives of a file in the
// selection window, and the limit they share.
#include <string>

namespace imports {

// True when `count` is over the limit of 255 dives a file, after telling the user; false otherwise.
bool CheckDiveCountLimit(int count);

// File-Open's memory-log (".log") and CSV-export (".CSV") branches, handed the file's bytes (ImportBytesRead of
// them) and its full name: they list the dives, decode the chosen one and build the staged record.
void FileOpenMemoryLogBranch(const std::string& bytes, const std::string& fileName);
void FileOpenCsvExportBranch(const std::string& bytes, const std::string& fileName);

// The list front-ends of a file attached to a diver: memory log, CSV export, XML dive file, DL7 file, CSV logbook.
int ListLogFileDives(const std::string& fileName);
int ListCsvExportDives(const std::string& fileName);
int ListXmlFileDives(const std::string& fileName);
int ListDl7FileDives(const std::string& fileName);
int ListCsvFileDives(const std::string& fileName);

}  // namespace imports
