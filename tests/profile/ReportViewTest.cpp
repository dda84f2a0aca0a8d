// The dive report where it is seen and kept: the profile window's text view and the report window, the report
// file in the per-user profile folder, and the text viewer filled from it for File-Print.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "ProfileTablesTest.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DiveReport.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/windows/MethodConstantsWindows.h"
#include "profile/windows/ReportForm1.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/Rtf.h"

using namespace common;
using namespace profile;

namespace {

class ReportView : public ProfileTablesTest {
protected:
    void SetUp() override {
        ProfileTablesTest::SetUp();
        // The box texts compared in these tests are the English ones, which this index selects.
        shared::State().Language.LanguageIndex = 1;
        userFolder = documentsDir + "/Quorvatek/Pelagor";
        std::filesystem::create_directories(userFolder);
        shared::State().ProgramPaths.UserProgramFolder = userFolder;
        vcl::Application().CreateForm(ReportForm1);
        // The frame's text viewer stands here as a window with a rich edit, handed over as the frame does.
        viewerForm = std::make_unique<vcl::TForm>();
        viewer = std::make_unique<vcl::TRichEdit>(viewerForm.get());
        // Only raw pointers are handed out; the fixture keeps ownership, so the hook must not
        // outlive the two objects.
        ConstantsTextWindow = [this] { return ConstantsTextWindowParts{viewerForm.get(), viewer.get()}; };
    }
    void TearDown() override {
        // Teardown runs from user to used: first the hook that reaches both objects, then the
        // edit, then the form it was created on.
        ConstantsTextWindow = nullptr;
        viewer.reset();
        viewerForm.reset();
        delete ReportForm1;
        // The form is reached through a global pointer, which must not keep the deleted address
        // for the next test.
        ReportForm1 = nullptr;
        PelagorTest::TearDown();
    }

    // A fixture profile written as `folder`/`name` and opened as File-Open does.
    std::unique_ptr<Immersione> Open(const std::string& folder, const std::string& name, const GfsRecord& r) {
        std::filesystem::create_directories(root + "/" + folder);
        const std::string path = WriteText(root + "/" + folder + "/" + name, std::string(GfsBytes(r)));
        return std::make_unique<Immersione>(path);
    }
    // With `root` as `base` this gives the path under which Open wrote the profile.
    static std::string PathOf(const std::string& folder, const std::string& name, const std::string& base) {
        return base + "/" + folder + "/" + name;
    }
    // Lines 1 to the last of the report of the document's method up to `last`.
    static std::vector<std::string> Expected(Immersione& doc, int last) {
        const int end = BuildDiveReport(doc, doc.SelectedMethod, last);
        return std::vector<std::string>(doc.ReportLines + 1, doc.ReportLines + end);
    }
    static std::vector<std::string> FileParagraphs(const std::string& path) {
        vcl::TStringList lines;
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(vcl::LoadRtfFile(path, lines)) << path;
        return lines.Lines();
    }
    void SaveShot(const std::string& name) {
        // The window is shown before it is grabbed. The result of the save is not checked, so a
        // picture that fails to save fails no test.
        ReportForm1->Show();
        ReportForm1->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/" + name));
    }

    std::string userFolder;
    std::unique_ptr<vcl::TForm> viewerForm;
    // Declared after the form, so it is also destroyed before it if TearDown has not already
    // released both.
    std::unique_ptr<vcl::TRichEdit> viewer;
};

}  // namespace

