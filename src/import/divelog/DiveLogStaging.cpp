#include "import/divelog/DiveLogStaging.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "common/DateTexts.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/Units.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "vcl/DateUtils.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace imports {

namespace {

// kg/l: the sea water a dive computer's text is taken in.
constexpr float kReferenceSeaWater = static_cast<float>(SeaWaterSpecificWeight);

}  // namespace

// The start in a name "SmartTrak yyyy-mm-dd hh-nn-ss.txt": the part from character 11 up to the extension,
// checked field by field and then as a calendar date.
bool StartFromSmartTrakName(const std::string& fileName, DiveMoment& start) {
    const std::string name = vcl::ExtractFileName(fileName);
    const std::string extension = vcl::ExtractFileExt(fileName);
    if (name.size() < 10)
        return false;
    const size_t end = extension.empty() ? std::string::npos : name.find(extension, 10);
    const std::string part = name.substr(10, end == std::string::npos ? std::string::npos : end - 10);
    if (part.size() != 19 || part[4] != '-' || part[7] != '-' || part[13] != '-' || part[16] != '-' || part[10] != ' ')
        return false;
    const int ranges[6][2] = {{1, 99999}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}};
    const size_t at[6] = {0, 5, 8, 11, 14, 17}, len[6] = {4, 2, 2, 2, 2, 2};
    for (int k = 0; k < 6; ++k) {
        // Only digits: a field the conversion cannot read would count as 0, after a box about it.
        const std::string field = part.substr(at[k], len[k]);
        if (field.find_first_not_of("0123456789") != std::string::npos)
            return false;
        start[k] = TextToInt(field, "");
        if (start[k] < ranges[k][0] || start[k] > ranges[k][1])
            return false;
    }
    vcl::TDateTime date;
    if (!vcl::TryEncodeDate(start[0], start[1], start[2], date)) {
        Report(MakeFinding(FindingKind::RefusedInput, "Invalid day, month, or year."));
        return false;
    }
    return true;
}

DiveMoment StartFromSaturationFileName(const std::string& path) {
    const std::string name = vcl::ExtractFileName(path);
    // A name that is no start (its fields no ints) is told and reads 0, never stopping the import.
    auto read = [&name](size_t at, size_t len) {
        return StoredTextToInt(name.substr(std::min(at, name.size()), len), "");
    };
    return {read(0, 4), read(5, 2), read(8, 2), read(11, 2), read(14, 2), read(17, 2)};
}

void SettleSmartTrakStart(const std::string& fileName, const SmartTrakStartQuestions& questions) {
    ImportMainMembers& main = State().Main;
    const std::string& saturationFile = profile::State().Main.ImportedProfileFile;
    DiveMoment start{};
    const bool fromName = StartFromSmartTrakName(fileName, start);
    if (!fromName)
        start = !saturationFile.empty() && vcl::FileExists(saturationFile) ? StartFromSaturationFileName(saturationFile)
                                                                           : questions.PickStart();
    main.DiveStartDateTime = start;
    main.DiveStartStamp = DateStampText(start[0], start[1], start[2], start[3], start[4], start[5]);
    main.CurrentDiveValues[ImmCorStrDataEstesa] =
        FormatDateTimeLong(start[0], start[1], start[2], start[3], start[4], start[5]);
    ProfileSampleArrays& site = SampleArrays();
    site.SurfacePressure = units::SeaLevelKgCm2F;
    site.WaterSpecificWeight = kReferenceSeaWater;
    // The text of a segmented profile is a dive planned at the site of the parameters: the diver gave it there.
    const profile::ProfileMainMembers::PlannedSite& planned = profile::State().Main.SegmentedProfileSite;
    if (!planned.TextFile.empty() && planned.TextFile == fileName) {
        site.SurfacePressure = planned.Pressure;
        // The parameters write sea water as 1.026, the reference to their three decimals: a record keeps no
        // difference below 0.0009 from it either.
        if (std::fabs(planned.WaterDensity - kReferenceSeaWater) > 0.0009f)
            site.WaterSpecificWeight = planned.WaterDensity;
        return;
    }
    if (!fromName && saturationFile.empty())
        site.SurfacePressure = questions.AskAtmosphericPressure(units::SeaLevelKgCm2F);
    if (site.SurfacePressure < 0.9458f)
        site.WaterSpecificWeight = 1.0f;
}

// The CSV logbook's values in the staging area, as a DL7 file's would stand there.
void StageLogBook(const LogBookCsvResult& read, dl7::ImportStaging& staging) {
    if (!read.Written)
        return;
    if (!read.Valid || read.DiveCount < 1) {
        staging.StagingValid = false;
        return;
    }
    // A fresh header (the area is large: built on the heap); the dive entries stay and are rewritten below.
    auto fresh = std::make_unique<dl7::ImportStaging>();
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
    for (int k = 0;
         k < read.DiveCount && k < static_cast<int>(read.Dives.size()) && k < static_cast<int>(staging.Dives.size());
         ++k) {
        const LogBookCsvDive& from = read.Dives[static_cast<size_t>(k)];
        dl7::StagedDive& to = staging.Dives[static_cast<size_t>(k)];
        // Nothing an earlier file left in this entry may pass for this dive's.
        to = dl7::StagedDive{};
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
        to.LastProfileRowIndex = from.SampleCount - 1;
        to.RecordingIntervalSeconds = from.SampleInterval;
        to.StartSeconds = from.StartSeconds;
        to.EndSeconds = from.EndSeconds;
        to.SurfaceIntervalSeconds = from.SurfaceIntervalSeconds;
        to.DurationSeconds = from.DurationSeconds;
        to.InitialMix = from.FirstGasCode;
        to.FinalMix = from.LastGasCode;
        to.ProfileColumns.ProfileTimeColumn = from.TimeColumn;
        to.ProfileColumns.ProfileDepthColumn = dl7::StageColumn(from.DepthColumn, dl7::kStagedDepthWidth);
        to.ProfileColumns.ProfileMixColumn = from.GasColumn;
    }
    staging.StagingValid = true;
    staging.MoreDivesThanStaged = read.ManyDives;
    staging.GasSwitchesCut = false;
}

float SmartTrakInterval(const std::vector<std::string>& lines, int step) {
    return static_cast<float>(step * (!lines.empty() && lines[0] == "Tempo d'immersione,m" ? 20 : 4));
}

}  // namespace imports
