// The phases of a dive-log import that work from the staging area alone: what the reading had to leave out,
// the list of the staged dives, and the chosen dive's profile columns and start.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "common/DateCheck.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SamplingInterval.h"
#include "common/SharedState.h"
#include "dl7/Dl7RecordedDive.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/divelog/DiveLogText.h"
#include "import/divelog/StagedThinning.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectWindow.h"
#include "profile/computation/ProfileState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

// Characters `first` to `last` (from 1) of `text`; what lies beyond its end is missing.
std::string Chars(const std::string& text, std::size_t first, std::size_t last) {
    if (first > text.size())
        return {};
    return text.substr(first - 1, last - first + 1);
}

std::string PadWithZeros(std::string text) {
    if (text.size() < 14)
        text.append(14 - text.size(), '0');
    return text;
}

// A number of a start read by position: one that is no int ("1 ", "0-") is told and counts as 0, never stopping the
// dive's import.
int Field(const std::string& text, std::size_t first, std::size_t last) {
    return StoredTextToInt(Chars(text, first, last), "");
}

// The start from a name made of ten characters, "yyyy-mm-dd hh-nn-ss" and the extension.
bool StartFromFileName(const std::string& fileName, std::array<int, 6>& start) {
    const std::string name = vcl::ExtractFileName(fileName);
    const std::string ext = vcl::ExtractFileExt(fileName);
    const std::size_t found = name.find(ext);
    if (found == std::string::npos || found < 10)
        return false;
    const std::string date = name.substr(10, found - 10);
    if (date.size() != 19 || date[4] != '-' || date[7] != '-' || date[13] != '-' || date[16] != '-' || date[10] != ' ')
        return false;
    // Only digits in their places make a start: a name that holds others gives none, without a word about it.
    for (std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!vcl::IsDigit(date[at]))
            return false;
    const std::array<int, 6> parts = {Field(date, 1, 4),   Field(date, 6, 7),   Field(date, 9, 10),
                                      Field(date, 12, 13), Field(date, 15, 16), Field(date, 18, 19)};
    if (parts[0] < 1 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31 || parts[3] < 0 ||
        parts[3] > 23 || parts[4] < 0 || parts[4] > 59 || parts[5] < 0 || parts[5] > 59)
        return false;
    start = parts;
    return true;
}

// The user gives the start in the date-time window, which opens on today and now.
void AskStart(std::array<int, 6>& start) {
    shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    chosen.ChosenStartDate = chosen.DefaultStartDate;
    chosen.ChosenStartTime = chosen.DefaultStartTime;
    if (ShowDateTimePicker)
        ShowDateTimePicker("DataDiInizioImmersione", false);
    start = profile::State().Main.DiveStartParts;
}

void SettleDiveStart(const DiveLogRun& run, const dl7::StagedDive& dive) {
    std::array<int, 6>& start = State().Main.DiveStartDateTime;
    if (StartFromFileName(run.FileName, start))
        return;
    const std::string& saved = profile::State().Main.ImportedProfileFile;
    if (!saved.empty() && vcl::FileExists(saved)) {
        const std::string name = vcl::ExtractFileName(saved);
        start = {Field(name, 1, 4),   Field(name, 6, 7),   Field(name, 9, 10),
                 Field(name, 12, 13), Field(name, 15, 16), Field(name, 18, 19)};
        return;
    }
    if (!dive.LeaveSurface.empty()) {
        const std::string& s = run.StartText;
        start = {Field(s, 1, 4), Field(s, 5, 6), Field(s, 7, 8), Field(s, 9, 10), Field(s, 11, 12), Field(s, 13, 14)};
        FileState().ImportFileName = Chars(s, 1, 4) + "-" + Chars(s, 5, 6) + "-" + Chars(s, 7, 8) + " " +
                                     Chars(s, 9, 10) + "-" + Chars(s, 11, 12) + "-" + Chars(s, 13, 14);
        return;
    }
    AskStart(start);
}

