/*
 * Tests how a diver's filled form, saved as XML, is found, matched to a recorded dive and turned
 * into the values of a dive form. The raw text is first reflowed into lines, from which single
 * elements, the diver's identity and the difference between declared and recorded start are read.
 * That difference decides whether a candidate in the documents folder is adopted, asked about or
 * left. The answers of an adopted form are then converted into `values`. Dialog answers are
 * scripted, so they must be queued before the search that asks for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/forms/ModuloImmersione.h"
#include "research/pdfforms/FilledDiveForm.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

const char* const kFilledFormKey = "ROSSI MARIO 1970-06-05";

// A filled form's data as the PDF saves it: one long line after the declaration (`extra` goes inside the root).
std::string FilledXml(const std::string& date, const std::string& time, const std::string& extra = "",
                      const std::string& surname = "Rossi") {
    // The only line breaks come after the declaration and at the end, so the elements stand
    // together on one line until the text is reflowed.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<topmostSubform><TipoModulo>IMM</TipoModulo><Cognome>" +
           surname +
           "</Cognome><Nome>Mario</Nome><AnnoNascita>1970</AnnoNascita><MeseNascita>6</MeseNascita>"
           "<GiornoNascita>5</GiornoNascita><Data>" +
           date + "</Data><Ora>" + time + "</Ora><OraFine>11:30</OraFine>" + extra + "</topmostSubform>\r\n";
}

// Provides a documents folder and the path under which an adopted form must end up. `form` is
// constructed before SetUp runs, so its constructor cannot have seen these paths.
class FilledForm : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().ProgramPaths.DocumentsFolder = documentsDir;
        PelagorTest::WriteText(vcl::JoinPath(documentsDir, kBlankDiveFormPdf), "%PDF blank");
        // The name joins the diver's identity and the recorded start, 10:25:00. No file is created
        // here, so finding one later proves an adoption.
        formXml = vcl::JoinPath(documentsDir, std::string(kFilledFormKey) + " 2015-06-12 10-25-00.xml");
        vcl::modal::SetScripted(true);
    }
    std::string Candidate(const std::string& name, const std::string& text) {
        return PelagorTest::WriteText(vcl::JoinPath(documentsDir, name), text);
    }
    std::string formXml;
    ModuloImmersione form;
};

TEST_F(FilledForm, ElementsAreFoundByTheirExactClosingName) {
    bool reflowed = false;
    const std::vector<std::string> lines = ReflowFilledFormText(
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<a><Nessuno_2>0</Nessuno_2><Nessuno>1</Nessuno><TipoModulo/>"},
        reflowed);
    EXPECT_TRUE(reflowed);
    std::string v;
    int nessuno = 0, nessuno2 = 0;
    for (const std::string& l : lines) {
        if (FilledFormElement(l, "Nessuno", v))
            nessuno += v == "1";
        if (FilledFormElement(l, "Nessuno_2", v))
            nessuno2 += v == "0";
    }
    EXPECT_EQ(nessuno, 1);
    EXPECT_EQ(nessuno2, 1);
    // "</ZavorraInKg" begins with "</Zavorra", but the name goes on, so it is another element and
    // must not match.
    EXPECT_FALSE(FilledFormElement(">8</ZavorraInKg", "Zavorra", v));
    // A closing tag at the start of a line (the value broken onto the line before) names no value there.
    v = "kept";
    EXPECT_FALSE(FilledFormElement("</Cognome>", "Cognome", v));
    // A failed lookup leaves the output argument as it was, so a caller can keep an earlier value
    // in it.
    EXPECT_EQ(v, "kept");
    // A long first line without "TipoModulo" is read as it stands.
    ReflowFilledFormText({std::string(40, 'x'), "<a>"}, reflowed);
    // The flag was still true from the first call, so false here shows that the function also
    // clears it.
    EXPECT_FALSE(reflowed);
}

TEST_F(FilledForm, IdentityDateAndStartDifference) {
    bool reflowed = false;
    // Writes the XML to a file, reads it back as lines and compares it with one fixed recorded
    // start, 2015-06-12 10:25:00.
    const auto identity = [&](const std::string& xml) {
        std::vector<std::string> lines;
        PelagorTest::WriteText(Scratch("id.xml"), xml);
        ReadFilledFormLines(Scratch("id.xml"), lines, reflowed);
        return ReadFilledFormIdentity(lines, "2015-06-12 10-25-00");
    };
    FilledFormIdentity id = identity(FilledXml("12-06-2015", "10:40"));
    EXPECT_EQ(id.Identity, kFilledFormKey);
    EXPECT_EQ(id.FormKey, std::string(kFilledFormKey) + " 2015-06-12");
    // 10:40 declared against 10:25:00 recorded is 15 minutes, which is 900 seconds.
    EXPECT_EQ(id.Difference, 900);
    // An unreadable date or time is passed over without a message.
    id = identity(FilledXml("12/06/2015", "10:25"));
    // The date text is kept as typed. The declared time equals the recorded one, so the tolerance
    // returned as the difference comes from the date alone.
    EXPECT_EQ(id.Date, "12/06/2015");
    EXPECT_EQ(id.Difference, kFilledFormStartTolerance);
    EXPECT_EQ(identity(FilledXml("12-06-2015", "10h")).Difference, kFilledFormStartTolerance);
    // Only an end time: no start to compare, the difference stays 0.
    id = identity(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<topmostSubform><TipoModulo/><Data>12-06-2015</Data>"
        "<OraFine>11:30</OraFine></topmostSubform>");
    EXPECT_EQ(id.Difference, 0);
    EXPECT_EQ(id.DeclaredTime, "");
    // A year-first date is read as well: 11:00 less 10:25 is 35 minutes, or 2100 seconds.
    EXPECT_EQ(identity(FilledXml("2015-06-12", "11:00")).Difference, 2100);
}

// Candidates in the documents folder: which are adopted, which asked about, which left or deleted.
TEST_F(FilledForm, AdoptionOfCandidates) {
    // No difference adopts without a question and 900 seconds asks; 2100 seconds or another
    // surname leaves the candidate where it is. Cancelling the first question brings a second:
    // cancelling that one too keeps the candidate, confirming it deletes the candidate without
    // adopting it.
    const struct {
        const char* time;
        const char* surname;
        std::vector<int> answers;  // the questions' answers, in order
        size_t questions;
        bool adopted;
        bool candidateLeft;
    } cases[] = {
        {"10:25", "Rossi", {}, 0, true, false},
        {"10:40", "Rossi", {vcl::mrOk}, 1, true, false},
        {"10:40", "Rossi", {vcl::mrCancel, vcl::mrCancel}, 2, false, true},
        {"10:40", "Rossi", {vcl::mrCancel, vcl::mrOk}, 2, false, false},
        {"11:00", "Rossi", {}, 0, false, true},
        {"10:25", "Bianchi", {}, 0, false, true},
    };
    for (const auto& c : cases) {
        vcl::DeleteFile(formXml);
        vcl::modal::ClearRecords();
        const std::string candidate = Candidate("filled.xml", FilledXml("12-06-2015", c.time, "", c.surname));
        for (int a : c.answers)
            vcl::modal::Answer(a);
        ModuloImmersione f;
        // The same path comes back whether or not a file was adopted, so a caller has to look at
        // AdoptedFormXml or at the file itself.
        EXPECT_EQ(f.FindFilledFormXml(formXml), formXml);
        EXPECT_EQ(vcl::modal::Records().size(), c.questions) << c.time << c.surname;
        EXPECT_EQ(vcl::FileExists(formXml), c.adopted) << c.time << c.surname;
        EXPECT_EQ(f.AdoptedFormXml, c.adopted ? formXml : "");
        EXPECT_EQ(vcl::FileExists(candidate), c.candidateLeft) << c.time << c.surname;
        vcl::DeleteFile(candidate);
    }
    // The question names the diver, the declared and the recorded time.
    vcl::DeleteFile(formXml);
    vcl::modal::ClearRecords();
    Candidate("filled.xml", FilledXml("12-06-2015", "10:40"));
    vcl::modal::Answer(vcl::mrOk);
    form.FindFilledFormXml(formXml);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Il sub ROSSI MARIO 1970-06-05\n\nha indicato che l'orario approssimativo d'inizio di questa sua "
              "immersione del giorno 12/06/2015 è\n\n10:40,\n\nmentre il suo computer subacqueo ha registrato come "
              "orario esatto d'inizio della stessa immersione\n\n10-25-00.\n\nVuoi confermare l'orario d'inizio "
              "immersione indicato dal computer subacqueo?");
}

TEST_F(FilledForm, AnAdoptedFormTakesNoSecondCandidateAndAPathOfTheSameLengthIsPassedOver) {
    const std::string first = Candidate("a.xml", FilledXml("12-06-2015", "10:25"));
    const std::string second = Candidate("b.xml", FilledXml("12-06-2015", "10:25"));
    form.FindFilledFormXml(formXml);
    EXPECT_EQ(form.AdoptedFormXml, formXml);
    EXPECT_FALSE(vcl::FileExists(first));
    // With the adopted file gone, only AdoptedFormXml still tells the form that it has had its
    // candidate.
    vcl::DeleteFile(formXml);
    form.FindFilledFormXml(formXml);
    EXPECT_TRUE(vcl::FileExists(second));
    vcl::DeleteFile(second);

    ModuloImmersione other;
    // The wanted name has 46 characters, so 42 letters and ".xml" give a path of equal length. The
    // content matches the dive, so the length alone keeps this file from being adopted.
    const std::string sameLength = Candidate(std::string(vcl::ExtractFileName(formXml).size() - 4, 'z') + ".xml",
                                             FilledXml("12-06-2015", "10:25"));
    other.FindFilledFormXml(formXml);
    EXPECT_TRUE(vcl::FileExists(sameLength));
    // The "_dati.xml" variant is taken as it is.
    const std::string variant = formXml.substr(0, formXml.size() - 4) + "_dati.xml";
    PelagorTest::WriteText(variant, "x");
    EXPECT_EQ(other.FindFilledFormXml(formXml), variant);
}

// The answers of a filled form, converted into the form's values.
TEST_F(FilledForm, ReadingConvertsTheAnswers) {
    // `field` is the index in `values`, and a stored "before" means that the answer leaves the
    // field alone. Some examples: 100 minutes are 1 hour 40, written "01:40"; a temperature of 8
    // is padded to five characters, " 8,00"; an altitude of 1000 becomes the pressure 889.
    const struct {
        const char* element;
        const char* value;
        int field;
        const char* stored;
    } cases[] = {
        {"ZavorraInKg", "8", 31, "8 kg"},
        {"Visibilita", "7.0", 34, "3/10 mt"},
        {"Visibilita", "11", 34, ">10 mt"},
        {"Visibilita", "5", 34, "before"},
        {"TipoDiMuta", "5", 30, "Semistagna"},
        {"TipoDiMuta", "Altro", 30, "Semistagna"},
        {"TipoDiMuta", "2", 30, "Umida"},
        {"Corrente", "1,5", 35, "Leggera"},
        {"SforzoFisico", "3", 60, "Moderato"},
        {"MiscelaDiFondo", "Luft", 17, "Aria"},
        {"Nessuno", "1", 36, "X"},
        {"Nessuno_2", "0", 48, ""},
        // Brought to the fixed forms the save checks, so a readable answer is never reset.
        {"TempoDiFondoConvalidato", "5", 10, "00:05"},
        {"TempoDiFondoConvalidato", "100", 10, "01:40"},
        {"TemperaturaAria", "8", 11, " 8,00"},
        {"TemperaturaAria", "24,5", 11, "24,50"},
        {"TemperaturaAria", "24.50", 11, "24,50"},
        {"AltezzaSlm", "0", 25, "1013"},
        {"AltezzaSlm", "1000", 25, "889"},
    };
    for (const auto& c : cases) {
        const std::string path = Scratch("answers.xml");
        PelagorTest::WriteText(path, FilledXml("12-06-2015", "10:25",
                                               "<" + std::string(c.element) + ">" + c.value + "</" + c.element + ">"));
        ModuloImmersione f;
        // The marker shows whether a field was written, even when the result is empty, as for
        // Nessuno_2 with 0.
        f.values[c.field] = "before";
        f.values[48] = "before";
        f.ReadFilledFormXml(path);
        EXPECT_EQ(f.values[c.field], c.stored) << c.element << " " << c.value;
        if (std::string(c.element) == "TempoDiFondoConvalidato") {
            EXPECT_EQ(f.DiveDataBlock[16], c.stored);
        }
        EXPECT_EQ(f.values[63], "Nessuno");
        // What the reading stored passes the save unchanged.
        if (c.field == 10 || c.field == 11) {
            f.SetFormFile(Scratch("f.txt"));
            f.Save();
            EXPECT_EQ(f.values[c.field], c.stored) << c.element << " " << c.value;
        }
    }
}

TEST_F(FilledForm, CommentIsExtendedOnceAndCut) {
    const std::string path = Scratch("answers.xml");
    PelagorTest::WriteText(path, FilledXml("12-06-2015", "10:25",
                                           "<CommentiDelSub>bella &amp; calma</CommentiDelSub><NomiDopplerCollegati>"
                                           "rec1.wav</NomiDopplerCollegati>"));
    // Text already in the comment stays in front, the form's comment follows after one blank, and
    // "&amp;" arrives as "e".
    form.values[64] = "[()]";
    form.ReadFilledFormXml(path);
    EXPECT_EQ(form.values[64], "[()] bella e calma");
    EXPECT_EQ(DiveForms().LinkedDopplerNotes, "rec1.wav");
    // The stored text already holds the comment with a plain "&". The reading must recognise it
    // and only replace the sign, or the comment would appear twice.
    form.values[64] = "[()] bella & calma";
    form.ReadFilledFormXml(path);
    EXPECT_EQ(form.values[64], "[()] bella e calma");
    // The value holds at most 128 characters: after 127 there is room for one more, and the rest
    // of the added comment is cut off.
    form.values[64] = std::string(127, 'a');
    form.ReadFilledFormXml(path);
    EXPECT_EQ(form.values[64].size(), 128u);
}

TEST_F(FilledForm, LoadTakesTheAdoptedAnswersOverAndKeepsTheirConfirmedSlots) {
    const std::string folder = Scratch("diver");
    vcl::ForceDirectories(folder);
    ModuloImmersione stored;
    stored.SetFormFile(folder + "/2015-06-12 10-25-00.txt");
    stored.values[31] = "4 kg";
    stored.Save();
    stored.DataBlockChanged = true;
    stored.SaveDataBlock();
    PelagorTest::WriteText(Scratch("copy.pdf"), "%PDF copy");
    Candidate("filled.xml",
              FilledXml("12-06-2015", "10:25",
                        "<ZavorraInKg>8</ZavorraInKg><TempoDiFondoConvalidato>35</TempoDiFondoConvalidato>"));
    ModuloImmersione f;
    f.SetFormFile(stored.FormFile);
    // The copy and the XML path are set before Load, because Load itself finds the candidate and
    // reads it; no other call here does.
    f.PdfFormCopy = Scratch("copy.pdf");
    f.PdfFormXml = formXml;
    f.Load();
    EXPECT_EQ(f.AdoptedFormXml, formXml);
    EXPECT_EQ(f.values[31], "8 kg");
    EXPECT_EQ(f.values[10], "00:35");
    // The data block saved earlier must not replace the slot that the reading filled.
    EXPECT_EQ(f.DiveDataBlock[16], "00:35");
}

}  // namespace
