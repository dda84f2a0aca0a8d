// The profile window: what opening a profile makes (caption, comparison table, report file), what closing it
// removes, the right-click menu's tables and methods, the view commands and the clock window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "ProfileTablesTest.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsRecord.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DiveReport.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/ProfileChart.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/WatchForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Modal.h"
#include "vcl/Rtf.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

// Fixture for driving a real TMDIChild without the main window. A test writes a profile with
// Fixture, opens it with Open, calls the window's handlers directly and reads the outcome from the
// window, from files on disk or from profile::WindowState(). That state is shared by the open
// windows, so with two of them open a check sees the value written last, whichever window wrote
// it.
class ProfileWindow : public ProfileTablesTest {
protected:
    // The program folder has to exist and be registered before a window opens, because report
    // paths are formed from it. ReportForm1 is created here because the printing test reads its
    // RichEditText.
    void SetUp() override {
        ProfileTablesTest::SetUp();
        folder = documentsDir + "/Quorvatek/Pelagor";
        std::filesystem::create_directories(folder);
        shared::State().ProgramPaths.UserProgramFolder = folder;
        vcl::Application().CreateForm(ReportForm1);
        // The tables the main window offers, under their Italian names.
        const char* names[8] = {"US Navy (18mt/')", "US Navy (10mt/')", "US Navy (9mt/')",    "Galfetti   (9mt/')",
                                "KEL E C (18mt/')", "KEL E B (10mt/')", "US Navy r6 (9mt/')", "KEL E D (9mt/')"};
        // Indexed by table number, not by menu position. Tables 4, 5 and 7 are off, and the menu
        // test names those same three numbers in its Enabled check, so the two must change
        // together.
        const bool offered[8] = {true, true, true, true, false, false, true, false};
        for (int i = 0; i < 8; ++i) {
            profile::State().DecoTableChoices[i].DisplayName = names[i];
            profile::State().DecoTableChoices[i].Available = offered[i];
        }
    }
    // The windows are destroyed while ReportForm1 still exists. The global is then set to null so
    // that the next test does not find a pointer to a deleted form.
    void TearDown() override {
        windows.clear();
        delete ReportForm1;
        ReportForm1 = nullptr;
        PelagorTest::TearDown();
    }
    // The profile written into `dir` under `name`.
    std::string Fixture(const std::string& dir, const std::string& name, const GfsRecord& r) {
        std::filesystem::create_directories(dir);
        return WriteText(dir + "/" + name, std::string(GfsBytes(r)));
    }
    // The profile is loaded inside the TMDIChild constructor, so findings, message answers and the
    // language must be set up before this call. The returned reference survives later calls, since
    // the vector holds pointers and not the windows themselves, but it dangles once CloseWindow or
    // windows.clear() has run.
    TMDIChild& Open(const std::string& path) {
        windows.push_back(std::make_unique<TMDIChild>(path));
        return *windows.back();
    }
    // Closes the window as the user does; the window is freed after its close.
    void CloseWindow(TMDIChild& w) {
        // The action starts as caHide, so finding caFree afterwards proves that FormClose set it.
        vcl::TCloseAction action = vcl::caHide;
        w.FormClose(&w, action);
        EXPECT_EQ(action, vcl::caFree);
        // This destroys the window, so the caller's reference is dead on return. Paths needed
        // after closing must be copied first.
        std::erase_if(windows, [&w](const auto& p) { return p.get() == &w; });
    }
    // Reads an RTF file back as plain lines, so that reports are compared by their text and not by
    // their markup. A file that does not load records a failure, but the test goes on with
    // whatever lines were read.
    static std::vector<std::string> Lines(const std::string& rtf) {
        vcl::TStringList lines;
        EXPECT_TRUE(vcl::LoadRtfFile(rtf, lines)) << rtf;
        std::vector<std::string> out;
        for (int i = 0; i < lines.Count(); ++i)
            out.push_back(lines[i]);
        return out;
    }
    // Shows the window offscreen at a chart's size and lets it paint.
    static void ShowAndPaint(TMDIChild& w) {
        // The size is set before Show, so the first paint already works at 720 by 420. Several
        // rounds of events give those queued by earlier handling a chance to run before the final
        // repaint.
        w.SetClientWidth(720);
        w.SetClientHeight(420);
        w.Show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        w.Repaint();
    }
    // The picture is kept for looking at; the check covers the saving, not the pixels.
    void SaveShot(TMDIChild& w, const std::string& png) {
        vcl::TBitmap shot;
        vcl::CaptureClient(w, shot);
        EXPECT_TRUE(shot.Image().save(vcl::ToQString(ArtifactDir() + "/" + png)));
    }
    // Returns the index of the checked item, -1 when none is checked and -2 when more than one is.
    // With items 1 and 4 checked, found goes from -1 to 1 and then to -2, where it stays.
    // Comparing the result with an index therefore also proves that no second item is checked.
    static int CheckedTableItem(const TMDIChild& w) {
        int found = -1;
        for (int k = 0; k < 8; ++k)
            if (w.pop0sub[k].Checked())
                found = found == -1 ? k : -2;
        return found;
    }

