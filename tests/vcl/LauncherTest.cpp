/*
 * Checks that the launcher refuses bad requests before anything is started and hands good ones on
 * unchanged. Some tests replace the real launcher with a recorder, which applies the same checks,
 * then only notes the call and returns its result field; others run the real one with the touch
 * program or with a file printer set by the test. GetLauncher gives whichever is in place, and
 * ResetGlobalState brings back the real launcher and removes the file printer.
 */
#include "vcl/Launcher.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>

#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"

using namespace vcl;

class LauncherTest : public PelagorTest {};

TEST_F(LauncherTest, RecorderRecordsWhatPassedTheChecks) {
    LaunchRecorder& recorder = InstallLaunchRecorder();
    EXPECT_EQ(&GetLauncher(), &recorder);
    std::string report = WriteText(Scratch("Testo in stampa.rtf"), "{\\rtf1 x}");

    EXPECT_TRUE(GetLauncher().OpenDocument(report));
    EXPECT_TRUE(GetLauncher().OpenDocument(root));  // a folder
    EXPECT_TRUE(GetLauncher().OpenUrl("https://example.com/faq?lang=it"));
    EXPECT_TRUE(GetLauncher().StartProgram("/opt/Varnoc/Varnoc", {"lista file.txt", "-x"}, true));
    EXPECT_TRUE(GetLauncher().PrintFile(report));

    // Refused calls leave no record, so none of these five appears in the expected list.
    EXPECT_FALSE(GetLauncher().OpenDocument(Scratch("missing.rtf")));
    EXPECT_FALSE(GetLauncher().PrintFile(Scratch("missing.bmp")));
    EXPECT_FALSE(GetLauncher().PrintFile(root));  // a folder is no file to print
    EXPECT_FALSE(GetLauncher().StartProgram("", {}));
    EXPECT_FALSE(GetLauncher().OpenDocument(""));

    std::vector<LaunchCall> expected = {
        {LaunchVerb::OpenDocument, report, {}, false},
        {LaunchVerb::OpenDocument, root, {}, false},
        {LaunchVerb::OpenUrl, "https://example.com/faq?lang=it", {}, false},
        {LaunchVerb::StartProgram, "/opt/Varnoc/Varnoc", {"lista file.txt", "-x"}, true},
        {LaunchVerb::PrintFile, report, {}, false},
    };
    EXPECT_EQ(recorder.calls, expected);

    recorder.result = false;  // a program that cannot be started
    EXPECT_FALSE(GetLauncher().StartProgram("/opt/x", {}));
    // The checks passed and only the start failed, so this call is recorded too: five before, six
    // now.
    EXPECT_EQ(recorder.calls.size(), expected.size() + 1);

    ResetGlobalState();
    EXPECT_NE(dynamic_cast<ShellLauncher*>(&GetLauncher()), nullptr);
}

TEST_F(LauncherTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://example.com", true},
        {"HTTPS://Example.com/Varnoc/publish.htm", true},
        {"https://example.com:8443/a%20b", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"mailto:info@example.com", false},
        {"example.com", false},
        {"http://", false},
        {"https:///path-without-host", false},
        {"http://exa mple.com", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    // The real launcher refuses before launching anything, so the refusals are safe to try on it.
    ShellLauncher shell;
    for (const auto& c : cases) {
        EXPECT_EQ(IsWebAddress(c.address), c.opened) << c.address;
        if (!c.opened) {
            EXPECT_FALSE(shell.OpenUrl(c.address)) << c.address;
        }
    }
    LaunchRecorder& recorder = InstallLaunchRecorder();
    for (const auto& c : cases)
        EXPECT_EQ(GetLauncher().OpenUrl(c.address), c.opened) << c.address;
    // Only the three addresses marked true reach the recorder: http or https in either letter
    // case, with a host and no blank.
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(LauncherTest, ProgramGetsItsArgumentsAsAListWithoutAShell) {
    // Blanks, quotes and shell characters reach the program unchanged, as one argument each.
    std::string odd = Scratch("nome con spazi; echo \"x\" $(id) & 'y'");
    std::string second = Scratch("è secondo");
    ASSERT_TRUE(GetLauncher().StartProgram("touch", {odd, second}, true));
    // The files may appear only after StartProgram has returned, so they are looked for every 20
    // ms, for about 30 seconds at most. The error_code form of exists keeps a file system error
    // from throwing out of the loop.
    QElapsedTimer timer;
    timer.start();
    std::error_code ec;
    while (!(std::filesystem::exists(NativePath(odd), ec) && std::filesystem::exists(NativePath(second), ec)) &&
           timer.elapsed() < 30000) {
        QThread::msleep(20);
    }
    EXPECT_TRUE(std::filesystem::exists(NativePath(odd), ec));
    EXPECT_TRUE(std::filesystem::exists(NativePath(second), ec));

    EXPECT_FALSE(GetLauncher().StartProgram(Scratch("no-such-program"), {}));
}

TEST_F(LauncherTest, PrintingNeedsTheFilePrinter) {
    std::string chart = WriteText(Scratch("Grafico in stampa.bmp"), "BM");
    EXPECT_FALSE(GetLauncher().PrintFile(chart));  // no printer installed: never a raw file to a print command

    std::vector<std::string> printed;
    // The printer holds a reference to the printed vector, so it must not be called once that
    // vector is gone; the reset below takes it out.
    SetFilePrinter([&](const std::string& path) {
        printed.push_back(path);
        return true;
    });
    EXPECT_TRUE(GetLauncher().PrintFile(chart));
    EXPECT_EQ(printed, std::vector<std::string>{chart});

    ResetGlobalState();
    EXPECT_FALSE(GetLauncher().PrintFile(chart));
    // Still one entry: after the reset the call is refused without reaching the old printer.
    EXPECT_EQ(printed.size(), 1u);
}

TEST_F(LauncherTest, AProgramStartedInAFolderNeedsTheFolder) {
    LaunchRecorder& recorder = InstallLaunchRecorder();
    EXPECT_FALSE(GetLauncher().StartProgramIn("/opt/Carrucola/Carrucola", {"a"}, Scratch("missing")));
    EXPECT_TRUE(GetLauncher().StartProgramIn("/opt/Carrucola/Carrucola", {"lista.txt"}, root));
    // The call with the missing folder is refused and not recorded, so the single record is that
    // of the second call, with the folder as its last field.
    EXPECT_EQ(
        recorder.calls,
        (std::vector<LaunchCall>{{LaunchVerb::StartProgram, "/opt/Carrucola/Carrucola", {"lista.txt"}, false, root}}));
}
