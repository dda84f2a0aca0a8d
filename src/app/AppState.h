#pragma once
// The application state the main window holds for the run. Each subsystem owns its part, in its own folder
// (shared::State(), profile::State(), imports::State(), research::State(), observations::State()); the frame's
// own part is here. The main window holds them together and registers each part with its owner; before it exists
// (service tests) each part is a standalone instance.
#include <array>
#include <cstdint>
#include <string>

#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportState.h"
#include "observations/ObservationState.h"
#include "profile/computation/ProfileState.h"
#include "research/records/ResearchState.h"
#include "vcl/KnownFolders.h"

namespace app {

struct FileListState {
    std::array<std::string, 999> Names{};
    int Count = 0;
};

// Why a file named on the command line is not opened.
enum class CommandLineRefusal { None, Missing, NotAFile, Empty, OtherKind, WorkingFile, PathTooLong, TooLarge };

// What the constructor takes from the settings and the command line, for the first activation.
struct StartUpSettings {
    std::array<std::string, 4> SettingTexts{};        // "Language", "UmPressions", "AscentType", "Coordinates"
    std::array<std::string, 7> RegistryCopyValues{};  // the first-use copy, in the order of kCopiedValueNames
    bool UserKeysNotCopied = false;
    int CommandLineWordCount = 0;
    std::array<std::string, 255> CommandLineWords{};
    std::string CommandLineFile;
    bool CommandLineGiven = false;
    // A folder the system could not give while the paths were built, for the first activation to report.
    std::string FolderProblem;
    // Which folder that was and why, for a message in the user's language.
    vcl::FolderRefusal RefusedFolder;
    // A command-line file name the code page cannot hold, as shown ("?" for what it lacks); refused, and
    // reported at the first activation.
    std::string UnusableCommandLineName;
    // A command-line file refused for what it is (missing, no regular file, empty, of another kind, a working file
    // of the program, too long a path, too large), reported at the first activation.
    CommandLineRefusal CommandLineRefusalReason = CommandLineRefusal::None;
    std::string RefusedCommandLineName;
};

// The requests of the frame's own: closing the program, the wait and progress windows, the About box.
struct FrameRequests {
    bool CloseRequested = false;
    int WaitTicks = 0;
    std::string WaitCaption;
    std::string WaitMessage;
    bool AboutAutoClose = false;
    int AboutTickCount = 0;
    int AboutCloseTicks = 0;
    int AboutTickBase = 8;
    bool ExternalPageOpened = false;
    bool CloseProgressRequested = false;
};

struct FrameState {
    FileListState FileList;
    std::string InstallationCode;
    // Found by the system survey at start.
    bool OnWow64 = false;
    std::string UtcOffsetText;  // "+0100": sign, hours and minutes of local standard time ahead of UTC
    std::string DefaultMailClient;
    std::array<bool, 3> DriveAvailable{};  // C:, D:, E:
    // The first-start windows and the privacy consent.
    int ChosenLanguage = 0;
    bool FirstStartMode = false;
    bool PrivacyConsentGiven = false;  // on only after an explicit "I agree" / "I authorize"
    // Controller of the personal data, address, telephones, e-mail and web site.
    std::array<std::string, 4> DataControllerBlock{};
    std::string ModulButtonCaption;
    app::StartUpSettings StartUpSettings;
    // The file name the filler of the text viewer proposes for saving its text.
    std::string ViewerSaveName;
    // The settings key of this user did not exist when the main window was built: the program's first start.
    bool FirstStart = false;
    // From the main window's creation to the end of its first activation.
    bool FirstActivationPending = false;
    // On from the end of the first activation for the rest of the run.
    bool StartupDone = false;
    // The "Name" setting, shown in the About box.
    std::string OwnerName;
    FrameRequests Requests;
};

struct ApplicationState {
    common::shared::SharedState Shared;
    profile::ProfileState Profile;
    dl7::Dl7State Dl7;
    imports::ImportState Import;
    research::ResearchState Research;
    observations::ObservationState Observations;
    FrameState Frame;
};

// The frame's code names the shared parts as it always has.
using common::shared::CurrentDiverSlots;
using common::shared::CurrentFileSlots;
using common::shared::DateTimeTexts;
using common::shared::NewDiveDateTime;
using common::shared::OptionFlags;
using common::shared::ProgramPaths;
using common::shared::WindowsVersionFlags;
using imports::InstalledLogbookPrograms;
using profile::DecoTableChoice;
using profile::RepetitiveGroupTable;
using profile::SeriesFiles;
using research::FieldDefaultCount;

// Settings read at start (0 until read).
extern int AscentType;
extern int CoordinatesFormat;

// The state of the running program: the main window's, or a standalone one before it exists.
ApplicationState& State();
// The frame's own part of it.
FrameState& Frame();
// The main window registers its state, each part with the subsystem that owns it (nullptr: the standalone
// state again).
void SetState(ApplicationState* state);

// Statics of the main window's unit.
extern const char* const LanguageNames[3];
extern const char* const DepthUnitSuffixes[3];
extern std::string DefaultNation;
inline constexpr int MainTimerInterval = 300;

}  // namespace app