TEST_F(ReportView, ShowReportInMemoFillsTheMemoAndTheWindowOrKeepsThemForSampleZero) {
    for (const auto& [name, record] : {std::pair{"air-square-18m-50min", gfsfixtures::AirSquareDive()},
                                       {"air-deep-40m-25min", gfsfixtures::DeepDive()}}) {
        auto doc = Open("dives", std::string(name) + ".gfs", record);
        const int n = doc->Record.Number_of_samplings;
        vcl::TStringList memo;
        // Marker lines: they must survive sample 0 and be gone after a real report, which the
        // exact comparisons below prove.
        memo.Add("kept");
        ReportForm1->RichEditText.Lines().Add("kept too");
        ShowReportInMemo(*doc, 0, memo);
        EXPECT_EQ(memo.Lines(), std::vector<std::string>{"kept"});
        EXPECT_EQ(ReportForm1->RichEditText.Lines().Lines(), std::vector<std::string>{"kept too"});

        ShowReportInMemo(*doc, n, memo);
        const std::vector<std::string> expected = Expected(*doc, n);
        // Two empty lists would compare equal, so the report must first be shown to have real
        // content.
        ASSERT_GT(expected.size(), 5u) << name;
        EXPECT_EQ(memo.Lines(), expected) << name;
        EXPECT_EQ(ReportForm1->RichEditText.Lines().Lines(), expected) << name;
        SaveShot(std::string("report-view-") + name + ".png");

        // Losing the focus empties the window's copy.
        ReportForm1->FormDeactivate(ReportForm1);
        // The next round needs this too: it adds one marker and expects the window to hold nothing
        // else.
        EXPECT_EQ(ReportForm1->RichEditText.Lines().Count(), 0);
        ReportForm1->Hide();
    }
}

TEST_F(ReportView, WriteReportRtfHoldsTheLastSampleAndWritesIntoTheUserProfileFolder) {
    auto doc = Open("dives", "square.gfs", gfsfixtures::AirSquareDive());
    const std::string profile = PathOf("dives", "square.gfs", root);
    const int n = doc->Record.Number_of_samplings;
    const std::string report = ReportFilePath(profile);
    EXPECT_EQ(vcl::ExtractFilePath(report), userFolder + "/");
    EXPECT_FALSE(vcl::FileExists(root + "/dives/square.rtf"));

    // The sample asked for is clamped to 0..n: -5 reports up to sample 0, 40 stays 40, and n + 100
    // ends at n.
    const struct { int given, used; } cases[] = {{-5, 0}, {40, 40}, {n + 100, n}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteReportRtf(*doc, profile, c.given, doc->SelectedMethod)) << c.given;
        const std::vector<std::string> written = FileParagraphs(report);
        EXPECT_EQ(written, Expected(*doc, c.used)) << c.given;
        // The text viewer holds what was written.
        EXPECT_EQ(viewer->Lines().Lines(), written) << c.given;
    }
    // An empty name writes nothing.
    std::filesystem::remove(report);
    // An empty name counts as success, so only the folder, emptied just above, can show that no
    // file was made.
    EXPECT_TRUE(WriteReportRtf(*doc, "", n, doc->SelectedMethod));
    EXPECT_TRUE(std::filesystem::is_empty(userFolder));
}

TEST_F(ReportView, ProfilesOfOneNameInTwoFoldersKeepTheirOwnReports) {
    auto square = Open("club", "dive.gfs", gfsfixtures::AirSquareDive());
    auto deep = Open("trip", "dive.gfs", gfsfixtures::DeepDive());
    const std::string squarePath = PathOf("club", "dive.gfs", root), deepPath = PathOf("trip", "dive.gfs", root);
    // Both reports lie in the one user folder, so the profile's folder must enter the report's
    // name; otherwise the second dive would overwrite the first.
    ASSERT_NE(ReportFilePath(squarePath), ReportFilePath(deepPath));
    ASSERT_TRUE(WriteReportRtf(*square, squarePath, square->Record.Number_of_samplings, square->SelectedMethod));
    ASSERT_TRUE(WriteReportRtf(*deep, deepPath, deep->Record.Number_of_samplings, deep->SelectedMethod));

    // The club window closes and deletes its report; the trip's prints its own.
    ASSERT_TRUE(vcl::DeleteFile(ReportFilePath(squarePath)));
    ASSERT_TRUE(LoadReportForPrinting(deep.get(), deepPath));
    EXPECT_EQ(viewer->Lines().Lines(), Expected(*deep, deep->Record.Number_of_samplings));
    EXPECT_EQ(ReportForm1->RichEditText.Lines().Lines(), viewer->Lines().Lines());
}

