#pragma once
// The decompression-sickness report in the Doppler comment: bracketed tags appended once each after the
// researcher's confirmation, and the dive's evaluation table beside a DL7 file that receives the finished
// comment. Questions and the one-line input go through hooks the window installs.
#include <functional>
#include <string>

#include "common/Language.h"
#include "observations/Doppler.h"
#include "observations/DopplerEvaluation.h"

namespace observations {

inline constexpr const char* kTagEvaluation = "[MGF(";
inline constexpr const char* kTagSymptoms = "[SYM(";
inline constexpr const char* kTagDcsCode = "[DCS(";
inline constexpr const char* kTagDiagnosis = "[DIA(";
inline constexpr const char* kTagComputer = " [COM(";
inline constexpr const char* kTagEnd = ")]";

bool HasDopplerTag(const std::string& comment, const std::string& opening);
// The text after `opening` up to the first ")]" after it; empty when the tag is absent.
std::string DopplerTagValue(const std::string& comment, const std::string& opening);
// `comment` with one blank when it is not empty and does not end in one, then the tag.
std::string WithDopplerTag(const std::string& comment, const std::string& opening, const std::string& value);
// True when the comment, cleaned for storage, still holds all of `text` within its 255 characters.
bool FitsDopplerComment(const std::string& text);

// One of "1CUTANE" ... "3GASEMB".
bool IsDcsDiagnosisCode(const std::string& code);

// The name of a dive's evaluation table (also its experimental data index) beside a DL7 file: "yyyy-mm-dd
// hh-nn-ss.csv" in `folder`; empty unless `dateTime` is 14 digits of a real date and time.
std::string DiveEvaluationTableName(const std::string& folder, const std::string& dateTime);
// The table of a dive of `dl7File`, only when that file exists and its extension is exactly ".zxl".
std::string Dl7DiveEvaluationTable(const std::string& dl7File, const std::string& dateTime);
// Appends ";" and the stored comment (its ";" made ",", so it stays one field) to the table's last line,
// unless the table already holds a diagnosis. False, with the message, when reading or saving fails.
bool AppendCommentToEvaluationTable(const std::string& tablePath, const std::string& storedComment);

struct DcsReportHooks {
    // An OK/Cancel question; true for OK.
    std::function<bool(const common::Text3& question)> Ask;
    // The one-line input dialog: caption, two labels; the text typed, empty for nothing.
    std::function<std::string(const common::Text3& caption, const common::Text3& label1, const common::Text3& label2)>
        Input;
};

// Runs the report on the editor's memo, through its enter and leave rules. `computerModel` is taken into the
// computer tag and emptied. `evaluationTable` is the table of the DL7 dive being edited (empty otherwise); it
// is updated only when a diagnosis tag was written.
void RunDcsReport(DopplerEditor& editor, const DcsReportHooks& hooks, std::string& computerModel,
                  const std::string& evaluationTable);

}  // namespace observations
