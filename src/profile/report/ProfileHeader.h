#pragma once
// The texts that open a computed profile: its date text, the header in three languages, the first lines of
// the report and the dive summary texts of the main window.
#include <string>

namespace profile {

class Immersione;

// The name of a month (1 to 12) in a language (0 Italian, 1 English, 2 French); an unknown month has a name too.
std::string MonthNameText(int month, int language);

// Set-up step: the date text of the profile (ProfileDateText), from the start parts read back from the record.
void MakeProfileDateText(Immersione& doc);
// Set-up step: HeaderText in the three languages; ReportLines[0] gets the one of the current language.
void BuildProfileHeader(Immersione& doc);
// Closing step: the opening lines of the report and the main window's dive summary texts.
void WriteOpeningReportLines(Immersione& doc);

}  // namespace profile
