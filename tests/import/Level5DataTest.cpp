// The end of a chosen dive's import: the values kept for the profile conversion, the level-5 answers of the
// dive and the diver's enrolment update, offered on File-Open and checked by the diver dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7State.h"
#include "dl7/ImportStaging.h"
#include "dl7/KelDL7forPlg.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/dl7/Level5Values.h"
#include "import/roads/EnrolmentServices.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace {

// The text is compared whole, so its spacing and accents count. The name is family first, then
// given, and 05/03/2026 is the first eight digits of the staged anamnesis stamp, 20260305093000,
// turned round.
const char kOfferIt[] =
    "Vuoi aggiornare i dati di iscrizione del sub Rossi Anna usando quelli indicati nel file DL7 (level 5) del giorno "
    "05/03/2026?\n\nIl programma verrà chiuso automaticamente ed occorrerà poi riavviarlo.";

// Stages an import of two dives in the shared program state. Finish then runs the end of the
// import for one of them, and the tests read the outcome back from that same state, the text
// window's caption, the recorded dialogs, the logged hook calls and the marker file. A test
// changes the staging before it calls Finish, and queues dialog answers before the run that will
// ask.
class Level5DataTest : public PelagorTest {
protected:
    void SetUp() override {
        // The base part goes first because the lines below already use its documents folder and
        // scratch paths.
        PelagorTest::SetUp();
        // Pinned so that number texts such as "18.5" do not depend on a separator set elsewhere.
        vcl::SetDecimalSeparator('.');
        // The form's memo is the buffer through which the marker is written, so the form has to
        // exist before an offer is accepted. TearDown deletes it.
        vcl::Application().CreateForm(GraficFormRileva);
        InstallSurveysChartBuffer();
        shared::ProgramPaths& paths = shared::State().ProgramPaths;
        paths.DocumentsFolder = documentsDir;
        paths.DataFolder = Scratch("data");
        vcl::ForceDirectories(paths.DataFolder);
        dl7::ImportStaging& s = staging();
        // Two dives, so that a test can finish one that is not the first.
        s.DiveCount = 2;
        // The level text stands between other characters on purpose: it has to be found inside the
        // field, not matched against the whole of it.
        s.ApplicationReserved = "x DL7 (level 5) y";
        s.UniversalID = "MARw22";
        // The date the offer falls back on when the anamnesis stamp is empty; it then shows
        // 01/01/2026.
        s.FileCreationDateTime = "20260101120000";
        s.DiverAnamnesisModification = "20260305093000";
        s.DiverNameFamilyName = "Rossi";
        s.DiverNameGivenName = "Anna";
        s.DiverDateOfBirth = "19650423";
        // The name the import is expected to build from the staged diver: family name, given name,
        // and the birth date 19650423 written as 1965-04-23. It must follow any change to the
        // three staged values.
        marker = paths.DataFolder + "/Upd Rossi Anna 1965-04-23.txt";
        imports::State().Main.DiveStartStamp = kStart;
        // The data set's writer lies above the import: here its call is only logged.
        EnrolmentServices().WriteEnrollmentXml = [](const std::string& name) {
            // Called looks for this exact text, so the hook name, one space and the path have to
            // stay in this form.
            NoWindowInstalled("WriteEnrollmentXml " + name);
        };
    }
    // The forms are global pointers, so they are set to null after deletion and the next test does
    // not meet a dangling one. SelectForm is created by one test only; for the others the delete
    // acts on null and does nothing.
    void TearDown() override {
        delete GraficFormRileva;
        GraficFormRileva = nullptr;
        delete SelectForm;
        SelectForm = nullptr;
        PelagorTest::TearDown();
    }
    // A reference to the live staging, not a copy: what a test assigns through it is what the next
    // Finish reads.
    static dl7::ImportStaging& staging() { return dl7::State().ImportArea.Staging; }
    // Takes the dive number counted from one, as the import does, and turns it into the array
    // index: dive 1 is element 0. A number below one would wrap round to a huge index.
    static dl7::StagedDive& dive(int n = 1) { return staging().Dives[static_cast<std::size_t>(n - 1)]; }
    // Gives a writable reference, which lets tests plant an old value and see whether the import
    // replaces or keeps it.
    static std::string& detail(int n) { return dl7::State().DiveDetailsDl7.Text(n); }
    static constexpr const char* kStart = "2026-03-02 10-00-00";
    // The profile conversion ran: the text window is captioned with the dive it built.
    static bool Converted() {
        const std::string& caption = TextFormCaption();
        // The stamp has 19 characters, and the caption must be longer, so a bare stamp does not
        // count. The length test also comes first because the subtraction is unsigned and would
        // wrap on a shorter caption.
        return caption.size() > 19 && caption.substr(caption.size() - 19) == kStart;
    }
    static bool Called(const std::string& call) {
        const auto& calls = UnsetHookCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Runs the last step of the import for dive n, counted from one. The language is set on each
    // call, so leaving it out goes back to index 0, Italian, whatever an earlier call used. A
    // false result fails the test but does not stop it.
    static void Finish(int n, int language = 0) {
        shared::State().Language.LanguageIndex = language;
        DiveLogRun run;
        run.DiveIndex = n;
        EXPECT_TRUE(FinishSelectedDive(run));
    }
    // The enrolment step runs only with a fillable form in the documents folder.
    void InstallForm() const { WriteText(documentsDir + "/Iscrizione.pdf", "%PDF"); }
    // Full path of the enrolment marker expected for the staged diver; set in SetUp, since the
    // data folder is known only then.
    std::string marker;
};

}  // namespace