    std::string folder;
    std::vector<std::unique_ptr<TMDIChild>> windows;
};

// Follows each profile through its whole life: opening writes the report, the first paint writes
// the bitmap, and closing removes both but leaves the profile itself. The order of the checks
// matters, since the bitmap must be shown to be absent before the paint that makes it.
TEST_F(ProfileWindow, OpeningAFixtureProfileShowsItComparedWithTable2AndWritesItsReportAtOnce) {
    struct Case {
        const char* name;
        GfsRecord record;
    } cases[] = {{"Quadra.gfs", gfsfixtures::AirSquareDive()}, {"Profonda.gfs", gfsfixtures::DeepDive()}};
    for (const Case& c : cases) {
        const std::string path = Fixture(documentsDir + "/immersioni", c.name, c.record);
        TMDIChild& w = Open(path);
        EXPECT_EQ(w.Caption(), path);
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_EQ(w.Tag(), 1);
        EXPECT_TRUE(w.pop0.Checked());
        EXPECT_EQ(CheckedTableItem(w), 0) << "item 0 stands for table 2";
        EXPECT_EQ(w.Profile->SelectedTableMethod, 2);
        EXPECT_EQ(profile::WindowState().CurrentComparisonTable, 2);
        EXPECT_EQ(profile::WindowState().BitmapPending, 1);
        EXPECT_FALSE(w.Memo1.Visible());

        // The report is in the per-user profile folder, not beside the profile, and holds the dive report.
        const std::string report = w.ReportFile();
        EXPECT_EQ(report, ReportFilePath(path));
        EXPECT_EQ(vcl::ExtractFilePath(report), folder + "/");
        // For Quadra.gfs this compares the first 6 + 1 characters with "Quadra-". What follows the
        // dash is left open here.
        EXPECT_EQ(vcl::ExtractFileName(report).substr(0, vcl::ChangeFileExt(c.name, "").size() + 1),
                  vcl::ChangeFileExt(c.name, "") + "-");
        // Stops the test here, because the comparison below has to read this file.
        ASSERT_TRUE(vcl::FileExists(report)) << c.name;
        EXPECT_FALSE(vcl::FileExists(vcl::ChangeFileExt(path, ".rtf")));
        std::vector<std::string> expected;
        const int last = BuildDiveReport(*w.Profile, profile::WindowState().DrawnMethod, c.record.Number_of_samplings);
        for (int i = 1; i < last; ++i)
            expected.push_back(w.Profile->ReportLines[i]);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Lines(report), expected) << c.name;

        // The first paint draws the chart and stores its bitmap beside the report.
        const std::string bitmap = w.BitmapFile();
        EXPECT_EQ(bitmap, vcl::ChangeFileExt(report, ".bmp"));
        EXPECT_FALSE(vcl::FileExists(bitmap));
        ShowAndPaint(w);
        // Opening left this flag at 1; the paint that stores the bitmap takes it back to 0.
        EXPECT_EQ(profile::WindowState().BitmapPending, 0);
        ASSERT_TRUE(vcl::FileExists(bitmap)) << c.name;
        vcl::TBitmap stored;
        stored.LoadFromFile(bitmap);
        EXPECT_EQ(stored.Width(), w.ClientWidth());
        EXPECT_EQ(w.Hint(), "|" + w.Profile->ReportLines[0]);
        SaveShot(w, "profile-window-chart-" + vcl::ChangeFileExt(c.name, "") + ".png");

        // Closing deletes the report and the chart's bitmap.
        CloseWindow(w);
        EXPECT_FALSE(vcl::FileExists(report));
        EXPECT_FALSE(vcl::FileExists(bitmap));
        EXPECT_TRUE(vcl::FileExists(path));
    }
}

