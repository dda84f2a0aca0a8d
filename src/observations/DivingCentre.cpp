/*
 * Supplies the fixed item lists for a diver's extra data and cleans the typed texts. The lists are
 * built on first use and returned by reference, so callers share one copy.
 */
#include "observations/DivingCentre.h"

#include <string_view>

#include "common/XmlSafeText.h"

using namespace common;

namespace observations {

const std::vector<Text3>& DivingCentreProfessions() {
    static const std::vector<Text3> professions = {
        {"", "", ""},
        {"ALLIEVO", "STUDENT", "ELEVE"},
        {"IMPIEGATO", "EMPLOYED", "EMPLOYE"},
        {"LIBERO PROFESSIONISTA", "LIBERATE PROFESSIONAL", "PROFESSION LIBERALE"},
        {"ARTIGIANO", "CRAFTSMAN", "ARTISAN"},
        {"COMMERCIANTE", "DEALING", "COMMERCANT"},
        {"INSEGNANTE", "TEACHING", "ENSEIGNANT"},
        {"AGENTE DI COMMERCIO", "AGENT OF COMMERCE", "AGENT DE COMMERCE"},
        {"MEDICO", "MEDICAL", "MEDECIN"},
        {"PENSIONATO", "RETIRED", "RETRAITE"},
        {"ALTRO", "OTHER", "AUTRE"},
    };
    return professions;
}

void RecordProfessionTranslationRows() {
    const std::vector<Text3>& professions = DivingCentreProfessions();
    // Starts at index 2, so the empty entry and "ALLIEVO" make no row; inserting a profession
    // before "IMPIEGATO" would shift that start.
    for (size_t i = kFirstTranslatedProfession; i < professions.size(); ++i) {
        Slots(professions[i]);
        AddTranslationRow();
    }
}

const std::vector<std::string>& TrainingAgencies() {
    // The last one is this program's choice of a further agency of the same form.
    static const std::vector<std::string> agencies = {
        "",       "A.C.U.C.",   "A.N.I.S.", "A.S.P.H.",   "C.M.A.S.", "E.S.A.",       "F.I.A.S.",
        "H.S.A.", "I.A.N.T.D.", "I.D.E.A.", "N.A.S.D.S.", "N.A.U.I.", "N.O.R.V.E.M.", "P.A.D.I.",
        "P.S.A.", "P.T.A.",     "S.N.S.I.", "S.S.I.",     "U.I.S.P.", "U.T.R.",       "T.D.I."};
    return agencies;
}

std::string CleanDivingCentreText(const std::string& text) {
    static constexpr std::string_view kAt = "&#x40;";
    std::string cleaned;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(kAt, from);
        // Only the text between references is cleaned: "a&#x40;b" gives "a" and "b", with the
        // reference copied back unchanged between them. Without one, the whole text is a single
        // piece.
        const std::string piece = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        cleaned += MakeXmlSafeText(piece);
        if (at == std::string::npos)
            break;
        cleaned += kAt;
        from = at + kAt.size();
    }
    // The cleaning's own length limit, with a reference never cut in two.
    if (cleaned.size() > XmlSafeTextLimit) {
        // The reference has 6 characters, so one cut by the limit starts in the 5 places before
        // it. With a limit of 255, one starting at 250 would lose its ";" and the text is cut to
        // 250; one starting at 249 just fits. When find returns npos, the comparison fails and the
        // full limit stays.
        size_t cut = XmlSafeTextLimit;
        const size_t amp = cleaned.find('&', XmlSafeTextLimit - (kAt.size() - 1));
        if (amp < XmlSafeTextLimit)
            cut = amp;
        cleaned.resize(cut);
    }
    return cleaned;
}

}  // namespace observations