// The list item of a dive: its start as dd/mm/yyyy hh:mm and its number.
std::string StagedDiveListItem(const std::string& leaveSurface, int diveNumber) {
    const std::string& l = leaveSurface;
    return Chars(l, 7, 8) + "/" + Chars(l, 5, 6) + "/" + Chars(l, 1, 4) + " " + Chars(l, 9, 10) + ":" +
           Chars(l, 11, 12) + " " + Pick({"Imm. ", "Dive ", "Plon "}) + vcl::IntToStr(diveNumber);
}

}  // namespace

void ReportStagingLimits(DiveLogRun& run) {
    const dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    if (run.DiveIndex == 0) {
        if (staging.MoreDivesThanStaged) {
            const std::string n = vcl::IntToStr(staging.DiveCount);
            Report(MakeFinding(
                FindingKind::Notice,
                Text3{"Sono state importate solo le prime " + n + " immersioni per non superare i limiti di memoria.",
                      "You are imported only the first " + n + " dives: memory limits.",
                      "Ont été importées seulement les premières " + n +
                          " plongées afin de ne pas dépasser les limites de mémoire."}));
        }
        if (staging.GasSwitchesCut)
            Report(
                MakeFinding(FindingKind::Notice,
                            Text3{"In almeno un'immersione non sono stati importati tutti i cambi gas per non "
                                  "superare i limiti di memoria.",
                                  "In at least one dive were not imported all gas switch not to exceed memory limits. ",
                                  "Au moins une plongée n'étaient pas importés tous les changes de gas ne devant pas "
                                  "dépasser les limites de mémoire."}));
    }
    run.Result = staging.StagingValid ? staging.DiveCount : 0;
}

void ListStagedDives(DiveLogRun& run) {
    const dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    SelectWindow* window = InstalledSelectWindow();
    if (!staging.StagingValid || run.DiveIndex != 0 || window == nullptr)
        return;
    vcl::TStrings& items = window->DiveListLines();
    items.Clear();
    const int count = std::min(staging.DiveCount, static_cast<int>(staging.Dives.size()));
    for (int k = 0; k < count; ++k)
        items.Add(StagedDiveListItem(staging.Dives[static_cast<std::size_t>(k)].LeaveSurface, k + 1));
}

bool PrepareSelectedDive(DiveLogRun& run) {
    const dl7::ImportStaging& staging = dl7::State().ImportArea.Staging;
    const int n = run.DiveIndex;
    if (!staging.StagingValid || n < 1 || n > staging.DiveCount || n > static_cast<int>(staging.Dives.size()))
        return true;
    const dl7::StagedDive& dive = staging.Dives[static_cast<std::size_t>(n - 1)];
    GfsRecord& record = FileState().StagedGfsRecord;

    const int last = dive.LastProfileRowIndex;
    run.StagedProfile = ThinStagedColumns(dive.ProfileColumns, last);
    run.ThinningStep = run.StagedProfile.Step;
    record.Number_of_samplings =
        run.StagedProfile.Step > 1 ? static_cast<std::int32_t>(run.StagedProfile.Depth.Rows()) : last;
    record.Interval_between_samplings_seconds = static_cast<float>(run.ThinningStep) * dive.RecordingIntervalSeconds;
    // A dive so long that its kept rows lie further apart than a record allows would be stored unreadable.
    if (!SamplingIntervalAllowed(record.Interval_between_samplings_seconds)) {
        Report(MakeFinding(FindingKind::RefusedInput,
                           SamplingIntervalRefusal(vcl::IntToStr(n), record.Interval_between_samplings_seconds)));
        return false;
    }

    run.StartText = PadWithZeros(dive.LeaveSurface);
    run.EndText = PadWithZeros(dive.ReachSurface);
    run.SiteAltitudeText = dive.AltitudeOfTheDiveSite;
    run.AltitudeUnitText = staging.AltitudeUnit;

    if (!State().BatchConversionActive)
        MainProgressBar().SetVisible(false);
    if (FileState().ImportedDiveLabel.empty())
        SettleDiveStart(run, dive);
    return true;
}

}  // namespace imports
