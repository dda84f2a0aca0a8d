#pragma once
// The size beyond which a record, list or form file of the station is not read. The station's files travel
// between stations and come back from backups and removable media: a damaged or hostile one must not hold the
// program for minutes or take gigabytes.
#include <cstdint>
#include <string>

#include "common/Language.h"

namespace vcl {
class TStrings;
}

namespace common {

// Far above any real file: the names list at its limit of 900,000 divers is about 30 MB, a record a few KB.
inline constexpr std::int64_t kLargestStationFile = std::int64_t{64} * 1024 * 1024;
// Why a file larger than that is not read.
Text3 TooLargeStationFileText(const std::string& path);

// Reads a file from outside whole when it holds at most `largest` bytes; a larger one is not read at all (its
// size is looked at first) and `tooLarge` is reported.
enum class BoundedRead { Read, Unreadable, TooLarge };
BoundedRead ReadFileWithin(const std::string& path, std::string& bytes, std::int64_t largest, const Text3& tooLarge);

using StationFileRead = BoundedRead;
// Reads the file whole; one larger than kLargestStationFile is not read at all and is reported, naming it.
StationFileRead ReadStationFile(const std::string& path, std::string& bytes);
// The same into a line list (CR LF, LF and a lone CR each end a line); false, with the list empty, when the file
// was not read.
bool LoadStationLines(const std::string& path, vcl::TStrings& lines);

}  // namespace common
