#pragma once
// The application state every subsystem reads and writes. Each group is a plain struct; the main window owns
// them (it derives from ApplicationState), and services reach them through app::State() without including any
// window header. Before the main window exists (service tests), State() is a standalone instance.
#include <array>
#include <string>

#include "vcl/DateUtils.h"
#include "vcl/KnownFolders.h"

namespace app {

// Folders and single files, then the list and state files. Paths are program text; the design's "\" joins
// are kept as written and mapped to platform folders where the paths are built.
struct ProgramPaths {
    std::string ProgramFolder;  // with a trailing separator
    std::string ProgramDrive;
    std::string SurveyBaseFolder;
    std::string LastSaveFolder;
    std::string SessionsRootFolder;
    std::string DriveWorkFolder;
    std::string CabListFolder;
    std::string CabListFile;
    std::string PrintFolder;
    std::string EmailFolder;
    std::string EmailJobFile;
    std::string OutgoingEmailFolder;
    std::string PreliminaryDataFileName;
    std::string ChartFileName;
    std::string ThumbnailFile;
    std::string PrintTextFile;
    std::string PrintChartFile;
    std::string GradientsWorkbook;
    std::string DataControllerFile;
    std::string DopplerSoundFile;
    std::string DopplerEndSoundFile;
    std::string DiverRegisterFile;
    std::string DataFolder;
    std::string ProgramDataFolder;
    std::string XmlHelperProgram;
    std::string CabinetMakerProgram;

    // Per-user storage.
    std::string DocumentsFolder;
    std::string CommonDocumentsFolder;
    std::string WindowsFolder;
    std::string DesktopFolder;
    std::string CommonAppDataFolder;
    std::string ProgramFilesFolder;
    std::string ProgramFilesDrive;
    std::string MakerDocumentsFolder;
    std::string UserProgramFolder;
    std::string LogbooksFolder;
    std::string DiverFilesFolder;
    std::string UserDataFolder;
    std::string EmailInfoFile;

    // List and state files.
    std::string SessionFile;
    std::string WebSessionFile;
    std::string DiverListFile;
    std::string NewSessionFile;
    std::string DefaultsFile;
    std::string ProfileListFile;
    std::string DiveSiteListFile;
    std::string StandardSiteListFile;
    std::string CabFileListFile;
    std::string ProgramStandardSiteListFile;
    std::string NameListFile;
    std::string OpenSessionListFile;
    std::string ClosedSessionListFile;
    std::string LastClosedSessionFile;
    std::string LastClosedSessionReport;
    std::string LastFolderFile;
    std::string LastWorkFolderFile;
    std::string PrintListFile;
    std::string TempListFile;
    std::string AutomaticActionsFile;
    std::string ErrorReportFile;
    std::string SessionsToUpdateFile;
    std::array<std::string, 6> SessionActionFiles;
    std::string ResearchEventFile;
    std::string ZxlDeleteListFile;
    std::string ResearcherListFile;
    std::string EnrollmentFormName;
    std::string DiveFormName;
    std::string ApneaDiveFormName;

    std::string ZeviVazSchemaName;
    std::string ZeviVazGeneratedStamp;
    std::string UsNavyRevision;

