#pragma once
// The surveys' XML document of a session ("Survey.txt" while the session closes): its element names in each
// language, and the read-back that leaves out the surveys meant for the intranet only.
#include <string>
#include <vector>

namespace observations {

// The element around one survey and its knowledge line's element, in `language` (0 Italian, 1 English, 2 French).
std::string SurveyWrapperName(int language);
std::string SurveyKnowledgeName(int language);

// The document's lines less every element whose knowledge line says "INTRANET", by the tags of `language`.
std::vector<std::string> DropIntranetSurveys(const std::vector<std::string>& lines, int language);

}  // namespace observations
