#pragma once
// The evaluation file that may accompany a Doppler recording, written by an outside evaluation: its first line
// names the recording, its second holds a comment, one later line the value. Only read.
#include <string>
#include <vector>

namespace observations {

// The evaluation file of a recording: its path with the extension replaced by ".WAV.txt".
std::string DopplerEvaluationPath(const std::string& recordingPath);
// The result of examining the lines of an evaluation file found at `evaluationPath`.
struct DopplerEvaluation {
    std::string Value;
    std::string Comment;
    bool Valid = true;
    bool NameMatches = true;
    int ValueLines = 0;
};
DopplerEvaluation ParseDopplerEvaluation(const std::vector<std::string>& lines, const std::string& evaluationPath);
// Reads the evaluation file of `recordingPath`: its value, or empty; a valid file's comment and one blank go
// onto `comments`. A missing file is no failure; the others are reported in English.
std::string ReadDopplerEvaluation(const std::string& recordingPath, std::string& comments);

}  // namespace observations
