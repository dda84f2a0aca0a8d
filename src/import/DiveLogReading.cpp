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
#include "import/AtmosphericPressurePrompt.h"
#include "import/DL7Form.h"
#include "import/DiveLogPhases.h"
#include "import/DiveLogText.h"
#include "import/ImportFileState.h"
#include "import/ImportFrame.h"
#include "import/ImportState.h"
#include "import/LogBookCsv.h"
#include "import/ProfileColumns.h"
#include "profile/ProfileState.h"
#include "vcl/DateUtils.h"
#include "vcl/FileUtils.h"

namespace imports {

namespace {

using Moment = std::array<int, 6>;

// The start in a name "SmartTrak yyyy-mm-dd hh-nn-ss.txt": the part from character 11 up to the extension,
// checked field by field and then as a calendar date.
bool StartFromFileName(const std::string& fileName, Moment& start) {
    const std::string name = vcl::ExtractFileName(fileName);
    const std::string extension = vcl::ExtractFileExt(fileName);
    // Shorter names would make substr(10) throw. A name of exactly ten characters gives an empty
    // part, which the length test refuses.
    if (name.size() < 10)
        return false;
    // The prefix "SmartTrak " fills indexes 0 to 9, so the search for the extension starts behind
    // it. "SmartTrak 2020-05-17 10-30-00.txt" leaves the 19 characters "2020-05-17 10-30-00".
    const size_t end = extension.empty() ? std::string::npos : name.find(extension, 10);
    const std::string part = name.substr(10, end == std::string::npos ? std::string::npos : end - 10);
    if (part.size() != 19 || part[4] != '-' || part[7] != '-' || part[13] != '-' || part[16] != '-' || part[10] != ' ')
        return false;
    const int ranges[6][2] = {{1, 99999}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}};
    const size_t at[6] = {0, 5, 8, 11, 14, 17}, len[6] = {4, 2, 2, 2, 2, 2};
    for (int k = 0; k < 6; ++k) {
        // A refusal can leave start partly filled; SettleSmartTrakStart then replaces all six
        // fields.
        start[k] = TextToInt(part.substr(at[k], len[k]), "");
        if (start[k] < ranges[k][0] || start[k] > ranges[k][1])
            return false;
    }
    vcl::TDateTime date;
    // The range table allows day 31 in every month, so a date such as 2021-02-30 gets this far.
    // Only this refusal is reported; the ones above are silent.
    if (!vcl::TryEncodeDate(start[0], start[1], start[2], date)) {
        Report(MakeFinding(FindingKind::RefusedInput, "Invalid day, month, or year."));
        return false;
    }
    return true;
}

// Reads the same date layout by position, but from the first character of the name, and checks
// neither separators nor ranges. Clamping the offset to the name's length keeps substr from
// throwing on a short name; TextToInt then gets an empty text.
Moment StartFromSaturationFile(const std::string& path) {
    const std::string name = vcl::ExtractFileName(path);
    auto read = [&name](size_t at, size_t len) { return TextToInt(name.substr(std::min(at, name.size()), len), ""); };
    return {read(0, 4), read(5, 2), read(8, 2), read(11, 2), read(14, 2), read(17, 2)};
}

// Copies the defaults into the chosen values first, so that they become the start when no picker
// is installed. The result is read back from the shared state after the call, and milliseconds are
// dropped.
Moment StartFromPicker() {
    shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    chosen.ChosenStartDate = chosen.DefaultStartDate;
    chosen.ChosenStartTime = chosen.DefaultStartTime;
    if (ShowDateTimePicker)
        ShowDateTimePicker("DataDiInizioImmersione", false);
    Moment start{};
    int millisecond = 0;
    vcl::DecodeDate(chosen.ChosenStartDate, start[0], start[1], start[2]);
    vcl::DecodeTime(chosen.ChosenStartTime, start[3], start[4], start[5], millisecond);
    return start;
}

// Tries the sources in a fixed order: the dive file's own name, then the name of the saturation
// file if that file exists, then the picker. The start is stored three ways, as numbers, as a
// stamp and as display text, which must stay in step.
void SettleSmartTrakStart(const std::string& fileName) {
    ImportMainMembers& main = State().Main;
    const std::string& saturationFile = profile::State().Main.ImportedProfileFile;
    Moment start{};
    const bool fromName = StartFromFileName(fileName, start);
    if (!fromName)
        start = !saturationFile.empty() && vcl::FileExists(saturationFile) ? StartFromSaturationFile(saturationFile)
                                                                           : StartFromPicker();
    main.DiveStartDateTime = start;
    main.DiveStartStamp = DateStampText(start[0], start[1], start[2], start[3], start[4], start[5]);
    main.CurrentDiveValues[ImmCorStrDataEstesa] =
        FormatDateTimeLong(start[0], start[1], start[2], start[3], start[4], start[5]);
    ProfileSampleArrays& site = SampleArrays();
    site.SurfacePressure = units::SeaLevelKgCm2F;
    site.WaterSpecificWeight = 1.0256426f;
    // The question is put only when neither the file name nor a saturation file is there to go by;
    // otherwise sea-level pressure stands.
    if (!fromName && saturationFile.empty())
        site.SurfacePressure = AskAtmosphericPressure(units::SeaLevelKgCm2F);
    // Must follow the question, since the answer can lower the pressure: 0.90 switches the water
    // to 1.0, while 0.95 keeps 1.0256426.
    if (site.SurfacePressure < 0.9458f)
        site.WaterSpecificWeight = 1.0f;
}

// The CSV logbook's values in the staging area, as a DL7 file's would stand there.
void StageLogBook(const LogBookCsvResult& read, dl7::ImportStaging& staging) {
    // Leaves the earlier staging untouched, valid flag included, whereas an invalid or empty
    // result below clears that flag and nothing else.
    if (!read.Written)
        return;
    if (!read.Valid || read.DiveCount < 1) {
        staging.StagingValid = false;
        return;
    }
    // A fresh header (the area is large: built on the heap); the dive entries stay and are rewritten below.
    auto fresh = std::make_unique<dl7::ImportStaging>();
    // The old entries move into the fresh area and return with it in the next line, so every other
    // field is reset while the Dives container survives.
    std::swap(fresh->Dives, staging.Dives);
    staging = std::move(*fresh);
    staging.DiveCount = read.DiveCount;
    staging.StagedFileName = read.FileName;
    staging.StagedFileExtension = read.FileExtension;
    staging.DepthPressureUnit = "MFWG";
    staging.AltitudeUnit = "ThM";
    staging.TemperatureUnit = "C";
    staging.TankPressureUnit = "bar";
    staging.TankVolumeUnit = "L";
    // Both containers bound the loop besides the count, so DiveCount can be larger than the number
    // of entries filled here.
    for (int k = 0;
         k < read.DiveCount && k < static_cast<int>(read.Dives.size()) && k < static_cast<int>(staging.Dives.size());
         ++k) {
        const LogBookCsvDive& from = read.Dives[static_cast<size_t>(k)];
        dl7::StagedDive& to = staging.Dives[static_cast<size_t>(k)];
        // Nothing an earlier file left in this entry may pass for this dive's.
        to = dl7::StagedDive{};
        // The zero-based position as text, "0" for the first dive. The header's export sequence
        // comes from the reader instead.
        const std::string index = std::to_string(k);
        const std::string& number = from.DiveHeaderInternalDiveSequence;
        to.DiveHeaderExportSequence = from.DiveHeaderExportSequence;
        to.DiveHeaderInternalDiveSequence = number;
        to.RecordingInterval = from.RecordingInterval;
        to.LeaveSurface = from.LeaveSurface;
        to.O2Mode = from.O2Mode;
        to.AltitudeOfTheDiveSite = from.AltitudeOfTheDiveSite;
        to.DiveTrailerExportSequence = index;
        to.DiveTrailerInternalDiveSequence = number;
        to.MaximumDepth = from.MaximumDepth;
        to.MinWaterTemperature = from.MinWaterTemperature;
        for (std::string* sequence :
             {&to.DiveDetailsExportSequence, &to.SafetyExportSequence, &to.DiveAddExportSequence,
              &to.DiveAdpExportSequence, &to.DiveAdmExportSequence, &to.DiveLnkExportSequence,
              &to.DiveDopplerExportSequence, &to.DiveGPSExportSequence})
            *sequence = index;
        for (std::string* sequence :
             {&to.DiveDetailsInternalDiveSequence, &to.SafetyInternalDiveSequence, &to.DiveAddInternalDiveSequence,
              &to.DiveAdpInternalDiveSequence, &to.DiveAdmInternalDiveSequence, &to.DiveLnkInternalDiveSequence,
              &to.DiveDopplerInternalDiveSequence, &to.DiveGPSInternalDiveSequence})
            *sequence = number;
        // An index, not a count: 120 samples give 119.
        to.LastProfileRowIndex = from.SampleCount - 1;
        to.RecordingIntervalSeconds = from.SampleInterval;
        to.StartSeconds = from.StartSeconds;
        to.EndSeconds = from.EndSeconds;
        to.SurfaceIntervalSeconds = from.SurfaceIntervalSeconds;
        to.DurationSeconds = from.DurationSeconds;
        to.InitialMix = from.FirstGasCode;
        to.FinalMix = from.LastGasCode;
        to.ProfileColumns.ProfileTimeColumn = from.TimeColumn;
        to.ProfileColumns.ProfileDepthColumn = from.DepthColumn;
        to.ProfileColumns.ProfileMixColumn = from.GasColumn;
    }
    // Set once the entries are filled. An exception on the way ends in ReadAllDives, which clears
    // the flag.
    staging.StagingValid = true;
    staging.MoreDivesThanStaged = read.ManyDives;
    staging.GasSwitchesCut = false;
}

}  // namespace

