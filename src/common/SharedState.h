#pragma once
// The part of the application state that every subsystem reads: the program's folders and files, the current
// session, diver and file slots, the option switches and the date stamps. The main window holds it for the run;
// services reach it through shared::State() without any window header.
#include <array>
#include <string>

#include "common/Language.h"
#include "common/PressureUnits.h"
#include "vcl/DateUtils.h"

namespace common::shared {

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

// Stamps of the current moment, renewed by NowTexts right before each use.
struct DateTimeTexts {
    std::string FileNameStamp;  // yyyy-mm-dd hh-nn-ss
    std::string IsoBasicStamp;  // yyyymmddThhnnss
    std::string DigitStamp;     // yyyymmddhhnnss
    int TodayYear = 0;
    int TodayMonth = 0;
    int TodayDay = 0;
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

// The chosen start of a new dive and the defaults that stand for "nothing chosen".
struct NewDiveDateTime {
    vcl::TDateTime ChosenStartDate = 0;
    vcl::TDateTime ChosenStartTime = 0;
    vcl::TDateTime DefaultStartDate = 0;
    vcl::TDateTime DefaultStartTime = 0;
};

struct SharedState {
    // The version of the program, as the About box shows it.
    std::string ProgramVersion;
    shared::ProgramPaths ProgramPaths;
    shared::CurrentDiverSlots CurrentDiverSlots;
    shared::CurrentFileSlots CurrentFileSlots;
    shared::OptionFlags OptionFlags;
    // Failing steps are told in short English texts that name the step.
    bool DiagnosticMode = false;
    shared::DateTimeTexts DateTimeTexts;
    int StartDayNumber = 0;
    shared::WindowsVersionFlags WindowsVersionFlags;
    // Written by the date check and the picker.
    shared::NewDiveDateTime NewDiveDateTime;
    // The tank volume of the dive being imported from a dive log.
    std::string ImportTankVolumeText;
    // The pressure unit the user chose: its names, factors and chart steps.
    PressureUnitRecord PressureUnit;
    LanguageServiceState Language;
};

SharedState& State();

}  // namespace common::shared
