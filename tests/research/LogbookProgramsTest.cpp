/*
 * Checks the decisions made about attached logbook files: which can be imported, which program is
 * named or offered, which menu commands are enabled, how a file is opened and which names are
 * refused. A record of the programs found goes with a few facts into OfferLogbookProgram, directly
 * or through ComputeFilesPopup, and the resulting offer goes on to ChooseOpenAction. Name and path
 * are separate results, so an offer may name a program and still have no path to start. A lookup
 * can also write to the record it is given, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/SharedState.h"
#include "import/roads/ImportState.h"
#include "research/files/AttachedFiles.h"
#include "research/files/LogbookPrograms.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"

using namespace research;

namespace {

// GoogleTest builds a new fixture object for each test, so what one test sets in `programs` does
// not reach the next.
class LogbookTables : public PelagorTest {
protected:
    // An empty file; `exec` makes it a program that may be run.
    std::string Touch(const std::string& path, bool exec = false) {
        // The folder has to exist first, because an ofstream does not create folders and its
        // failure to open would go unnoticed here. The temporary stream closes at the end of its
        // statement, so the byte is written before the mode changes.
        vcl::ForceDirectories(vcl::ExtractFileDir(path));
        std::ofstream(path).put('x');
        // owner_all replaces the whole mode with read, write and execute for the owner. A file
        // made without it normally has no execute bit, which serves as the program that is found
        // but cannot be run.
        if (exec)
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    // A test plays the search for programs by setting a flag, a path or both in this record.
    imports::InstalledLogbookPrograms programs;
};

TEST_F(LogbookTables, ImportableTableFollowsFoundProgramsAndConverter) {
    struct Case {
        const char* path;
        bool converter, smartTrak, dm16, dm2;
        bool importable;
    };
    // Rows for one type differ by a single condition where possible. A .slg needs both the
    // converter and its own program, and either one alone gives false. An .mdb is judged by its
    // name: dives.mdb follows the converter, D9.MDB the dm2 flag. The .pdf row turns everything on
    // to show that no flag makes an unknown type importable.
    const Case cases[] = {
        {"/d/a.log", false, false, false, false, true},        {"/d/a.CSV", false, false, false, false, true},
        {"/d/20240201.ZXL", false, false, false, false, true}, {"/d/x.ccl", false, false, false, false, true},
        {"/d/Dives.XML", false, false, false, false, true},    {"/d/other.xml", false, false, false, false, false},
        {"/d/a.slg", true, false, false, false, false},        {"/d/a.slg", true, true, false, false, true},
        {"/d/a.SLG", false, true, false, false, false},        {"/d/dives.mdb", true, false, false, false, true},
        {"/d/DIVES.MDB", false, false, false, false, false},   {"/d/D9.MDB", false, false, false, true, true},
        {"/d/d9.mdb", false, false, false, false, false},      {"/d/a.sdl", false, false, true, false, true},
        {"/d/a.sdl", true, true, false, true, false},          {"/d/a.pdf", true, true, true, true, false},
    };
    for (const Case& c : cases) {
        // A record for each row keeps the flags of one row from deciding the next.
        imports::InstalledLogbookPrograms p;
        p.SmartTrakInstalled = c.smartTrak;
        p.SdmInstalled = c.dm16;
        p.DiveManager2Installed = c.dm2;
        EXPECT_EQ(IsImportableLogbookFile(c.path, p, c.converter), c.importable) << c.path;
    }
}

TEST_F(LogbookTables, ProgramTableNamesProgramAndDownload) {
    struct Case {
        const char* path;
        const char* computer;
        const char* name;
        LogbookMaker download;
    };
    // The name and the download are decided separately: a.wan has no known name ("...") yet still
    // has a download. For .lgb the dive computer's text decides, so the same path gives three
    // different results.
    const Case cases[] = {
        {"/d/a.zxu", "", "Pelagor", LogbookMaker::None},
        {"/d/a.LOG", "", "Uwatec® DataTRAK 3.06", LogbookMaker::Uwatec},
        {"/d/a.slg", "", "Uwatec® Smart TRAK", LogbookMaker::Uwatec},
        {"/d/a.lgb", "UWATEC XTENDER", "PC LogBook 3 ScubaPro", LogbookMaker::Uwatec},
        {"/d/a.lgb", "CRESSI EDY II", "PC LogBook 6 Cressi", LogbookMaker::Cressi},
        {"/d/a.lgb", "OTHER", "...", LogbookMaker::None},
        {"/d/a.sdl", "", "Suunto® Dive Manager 1.6", LogbookMaker::Suunto},
        {"/d/D9.mdb", "", "Suunto® Dive Manager 3.x", LogbookMaker::Suunto},
        {"/d/dives.mdb", "", "...", LogbookMaker::MaresComputers},
        {"/d/a.wan", "", "...", LogbookMaker::Cochran},
        {"/d/a.dlg", "", "Oceanic® OceanLog 2.x", LogbookMaker::Oceanic},
        {"/d/a.ccl", "", "APD Log Viewer", LogbookMaker::Apd},
        {"/d/a.doc", "", "...", LogbookMaker::None},
    };
    for (const Case& c : cases) {
        LogbookProgramFacts facts;
        facts.DiveComputer = c.computer;
        const LogbookProgramOffer offer = OfferLogbookProgram(c.path, programs, facts);
        EXPECT_EQ(offer.ProgramName, c.name) << c.path;
        EXPECT_EQ(offer.Download, c.download) << c.path;
        // Nothing has been found in this test, so even the rows with a full program name must
        // leave the path empty.
        EXPECT_TRUE(offer.ProgramPath.empty()) << c.path;
    }
}

TEST_F(LogbookTables, XtenderLogbookOffersScubaProOnlyWhenFoundAndRunnable) {
    LogbookProgramFacts facts;
    facts.DiveComputer = "UWATEC XTENDER";
    const std::string lgb = Scratch("d") + "/dive.lgb";
    // With no program found, the caption still names the one that fits, while the command stays
    // disabled.
    auto state = ComputeFilesPopup(true, lgb, true, programs, facts);
    EXPECT_EQ(state.OpenWithCaption, "Apri con PC LogBook 3 ScubaPro");
    EXPECT_FALSE(state.OpenWith);
    EXPECT_EQ(ChooseOpenAction(lgb, state.Offer, false), OpenAction::NotSupportedMessage);

    programs.ScubaproLogbookInstalled = true;
    programs.ScubaproLogbookPath = Touch(Scratch("prog") + "/LogBook.exe");  // not executable
    EXPECT_FALSE(ComputeFilesPopup(true, lgb, true, programs, facts).OpenWith);
    // Only the file's mode changes between the two calls, not the record, so the check for a
    // runnable program has to look at the disk each time.
    std::filesystem::permissions(programs.ScubaproLogbookPath, std::filesystem::perms::owner_all);
    state = ComputeFilesPopup(true, lgb, true, programs, facts);
    EXPECT_TRUE(state.OpenWith);
    EXPECT_EQ(state.Offer.ProgramPath, programs.ScubaproLogbookPath);
    EXPECT_EQ(ChooseOpenAction(lgb, state.Offer, false), OpenAction::StartProgram);
}

TEST_F(LogbookTables, ProgramFilesBesideTheDatabaseNameButAreNeverStarted) {
    const std::string folder = Scratch("logs") + "/";
    // This program file is executable and lies in the database's own folder, so the empty path
    // below cannot be put down to a missing or unrunnable file.
    Touch(folder + "IRIS.exe", true);
    const std::string mdb = Touch(folder + "dives.mdb");
    LogbookProgramOffer offer = OfferLogbookProgram(mdb, programs, {});
    EXPECT_EQ(offer.ProgramName, "HTMSport® IRIS 2.3.0");
    EXPECT_TRUE(offer.ProgramPath.empty());
    EXPECT_FALSE(programs.IrisInstalled);
    EXPECT_TRUE(programs.IrisPath.empty());

    // With both program files beside the database, this one decides the name. The record stays
    // unmarked, and with no path the database is opened as a document.
    Touch(folder + "DRAK.exe", true);
    offer = OfferLogbookProgram(mdb, programs, {});
    EXPECT_EQ(offer.ProgramName, "Mares® DRAK 1.4.0.0");
    EXPECT_FALSE(programs.DrakInstalled);
    EXPECT_EQ(ChooseOpenAction(mdb, offer, false), OpenAction::OpenDocument);

    // The one found at start is offered for the database of its exact name.
    programs.IrisInstalled = true;
    programs.IrisPath = Touch(Scratch("prog") + "/IRIS.exe", true);
    // The file that took precedence is removed so that the other name applies again. Two files
    // called IRIS.exe now exist, and the path must be that of the one in the record, not of the
    // neighbour.
    vcl::DeleteFile(folder + "DRAK.exe");
    EXPECT_EQ(OfferLogbookProgram(mdb, programs, {}).ProgramPath, programs.IrisPath);
}

TEST_F(LogbookTables, OceanLogBesideTheDataFolderIsNeverStarted) {
    Touch(Scratch("ocean") + "/Oceanlog.exe", true);
    // The data file is one level below the program, the layout in which the program's folder is
    // the parent of the data folder.
    const std::string dlg = Touch(Scratch("ocean") + "/data/dives.dlg");
    const auto state = ComputeFilesPopup(true, dlg, true, programs, {});
    EXPECT_EQ(state.Offer.ProgramName, "Oceanic® OceanLog 2.x");
    EXPECT_TRUE(state.Offer.ProgramPath.empty());
    EXPECT_FALSE(state.OpenWith);
}

TEST_F(LogbookTables, DiveManagerRowsMarkFoundAndOfferTheCommonDatabase) {
    LogbookProgramFacts facts;
    facts.CommonAppDataFolder = Scratch("common");
    // Only the path is set. The flag is left for the lookup to raise, which is why it is checked
    // after the first offer.
    programs.DiveManager3Path = Touch(Scratch("prog") + "/DM3.exe", true);
    const std::string common = facts.CommonAppDataFolder + "/Suunto/D9.mdb";
    EXPECT_EQ(OfferLogbookProgram(common, programs, facts).ProgramPath, programs.DiveManager3Path);
    EXPECT_TRUE(programs.DiveManager3Installed);
    // The record is already marked here, yet a database outside the common folder gets no path. An
    // .sde gets one from any folder, as the next check shows.
    EXPECT_TRUE(OfferLogbookProgram(Scratch("x") + "/d9.mdb", programs, facts).ProgramPath.empty());
    EXPECT_EQ(OfferLogbookProgram(Scratch("x") + "/a.sde", programs, facts).ProgramPath, programs.DiveManager3Path);
}

TEST_F(LogbookTables, PopupEnablingFollowsSelectionValidationAndType) {
    auto none = ComputeFilesPopup(false, "", false, programs, {});
    // Joining the flags with || makes this fail if even one command is enabled; the && in the next
    // check demands that all four are.
    EXPECT_FALSE(none.Delete || none.OpenSubmenu || none.ShowProfiles || none.Import);
    auto ticked = ComputeFilesPopup(true, "/d/a.log", true, programs, {});
    EXPECT_TRUE(ticked.Delete && ticked.ShowProfiles && ticked.Import && ticked.OpenWith);
    auto unticked = ComputeFilesPopup(true, "/d/a.log", false, programs, {});
    EXPECT_FALSE(unticked.ShowProfiles || unticked.Import);
    auto zxl = ComputeFilesPopup(true, "/d/a.zxl", true, programs, {});
    // This type is opened by the program itself, so "open with" stays off although the file is
    // selected and ticked.
    EXPECT_FALSE(zxl.OpenWith);
    EXPECT_EQ(ChooseOpenAction("/d/a.zxl", zxl.Offer, false), OpenAction::OpenInPelagor);
    EXPECT_EQ(ChooseOpenAction("/d/a.pdf", {}, false), OpenAction::CannotOpenMessage);
    EXPECT_EQ(ChooseOpenAction("/d/a.sde", {}, false), OpenAction::CannotOpenMessage);
}

TEST_F(LogbookTables, CclIsOpenedAsDocumentEvenWithItsViewerFound) {
    programs.ApdLogViewerInstalled = true;
    programs.ApdLogViewerPath = Touch(Scratch("prog") + "/viewer", true);
    const auto offer = OfferLogbookProgram("/d/a.ccl", programs, {});
    // The offer does carry the viewer's path; it is ChooseOpenAction that passes over it for this
    // type.
    EXPECT_EQ(offer.ProgramPath, programs.ApdLogViewerPath);
    EXPECT_EQ(ChooseOpenAction("/d/a.ccl", offer, false), OpenAction::OpenDocument);
}

TEST_F(LogbookTables, HelpContextsByType) {
    struct Case {
        const char* path;
        std::array<int, 3> contexts;
    };
    // Each type has three consecutive numbers and the rows follow on without gaps: 16 rows from
    // 331 end at 378. An .mdb has three possible sets, chosen by file name, and the last two rows
    // have no help, shown by zeros.
    const Case cases[] = {
        {"/d/20240201.ZXL", {331, 332, 333}}, {"/d/a.zxu", {334, 335, 336}}, {"/d/a.gfs", {337, 338, 339}},
        {"/d/a.log", {340, 341, 342}},        {"/d/a.slg", {343, 344, 345}}, {"/d/a.lgb", {346, 347, 348}},
        {"/d/a.sdl", {349, 350, 351}},        {"/d/a.sde", {352, 353, 354}}, {"/d/D9.MDB", {355, 356, 357}},
        {"/d/dives.mdb", {358, 359, 360}},    {"/d/x.mdb", {361, 362, 363}}, {"/d/a.wan", {364, 365, 366}},
        {"/d/a.can", {367, 368, 369}},        {"/d/a.cci", {370, 371, 372}}, {"/d/a.csv", {373, 374, 375}},
        {"/d/a.dlg", {376, 377, 378}},        {"/d/a.ccl", {0, 0, 0}},       {"/d/dives.xml", {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportHelpContexts(c.path), c.contexts) << c.path;
}

TEST(AttachedFileChecks, NamesAndRefusals) {
    EXPECT_EQ(CleanAttachedFileName("me@home.log"), "me_home.log");
    EXPECT_EQ(CleanAttachedFileName("dives.log"), "dives.log");
    EXPECT_TRUE(HasControlCharacter("/d/a\r.log"));
    EXPECT_TRUE(HasControlCharacter("/d/a\n.log"));
    // The accented letter is stored in UTF-8 as bytes above 127, which are negative where char is
    // signed. A plain comparison with the space character would wrongly take them for control
    // characters.
    EXPECT_FALSE(HasControlCharacter("/d/àb.log"));

    DiverNameParts diver{"Rossi", "Mario", "1970-05-31", "RSSMRA70"};
    const std::vector<std::string> listed = {"/d/One.log"};
    struct Case {
        const char* path;
        bool record;
        AddVerdict verdict;
    };
    // Paths are compared without regard to case, so one.LOG is already listed, while the same name
    // from another folder is NameTaken. The diver's names matter for .zxl but not for .log. In the
    // last row the code is in the name, but the time before it is one digit short, so it is not
    // matched: the parts are not simply searched for anywhere.
    const Case cases[] = {
        {"/d/one.LOG", false, AddVerdict::AlreadyListed},
        {"/e/One.log", true, AddVerdict::NameTaken},
        {"/d/Rossi 2024.ZXL", false, AddVerdict::NamedAfterDiver},
        {"/d/Rossi 2024.log", false, AddVerdict::Add},
        {"/d/1970-05-31.zxl", false, AddVerdict::NamedAfterDiver},
        {"/d/20240201.ZXL", false, AddVerdict::Add},
        {"/d/2024-02-01 10-00-00 RSSMRA70.zxl", false, AddVerdict::NamedAfterDiver},
        {"/d/2024-02-01 10-00-0 RSSMRA70.zxl", false, AddVerdict::Add},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAttachedFile(c.path, listed, c.record, diver), c.verdict) << c.path;
    // An empty part of the diver's names matches nothing.
    EXPECT_EQ(CheckAttachedFile("/d/x.zxl", {}, false, DiverNameParts{}), AddVerdict::Add);
    // Together the two checks fix the limit at exactly 75: that length passes and 76 is too long.
    EXPECT_FALSE(std::string(75, 'a').size() > kLongestAttachedName);
    EXPECT_TRUE(std::string(76, 'a').size() > kLongestAttachedName);
}

TEST(AttachedFileChecks, DeletionNamesOnlyTheSlotsProfilesInTheFilesFolder) {
    std::array<std::string, 256> slots{};
    slots[3] = "2024-02-01 dive 3";
    slots[7] = "2024-02-01 dive 7";
    // These three names must yield nothing. Joined to the folder, the first would become
    // "/d/../escape.gfs", which lies outside it.
    slots[9] = "../escape";
    slots[10] = "..";
    slots[11] = "/etc/passwd";
    const auto files = ImportedProfileFiles("/d/", slots);
    const std::vector<std::string> expected = {
        "/d/2024-02-01 dive 3.gfs", "/d/2024-02-01 dive 3.txt", "/d/2024-02-01 dive 3.xml",
        "/d/2024-02-01 dive 7.gfs", "/d/2024-02-01 dive 7.txt", "/d/2024-02-01 dive 7.xml",
    };
    // The comparison includes the order: slots ascending, and three extensions for each. Two
    // usable slots give six paths, and the empty slots add none.
    EXPECT_EQ(files, expected);
}

}  // namespace