// Works on the lines already in the window's memo, so the file must be loaded there beforehand.
// The lines are cut into columns, the start is settled if still needed, and ProfileColumnsToGfs
// takes the columns over. Without the window it returns early and leaves run.Result as it was.
void ReadSmartTrakDive(DiveLogRun& run) {
    if (!DL7Form)
        return;
    const std::vector<std::string>& lines = DL7Form->Memo.Lines().Lines();
    ImportState& state = State();
    const bool batch = state.BatchConversionActive;
    const int step = run.SmartTrakSampleStep < 1 ? 1 : run.SmartTrakSampleStep;
    GfsRecord& record = FileState().StagedGfsRecord;
    // The first line decides the base interval, 20 seconds for that exact heading and 4 otherwise,
    // and the step multiplies it: keeping each third sample gives 60 or 12 seconds.
    record.Interval_between_samplings_seconds =
        static_cast<float>(step * (!lines.empty() && lines[0] == "Tempo d'immersione,m" ? 20 : 4));

    SmartTrakColumnTexts columns;
    vcl::TProgressBar& progress = MainProgressBar();
    CutSmartTrakColumns(lines, step, run.SmartTrakGasDescription, GasDescriptionToCode, columns, [&] {
        if (!batch)
            progress.StepIt();
    });
    run.DepthColumn = columns.Depth;
    run.TemperatureColumn = columns.Temperature;
    // No pressures are cut from this text, so a column left in the run from before must not reach
    // ProfileColumnsToGfs.
    run.PressureColumn.clear();
    run.GasColumn = columns.Gas;
    if (!batch) {
        state.ReadingDiveFile = false;
        progress.SetVisible(false);
    }
    // A label already set means the start is not worked out again, which also skips the picker and
    // the pressure question.
    if (FileState().ImportedDiveLabel.empty())
        SettleSmartTrakStart(run.FileName);
    ProfileColumnsToGfs(run.DepthColumn, run.TemperatureColumn, run.PressureColumn, run.GasColumn, "");
    run.Result = 1;
}

