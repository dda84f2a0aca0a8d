#pragma once
// The survey of the computer made once at start (Windows version, time zone, help file, mail client, cabinet
// maker, installed logbook programs) and the small system services other windows call: version tests, the
// connection test and the checks that find the maker's separate programs. Results go into app::State().
#include <string>
#include <vector>

#include "app/ProgramPathFile.h"

namespace app {

inline constexpr const char* kConverterPathFile = "File exe di Varnoc.txt";
inline constexpr const char* kGradientExporterPathFile = "File exe di Gradimetro.txt";
// The exporter's workbook is named "Gradimetro.xlsx" here and "Gradimetro.xls" where the program folder's files
// are listed; either counts as installed.
inline constexpr const char* kGradientExporterWorkbook = "Gradimetro.xlsx";
inline constexpr const char* kGradientExporterOldWorkbook = "Gradimetro.xls";

// Help file, mail client, 64-bit and version flags, UTC offset, sending switches, logbook programs.
void BuildSystemReport();
// Fills DriveAvailable and InstalledLogbookPrograms.
void FindLogbookPrograms();

bool IsWindowsXpOrLater();
bool IsWindowsVistaOrLater();
bool IsWindows7OrLater();
bool IsWindows8OrLater();
bool IsWindows81OrLater();
bool IsWindows10OrLater();
bool IsWow64();
bool IsInternetConnected();
std::string ReadDefaultMailClient();

// The offset of local standard time from UTC as "+hhmm" / "-hhmm", from the Windows bias (UTC = local + bias);
// a bias of 0 gives "-0000".
std::string UtcOffsetTextOf(int biasMinutes);

// Sets LogbookConverterPath from the converter's path file; a stale path file is deleted.
bool FindLogbookConverter();
// Starts the converter with these arguments through the launcher; false when it is not installed.
bool StartLogbookConverter(const std::vector<std::string>& arguments);
bool IsGradientExporterInstalled();

}  // namespace app
