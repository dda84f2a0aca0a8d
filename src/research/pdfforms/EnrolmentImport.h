#pragma once
// The import of an enrolment data set from the user's documents folder: the reader's values become a stored
// diver (a line of the names list and a plain record file "Sub " + key + ".txt" in the data folder), or replace
// a stored diver after the user agreed; the data set is then deleted. Questions go through hooks the windows
// install; messages through the reporter.
#include <functional>
#include <string>

#include "common/Language.h"
#include "research/pdfforms/EnrolmentReader.h"

namespace research {

struct EnrolmentImportHooks {
    // OK/Cancel question; unset, the program's question box.
    std::function<bool(const common::Text3& question)> Ask;
    // Asks the stored diver for his personal password; gives the typed text, empty when none was typed.
    // Unset, it reports that no window is installed and the update is refused.
    std::function<std::string(const std::string& diverKey)> EnterPersonalPassword;
};
EnrolmentImportHooks& EnrolmentHooks();

enum class EnrolmentImportResult {
    NotRead,          // no file, busy buffer, not a data set, or no usable key: the file stays
    KeyRefused,       // the key holds characters a key cannot: the file stays
    NoNamesList,      // the names list does not exist: the file stays
    PasswordRefused,  // a protected diver's password was not given: nothing changes, the file stays
    Declined,         // the user kept the stored diver: the file is deleted
    TooLong,          // the record line is too long: nothing stored, the file stays
    Failed,           // a file could not be read or written: the file stays
    Stored,           // the record file was written and the data set deleted
};

// The record line of the reading: the 127 values in double quotes, TAB between them, one LF at the end;
// positions 1 and 3 are the session's operator and base code.
std::string EnrolmentRecordLine(const EnrolmentReading& reading, const std::string& sessionOperator,
                                const std::string& sessionBaseCode);
// A record line longer than this, its LF included, is refused.
inline constexpr std::size_t kMaxEnrolmentLineLength = 900;

// Imports one data set file (a full name).
EnrolmentImportResult ImportDiverFormXml(const std::string& fileName);
// Imports every non-empty "*.xml" file directly in the user's documents folder, one after the other: what the
// session window does at each activation. A file that is no data set is left as it is.
void ImportEnrolmentDataSets();

}  // namespace research
