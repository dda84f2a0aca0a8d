#pragma once
// The size beyond which a file is no dive file, and the read of a dive file from outside that holds to it.
#include <cstdint>
#include <string>

#include "common/Language.h"
#include "common/StationFileLimit.h"

namespace common {

// The largest dive file the program reads: a DL7 file of 5,000 dives is about 70 MiB, and only 50 dives are kept.
inline constexpr std::int64_t kLargestDiveFile = std::int64_t{256} * 1024 * 1024;
// Why a file larger than that is not opened.
Text3 TooLargeDiveFileText(const std::string& path);
// Reads a dive file from outside whole. One larger than kLargestDiveFile is not read at all (a read of it would
// hold the program for minutes and take gigabytes): it is reported with the text above.
using DiveFileRead = BoundedRead;
DiveFileRead ReadDiveFile(const std::string& path, std::string& bytes);
// True, after the report, when the file is larger than kLargestDiveFile; for readers that read a part of it.
bool DiveFileTooLarge(const std::string& path);

}  // namespace common
