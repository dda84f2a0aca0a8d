// The end of the chosen dive's import: the values the profile conversion reads, the level-5 answers of the
// dive for the dive form and the DL7 writers, the diver's enrolment update from the file's first dive, and the
// profile conversion itself.
#include "import/Level5Data.h"

#include <array>

#include "common/BufferForms.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/DiveLogPhases.h"
#include "import/DiveLogSummary.h"
#include "import/EnrolmentServices.h"
#include "import/ImportFileState.h"
#include "import/ImportState.h"
#include "import/ProfileColumns.h"
#include "profile/GraficFormRileva.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

namespace imports {

namespace {

const std::string kBufferBusy = "GraficFormRilevaForm attualmente utilizzata da un altro processo";

// Builds the diver's part of the marker name, such as "Family Given 1970-05-12" from a birth date
// of "19700512". The same key is used when the marker is written and when it is looked up, so
// changing its form would orphan markers already on disk.
std::string DiverKey(const dl7::ImportStaging& s) {
    const std::string& birth = s.DiverDateOfBirth;
    const auto part = [&birth](std::size_t from, std::size_t count) {
        // substr throws when it starts beyond the end, so a short or empty date gives empty parts:
        // no date at all ends the key with "--".
        return from < birth.size() ? birth.substr(from, count) : std::string();
    };
    return s.DiverNameFamilyName + " " + s.DiverNameGivenName + " " + part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2);
}

// The marker goes through the surveys chart's memo, one of the program's shared line buffers; without that
// window (a run with no frame) a list of its own stands in.
vcl::TStrings& MarkerBuffer(vcl::TStringList& scratch) {
    // The result may refer to the scratch list, so callers keep that list alive as long as they
    // use the buffer.
    return GraficFormRileva != nullptr ? GraficFormRileva->Memo.Lines() : scratch;
}

// Copies the staged dive into two places: the import members and the DL7 dive details. The caller
// has already checked that the file is an accepted level-5 file and that the dive exists.
void CopyLevel5Values(const dl7::ImportStaging& staging, const dl7::StagedDive& dive) {
    ImportMainMembers& main = State().Main;
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    main.Level5SourceApplication = staging.UniversalID;

    // Decimal mark of the current language: a point for English, a comma for Italian and French.
    const std::string mark = Slots(",", ".", ",");
    std::string& belt = details.Text(dl7::BallastText);
    // An absent or zero weight leaves the text empty rather than "0 kg"; a staged "6" becomes "6
    // kg".
    if (dive.DiverWeightBeltKg.empty() || StagedFloat(dive.DiverWeightBeltKg) == 0)
        belt.clear();
    else
        belt = std::to_string(TextToInt(dive.DiverWeightBeltKg, "")) + " kg";

    // Without a positive staged ventilation the dive gets the default 20, written as "20,00" or
    // "20.00" according to the language.
    if (!dive.DiverVentilationLMin.empty() && StagedFloat(dive.DiverVentilationLMin) > 0)
        main.CurrentDiveValues[ImmCorStrVentilazioneMedia] = FormatNumberText(dive.DiverVentilationLMin, 5, 2, mark);
    else
        main.CurrentDiveValues[ImmCorStrVentilazioneMedia] = "20" + mark + "00";

    details.Text(dl7::MouthpieceText) = dive.Mouthpiece;
    details.Text(dl7::MouthpieceProblemsText) = dive.MouthpieceProblems;
    details.Text(dl7::HeightText) = dive.DiverHeightCm;
    details.Text(dl7::WeightText) = dive.DiverWeightKg;

    // Any content of a flag marks its problem, "0" included.
    const auto flag = [](const std::string& staged) { return std::string(staged.empty() ? "" : "1"); };
    // The order is part of the result: entry i goes to FirstProblemText + i, so FlagProbVertigo,
    // at index 2, lands two places after the first. Moving an entry here would mark a different
    // problem.
    const std::array<const std::string*, 11> problems = {
        &dive.FlagProbNone,        &dive.FlagProbEqualization, &dive.FlagProbVertigo,   &dive.FlagProbSeaSikness,
        &dive.FlagProbOutOfAir,    &dive.FlagProbBuovancy,     &dive.FlagProbSharedAir, &dive.FlagProbRapidAscent,
        &dive.FlagProbDecoMissing, &dive.FlagProbHeadache,     &dive.FlagProbOther};
    for (std::size_t i = 0; i < problems.size(); ++i)
        details.Text(dl7::FirstProblemText + static_cast<int>(i)) = flag(*problems[i]);
    details.FlagProbOtherProblem = dive.FlagProbOtherProblem;

    // Like the problems, these are matched to their texts by position, counted from
    // FirstMalfunctionText.
    const std::array<const std::string*, 12> malfunctions = {&dive.FlagMalfNone,
                                                             &dive.FlagMalfFaceMask,
                                                             &dive.FlagMalfFins,
                                                             &dive.FlagMalfWeightBelt,
                                                             &dive.FlagMalfBC,
                                                             &dive.FlagMalfThermalProtection,
                                                             &dive.FlagMalfDiveComputer,
                                                             &dive.FlagMalfDepthGauge,
                                                             &dive.FlagMalfPressureGauge,
                                                             &dive.FlagMalfBreathingApparatus,
                                                             &dive.FlagMalfMouthpiece,
                                                             &dive.FlagMalfOther};
    for (std::size_t i = 0; i < malfunctions.size(); ++i)
        details.Text(dl7::FirstMalfunctionText + static_cast<int>(i)) = flag(*malfunctions[i]);
    details.FlagMalfOtherMalfunction = dive.FlagMalfOtherMalfunction;

    // A class keeps the drug's name, without the dose written after a "*"; once a class is given, the joined
    // medication text of the summary gives way to the classes.
    const std::array<const std::string*, 14> classes = {
        &dive.AntiAllergy,      &dive.AntiBiotic,    &dive.AntiDepressant,       &dive.AntiEpilectic,
        &dive.AntiAsthma,       &dive.AntiBirth,     &dive.AntiPressure,         &dive.AntiCongest,
        &dive.AntiDiarrhea,     &dive.AntiFluCold,   &dive.AntiHeartCirculation, &dive.AntiDiabeticInsulin,
        &dive.AntiDiabeticOral, &dive.AntiPainRelief};
    std::string lastTaken;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (classes[i]->empty())
            continue;
        // "name*dose" becomes "name". Without a star, find returns npos and substr keeps the whole
        // text.
        lastTaken = classes[i]->substr(0, classes[i]->find('*'));
        details.Text(dl7::FirstMedicationClassText + static_cast<int>(i)) = lastTaken;
    }
    if (!lastTaken.empty())
        details.Text(dl7::MedicationText).clear();
}

