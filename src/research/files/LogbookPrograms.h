#pragma once
// Which logbook program belongs to an attached file, whether the file can be imported, and the help topic of its
// import instructions: the tables behind the popup menu of the files page's computer-file list.
#include <array>
#include <string>

#include "import/roads/ImportState.h"

namespace research {

// The makers whose download pages the popup offers; the addresses are settings (`MakerDownloadPages`).
enum class LogbookMaker { None, Uwatec, Cressi, Suunto, MaresComputers, Cochran, Oceanic, Apd, Count };

// The download address of each maker, by `LogbookMaker`; empty leaves "Scarica" disabled.
std::array<std::string, static_cast<std::size_t>(LogbookMaker::Count)>& MakerDownloadPages();
// Says that the settings file sets no download page for `program` (a quoted name), instead of opening one.
void ShowDownloadPageNotSet(const std::string& program);

// What the program table offers for one attached file.
struct LogbookProgramOffer {
    std::string ProgramName = "...";
    // A program found at start whose file exists and may be run; empty when none.
    std::string ProgramPath;
    LogbookMaker Download = LogbookMaker::None;
};

// The facts the tables read besides the file's path.
struct LogbookProgramFacts {
    std::string DiveComputer;  // the diver's dive computer, value 3 of his record
    std::string CommonAppDataFolder;
    bool ConverterAvailable = false;
};

// Lower-cased extension with its dot, and lower-cased file name without folder.
std::string LowerExtension(const std::string& path);
std::string LowerFileName(const std::string& path);

// Whether the file's dives can be imported (given its programs found at start and the converter).
bool IsImportableLogbookFile(const std::string& path, const imports::InstalledLogbookPrograms& programs,
                             bool converterAvailable);

// Applies the program table in its order. A program is offered to be started only from a path found at start
// that names an executable file; a program file lying beside the attached file may name the program but never
// gives its path or marks it found. Rows of Dive Manager 2 and 3 mark them found when their path exists.
LogbookProgramOffer OfferLogbookProgram(const std::string& path, imports::InstalledLogbookPrograms& programs,
                                        const LogbookProgramFacts& facts);

// "Apri con ..." stays enabled without a program for these extensions.
bool OpenWithEnabled(const std::string& path, const LogbookProgramOffer& offer);

// The help contexts (Italian, English, French) of the import instructions for the file; {0,0,0} when none.
std::array<int, 3> ImportHelpContexts(const std::string& path);

// The enabling the popup computes for the selected item.
struct FilesPopupState {
    bool Delete = false;
    bool OpenSubmenu = false;
    bool OpenWith = false;
    bool Download = false;
    bool ShowProfiles = false;
    bool Import = false;
    std::string OpenWithCaption;  // "Apri con <program>"
    LogbookProgramOffer Offer;
};
FilesPopupState ComputeFilesPopup(bool itemSelected, const std::string& path, bool validated,
                                  imports::InstalledLogbookPrograms& programs, const LogbookProgramFacts& facts);

// How "Apri con" opens the selected file.
enum class OpenAction { Nothing, CannotOpenMessage, NotSupportedMessage, StartProgram, OpenInPelagor, OpenDocument };
OpenAction ChooseOpenAction(const std::string& path, const LogbookProgramOffer& offer, bool diveManager2Found);

}  // namespace research