// Shows which results depend on level 5 and which do not. Tank volume, water temperature, belt and
// the conversion are expected in all four cases; the source application and the ballast answer are
// filled only if the file both declares level 5 and comes from an accepted sender.
TEST_F(Level5DataTest, EveryDiveKeepsItsProfileValuesAndReachesTheProfileConversion) {
    const struct {
        const char* name;
        std::function<void(dl7::ImportStaging&)> change;
        const char* source;
    } cases[] = {
        {"accepted", [](dl7::ImportStaging&) {}, "MARw22"},
        {"other sender", [](dl7::ImportStaging& s) { s.UniversalID = "PLGw03"; }, ""},
        {"no level 5", [](dl7::ImportStaging& s) { s.ApplicationReserved = "DL7 (level 3)"; }, ""},
        {"second sender", [](dl7::ImportStaging& s) { s.UniversalID = "DVSw01"; }, "DVSw01"},
    };
    for (const auto& c : cases) {
        // The log, the caption and the source outlive a run. Without clearing them, a case could
        // pass on what the previous one left behind.
        UnsetHookCalls().clear();
        SetTextFormCaption("");
        imports::State().Main.Level5SourceApplication.clear();
        // A planted value: a file not accepted as level 5 must leave it alone, while an accepted
        // one overwrites it with "8 kg".
        detail(dl7::BallastText) = "kept";
        // Filled beforehand so that the empty label checked after the run proves that the run
        // cleared it.
        FileState().ImportedDiveLabel = "2026-01-02 10-30-00";
        // A full copy, put back at the end of the case. It undoes the sender or level change as
        // well as the dive values, so the cases do not build on one another.
        dl7::ImportStaging saved = staging();
        c.change(staging());
        dive().TankVolume = "15";
        dive().MinWaterTemperature = "";
        dive().DiverWeightBeltKg = "8";
        Finish(1);
        EXPECT_EQ(imports::State().Main.SelectedDiveTankVolume, "15") << c.name;
        EXPECT_EQ(imports::State().Main.SelectedDiveMinWaterTemperature, "") << c.name;
        EXPECT_EQ(imports::State().Main.SelectedDiveWeightBelt, "8") << c.name;
        EXPECT_EQ(imports::State().Main.Level5SourceApplication, c.source) << c.name;
        // An empty source marks a file that was not accepted, which is why it also decides which
        // ballast is expected.
        EXPECT_EQ(detail(dl7::BallastText), *c.source ? "8 kg" : "kept") << c.name;
        EXPECT_TRUE(Converted()) << c.name;
        EXPECT_EQ(FileState().ImportedDiveLabel, "") << c.name;
        staging() = saved;
    }
    // Diagnostic mode is not switched on here and no enrolment form is installed, so the enrolment
    // step has to stay silent.
    EXPECT_TRUE(vcl::modal::Records().empty());
}