// Turns a stamp such as "20240315102030" into "15/03/2024" for the question. The date of the last
// anamnesis change is preferred to the file's creation date, and a text shorter than 14 characters
// is returned as it stands.
std::string FileDate(const dl7::ImportStaging& staging) {
    std::string date =
        staging.DiverAnamnesisModification.empty() ? staging.FileCreationDateTime : staging.DiverAnamnesisModification;
    if (date.size() >= 14)
        date = date.substr(6, 2) + "/" + date.substr(4, 2) + "/" + date.substr(0, 4);
    return date;
}

// Offered once per File-Open: the enrolment data set written from the file, its stamp kept in the marker, and
// the program closed so that the next start takes the data set in.
void OfferEnrolmentUpdate(const dl7::ImportStaging& staging, const std::string& marker) {
    ImportState& state = State();
    // Set before asking, so a refusal also counts as the one offer.
    state.EnrolmentUpdateOffered = true;
    const std::string& family = staging.DiverNameFamilyName;
    const std::string& given = staging.DiverNameGivenName;
    const bool update = AskQuestion(Slots(
        "Vuoi aggiornare i dati di iscrizione del sub " + family + " " + given +
            " usando quelli indicati nel file DL7 (level 5) del giorno " + FileDate(staging) +
            "?\n\nIl programma verrà chiuso automaticamente ed occorrerà poi riavviarlo.",
        "Do you want to import the enrollmente data in the DL7 (level 5) file?\n\nThe program will be closed and it "
        "will be necessary restart it.",
        "Vous souhaitez importer les données d'inscription dans ce fichier DL7 (level 5)?\n\nLe programme se fermera "
        "automatiquement et il faudra ensuite le redémarrer."));
    if (!update)
        return;
    // Runs only after the user agrees; a refusal leaves neither a data set nor a marker.
    WriteEnrollmentXml(shared::State().ProgramPaths.DocumentsFolder + "/EnrollmentIT.xml");
    vcl::TStringList scratch;
    vcl::TStrings& buffer = MarkerBuffer(scratch);
    // The memo is shared with other code, so it is used only when free and cleared afterwards to
    // release it for the next user.
    if (BufferFree(buffer, kBufferBusy)) {
        buffer.Add(staging.DiverAnamnesisModification);
        if (!buffer.SaveToFile(marker))
            Report(MakeFinding(FindingKind::FailedOperation, "File " + marker + " not saved."));
        buffer.Clear();
    }
    // Requested whether or not the marker was saved. It is only a flag, so the rest of the import
    // still runs.
    state.Requests.CloseProgramRequested = true;
}

