#pragma once
// The files page's import of a logbook file's dives into the diver's dive forms. The command works on the
// selected item of the page's computer-file list through a chain of file-kind steps: readable files go to the
// import's listers and the selection window; other makers' logbooks go through their program (whose export is
// awaited by a message box, the main timer or a restart) or through the logbook converter. The tables of the chain
// are plain functions, so that tests and the `import-plan` tool read the same answers the command acts on.
#include <functional>
#include <string>

#include "vcl/StringList.h"

namespace research {

// The file-kind steps in the order the command tries them on the current entry.
enum class LogbookStep {
    None,
    SmartTrak,      // ".slg" or ".SLG" exactly
    OceanLog,       // ".dlg", any case
    DiveManager3,   // the Dive Manager 3.x database "<common application data>/Suunto/D9.mdb" (or "d9.mdb")
    IrisDrak,       // a file named exactly "dives.mdb" that is not that database
    DiveManager16,  // ".sdl", any case
    PcLogBook,      // ".lgb", any case
    Dl7,            // ".zxl" or ".zxu", any case
    Apd,            // ".ccl", any case
};
inline constexpr LogbookStep kLogbookSteps[] = {
    LogbookStep::SmartTrak,     LogbookStep::OceanLog,  LogbookStep::DiveManager3, LogbookStep::IrisDrak,
    LogbookStep::DiveManager16, LogbookStep::PcLogBook, LogbookStep::Dl7,          LogbookStep::Apd,
};
// Whether the step's test holds for the entry (a full path); `commonAppDataFolder` has no final separator.
bool LogbookStepApplies(LogbookStep step, const std::string& entry, const std::string& commonAppDataFolder);
// The first step whose test holds, or None.
LogbookStep FirstLogbookStep(const std::string& entry, const std::string& commonAppDataFolder);
const char* LogbookStepName(LogbookStep step);

// The lister the direct import hands a readable file to (by the entry's name alone; the file must also exist
// and hold bytes, and the direct import must not be suppressed).
enum class DirectLister { None, MemoryLog, CsvExport, XmlFile, Dl7File, CsvLogbook };
// The extensions the direct import looks at (".log", ".csv", ".xml", ".zxl", ".zxu", ".lgb", any case).
bool DirectImportLooksAt(const std::string& entry);
DirectLister DirectListerFor(const std::string& entry);
const char* DirectListerName(DirectLister lister);

// The file an outside program is to write for the entry, as a file name beside it: "MyLog.slg" gives
// "MyLog Exp.zxu" ("MyLog Exp.slg" with the single-dive option; an entry whose path holds " Exp" is itself the
// export copy), ".sdl" gives ".CSV", ".lgb" gives ".csv", the Dive Manager 3.x database "D9 Exp.zxu" (its old
// export), a ".ccl" its "APD Log ..." text. Empty for other steps.
std::string LogbookExportName(LogbookStep step, const std::string& entry, bool smartTrakSingleDive);

// The date part of the DL7 files Dive Manager 3.x sends: "yyyymmdd.ZXL".
std::string DiveManagerDateSuffix(int year, int month, int day);

// What the command's own state keeps across runs (the rest is in imports::State(): the running mark, the
// awaited export and its wait and resumed flags; and research::SessionWindow(): the restart pending).
struct LogbookImportState {
    // A step started an outside program: the next complete run makes page 6 active again.
    bool ReturnToFilesPage = false;
    // The Dive Manager 1.6 step has just started its program: the direct import is skipped once.
    bool DirectImportSuppressed = false;
    // A step had to create the folder of an export file.
    bool ExportFolderCreated = false;
    // The folder in which the add command's file dialog opens once (the add command empties it).
    std::string NomeDellaCartellaDaRiaprire;
};
LogbookImportState& LogbookImport();

// What the command needs of the files page.
struct LogbookImportSite {
    // The computer-file list's lines and its selected item.
    vcl::TStrings* Items = nullptr;
    std::function<int()> ItemIndex;
    // The list rebuilt from the diver's list file and the records.
    std::function<void()> ReloadComputerList;
    // Page 6 made the active page.
    std::function<void()> ActivateFilesPage;
    // The add command of the page (its file dialog opens in NomeDellaCartellaDaRiaprire).
    std::function<void()> AddLogbookFile;
};

// The command: runs the chain on the selected item.
void RunLogbookImport(const LogbookImportSite& site);

}  // namespace research