// Both windows stay open at once, so a name made from "Tuffo" alone would let the second overwrite
// the first one's files, and closing one would delete the other's.
TEST_F(ProfileWindow, SameNamedProfilesOfTwoFoldersKeepTheirOwnReportAndBitmap) {
    const std::string a = Fixture(documentsDir + "/uno", "Tuffo.gfs", gfsfixtures::AirSquareDive());
    const std::string b = Fixture(documentsDir + "/due", "Tuffo.gfs", gfsfixtures::DeepDive());
    TMDIChild& first = Open(a);
    TMDIChild& second = Open(b);
    EXPECT_NE(second.ReportFile(), first.ReportFile());
    EXPECT_NE(second.BitmapFile(), first.BitmapFile());
    EXPECT_EQ(ProfileBitmapPath(b), second.BitmapFile());
    const std::vector<std::string> firstReport = Lines(first.ReportFile());
    EXPECT_NE(Lines(second.ReportFile()), firstReport);
    // Neither window is painted in this test, so the bitmap files are made by hand. Their content
    // does not matter, as the checks look at whether the files exist.
    WriteText(first.BitmapFile(), "BM");
    const std::string secondBitmap = WriteText(second.BitmapFile(), "BM");
    const std::string secondReport = second.ReportFile();
    // Copied as a string before the close, because the window that owns the name is destroyed
    // there.
    const std::string firstName = first.ReportFile();

    CloseWindow(first);
    EXPECT_TRUE(vcl::FileExists(secondReport));
    EXPECT_TRUE(vcl::FileExists(secondBitmap));
    // The same profile opened again after the first closed gets its own name back.
    TMDIChild& again = Open(a);
    // The name has to be the same for the same path on each opening, even while the other
    // Tuffo.gfs is still open.
    EXPECT_EQ(again.ReportFile(), firstName);
    EXPECT_EQ(Lines(again.ReportFile()), firstReport);
}

TEST_F(ProfileWindow, TableItemsStandForTables2103654And7AndOnlyOfferedOnesAreEnabled) {
    TMDIChild& w = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    // Gives the table number for each menu position: item 0 stands for table 2, item 2 for table
    // 0, item 4 for table 6 and item 6 for table 4, while the others keep their own number.
    // Swapping pairs makes the list its own inverse, so it also turns a table number into its
    // item.
    const int expectedTable[8] = {2, 1, 0, 3, 6, 5, 4, 7};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(w.pop0sub[k].Caption(), "tabelle " + profile::State().DecoTableChoices[expectedTable[k]].DisplayName);
        EXPECT_EQ(profile::WindowState().ComparisonCaptions[k], w.pop0sub[k].Caption());
    }
    w.PopupMenu1Popup(&w);
    for (int k = 0; k < 8; ++k) {
        const int v = expectedTable[k];
        // The condition is on the table number, so the disabled items are those at positions 5, 6
        // and 7, not 4, 5 and 7.
        EXPECT_EQ(w.pop0sub[k].Enabled(), v != 4 && v != 5 && v != 7) << k;
    }
    for (int k = 0; k < 8; ++k) {
        w.popClick(2);  // leave comparison mode first: the item brings it back
        // The handler is called directly, so the loop also covers the disabled items, which a user
        // could not click.
        w.pop0subClick(k);
        EXPECT_EQ(w.Profile->SelectedTableMethod, expectedTable[k]) << k;
        EXPECT_EQ(profile::WindowState().CurrentComparisonTable, expectedTable[k]);
        EXPECT_EQ(profile::WindowState().FullRedraw, 1);
        EXPECT_EQ(w.Tag(), 1);
        EXPECT_TRUE(w.pop0.Checked());
        EXPECT_EQ(profile::WindowState().ShownMethodNumber, 0);
        // Put back to 0 so that the value left by this pass cannot satisfy the check in the next
        // one.
        profile::WindowState().FullRedraw = 0;
        // The popup opened again checks the item of the stored table.
        for (auto& item : w.pop0sub)
            item.SetChecked(false);
        // The checks were just cleared by hand, so the one found now can come only from the popup
        // reading the window's stored table.
        w.PopupMenu1Popup(&w);
        EXPECT_EQ(CheckedTableItem(w), k);
        EXPECT_EQ(profile::WindowState().ComparisonTableName,
                  profile::State().DecoTableChoices[expectedTable[k]].DisplayName);
    }
}

TEST_F(ProfileWindow, ADiveBeyondTheFirstTableMarksOnlyItsItemAsNotApplicable) {
    // 60 m for 70 minutes lies outside the US Navy table at 18 m/min.
    std::vector<float> depths(30, 0.0f);
    // Samples 1 to 28 are at 60 m and the first and last at the surface. At 150 seconds a sample,
    // 28 x 150 s = 4200 s, which is the 70 minutes wanted.
    for (int i = 1; i < 29; ++i)
        depths[static_cast<size_t>(i)] = 60.0f;
    TMDIChild& w = Open(Fixture(documentsDir, "Oltre.gfs", gfsfixtures::FromDepths(depths, 150)));
    // Confirms the premise before the menu is looked at. Table 0 sits at position 2, which is why
    // the loop expects the remark at k == 2. The shared caption itself must stay without the
    // remark, or it would pass on to other windows and grow with each popup.
    ASSERT_FALSE(ComparisonTableApplicable(*w.Profile, 0));
    w.PopupMenu1Popup(&w);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(w.pop0sub[k].Caption(),
                  profile::WindowState().ComparisonCaptions[k] + (k == 2 ? " (non applicabili) " : ""))
            << k;

    TMDIChild& shallow = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    shallow.PopupMenu1Popup(&shallow);
    EXPECT_EQ(shallow.pop0sub[2].Caption(), profile::WindowState().ComparisonCaptions[2]);
}