// While the diver dialog imports the file's dives: the marker's stamp tells whether the update was made.
void CheckEnrolmentUpdate(const dl7::ImportStaging& staging, const std::string& marker) {
    ImportMainMembers& main = State().Main;
    // Fourteen zeros compare lower than any real stamp, so a missing marker, or a buffer that is
    // busy, counts as an update not yet made.
    std::string stored = "00000000000000";
    if (vcl::FileExists(marker)) {
        vcl::TStringList scratch;
        vcl::TStrings& buffer = MarkerBuffer(scratch);
        if (BufferFree(buffer, kBufferBusy)) {
            buffer.LoadFromFile(marker);
            stored = buffer.Text();
            buffer.Clear();
        }
    }
    // The buffer's text keeps its line end, which sorts before every digit: an equal stamp is not older.
    if (!(stored < staging.DiverAnamnesisModification)) {
        // Reached when the stored stamp is at least as recent as the file's. The marker has then
        // served its purpose, and the check counts as done only if the deletion succeeds;
        // otherwise a later call compares again.
        if (vcl::DeleteFile(marker))
            main.EnrolmentCheckDone = 1;
        else if (shared::State().DiagnosticMode)
            ShowInformation("File " + marker + " not deleted.");
        return;
    }
    // This also covers the time after the marker was deleted: the next check finds no file, falls
    // back to the zeros and would otherwise warn about an update already made.
    if (main.EnrolmentCheckDone != 0)
        return;
    const std::string& family = staging.DiverNameFamilyName;
    const std::string& given = staging.DiverNameGivenName;
    // The answer is not used: the box only informs the user, and the import continues after either
    // button.
    AskQuestion(Slots("I dati di iscrizione del sub " + family + " " + given +
                          " non sono aggiornati.\n\nProvvedi ad aggiornarli prima di continuare.",
                      "The diver enrollment data of " + family + " " + given + " is not updated.",
                      "Les donnèes d'inscription du plongeur " + family + " " + given + " ne sont pas mise à jour."));
    main.EnrolmentCheckDone = 1;
}

