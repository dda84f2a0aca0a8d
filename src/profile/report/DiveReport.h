#pragma once
// The dive report of a computed profile, in the current language, continuing the computation's opening lines.
#include <string>

namespace profile {

class Immersione;

// Rebuilds the report of method m over the first `limit` samples from line ComputedReportLines + 1 on; the
// result is the index of the last line, which is left empty (the lines to show are 1 to the result - 1).
int BuildDiveReport(Immersione& doc, int m, int limit);

// A gas fraction (0 to 1) as the report writes a percentage: two digits, ".", two digits (0.21 is "21.00").
std::string MixturePercentText(float fraction);
// The mixture of sample s as the report names it; a trimix gets its oxygen, nitrogen and helium percentages.
std::string ReportMixtureText(const Immersione& doc, int s);

}  // namespace profile