TEST_F(ProfileWindow, AMethodItemSwitchesToMethodModeWithThatMethodAsTheWindowsOwn) {
    TMDIChild& w = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    EXPECT_EQ(w.pop[1].Caption(), DecoMethodTable.MethodName[0]);
    // Method items count from 1 and methods from 0, so item 4 selects method 3. The checks below
    // mix the two: menu items and ShownMethodNumber use 4, while the table and array lookups use
    // 3.
    w.popClick(4);
    EXPECT_EQ(w.Tag(), 0);
    EXPECT_FALSE(w.pop0.Checked());
    EXPECT_EQ(w.Profile->SelectedMethod, 3);
    EXPECT_EQ(profile::WindowState().CurrentMethodName, DecoMethodTable.MethodCode[3]);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(w.pop[k].Checked(), k == 4) << k;
    EXPECT_EQ(profile::WindowState().MethodDrawn[3], 1);
    EXPECT_EQ(profile::WindowState().ShownMethodLabel, DecoMethodTable.MethodName[3]);

    // A number outside the methods changes nothing.
    EXPECT_EQ(ShowMethodTensions(w, 0), 0);
    EXPECT_EQ(ShowMethodTensions(w, 17), 0);
    EXPECT_EQ(profile::WindowState().ShownMethodNumber, 4);
    // The tracing's restriction to the shown method, and back.
    EXPECT_EQ(EnableOnlyCurrentMethod(w), 4);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(w.pop[k].Enabled(), k == 4) << k;
    EnableAllMethods(w);
    EXPECT_TRUE(w.pop[1].Enabled());
}

TEST_F(ProfileWindow, ViewCommandsToggleTheirViewAndFastHelpOnlyOpensTheTopic) {
    TMDIChild& w = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    EXPECT_TRUE(profile::WindowState().ShowComputerView);
    // Each command flips its own flag. The computer view starts on and so goes off, while the
    // other four go on.
    w.MostrailcomputerAction.Execute();
    w.MostraletabelleAction.Execute();
    w.MostrailgraficoAction.Execute();
    w.MostralepressioniAction.Execute();
    w.MostrairilevamentiAction.Execute();
    EXPECT_FALSE(profile::WindowState().ShowComputerView);
    EXPECT_TRUE(profile::WindowState().ShowTablesView && profile::WindowState().ShowChartView &&
                profile::WindowState().ShowPressureView && profile::WindowState().ShowSurveyView);
    // Copies the view flags into the menu's check marks, which are read only after this call.
    w.MarkShownViews();
    EXPECT_FALSE(w.Mostrailcomputer1.Checked());
    EXPECT_TRUE(w.Mostraletabelle1.Checked());

    // With fast help on, Ctrl+S only opens its topic (here: says it is missing); Ctrl+B still toggles.
    shared::State().OptionFlags.FastHelpOn = true;
    // The message about the missing topic is a modal box, so its answer has to be queued before
    // the command runs.
    vcl::modal::Answer(vcl::mrOk);
    w.MostrailcomputerAction.Execute();
    EXPECT_FALSE(profile::WindowState().ShowComputerView);
    EXPECT_FALSE(shared::State().OptionFlags.FastHelpOn);
    // The command before used up fast help and switched it off, so it is switched on again to show
    // that the next command neither obeys it nor clears it.
    shared::State().OptionFlags.FastHelpOn = true;
    w.MostrairilevamentiAction.Execute();
    EXPECT_FALSE(profile::WindowState().ShowSurveyView);
    EXPECT_TRUE(shared::State().OptionFlags.FastHelpOn);
}

TEST_F(ProfileWindow, ReportCommandShowsTheReportAndTheOtherBringsTheChartBack) {
    TMDIChild& w = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    w.Show();
    w.MostrailrapportoAction.Execute();
    EXPECT_TRUE(w.Memo1.Visible());
    ASSERT_GT(w.Memo1.Lines().Count(), 0);
    EXPECT_EQ(w.Memo1.Lines()[0], w.Profile->ReportLines[1]);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    w.Window()->grab().save(vcl::ToQString(ArtifactDir() + "/profile-window-report.png"));
    w.MostraglielementiAction.Execute();
    EXPECT_FALSE(w.Memo1.Visible());
}

