// The two roads of a dive-computer CSV export (a dive list ".CSV" with its profile file "$PRO.CSV"): the
// diver dialog's lister (road A) and File-Open's ".CSV" branch (road B). Both list the dive lines, decode the
// chosen one, read its segments from the profile file and build the staged record.
#include <new>
#include <string>

#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SamplingInterval.h"
#include "import/computers/CsvExportList.h"
#include "import/computers/CsvExportProfile.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "profile/computation/ProfileState.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/files/SaturationStateFile.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

namespace {

// The run ends at once when a file's buffer cannot be had, after its message.
struct NoBuffer {};

// The bytes of a file, at most `size` of them; empty when it cannot be read. No memory for them: `message` is
// shown and the run ends; a file larger than any dive file is told and ends it too.
std::string ReadUpTo(const std::string& fileName, std::int32_t size, const char* message) try {
    std::string bytes;
    const DiveFileRead read = ReadDiveFile(fileName, bytes);
    if (read == DiveFileRead::TooLarge)
        throw NoBuffer{};
    if (read != DiveFileRead::Read)
        return {};
    if (bytes.size() > static_cast<std::size_t>(size))
        bytes.resize(static_cast<std::size_t>(size));
    return bytes;
} catch (const std::bad_alloc&) {
    Report(MakeFinding(FindingKind::FailedOperation, message));
    throw NoBuffer{};
}

// The saturation state stored for the next imported dive, when one is pending and can be read.
bool PendingSaturationState(satstate::SaturationState& loaded) {
    const std::string& file = profile::State().SeriesFiles.SaturationStateFile;
    if (file.empty() || !vcl::FileExists(file) || !IsChainingLocation(file))
        return false;
    std::string bytes;
    if (!vcl::ReadFileBytes(file, bytes))
        return false;
    const satstate::StateParse parse = satstate::ParseSaturationState(bytes);
    if (parse.Problem != satstate::StateProblem::None)
        return false;
    loaded = parse.State;
    return true;
}

// The dive line gives no date: the profile is stored without its start, and named after the file.
Text3 NoDiveStartNotice() {
    return {
        "Il file non indica la data e l'ora di inizio dell'immersione: il profilo \xE8 memorizzato senza di "
        "esse.",
        "The file does not give the date and time the dive began: the profile is stored without them.",
        "Le fichier n'indique pas la date et l'heure de d\xE9"
        "but de la plong\xE9"
        "e : le profil est enregistr\xE9 sans elles."};
}

void ShowEcho(const ProfileEcho& echo) {
    SetTextFormCaption("");
    vcl::TStrings& lines = TextFormText().Lines();
    lines.BeginUpdate();
    lines.Clear();
    for (const std::string& line : echo.Lines)
        lines.Add(line);
    lines.EndUpdate();
    SetTextFormCaption(echo.Caption);
}

// Reads the segments of the dive with `key` from the profile file beside the dive list named in the open
// dialog and builds its record. The messages name the dive list (`listName`), not the profile file.
void BuildFromProfileFile(int key, CsvExportRoad road) {
    ImportFileState& state = FileState();
    const std::string listName = state.ImportFileName;
    const bool lister = road == CsvExportRoad::Lister;
    const std::string profileName = ProfilePartnerName(MainOpenDialog().FileName);
    state.ImportFileSize = profileName.empty() ? 0 : ImportSizeOf(profileName);
    if (state.ImportFileSize <= 0) {
        Report(MakeFinding(FindingKind::RefusedInput,
                           Text3{"Il file " + listName + "\nnon contiene profili d'immersione.",
                                 "The file " + listName + "\nit does not contain dive profiles.",
                                 lister ? "Le fichier " + listName + "\n ne contient pas de profils de plongée."
                                        : "Le fichier " + listName + "\nne contient pas de profils de plongée."}));
        return;
    }
    const std::string bytes = ReadUpTo(profileName, state.ImportFileSize, "ByteLettoX error");
    state.ImportBytesRead = static_cast<std::int32_t>(bytes.size());
    if (state.ImportBytesRead != state.ImportFileSize) {
        Report(MakeFinding(
            FindingKind::FailedOperation,
            Text3{"Il file " + listName + "\nnon è leggibile.",
                  lister ? "The file " + listName + "\nnot loadable." : "The File " + listName + "\nis not readable",
                  lister ? "Le fichier " + listName + "\n est illisible."
                         : "Le fichier " + listName + "\nest illisible."}));
        return;
    }
    ProfileSampleArrays& samples = SampleArrays();
    TakeCsvExportScalars(samples, DecodedValues());
    // The line's interval would be written into the record as it is: a record the program could not open.
    if (!SamplingIntervalAllowed(samples.SamplingInterval)) {
        Report(MakeFinding(FindingKind::RefusedInput,
                           SamplingIntervalRefusal(vcl::IntToStr(key), samples.SamplingInterval)));
        return;
    }
    // Indexing the profile file moves the tables to it; the chosen dive stays the dive list's line.
    const std::int32_t chosen = state.SelectedDiveNumber;
    ReadCsvExportDive(bytes, static_cast<std::size_t>(state.ImportFileSize), key, samples);
    state.SelectedDiveNumber = chosen;
    CsvExportDive dive;
    dive.Key = key;
    dive.DateTimeText = DecodedValues().DateTimeText;
    if (dive.DateTimeText.empty())
        Report(MakeFinding(FindingKind::Notice, NoDiveStartNotice()));
    dive.BytesRead = state.ImportBytesRead;
    dive.LineCount = state.ImportDiveCount;
    satstate::SaturationState loaded;
    const bool withState = road == CsvExportRoad::FileOpen && PendingSaturationState(loaded);
    ShowEcho(BuildCsvExportProfile(samples, dive, road, withState ? &loaded : nullptr, CurrentProfileTables(), state));
}

// True when it built the chosen dive's record.
bool ListerRun(const std::string& fileName) {
    ImportFileState& state = FileState();
    MainOpenDialog().FileName = fileName;
    state.ImportExtensionKey = ExtensionKey(fileName);
    state.ImportFileName = vcl::ExtractFileName(fileName);
    state.ImportFileSize = ImportSizeOf(fileName);
    if (!vcl::FileExists(fileName))
        Report(MakeFinding(FindingKind::FailedOperation,
                           Text3{"Questo file è stato rinominato, spostato o cancellato, eliminalo dell'elenco.",
                                 "These file have been renamed, moved or erased, it eliminates it of the list.",
                                 "Ce fichier a été renommé, déplacé ou effacé, éliminez-le de la liste."}));
    const bool exportExtension = vcl::ExtractFileExt(fileName) == ".CSV";
    // The profile file itself was chosen: nothing happens.
    if (exportExtension && !IsDiveListName(state.ImportFileName))
        state.ImportFileSize = 0;
    if (state.ImportFileSize <= 0)
        return false;
    const std::string bytes = ReadUpTo(fileName, state.ImportFileSize, "Memory error");
    state.ImportBytesRead = static_cast<std::int32_t>(bytes.size());
    if (state.ImportBytesRead != state.ImportFileSize)
        Report(MakeFinding(FindingKind::FailedOperation, "ErrorMainCpp1"));
    if (!exportExtension)
        return false;
    state.ImportExtensionKey = "CSV";
    State().ImportFileAccepted = true;
    state.ProfileReadyMark = 0;
    StartFileImport();
    ImportProgressBar& bar = MainProgressBar();
    bar.SetPosition(0);
    bar.SetMax(state.ImportBytesRead);
    bar.Show();
    FillSelectionList(ListCsvExportEntries(bytes, static_cast<std::size_t>(state.ImportFileSize)));
    bar.SetPosition(state.ImportBytesRead);
    if (state.ImportDiveCount > 0)
        ShowSelectionWindow(state.ImportDiveCount, state.ImportFileName);
    state.SelectedDiveNumber = ChosenListPosition();
    BuildFromProfileFile(DecodeSelectedDive(state.SelectedDiveNumber), CsvExportRoad::Lister);
    return state.ProfileReadyMark == 1;
}

}  // namespace

