// The frame of the dive-log import: entry tests, loading of the file into the DL7 buffer, the kind, the DL7
// checks of a listing call, the current dive's texts set back, then the reading and the phases of the chosen
// dive in their order.
#include "import/divelog/DiveLogImport.h"

#include "vcl/GlobalState.h"

#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/divelog/DiveLogText.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportQuestions.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace imports {

namespace {

constexpr const char* kDiverSummaryName = "Riepilogo dati dei sub.txt";

bool StagedFamily(const DiveLogRun& run) {
    const std::string& sub = FileState().ImportSubKind;
    return run.KindKey == "KelDL7Txt" || (run.KindKey == "LogBookcsv" && sub == "PCLogBook") ||
           (run.KindKey == "LogBookcsvAsulab" && (sub == "csvAsulab23" || sub == "csvAsulab30"));
}

// Loads the file into the buffer; false when the file exists but could not be read (told to the user).
bool LoadBuffer(const std::string& fileName, vcl::TStrings& buffer) {
    if (!vcl::FileExists(fileName)) {
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Questo file \xE8 stato rinominato, spostato o cancellato.",
                                 "This file have been renamed, moved or erased.",
                                 "Ce fichier a \xE9t\xE9 renomm\xE9, d\xE9plac\xE9 ou effac\xE9."}));
        return true;
    }
    std::vector<std::string> lines;
    const DiveFileRead read = ReadDiveLogFile(fileName, lines);
    if (read == DiveFileRead::TooLarge)
        return false;
    if (read != DiveFileRead::Read) {
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Non si dispone di memoria sufficiente per leggere questo file.",
                                 "The memory is not enough in order to read this file.",
                                 "M\xE9moire insuffisante pour lire ce fichier."}));
        return false;
    }
    buffer.SetLines(std::move(lines));
    return true;
}

// The current dive's texts as every dive starts from them: nothing of a previous file or diver carries over.
void ResetCurrentDive() {
    ImportMainMembers& main = State().Main;
    ResetCurrentDiveTexts(main.CurrentDiveValues, true);
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    details.Clear(5, 60);
    details.Clear(dl7::FirstMedicationClassText, dl7::AlcoholBeforeDiveText);
    main.RecordedDiveComputerModel.clear();
    main.SurfaceIntervalMinutes.clear();
    main.SelectedDiveTankVolume.clear();
    main.SelectedDiveMinWaterTemperature.clear();
    main.SelectedDiveWeightBelt.clear();
    main.SelectedDiveTankLitres = 0;
    main.SelectedDiveWaterCelsius = std::numeric_limits<double>::quiet_NaN();
    ProfileSampleArrays& totals = SampleArrays();
    totals.SampleCount = 0;
    totals.MaxDepth = 0;
    totals.MaxAmbientPressure = 0;
}

void RunStagedPhases(DiveLogRun& run) {
    if (run.DiveIndex == 0) {
        if (!ReadAllDives(run))
            return;
        ReportStagingLimits(run);
    }
    const dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    if (!staging.StagingValid)
        return;
    run.Result = staging.DiveCount;
    if (run.DiveIndex == 0) {
        ListStagedDives(run);
        return;
    }
    if (run.DiveIndex > staging.DiveCount)
        return;
    if (!PrepareSelectedDive(run)) {
        run.Result = 0;
        return;
    }
    WriteSelectedDiveSummary(run);
    if (!FinishSelectedDive(run))
        run.Result = 0;
}

}  // namespace

std::function<void(const std::string& fileName)>& SessionSummaryUnpacker() {
    static std::function<void(const std::string&)> unpacker;
    static const bool registered = (vcl::RegisterReset([] { unpacker = nullptr; }), true);
    (void)registered;
    return unpacker;
}

void UnpackSessionSummary(const std::string& fileName) {
    if (SessionSummaryUnpacker())
        SessionSummaryUnpacker()(fileName);
    else
        NoWindowInstalled("UnpackSessionSummary " + fileName);
}

