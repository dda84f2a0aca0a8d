/*
 * Exercises the dive form from creation to storage. A form's numbered values are normalised and
 * checked by Save, written as one scrambled line and read back by Load, which also judges whether
 * the answers are complete. A second record, the data block, and the DL7 export image are kept in
 * step with the form. Much of the input and several results travel through shared state (shared,
 * imports, dl7 and DiveForms()), so tests set that state before the call that reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "dl7/ImportStaging.h"
#include "import/dl7/Level5Values.h"
#include "import/roads/ImportState.h"
#include "research/closing/SessionExport.h"
#include "research/closing/XmlSummary.h"
#include "research/forms/ModuloImmersione.h"
#include "research/pdfforms/FilledDiveForm.h"
#include "research/records/LineScrambler.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace research;

namespace {

class DiveForm : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        folder = Scratch("diver");
        // The folder has to exist before a save, since Save reports a failure instead of writing
        // when it is missing.
        vcl::ForceDirectories(folder);
        shared::State().ProgramPaths.ErrorReportFile = Scratch("Rapporto su errore.txt");
        shared::State().OptionFlags.KelProgrammeMode = false;
        form.SetFormFile(folder + "/2016-02-01 10-25-00.txt");
    }

    // A form whose every checked value has its fixed form and whose answers are complete.
    static void FillValid(ModuloImmersione& f) {
        // Numbers use a decimal comma and a fixed width, as in " 12,5" with its leading space.
        // Field 0 stays untouched, so a form filled this way does not count as a dive carried out,
        // and no problem box is ticked.
        const std::pair<int, const char*> filled[] = {
            {1, "2016-02-01"}, {4, "01:30"},    {5, "10:25"},      {6, "11:05"},    {7, "00:40"},    {9, " 12,5"},
            {10, "00:35"},     {11, "24,50"},   {12, "18,00"},     {16, "20,00"},   {30, "Umida"},   {31, "8 kg"},
            {32, "Normale"},   {33, "Bombola"}, {34, "3/10 mt"},   {35, "Nessuna"}, {60, "Leggero"}, {61, "Adeguata"},
            {62, "Standard"},  {63, "Nessuno"}, {64, "[()] bella"}};
        for (const auto& [n, v] : filled)
            f.values[n] = v;
    }

    // Reads the record into a fresh object, so what a test sees has really been through the file.
    // Loading also rewrites the shared completeness text when answers are missing, and some tests
    // call this only for that effect.
    ModuloImmersione Reloaded() const {
        ModuloImmersione again;
        again.SetFormFile(form.FormFile);
        again.Load();
        return again;
    }

    std::string folder;
    // As a member it is constructed before SetUp runs, so the state SetUp prepares influences
    // later calls such as Save, not the construction of this object.
    ModuloImmersione form;
};

TEST_F(DiveForm, FieldTableHasCaptionsHintsTabsAndShownFlagsInTheCurrentLanguage) {
    // The valid fields are 0 to 90; the arrays have room beyond them, which is why caption 91 can
    // be read and is empty.
    EXPECT_EQ(form.fieldCount, 91);
    EXPECT_EQ(form.captions[0], "Immersione effettuata");
    // A caption and its hint share one string, parted by "|".
    EXPECT_EQ(form.captions[33], "Fonte di gas|Selezionare la fonte di gas respiratorio utilizzata");
    EXPECT_EQ(form.captions[64],
              "Commento eventuale|Introdurre un eventuale breve commento scritto relativo a questa "
              "immersione (massimo 255 caratteri)");
    EXPECT_EQ(form.captions[40],
              "Problemi di aria esaurita|Fare click col tasto sinistro del mouse o premere il "
              "tasto spaziatore");
    EXPECT_EQ(form.captions[90], "Citta|Introdurre i dati");
    EXPECT_EQ(form.tabPositions[3], 0);
    EXPECT_EQ(form.tabPositions[72], 69);
    EXPECT_EQ(form.shown[3], 0);
    EXPECT_EQ(form.shown[4], 1);
    EXPECT_EQ(form.shown[69], 0);
    EXPECT_TRUE(form.captions[91].empty());

    // A form takes its captions when it is constructed, so a new one is made after the language
    // changes.
    shared::State().Language.LanguageIndex = 2;
    const ModuloImmersione french;
    EXPECT_EQ(french.captions[20], "Località de plongée|Insérer la località de plongée");
    EXPECT_EQ(french.captions[64].substr(0, 21), "Commentaire éventuel|");
}

TEST_F(DiveForm, SaveNormalisesEmptyTimesAndTicksNoProblemWithoutReport) {
    FillValid(form);
    // Fields 5, 6 and 7 get three spellings of no time: empty, "0" and "00". Fields 4 and 10 keep
    // their valid values.
    for (int f : {4, 5, 6, 7, 10})
        form.values[f] = f == 5 ? "" : f == 6 ? "0" : f == 7 ? "00" : form.values[f];
    form.values[11] = "0";
    form.values[12] = "";
    form.Save();
    for (int f : {5, 6, 7})
        EXPECT_EQ(form.values[f], "00:00") << f;
    EXPECT_EQ(form.values[11], " 0,00");
    EXPECT_EQ(form.values[12], " 0,00");
    // Boxes 36 and 48 stand for no personal and no equipment problem. Save ticks them because
    // nothing else in their groups is filled in.
    EXPECT_EQ(form.values[36], "X");
    EXPECT_EQ(form.values[48], "X");
    EXPECT_EQ(form.LastResetList, "");
    EXPECT_FALSE(vcl::FileExists(shared::State().ProgramPaths.ErrorReportFile));

    ModuloImmersione other;
    other.SetFormFile(folder + "/b.txt");
    FillValid(other);
    // A ticked box in the first group and a mere text in field 59 of the second are each enough to
    // keep the matching "no problem" box empty.
    other.values[41] = "X";
    other.values[59] = "PINNA ROTTA";
    other.Save();
    EXPECT_EQ(other.values[36], "");
    EXPECT_EQ(other.values[48], "");
}

// The fixed-form checks of a save: what a value becomes and whether it is listed as reset.
TEST_F(DiveForm, SaveResetsValuesWithoutTheirFixedForm) {
    // The check looks at the shape, not the meaning: "ab:cd" passes as a time because length and
    // colon fit, while "7:30" is one character short. A plain "0" in field 11 is quietly taken as
    // no value, but "00" is reported. Fields have their own replacement, such as "20,00" for field
    // 16.
    const struct {
        int field;
        const char* value;
        const char* stored;
        bool reported;
    } cases[] = {
        {5, "7:30", "00:00", true},   {5, "ab:cd", "ab:cd", false},  {9, "12,5", "  0,0", true},
        {9, " 12,5", " 12,5", false}, {11, "00", " 0,00", true},     {11, "0", " 0,00", false},
        {11, "2,50", " 0,00", true},  {16, "20,5", "20,00", true},   {16, "18,75", "18,75", false},
        {4, "01-30", "00:00", true},  {12, "18,000", " 0,00", true},
    };
    for (const auto& c : cases) {
        // A new form for each case keeps the values and the reset list of one case out of the
        // next.
        ModuloImmersione f;
        f.SetFormFile(folder + "/c.txt");
        FillValid(f);
        f.values[c.field] = c.value;
        f.Save();
        EXPECT_EQ(f.values[c.field], c.stored) << c.field << " " << c.value;
        // An entry of the reset list is the rejected value in quotes followed by its field number,
        // as in "7:30"(5).
        const std::string entry = "\"" + std::string(c.value) + "\"(" + std::to_string(c.field) + ")";
        EXPECT_EQ(f.LastResetList.find(entry) != std::string::npos, c.reported) << c.field << " " << c.value;
    }
}

TEST_F(DiveForm, ErrorReportIsAppendedWithFieldLinesBesideTheCurrentDiveTexts) {
    shared::State().ProgramVersion = "9.1";
    const std::string& report = shared::State().ProgramPaths.ErrorReportFile;
    // The report file already holds text, which must survive: new reports go after it, separated
    // by a blank line.
    PelagorTest::WriteText(report, "earlier report\r\n");
    // The import's texts use a decimal point, but the report shows them with a comma, so "012.5"
    // appears as "012,5" beside the form's own " 12,5".
    imports::State().Main.CurrentDiveValues[imports::ImmCorStrOraEntrata] = "07:30";
    imports::State().Main.CurrentDiveValues[imports::ImmCorStrProfonditaMassima] = "012.5";
    FillValid(form);
    form.values[5] = "7:30";
    CollectedFindings findings;
    form.Save();
    EXPECT_TRUE(findings.Findings().empty());  // nothing is shown in normal use
    const std::string text = PelagorTest::ReadText(report);
    ASSERT_EQ(text.rfind("earlier report\r\n\r\n", 0), 0u) << text;
    EXPECT_NE(text.find(" Versione 9.1\r\n\r\nCampo[0]=><\r\nCampo[1]=>2016-02-01< (ImmCorStrData=><)\r\n"),
              std::string::npos)
        << text;
    // The field line is written after the reset and already shows 00:00. The rejected "7:30"
    // survives only in the closing list, together with the field's caption.
    EXPECT_NE(text.find("Campo[5]=>00:00< (ImmCorStrOraEntrata=>07:30<)\r\n"), std::string::npos);
    EXPECT_NE(text.find("Campo[9]=> 12,5< (ImmCorStrProfonditaMassima=>012,5<)\r\n"), std::string::npos);
    EXPECT_NE(text.find("Campo[19]=>< (ImmCorStrMiscelaDiFondo=><)\r\n"), std::string::npos);
    EXPECT_NE(text.find("Campo[26]=>< (ImmCorStrMire=><)\r\n\r\nCampi azzerati \"7:30\"(5)Ora di inizio in ore e "
                        "minuti \r\n"),
              std::string::npos)
        << text;

    // In diagnostic mode on the developers' folder the reset and the report are shown, with the diver's line.
    shared::State().DiagnosticMode = true;
    shared::State().ProgramPaths.ProgramFolder = "/opt/Cartella Pelagor New/";
    shared::State().CurrentDiverSlots.DiverKey = "ROSSI MARIO 1970-06-05";
    // The first save has already replaced the bad time, so another malformed value is needed to
    // trigger a second reset and report.
    form.values[9] = "12,5";
    CollectedFindings shown;
    form.Save();
    // The notice about reset data comes first and the full report second.
    ASSERT_EQ(shown.Findings().size(), 2u);
    EXPECT_EQ(shown.Findings()[0].Text.It.rfind("In questa immersione alcuni dati", 0), 0u);
    EXPECT_EQ(shown.Findings()[1].Text.It.rfind("Sub ROSSI MARIO 1970-06-05\r\n\r\nCampo[0]", 0), 0u)
        << shown.Findings()[1].Text.It;
}

TEST_F(DiveForm, CommentIsCleanedTo255AndCutTo128WhileAClosedSessionIsModified) {
    FillValid(form);
    // An ordinary save shortens 300 characters to 255. The comment is filled again further down
    // because this save leaves only the shortened text in the form.
    form.values[64] = std::string(300, 'a');
    form.Save();
    EXPECT_EQ(form.values[64].size(), 255u);

    DiveForms().ClosedSessionUpdateActive = true;
    form.values[64] = std::string(300, 'a');
    CollectedFindings findings;
    form.Save();
    EXPECT_EQ(form.values[64].size(), 128u);
    ASSERT_EQ(findings.Findings().size(), 1u);
    // The message identifies the dive by fields 1 and 5, turning 2016-02-01 and 10:25 into a
    // day-first date and time.
    EXPECT_EQ(findings.Findings()[0].Text.It,
              "Nell'immersione 01-02-2016 10:25 la lunghezza del commento è stata ridotta a 128 caratteri.");
    EXPECT_EQ(findings.Findings()[0].Text.En, "Informations length 128 caracters.");
}

TEST_F(DiveForm, SaveWritesAScrambledLineOf91QuotedValuesAndTheDiverComputer) {
    FillValid(form);
    // Fields 71 and 72 are overwritten at each save from shared state, the computer name and the
    // files text, so "OLD" disappears even though its replacement is empty.
    State().Diver.CurrentDiverComputer = "SUUNTO";
    DiveForms().DiveComputerFilesText = "";
    form.values[72] = "OLD";
    form.values[100] = "never written";
    form.Save();
    EXPECT_EQ(form.values[71], "SUUNTO");
    EXPECT_EQ(form.values[72], "");
    const std::string stored = PelagorTest::ReadText(form.FormFile);
    // Without this check a shorter file would make size() - 2 wrap round to a huge position and
    // substr would throw.
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored.substr(stored.size() - 2), "\r\n");
    // The line end lies outside the scrambled text, so it is cut off before the line is
    // unscrambled.
    const std::string line = DeCriptoLinea(stored.substr(0, stored.size() - 2));
    EXPECT_EQ(line, DiveFormRecordLine(form));
    // 91 values need 90 separating tabs; the value put at index 100 lies past the record.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 90);
    EXPECT_EQ(line.rfind("\"\"\t\"2016-02-01\"\t", 0), 0u);
    EXPECT_EQ(line.find("never written"), std::string::npos);

    const ModuloImmersione again = Reloaded();
    for (int i = 0; i < 91; ++i)
        EXPECT_EQ(again.values[i], form.values[i]) << i;
}

TEST_F(DiveForm, FailedRecordWriteIsToldAndPendingEditsStillRun) {
    // The folder does not exist, so the record cannot be written.
    form.SetFormFile(folder + "/missing folder/x.txt");
    FillValid(form);
    form.values[0] = "X";
    form.values[17] = "Trimix";
    DiveForms().Dl7TankVolumePending = true;
    DiveForms().Dl7InitialMixPending = true;
    CollectedFindings findings;
    form.Save();
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_EQ(findings.Findings()[0].Text.It, "Non è stato possibile registrare il modulo d'immersione.");
    // The profile edits do not depend on the record write: both flags are cleared although nothing
    // was stored.
    EXPECT_FALSE(DiveForms().Dl7TankVolumePending);
    EXPECT_FALSE(DiveForms().Dl7InitialMixPending);
}

TEST_F(DiveForm, PendingProfileEditsWaitForADiveCarriedOut) {
    FillValid(form);
    DiveForms().Dl7TankVolumePending = true;
    DiveForms().Dl7InitialMixPending = true;
    form.Save();
    // Field 0 is still empty, so the save leaves both requests standing for a later one.
    EXPECT_TRUE(DiveForms().Dl7TankVolumePending);
    EXPECT_TRUE(DiveForms().Dl7InitialMixPending);
    form.values[0] = "X";
    form.values[15] = "12";
    form.Save();
    EXPECT_FALSE(DiveForms().Dl7TankVolumePending);
    EXPECT_FALSE(DiveForms().Dl7InitialMixPending);
}

// The locality split and the save's placeholders.
TEST_F(DiveForm, SplitLocationAndPlaceholders) {
    // The last part of the locality goes to field 90 and a shorter place is spread out: "A-B-C"
    // gives country A, region B, no province, and C as both town and port. The save then empties
    // the placeholder words REGION, PROVINCE, TOWN and PORT. A lone part is kept only as a
    // country: "ITALIA" moves to field 86, while "USTICA" leaves all five fields empty.
    const struct {
        const char* locality;
        std::array<const char*, 5> split;   // fields 86 to 90 after the split
        std::array<const char*, 5> stored;  // after the save
    } cases[] = {
        {"ITALIA-LIGURIA-GE-PORTOFINO-PORTO",
         {"ITALIA", "LIGURIA", "GE", "PORTOFINO", "PORTO"},
         {"ITALIA", "LIGURIA", "GE", "PORTOFINO", "PORTO"}},
        {"USTICA", {"", "", "", "USTICA", "USTICA"}, {"", "", "", "", ""}},
        {"A-B-C", {"A", "B", "", "C", "C"}, {"A", "B", "", "C", "C"}},
        {"A-B-C-D-E-F-G", {"A", "B", "C", "E-F", "G"}, {"A", "B", "C", "E-F", "G"}},
        {"ITALIA", {"", "", "", "ITALIA", "ITALIA"}, {"ITALIA", "", "", "", ""}},
        {"ITALIA-REGION-PROVINCE-TOWN-PORT",
         {"ITALIA", "REGION", "PROVINCE", "TOWN", "PORT"},
         {"ITALIA", "", "", "", ""}},
        // A place abroad as the location chooser gives it, with and without its port, and with a region typed.
        {"CROAZIA-REGION-PROVINCE-TOWN-ROVIGNO",
         {"CROAZIA", "REGION", "PROVINCE", "TOWN", "ROVIGNO"},
         {"CROAZIA", "", "", "", "ROVIGNO"}},
        {"CROAZIA-REGION-PROVINCE-TOWN",
         {"CROAZIA", "REGION", "PROVINCE", "TOWN", "TOWN"},
         {"CROAZIA", "", "", "", ""}},
        {"CROAZIA-ISTRIA-PROVINCE-TOWN-ROVIGNO",
         {"CROAZIA", "ISTRIA", "PROVINCE", "TOWN", "ROVIGNO"},
         {"CROAZIA", "ISTRIA", "", "", "ROVIGNO"}},
    };
    for (const auto& c : cases) {
        ModuloImmersione f;
        f.SetFormFile(folder + "/s.txt");
        FillValid(f);
        f.values[20] = c.locality;
        // The split is checked before Save because Save changes the same five fields.
        f.SplitLocation();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f.values[86 + i], c.split[i]) << c.locality << " " << 86 + i;
        f.Save();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f.values[86 + i], c.stored[i]) << c.locality << " " << 86 + i;
    }
    // Shortened from five parts to one: the earlier country, region and province stay.
    ModuloImmersione f;
    f.values[20] = "A-B-C-D-E";
    f.SplitLocation();
    f.values[20] = "Z";
    // A single part goes into field 89 only when that is empty. On a new form it would fill 89 and
    // 90; here D stays and only 90 becomes Z.
    f.SplitLocation();
    EXPECT_EQ(f.values[86], "A");
    EXPECT_EQ(f.values[89], "D");
    EXPECT_EQ(f.values[90], "Z");
    // A place abroad without a port over an Italian one: the earlier town is no town of the new place.
    FillValid(f);
    f.SetFormFile(folder + "/s.txt");
    f.values[20] = "ITALIA-LIGURIA-GE-CAMOGLI-PORTO";
    f.SplitLocation();
    // The split runs over fields still filled from Camogli. After the save only the country may
    // remain, because the other parts of the new place are placeholders.
    f.values[20] = "SPAGNA-REGION-PROVINCE-TOWN";
    f.SplitLocation();
    f.Save();
    EXPECT_EQ(std::vector<std::string>(f.values.begin() + 86, f.values.begin() + 91),
              (std::vector<std::string>{"SPAGNA", "", "", "", ""}));
}

TEST_F(DiveForm, DataBlockIsWrittenOnlyWhenChangedAndRefreshesTheExportImage) {
    form.DiveDataBlock[0] = "Barca";
    form.DiveDataBlock[20] = "X";
    form.DiveDataBlock[69] = "+0100";
    form.SaveDataBlock();
    // Slots filled directly do not bring about a write here; the file appears once
    // SetSourceLogbookFile is called, and it then holds the slots filled before as well.
    EXPECT_FALSE(vcl::FileExists(form.DataBlockFile));
    EXPECT_EQ(form.DataBlockFile, folder + "/Dati 2016-02-01 10-25-00.txt");
    form.SetSourceLogbookFile("C:\\Log\\dives.zxl");
    const std::string stored = PelagorTest::ReadText(form.DataBlockFile);
    // The block has 70 slots, 0 to 69, hence 69 tabs. Unlike the form record, its text is compared
    // here without unscrambling.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\t'), 69);
    EXPECT_EQ(stored.rfind("Barca\t\t\t", 0), 0u);
    EXPECT_NE(stored.find("\tC:\\Log\\dives.zxl\t"), std::string::npos);
    EXPECT_EQ(stored.substr(stored.size() - 8), "\t+0100\r\n");
    // Slots have their own places in the export image: 0 goes to 35, 20 to 49 and 69 to 131.
    EXPECT_EQ(form.Dl7ExportImage[35], "Barca");
    EXPECT_EQ(form.Dl7ExportImage[49], "X");
    EXPECT_EQ(form.Dl7ExportImage[131], "+0100");
    // Cleaned as record values: a TAB inside a slot would shift every later slot.
    form.DiveDataBlock[1] = "a\tb";
    form.SaveDataBlock();
    EXPECT_EQ(Reloaded().DiveDataBlock[1], "a b");
    EXPECT_EQ(Reloaded().DiveDataBlock[15], "C:\\Log\\dives.zxl");
}

TEST_F(DiveForm, LoadReadsPlainAndBrokenLinesAndStripsTheOuterCharacters) {
    // The second value is broken across two lines and must be joined again. The third and last
    // have no quotes: the outer characters are removed whatever they are, so abc becomes b and q
    // becomes empty.
    PelagorTest::WriteText(form.FormFile, "\"X\"\t\"2016-\r\n02-01\"\tabc\t\"\"\tq\r\n");
    ModuloImmersione f;
    f.SetFormFile(form.FormFile);
    // The stored line has only five values, so Load must leave the later fields as they were.
    f.values[10] = "kept";
    f.Load();
    EXPECT_EQ(f.values[0], "X");
    EXPECT_EQ(f.values[1], "2016-02-01");
    EXPECT_EQ(f.values[2], "b");
    EXPECT_EQ(f.values[3], "");
    EXPECT_EQ(f.values[4], "");
    EXPECT_EQ(f.values[10], "kept");
    EXPECT_TRUE(f.CheckedOnReading);
}

TEST_F(DiveForm, CompletenessReportInItalian) {
    FillValid(form);
    // A marker text: a complete form must not touch the shared report, so the word is still there
    // after loading.
    DiveForms().CompletenessReportText = "before";
    form.Save();
    ModuloImmersione complete = Reloaded();
    EXPECT_TRUE(complete.FormComplete);
    EXPECT_EQ(DiveForms().CompletenessReportText, "before");

    // Only the gas source is emptied, yet the report also names the two problem groups after it.
    form.values[33] = "";
    form.Save();
    const ModuloImmersione missing = Reloaded();
    EXPECT_FALSE(missing.FormComplete);
    EXPECT_EQ(DiveForms().CompletenessReportText,
              "I dati introdotti sono sufficienti solo per compilare i moduli per il libretto d'immersione e per i "
              "rilevamenti ambientali.\n\nIn questa scheda d'immersione non sono stati ancora introdotti i seguenti "
              "dati: Fonte di gas, Problemi e Problemi all'Attrezzatura.\n\nPer poter compilare anche i moduli KEL "
              "BTK occorre introdurre i dati mancanti.");

    // The weight is not asked of a programme operator; a comment still naming the event is.
    form.values[33] = "Bombola";
    form.values[31] = "";
    // The event name GIRO between the brackets makes the comment count as unanswered, whereas the
    // empty "[()]" of the valid form is accepted.
    form.values[64] = "[GIRO()] testo";
    form.Save();
    shared::State().OptionFlags.KelProgrammeMode = true;
    Reloaded();
    EXPECT_NE(DiveForms().CompletenessReportText.find("dati: Commento eventuale (Profilo teorico), Problemi"),
              std::string::npos)
        << DiveForms().CompletenessReportText;
    // The same stored record is loaded again with the mode switched off, and now the missing
    // weight is listed before the comment.
    shared::State().OptionFlags.KelProgrammeMode = false;
    Reloaded();
    EXPECT_NE(DiveForms().CompletenessReportText.find(
                  "dati: Zavorra in chilogrammi, Commento eventuale (Profilo teorico), Problemi"),
              std::string::npos);

    // Letters in a number answer keep the form from validation, named with what they are.
    form.values[64] = "";
    // Save has no fixed form for the weight and stores "abc" as it is; the check on loading
    // rejects it and quotes it in the report.
    form.values[31] = "abc";
    form.values[9] = " 25,0";
    form.Save();
    EXPECT_FALSE(Reloaded().FormComplete);
    EXPECT_NE(
        DiveForms().CompletenessReportText.find("dati: Zavorra in chilogrammi (\"abc\" non è un numero), Problemi"),
        std::string::npos)
        << DiveForms().CompletenessReportText;
}

// The DL7 codes of the first problem of each group and the marks of every ticked problem.
TEST_F(DiveForm, ProblemCodesAndMarks) {
    // The lowest ticked box of a group decides its code: 39 and 41 together give "7", and 56 with
    // 57 gives "9". With nothing ticked the codes are "0" and "10", and the "no problem" box 48
    // gives "10" as well. Text box 59 counts like box 58.
    const struct {
        std::vector<int> ticked;
        const char* personal;
        const char* equipment;
    } cases[] = {
        {{}, "0", "10"},      {{39, 41}, "7", "10"}, {{37}, "1", "10"}, {{46}, "8", "10"},
        {{56, 57}, "0", "9"}, {{58}, "0", "11"},     {{59}, "0", "11"}, {{48}, "0", "10"},
    };
    for (const auto& c : cases) {
        ModuloImmersione f;
        for (int t : c.ticked)
            f.values[t] = "X";
        f.DeriveProblemCodes();
        EXPECT_EQ(f.Dl7ExportImage[81], c.personal);
        EXPECT_EQ(f.Dl7ExportImage[83], c.equipment);
    }
    ModuloImmersione f;
    f.values[39] = f.values[41] = f.values[56] = f.values[58] = "X";
    // The two codes go into the form's own export image, but the marks go into this shared record.
    // Both flags are filled beforehand to show that "none" is cleared when a problem is ticked and
    // that a mark without a box of its own is left alone.
    dl7::DiveDetailsDl7Data& d = dl7::State().DiveDetailsDl7;
    d.FlagProbNone = "X";
    d.FlagMalfPressureGauge = "kept";
    f.DeriveProblemCodes();
    EXPECT_EQ(d.FlagProbSeaSikness, "X");
    EXPECT_EQ(d.FlagProbBuovancy, "X");
    EXPECT_EQ(d.FlagProbNone, "");
    EXPECT_EQ(d.FlagMalfBreathingApparatus, "X");
    EXPECT_EQ(d.FlagMalfPressureGauge, "kept");
    EXPECT_EQ(d.FlagMalfOther, "X");  // the "other" box marks another malfunction
}

}  // namespace

namespace {

// Leaves shared state as an import of one dive would: the form's path, the diver, the dive's texts
// and the time zone. The kCurrentDiveForm constructor takes its input from there, so a test
// adjusts that state first and constructs the form afterwards.
class DiveFormConstruction : public DiveForm {
protected:
    void SetUp() override {
        DiveForm::SetUp();
        // This path decides between creating and loading: the constructor makes a new form when
        // the file is absent and reads it when it exists.
        shared::State().CurrentFileSlots.DiveFormFile = folder + "/2016-02-01 10-25-00.txt";
        shared::State().CurrentDiverSlots.DiverKey = "ROSSI MARIO 1970-06-05";
        shared::State().ProgramPaths.DocumentsFolder = documentsDir;
        // A reference into shared state, so these assignments are what the constructor sees. The
        // texts carry decimal points, which the form turns into commas.
        imports::CurrentDiveTexts& d = imports::State().Main.CurrentDiveValues;
        d[imports::ImmCorStrData] = "2016-02-01";
        d[imports::ImmCorStrOraEntrata] = "10:25";
        d[imports::ImmCorStrOraUscita] = "11:05";
        d[imports::ImmCorStrProfonditaMassima] = "012.5";
        d[imports::ImmCorStrTemperaturaAcqua] = "18.01";
        d[imports::ImmCorStrPressioneIniziale] = "200";
        d[imports::ImmCorStrPressioneFinale] = " 50";
        d[imports::ImmCorStrVolumeBomboleInLt] = "12";
        d[imports::ImmCorStrLuogoDiImmersione] = "ITALIA-LIGURIA-GE-PORTOFINO-PORTO";
        d[imports::ImmCorStrDistanza] = "02,0";
        DiveForms().ComputerTimeZone = "+0100";
    }
};

TEST_F(DiveFormConstruction, ANewFormTakesTheDiveAndItsDefaultsAndIsWrittenAtOnce) {
    // Level-5 data confirm the pressure-gauge answer.
    dl7::State().ImportArea.Staging.ApplicationReserved = "DL7 (level 5)";
    dl7::State().DiveDetailsDl7.FlagMalfPressureGauge = "X";
    dl7::State().DiveDetailsDl7.Text(dl7::PlatformText) = "Barca";
    const ModuloImmersione f(kCurrentDiveForm);
    EXPECT_TRUE(vcl::FileExists(f.FormFile));
    EXPECT_TRUE(vcl::FileExists(f.DataBlockFile));
    EXPECT_EQ(f.values[9], "012,5");
    EXPECT_EQ(f.values[12], "18,00");
    EXPECT_EQ(f.values[32], "Normale");
    EXPECT_EQ(f.values[33], "Bombola");
    EXPECT_EQ(f.values[62], "Standard");
    EXPECT_EQ(f.values[63], "Nessuno");
    EXPECT_EQ(f.values[64].rfind("[()]", 0), 0u);
    // The gauge mark from the DL7 data becomes the "other" equipment box with a text naming the
    // gauge, and the shared mark is emptied once it has been taken over.
    EXPECT_EQ(f.values[58], "X");
    EXPECT_EQ(f.values[59], "Manometro");
    EXPECT_EQ(dl7::State().DiveDetailsDl7.FlagMalfPressureGauge, "");
    EXPECT_EQ(f.values[86], "ITALIA");
    EXPECT_EQ(f.values[90], "PORTO");
    // The standard tank values are not kept as confirmed ones; another volume is.
    EXPECT_EQ(f.DiveDataBlock[17], "");
    EXPECT_EQ(f.DiveDataBlock[18], "");
    EXPECT_EQ(f.DiveDataBlock[19], "12");
    EXPECT_EQ(f.DiveDataBlock[0], "Barca");
    EXPECT_EQ(f.DiveDataBlock[69], "+0100");
    // The site is taken once.
    EXPECT_EQ(imports::State().Main.CurrentDiveValues[imports::ImmCorStrLuogoDiImmersione], "");
    // The export image has its own formats: the date is day-first, and the distance gains its
    // unit.
    EXPECT_EQ(f.Dl7ExportImage[2], "01-02-2016");
    EXPECT_EQ(f.Dl7ExportImage[5], "45");
    EXPECT_EQ(f.Dl7ExportImage[20], "02,0 miglia");
    EXPECT_EQ(f.Dl7ExportImage[35], "Barca");
    // From 10:25 to 11:05 is 40 minutes; only the difference is checked, not the point the minutes
    // are counted from.
    EXPECT_EQ(f.EndMinute - f.StartMinute, 40);
    // The first name contains date and time, the second only the date followed by "_dati".
    EXPECT_EQ(f.PdfFormXml, vcl::JoinPath(documentsDir, "ROSSI MARIO 1970-06-05 2016-02-01 10-25-00.xml"));
    EXPECT_EQ(f.FilledFormDataXml, vcl::JoinPath(documentsDir, "ROSSI MARIO 1970-06-05 2016-02-01_dati.xml"));

    // A later construction loads it: the stored values win, the site is consumed again.
    imports::State().Main.CurrentDiveValues[imports::ImmCorStrOraEntrata] = "09:00";
    // Set again although the form already exists, to show that loading also uses up the import's
    // text while the stored "Manometro" stays.
    imports::State().Main.CurrentDiveValues[imports::ImmCorStrMire] = "SECCA";
    const ModuloImmersione again(kCurrentDiveForm);
    EXPECT_EQ(again.values[5], "10:25");
    EXPECT_EQ(again.values[59], "Manometro");
    EXPECT_EQ(again.DiveDataBlock[19], "12");
    EXPECT_EQ(imports::State().Main.CurrentDiveValues[imports::ImmCorStrMire], "");
}

// One dive, one identifier: the DL7 link (and "Rebreather.xml") carry the form the closed session's XML summary
// and export give, with the coordinates formatted.
TEST_F(DiveFormConstruction, TheDiveIdentifierIsTheOneTheSummaryAndTheExportGive) {
    imports::CurrentDiveTexts& d = imports::State().Main.CurrentDiveValues;
    d[imports::ImmCorStrLatitudine] = "44.3";
    d[imports::ImmCorStrLongitudine] = "9.1525";
    const ModuloImmersione f(kCurrentDiveForm);
    const std::string id = f.Dl7ExportImage[45];
    EXPECT_EQ(id, DiveStampOf("2016-02-01", "10:25", "44.3", "9.1525", "ROSSI MARIO 1970-06-05"));
    // A row laid out as the summary expects: diver in column 0, date in 2, time in 6 and the
    // coordinates in 22 and 23. Thirty columns keep all these positions within the vector.
    std::vector<std::string> line(30);
    line[0] = "ROSSI MARIO 1970-06-05";
    line[2] = "2016-02-01";
    line[6] = "10:25";
    line[22] = "44.3";
    line[23] = "9.1525";
    EXPECT_EQ(id, XmlSummaryIdentifier(line));
    // The coordinate must not appear as typed, "44.3" followed by a space; the identifier holds
    // its formatted version.
    EXPECT_EQ(id.find("44.3 "), std::string::npos) << id;
}

// Stops the level-5 data hold reach a new form (and its export), once.
TEST_F(DiveFormConstruction, ANewFormTakesTheStopsOfLevel5Data) {
    dl7::ImportStaging staging;
    dl7::StagedDive dive;
    dive.FirstDeepStopM = "4.50";
    dive.SafetyStopM = "5.00";
    dive.SafetyStopMin = "3";
    // Copies the staged stops to where the constructor picks them up, so it has to run before the
    // form is made.
    imports::CopyLevel5Values(staging, dive);
    const ModuloImmersione f(kCurrentDiveForm);
    // The import's "4.50" and "5.00" become "4,5" and "5": comma instead of point, trailing zeros
    // dropped.
    EXPECT_EQ(f.values[27], "4,5");
    EXPECT_EQ(f.values[28], "5");
    EXPECT_EQ(f.values[29], "3");
    EXPECT_EQ(f.Dl7ExportImage[23], "4,5");
    EXPECT_EQ(f.Dl7ExportImage[25], "3");
    EXPECT_EQ(Reloaded().values[28], "5");
    // The next dive's form takes none of them.
    shared::State().CurrentFileSlots.DiveFormFile = folder + "/2016-02-01 14-00-00.txt";
    // The new path makes this a new form rather than a loaded one, so empty stops prove that the
    // first form used them up.
    const ModuloImmersione next(kCurrentDiveForm);
    EXPECT_EQ(next.values[27], "");
    EXPECT_EQ(next.values[29], "");
}

TEST_F(DiveFormConstruction, ADiveWithoutDateOrTimeHasNoMinutes) {
    imports::State().Main.CurrentDiveValues[imports::ImmCorStrData] = "";
    imports::State().Main.CurrentDiveValues[imports::ImmCorStrOraEntrata] = "";
    const ModuloImmersione f(kCurrentDiveForm);
    // The end time is still 11:05, but without a date and a start neither minute is counted and
    // the duration stays empty.
    EXPECT_EQ(f.StartMinute, 0);
    EXPECT_EQ(f.EndMinute, 0);
    EXPECT_EQ(f.Dl7ExportImage[5], "");
}

TEST_F(DiveFormConstruction, APdfCopyIsMadeWhileTheBlankFormIsThere) {
    // This blank in the documents folder is what makes the constructor produce a copy; the content
    // comes from the diver's own blank set next, which is why the two texts differ.
    PelagorTest::WriteText(vcl::JoinPath(documentsDir, kBlankDiveFormPdf), "%PDF blank");
    DiveForms().BlankFormForDiver = PelagorTest::WriteText(Scratch("DiveFormIT.pdf"), "%PDF blank for Italy");
    // With this set the constructor leaves the import's site text in place instead of using it up,
    // as the last check shows.
    DiveForms().KeepDiveSiteValues = true;
    // The diver's details come through a replaceable function. The mixed-case mail address shows
    // that the recipient is stored in lower case.
    DiveFormDiverSource() = [] {
        return DiveFormDiver{"ROSSI MARIO 1970-06-05", "1970-06-05", "Mario.Rossi@Example.org", ""};
    };
    const ModuloImmersione f(kCurrentDiveForm);
    EXPECT_EQ(PelagorTest::ReadText(f.PdfFormCopy), "%PDF blank for Italy");
    EXPECT_TRUE(DiveForms().FormsCreated);
    // Each name is added with a line break in front, so even the first entry starts with one.
    EXPECT_EQ(DiveForms().CreatedFormsList, "\nROSSI MARIO 1970-06-05 2016-02-01 10-25-00.pdf");
    EXPECT_EQ(DiveForms().FormsRecipient, "mario.rossi@example.org");
    EXPECT_NE(imports::State().Main.CurrentDiveValues[imports::ImmCorStrLuogoDiImmersione], "");
}

}  // namespace

namespace {

TEST(DiveFormTimeZone, BoxTextAndSlot) {
    EXPECT_EQ(TimeZoneBoxText("+0100"), "GMT + 01:00");
    EXPECT_EQ(TimeZoneSlotFromBox("GMT - 03:30"), "-0330");
    // Box text and slot convert into each other without loss, also for a zone with odd minutes
    // such as +0545.
    EXPECT_EQ(TimeZoneSlotFromBox(TimeZoneBoxText("+0545")), "+0545");
    // Anything else stores no zone rather than stray characters.
    for (const char* text : {"", "GMT", "GMT +01:00", "UTC + 01:00", "GMT ? 01:00", "GMT + 1:00 ", "GMT + 0a:00"})
        EXPECT_EQ(TimeZoneSlotFromBox(text), "") << text;
}

}  // namespace
