#pragma once
// The dive report of a computed profile, in the current language, continuing the computation's opening lines.
class Immersione;

// Rebuilds the report of method m over the first `limit` samples from line ComputedReportLines + 1 on; the
// result is the index of the last line, which is left empty (the lines to show are 1 to the result - 1).
int BuildDiveReport(Immersione& doc, int m, int limit);