// Follows the staged values into the dive's answers: first belt and ventilation with their
// formatting, then a belt that cannot be converted, then the codes, flags and free texts.
TEST_F(Level5DataTest, TheLevel5AnswersOfTheDive) {
    const struct {
        const char* belt;
        const char* ventilation;
        int language;
        const char* keptBelt;
        const char* keptVentilation;
    } cases[] = {
        {"8", "", 0, "8 kg", "20,00"},       {"0", "0", 1, "", "20.00"},    {"", "18.5", 0, "", "18,50"},
        {"12", "18.5", 1, "12 kg", "18.50"}, {"0.0", "22", 2, "", "22,00"},
    };
    for (const auto& c : cases) {
        dive().DiverWeightBeltKg = c.belt;
        dive().DiverVentilationLMin = c.ventilation;
        Finish(1, c.language);
        EXPECT_EQ(detail(dl7::BallastText), c.keptBelt) << c.belt;
        EXPECT_EQ(imports::State().Main.CurrentDiveValues[ImmCorStrVentilazioneMedia], c.keptVentilation)
            << c.ventilation;
    }

    // A belt beyond any integer is reported and not taken; the dive is still converted.
    vcl::modal::ClearRecords();
    // The answer is queued before the run because the message comes up inside Finish.
    vcl::modal::Answer(vcl::mrOk);
    // Fourteen digits, about 20 trillion, where a 32-bit integer ends at 2,147,483,647.
    dive().DiverWeightBeltKg = "20230501083000";
    Finish(1);
    EXPECT_EQ(detail(dl7::BallastText), "");
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "'20230501083000' is not a valid integer value");
    EXPECT_TRUE(Converted());
    // Back to a belt that counts as none; the long number would bring up its message again in the
    // next run.
    dive().DiverWeightBeltKg = "0.0";

    dl7::StagedDive& d = dive();
    // The mouthpiece is kept as its code and the height as a bare number, unlike the belt, which
    // gets its unit.
    d.Mouthpiece = "2";
    d.DiverHeightCm = "180";
    d.FlagProbSharedAir = "1";
    d.FlagProbEqualization = "0";  // any content marks the problem
    // The two "other" fields carry a description, and their text is kept as it stands instead of
    // being reduced to "1".
    d.FlagProbOtherProblem = "crampi";
    d.FlagMalfFins = "x";
    d.FlagMalfOtherMalfunction = "cinghia";
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    details.FlagProbRapidAscent = "Risalita veloce";  // from the summary's converter: the flag overrides it
    Finish(1);
    EXPECT_EQ(detail(dl7::MouthpieceText), "2");
    // Nothing was staged for this answer, so it stays empty although the mouthpiece itself is set.
    EXPECT_EQ(detail(dl7::MouthpieceProblemsText), "");
    EXPECT_EQ(detail(dl7::HeightText), "180");
    EXPECT_EQ(details.FlagProbSharedAir, "1");
    EXPECT_EQ(details.FlagProbEqualization, "1");
    EXPECT_EQ(details.FlagProbRapidAscent, "");
    EXPECT_EQ(details.FlagProbOtherProblem, "crampi");
    EXPECT_EQ(details.FlagMalfFins, "1");
    EXPECT_EQ(details.FlagMalfMouthpiece, "");
    EXPECT_EQ(details.FlagMalfOtherMalfunction, "cinghia");
}

