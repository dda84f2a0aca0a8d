#pragma once
// A researcher's list of the survey files of one dive ("Elenco dei files di rilevamento ….txt"): one path a line,
// in the case-insensitive order of their names, which end with the survey's instant.
#include <string>
#include <vector>

namespace observations {

// The list's lines in that order (a list edited out of order is read in order); false when the file is missing
// or not read.
bool ReadSurveyList(const std::string& path, std::vector<std::string>& lines);
// Writes the lines whole; a failed write is reported.
void WriteSurveyList(const std::string& path, const std::vector<std::string>& lines);
// The index of `file` in the lines, letter case ignored; -1 when it is not listed.
int FindSurveyInList(const std::vector<std::string>& lines, const std::string& file);

}  // namespace observations