int ImportDiveLogFile(const std::string& fileName, std::string kindKey, int diveIndex) {
    ImportState& state = State();
    if (kindKey != "FileTxt" || state.Requests.CloseProgramRequested)
        return 0;
    ImportMainMembers& main = state.Main;
    ImportFileState& file = FileState();
    // Listing a text of one dive builds its profile as well: the dive chosen is told about when it is decoded.
    const ListingDecode listing(diveIndex == 0);
    DiveLogRun run;
    run.FileName = fileName;
    run.KindKey = kindKey;
    run.DiveIndex = diveIndex;
    file.ImportReaderFamily.clear();

    vcl::TStrings& buffer = state.DiveFileLines;
    // A dive of the file just listed is decoded from the lines the listing read: the file is read once.
    const bool listedLines = diveIndex != 0 && !fileName.empty() && state.DiveFileLinesSource == fileName;
    if (!listedLines) {
        state.DiveFileLinesSource.clear();
        buffer.Clear();
        if (!LoadBuffer(fileName, buffer)) {
            // A file read only in part is never examined, repaired or listed.
            buffer.Clear();
            main.NoImportableProfile = 1;
            return 0;
        }
    }

    if (buffer.Count() == 0) {
        main.NoImportableProfile = 1;
        run.KindKey.clear();
    } else {
        run.KindKey.clear();
        main.NoImportableProfile = 1;
        if (vcl::ExtractFileName(fileName) == kDiverSummaryName && shared::State().DiagnosticMode &&
            vcl::DirectoryExists(shared::State().ProgramPaths.SessionsRootFolder) &&
            AskImportQuestion(Text3{"Vuoi inserire i sub di questo riepilogo nell'archivio?",
                                    "Do you want to add the divers of this summary to the records?",
                                    "Voulez-vous ajouter les plongeurs de ce r\xE9sum\xE9 aux archives?"}))
            UnpackSessionSummary(fileName);
        const DiveLogKind kind = DetectDiveLogKind(buffer.Lines(), fileName);
        if (!kind.KindKey.empty()) {
            run.KindKey = kind.KindKey;
            file.ImportSubKind = kind.SubKind;
            file.ImportReaderFamily = kind.KindKey;
            main.NoImportableProfile = 0;
            if (kind.KindKey == "SmartTrakTxt")
                run.SmartTrakSampleStep = SmartTrakSampleStep(buffer.Count());
        }
    }

    // The checks belong to the opening of the file, so only the listing call makes them.
    if (diveIndex == 0 && run.KindKey == "KelDL7Txt" &&
        (file.ImportSubKind == "KelDl7Zxl" || file.ImportSubKind == "KelDl7Zxu") && !main.NoImportableProfile &&
        !state.Requests.CloseProgramRequested) {
        if (!RunDl7FileChecks(run))
            return 0;
    }

    ImportProgressBar& progress = MainProgressBar();
    const bool batch = state.BatchConversionActive;
    if (!batch) {
        progress.SetPosition(0);
        progress.SetMax(buffer.Count());
    }
    if (diveIndex == 0) {
        if (!batch) {
            state.ReadingDiveFile = true;
            progress.SetPosition(0);
            progress.SetVisible(true);
        }
        if (SelectWindow* window = InstalledSelectWindow())
            window->DiveListLines().Clear();
    }
    ResetCurrentDive();

    if (run.KindKey == "SmartTrakTxt") {
        run.DepthColumn.clear();
        run.TemperatureColumn.clear();
        run.PressureColumn.clear();
        run.GasColumn.clear();
        if (shared::State().DiagnosticMode) {
            try {
                WriteSmartTrakDl7Twin(run);
            } catch (const std::exception&) {
                Report(MakeFinding(FindingKind::FailedOperation, "CreaFileZxuDaSmartTrakTxt error."));
            }
        }
        ReadSmartTrakDive(run);
        run.Result = 1;
    } else if (StagedFamily(run)) {
        RunStagedPhases(run);
    }

    if (!batch) {
        // The reading is over whatever the kind, so the progress window no longer speaks of it.
        state.ReadingDiveFile = false;
        progress.SetVisible(false);
    }
    // The lines of a file that listed its dives serve the decoding of the one chosen.
    if (diveIndex == 0 && run.Result > 0 && buffer.Count() > 0) {
        state.DiveFileLinesSource = fileName;
        // A staged file's dive is decoded from the staging area, and of the lines only the first, which tells
        // the file's kind, is read again: the others (more memory than the file's size again) go now.
        if (StagedFamily(run) && buffer.Count() > 1)
            buffer.SetLines({buffer.Lines().front()});
    }
    return run.Result;
}

}  // namespace imports
