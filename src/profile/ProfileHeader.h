#pragma once
// The texts that open a computed profile: its date text, the header in three languages, the first lines of
// the report and the dive summary texts of the main window.
class Immersione;

// Set-up step: the date text of the profile.
void MakeProfileDateText(Immersione& doc);
// Set-up step: HeaderText in the three languages.
void BuildProfileHeader(Immersione& doc);
// Closing step: the opening lines of the report and the main window's dive summary texts.
void WriteOpeningReportLines(Immersione& doc);
