#pragma once
// The researcher folders under "Cartella rilevamenti", the names of a dive's survey files, and the disposal of a
// dive's surveys when a diver's working files are removed.
#include <string>

namespace observations {

class Rilevamento;

// A diver key as one folder or file name component: "/", "\", ":" and a leading "." become "_" (ordinary keys stay).
std::string SafeNameComponent(const std::string& key);

// SurveyFileBase, ResearcherSurveyList and SurveyIndexFile for the dive form `diveFormFile` of the researcher `key`.
void NameSurveyFiles(const std::string& diveFormFile, const std::string& key);

// Makes the researcher's folder and lists it in the researcher list (once). Nothing with surveys off, or while a
// session's closing has already removed a researcher folder.
void CreateResearcherFolder(const std::string& key);
// Removes the researcher's folder when it is empty.
void DeleteResearcherFolder(const std::string& key);
// Removes the surveys of the dive form `diveFormFile` of the researcher `key`, its list, index and linked-files
// list, then the researcher's folder when empty. During a session's closing each survey's media files are first
// gathered and its element exported into the session document; a plain diver deletion only deletes.
void DeleteResearcherSurveys(const std::string& diveFormFile, const std::string& key);

// Gathers the survey's listed media files for the closing session: each file that exists is added to the cabinet
// and copied into the session's destination folder under a name of its own (a name met twice is prefixed with the
// survey instant); the survey then lists the copied names, cut between entries to 150 characters, and is saved.
void CollectMediaFiles(Rilevamento& survey);

}  // namespace observations