// A staged class has the form drug*dose, and only the part before the star is kept:
// "Cetirizina*10mg" gives "Cetirizina". A class that names a drug also empties the joined
// medication, which would otherwise stand beside it. A class with nothing staged keeps its old
// text.
TEST_F(Level5DataTest, MedicationClassesKeepTheDrugAndReplaceTheJoinedMedication) {
    const struct {
        const char* name;
        std::function<void(dl7::StagedDive&)> stage;
        const char* allergy;
        const char* pain;
        const char* medication;
    } cases[] = {
        {"drug and dose", [](dl7::StagedDive& d) { d.AntiAllergy = "Cetirizina*10mg"; }, "Cetirizina", "old", ""},
        {"dose only, last", [](dl7::StagedDive& d) { d.AntiPainRelief = "*5"; }, "old", "", "Aspirina"},
        {"dose only, then a drug",
         [](dl7::StagedDive& d) {
             // "*5" leaves the first class empty and the search goes on: the drug found in the
             // later class still clears the joined medication.
             d.AntiAllergy = "*5";
             d.AntiPainRelief = "Paracetamolo";
         },
         "", "Paracetamolo", ""},
        {"no class", [](dl7::StagedDive&) {}, "old", "old", "Aspirina"},
    };
    for (const auto& c : cases) {
        // A fresh dive for each case, since a class staged by the previous one would otherwise
        // still be there.
        dive() = dl7::StagedDive{};
        c.stage(dive());
        detail(dl7::FirstMedicationClassText) = "old";
        // The class texts lie one after another from the first index; the pain relief class is 13
        // places after the allergy class.
        detail(dl7::FirstMedicationClassText + 13) = "old";
        detail(dl7::MedicationText) = "Aspirina";
        Finish(1);
        EXPECT_EQ(detail(dl7::FirstMedicationClassText), c.allergy) << c.name;
        EXPECT_EQ(detail(dl7::FirstMedicationClassText + 13), c.pain) << c.name;
        EXPECT_EQ(detail(dl7::MedicationText), c.medication) << c.name;
    }
}

// Three runs, each lacking just one of the three conditions, so a check dropped from the import
// shows up as an unexpected dialog.
TEST_F(Level5DataTest, TheEnrolmentStepNeedsAFormDiagnosticModeAndTheFirstDive) {
    shared::State().DiagnosticMode = true;
    Finish(1);  // no form installed
    InstallForm();
    Finish(2);  // not the first dive
    shared::State().DiagnosticMode = false;
    Finish(1);
    EXPECT_TRUE(vcl::modal::Records().empty());
    // A run that does not qualify must not use up the offer, which is made once per File-Open.
    EXPECT_FALSE(imports::State().EnrolmentUpdateOffered);
}

// Accepting the offer has three effects: the data set is written, the marker records the file's
// stamp, and the program is asked to close. The closing is only a request, so the same run still
// reaches the profile conversion.
TEST_F(Level5DataTest, TheOfferWritesTheDataSetAndTheMarkerAndClosesTheProgram) {
    shared::State().DiagnosticMode = true;
    InstallForm();
    vcl::modal::Answer(vcl::mrOk);
    Finish(1);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, kOfferIt);
    EXPECT_TRUE(Called("WriteEnrollmentXml " + documentsDir + "/EnrollmentIT.xml"));
    // The marker holds the staged anamnesis stamp unchanged plus a line end; the diver dialog's
    // check later compares that stamp with the file's.
    EXPECT_EQ(ReadText(marker), "20260305093000\r\n");
    // The memo must be left empty after use, because a memo with lines in it counts as busy the
    // next time.
    EXPECT_EQ(GraficFormRileva->Memo.Lines().Count(), 0);
    EXPECT_TRUE(imports::State().Requests.CloseProgramRequested);
    EXPECT_TRUE(Converted());

    // Once per File-Open.
    Finish(1);
    // No second answer is queued: the count stays at one because the first run marked the offer as
    // made.
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
}

