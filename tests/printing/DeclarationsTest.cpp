/*
 * Checks the Italian text of two signed papers, the personal data consent and the guided dive
 * release. The fixture supplies one set of diver fields, each test changes a few of them, and the
 * builders return a list of strings, so expectations address lines by index. Both papers carry the
 * text of SigningDateTimeText in their signature lines. The last test leaves the builders aside
 * and takes a line with rich text control words through saving and loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/Declarations.h"
#include "support/fixture.h"
#include "vcl/Rtf.h"
#include "vcl/StringList.h"

using printing::DeclarationInputs;

namespace {

class DeclarationsTest : public PelagorTest {
protected:
    // Only the age varies between callers. The signing text is made by the printing code itself,
    // so the signatures expected below depend on it.
    DeclarationInputs Inputs(int age) const {
        DeclarationInputs in;
        in.Fields[6] = "ROSSI";
        in.Fields[7] = "MARIO";
        in.Fields[8] = "Via Roma 1";
        in.Fields[9] = "Pisa_PI";
        in.Fields[10] = "56100";
        in.Fields[11] = "ITALIA";
        in.Fields[14] = "31-05-1970";
        in.Fields[122] = "Geometra";
        in.Fields[119] = "Pisa";
        in.Age = age;
        in.ControllerName = "Centro Sub Esempio";
        in.ControllerAddress = "Via del Molo 5";
        in.SigningText = printing::SigningDateTimeText("2010-07-04 09-05-00");
        return in;
    }
    // The size check must come first: with a shorter text the unsigned subtraction would wrap
    // round and compare() would throw out_of_range.
    static bool EndsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }
};

}  // namespace

TEST_F(DeclarationsTest, ConsentDeclarationFollowsAgeConsentAndTheResearchOperator) {
    // The date turns from year-month-day to day-month-year and the seconds are dropped; the
    // leading blank separates it from the signature line in front of it.
    EXPECT_EQ(printing::SigningDateTimeText("2010-07-04 09-05-00"), " Data 04-07-2010 Ora 09:05");
    const std::string signature = "FIRMA " + std::string(63, '_') + " Data 04-07-2010 Ora 09:05";
    const std::string guardian =
        "FIRMA del PADRE (o chi ne fa le veci)" + std::string(39, '_') + " Data 04-07-2010 Ora 09:05";
    struct Case {
        int age;
        bool consent;
        bool research;
        std::size_t notices;  // notice lines after the declaration
    };
    // Ages 17 and 18 stand on either side of the guardian's signature; the last case refuses
    // consent, which removes the notices altogether.
    for (const Case& c :
         {Case{17, true, true, 3}, Case{18, true, true, 3}, Case{18, true, false, 5}, Case{40, false, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.age) + " " + std::to_string(c.consent) + " " + std::to_string(c.research));
        printing::DeclarationSettings settings;
        settings.ResearchOperator = c.research;
        DeclarationInputs in = Inputs(c.age);
        in.ConsentGiven = c.consent;
        const std::vector<std::string> lines = printing::BuildConsentDeclaration(in, settings);
        // An adult who refuses consent gets the shortest paper: eight lines up to the declaration,
        // then blank, signature and blank.
        ASSERT_GE(lines.size(), 11u);
        EXPECT_EQ(lines[0], "DICHIARAZIONE DI CONSENSO AL TRATTAMENTO DEI DATI PERSONALI");
        EXPECT_EQ(lines[2], "Io sottoscritto/a ROSSI MARIO,");
        EXPECT_EQ(lines[3], "Indirizzo Via Roma 1 56100 Pisa_PI ITALIA,");
        EXPECT_EQ(lines[5], "Professione Geometra, luogo e data di nascita Pisa il 31-05-1970,");
        const std::string& declaration = lines[7];
        EXPECT_EQ(declaration.rfind("secondo quanto previsto dal Decreto Legislativo 30-06-2003 n.196 (Codice in "
                                    "materia di protezione dei dati personali)",
                                    0),
                  0u);
        EXPECT_NE(declaration.find("conservati in archivi informatici e/o cartacei dal Centro Sub Esempio Via del "
                                   "Molo 5,"),
                  std::string::npos);
        // Refusing covers only the passing on of the data: the ending still agrees to their
        // processing.
        if (!c.consent) {
            EXPECT_TRUE(EndsWith(declaration,
                                 " e che tali dati non saranno comunicati a terzi estranei ed esprimo "
                                 "il mio consenso al trattamento dei miei dati personali."));
        } else {
            // With the research operator the phrase for both organisations is left out, but the
            // name checked next appears either way.
            const bool both =
                declaration.find("esclusivamente alle due organizzazioni N.O.R.V.E.M.") != std::string::npos;
            EXPECT_EQ(both, !c.research);
            EXPECT_NE(declaration.find("K.E.L. Europe"), std::string::npos);
            EXPECT_EQ(lines[8], "");
            EXPECT_EQ(lines[9].rfind("Informativa per il trattamento dei dati personali\n\n", 0), 0u);
        }
        const std::size_t afterNotices = 8 + (c.notices ? c.notices + 1 : 0);
        EXPECT_EQ(lines[afterNotices], "");
        EXPECT_EQ(lines[afterNotices + 1], signature);
        EXPECT_EQ(lines[afterNotices + 2], "");
        // The guardian's line follows the last blank: age 17 with three notices gives 16 lines,
        // age 18 gives 15.
        if (c.age < 18) {
            ASSERT_EQ(lines.size(), afterNotices + 4);
            EXPECT_EQ(lines.back(), guardian);
        } else {
            EXPECT_EQ(lines.size(), afterNotices + 3);
        }
    }
}

TEST_F(DeclarationsTest, GuidedDiveReleaseWordsClausesHeadingAndApproval) {
    DeclarationInputs in = Inputs(30);
    in.ControllerName = "Centro Sub Ésempio";
    in.Fields[20] = "ALLIEVO";
    in.Fields[123] = "";
    // The second argument is 1 here, with the student's first clause, and 0 below, where field 20
    // appears as the grade of the certificate. With field 123 empty the expected clause keeps two
    // blanks after "didattica".
    const std::vector<std::string> student = printing::BuildGuidedDiveRelease(in, 1);
    EXPECT_EQ(student[0].rfind(std::string(13, ' ') + "Diving by", 0), 0u);
    EXPECT_EQ(student[0].find("Dichiarazione di esenzione"), 88u);
    EXPECT_EQ(student[1], std::string(6, ' ') + "Centro Sub Ésempio" + std::string(93, ' ') + "IMMERSIONI GUIDATE");
    EXPECT_EQ(student[2], " Via del Molo 5" + std::string(83, ' ') + "CON ACCOMPAGNATORE");
    EXPECT_EQ(student[9], "Professione Geometra, luogo e data di nascita Pisa il 31-05-1970.");
    EXPECT_EQ(student[11],
              "1. Dichiaro di frequentare attualmente in qualità di ALLIEVO un corso dell'organizzazione "
              "didattica  per ottenere l'abilitazione alle immersioni subacquee.");
    EXPECT_EQ(student[12],
              "2. Dichiaro altresì di non aver effettuato ulteriori immersioni con persone diverse dal "
              "personale del Centro Sub Ésempio nelle scorse 48 ore e di essere rimasto/a entro i 600 mt "
              "di quota altimetrica s.l.m. nelle precedenti 48 ore.");

    in.Fields[20] = "Allievo";
    // Fields 21 and 22 are filled for the second release only, and its second clause quotes them
    // as stored, dashes included.
    in.Fields[21] = "03-07-2010";
    in.Fields[22] = "18-30-00";
    const std::vector<std::string> certified = printing::BuildGuidedDiveRelease(in, 0);
    EXPECT_EQ(certified[0].find("Dichiarazione di esenzione"), 88u);
    EXPECT_EQ(certified[11],
              "1. Dichiaro di essere attualmente munito di brevetto d'immersione di grado Allievo e che "
              "mi atterrò a tutti i limiti operativi imposti da detto brevetto.");
    EXPECT_NE(certified[12].find("Centro Sub Ésempio alle ore 18-30-00 del giorno 03-07-2010 e di essere"),
              std::string::npos);
    // The line number of the approval is left open, so the whole release is searched. The centre's
    // name is expected in capitals there, with its accented letter intact.
    bool approval = false;
    for (const std::string& line : certified)
        approval = approval || line.find("DAL PERSONALE DEL CENTRO SUB ÉSEMPIO E HANNO FORMATO") != std::string::npos;
    EXPECT_TRUE(approval);
    // Diver and guardian sign on one line here, and the guardian's part is present although the
    // diver is 30.
    const std::string signature = "FIRMA " + std::string(28, '_') + "FIRMA del PADRE (o chi ne fa le veci)" +
                                  std::string(22, '_') + " Data 04-07-2010 Ora 09:05";
    ASSERT_GE(certified.size(), 3u);
    EXPECT_EQ(certified[certified.size() - 2], signature);
    EXPECT_EQ(certified.back(), "");
}

TEST_F(DeclarationsTest, DiverValuesInTheSavedRichTextStayText) {
    vcl::TStringList lines;
    // Braces, \b and \par are rich text syntax. Written unescaped, they would be read back as
    // formatting and a paragraph break, and the typed characters would be lost.
    lines.Add("Io sottoscritto/a {\\b ROSSI} \\par MARIO,");
    const std::string path = Scratch("Testo in stampa.rtf");
    ASSERT_TRUE(vcl::SaveRtfFile(path, lines, vcl::RtfFont{"Times New Roman", 16}));
    vcl::TStringList back;
    ASSERT_TRUE(vcl::LoadRtfFile(path, back));
    // A second line would mean that the typed \par had acted as a paragraph break.
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back[0], "Io sottoscritto/a {\\b ROSSI} \\par MARIO,");
}
