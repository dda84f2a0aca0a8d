/*
 * Covers the rules on where files may be written: renaming a data file with a date, making a
 * single backup, sending a save to the Desktop, and refusing folders for use, conversion or
 * import. The outcome depends on ProgramPaths, which the fixture points at a pretend Windows drive
 * under the test's root, and on WindowsVersionFlags, which a test sets before the call. Answers
 * are queued with modal::Answer ahead of calls that show a box, and tests that expect silence
 * check that modal::Records is empty.
 */
#include <gtest/gtest.h>
#include "common/SharedState.h"

#include "common/Language.h"
#include "common/Locations.h"
#include "support/fixture.h"
#include "vcl/DateUtils.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;

class Locations : public PelagorTest {
protected:
    // The base set-up goes first because the paths below are built from root and desktopDir, which
    // belong to it. Only path texts are stored; no folder of the pretend drive is created here.
    void SetUp() override {
        PelagorTest::SetUp();
        // This has to be a reference, since assigning to a copy would leave the shared paths as
        // they were.
        auto& p = shared::State().ProgramPaths;
        drive = root + "/drive-c";
        p.WindowsFolder = drive + "/WINDOWS";
        p.ProgramFilesFolder = drive + "/Program Files";
        // The drive carries no trailing slash, yet a file directly under it must still be
        // recognised as lying in the drive's root.
        p.ProgramFilesDrive = drive;
        p.DesktopFolder = desktopDir;
    }
    std::string drive;
};

TEST_F(Locations, ArchiveCancelledLeavesTheFile) {
    const std::string list = WriteText(Scratch("list.txt"), "a\r\nb\r\n");
    // One answer is enough: after a cancel there is no second box to report a result.
    modal::Answer(mrCancel);
    ArchiveFileWithDate(list);
    EXPECT_EQ(modal::Records().back().text, "Vuoi rinominare ora l'intero file \"list.txt\"?");
    EXPECT_EQ(ReadText(list), "a\r\nb\r\n");
    // The pattern matches the original and any dated copy alike, so a count of one shows that no
    // copy was left behind.
    EXPECT_EQ(ListFolder(root, "list*").size(), 1u);
}

