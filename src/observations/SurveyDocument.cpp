#include "observations/SurveyDocument.h"

#include <array>

namespace observations {

namespace {

constexpr std::array<const char*, 3> kWrapper = {"Rilevamenti", "Surveys", "Releves"};
constexpr std::array<const char*, 3> kKnowledge = {"Conoscenza", "Knowledge", "Connaissance"};

std::size_t Language(int language) {
    return language >= 0 && language <= 2 ? static_cast<std::size_t>(language) : 0;
}

}  // namespace

std::string SurveyWrapperName(int language) {
    return kWrapper[Language(language)];
}

std::string SurveyKnowledgeName(int language) {
    return kKnowledge[Language(language)];
}

std::vector<std::string> DropIntranetSurveys(const std::vector<std::string>& lines, int language) {
    const std::string open = "<" + SurveyWrapperName(language) + ">";
    const std::string knowledge = "<" + SurveyKnowledgeName(language) + ">";
    const std::string close = "</" + SurveyWrapperName(language) + ">";
    std::vector<std::string> kept = lines;
    // Only an element whose start was seen is left out: a closing tag without one (a damaged file) never takes
    // the lines before it, the declaration and the other surveys, with it.
    bool inside = false, drop = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::string& line = kept[i];
        if (!inside && line.find(open) != std::string::npos) {
            inside = true;
            start = i;
            drop = false;
        }
        if (inside && line.find(knowledge) != std::string::npos && line.find("INTRANET") != std::string::npos)
            drop = true;
        if (inside && line.find(close) != std::string::npos) {
            if (drop)
                for (std::size_t j = start; j <= i; ++j)
                    kept[j].clear();
            inside = drop = false;
        }
    }
    std::erase_if(kept, [](const std::string& line) { return line.empty(); });
    return kept;
}

}  // namespace observations
