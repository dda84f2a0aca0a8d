#pragma once
// Reading and writing .gfs profile files. A file of any other size than the three layouts, or a record whose
// counts would index past its arrays, is refused with a three-language finding through the reporter.
#include <string>
#include <string_view>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "profile/files/GfsRecord.h"

namespace profile {

enum class GfsReadResult {
    Read,     // the record holds the file
    Missing,  // no such file, or it cannot be opened: the document becomes a new profile; nothing is reported
    Refused,  // reported; the record is zeroed
};

// Reads `path` into `record`. The 6,338-byte layout takes the air fractions of `gases` for its per-sample gas.
// `version` is set on Read.
GfsReadResult ReadGfsFile(std::string_view path, const common::GasMixtureTableRecord& gases, GfsRecord& record,
                          GfsVersion* version = nullptr);

// Writes the record's 24,704 bytes to a new file. A profile is never saved over an existing file: when `path`
// already names a file, nothing is written and the answer is still true (the save roads that must not lose a
// profile check for the name themselves). False only when the file cannot be created; the caller reports it.
bool WriteGfsFile(const GfsRecord& record, std::string_view path);

// The start of every refusal of a profile file: "The file PATH is not a valid profile: ", in each language.
common::Text3 GfsRefusalHead(std::string_view path);

}  // namespace profile