TEST_F(ProfileWindow, PrintingLoadsTheWindowsReportOrRebuildsAMissingOne) {
    const std::string path = Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive());
    TMDIChild& w = Open(path);
    // Kept as the reference for the line count, both for the first load and for the report that is
    // rebuilt after being deleted.
    const std::vector<std::string> report = Lines(w.ReportFile());
    ASSERT_TRUE(LoadReportForPrinting(w.Profile.get(), path));
    EXPECT_EQ(ReportForm1->RichEditText.Lines().Count(), static_cast<int>(report.size()));

    struct Case {
        // A name is accepted by its extension, whatever its case. An added ".bak", another
        // extension, an untitled profile and an empty name are all refused, although the profile
        // passed along is a valid loaded one.
        std::string name;
        bool loads;
    } cases[] = {{documentsDir + "/Quadra.GFS", true},
                 {path + ".bak", false},
                 {documentsDir + "/Quadra.zxl", false},
                 {"Nuova immersione 1", false},
                 {"", false}};
    // A capitalised extension names the same report (it is named after the file name only).
    for (const Case& c : cases)
        EXPECT_EQ(LoadReportForPrinting(w.Profile.get(), c.name), c.loads) << c.name;

    // A report deleted behind the window's back is written again rather than failing.
    vcl::DeleteFile(w.ReportFile());
    // With the file gone, the text can come only from the profile object passed in. The rebuilt
    // report must land under the window's own report name and have as many lines as before.
    ASSERT_TRUE(LoadReportForPrinting(w.Profile.get(), path));
    EXPECT_TRUE(vcl::FileExists(w.ReportFile()));
    EXPECT_EQ(ReportForm1->RichEditText.Lines().Count(), static_cast<int>(report.size()));
}

TEST_F(ProfileWindow, ShortProfilesOpenWithoutDividingByZero) {
    // One sample only, and two samples at the surface.
    for (const std::vector<float>& depths : {std::vector<float>{0.0f}, std::vector<float>{0.0f, 0.0f}}) {
        // Both passes write the same Breve.gfs, which works because the window of the first pass
        // is closed before the second begins. The report command and the popup are run as well,
        // since they too work on a dive with no length.
        TMDIChild& w = Open(Fixture(documentsDir, "Breve.gfs", gfsfixtures::FromDepths(depths, 20)));
        EXPECT_TRUE(w.IsLoaded());
        EXPECT_TRUE(vcl::FileExists(w.ReportFile()));
        w.MostrailrapportoAction.Execute();
        w.PopupMenu1Popup(&w);
        CloseWindow(w);
    }
}

TEST_F(ProfileWindow, AProfileWhoseValuesCannotBeComputedIsReportedAndNotLoaded) {
    GfsRecord r = gfsfixtures::FromDepths({0, 10, 10, 0}, 60);
    r.Specific_weight_of_water_kilogram_on_liter = 0;  // every depth would be NaN
    // Has to stand before Open, because the refusal is reported while the window is being
    // constructed.
    CollectedFindings findings;
    TMDIChild& w = Open(Fixture(documentsDir, "Acqua.gfs", r));
    // A refused profile still leaves a window with a Profile object, so code that is handed a
    // window must ask IsLoaded and not rely on the pointer being set.
    EXPECT_TRUE(w.Profile->OpenRefused);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_FALSE(vcl::FileExists(w.ReportFile()));
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_NE(findings.Findings()[0].Text.En.find("the specific weight of the water is 0 kg/l"), std::string::npos)
        << findings.Findings()[0].Text.En;
}

TEST_F(ProfileWindow, ANewProfileIsTracedAndAutomaticAscentNeedsAShortInterval) {
    struct Case {
        // The limit of 60 is inclusive: at 60 the setting decides between on and off, while at 61
        // a setting of 1 is turned down with a message and automatic ascent stays off.
        float interval;
        int setting;
        bool message;
        std::uint8_t enabled;
    } cases[] = {{60, 1, false, 1}, {60, 0, false, 0}, {61, 1, true, 0}};
    for (const Case& c : cases) {
        profile::DiveState().DiveParameters.Interval = c.interval;
        FrameCommands().AscentTypeSetting = [c] { return c.setting; };
        // The value 7 is neither of the expected results, so a 0 or 1 found later must have been
        // written by the opening.
        profile::WindowState().AutoAscentEnabled = 7;
        if (c.message)
            vcl::modal::Answer(vcl::mrOk);
        // Records pile up over the passes, so the messages of this opening are counted as a
        // difference.
        const size_t before = vcl::modal::Records().size();
        // This file is never written. A path without a file opens as a new profile that starts
        // tracing at sample 0, and IsLoaded stays false for it.
        TMDIChild& w = Open(documentsDir + "/Nuovo.gfs");
        EXPECT_FALSE(w.IsLoaded());
        EXPECT_EQ(w.Profile->TracedSample, 0);
        EXPECT_EQ(profile::WindowState().AutoAscentEnabled, c.enabled) << c.interval;
        EXPECT_EQ(vcl::modal::Records().size() - before, c.message ? 1u : 0u) << c.interval;
        // A new profile has no report until its tracing saves it.
        EXPECT_FALSE(vcl::FileExists(w.ReportFile()));
        // Its popup holds the tracing until an item is chosen.
        w.PopupMenu1Popup(&w);
        EXPECT_EQ(profile::WindowState().PopupPause, 1);
        EXPECT_TRUE(shared::State().Language.MessageBoxShowing);
        w.pop0subClick(1);
        EXPECT_EQ(profile::WindowState().PopupPause, 0);
        EXPECT_FALSE(shared::State().Language.MessageBoxShowing);
        CloseWindow(w);
    }
}