// Staging is filled only on the call with dive index 0; for other indexes, or without the window,
// it stays as it is and the result is true. False comes only from a failed data check in
// diagnostic mode. A refused file also returns true and shows in StagingValid, so callers must
// look at both.
bool ReadAllDives(DiveLogRun& run) {
    if (run.DiveIndex != 0 || !DL7Form)
        return true;
    dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    vcl::TStrings& buffer = DL7Form->Memo.Lines();
    if (run.KindKey == "LogBookcsv") {
        try {
            // The constructor does the reading, so Result is complete on the next line and a bad
            // number throws from here.
            LogBookcsv reader(run.FileName, buffer.Lines());
            StageLogBook(reader.Result, staging);
        } catch (const std::exception& error) {
            // A value the logbook's profile rows need is no number: nothing of the file is staged.
            Report(MakeFinding(FindingKind::RefusedInput, error.what()));
            // The exception may come before StageLogBook has run, when the flag could still be
            // true from an earlier file.
            staging.StagingValid = false;
        }
        return true;
    }
    if (run.KindKey == "KelDL7Txt") {
        dl7::KelDL7forPlg reader(run.FileName, buffer);
        if (shared::State().DiagnosticMode) {
            // The second check runs only if the first succeeds, and either failure returns before
            // WriteDivesGfsSet.
            if (!RunDiveDataChecksFirst(run, reader) || !RunDiveDataChecksSecond(run, reader))
                return false;
        }
        reader.WriteDivesGfsSet();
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