    // The dive and survey logbooks, their names in the current language (set at every activation).
    std::string DiveLogbookFile;
    std::string SurveyLogbookFile;
    // The name of the current research event, the first line of ResearchEventFile (empty without it).
    std::string ResearchEventName;
};

struct CurrentDiverSlots {
    std::string DiverKey;
};

struct CurrentFileSlots {
    std::string SessionEntry;
    std::string PlannedDiveFile;
    std::string DiveFormFile;
    std::string ProfileXmlName;
    std::string FormFile;
};

// The option switches of the main window; "fixed" ones never change after construction.
struct OptionFlags {
    bool PerUserStorage = true;
    bool FastHelpOn = false;
    bool PrintThroughShell = true;
    bool TextViewerProgressMode = false;
    bool ScrambleRecords = true;
    bool ScrambleDl7 = true;
    bool SurveyFeature = true;
    bool SurveyProjectMode = true;
    bool KelProgrammeMode = true;
    bool GalfettiTableOn = true;
    bool ConfirmInitialData = true;
    bool PreviousDiveSet = false;
    bool ParametersFromPanel = false;
    bool AltitudeDive = false;
    bool InitialTensionOffsets = true;
    bool GradientFactorDisplay = true;
    bool GradientsOnPartialPressure = true;
    // The advanced switches of the Options window (diagnostic mode only); in memory for this run.
    bool ManualInitialTensions = false;
    bool SmartTrakSingleDiveImport = false;
    bool ModifyClosedSessionAllowed = false;
    bool XmlOfAllDives = false;
    bool Dl7XmlTranslation = false;
    bool Dl7WriterSwitch = true;
    bool ReopenAfterConversion = true;
    bool ImportSingleProfiles = true;
    bool RememberWorkFolder = true;
    bool ImportBlockSwitch = true;
    bool GradientsAddInCopy = true;
    bool CompareWithProfile = true;
    // ".log", ".csv", XML dialects, ".slg", "dives.mdb", ".sdl", ".zxl"/".zxu", ".lgb", ".dlg", ".ccl".
    std::array<bool, 10> LogbookKindSwitches{true, true, true, true, true, true, true, true, true, true};
    bool AttachedFilesStored = true;
    bool AttachedFileListOn = true;
    std::array<bool, 2> DiverFilesImportSwitches{true, true};
    bool ConverterProgramUsed = true;
    bool ConverterProgramReady = false;
    // A closed session goes out as a cabinet, through the e-mail sender, through the upload program: switched
    // on at start when the cabinet maker is there.
    bool CabinetSending = false;
    bool EmailJobSending = false;
    bool FtpUploadSending = false;
    bool DiverFolderFeature = true;
    bool RebreatherFeature = true;
    bool TimeZoneField = true;
    bool DopplerSoundCopy = true;
    bool SpeciesChecklistFill = true;
    bool DiverDialogSurveyFlag = false;
    std::array<bool, 2> SessionFilesCreate{true, true};
    bool DataCheckOverride = false;
    bool CloseSessionWithoutDialog = true;
    bool SessionSummaryState = false;
    bool SegmentedProfilePending = false;
    bool MoreLanguagesOffered = false;
    int HighestLanguageIndex = 0;
    bool FirstStartDialogs = true;
    bool CustomMethodEnabled = true;
    int CustomMethodIndex = 9;
    std::string CustomMethodName;
    bool DecoderWorkFlag = false;
    bool XmlDialectFlag = false;
    bool ImportWorkFlag = false;
    // The privacy notice was shown in this run.
    bool PrivacyConsentShown = false;
};

// The requests by which windows ask the main timer for an action, with their tick counters.
struct DeferredRequests {
    bool EmailJobsPending = false;
    bool CloseRequested = false;
    bool SeriesRunning = false;
    bool SeriesNextProfile = false;
    bool CloseActiveProfile = false;
    bool SeriesProfileClosed = false;
    bool SeriesFinished = false;
    std::array<std::string, 51> ReopenList{};
    int ReopenCount = 0;
    int WaitTicks = 0;
    std::string WaitCaption;
    std::string WaitMessage;
    bool SurveyExportCloseRequested = false;
    bool CloseDiverDialogRequested = false;
    bool CompareCloseRequested = false;
    bool SkipSessionClosing = false;
    bool ReopenProfilesRequested = false;
    bool AboutAutoClose = false;
    int AboutTickCount = 0;
    int AboutCloseTicks = 0;
    int AboutTickBase = 8;
    bool ExternalPageOpened = false;
    bool ResumeWorkflowOnProfileClose = false;
    bool LiveProfileActive = false;
    bool PreferencesOpen = false;
    std::string PendingSurveyDepth;
    bool AutoConfirmSessionForm = false;
    bool SurfaceIntervalRequested = false;
    bool SurfaceIntervalStarted = false;
    bool SurfaceIntervalDone = false;
    bool CloseDatePickerRequested = false;
    bool FormsRequested = false;
    bool AwaitSmartTrakExport = false;
    bool AwaitDiveManagerExport = false;
    bool AwaitPcLogBookExport = false;
    bool AwaitLogbookExport = false;
    std::string AwaitedExportFile;
    bool DiveManagerResumed = false;
    bool PcLogBookResumed = false;
    bool CloseProgressRequested = false;
    bool CloseDl7ChartRequested = false;
    int Dl7ChartCloseCount = 0;
    int Dl7ChartCloseTicks = 4;
    bool Dl7ChartForPrinting = false;
    bool ShowDl7ProfileRequested = false;
    bool PlaceDl7BesideDialog = false;
    bool PlayDopplerRequested = false;
    int DopplerPlayCount = 0;
    int DopplerPlayTicks = 1;
    bool OfferXmlFolderRequested = false;
    int XmlOfferCount = 0;
    int XmlOfferTicks = 5;
    std::string ChangedDl7File;
    bool ChooserConfirmRequested = false;
    bool SelectImportRequested = false;
    bool TensionReportsRequested = false;
    std::string TensionReportsProfile;
    std::string XmeldaParameters;
    std::string Dl7FileInRewrite;
    bool ResumeWorkflowAfterTracing = false;
};

// One of the eight decompression-table choices.
struct DecoTableChoice {
    std::string BaseName;
    std::string DisplayName;
    std::string AscentRateText;
    std::string FileNameText;
    bool Available = false;
};

// Indexed by the character code of a repetitive-group letter.
struct RepetitiveGroupTable {
    std::array<std::string, 255> PressureText{};
    std::array<std::string, 255> ShortText{};
    std::array<float, 255> ExcessPressure{};
};

struct FileListState {
    std::array<std::string, 999> Names{};
    int Count = 0;
};

// Stamps of the current moment, renewed by NowTexts right before each use.
struct DateTimeTexts {
    std::string FileNameStamp;  // yyyy-mm-dd hh-nn-ss
    std::string IsoBasicStamp;  // yyyymmddThhnnss
    std::string DigitStamp;     // yyyymmddhhnnss
    int TodayYear = 0;
    int TodayMonth = 0;
    int TodayDay = 0;
};

// One date and time taken apart by DayNumberToDateText and HundredthsToTimeText.
struct DateParts {
    int PartYear = 0;
    int PartMonth = 0;
    int PartDay = 0;
    int PartHour = 0;
    int PartMinute = 0;
    int PartSecond = 0;
    int PartHundredths = 0;
    std::string PartIsoDate;      // yyyy-mm-dd
    std::string PartSlashDate;    // dd/mm/yyyy
    std::string PartCompactDate;  // yyyymmdd
    std::string PartCompactTime;  // hhmmss
};

// The in-and-out texts of NormaliseDateText.
struct DateCheckSlot {
    std::string CheckKey;
    std::string CheckDateIn;
    std::string CheckTimeIn;
    std::string CheckDateOut;
    std::string CheckTimeOut;
};

// The chosen start of a new dive and the defaults that stand for "nothing chosen".
struct NewDiveDateTime {
    vcl::TDateTime ChosenStartDate = 0;
    vcl::TDateTime ChosenStartTime = 0;
    vcl::TDateTime DefaultStartDate = 0;
    vcl::TDateTime DefaultStartTime = 0;
};

// The newest Windows family the system belongs to (at most one set), found once at start. Linux sets none, so
// nothing counts as a protected system folder.
struct WindowsVersionFlags {
    bool OnWindows10 = false;
    bool OnWindows81 = false;
    bool OnWindows8 = false;
    bool OnWindows7 = false;
    bool OnWindowsVista = false;
    bool OnWindowsXp = false;
};

// The logbook programs of dive-computer makers found at start; a path is empty when its program was not found.
struct InstalledLogbookPrograms {
    bool SmartTrakInstalled = false;
    bool SdmInstalled = false;
    std::string DiveManager2Path;
    bool DiveManager2Installed = false;
    std::string DiveManager3Path;
    bool DiveManager3Installed = false;
    std::string IrisPath;
    bool IrisInstalled = false;
    std::string DrakPath;
    bool DrakInstalled = false;
    std::string CressiLogbookPath;
    bool CressiLogbookInstalled = false;
    std::string ScubaproLogbookPath;
    bool ScubaproLogbookInstalled = false;
    std::string AnalystPath;
    bool AnalystInstalled = false;
    std::string ApdLogViewerPath;
    bool ApdLogViewerInstalled = false;
};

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
};

