#pragma once
// The survey card on paper: the card's texts drawn in bold on the picture of the blank card, the picture saved as
// "Icram.bmp" in the print folder, listed in the print-file list, and printed when the print dialog is confirmed.
namespace observations {

class Rilevamento;

// Nothing without "Allegato E.bmp" in the program folder; the user is first asked to put a card in the printer.
void PrintSurveyCard(const observations::Rilevamento& survey);
// Makes PrintSurveyCard the model's card printer.
void InstallSurveyCardPrinter();

}  // namespace observations