TEST_F(ReportView, LoadReportForPrintingRefusesNamesThatAreNoProfile) {
    auto doc = Open("dives", "a.gfs", gfsfixtures::AirSquareDive());
    viewer->Lines().Add("untouched");
    // No name at all, a profile extension that is not the last one, a different extension, and a
    // window title without any.
    for (const std::string& name :
         std::vector<std::string>{"", root + "/dives/a.gfs.bak", root + "/dives/a.zxl", "Nuova immersione 3"}) {
        EXPECT_FALSE(LoadReportForPrinting(doc.get(), name)) << name;
        EXPECT_EQ(viewer->Lines().Lines(), std::vector<std::string>{"untouched"}) << name;
    }
    // The refusal is silent: no box, and no report file left behind.
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_TRUE(std::filesystem::is_empty(userFolder));

    // Capitals are a profile too.
    const std::string capitals = WriteText(root + "/dives/B.GFS", std::string(GfsBytes(gfsfixtures::AirSquareDive())));
    // The document was opened from a.gfs, but both files hold the same fixture dive, so its text
    // is also right for B.GFS.
    ASSERT_TRUE(WriteReportRtf(*doc, capitals, doc->Record.Number_of_samplings, doc->SelectedMethod));
    // Writing has already filled the viewer; it is cleared so that the text found next must come
    // from the load.
    viewer->Clear();
    // Without a document the report cannot be rebuilt, so the file itself must be found and read.
    EXPECT_TRUE(LoadReportForPrinting(nullptr, capitals));
    EXPECT_EQ(viewer->Lines().Lines(), Expected(*doc, doc->Record.Number_of_samplings));
}

TEST_F(ReportView, AMissingReportIsWrittenAgainOrToldAboutNeverThrown) {
    auto doc = Open("dives", "a.gfs", gfsfixtures::DeepDive());
    const std::string profile = PathOf("dives", "a.gfs", root);
    const std::vector<std::string> whole = Expected(*doc, doc->Record.Number_of_samplings);

    // With the profile at hand the report is written again and loaded.
    ASSERT_TRUE(LoadReportForPrinting(doc.get(), profile));
    EXPECT_TRUE(vcl::FileExists(ReportFilePath(profile)));
    EXPECT_EQ(viewer->Lines().Lines(), whole);
    EXPECT_EQ(ReportForm1->RichEditText.Lines().Lines(), whole);

    // Without it a box says so; the viewer is emptied and the report window keeps what it held.
    ASSERT_TRUE(vcl::DeleteFile(ReportFilePath(profile)));
    // The answer is queued before the call that opens the box.
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(LoadReportForPrinting(nullptr, profile));
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "The report of the dive " + profile + " is not available for printing.");
    // An emptied viewer cannot print the previous dive's text in place of the missing report.
    EXPECT_EQ(viewer->Lines().Count(), 0);
    EXPECT_EQ(ReportForm1->RichEditText.Lines().Lines(), whole);
}

TEST_F(ReportView, AReportThatCannotBeWrittenShowsTheFileError) {
    auto doc = Open("dives", "a.gfs", gfsfixtures::AirSquareDive());
    const std::string profile = PathOf("dives", "a.gfs", root);
    // A regular file where the per-user folder should be.
    std::filesystem::remove_all(userFolder);
    // With a file at the folder's own path nothing can be created beneath it, whatever rights the
    // test runs with.
    WriteText(userFolder, "not a folder");
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(WriteReportRtf(*doc, profile, doc->Record.Number_of_samplings, doc->SelectedMethod));
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_NE(vcl::modal::Records()[0].text.find("Cannot create file"), std::string::npos);
    // The viewer keeps the new report text.
    EXPECT_EQ(viewer->Lines().Lines(), Expected(*doc, doc->Record.Number_of_samplings));

    // Printing then says the report is not there, without an error escaping.
    vcl::modal::Answer(vcl::mrOk);
    // Two answers, because printing first tries to write the report again and shows the file
    // error, then says it is not available. With the box from above that makes three records, the
    // last at index 2.
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(LoadReportForPrinting(doc.get(), profile));
    ASSERT_EQ(vcl::modal::Records().size(), 3u);
    EXPECT_NE(vcl::modal::Records()[2].text.find("not available for printing"), std::string::npos);
}
