/*
 * Reads files whole under a size limit: ReadStationFile gives ReadFileWithin the station limit and
 * message, and LoadStationLines turns the bytes into lines. Of the two failures only a file over
 * the limit is reported here; an unreadable one shows in the result alone, so callers must check
 * it.
 */
#include "common/StationFileLimit.h"

#include "common/Reporter.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

namespace common {

// The accented letters are written as Windows-1252 escapes: the fuzz build compiles this unit with clang, whose
// literals are UTF-8.
Text3 TooLargeStationFileText(const std::string& path) {
    const std::string q = "\"" + path + "\"";
    return {
        "Il file " + q + " supera 64 MB, pi\xF9 di quanto contenga qualsiasi file dei dati raccolti: non viene letto.",
        "The file " + q + " is larger than 64 MB, more than any file of the collected data holds: it is not read.",
        "Le fichier " + q +
            " d\xE9passe 64 Mo, plus que ne contient tout fichier des donn\xE9"
            "es r\xE9"
            "colt\xE9"
            "es : il n'est pas lu."};
}

// The limit must not be negative: the cast to unsigned would turn -1 into the highest possible
// limit.
BoundedRead ReadFileWithin(const std::string& path, std::string& bytes, std::int64_t largest, const Text3& tooLarge) {
    switch (vcl::ReadFileBytesUpTo(path, bytes, static_cast<std::uint64_t>(largest))) {
        case vcl::ReadOutcome::Read:
            return BoundedRead::Read;
        case vcl::ReadOutcome::TooLarge:
            Report(MakeFinding(FindingKind::RefusedInput, tooLarge));
            return BoundedRead::TooLarge;
        case vcl::ReadOutcome::Unreadable:
            break;
    }
    return BoundedRead::Unreadable;
}

StationFileRead ReadStationFile(const std::string& path, std::string& bytes) {
    return ReadFileWithin(path, bytes, kLargestStationFile, TooLargeStationFileText(path));
}

bool LoadStationLines(const std::string& path, vcl::TStrings& lines) {
    std::string bytes;
    if (ReadStationFile(path, bytes) != StationFileRead::Read) {
        // Drops lines held from before, so that old content cannot pass for that of the file not
        // read.
        lines.Clear();
        return false;
    }
    lines.SetText(bytes);
    return true;
}

}  // namespace common
