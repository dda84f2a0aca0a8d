#pragma once
// The XML of surveys: one survey as one element of fixed line layout, and the survey-session document a session's
// closing fills with every survey of its divers. The document's lines live in the survey state (SessionXmlLines)
// from OpenSurveySessionXml to CloseSurveySessionXml; nothing else writes them meanwhile.
#include <string>
#include <vector>

namespace observations {

class Rilevamento;

// The dive and diver of a survey: "yyyy-mm-ddThh:mm:ss", latitude and longitude texts, surname, first name and
// birth date, separated by single blanks.
std::string SurveyId(const Rilevamento& survey);
// The identifier, a blank and the survey's instant: the name of one survey.
std::string SurveyCode(const Rilevamento& survey);
// The element's lines in the current language: the wrapper, <ID>, one line per keyed field (47), the dive
// identifier and the wrapper's end. The two identifiers are escaped for XML, so no name can end the element early.
std::vector<std::string> SurveyXmlElement(const Rilevamento& survey);

// Appends the survey's element to the session document while one is open (and deletes the survey's copy of the
// survey project's form). A missing survey file is reported (" not exists!") and nothing is appended.
void ExportXml(const Rilevamento& survey);

// The session document: started (an earlier closing's "Survey.txt" or "Survey.xml" moved aside and reported), then
// ended, written whole into the session's summary and, without the surveys of divers who refused the processing
// of their data, into "Survey.txt" (scrambled) or "Survey.xml" (plain); the researcher list then goes when none of
// its folders is left. Both do nothing while surveys are off.
void OpenSurveySessionXml();
void CloseSurveySessionXml();
// The same with the session's folder given, where the summary "Riepilogo dati dei rilevamenti xml.txt" goes.
void CloseSurveySessionXml(const std::string& sessionFolder);

}  // namespace observations
