#pragma once
// The survey card "ICRAM/NORVEM/CMAS 2004", on which the sighting of a protected species is reported: the survey's
// values drawn in bold on the picture of the blank card ("Allegato E.bmp" in the program folder, 794 x 1123 design
// pixels, an A4 page), saved as "Icram.bmp" in the print folder and printed.
#include <functional>
#include <string>
#include <vector>

namespace observations {

class Rilevamento;

inline constexpr int kCardWidth = 794;
inline constexpr int kCardHeight = 1123;
// The room of one text on the card: 19 bold characters of the card's font, one line.
inline constexpr int kCardBoxWidth = 170;
inline constexpr int kCardBoxHeight = 18;

struct CardText {
    int X = 0;
    int Y = 0;
    std::string Text;
};

// The top-left corners of the card's boxes: one per field with a print position, then the species, photo mark,
// count, size, associated species and characters boxes.
std::vector<CardText> SurveyCardBoxes();
// What goes on the card for the survey, at those corners (empty texts are left out).
std::vector<CardText> SurveyCardTexts(const Rilevamento& survey);

// The sighting note that starts with `prefix` ("Dimensione:", "Altre specie:", "Caratteri:"), without it.
std::string SightingNote(const std::string& notes, const std::string& prefix);

// What the user is told before the card prints, in the current language: the blank card goes into the printer,
// and where to download it (the settings' address; when none is set, the message says so).
std::string SurveyCardPrintMessage(const std::string& downloadAddress);

// Prints the survey's card (the drawing and the printer are the windows' own: PrintSurveyCard installs itself
// here). Unset, it reports that no window is installed.
std::function<void(const Rilevamento& survey)>& CardPrintHook();
void PrintCard(const Rilevamento& survey);

}  // namespace observations
