// The end of the chosen dive's import: the values the profile conversion reads, the level-5 answers of the
// dive for the dive form and the DL7 writers, the diver's enrolment update from the file's first dive, and the
// profile conversion itself.
#include "dl7/ImportStaging.h"
#include "import/dl7/Level5Values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/Reporter.h"
#include "common/SharedBuffers.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/Dl7Units.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/divelog/DiveLogSummary.h"
#include "import/divelog/ProfileColumns.h"
#include "import/dl7/Level5Values.h"
#include "import/roads/EnrolmentServices.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportQuestions.h"
#include "import/roads/ImportState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

namespace {

const std::string kBufferBusy = "GraficFormRilevaForm attualmente utilizzata da un altro processo";

// The marker goes through the surveys chart's memo, one of the program's shared line buffers; without that
// window (a run with no frame) a list of its own stands in.
vcl::TStrings& MarkerBuffer(vcl::TStringList& scratch) {
    vcl::TStrings* lines = SharedLines(BufferHooks().SurveysChartLines);
    return lines != nullptr ? *lines : scratch;
}

// Offered once per File-Open: the enrolment data set written from the file, its stamp kept in the marker, and
// the program closed so that the next start takes the data set in.
void OfferEnrolmentUpdate(const dl7::ImportStaging& staging, const std::string& marker) {
    ImportState& state = State();
    state.EnrolmentUpdateOffered = true;
    const std::string& family = staging.DiverNameFamilyName;
    const std::string& given = staging.DiverNameGivenName;
    const bool update = AskImportQuestion(Text3{
        "Vuoi aggiornare i dati di iscrizione del sub " + family + " " + given +
            " usando quelli indicati nel file DL7 (level 5) del giorno " + Level5FileDate(staging) +
            "?\n\nIl programma verrà chiuso automaticamente ed occorrerà poi riavviarlo.",
        "Do you want to import the enrollmente data in the DL7 (level 5) file?\n\nThe program will be closed and it "
        "will be necessary restart it.",
        "Vous souhaitez importer les données d'inscription dans ce fichier DL7 (level 5)?\n\nLe programme se fermera "
        "automatiquement et il faudra ensuite le redémarrer."});
    if (!update)
        return;
    WriteEnrollmentXml(shared::State().ProgramPaths.DocumentsFolder + "/EnrollmentIT.xml");
    vcl::TStringList scratch;
    vcl::TStrings& buffer = MarkerBuffer(scratch);
    if (BufferFree(buffer, kBufferBusy)) {
        buffer.Add(staging.DiverAnamnesisModification);
        if (!buffer.SaveToFile(marker))
            Report(MakeFinding(FindingKind::FailedOperation, "File " + marker + " not saved."));
        buffer.Clear();
    }
    state.Requests.CloseProgramRequested = true;
}

// While the diver dialog imports the file's dives: the marker's stamp tells whether the update was made.
void CheckEnrolmentUpdate(const dl7::ImportStaging& staging, const std::string& marker) {
    ImportMainMembers& main = State().Main;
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
    if (EnrolmentMarkerIsCurrent(stored, staging.DiverAnamnesisModification)) {
        if (vcl::DeleteFile(marker))
            main.EnrolmentCheckDone = 1;
        else if (shared::State().DiagnosticMode)
            Report(MakeFinding(FindingKind::FailedOperation, "File " + marker + " not deleted."));
        return;
    }
    if (main.EnrolmentCheckDone != 0)
        return;
    const std::string& family = staging.DiverNameFamilyName;
    const std::string& given = staging.DiverNameGivenName;
    AskImportQuestion(
        Text3{"I dati di iscrizione del sub " + family + " " + given +
                  " non sono aggiornati.\n\nProvvedi ad aggiornarli prima di continuare.",
              "The diver enrollment data of " + family + " " + given + " is not updated.",
              "Les donnèes d'inscription du plongeur " + family + " " + given + " ne sont pas mise à jour."});
    main.EnrolmentCheckDone = 1;
}

void KeepEnrolmentInStep(const dl7::ImportStaging& staging) {
    const shared::SharedState& shared = shared::State();
    const std::string& documents = shared.ProgramPaths.DocumentsFolder;
    bool formInstalled = false;
    for (const char* form : {"DiveFormIT.pdf", "EnrollmentIT.pdf", "Iscrizione.pdf"})
        formInstalled = formInstalled || vcl::FileExists(documents + "/" + form);
    ImportState& state = State();
    if (!formInstalled || !shared.DiagnosticMode || (!state.ImportingDives && state.EnrolmentUpdateOffered))
        return;
    const std::string marker = EnrolmentMarkerPath(staging, shared.ProgramPaths.DataFolder);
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

// A staged number as the file wrote it, with a decimal comma or point; false for a blank or no number (the
// summary has told the user about that one already).
bool StagedValue(const std::string& text, double& value) {
    std::string number = vcl::Trim(text);
    if (number.empty())
        return false;
    for (char& c : number)
        if (c == ',' || c == '.')
            c = vcl::DecimalSeparator();
    return vcl::TryStrToFloat(number, value) && std::isfinite(value);
}

// The tank volume and the water temperature the dive's header and trailer record: a profile whose samples
// carry none takes these rather than 0 l and 0 degrees.
void KeepRecordedTankAndWater(const dl7::ImportStaging& staging, const dl7::StagedDive& dive, ImportMainMembers& main) {
    double volume = 0;
    if (StagedValue(dive.TankVolume, volume) && volume > 0) {
        if (staging.TankVolumeUnit == "CF") {
            double pressure = 0;
            StagedValue(dive.MaximumTankPressure, pressure);
            volume = dl7::CubicFeetTankLitres(volume * 28.316846712, pressure);
        }
        main.SelectedDiveTankLitres = std::min(volume, dl7::kLargestTankLitres);
    }
    // The reader has already turned degrees Fahrenheit and kelvin into Celsius.
    double celsius = 0;
    if (StagedValue(dive.MinWaterTemperature, celsius))
        main.SelectedDiveWaterCelsius = celsius;
}

}  // namespace

bool FinishSelectedDive(DiveLogRun& run) {
    const dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    if (run.DiveIndex >= 1 && run.DiveIndex <= staging.DiveCount && run.DiveIndex <= dl7::kDiveSlots) {
        const dl7::StagedDive& dive = staging.Dives[static_cast<std::size_t>(run.DiveIndex - 1)];
        ImportMainMembers& main = State().Main;
        main.SelectedDiveTankVolume = dive.TankVolume;
        main.SelectedDiveMinWaterTemperature = dive.MinWaterTemperature;
        main.SelectedDiveWeightBelt = dive.DiverWeightBeltKg;
        KeepRecordedTankAndWater(staging, dive, main);
        // Stops come only with level-5 data: a dive without them takes none of an earlier one.
        dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
        details.FirstDeepStopDepth.clear();
        details.SafetyStopDepth.clear();
        details.SafetyStopMinutes.clear();
        if (IsAcceptedLevel5File(staging)) {
            CopyLevel5Values(staging, dive);
            if (run.DiveIndex == 1)
                KeepEnrolmentInStep(staging);
        }
    }
    // The profile is converted whatever the enrolment step did; a close it requested comes with the timer.
    ProfileSamplesToGfs(ReadStagedProfile(FileState().ImportSubKind, run.StagedProfile));
    FileState().ImportedDiveLabel.clear();
    return true;
}

}  // namespace imports
