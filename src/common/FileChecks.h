#pragma once
// The file services the program uses instead of calling the file system directly: a copy that reports every
// failure in the three languages (through the reporter in force, common/Reporter.h) and checks the copy by its size,
// the size of a file, a path-length check, the short form of a path, and the preset filters of the main window's open
// and save dialogs.
#include <cstdint>
#include <string>

#include "common/Language.h"
#include "vcl/Dialogs.h"

// Copies `source` over `destination` and compares their sizes; true only when both went well.
bool CopyFileChecked(const std::string& source, const std::string& destination);
// The size in bytes; 0 when the file cannot be opened.
std::int64_t FileSizeOf(const std::string& path);
// False, with a finding, for a path longer than 260 characters.
bool CheckPathLength(const std::string& path);
// The path with its folder in short form, for outside programs; empty on any failure.
std::string GetShortFilePath(const std::string& path);
// The open dialog back to dive profiles; the save dialog to profiles, rich text and bitmaps.
void SetOpenDialogFilter(vcl::TOpenDialog& OpenDialog);
void SetSaveDialogFilter(vcl::TSaveDialog& SaveDialog);

// The largest dive file the program reads: a DL7 file of 5,000 dives is about 70 MiB, and only 50 dives are kept.
inline constexpr std::int64_t kLargestDiveFile = std::int64_t{256} * 1024 * 1024;
// Why a file larger than that is not opened.
Text3 TooLargeDiveFileText(const std::string& path);
// Reads a dive file from outside whole. One larger than kLargestDiveFile is not read at all (a read of it would
// hold the program for minutes and take gigabytes): it is reported with the text above.
enum class DiveFileRead { Read, Unreadable, TooLarge };
DiveFileRead ReadDiveFile(const std::string& path, std::string& bytes);
// True, after the report, when the file is larger than kLargestDiveFile; for readers that read a part of it.
bool DiveFileTooLarge(const std::string& path);