int ListCsvExportDives(const std::string& fileName) {
    try {
        return ListerRun(fileName) ? 1 : 0;
    } catch (const NoBuffer&) {
        return 0;
    }
}

void FileOpenCsvExportBranch(const std::string& bytes, const std::string& fileName) {
    ImportFileState& state = FileState();
    state.ImportFileName = vcl::ExtractFileName(fileName);
    state.ProfileReadyMark = 0;
    const std::size_t size = state.ImportFileSize > 0 ? static_cast<std::size_t>(state.ImportFileSize) : bytes.size();
    FillSelectionList(ListCsvExportEntries(bytes, size));
    // A single dive needs no choice; a batch conversion names its dive.
    if (state.ImportDiveCount > 1) {
        if (State().BatchConversionActive)
            CheckDiveCountLimit(state.ImportDiveCount);
        else
            ShowSelectionWindow(state.ImportDiveCount, state.ImportFileName);
    }
    if (state.DiveListLeft)
        return;
    state.SelectedDiveNumber = State().BatchConversionActive ? state.BatchDiveNumber : ChosenListPosition();
    try {
        BuildFromProfileFile(DecodeSelectedDive(state.SelectedDiveNumber), CsvExportRoad::FileOpen);
    } catch (const NoBuffer&) {
    }
}

}  // namespace imports