TEST_F(ProfileWindow, DrawingOnTheWindowAsksForAFullRedrawUnlessTheTracingPaints) {
    TMDIChild& w = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    // With TracePainting at 1 the line is the tracing's own and FullRedraw stays 0. With it at 0
    // the same line must raise FullRedraw to 1. The flag is cleared at the start of each pass so
    // that the two cannot mix.
    for (std::uint8_t tracing : {1, 0}) {
        profile::WindowState().FullRedraw = 0;
        profile::WindowState().TracePainting = tracing;
        w.Canvas().LineTo(10, 10);
        QApplication::processEvents();
        EXPECT_EQ(profile::WindowState().FullRedraw, tracing ? 0 : 1);
    }
}

TEST(WatchPlacement, TheClockSitsAtTheLowerRightOfTheFrame) {
    // With these sizes the clock lands at 800 - 228 - 12 = 560 from the left and 600 - 50 - 31 =
    // 519 from the top.
    const WatchPlace p = WatchPosition(800, 600, 228, 50);
    EXPECT_EQ(p.Left, 800 - 228 - 12);
    EXPECT_EQ(p.Top, 600 - 50 - 31);
}

TEST_F(ProfileWindow, TheClockIsCaptionedInTheLanguageAndEmptiedByActivation) {
    // Set before the clock is constructed, because its caption is read straight after
    // construction.
    shared::State().Language.LanguageIndex = 1;
    TWatchForm clock;
    EXPECT_EQ(clock.Caption(), "Day date and hour");
    EXPECT_EQ(clock.ClientWidth(), 220);
    // The global points at a local object, so it must be null again before the test returns. The
    // windows are cleared before that, while the clock still exists.
    WatchForm = &clock;
    clock.Panel1.SetCaption("Lunedì 1/2/2016 09:05:07");
    TMDIChild& w = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    profile::WindowState().StartBlinkCount = 4;
    w.FormActivate(&w);
    EXPECT_EQ(clock.Panel1.Caption(), "");
    EXPECT_EQ(profile::WindowState().StartBlinkCount, 0);
    EXPECT_EQ(profile::WindowState().ExportXmlOnClose, 1);
    EXPECT_FALSE(profile::State().Requests.LiveProfileActive);
    windows.clear();
    WatchForm = nullptr;
}

}  // namespace