// Chooses between the two halves of the enrolment update. File-Open offers the update and writes
// the marker; an import from the diver dialog later compares that marker with the file.
void KeepEnrolmentInStep(const dl7::ImportStaging& staging) {
    const shared::SharedState& shared = shared::State();
    const std::string& documents = shared.ProgramPaths.DocumentsFolder;
    bool formInstalled = false;
    for (const char* form : {"DiveFormIT.pdf", "EnrollmentIT.pdf", "Iscrizione.pdf"})
        formInstalled = formInstalled || vcl::FileExists(documents + "/" + form);
    ImportState& state = State();
    // Needs one of the three forms in the documents folder and diagnostic mode. The record of an
    // earlier offer blocks only File-Open, so the check during a dive import can still run on
    // later calls.
    if (!formInstalled || !shared.DiagnosticMode || (!state.ImportingDives && state.EnrolmentUpdateOffered))
        return;
    const std::string marker = EnrolmentMarkerPath(staging, shared.ProgramPaths.DataFolder);
    // An empty path means the name was refused, so the diver is told and neither half runs.
    if (marker.empty()) {
        const std::string key = DiverKey(staging);
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Il nome del sub nel file non può dare un nome di file: " + key,
                                 "The diver's name in the file cannot make a file name: " + key,
                                 "Le nom du plongeur dans le fichier ne peut pas donner un nom de fichier: " + key}));
        return;
    }
    if (state.ImportingDives)
        CheckEnrolmentUpdate(staging, marker);
    else
        OfferEnrolmentUpdate(staging, marker);
}

}  // namespace

// Gives a path such as "Upd Family Given 1970-05-12.txt" in the data folder, or an empty string
// when the name is refused.
std::string EnrolmentMarkerPath(const dl7::ImportStaging& staging, const std::string& dataFolder) {
    const std::string name = "Upd " + DiverKey(staging) + ".txt";
    // The name is made of text from the imported file, and ".." could lead out of the data folder.
    if (name.find("..") != std::string::npos)
        return std::string();
    return vcl::JoinPath(dataFolder, name);
}

// Both conditions must hold: the level-5 phrase may stand anywhere in the reserved text, but the
// application identifier must match exactly.
bool IsAcceptedLevel5File(const dl7::ImportStaging& staging) {
    return staging.ApplicationReserved.find("DL7 (level 5)") != std::string::npos &&
           (staging.UniversalID == "MARw22" || staging.UniversalID == "DVSw01");
}

// Completes the import of the chosen dive: it sets the values the conversion reads, adds the
// level-5 data where the file qualifies, and then converts the profile columns. It returns true on
// every path.
bool FinishSelectedDive(DiveLogRun& run) {
    const dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    // DiveIndex counts from 1, so dive 1 is Dives[0]. The file's count and the number of slots are
    // both checked, because a count above the slots would index past the array.
    if (run.DiveIndex >= 1 && run.DiveIndex <= staging.DiveCount && run.DiveIndex <= dl7::kDiveSlots) {
        const dl7::StagedDive& dive = staging.Dives[static_cast<std::size_t>(run.DiveIndex - 1)];
        ImportMainMembers& main = State().Main;
        // These three are set for any file, level 5 or not, and must be in place before the
        // conversion below.
        main.SelectedDiveTankVolume = dive.TankVolume;
        main.SelectedDiveMinWaterTemperature = dive.MinWaterTemperature;
        main.SelectedDiveWeightBelt = dive.DiverWeightBeltKg;
        if (IsAcceptedLevel5File(staging)) {
            CopyLevel5Values(staging, dive);
            // The enrolment data belong to the diver and not to one dive, so only the file's first
            // dive triggers the step.
            if (run.DiveIndex == 1)
                KeepEnrolmentInStep(staging);
        }
    }
    // The profile is converted whatever the enrolment step did; a close it requested comes with the timer.
    ProfileColumnsToGfs(run.DepthColumn, run.TemperatureColumn, run.PressureColumn, run.GasColumn,
                        run.TankVolumeColumn);
    // Cleared only after the conversion, so the label is still there while the profile is built.
    FileState().ImportedDiveLabel.clear();
    return true;
}

}  // namespace imports
