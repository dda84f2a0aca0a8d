/*
 * Tests the survey of the computer: Windows version, time zone, mail client, help file, installed
 * logbook programs, and the converter and exporter named by path files. A test describes a machine
 * through SystemInfoOverrides and through files laid under the fixture's folders, calls the survey
 * and reads the results from the shared app::State(). Messages are recorded as modal requests, so
 * where one is expected its answer is queued before the call. The last test sets no overrides and
 * asks the real host.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AppState.h"
#include "app/StartUp.h"
#include "app/SystemSurvey.h"
#include "common/Language.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/SystemInfo.h"

using namespace common;
namespace fs = std::filesystem;

class SystemSurvey : public PelagorTest {
protected:
    // The base fixture goes first because the program paths are built from the folders it
    // provides. Tests here then find UserProgramFolder and the cabinet maker's path already in the
    // shared state.
    void SetUp() override {
        PelagorTest::SetUp();
        app::BuildProgramPaths(app::State());
    }
    void TearDown() override {
        // The help file belongs to the application object, not to app::State(), so a path set by
        // one test is cleared here before the next.
        vcl::Application().HelpFile.clear();
        PelagorTest::TearDown();
    }
    // A file with the permissions of an installed program (or of a plain document).
    std::string Program(const std::string& path, bool executable = true) {
        // The folder has to exist before the file can be written. For a path under drive-c or
        // drive-d this also creates the drive's own folder.
        fs::create_directories(vcl::NativePath(vcl::ExtractFileDir(path)));
        WriteText(path, "MZ");
        // The owner's execute bit is added or removed explicitly, so the result does not depend on
        // the mode the file was written with; the other permission bits stay as they are.
        fs::permissions(vcl::NativePath(path), fs::perms::owner_exec,
                        executable ? fs::perm_options::add : fs::perm_options::remove);
        return path;
    }
    // Reads the folder from the shared state, so it is valid once SetUp has built the paths.
    std::string UserProgramFile(const std::string& name) const {
        return app::State().Shared.ProgramPaths.UserProgramFolder + "/" + name;
    }
    // The texts of the recorded messages in the order they were shown. Comparing the whole vector
    // also catches a message too many.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }
};

TEST_F(SystemSurvey, UtcOffsetIsTheSignedStandardOffsetInHoursAndMinutes) {
    // The bias is in minutes and counts from local time to UTC, so its sign is the reverse of the
    // text's: -330 is 5 hours 30 minutes ahead and gives +0530, 210 gives -0330. Zero takes the
    // minus sign.
    const std::pair<int, const char*> cases[] = {
        {-60, "+0100"}, {300, "-0500"}, {-330, "+0530"}, {0, "-0000"}, {-600, "+1000"}, {210, "-0330"}, {-765, "+1245"},
    };
    for (const auto& [bias, text] : cases)
        EXPECT_EQ(app::UtcOffsetTextOf(bias), text) << bias;
}

TEST_F(SystemSurvey, OnlyTheNewestWindowsFamilyIsFlagged) {
    struct Case {
        // The third member of the version matters too: 10.0 with false raises no flag. Neither
        // does 4.0, which is older than the families listed.
        vcl::WindowsVersion version;
        int flag;  // index into the flags, newest first; -1: none
    } cases[] = {
        {{10, 0, true}, 0}, {{6, 3, true}, 1}, {{6, 2, true}, 2},    {{6, 1, true}, 3},
        {{6, 0, true}, 4},  {{5, 1, true}, 5}, {{10, 0, false}, -1}, {{4, 0, true}, -1},
    };
    for (const Case& c : cases) {
        // The state is shared by the rounds, so the flags are cleared to keep one round's flag
        // from being taken for the next one's.
        app::State().Shared.WindowsVersionFlags = {};
        vcl::SystemInfoOverrides o;
        o.windowsVersion = c.version;
        // A fixed bias keeps the host's own time zone out of the test.
        o.timeZoneBias = 0;
        vcl::SetSystemInfoOverrides(o);
        app::BuildSystemReport();
        const app::WindowsVersionFlags& w = app::State().Shared.WindowsVersionFlags;
        const bool flags[] = {w.OnWindows10, w.OnWindows81,    w.OnWindows8,
                              w.OnWindows7,  w.OnWindowsVista, w.OnWindowsXp};
        // The six flags are compared one by one, so a second flag raised beside the right one
        // fails. With -1 no index matches and they must all be false.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(flags[i], i == c.flag) << c.version.major << "." << c.version.minor << " flag " << i;
    }
}

TEST_F(SystemSurvey, ReportTakesBitnessMailClientTimeZoneAndSendingSwitches) {
    vcl::SystemInfoOverrides o;
    o.wow64 = true;
    o.defaultMailClient = "Posta";
    o.timeZoneBias = -330;
    vcl::SetSystemInfoOverrides(o);
    app::BuildSystemReport();
    app::ApplicationState& s = app::State();
    EXPECT_TRUE(s.Frame.OnWow64);
    EXPECT_EQ(s.Frame.DefaultMailClient, "Posta");
    EXPECT_EQ(s.Frame.UtcOffsetText, "+0530");
    // The three sending switches depend on the cabinet maker, which is found at the path SetUp
    // built.
    EXPECT_TRUE(s.Shared.OptionFlags.CabinetSending && s.Shared.OptionFlags.EmailJobSending &&
                s.Shared.OptionFlags.FtpUploadSending);

    // Without the cabinet maker the switches stay off; an unreadable time zone is told and changes nothing.
    s.Shared.OptionFlags = {};
    // Scratch gives a path and no file is written there, so the cabinet maker counts as missing.
    // The flags were reset above because the first report had switched them on.
    s.Shared.ProgramPaths.CabinetMakerProgram = Scratch("makecab.exe");
    o.timeZoneUnreadable = true;
    vcl::SetSystemInfoOverrides(o);
    vcl::modal::Answer(vcl::mrOk);
    app::BuildSystemReport();
    EXPECT_FALSE(s.Shared.OptionFlags.CabinetSending || s.Shared.OptionFlags.EmailJobSending ||
                 s.Shared.OptionFlags.FtpUploadSending);
    // This is still the text of the first report: an unreadable zone leaves the earlier offset in
    // place.
    EXPECT_EQ(s.Frame.UtcOffsetText, "+0530");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Impossibile leggere il fuso orario del sistema."});
}

TEST_F(SystemSurvey, HelpOfTheLanguageElseTheItalianElseUnchanged) {
    vcl::SystemInfoOverrides o;
    o.timeZoneBias = 0;
    vcl::SetSystemInfoOverrides(o);
    // A marker value: if neither help file exists, the survey must leave it untouched.
    vcl::Application().HelpFile = "before";
    shared::State().Language.LanguageIndex = 1;
    app::BuildSystemReport();
    EXPECT_EQ(vcl::Application().HelpFile, "before");

    fs::create_directories(programDir + "/help/it");
    WriteText(programDir + "/help/it/index.html", "<html></html>");
    app::BuildSystemReport();
    // Language 1 has no help folder yet, so the Italian file is taken.
    EXPECT_EQ(vcl::Application().HelpFile, programDir + "/help/it/index.html");

    fs::create_directories(programDir + "/help/en");
    WriteText(programDir + "/help/en/index.html", "<html></html>");
    app::BuildSystemReport();
    // The Italian file is still there, but the file of the chosen language goes before it.
    EXPECT_EQ(vcl::Application().HelpFile, programDir + "/help/en/index.html");
}

TEST_F(SystemSurvey, LogbookProgramsAreFoundOnTheAvailableDrives) {
    // Drives are folders under the user folder, and a drive is available when its folder exists.
    // The Program calls below therefore make C: and D: available as well as installing programs on
    // them.
    const std::string c = userDir + "/drive-c", d = userDir + "/drive-d";
    Program(d + "/Program Files/SmartTrak/SmartTrak.exe");
    Program(d + "/Program Files/Suunto/Suunto Dive Manager 3/DM.exe");
    Program(c + "/Program Files/Suunto/Suunto Dive Manager 3/DM.exe");
    Program(c + "/Program Files/Analyst4/AnalystP.exe");
    Program(d + "/Programmes/APD/APD Log Viewer/APDLogViewer.exe");
    Program(d + "/Programmi/APD/APD Log Viewer/APDLogViewer.exe");
    // On a drive that is not there nothing is looked for.
    Program(userDir + "/drive-x/Program Files/SDM/sdm.exe");
    app::FindLogbookPrograms();
    const app::ApplicationState& s = app::State();
    EXPECT_EQ(s.Frame.DriveAvailable, (std::array<bool, 3>{true, true, false}));
    const app::InstalledLogbookPrograms& f = s.Import.InstalledLogbookPrograms;
    EXPECT_TRUE(f.SmartTrakInstalled);
    EXPECT_FALSE(f.SdmInstalled);
    EXPECT_EQ(f.DiveManager3Path, c + "/Program Files/Suunto/Suunto Dive Manager 3/DM.exe");  // C: first
    EXPECT_TRUE(f.DiveManager3Installed);
    EXPECT_EQ(f.AnalystPath, c + "/Program Files/Analyst4/AnalystP.exe");
    EXPECT_FALSE(f.DiveManager2Installed || f.IrisInstalled || f.DrakInstalled || f.CressiLogbookInstalled);
    // A program that was not found has an empty path besides its false flag.
    EXPECT_EQ(f.DiveManager2Path, "");
    // D: holds a copy under Programmes and one under Programmi; the path under Programmi is the
    // one kept.
    EXPECT_EQ(f.ApdLogViewerPath, d + "/Programmi/APD/APD Log Viewer/APDLogViewer.exe");
    EXPECT_TRUE(f.ApdLogViewerInstalled);
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(SystemSurvey, IrisAndDrakTogetherAreRefusedWithOneWarning) {
    const std::string c = userDir + "/drive-c";
    // IRIS lies on another drive than DRAK, and the conflict is still noticed.
    Program(userDir + "/drive-e/Program Files/HTMSport/IRIS2/IRIS.exe");
    Program(c + "/Program Files/Mares/DRAK/DRAK.exe");
    shared::State().Language.LanguageIndex = 2;
    vcl::modal::Answer(vcl::mrOk);
    app::FindLogbookPrograms();
    const app::InstalledLogbookPrograms& f = app::State().Import.InstalledLogbookPrograms;
    EXPECT_FALSE(f.IrisInstalled || f.DrakInstalled);
    // The joined text is empty when both paths are, so neither program stays usable by its path.
    EXPECT_EQ(f.IrisPath + f.DrakPath, "");
    EXPECT_EQ(Texts(), std::vector<std::string>{
                           "Il n'est pas possible d'utiliser le programme en même temps Iris® et le programme "
                           "Drak®.n\nRemovez vous un de deux."});

    // DRAK alone is found, but only in the program-files folder of drive C:.
    fs::remove_all(userDir + "/drive-e");
    // f refers to the shared state, so it shows this second search without being fetched again.
    // With IRIS gone there is no conflict, hence no answer is queued.
    app::FindLogbookPrograms();
    EXPECT_TRUE(f.DrakInstalled);
    EXPECT_EQ(f.DrakPath, c + "/Program Files/Mares/DRAK/DRAK.exe");
}

TEST_F(SystemSurvey, ConverterPathFileMustNameAnExecutable) {
    const std::string pathFile = UserProgramFile(app::kConverterPathFile);
    app::ApplicationState& s = app::State();
    s.Import.LogbookConverterPath = "old";
    // No path file exists yet. The search fails and also clears the path left from before, so a
    // caller cannot go on using an old one.
    EXPECT_FALSE(app::FindLogbookConverter());
    EXPECT_EQ(s.Import.LogbookConverterPath, "");

    const std::string varnoc = Program(Scratch("Varnoc/Varnoc.exe"));
    // The first line alone counts, without the blanks around it.
    WriteText(pathFile, "  " + varnoc + " \r\nsecond line\r\n");
    EXPECT_TRUE(app::FindLogbookConverter());
    EXPECT_EQ(s.Import.LogbookConverterPath, varnoc);

    // The path of a Windows installer lies on its drive.
    const std::string onDrive = Program(userDir + "/drive-c/Program Files/Varnoc/Varnoc.exe");
    // The drive letter becomes the drive-c folder and the backslashes become slashes, which leads
    // to the file just created.
    WriteText(pathFile, "C:\\Program Files\\Varnoc\\Varnoc.exe");
    EXPECT_TRUE(app::FindLogbookConverter());
    EXPECT_EQ(s.Import.LogbookConverterPath, onDrive);

    // Stale path files are deleted: a missing program, a document, a relative path, an empty file, and the path
    // of the program followed by a NUL and more (the system would read only the part before the NUL).
    const std::string document = Program(Scratch("Varnoc/readme.txt"), false);
    // The length 4 is needed to keep the NULs: without it the string would end at the first one,
    // nothing would be appended, and the content would be the valid program path.
    for (const std::string& content : {Scratch("nowhere/Varnoc.exe"), document, std::string("Varnoc.exe"),
                                       std::string(), varnoc + std::string("\0\0+\0", 4)}) {
        // Written anew in each round, since the failed search before it deleted the file.
        WriteText(pathFile, content);
        EXPECT_FALSE(app::FindLogbookConverter()) << content;
        EXPECT_FALSE(vcl::FileExists(pathFile)) << content;
        EXPECT_EQ(s.Import.LogbookConverterPath, "") << content;
    }
}

TEST_F(SystemSurvey, ConverterStartsThroughTheLauncherWithItsArguments) {
    vcl::LaunchRecorder& recorder = vcl::InstallLaunchRecorder();
    const std::vector<std::string> arguments{Scratch("File da convertire.txt"), "; rm -rf /"};
    // Without a path file there is no converter to start, and the launcher must not be called at
    // all.
    EXPECT_FALSE(app::StartLogbookConverter(arguments));
    EXPECT_TRUE(recorder.calls.empty());

    const std::string varnoc = Program(Scratch("Varnoc/Varnoc.exe"));
    WriteText(UserProgramFile(app::kConverterPathFile), varnoc);
    EXPECT_TRUE(app::StartLogbookConverter(arguments));
    ASSERT_EQ(recorder.calls.size(), 1u);
    // The arguments reach the launcher as a list, in order and unchanged. The second one, with its
    // semicolon and spaces, stays a single argument and is not split or joined into a command
    // line.
    EXPECT_EQ(recorder.calls[0], (vcl::LaunchCall{vcl::LaunchVerb::StartProgram, varnoc, arguments, false}));
}

TEST_F(SystemSurvey, GradientExporterFromItsPathFileAndWorkbook) {
    const std::string pathFile = UserProgramFile(app::kGradientExporterPathFile);
    const std::string workbook = programDir + "/" + app::kGradientExporterWorkbook;
    const std::string exporter = Program(Scratch("Gradimetro/Gradimetro.exe"));
    // The first three flags after the name set up the files; answer and pathFileLeft are what must
    // come out. Path file and workbook together count as installed without a message. A path file
    // lacking its workbook or its program is deleted and reported, while the workbook alone counts
    // as installed and is announced.
    struct Case {
        const char* name;
        bool pathFile, validProgram, workbook, answer, pathFileLeft;
        const char* message;
    } cases[] = {
        {"installed", true, true, true, true, true, nullptr},
        {"no workbook", true, true, false, false, false,
         "Il programma \"Gradimetro per Microsoft Office Excel 2010\" non è correttamente installato."},
        {"stale path file", true, false, true, false, false,
         "Il programma \"Gradimetro per Microsoft Office Excel 2010\" non è correttamente installato."},
        {"workbook alone", false, false, true, true, false,
         "Il programma \"Gradimetro per Microsoft Office Excel 2010\" è stato correttamente installato."},
        {"nothing", false, false, false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        // Both files are removed first, because a round may leave them behind and the next one
        // must start from its own setup.
        vcl::DeleteFile(pathFile);
        vcl::DeleteFile(workbook);
        if (c.pathFile)
            WriteText(pathFile, c.validProgram ? exporter : Scratch("missing.exe"));
        if (c.workbook)
            WriteText(workbook, "PK");
        vcl::modal::ClearRecords();
        // An answer is queued just for the rounds that show a message, so none is left over for a
        // later round.
        if (c.message)
            vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(app::IsGradientExporterInstalled(), c.answer) << c.name;
        EXPECT_EQ(vcl::FileExists(pathFile), c.pathFileLeft) << c.name;
        EXPECT_EQ(Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
    }
    shared::State().Language.LanguageIndex = 1;
    // The loop ended with neither file present, so writing the workbook gives the "workbook alone"
    // case again, now with the English text.
    WriteText(workbook, "PK");
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(app::IsGradientExporterInstalled());
    EXPECT_EQ(Texts(), std::vector<std::string>{"The program \"Gradimetro 2010\" is correctly installed."});

    // The workbook under its older name counts too.
    vcl::DeleteFile(workbook);
    // The newer name has just been deleted, so the older one has to be enough by itself.
    WriteText(programDir + "/" + app::kGradientExporterOldWorkbook, "xls");
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(app::IsGradientExporterInstalled());
}

// The survey asked of this very computer, with nothing injected.
TEST_F(SystemSurvey, RealSystemIsNotWindowsAndGivesItsOwnTimeZone) {
    app::BuildSystemReport();
    const app::ApplicationState& s = app::State();
    const app::WindowsVersionFlags& w = s.Shared.WindowsVersionFlags;
    EXPECT_FALSE(w.OnWindows10 || w.OnWindows81 || w.OnWindows8 || w.OnWindows7 || w.OnWindowsVista || w.OnWindowsXp);
    EXPECT_FALSE(s.Frame.OnWow64);
    EXPECT_EQ(s.Frame.DefaultMailClient, "");
    int bias = 0;
    // The expected text is worked out from the host's own bias, so the test holds in any time
    // zone; it stops here if the bias cannot be read.
    ASSERT_TRUE(vcl::TimeZoneStandardBias(bias));
    EXPECT_EQ(s.Frame.UtcOffsetText, app::UtcOffsetTextOf(bias));
    // A sign and four digits, as in +0530.
    ASSERT_EQ(s.Frame.UtcOffsetText.size(), 5u);
    EXPECT_TRUE(s.Shared.OptionFlags.CabinetSending);  // the program makes its cabinets itself
    EXPECT_EQ(s.Frame.DriveAvailable, (std::array<bool, 3>{false, false, false}));  // a fresh user has no drives
    EXPECT_TRUE(vcl::modal::Records().empty());
    (void)app::IsInternetConnected();  // answers without a message, whatever the network
    EXPECT_TRUE(vcl::modal::Records().empty());
}