TEST_F(ProfileWindow, ThePointerSelectsASampleOfALoadedProfileAndHoldsTheAuxiliaryWindowsWhileDown) {
    vcl::Application().CreateForm(TabelForm1);
    TMDIChild& w = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    ShowAndPaint(w);
    const int n = w.Profile->Record.Number_of_samplings;
    const int width = w.ClientWidth();
    // With the tables view alone of these two switched on, a press needs TabelForm1 but not
    // ComputerForm1, which this test does not create.
    profile::WindowState().ShowTablesView = true;
    profile::WindowState().ShowComputerView = false;

    // Left button down: the window's method and table become the current ones and the chosen views show.
    profile::WindowState().CurrentMethodName.clear();
    profile::WindowState().ComparisonTableName.clear();
    w.FormMouseDown(&w, vcl::TMouseButton::mbRight, 0, 10, 10);
    EXPECT_FALSE(TabelForm1->Visible()) << "only the left button shows them";
    w.FormMouseDown(&w, vcl::TMouseButton::mbLeft, 0, 10, 10);
    EXPECT_TRUE(TabelForm1->Visible());
    EXPECT_EQ(profile::WindowState().CurrentMethodName, DecoMethodTable.MethodCode[w.Profile->SelectedMethod]);
    EXPECT_EQ(profile::WindowState().ComparisonTableName, "US Navy (9mt/')");

    // Moving selects the sample under the pointer, edges included, and hands it to the panel and the survey.
    struct Case {
        // Positions left of the window count as sample 0 and positions right of it as sample n -
        // 1, so the index never leaves the record. The middle case takes its expected value from
        // the same chart geometry that the window uses.
        int x;
        int sample;
    } cases[] = {{0, 0},
                 {-30, 0},
                 {width / 2, PointedSample(width / 2, ProfileChartGeometry(*w.Profile, width, w.ClientHeight()), n)},
                 {width, n - 1},
                 {width + 50, n - 1}};
    for (const Case& c : cases) {
        UnsetHookCalls().clear();
        w.FormMouseMove(&w, 0, c.x, 5);
        EXPECT_EQ(w.PointedSampleIndex, c.sample) << c.x;
        EXPECT_EQ(profile::State().Main.TracedSampleTime,
                  static_cast<std::uint32_t>(SampleTimeSeconds(*w.Profile, c.sample)));
        // Comparing the whole list also proves that one move makes exactly one survey call.
        EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"SurveyPointedSample " + std::to_string(c.sample)});
    }
    // The survey takes the sample's own position where the profile recorded one.
    w.Profile->Record.Running_Latitude[0] = 45.1f;
    w.Profile->Record.Running_Longitude[0] = 0;
    SurveyPointer pointed;
    // The hook writes into a local variable by reference, so it is removed again right after the
    // move it is meant to catch.
    SurveyHooks().Pointed = [&pointed](const SurveyPointer& p) { pointed = p; };
    w.FormMouseMove(&w, 0, 0, 5);
    SurveyHooks().Pointed = nullptr;
    // As a float, 45.1 is really about 45.0999985, yet the text handed over must read like the
    // plain number. The longitude of 0 is handed over as empty text.
    EXPECT_EQ(pointed.Latitude, vcl::FloatToStr(45.1));
    EXPECT_EQ(pointed.Longitude, "");
    // A double click carries no position of its own. It uses the sample of the last move, so this
    // move beyond the right edge makes n - 1 the expected sample.
    w.FormMouseMove(&w, 0, width + 50, 5);
    UnsetHookCalls().clear();
    w.FormDblClick(&w);
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"SurveyFromProfileChart " + std::to_string(n - 1)});

    // Any button up closes them again.
    w.FormMouseUp(&w, vcl::TMouseButton::mbRight, 0, 0, 0);
    EXPECT_FALSE(TabelForm1->Visible());

    // A new profile ignores the pointer but still closes the windows on release.
    TMDIChild& traced = Open(documentsDir + "/Nuovo.gfs");
    UnsetHookCalls().clear();
    traced.FormMouseDown(&traced, vcl::TMouseButton::mbLeft, 0, 0, 0);
    traced.FormMouseMove(&traced, 0, 5, 5);
    traced.FormDblClick(&traced);
    EXPECT_TRUE(UnsetHookCalls().empty());
    EXPECT_FALSE(TabelForm1->Visible());
    // Shown by hand, because a press on a new profile does not open it and the release would have
    // nothing to close.
    TabelForm1->Show();
    traced.FormMouseUp(&traced, vcl::TMouseButton::mbLeft, 0, 0, 0);
    EXPECT_FALSE(TabelForm1->Visible());
    delete TabelForm1;
    TabelForm1 = nullptr;
}

TEST_F(ProfileWindow, ActivationShowsThePanelsTracingControlsOnlyForANewProfile) {
    vcl::Application().CreateForm(ComputerForm1);
    TMDIChild& loaded = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    TMDIChild& traced = Open(documentsDir + "/Nuovo.gfs");
    struct Case {
        // Both windows share the one ComputerForm1, so each activation has to set its controls
        // again. Going from traced to loaded and back proves both the showing and the hiding.
        TMDIChild* window;
        bool shown;
    } cases[] = {{&traced, true}, {&loaded, false}, {&traced, true}};
    for (const Case& c : cases) {
        c.window->FormActivate(c.window);
        for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
                 &ComputerForm1->SpeedButtonPausa, &ComputerForm1->SpeedButtonRisalita, &ComputerForm1->PiuMenoVel,
                 &ComputerForm1->PiuMenoRes, &ComputerForm1->PiuMenoTem})
            EXPECT_EQ(control->Visible(), c.shown) << control->Name();
        EXPECT_EQ(profile::WindowState().SpeedStepperShown, c.shown ? 1 : 0);
    }
    delete ComputerForm1;
    ComputerForm1 = nullptr;
}

TEST_F(ProfileWindow, AStartThatIsNoDateIsRefusedInOneBoxNamingTheFileAndTheField) {
    // Letters gave one box per date conversion of the opening (six); an impossible day opened with a date of
    // "Mont Unknown" in its report.
    for (const char* date : {"xxxx-yy-zz aa-bb-cc", "2015-13-45 99:99:99"}) {
        SCOPED_TRACE(date);
        GfsRecord r = gfsfixtures::AirSquareDive();
        std::memset(r.Date_and_hour, 0, sizeof r.Date_and_hour);
        std::strncpy(r.Date_and_hour, date, sizeof r.Date_and_hour);
        const std::string path = Fixture(documentsDir, "Data.gfs", r);
        shared::State().Language.LanguageIndex = 1;
        // Earlier records are dropped so that the count below covers this opening alone and index
        // 0 is its message.
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        TMDIChild& w = Open(path);
        EXPECT_TRUE(w.Profile->OpenRefused);
        EXPECT_FALSE(w.IsLoaded());
        ASSERT_EQ(vcl::modal::Records().size(), 1u);
        EXPECT_EQ(vcl::modal::Records()[0].text, "The file " + path +
                                                     " is not a valid profile: the field Date_and_hour holds \"" +
                                                     date + "\", which is not a date and hour (yyyy-mm-dd hh-mm-ss).");
    }
}