TEST_F(Locations, ArchiveKeepsOnlyTheDatedCopy) {
    // Fixing the clock makes the archive name predictable: 5 March 2024 at 14:07:09 gives "list
    // 2024-03-05 14-07-09.txt", with the date placed before the extension.
    SetClockForTests(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    shared::State().Language.LanguageIndex = 1;
    const std::string list = WriteText(Scratch("list.txt"), "a\r\nb\r\n");
    // The first answer accepts the rename, the second closes the message that follows it.
    modal::Answer(mrOk);
    modal::Answer(mrOk);
    ArchiveFileWithDate(list);
    EXPECT_FALSE(FileExists(list));
    EXPECT_EQ(ReadText(Scratch("list 2024-03-05 14-07-09.txt")), "a\r\nb\r\n");
    ASSERT_EQ(modal::Records().size(), 2u);
    EXPECT_EQ(modal::Records()[0].text, "Do you want to rename the file \"list.txt\"?");
    // The message's texts are still in the slots after its box has closed, whereas a question box
    // leaves its titles there.
    EXPECT_EQ(shared::State().Language.LanguageSlots,
              (std::array<std::string, 3>{
                  "Per consentire l'inserimento di nuovi dati il file \"list.txt\" è stato rinominato "
                  "aggiungendovi la data odierna; un nuovo file vuoto verrà creato automaticamente.",
                  "In order to insert new data the file \"list.txt\" has been renamed with date; new "
                  "file has been created.",
                  "Afin d'autoriser l'insertion de nouvelles données le fichier \"list.txt\" a été "
                  "renommé avec la date du jour."}));
    EXPECT_EQ(modal::Records()[1].text, shared::State().Language.LanguageSlots[1]);
}

TEST_F(Locations, ArchiveReportsAFailedCopyOrDeletion) {
    SetClockForTests(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    const std::string list = WriteText(Scratch("list.txt"), "abc");
    const std::string archive = Scratch("list 2024-03-05 14-07-09.txt");

    // A folder in the archive's place: the copy's size check reports it and the file stays.
    ForceDirectories(archive);
    // The first answer agrees to the rename and the second closes the size report.
    modal::Answer(mrOk);
    modal::Answer(mrOk);
    ArchiveFileWithDate(list);
    // The sizes disagree, 3 bytes for "abc" against 0 for the folder, and that mismatch keeps the
    // original from being deleted.
    EXPECT_EQ(modal::Records().back().text, "3 bytes in " + list + "\n0 bytes in " + archive);
    EXPECT_EQ(ReadText(list), "abc");
    // The clock is still fixed, so the next attempt uses the same archive name and would fail
    // again if the folder stayed.
    RemoveDir(archive);

    // The copy is made but the file cannot be deleted: said, and no claim of a new file.
    FailNextDeletionForTests(list);
    modal::Answer(mrOk);
    modal::Answer(mrOk);
    ArchiveFileWithDate(list);
    // Both files now hold the content: a failed deletion leaves a duplicate but loses nothing.
    EXPECT_EQ(ReadText(archive), "abc");
    EXPECT_EQ(ReadText(list), "abc");
    EXPECT_EQ(modal::Records().back().text,
              "Il file \"list.txt\" è stato copiato in \"list 2024-03-05 14-07-09.txt\" ma non è stato possibile "
              "cancellarlo.");
    EXPECT_EQ(shared::State().Language.LanguageSlots[1],
              "The file \"list.txt\" has been copied to \"list 2024-03-05 14-07-09.txt\" but it could not be deleted.");
}

TEST_F(Locations, BackupOnlyOnceKeepingTheOldestContent) {
    const std::string file = WriteText(Scratch("dive.zxl"), "first");
    EXPECT_TRUE(CopyFileToBackup(file));
    WriteText(file, "second");
    // False means that no copy was made because dive.bkp already exists. The backup name replaces
    // the extension, and the "second" content never reaches it.
    EXPECT_FALSE(CopyFileToBackup(file));
    EXPECT_EQ(ReadText(Scratch("dive.bkp")), "first");
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(Locations, SaveIntoAProtectedFolderGoesToTheDesktop) {
    // A folder is protected when its path begins with the Windows or program files path, so
    // WINDOWSOLD is caught by its first letters and lower-case windows is not. The drive counts
    // only as a bare root, which is why /Data passes although it lies on the same drive.
    struct Case {
        std::string file;
        bool redirected;
    } cases[] = {
        {drive + "/Program Files/X/dive.gfs", true},
        {drive + "/dive.gfs", true},  // the bare root of the program files' drive
        {drive + "/WINDOWSOLD/dive.gfs", true},
        {drive + "/Data/dive.gfs", false},
        {drive + "/windows/dive.gfs", false},  // the comparison counts case
    };
    // A version flag is needed here, because with none set no save is redirected.
    shared::State().WindowsVersionFlags.OnWindows7 = true;
    for (const auto& c : cases) {
        TSaveDialog save;
        TOpenDialog open;
        save.FileName = c.file;
        open.InitialDir = "/elsewhere";
        if (c.redirected)
            modal::Answer(mrOk);
        // The result is true whether or not the file was moved, so the caller must read
        // save.FileName again to learn where to write.
        EXPECT_TRUE(SaveWithDesktopFallback(save, open));
        EXPECT_EQ(save.FileName, c.redirected ? desktopDir + "/dive.gfs" : c.file);
        // The open dialog follows a redirected save to the Desktop, but keeps its folder when
        // nothing was moved.
        EXPECT_EQ(open.InitialDir, c.redirected ? desktopDir : "/elsewhere");
    }
    const std::string folder = drive + "/WINDOWSOLD/";
    // These texts come from the third case, the last one redirected; the two cases after it show
    // no message and leave the slots alone.
    EXPECT_EQ(
        shared::State().Language.LanguageSlots,
        (std::array<std::string, 3>{
            "E' impossibile registrare il file nella cartella \"" + folder +
                "\".\n\nIl file verrà ora registrato sul tuo \"Desktop\" e da lì potrai spostarlo in altra "
                "posizione consentita.",
            "Is not possible save the file in the folder \"" + folder + "\".\n\nThe file is saved on your \"Desktop\".",
            "Impossible d'enregistrer le fichier dans le dossier \"" + folder +
                "\".\n\nLe fichier sera enregistré sur votre \"Desktop\" d'où vous pourrez le déplacer dans "
                "l'emplacement autorisé."}));
    // Three of the five cases are redirected, with one box each. Adding a redirected case changes
    // this number.
    EXPECT_EQ(modal::Records().size(), 3u);
}

TEST_F(Locations, OnlyVistaAndLaterProtectFolders) {
    const std::string protectedFolder = drive + "/Program Files/X/";
    // Linux (no flag) and Windows XP protect nothing.
    for (bool xp : {false, true}) {
        shared::State().WindowsVersionFlags.OnWindowsXp = xp;
        EXPECT_TRUE(CheckUseLocation(protectedFolder));
        EXPECT_TRUE(CheckConvertLocation(protectedFolder));
        TSaveDialog save;
        TOpenDialog open;
        save.FileName = protectedFolder + "dive.gfs";
        // No answer is queued because no box may appear; the file name must come out unchanged.
        SaveWithDesktopFallback(save, open);
        EXPECT_EQ(save.FileName, protectedFolder + "dive.gfs");
    }
    // A pointer to member lets one loop body switch on each flag in turn.
    for (bool shared::WindowsVersionFlags::*flag :
         {&shared::WindowsVersionFlags::OnWindows10, &shared::WindowsVersionFlags::OnWindows81,
          &shared::WindowsVersionFlags::OnWindows8, &shared::WindowsVersionFlags::OnWindows7,
          &shared::WindowsVersionFlags::OnWindowsVista}) {
        // Clearing all the flags first means that each version must protect the folder by itself,
        // without help from the flag of the previous round.
        shared::State().WindowsVersionFlags = {};
        shared::State().WindowsVersionFlags.*flag = true;
        EXPECT_FALSE(CheckUseLocation(protectedFolder));
        EXPECT_TRUE(CheckUseLocation(drive + "/Data/"));
    }
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(Locations, UseRefusesTheRootTheSystemAndTheProgramFolder) {
    // No version flag is set in this test, so these refusals hold on every system. The program
    // folder is stored with a trailing slash but must match without one too, while "database" must
    // not match "data": whole folder names are compared here.
    shared::State().ProgramPaths.ProgramFolder = root + "/program/data/";
    const struct {
        std::string folder;
        bool usable;
    } cases[] = {
        {"/", false},
        {"", false},
        {"/usr/", false},
        {"/usr/share/doc/", false},
        {"/etc/", false},
        {"/var/lib/", false},
        {root + "/program/data/", false},
        {root + "/program/data/sub/", false},
        {root + "/program/data", false},
        {"/var/tmp/", true},
        {"/usrdata/", true},  // a name that only starts like a system folder's
        {root + "/program/database/", true},
        {root + "/files/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckUseLocation(c.folder), c.usable) << c.folder;
    // CheckUseLocation refuses without a box, so telling the user is left to its caller.
    EXPECT_TRUE(modal::Records().empty());
}

TEST_F(Locations, ConvertRefusesAProtectedFolderWithAMessage) {
    shared::State().WindowsVersionFlags.OnWindows10 = true;
    const std::string folder = drive + "/WINDOWS/Temp/";
    // The allowed folder is tried before any answer is queued, since it must pass without a
    // message.
    EXPECT_TRUE(CheckConvertLocation(drive + "/Data/"));
    modal::Answer(mrOk);
    EXPECT_FALSE(CheckConvertLocation(folder));
    // The refused folder is quoted with its trailing slash, and all three languages are filled in
    // although only one is shown.
    EXPECT_EQ(
        shared::State().Language.LanguageSlots,
        (std::array<std::string, 3>{
            "E' impossibile convertire questo file lasciandolo posizionato nella cartella \"" + folder +
                "\".\n\nIl file deve prima essere spostato in altra posizione in cui si sia "
                "abilitati alla scrittura.",
            "Is not possible converts the file in the folder \"" + folder + "\".\n\nReplace the file in other folder.",
            "Impossible de convertir ce fichier s'il reste dans le dossier \"" + folder +
                "\".\n\nLe fichier doit d'abord etre déplacé de façon à ce que l'écriture soit "
                "possible."}));
}

TEST_F(Locations, ImportRefusesNetworkPathsOnEveryVersion) {
    // The third path has its double slash in the middle, so the check must look through the whole
    // path and not only at its start.
    const std::string paths[] = {"\\\\server\\share\\dive.log", "//server/share/dive.log", "/home/a//dive.log"};
    for (const std::string& path : paths) {
        modal::Answer(mrOk);
        EXPECT_FALSE(CheckImportLocation(path)) << path;
    }
    // Each refusal overwrites the slots, so they hold the message for the last path in the list.
    EXPECT_EQ(shared::State().Language.LanguageSlots,
              (std::array<std::string, 3>{
                  "E' impossibile importare questo file lasciandolo posizionato nel percorso di rete "
                  "\"/home/a//dive.log\".\n\nIl file deve prima essere spostato in altra posizione in cui si sia "
                  "abilitati alla scrittura.",
                  "Is not possible imports the file in the folder \"/home/a//dive.log\".\n\nReplace the file in "
                  "other folder.",
                  "Impossible d' importer ce fichier s'il reste dans le dossier \"/home/a//dive.log\".\n\nLe fichier "
                  "doit d'abord etre déplacé de façon à ce que l'écriture soit possible."}));
    // This is the last refused path with a single slash, which shows that the doubled one alone
    // caused the refusal.
    EXPECT_TRUE(CheckImportLocation("/home/a/dive.log"));
}