TEST_F(Level5DataTest, TheOfferInEachLanguageAndItsFileDate) {
    shared::State().DiagnosticMode = true;
    InstallForm();
    const struct {
        int language;
        const char* anamnesis;
        const char* text;
    } cases[] = {
        {0, "",
         "Vuoi aggiornare i dati di iscrizione del sub Rossi Anna usando quelli indicati nel file DL7 (level 5) "
         "del giorno 01/01/2026?\n\nIl programma verrà chiuso automaticamente ed occorrerà poi riavviarlo."},
        {0, "202603050930",
         "Vuoi aggiornare i dati di iscrizione del sub Rossi Anna usando quelli indicati nel file DL7 (level 5) del "
         "giorno 202603050930?\n\nIl programma verrà chiuso automaticamente ed occorrerà poi riavviarlo."},
        {1, "20260305093000",
         "Do you want to import the enrollmente data in the DL7 (level 5) file?\n\nThe program will be closed and it "
         "will be necessary restart it."},
        {2, "20260305093000",
         "Vous souhaitez importer les données d'inscription dans ce fichier DL7 (level 5)?\n\nLe programme se "
         "fermera automatiquement et il faudra ensuite le redémarrer."},
    };
    for (const auto& c : cases) {
        // Clears the mark left by the previous row; without this only the first row would get a
        // dialog.
        imports::State().EnrolmentUpdateOffered = false;
        staging().DiverAnamnesisModification = c.anamnesis;
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrCancel);
        Finish(1, c.language);
        ASSERT_EQ(vcl::modal::Records().size(), 1u);
        EXPECT_EQ(vcl::modal::Records()[0].text, c.text);
    }
    // Cancel: no data set, no marker, no close.
    EXPECT_FALSE(Called("WriteEnrollmentXml " + documentsDir + "/EnrollmentIT.xml"));
    EXPECT_FALSE(vcl::FileExists(marker));
    EXPECT_FALSE(imports::State().Requests.CloseProgramRequested);
}

// One line in the memo is enough to make the buffer count as in use. The marker is then given up,
// but the accepted offer still ends in a request to close.
TEST_F(Level5DataTest, ABusyBufferWritesNoMarkerButTheProgramStillCloses) {
    shared::State().DiagnosticMode = true;
    InstallForm();
    GraficFormRileva->Memo.Lines().Add("in use");
    // Two answers, used in order: the first accepts the offer, the second dismisses the message
    // about the busy buffer.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Finish(1);
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    EXPECT_EQ(vcl::modal::Records()[1].text, "GraficFormRilevaForm attualmente utilizzata da un altro processo");
    EXPECT_FALSE(vcl::FileExists(marker));
    EXPECT_TRUE(imports::State().Requests.CloseProgramRequested);
    // The line that was there before must survive: a busy buffer is neither cleared nor written
    // to.
    EXPECT_EQ(GraficFormRileva->Memo.Lines().Count(), 1);
}

// With ImportingDives set, the enrolment step compares the marker's stamp with the file's instead
// of making the offer. An equal stamp removes the marker, an older one brings the message, and a
// missing marker is read as fourteen zeros.
TEST_F(Level5DataTest, TheDiverDialogsCheckReadsTheMarker) {
    shared::State().DiagnosticMode = true;
    imports::State().ImportingDives = true;
    InstallForm();

    // The file's own stamp: updated, the marker goes.
    WriteText(marker, "20260305093000\r\n");
    Finish(1);
    EXPECT_FALSE(vcl::FileExists(marker));
    // The value 1 marks the check as done, and later runs skip it until it is set back to 0.
    EXPECT_EQ(imports::State().Main.EnrolmentCheckDone, 1);
    EXPECT_TRUE(vcl::modal::Records().empty());

    // An older stamp: told once per opening of the diver.
    imports::State().Main.EnrolmentCheckDone = 0;
    WriteText(marker, "20260101000000\r\n");
    // One answer for two runs: the first run shows the message and sets the mark, so the second
    // has nothing to ask.
    vcl::modal::Answer(vcl::mrCancel);
    Finish(1, 1);
    Finish(1, 1);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "The diver enrollment data of Rossi Anna is not updated.");
    // The marker stays while the data is out of date, so the check can be made again at the next
    // opening of the diver.
    EXPECT_TRUE(vcl::FileExists(marker));
    EXPECT_EQ(imports::State().Main.EnrolmentCheckDone, 1);

    // No marker and an empty stamp: the zeros count as updated, but there is nothing to delete.
    vcl::DeleteFile(marker);
    // With no stamp in the file, the zeros read for the missing marker are not older, so the check
    // takes the branch that deletes the marker and reports that it could not.
    staging().DiverAnamnesisModification.clear();
    imports::State().Main.EnrolmentCheckDone = 0;
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    Finish(1);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "File " + marker + " not deleted.");
    // A failed deletion does not count as a completed check, so the next run tries again.
    EXPECT_EQ(imports::State().Main.EnrolmentCheckDone, 0);
    EXPECT_FALSE(imports::State().Requests.CloseProgramRequested);
}

