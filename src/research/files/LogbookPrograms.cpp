/*
 * Turns the path of an attached file, the programs found at start and a few facts about the diver
 * into what the popup shows and what opening the file does. ComputeFilesPopup gathers the answers:
 * it asks whether the dives can be imported, has OfferLogbookProgram fill the offer, and derives
 * the caption and the enabling from that offer. ChooseOpenAction later works from the same offer,
 * so both have to be given the same path. The tables keep no state of their own besides the
 * download pages, but OfferLogbookProgram may mark Dive Manager 2 or 3 as found in the caller's
 * program record.
 */
#include "research/files/LogbookPrograms.h"

#include "common/Language.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

using namespace common;

namespace research {

namespace {

// The comparison is exact, and the callers here pass lowered texts, so the listed texts have to be
// in lower case.
bool OneOf(const std::string& value, std::initializer_list<const char*> list) {
    for (const char* item : list)
        if (value == item)
            return true;
    return false;
}

// A path found at start is offered only while it still names a program that may be run.
std::string Startable(bool found, const std::string& path) {
    // The found flag is tested first, so the disk is not asked about a program that was not found.
    return found && vcl::IsExecutableFile(path) ? path : std::string();
}

}  // namespace

void ShowDownloadPageNotSet(const std::string& program) {
    common::ShowInformation(common::Slots("L'indirizzo della pagina internet da cui scaricare il programma " + program +
                                              " non è impostato nelle impostazioni del programma.",
                                          "The address of the Web page the program " + program +
                                              " can be downloaded from is not set in the program's "
                                              "settings.",
                                          "L’adresse de la page Web d’où télécharger le programme " + program +
                                              " n’est pas indiquée dans les réglages du programme."));
}

// Indexed by LogbookMaker, with an entry for None too. An offer without a maker reads that entry
// in ComputeFilesPopup, so it has to stay empty for the download item to stay off.
std::array<std::string, static_cast<std::size_t>(LogbookMaker::Count)>& MakerDownloadPages() {
    static std::array<std::string, static_cast<std::size_t>(LogbookMaker::Count)> pages;
    return pages;
}

std::string LowerExtension(const std::string& path) {
    return vcl::AnsiLowerCase(vcl::ExtractFileExt(path));
}

std::string LowerFileName(const std::string& path) {
    return vcl::AnsiLowerCase(vcl::ExtractFileName(path));
}

bool IsImportableLogbookFile(const std::string& path, const imports::InstalledLogbookPrograms& programs,
                             bool converterAvailable) {
    const std::string ext = LowerExtension(path);
    const std::string name = LowerFileName(path);
    if (OneOf(ext, {".log", ".csv", ".zxl", ".zxu", ".lgb", ".dlg", ".ccl"}))
        return true;
    if (OneOf(name, {"dives.xml", "dive.xml", "model.xml", "model2122.xml", "model2124.xml", "model2125.xml"}))
        return true;
    // A SmartTrak logbook needs both the converter and the installed program; either one alone is
    // not enough.
    if (ext == ".slg")
        return converterAvailable && programs.SmartTrakInstalled;
    if (name == "dives.mdb")
        return converterAvailable;
    // Goes by the name in any folder, and either version of Dive Manager will do.
    // OfferLogbookProgram may set these two flags.
    if (name == "d9.mdb")
        return programs.DiveManager2Installed || programs.DiveManager3Installed;
    if (ext == ".sdl")
        return programs.SdmInstalled;
    return false;
}

// The rows are independent tests run from top to bottom, and a later match overwrites what an
// earlier one set, so their order is part of the result. A file that matches no row keeps the name
// "...", no path and no maker.
LogbookProgramOffer OfferLogbookProgram(const std::string& path, imports::InstalledLogbookPrograms& programs,
                                        const LogbookProgramFacts& facts) {
    LogbookProgramOffer offer;
    const std::string ext = LowerExtension(path);
    const std::string name = LowerFileName(path);
    const std::string folder = vcl::ExtractFilePath(path);
    const bool suunto3 = ext == ".sde" || name == "d9.mdb";
    if (OneOf(ext, {".zxl", ".zxu", ".gfs", ".xml"}))
        offer.ProgramName = "Pelagor";
    if (ext == ".log") {
        offer.ProgramName = "Uwatec® DataTRAK 3.06";
        offer.Download = LogbookMaker::Uwatec;
    }
    if (ext == ".slg") {
        offer.ProgramName = "Uwatec® Smart TRAK";
        offer.Download = LogbookMaker::Uwatec;
    }
    const bool xtender = facts.DiveComputer == "UWATEC XTENDER";
    // For ".lgb" the dive computer decides between two programs. The Xtender must match the whole
    // text, while the Cressi names may stand anywhere in it. With another computer the offer stays
    // empty, and ChooseOpenAction then answers NotSupportedMessage.
    if (ext == ".lgb" && xtender) {
        offer.ProgramName = "PC LogBook 3 ScubaPro";
        offer.Download = LogbookMaker::Uwatec;
        offer.ProgramPath = Startable(programs.ScubaproLogbookInstalled, programs.ScubaproLogbookPath);
    }
    if (ext == ".lgb" && !xtender &&
        (facts.DiveComputer.find("CRESSI ARCHIMEDE") != std::string::npos ||
         facts.DiveComputer.find("CRESSI EDY") != std::string::npos)) {
        offer.ProgramName = "PC LogBook 6 Cressi";
        offer.Download = LogbookMaker::Cressi;
        offer.ProgramPath = Startable(programs.CressiLogbookInstalled, programs.CressiLogbookPath);
    }
    if (ext == ".sdl") {
        offer.ProgramName = "Suunto® Dive Manager 1.6";
        offer.Download = LogbookMaker::Suunto;
    }
    if (suunto3) {
        offer.ProgramName = "Suunto® Dive Manager 3.x";
        offer.Download = LogbookMaker::Suunto;
    }
    // The database of Dive Manager 2 and 3 lies in the common application data folder.
    const bool commonDatabase =
        path == facts.CommonAppDataFolder + "/Suunto/D9.mdb" || path == facts.CommonAppDataFolder + "/Suunto/d9.mdb";
    // Takes the flag by reference, so an existing program file marks its version as found in the
    // caller's record; a missing file leaves the flag as it was. The path to start is given only
    // for an ".sde" file or for the database in the common folder: a d9.mdb copied elsewhere gets
    // the name and the maker but no program.
    const auto suuntoRow = [&](const std::string& programPath, bool& found) {
        if (!suunto3 || !vcl::FileExists(programPath))
            return;
        found = true;
        if ((ext == ".sde" || commonDatabase) && vcl::IsExecutableFile(programPath))
            offer.ProgramPath = programPath;
    };
    suuntoRow(programs.DiveManager2Path, programs.DiveManager2Installed);
    // Runs after the row of version 2, so version 3 is the one offered when both can be run.
    suuntoRow(programs.DiveManager3Path, programs.DiveManager3Installed);
    if (name == "dives.mdb") {
        offer.Download = LogbookMaker::MaresComputers;
        // A program file beside the database names its program; only the one found at start is ever started.
        const bool exact = path == folder + "dives.mdb";
        // With the program already beside the database no download is offered, hence the maker
        // goes back to None. A database spelt otherwise, such as "Dives.mdb", still gets the
        // program's name but no path.
        if (vcl::FileExists(folder + "IRIS.exe")) {
            offer.ProgramName = "HTMSport® IRIS 2.3.0";
            offer.Download = LogbookMaker::None;
            offer.ProgramPath = exact ? Startable(programs.IrisInstalled, programs.IrisPath) : std::string();
        }
        // Tested second, so DRAK replaces the whole IRIS offer, path included, when both program
        // files lie in the folder.
        if (vcl::FileExists(folder + "DRAK.exe")) {
            offer.ProgramName = "Mares® DRAK 1.4.0.0";
            offer.Download = LogbookMaker::None;
            offer.ProgramPath = exact ? Startable(programs.DrakInstalled, programs.DrakPath) : std::string();
        }
    }
    if (OneOf(ext, {".wan", ".can", ".cci"})) {
        // Without an installed Analyst the name stays "...", yet its download page is still
        // offered.
        if (programs.AnalystInstalled)
            offer.ProgramName = "Cochran Analyst® 4";
        offer.Download = LogbookMaker::Cochran;
        offer.ProgramPath = Startable(programs.AnalystInstalled, programs.AnalystPath);
    }
    if (ext == ".dlg") {
        // OceanLog is not looked for at start: it is offered by name and download page only.
        offer.ProgramName = "Oceanic® OceanLog 2.x";
        offer.Download = LogbookMaker::Oceanic;
    }
    if (ext == ".ccl") {
        offer.ProgramName = "APD Log Viewer";
        offer.Download = LogbookMaker::Apd;
        offer.ProgramPath = Startable(programs.ApdLogViewerInstalled, programs.ApdLogViewerPath);
    }
    return offer;
}

bool OpenWithEnabled(const std::string& path, const LogbookProgramOffer& offer) {
    return !offer.ProgramPath.empty() || OneOf(LowerExtension(path), {".log", ".slg", ".sdl"});
}

std::array<int, 3> ImportHelpContexts(const std::string& path) {
    const std::string ext = vcl::UpperCase(vcl::ExtractFileExt(path));
    struct Row {
        const char* ext;
        int first;
    };
    static const Row rows[] = {{".ZXL", 331}, {".ZXU", 334}, {".GFS", 337}, {".LOG", 340}, {".SLG", 343},
                               {".LGB", 346}, {".SDL", 349}, {".SDE", 352}, {".WAN", 364}, {".CAN", 367},
                               {".CCI", 370}, {".CSV", 373}, {".DLG", 376}};
    // Each kind of file owns three consecutive numbers, one for each language, and the table holds
    // only the first: ".zxu" finds 334 and returns 334, 335 and 336.
    int first = 0;
    for (const Row& row : rows)
        if (ext == row.ext)
            first = row.first;
    if (ext == ".MDB") {
        const std::string name = LowerFileName(path);
        // The extension is not enough for a database, so the name picks the topic: "dives.mdb"
        // gives 358, 359 and 360, and an unknown ".mdb" starts at 361.
        first = name == "d9.mdb" ? 355 : name == "dives.mdb" ? 358 : 361;
    }
    if (first == 0)
        return {0, 0, 0};
    return {first, first + 1, first + 2};
}

FilesPopupState ComputeFilesPopup(bool itemSelected, const std::string& path, bool validated,
                                  imports::InstalledLogbookPrograms& programs, const LogbookProgramFacts& facts) {
    FilesPopupState state;
    // With nothing selected everything stays off, and the program record is not touched.
    if (!itemSelected)
        return state;
    state.Delete = true;
    state.OpenSubmenu = true;
    // Computed before the offer, which may set the Dive Manager flags this test reads; a flag
    // first set there counts from the next call.
    const bool importable = validated && IsImportableLogbookFile(path, programs, facts.ConverterAvailable);
    state.ShowProfiles = importable;
    state.Import = importable;
    state.Offer = OfferLogbookProgram(path, programs, facts);
    state.OpenWithCaption = Pick({"Apri con ", "Open with ", "Ouvrez avec "}) + state.Offer.ProgramName;
    state.OpenWith = OpenWithEnabled(path, state.Offer);
    state.Download = !MakerDownloadPages()[static_cast<std::size_t>(state.Offer.Download)].empty();
    return state;
}

OpenAction ChooseOpenAction(const std::string& path, const LogbookProgramOffer& offer, bool diveManager2Found) {
    const std::string ext = LowerExtension(path);
    // These tests come before the one for a found program, so a ".wan" or ".cci" file gets the
    // message even when its program could be started. An ".sde" file goes on only when Dive
    // Manager 2 was found.
    if (OneOf(ext, {".wan", ".cci", ".pdf", ".txt"}) || (ext == ".sde" && !diveManager2Found))
        return OpenAction::CannotOpenMessage;
    if (offer.ProgramPath.empty() && ext == ".lgb")
        return OpenAction::NotSupportedMessage;
    // A ".ccl" file is always opened as a document, even when its viewer was found.
    if (!offer.ProgramPath.empty() && ext != ".ccl")
        return offer.ProgramPath.find("DRAK.exe") == std::string::npos ? OpenAction::StartProgram : OpenAction::Nothing;
    if (OneOf(ext, {".zxl", ".zxu", ".gfs"}))
        return OpenAction::OpenInPelagor;
    // Takes what is left, such as ".csv", ".ccl", or a ".log" for which there is no program to
    // start.
    return OpenAction::OpenDocument;
}

}  // namespace research
