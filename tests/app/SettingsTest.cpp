/*
 * These tests check what the program does at its start: filling the user's settings, copying
 * sample files, judging a file named on the command line, and getting past a damaged settings
 * file. The registry carries the data between steps: a test writes machine or user values,
 * FirstUseCopyOfSettings fills the user key from them, and ReadSettings loads that key into
 * globals such as app::AscentType and shared::State(). In the tests that use both calls, the copy
 * comes before the read. The last fixture goes through the whole frame instead, with
 * CreateAllWindows doing the reading and ReportStartUpRefusals opening the boxes that are then
 * counted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "MainWindowFixture.h"

#include "app/Activation.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"
#include "vcl/Registry.h"

using namespace common;

class Settings : public PelagorTest {
protected:
    // The two marker strings keep three results apart that would otherwise all look empty: no
    // settings key, a key without this value, and a value stored as an empty string.
    static std::string Read(vcl::HKEY root, const char* name) {
        vcl::TRegistry r;
        r.SetRootKey(root);
        if (!r.OpenKeyReadOnly(app::kSettingsKey))
            return "<no key>";
        return r.ValueExists(name) ? r.ReadString(name) : "<missing>";
    }
    // The machine key is created when it is absent, so a test needs no setup before its first
    // value. A failed ASSERT here leaves only this helper; the calling test runs on.
    static void WriteMachine(const char* name, const char* value) {
        vcl::TRegistry r;
        r.SetRootKey(vcl::HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(r.OpenKey(app::kSettingsKey, true));
        ASSERT_TRUE(r.WriteString(name, value));
    }
    app::ApplicationState s;
};

// With no machine key at all, the user key still receives its defaults, but a value without a
// default, such as Company, is not created. UserKeysNotCopied stays false here, unlike the case
// where the machine values exist but are all empty.
TEST_F(Settings, NewUserWithoutMachineSettingsGetsTheDefaults) {
    app::FirstUseCopyOfSettings(s);
    app::ReadSettings(s);
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "AscentType"), "1");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Language"), "0");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "UmPressions"), "2");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Company"), "<missing>");
    EXPECT_FALSE(s.Frame.StartUpSettings.UserKeysNotCopied);
    EXPECT_EQ(shared::State().Language.LanguageIndex, 0);
    EXPECT_EQ(shared::State().PressureUnit.UnitIndex, 2);
    EXPECT_EQ(app::AscentType, 1);
    EXPECT_EQ(app::CoordinatesFormat, 0);
}

// The copy works value by value: Language and Company come from the machine, UmPressions falls
// back to its default "2", and Name, which has neither source, is left out.
TEST_F(Settings, MachineSettingsAreCopiedOnceAndEmptyOnesAreNotWritten) {
    WriteMachine("Language", "1");
    WriteMachine("Company", "Centro Sub");
    app::FirstUseCopyOfSettings(s);
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Language"), "1");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Company"), "Centro Sub");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "UmPressions"), "2");
    EXPECT_EQ(Read(vcl::HKEY_CURRENT_USER, "Name"), "<missing>");

    // A second start copies nothing; a value removed later reads as 0.
    WriteMachine("Language", "2");
    {
        // The scope closes this registry object before the second start opens the key again.
        // OpenKey gets false because the key must already exist from the first copy.
        vcl::TRegistry r;
        r.SetRootKey(vcl::HKEY_CURRENT_USER);
        ASSERT_TRUE(r.OpenKey(app::kSettingsKey, false));
        r.DeleteValue("AscentType");
    }
    // A fresh state stands for a new run of the program, so only the registry remembers the first
    // copy. Language stays 1 although the machine now says 2, and the deleted AscentType is
    // neither copied nor defaulted again: it reads as 0, not as the 1 a new user gets.
    app::ApplicationState again;
    app::FirstUseCopyOfSettings(again);
    app::ReadSettings(again);
    EXPECT_EQ(shared::State().Language.LanguageIndex, 1);
    EXPECT_EQ(app::AscentType, 0);
    EXPECT_EQ(app::CoordinatesFormat, 0);
}

TEST_F(Settings, AllMachineValuesEmptyMeansUserKeysNotCopied) {
    // The loop runs over the program's own list of copied names, so a name added there is covered
    // here too. One non-empty value would be something to copy and would no longer be this case.
    for (const char* name : app::kCopiedValueNames)
        WriteMachine(name, "");
    app::FirstUseCopyOfSettings(s);
    EXPECT_TRUE(s.Frame.StartUpSettings.UserKeysNotCopied);
}

TEST_F(Settings, SampleFilesAreCopiedButNeverOverwritten) {
    // The paths have to be built first, since UserProgramFolder is used below both to place the
    // old file and to check the copies.
    app::BuildProgramPaths(s);
    WriteText(programDir + "/Logbook.log", "new");
    WriteText(programDir + "/Logbook.zxu", "sample");
    WriteText(s.Shared.ProgramPaths.UserProgramFolder + "/Logbook.log", "old");
    app::CopySampleFiles(s);
    EXPECT_EQ(ReadText(s.Shared.ProgramPaths.UserProgramFolder + "/Logbook.log"), "old");
    EXPECT_EQ(ReadText(s.Shared.ProgramPaths.UserProgramFolder + "/Logbook.zxu"), "sample");
    // The program folder holds no .zxl sample in this test, and a missing sample must not leave a
    // file behind in the user's folder.
    EXPECT_FALSE(vcl::FileExists(s.Shared.ProgramPaths.UserProgramFolder + "/Logbook.zxl"));
}

TEST_F(Settings, CommandLineFileIsAcceptedOrDropped) {
    using R = app::CommandLineRefusal;
    vcl::ForceDirectories(Scratch("My dives"));
    // The first case hands this path over in three words split at its blanks: "My", "dives/my" and
    // "dive.gfs" joined with single blanks give "My dives/my dive.gfs" again.
    std::string joined = WriteText(Scratch("My dives/my dive.gfs"), "x");
    // The run of letters fills the path up to an exact length: folder + (254 - folder - 4) + 4 for
    // ".zxl" is 254 characters, the longest path accepted. The next name has 255 and is refused,
    // so the two lines hold both sides of the limit.
    std::string longName = Scratch("") + std::string(254 - Scratch("").size() - 4, 'a') + ".zxl";
    std::string tooLong = Scratch("") + std::string(255 - Scratch("").size() - 4, 'b') + ".zxl";
    WriteText(longName, "x");
    WriteText(tooLong, "x");
    // These two names differ only in the case of the extension and need a file system that tells
    // them apart. The lower-case one is refused as a working file and the upper-case one is kept,
    // while Dive.ZXL shows that the kind of file is recognised in either case.
    WriteText(Scratch("FILE0001.gfs"), "x");
    WriteText(Scratch("FILE0001.GFS"), "x");
    WriteText(Scratch("Dive.txt"), "x");
    WriteText(Scratch("Dive.ZXL"), "x");
    WriteText(Scratch("empty.gfs"), "");
    vcl::ForceDirectories(Scratch("folder.gfs"));
    // Opening a FIFO for reading normally blocks until something writes to it, so the program has
    // to look at the kind of file before it reads. Otherwise this case would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo(vcl::NativePath(Scratch("pipe.zxl")).c_str(), 0600), 0);
    // The link exists but its target does not, and the expected answer is Missing: what counts is
    // the file the link leads to.
    std::filesystem::create_symlink(vcl::NativePath(Scratch("gone.gfs")), vcl::NativePath(Scratch("link.gfs")));
    // Larger than any dive file, without taking the room (a sparse file).
    WriteText(Scratch("huge.zxl"), "x");
    // One byte over the limit is refused as TooLarge, and the file of exactly kLargestDiveFile
    // bytes below is kept, so the limit itself is still allowed.
    std::filesystem::resize_file(vcl::NativePath(Scratch("huge.zxl")), kLargestDiveFile + 1);
    WriteText(Scratch("largest.zxl"), "x");
    std::filesystem::resize_file(vcl::NativePath(Scratch("largest.zxl")), kLargestDiveFile);
    // An empty kept means the file is refused. The refusal is checked separately, so a file
    // dropped for the wrong reason fails too.
    struct Case {
        std::vector<std::string> words;
        std::string kept;
        R refusal;
    } cases[] = {
        {{"pelagor", Scratch("My"), "dives/my", "dive.gfs"}, joined, R::None},  // a name with blanks given as words
        {{"pelagor", Scratch("FILE0001.gfs")}, "", R::WorkingFile},
        {{"pelagor", Scratch("FILE0001.GFS")}, Scratch("FILE0001.GFS"), R::None},
        {{"pelagor", Scratch("Dive.txt")}, "", R::OtherKind},
        {{"pelagor", Scratch("Dive.ZXL")}, Scratch("Dive.ZXL"), R::None},
        {{"pelagor", Scratch("empty.gfs")}, "", R::Empty},
        {{"pelagor", Scratch("missing.gfs")}, "", R::Missing},
        {{"pelagor", Scratch("link.gfs")}, "", R::Missing},
        {{"pelagor", Scratch("folder.gfs")}, "", R::NotAFile},
        {{"pelagor", Scratch("pipe.zxl")}, "", R::NotAFile},
        {{"pelagor", "/dev/zero"}, "", R::NotAFile},
        {{"pelagor", longName}, longName, R::None},
        {{"pelagor", tooLong}, "", R::PathTooLong},
        {{"pelagor", Scratch("huge.zxl")}, "", R::TooLarge},
        {{"pelagor", Scratch("largest.zxl")}, Scratch("largest.zxl"), R::None},
    };
    for (const auto& c : cases) {
        // Each case gets its own state, so a name or refusal left by the case before cannot make
        // this one pass.
        app::ApplicationState st;
        app::TakeCommandLineFile(st, c.words);
        const app::StartUpSettings& got = st.Frame.StartUpSettings;
        EXPECT_EQ(got.CommandLineFile, c.kept) << c.words.back();
        // True for refused files as well: the flag tells that a file was named, not that it was
        // accepted.
        EXPECT_TRUE(got.CommandLineGiven);
        EXPECT_EQ(got.CommandLineRefusalReason, c.refusal) << c.words.back();
        EXPECT_EQ(got.RefusedCommandLineName, c.kept.empty() ? got.RefusedCommandLineName : "") << c.words.back();
    }
    app::ApplicationState none;
    // The first word is the program itself, so a single word means that no file was named, which
    // is not a refusal.
    app::TakeCommandLineFile(none, {"pelagor"});
    EXPECT_FALSE(none.Frame.StartUpSettings.CommandLineGiven);
    EXPECT_EQ(none.Frame.StartUpSettings.CommandLineRefusalReason, R::None);
}

TEST_F(Settings, SensorChannelFactorsFromTheStartRanges) {
    app::ComputeSensorChannelFactors();
    EXPECT_NEAR(app::SensorChannelFactors[0], 215.23, 0.01);
    // The expected value is given to one decimal only, hence the wider tolerance than for the
    // other three channels.
    EXPECT_NEAR(app::SensorChannelFactors[1], 10242.6, 0.1);
    EXPECT_NEAR(app::SensorChannelFactors[2], 1928.53, 0.01);
    EXPECT_NEAR(app::SensorChannelFactors[3], 1093.27, 0.01);
}

// A damaged settings file never stops the frame from being built: each value that cannot be read falls back to
// the value a new user starts with, and the values beside it are still read; a file that cannot be read as
// settings at all is set aside, never overwritten, and named in one message. One row per damaged file; the
// good values are Language 1, UmPressions 5, AscentType 0 and Coordinates 1.
class BadSettingsFile : public MainWindowTest {
public:
    std::string SettingsFile() const { return configDir + "/user.ini"; }
    // The good values stored, then one line of the file rewritten as bytes (as a damaged file would hold it).
    void Replace(const std::string& line, const std::string& bytes) const {
        // No value has an empty name, so this call stores the four good values unchanged.
        Store("", "");
        std::string text = ReadText(SettingsFile());
        // An empty line means that bytes become the whole file, not a part of it.
        if (line.empty()) {
            WriteText(SettingsFile(), bytes);
            return;
        }
        size_t at = text.find(line);
        // Without this check a changed storage format would leave the file undamaged, and the row
        // would then test nothing.
        ASSERT_NE(at, std::string::npos) << text;
        WriteText(SettingsFile(), text.replace(at, line.size(), bytes));
    }

protected:
    // The four general values as the program would store them, one of them replaced.
    static void Store(const std::string& name, const std::string& bad) {
        for (const char* value : {"Language", "UmPressions", "AscentType", "Coordinates"}) {
            static const std::map<std::string, std::string> good = {
                {"Language", "1"}, {"UmPressions", "5"}, {"AscentType", "0"}, {"Coordinates", "1"}};
            // The comparison is by content, since name is a std::string. A value added to the loop
            // above also needs an entry in the map, or at() throws.
            SetUserValue(value, value == name ? bad : good.at(value));
        }
    }
};

TEST_F(BadSettingsFile, TheFrameIsBuiltAndEveryReadableValueKept) {
    struct Row {
        const char* name;
        std::function<void(BadSettingsFile&)> make;
        // The good values 1, 5, 0, 1 and the starting values 0, 2, 1, 0 differ in every place, so
        // each number shows which source it came from. A bad Language alone gives 0, 5, 0, 1.
        std::array<int, 4> expected;  // LanguageIndex, pressure unit, AscentType, CoordinatesFormat
        int messages;
        // The file kept aside under a name of its own, named in the one message.
        bool setAside = false;
    };
    // The good file as the program writes it, turned into what another writer might leave.
    const auto rewritten = [](BadSettingsFile& t, const std::function<std::string(const std::string&)>& turn) {
        // The file has to exist before it can be read and turned. Replace stores the good values
        // once more, but by then its argument is already computed, and it overwrites the whole
        // file with it.
        t.Store("", "");
        t.Replace("", turn(ReadText(t.SettingsFile())));
    };
    const std::string tenMegabytes(10u << 20, '7');
    // A value that is no number costs one message, while a number out of range, such as AscentType
    // 7, goes back to its starting value silently. Damage in a text value or in the line ends
    // costs nothing, and a file unreadable as a whole brings back all four starting values with
    // one message.
    const std::vector<Row> rows = {
        {"two numbers", [](auto&) { Store("Language", "1 2"); }, {0, 5, 0, 1}, 1},
        {"beyond an int", [](auto&) { Store("Language", "99999999999"); }, {0, 5, 0, 1}, 1},
        {"a minus alone", [](auto&) { Store("Language", "-"); }, {0, 5, 0, 1}, 1},
        {"two minus signs", [](auto&) { Store("Language", "--1"); }, {0, 5, 0, 1}, 1},
        {"one blank", [](auto&) { Store("Language", " "); }, {0, 5, 0, 1}, 1},
        {"a letter", [](auto&) { Store("UmPressions", "x"); }, {1, 2, 0, 1}, 1},
        {"a trailing minus", [](auto&) { Store("Coordinates", "2-"); }, {1, 5, 0, 0}, 1},
        {"out of range", [](auto&) { Store("AscentType", "7"); }, {1, 5, 1, 1}, 0},
        {"a 10 MB value",
         [&](BadSettingsFile& t) { t.Replace("Language=1", "Language=" + tenMegabytes); },
         {0, 5, 0, 1},
         1},
        {"a 10 MB line",
         [&](BadSettingsFile& t) { t.Replace("Language=1", "Language=1\nCompany=" + tenMegabytes); },
         {1, 5, 0, 1},
         0},
        {"CR-only line ends",
         [&](BadSettingsFile& t) {
             rewritten(t, [](std::string text) {
                 // Each pass removes one LF and keeps its CR, so the search runs out of pairs and
                 // the loop ends.
                 for (size_t at; (at = text.find("\r\n")) != std::string::npos;)
                     text.erase(at + 1, 1);
                 return text;
             });
         },
         {1, 5, 0, 1},
         0},
        {"a Latin-1 byte",
         [&](BadSettingsFile& t) { t.Replace("Language=1", "Language=1\r\nName=Niccol\xF2"); },
         {1, 5, 0, 1},
         0},
        {"UTF-16",
         [&](BadSettingsFile& t) {
             rewritten(t, [](const std::string& text) {
                 // FF FE is the byte order mark of little-endian UTF-16. Each character of the
                 // plain ASCII text is then followed by a zero byte, so "L" becomes 4C 00.
                 std::string wide = "\xFF\xFE";
                 for (char c : text)
                     wide += std::string{c, '\0'};
                 return wide;
             });
         },
         {0, 2, 1, 0},
         1,
         true},
        {"binary bytes",
         [&](BadSettingsFile& t) { t.Replace("Language=1", std::string("Language=1\0\x01\x02", 13)); },
         {0, 2, 1, 0},
         1,
         true},
        {"a folder in its place",
         [](BadSettingsFile& t) { vcl::ForceDirectories(t.SettingsFile()); },
         {0, 2, 1, 0},
         1,
         true},
        {"a FIFO in its place",
         [](BadSettingsFile& t) { ASSERT_EQ(::mkfifo(t.SettingsFile().c_str(), 0600), 0); },
         {0, 2, 1, 0},
         1,
         true},
    };
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});  // every box is answered and recorded
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The messages are counted per row, so neither boxes nor global values of the row before
        // may survive to this point.
        vcl::ResetGlobalState();
        vcl::modal::SetScripted(true);
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        // remove_all also removes a folder, and the path must be free for the rows that create a
        // folder or a FIFO there.
        std::filesystem::remove_all(SettingsFile());
        // Read settings live in globals that the reset between tests does not reach.
        app::AscentType = app::CoordinatesFormat = 0;
        // The damage has to be in place before CreateAllWindows, which reads the settings while it
        // builds the frame.
        row.make(*this);
        app::CreateAllWindows();
        ASSERT_NE(app::MainForm, nullptr);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((std::array<int, 4>{shared::State().Language.LanguageIndex, shared::State().PressureUnit.UnitIndex,
                                      app::AscentType, app::CoordinatesFormat}),
                  row.expected);
        // What the first activation reports of the start.
        app::ReportStartUpRefusals(app::MainForm->AppState);
        EXPECT_EQ(vcl::modal::Records().size(), static_cast<size_t>(row.messages));
        if (row.setAside) {
            ASSERT_FALSE(vcl::modal::Records().empty());
            const std::string& text = vcl::modal::Records().back().text;
            // The settings file is quoted earlier in the same message, so the search starts at the
            // words before the second name. If those words are missing, find starts at npos and
            // returns npos, which the next check catches.
            const size_t from = text.find("\"", text.find("messo da parte come"));
            ASSERT_NE(from, std::string::npos) << text;
            const std::string kept = text.substr(from + 1, text.find('"', from + 1) - from - 1);
            EXPECT_EQ(text, "Il file delle impostazioni \"" + SettingsFile() +
                                "\" non si può leggere: è stato messo da parte come \"" + kept +
                                "\" e le impostazioni ripartono da quelle iniziali.");
            EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
            // The file set aside stays in the folder of the settings file, where the user can find
            // it.
            EXPECT_EQ(std::filesystem::path(kept).parent_path(), std::filesystem::path(SettingsFile()).parent_path());
        }
        if (std::string(row.name) == "a Latin-1 byte") {
            // The byte F2 must come back as it was stored, neither converted nor dropped.
            EXPECT_EQ(app::ReadOwnerName(), "Niccol\xF2");
        }
        for (const auto& r : vcl::modal::Records())
            EXPECT_LT(r.text.size(), 1000u) << r.text.substr(0, 80);  // never a 10 MB box
        // Freed only now because the report above still needs MainForm's state; the next row
        // builds its own windows.
        app::FreeAllWindows();
    }
}