// The Italian and French wording of the message; the English one is covered with the marker's own
// test. The mark is reset for each row, or the second language would never be shown.
TEST_F(Level5DataTest, TheNotUpdatedMessageInEachLanguage) {
    shared::State().DiagnosticMode = true;
    imports::State().ImportingDives = true;
    InstallForm();
    const struct {
        int language;
        const char* text;
    } cases[] = {
        {0,
         "I dati di iscrizione del sub Rossi Anna non sono aggiornati.\n\nProvvedi ad aggiornarli prima di "
         "continuare."},
        {2, "Les donnèes d'inscription du plongeur Rossi Anna ne sont pas mise à jour."},
    };
    for (const auto& c : cases) {
        imports::State().Main.EnrolmentCheckDone = 0;
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        Finish(1, c.language);  // no marker: fourteen zeros, older than the file's stamp
        ASSERT_EQ(vcl::modal::Records().size(), 1u);
        EXPECT_EQ(vcl::modal::Records()[0].text, c.text);
    }
}

// The diver's names come from the imported file and become part of a file name. Slashes,
// backslashes and double dots are refused with an empty path, while spaces inside a name are
// allowed, so "De Luca" and "Maria Pia" pass.
TEST_F(Level5DataTest, NamesFromTheFileNeverLeadTheMarkerOutOfItsFolder) {
    const struct {
        const char* family;
        const char* given;
        bool safe;
    } cases[] = {
        {"Rossi", "Anna", true},     {"De Luca", "Maria Pia", true}, {"../../etc", "x", false},
        {"Rossi/..", "Anna", false}, {"Rossi", "A\\nna", false},     {"..", "", false},
        {"Rossi", "Anna..", false},
    };
    for (const auto& c : cases) {
        staging().DiverNameFamilyName = c.family;
        staging().DiverNameGivenName = c.given;
        const std::string path = EnrolmentMarkerPath(staging(), "/data");
        // An empty path is the only sign of refusal, so callers have to test for it before they
        // open or write anything.
        EXPECT_EQ(!path.empty(), c.safe) << c.family << " " << c.given;
        if (c.safe) {
            EXPECT_EQ(path, std::string("/data/Upd ") + c.family + " " + c.given + " 1965-04-23.txt");
        }
    }

    // Such a file is refused before anything is asked or written.
    shared::State().DiagnosticMode = true;
    InstallForm();
    staging().DiverNameFamilyName = "../x";
    // Has to exist before the run, since it gathers what is reported while it is alive.
    CollectedFindings found;
    Finish(1);
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Kind, FindingKind::RefusedInput);
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_FALSE(imports::State().Requests.CloseProgramRequested);
    // A refused name stops only the enrolment step; the dive itself is still imported.
    EXPECT_TRUE(Converted());
}

