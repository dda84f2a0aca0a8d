// The reading stage of the dive-log import: a SmartTrak text read as one dive straight into its profile
// columns, or every dive of a DL7 file or CSV logbook read into the DL7 import staging on the listing call.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/DateCheck.h"
#include "common/DateTexts.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7forPlg.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/divelog/DiveLogStaging.h"
#include "import/divelog/DiveLogText.h"
#include "import/divelog/LogBookCsv.h"
#include "import/divelog/ProfileColumns.h"
#include "import/roads/AtmosphericPressurePrompt.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "vcl/DateUtils.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

DiveMoment PickedStart() {
    shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    chosen.ChosenStartDate = chosen.DefaultStartDate;
    chosen.ChosenStartTime = chosen.DefaultStartTime;
    if (ShowDateTimePicker)
        ShowDateTimePicker("DataDiInizioImmersione", false);
    DiveMoment start{};
    int millisecond = 0;
    vcl::DecodeDate(chosen.ChosenStartDate, start[0], start[1], start[2]);
    vcl::DecodeTime(chosen.ChosenStartTime, start[3], start[4], start[5], millisecond);
    return start;
}

}  // namespace

void ReadSmartTrakDive(DiveLogRun& run) {
    ImportState& state = State();
    const std::vector<std::string>& lines = state.DiveFileLines.Lines();
    const bool batch = state.BatchConversionActive;
    GfsRecord& record = FileState().StagedGfsRecord;
    SmartTrakColumnTexts columns;
    ImportProgressBar& progress = MainProgressBar();
    const auto stepped = [&] {
        if (!batch)
            progress.StepIt();
    };
    // A text longer than a record is read at an even interval that keeps its bottom time and its surfacing
    // where it can, else every few lines.
    const int lineSeconds = static_cast<int>(SmartTrakInterval(lines, 1));
    if (const int seconds = SmartTrakEvenSeconds(lines, lineSeconds, run.SmartTrakSampleStep); seconds > 0) {
        record.Interval_between_samplings_seconds = static_cast<float>(seconds);
        CutSmartTrakColumnsEvery(lines, seconds, lineSeconds, run.SmartTrakGasDescription, GasDescriptionToCode,
                                 columns, stepped);
    } else {
        const int step = SmartTrakKeptStep(lines, run.SmartTrakSampleStep);
        record.Interval_between_samplings_seconds = SmartTrakInterval(lines, step);
        CutSmartTrakColumns(lines, step, run.SmartTrakGasDescription, GasDescriptionToCode, columns, stepped);
    }
    run.DepthColumn = columns.Depth;
    run.TemperatureColumn = columns.Temperature;
    run.PressureColumn.clear();
    run.GasColumn = columns.Gas;
    if (!batch) {
        state.ReadingDiveFile = false;
        progress.SetVisible(false);
    }
    if (FileState().ImportedDiveLabel.empty())
        SettleSmartTrakStart(run.FileName, {PickedStart, AskAtmosphericPressure});
    ProfileColumnsToGfs(run.DepthColumn, run.TemperatureColumn, run.PressureColumn, run.GasColumn, "");
    run.Result = 1;
}

bool ReadAllDives(DiveLogRun& run) {
    if (run.DiveIndex != 0)
        return true;
    dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    vcl::TStrings& buffer = State().DiveFileLines;
    if (run.KindKey == "LogBookcsv") {
        try {
            LogBookcsv reader(run.FileName, buffer.Lines());
            StageLogBook(reader.Result, staging);
        } catch (const std::exception& error) {
            // A value the logbook's profile rows need is no number: nothing of the file is staged.
            Report(MakeFinding(FindingKind::RefusedInput, error.what()));
            staging.StagingValid = false;
        }
        return true;
    }
    if (run.KindKey == "KelDL7Txt") {
        dl7::KelDL7forPlg reader(run.FileName, buffer);
        if (shared::State().DiagnosticMode) {
            if (!RunDiveDataChecksFirst(run, reader) || !RunDiveDataChecksSecond(run, reader))
                return false;
        }
        // The list of the series goes through a list of its own: the file's lines serve the chosen dive.
        vcl::TStringList series;
        reader.WriteDivesGfsSet(series);
        return true;
    }
    if (run.KindKey == "LogBookcsvAsulab") {
        // No reader knows these logbooks: the file is refused rather than listing what a previous file staged.
        staging.StagingValid = false;
        State().Main.NoImportableProfile = 1;
    }
    return true;
}

}  // namespace imports
