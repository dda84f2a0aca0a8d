/*
 * Checks what start-up puts into a fresh ApplicationState: folder and file paths, deco table
 * choices and the repetitive group table. The path tests call BuildProgramPaths and then
 * BuildListFiles on a local state and read the outcome from ProgramPaths. Expected paths are put
 * together from the fixture's program, documents and user folders, so the tests hold wherever
 * those lie.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/StartUp.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"

using namespace app;

class StartUp : public PelagorTest {};

TEST_F(StartUp, PerUserFoldersAreCreatedAndFilesLieUnderTheUserDataFolder) {
    ApplicationState s;
    std::string problem;
    BuildProgramPaths(s, &problem);
    BuildListFiles(s);
    EXPECT_EQ(problem, "");
    const ProgramPaths& p = s.Shared.ProgramPaths;
    // ProgramFolder ends in a slash but UserProgramFolder and DataFolder do not, so code that
    // appends a file name must add the slash for those two.
    EXPECT_EQ(p.ProgramFolder, programDir + "/");
    EXPECT_EQ(p.UserProgramFolder, documentsDir + "/Quorvatek/Pelagor");
    EXPECT_EQ(p.DataFolder, documentsDir + "/Quorvatek/Pelagor/Cartella dati");
    EXPECT_EQ(p.ProgramDataFolder, programDir + "/Cartella dati");
    EXPECT_EQ(p.XmlHelperProgram, programDir + "/Cartella dati/Xmelda.exe");
    for (const std::string& folder : {p.UserProgramFolder, p.LogbooksFolder, p.DiverFilesFolder, p.DataFolder}) {
        EXPECT_TRUE(vcl::DirectoryExists(folder)) << folder;
    }
    // The data folder holds the session and diver records, the cards folder the divers' addresses: the user's only.
    for (const std::string& folder : {p.DataFolder, p.DiverFilesFolder})
        EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << folder;
    EXPECT_EQ(p.ErrorReportFile, p.DataFolder + "/Rapporto su errore.txt");
    EXPECT_EQ(p.SessionsRootFolder, userDir + "/drive-c/Cartella/");
    // The array counts from 0 and the file names from 1, so index 5 is action 6.
    EXPECT_EQ(p.SessionActionFiles[5], userDir + "/drive-c/Cartella/Elenco sessioni azione 6.txt");
    EXPECT_EQ(p.ResearcherListFile, p.UserProgramFolder + "/Cartella rilevamenti/Elenco dei ricercatori.txt");
    EXPECT_EQ(p.PrintListFile, p.UserProgramFolder + "/Cartella files in stampa/Elenco files in stampa.txt");
    EXPECT_TRUE(vcl::FileExists(p.CabinetMakerProgram));
}

TEST_F(StartUp, FoldersTheProgramWritesAreTheUsersOwnOnceEach) {
    ApplicationState s;
    BuildProgramPaths(s);
    BuildListFiles(s);
    const ProgramPaths& p = s.Shared.ProgramPaths;
    const std::vector<std::string> folders = FoldersTheProgramWrites(p);
    for (const std::string& expected :
         {p.UserProgramFolder, p.DataFolder, p.LogbooksFolder, p.DiverFilesFolder, p.PrintFolder, p.OutgoingEmailFolder,
          userDir + "/drive-c/Cartella", p.UserProgramFolder + "/Cartella rilevamenti"}) {
        // SessionsRootFolder carries a trailing slash, yet its folder is expected here without
        // one; a second spelling of the same folder would escape this count but fail the slash
        // check below.
        EXPECT_EQ(std::count(folders.begin(), folders.end(), expected), 1) << expected;
    }
    for (const std::string& folder : folders) {
        EXPECT_NE(folder.back(), '/') << folder;
        // rfind from position 0 can match at the start alone, which makes it a prefix test.
        EXPECT_TRUE(folder.rfind(documentsDir + "/", 0) == 0 || folder.rfind(userDir + "/", 0) == 0) << folder;
    }
    // With no paths built, the empty members must not turn into entries.
    EXPECT_TRUE(FoldersTheProgramWrites(ProgramPaths()).empty());
}

TEST_F(StartUp, DecoTableTextsFollowTheLanguage) {
    ApplicationState s;
    FillDecoTableChoices(s);
    // Language 1 shows depths in feet, 0 and 2 in metres: entry 0 reads 60ft or 18mt.
    SetLanguageDependentState(s, 1);
    EXPECT_EQ(s.Profile.DecoTableChoices[0].DisplayName, "US Navy (60ft/')");
    EXPECT_EQ(s.Profile.DecoTableChoices[3].DisplayName, "Galfetti   (30ft/')");
    for (int language : {0, 2}) {
        SetLanguageDependentState(s, language);
        EXPECT_EQ(s.Profile.DecoTableChoices[0].DisplayName, "US Navy (18mt/')");
        EXPECT_EQ(s.Profile.DecoTableChoices[6].FileNameText, "US Navy r6 9 mt_min");
    }
    EXPECT_TRUE(s.Profile.DecoTableChoices[3].Available);
    EXPECT_FALSE(s.Profile.DecoTableChoices[7].Available);
    s.Shared.OptionFlags.GalfettiTableOn = false;
    // Availability follows the option flag when the choices are filled, so they are filled again
    // after the flag changes.
    FillDecoTableChoices(s);
    EXPECT_FALSE(s.Profile.DecoTableChoices[3].Available);
}

TEST_F(StartUp, RepetitiveGroupTable) {
    ApplicationState s;
    FillRepetitiveGroupTable(s);
    const auto& t = s.Profile.RepetitiveGroupTable;
    EXPECT_EQ(t.PressureText['A'], "1.066");
    EXPECT_EQ(t.ShortText['A'], "1.07");
    // The table is indexed by the letter itself. The excess is the pressure above 1 times 1.03323:
    // (1.066 - 1) * 1.03323 = 0.068193 for A, and 1.033230 for Z at 2.000.
    EXPECT_NEAR(t.ExcessPressure['A'], 0.068193, 1e-6);
    EXPECT_EQ(t.PressureText['Z'], "2.000");
    EXPECT_NEAR(t.ExcessPressure['Z'], 1.033230, 1e-6);
    // P has no entry: its text stays empty and its excess zero.
    EXPECT_EQ(t.PressureText['P'], "");
    EXPECT_EQ(t.ExcessPressure['P'], 0.0f);
}
