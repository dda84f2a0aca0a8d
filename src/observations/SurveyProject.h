#pragma once
// The offer to send a confirmed survey to the organisation's survey project, which collects surveys through a
// fillable PDF form ("Surveys.pdf" in the user's documents folder) that the user fills and sends by e-mail from
// the PDF viewer: the program prepares a copy of the form for the survey, puts the survey's code on the clipboard
// and opens the copy.
#include <string>

namespace observations {

class Rilevamento;

// The survey's copy of the project's form: "Cartella moduli" of the surveys folder, then "Survey ", the survey
// code and ".pdf", with every ":" of the name made "-" and every "," made "_" (the folder keeps its own); the name
// is then made a safe file name component.
std::string SurveyProjectFormCopy(const Rilevamento& survey);

// The offer, with the survey project mode on. Without the project's form the user is asked whether to fetch it
// from the project's guide; with it, whether to send the survey now: the copy is made, the code shown and the
// copy opened, and the diver dialog is asked to close. During a session's closing or deletion it only deletes
// the survey's copy.
void OfferSurveyProjectSending(const Rilevamento& survey);

}  // namespace observations
