/*
 * These tests check the clean-up at shutdown: which files count as leftovers of the cabinet
 * making, the deletion of the files named in a list, and the removal of what a series computation
 * leaves. The fixture builds the program paths and a session folder inside the work folder, and
 * tests put files there and name them in CabFileListFile. DeleteListedTempFiles then works from
 * that list on disk, so the list's own survival shows whether a later shutdown still has work to
 * do.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Shutdown.h"
#include "app/StartUp.h"
#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

class Shutdown : public PelagorTest {
protected:
    // The session folder lies under DriveWorkFolder, so the paths must be built before it is
    // named.
    void SetUp() override {
        PelagorTest::SetUp();
        app::BuildProgramPaths(s);
        app::BuildListFiles(s);
        session = s.Shared.ProgramPaths.DriveWorkFolder + "/Sessione 1";
        vcl::ForceDirectories(session);
    }
    std::string File(const std::string& path) {
        vcl::ForceDirectories(vcl::ExtractFileDir(path));
        return WriteText(path, "x");
    }
    // Each call replaces the whole list, one path per line ended by CR LF.
    void List(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        WriteText(s.Shared.ProgramPaths.CabFileListFile, text);
    }

    app::ApplicationState s;
    std::string session;
};

// The files in the table are not created, so a path is judged by its name and place, not by
// whether the file exists. Only the folders and the link are real, which lets the check see where
// the link leads.
TEST_F(Shutdown, OnlyCabinetWorkFilesInsideTheWorkFoldersQualify) {
    std::string base = Scratch("chiuse");
    // The base folder of closed sessions is known only from this file, so it must be written
    // before the cases that rely on it.
    WriteText(s.Shared.ProgramPaths.LastFolderFile, base + "\r\n");
    std::filesystem::create_symlink(vcl::NativePath(documentsDir), vcl::NativePath(session + "/link"));
    struct Case {
        std::string path;
        bool work;
    } cases[] = {
        {session + "/FILE0001.gfs", true},
        {session + "/file0002.GFS", true},
        {session + "/setup.inf", true},
        {session + "/SETUP.RPT", true},
        {session + "/Sessione 1.ddf", true},
        {s.Shared.ProgramPaths.SessionsRootFolder + "FILE0003.gfs", true},
        {base + "/Sessione 2/FILE0004.gfs", true},  // the base folder of closed sessions
        {session + "/Elenco dei sub.txt", false},   // not a file the cabinet making leaves
        {session + "/FILE01.gfs", false},
        {documentsDir + "/FILE0001.gfs", false},  // outside the work folders
        {session + "/../../../../documents/FILE0001.gfs", false},
        {session + "/link/FILE0001.gfs", false},  // a link out of the work folder
        {s.Shared.ProgramPaths.DriveWorkFolder, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::IsCabinetWorkFile(s, c.path), c.work) << c.path;
}

TEST_F(Shutdown, ListedWorkFilesGoAndTheListWithThem) {
    std::string copy = File(session + "/FILE0001.gfs");
    std::string directive = File(session + "/Sessione 1.ddf");
    std::string elsewhere = File(documentsDir + "/FILE0002.gfs");
    std::string diverFile = File(session + "/Elenco dei sub.txt");
    // The list mixes in what a real one may hold: a blank line, a file that was never created, one
    // outside the work folders and one of the diver's own. The last two must survive, yet none of
    // the four counts as a failure, so the list itself still goes.
    List({copy, "", directive, session + "/setup.rpt", elsewhere, diverFile});
    app::DeleteListedTempFiles(s);
    EXPECT_FALSE(vcl::FileExists(copy));
    EXPECT_FALSE(vcl::FileExists(directive));
    EXPECT_TRUE(vcl::FileExists(elsewhere));
    EXPECT_TRUE(vcl::FileExists(diverFile));
    EXPECT_FALSE(vcl::FileExists(s.Shared.ProgramPaths.CabFileListFile));
}

TEST_F(Shutdown, ATooLargeListIsToldAndKeptWithEveryFileItNames) {
    const std::string copy = File(session + "/FILE0001.gfs");
    List({copy});
    const std::string& list = s.Shared.ProgramPaths.CabFileListFile;
    // Growing the file keeps its first line, so the list still names the copy; only its size, one
    // byte over the limit, stops the deletion.
    std::filesystem::resize_file(vcl::NativePath(list), static_cast<std::uintmax_t>(common::kLargestStationFile) + 1);
    // The collector has to exist before the call so that it can receive what the call reports.
    common::CollectedFindings found;
    app::DeleteListedTempFiles(s);
    ASSERT_EQ(found.Findings().size(), 1u);
    EXPECT_EQ(found.Findings()[0].Text.En, common::TooLargeStationFileText(list).En);
    EXPECT_TRUE(vcl::FileExists(copy));
    EXPECT_TRUE(vcl::FileExists(list));
}

TEST_F(Shutdown, AFailedDeletionKeepsTheListForTheNextShutdown) {
    std::string stuck = File(session + "/FILE0001.gfs");
    std::string other = File(session + "/FILE0002.gfs");
    List({stuck, other});
    // The deletion is passed in so that one file can fail on demand. The file after it is still
    // deleted: a failure does not end the run, it only keeps the list.
    app::DeleteListedTempFiles(s,
                               [&](const std::string& path) { return path == stuck ? false : vcl::DeleteFile(path); });
    EXPECT_FALSE(vcl::FileExists(other));
    EXPECT_TRUE(vcl::FileExists(s.Shared.ProgramPaths.CabFileListFile));
    // The second run uses the normal deletion. The list still names the file that is already gone,
    // and this must not count as a new failure, or the list would never disappear.
    app::DeleteListedTempFiles(s);
    EXPECT_FALSE(vcl::FileExists(stuck));
    EXPECT_FALSE(vcl::FileExists(s.Shared.ProgramPaths.CabFileListFile));
}

TEST_F(Shutdown, TheSeriesComputationLeavesNothingBehind) {
    app::SeriesFiles& series = s.Profile.SeriesFiles;
    series.SeriesListFile = File(s.Shared.ProgramPaths.DataFolder + "/DivesGfsSet.txt");
    series.SaturationStateFile = File(s.Shared.ProgramPaths.DataFolder + "/saturazione.txt");
    series.SeriesStateFile = File(s.Shared.ProgramPaths.DataFolder + "/serie.txt");
    series.SeriesPosition = 3;
    series.SeriesStateText = "3 di 5";
    s.Profile.Requests.ReopenCount = 5;
    // These are copies, not references, because the calls below empty both fields and the paths
    // are still needed to check the disk.
    std::string list = series.SeriesListFile;
    std::string saturation = series.SaturationStateFile;

    app::DeleteSaturationStateFile(s);
    app::ClearReopenList(s);
    app::DeleteSeriesStateFile(s);
    EXPECT_FALSE(vcl::FileExists(list));
    EXPECT_FALSE(vcl::FileExists(saturation));
    EXPECT_FALSE(vcl::FileExists(s.Shared.ProgramPaths.DataFolder + "/serie.txt"));
    EXPECT_EQ(series.SeriesListFile, "");
    EXPECT_EQ(series.SaturationStateFile, "");
    EXPECT_EQ(series.SeriesPosition, 0);
    EXPECT_EQ(series.SeriesStateText, "");
    EXPECT_EQ(s.Profile.Requests.ReopenCount, 0);

    // Without a series list nothing is forgotten.
    series.SeriesPosition = 2;
    // The earlier calls left SeriesListFile empty, and that is what makes this call leave the
    // position at 2.
    app::ClearReopenList(s);
    EXPECT_EQ(series.SeriesPosition, 2);
}