TEST_F(ProfileWindow, ACurrentProfileCutToTheOldestSizeIsRefusedInOneBox) {
    // A trimix dive cut to 6,338 bytes opened silently as an old air-only file, computed without its helium.
    GfsRecord r = gfsfixtures::FromDepths({0, 12, 30, 30, 30, 12, 0}, 60, MixtureTrimix);
    std::strncpy(r.Name_of_the_gas_mixture, "Trimix", sizeof r.Name_of_the_gas_mixture);
    std::filesystem::create_directories(documentsDir);
    // The cut keeps the part that holds the mixture's name but loses the helium. That
    // contradiction is what gives the file away, since its size alone fits the oldest format.
    const std::string path =
        WriteText(documentsDir + "/Corto.gfs", std::string(GfsBytes(r).substr(0, GfsVersionASize)));
    shared::State().Language.LanguageIndex = 2;
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    TMDIChild& w = Open(path);
    EXPECT_TRUE(w.Profile->OpenRefused);
    EXPECT_FALSE(w.IsLoaded());
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    // The accented letters are single bytes. The literal is split after the last \xE9 of "récent"
    // because the "c" that follows is a hexadecimal digit and would be read as part of the escape.
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Le fichier " + path +
                  " n'est pas un profil valide : il a les 6338 octets du format le plus ancien, qui ne contient pas "
                  "d'h\xE9lium, mais son m\xE9lange est Trimix : ce n'est pas un fichier de ce format, peut-\xEAtre "
                  "un profil plus r\xE9"
                  "cent tronqu\xE9.");
}

TEST_F(ProfileWindow, EveryHoldOfTheMouseReusesTheSameWindowOfEachKindInItsPlace) {
    vcl::Application().CreateForm(GraficForm1);
    vcl::Application().CreateForm(WatchForm);
    vcl::Application().CreateForm(ComputerForm1);
    TMDIChild& w = Open(Fixture(documentsDir, "Quadra.gfs", gfsfixtures::AirSquareDive()));
    ShowAndPaint(w);
    profile::WindowState().ShowChartView = profile::WindowState().ShowComputerView = true;
    profile::WindowState().ShowTablesView = profile::WindowState().ShowPressureView =
        profile::WindowState().ShowSurveyView = false;
    // Counted after the three forms and the profile window exist, so any growth during a hold
    // would be a newly made window. The local name hides the fixture's list of windows in this
    // test.
    const size_t windows = QApplication::topLevelWidgets().size();
    std::vector<std::vector<int>> places;
    for (int hold = 0; hold < 3; ++hold) {
        w.FormMouseDown(&w, vcl::TMouseButton::mbLeft, 0, 10, 10);
        for (int x : {10, 60, 120})
            w.FormMouseMove(&w, 0, x, 10);
        EXPECT_TRUE(GraficForm1->Visible() && ComputerForm1->Visible() && WatchForm->Visible()) << hold;
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windows) << "no window is made for a hold";
        // Taken after the moves and before the release, so equal places show that the forms
        // neither follow the pointer nor drift from one hold to the next.
        places.push_back({GraficForm1->Left(), GraficForm1->Top(), ComputerForm1->Left(), ComputerForm1->Top()});
        w.FormMouseUp(&w, vcl::TMouseButton::mbLeft, 0, 120, 10);
        EXPECT_FALSE(GraficForm1->Visible() || ComputerForm1->Visible()) << hold;
    }
    EXPECT_EQ(places[1], places[0]);
    EXPECT_EQ(places[2], places[0]);
    // A double click shows the clock only with the moment its press picked, never empty.
    WatchForm->Close();
    WatchForm->Panel1.SetCaption("");
    for (int click = 0; click < 2; ++click) {
        w.FormMouseDown(&w, vcl::TMouseButton::mbLeft, 0, 10, 10);
        w.FormMouseUp(&w, vcl::TMouseButton::mbLeft, 0, 10, 10);
    }
    w.FormDblClick(&w);
    EXPECT_TRUE(!WatchForm->Visible() || !WatchForm->Panel1.Caption().empty());
    // The view flags go off before the forms are deleted, so that a later press would not try to
    // show them. Each global is then set to null after its delete.
    profile::WindowState().ShowChartView = profile::WindowState().ShowComputerView = false;
    delete ComputerForm1;
    ComputerForm1 = nullptr;
    delete WatchForm;
    WatchForm = nullptr;
    delete GraficForm1;
    GraficForm1 = nullptr;
}
