/*
 * Holds dive files to one size limit, kLargestDiveFile, with one refusal text for both ways of
 * reading. ReadDiveFile passes limit and text on to ReadFileWithin, while DiveFileTooLarge looks
 * at the size alone and makes the report itself.
 */
#include "common/DiveFileLimit.h"

#include <filesystem>
#include <system_error>

#include "common/Reporter.h"
#include "vcl/FileIO.h"

namespace common {

// The accented letters are written as Windows-1252 escapes: the fuzz build compiles this unit with clang, whose
// literals are UTF-8.
Text3 TooLargeDiveFileText(const std::string& path) {
    const std::string q = "\"" + path + "\"";
    return {"Il file " + q + " supera 256 MB, pi\xF9 di quanto contenga un file di immersioni: non viene aperto.",
            "The file " + q + " is larger than 256 MB, more than any dive file holds: it is not opened.",
            "Le fichier " + q +
                " d\xE9passe 256 Mo, plus que ne contient un fichier de plong\xE9"
                "es : il n'est pas ouvert."};
}

DiveFileRead ReadDiveFile(const std::string& path, std::string& bytes) {
    return ReadFileWithin(path, bytes, kLargestDiveFile, TooLargeDiveFileText(path));
}

bool DiveFileTooLarge(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(vcl::NativePath(path), ec);
    // The error comes first, since file_size returns the largest possible value on failure. A file
    // whose size cannot be read therefore passes unreported, as does one of exactly 268,435,456
    // bytes.
    if (ec || size <= static_cast<std::uintmax_t>(kLargestDiveFile))
        return false;
    Report(MakeFinding(FindingKind::RefusedInput, TooLargeDiveFileText(path)));
    return true;
}

}  // namespace common