// What a series computation of repetitive dives leaves behind; the shutdown deletes its files.
struct SeriesFiles {
    std::string SeriesListFile;  // "DivesGfsSet.txt"
    int SeriesPosition = 0;
    std::string SeriesStateText;
    std::string SaturationStateFile;
    std::string SeriesStateFile;
};

// Per-field defaults of the dive and day forms, one per line of the defaults file.
inline constexpr int FieldDefaultCount = 200;

struct ApplicationState {
    app::ProgramPaths ProgramPaths;
    app::CurrentDiverSlots CurrentDiverSlots;
    app::CurrentFileSlots CurrentFileSlots;
    app::OptionFlags OptionFlags;
    bool DiagnosticMode = false;
    app::DeferredRequests DeferredRequests;
    std::array<DecoTableChoice, 8> DecoTableChoices{};
    app::RepetitiveGroupTable RepetitiveGroupTable;
    FileListState FileList;
    std::array<std::string, FieldDefaultCount> FieldDefaultTable{};
    std::string InstallationCode;
    std::string OperatorCode;
    app::DateTimeTexts DateTimeTexts;
    app::DateParts DateParts;
    int StartDayNumber = 0;
    // Set by a caller just around a call: two-digit years are completed with "20" instead of "19".
    bool ShortYearsIn2000s = false;
    app::DateCheckSlot DateCheckSlot;
    app::NewDiveDateTime NewDiveDateTime;
    // Set by a caller just around a call: the date check does not show the picker.
    bool DatePickerSuppressed = false;
    app::WindowsVersionFlags WindowsVersionFlags;
    // Found by the system survey at start.
    bool OnWow64 = false;
    std::string UtcOffsetText;  // "+0100": sign, hours and minutes of local standard time ahead of UTC
    std::string DefaultMailClient;
    std::array<bool, 3> DriveAvailable{};  // C:, D:, E:
    app::InstalledLogbookPrograms InstalledLogbookPrograms;
    std::string LogbookConverterPath;
    // The first-start windows and the privacy consent.
    int ChosenLanguage = 0;
    bool FirstStartMode = false;
    bool PrivacyConsentGiven = false;  // on only after an explicit "I agree" / "I authorize"
    // Controller of the personal data, address, telephones, e-mail and web site.
    std::array<std::string, 4> DataControllerBlock{};
    std::string ModulButtonCaption;
    app::StartUpSettings StartUpSettings;
    // The result of the last checked file copy.
    bool LastCopySucceeded = false;
    // Short name of the last trimix code read, such as "TX21/44".
    std::string TrimixLabel;
    // The tank volume of the dive being imported from a dive log.
    std::string ImportTankVolumeText;
    // The file name the filler of the text viewer proposes for saving its text.
    std::string ViewerSaveName;
    // The size in bytes of the profile file being opened (the progress window's caption tells versions apart).
    int OpenedFileSize = 0;
    // Set while data are prepared for sending, dives are imported or a dive-log file is read.
    bool PreparingDataForSending = false;
    bool ImportingDives = false;
    bool ReadingDiveFile = false;
    // The settings key of this user did not exist when the main window was built: the program's first start.
    bool FirstStart = false;
    // From the main window's creation to the end of its first activation.
    bool FirstActivationPending = false;
    // On from the end of the first activation for the rest of the run.
    bool StartupDone = false;
    // Cut from OperatorCode at the first activation: the base code ("F123") and the operator's name.
    std::string OperatorBaseCode;
    std::string OperatorName;
    // The "Name" setting, shown in the About box.
    std::string OwnerName;
    // The mode text of a session being created ("[WEB]" for a web session).
    std::string SessionModeText;
    // The file File-Open opens without showing its dialog.
    std::string PendingOpenFile;
    // The closed sessions listed in SessionsToUpdateFile are to be updated in one run.
    bool UpdateListedSessionsMode = false;
    // The active work is the profile of a planned dive.
    bool PlannedDiveMode = false;
    // True only while the Forms command runs the session workflow.
    bool FormsCommandRunning = false;
    // The session chosen for resuming.
    std::string ResumedSessionName;
    app::SeriesFiles SeriesFiles;
};

// Settings read at start (0 until read).
extern int AscentType;
extern int CoordinatesFormat;

// The state of the running program: the main window's, or a standalone one before it exists.
ApplicationState& State();
// The main window registers itself (and unregisters with nullptr).
void SetState(ApplicationState* state);

// Statics of the main window's unit.
extern const char* const LanguageNames[3];
extern const char* const DepthUnitSuffixes[3];
extern std::string DefaultNation;
extern std::string ProgramVersion;
inline constexpr int MainTimerInterval = 300;

}  // namespace app
