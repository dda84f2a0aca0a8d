/*
 * Reads the text file that may stand beside a recording and takes a comment and a value from it.
 * The first line must name the recording, the second holds the comment in brackets, and later
 * lines with bracketed text hold values. Parsing only sets flags; ReadDopplerEvaluation turns them
 * into reports.
 */
#include "observations/DopplerEvaluation.h"

#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "common/XmlSafeText.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace observations {

namespace {

constexpr size_t kValueColumn = 6;  // the value is the three characters from the line's 7th on
constexpr size_t kValueWidth = 3;

// The text after the first "(" (from the start without one) up to the first ")"; empty without a ")" or
// with the ")" before the "(".
std::string BracketedText(const std::string& line) {
    // "a(b)c" and "b)c" both give "b", while "()" and ")a(" give an empty text.
    const size_t open = line.find('(');
    const size_t close = line.find(')');
    if (close == std::string::npos)
        return std::string();
    const size_t from = open == std::string::npos ? 0 : open + 1;
    if (open != std::string::npos && close < open)
        return std::string();
    return line.substr(from, close - from);
}

}  // namespace

std::string DopplerEvaluationPath(const std::string& recordingPath) {
    // The old extension is replaced, so "dive.wav" leads to "dive.WAV.txt".
    return vcl::ChangeFileExt(recordingPath, ".WAV.txt");
}

DopplerEvaluation ParseDopplerEvaluation(const std::vector<std::string>& lines, const std::string& evaluationPath) {
    DopplerEvaluation e;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string text = BracketedText(lines[i]);
        if (i == 0) {
            // The bracketed text may stand anywhere in the path, but letter case must match.
            if (text.empty() || evaluationPath.find(text) == std::string::npos) {
                e.Valid = false;
                e.NameMatches = false;
            }
        } else if (i == 1) {
            e.Comment = text.empty() ? text : MakeXmlSafeText(text);
        } else if (!text.empty()) {
            const std::string& line = lines[i];
            // The brackets only mark a line as a value line; the value comes from fixed columns,
            // so "abcdef1.5(x)" gives "1.5". The length test is needed because substr throws when
            // it starts past the end.
            e.Value = line.size() > kValueColumn ? line.substr(kValueColumn, kValueWidth) : std::string();
            ++e.ValueLines;
        }
    }
    if (e.ValueLines > 1) {
        // With two or more value lines none is preferred: the value is emptied, not left at the
        // last one read.
        e.Value.clear();
        e.Valid = false;
    }
    return e;
}

std::string ReadDopplerEvaluation(const std::string& recordingPath, std::string& comments) {
    const std::string path = DopplerEvaluationPath(recordingPath);
    if (!vcl::FileExists(path))
        return std::string();
    vcl::TStringList lines;
    // When loading fails, `comments` stays as it was and the value is empty, as for a recording
    // without an evaluation.
    if (!common::LoadStationLines(path, lines)) {
        Report(MakeFinding(FindingKind::FailedOperation, "File evaluation not loaded."));
        return std::string();
    }
    const DopplerEvaluation e = ParseDopplerEvaluation(lines.Lines(), path);
    if (!e.NameMatches)
        Report(MakeFinding(FindingKind::RefusedInput, "File wav name incorrect."));
    if (e.ValueLines > 1)
        Report(MakeFinding(FindingKind::RefusedInput, "Valutation number exceeded."));
    // Comments are appended, so one string can gather those of several recordings, parted by the
    // space.
    if (e.Valid)
        comments += e.Comment + " ";
    return e.Value;
}

}  // namespace observations