// Takes one file the whole way: reading it fills the staging, the summary lists it in the window,
// and the finish stores its answers. The order matters, because the finish overrides some of what
// the summary leaves in the dive's details.
TEST_F(Level5DataTest, AHandMadeLevel5FileIsSummarisedAndItsAnswersKept) {
    std::string bytes;
    ASSERT_TRUE(vcl::ReadFileBytes(PELAGOR_TEST_DATA_DIR "/import/summary/level5.zxl", bytes));
    vcl::TStringList lines;
    lines.SetText(bytes);
    // The constructor does the reading, so the staging can be checked straight after it. The text
    // comes from the lines, not from the scratch path.
    dl7::KelDL7forPlg reader(Scratch("level5.zxl"), lines);
    ASSERT_TRUE(staging().StagingValid);
    ASSERT_EQ(staging().DiveCount, 1);
    vcl::Application().CreateForm(SelectForm);
    // Writes the summary in one language and returns a copy of the window's rows, so a result
    // stays valid when the next call fills the window again.
    const auto summary = [](int language) {
        shared::State().Language.LanguageIndex = language;
        DiveLogRun run;
        run.DiveIndex = 1;
        WriteSelectedDiveSummary(run);
        return SelectForm->RichEditSelect.Lines().Lines();
    };

    // The 88 rows in their order, counted from zero. The table of other languages picks rows by
    // these numbers, so a row added or removed here shifts the numbers after it: the dive computer
    // is row 17, the closing time zone row 87.
    const std::vector<std::string> italian = {"Data immersione: 02/03/2026",
                                              "Ora immersione: 10:00:00\"",
                                              "Fuso orario: +0100",
                                              "Intervallo di campionamento: 10\"",
                                              "Temperatura dell'aria: 24,00 °C",
                                              "Capacità bombola: 15 L",
                                              "Numero totale di campionamenti: 2",
                                              "Profondità massima:  12,0 m",
                                              "Data emersione: 02/03/2026",
                                              "Ora emersione: 10:40:00\"",
                                              "Tempo totale: 00:40'",
                                              "Temperatura minima dell'acqua: 16,00 °C",
                                              "Miscela iniziale: NN32",
                                              "Pressione massima: 200 bar",
                                              "Pressione minima: 150 bar",
                                              "Consumo: 50 bar",
                                              "Miscela finale: NN32",
                                              "Computer subacqueo: MARES TUTOR",
                                              "Numero di serie: SN7",
                                              "Numero tessera KEL: 0001",
                                              "Cognome: Rossi",
                                              "Nome: Anna",
                                              "Data di nascita: 23/04/1965",
                                              "Località di nascita: Genova",
                                              "Sesso: F",
                                              "Via: Via Po 1",
                                              "Città: Torino",
                                              "Cap: 10100",
                                              "Nazione: IT",
                                              "Indirizzo Email: anna@example.it",
                                              "Obiettivo: Studio",
                                              "Programma: Ricreativo",
                                              "Ambiente: Mare",
                                              "Partenza: Barca",
                                              "Pianificazione: Computer",
                                              "Tabelle: Buhlmann",
                                              "Muta: Umida",
                                              "Attrezzatura: Normale",
                                              "Fonte di gas: Bombola",
                                              "Gas respirato: Nitrox",
                                              "Decompressione: Sosta di sicurezza",
                                              "Medicinali prima: Aspirina",
                                              "Visibilità: >10 mt",
                                              "Corrente: Leggera",
                                              "Stato di riposo: Riposato",
                                              "Alcol prima: No",
                                              "Esercizio fisico prima: Leggero",
                                              "Condizione termica: Adeguata",
                                              "Sforzo: Moderato",
                                              "Problema principale: Esaurimento Aria",
                                              "Problemi di compensazione: 0",
                                              "Problemi di condivisione aria: 1",
                                              "Problema non in elenco: crampi",
                                              "Problema principale alle attrezzature: Pinne",
                                              "Problemi alle pinne: 1",
                                              "Sintomi: Si",
                                              "Esposizione ad alta quota: No",
                                              "Descrizione dei sintomi: prurito",
                                              "Età: 35 anni",
                                              "Attività: 10 anni",
                                              "Immersioni totali: 200",
                                              "Immersioni negli ultimi 5 anni: 50",
                                              "Immersioni negli ultimi 12 mesi: 20",
                                              "Altezza: 170 cm",
                                              "Peso: 65 kg",
                                              "Cintura di zavorra: 6 kg",
                                              "Ventilazione: 18.5 lt/'",
                                              "Tipo di immersione: notturna",
                                              "Boccaglio: Standard",
                                              "Problemi al boccaglio: Nessuno",
                                              "Commenti: ok",
                                              "Osservazioni del ricercatore: bolle basse",
                                              "File doppler (0 min): rec0.wav",
                                              "Livello di bolle (0 min): KM1",
                                              "Valore numerico (0 min): 1",
                                              "Nazione: Italia",
                                              "Regione: Liguria",
                                              "Provincia: GE",
                                              "Comune: Camogli",
                                              "Porto: Porto",
                                              "Latitudine: 44.3",
                                              "Longitudine: 9.1",
                                              "Altezza slm: 0x1000 m",
                                              "Punto d'immersione: Punta Chiappa",
                                              "Distanza dal porto: 2 miglia",
                                              "Forza del vento (Beaufort): 4 Vento moderato",
                                              "Altezza delle onde (Douglas): 1 m",
                                              "Fuso orario: +0100"};
    EXPECT_EQ(summary(0), italian);
    // The same rows in the other languages: the labels and the coded answers follow the language.
    const struct {
        int language;
        std::size_t row;
        const char* text;
    } rows[] = {
        {1, 0, "Date leave surface: 02/03/2026"},
        {1, 17, "Dive computer: MARES TUTOR"},
        {1, 30, "Purpose: Student"},
        {1, 45, "Alcohol before dive: No"},
        {1, 87, "Time zone: +0100"},
        {2, 4, "Température de l'air: 24,00 °C"},
        {2, 30, "Objectif: Etude"},  // the day form list's item of the code, in French too
        {2, 49, "Problèmes: Epuisement de l'air"},
        {2, 85, "Force du vent (Beaufort): 4 Vent modere'"},
    };
    for (const auto& r : rows) {
        const std::vector<std::string> shown = summary(r.language);
        // Stops the test before a row is read by its number from a list that is too short.
        ASSERT_EQ(shown.size(), italian.size()) << r.language;
        EXPECT_EQ(shown[r.row], r.text) << r.language << " " << r.row;
    }

    // The loop ended in French. This run puts the language and the texts left by the summary back
    // to Italian, which the finish below relies on: it is called directly, without the helper that
    // sets the language, and "Studio" and "18,50" are expected.
    summary(0);
    DiveLogRun run;
    run.DiveIndex = 1;
    EXPECT_TRUE(FinishSelectedDive(run));
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    EXPECT_EQ(imports::State().Main.Level5SourceApplication, "MARw22");
    EXPECT_EQ(imports::State().Main.RecordedDiveComputerModel, "MARES TUTOR");
    EXPECT_EQ(imports::State().Main.CurrentDiveValues[ImmCorStrVentilazioneMedia], "18,50");
    EXPECT_EQ(imports::State().Main.SelectedDiveTankVolume, "15");
    EXPECT_EQ(detail(dl7::BallastText), "6 kg");
    EXPECT_EQ(detail(dl7::HeightText) + "/" + detail(dl7::WeightText), "170/65");
    // Stored as codes, though the summary shows the same two answers as "Standard" and "Nessuno".
    EXPECT_EQ(detail(dl7::MouthpieceText) + "/" + detail(dl7::MouthpieceProblemsText), "1/1");
    // The flags of the file replace what the main problem and malfunction marked in the summary.
    EXPECT_EQ(details.FlagProbOutOfAir, "");
    // Two flags joined into one text. Equalization is "0" in the file, as the summary shows, but
    // any content marks the problem, so it is kept as "1".
    EXPECT_EQ(details.FlagProbEqualization + details.FlagProbSharedAir, "11");
    EXPECT_EQ(details.FlagProbOtherProblem, "crampi");
    EXPECT_EQ(details.FlagMalfFins, "1");
    EXPECT_EQ(detail(dl7::FirstMedicationClassText), "Cetirizina");
    // The summary still showed "Aspirina"; the drug found in the allergy class has replaced it.
    EXPECT_EQ(detail(dl7::MedicationText), "");
    EXPECT_EQ(detail(dl7::PurposeText), "Studio");
    EXPECT_EQ(detail(dl7::SymptomsDescriptionText), "prurito");
}
