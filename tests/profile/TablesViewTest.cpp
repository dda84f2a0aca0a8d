// The decompression-tables window: which sample it shows, the values, captions and hints of its boxes in the
// three languages, the surface and first-dive rules, and the help topics of a right click.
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
#include "profile/windows/TabelForm1.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;

namespace {

class TablesView : public ProfileTablesTest {
protected:
    void SetUp() override {
        ProfileTablesTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        vcl::Application().CreateForm(TabelForm1);
    }
    void TearDown() override {
        delete TabelForm1;
        TabelForm1 = nullptr;
        PelagorTest::TearDown();
    }
    std::unique_ptr<Immersione> Open(const std::string& name, const GfsRecord& r) {
        const std::string path = WriteText(root + "/" + name, std::string(GfsBytes(r)));
        return std::make_unique<Immersione>(path);
    }
    // The first sample after the ascent of the first dive started.
    static int AscentStart(const Immersione& doc) { return doc.DiveAscentSample[doc.SampleDiveNumber[40]]; }
    std::string Text(int p) { return TabelForm1->Panels()[p - 1]->Caption(); }
    std::string Hint(int p) { return TabelForm1->Panels()[p - 1]->Hint(); }
    std::string Label(int p) { return TabelForm1->Labels()[p - 1]->Caption(); }
};

}  // namespace

TEST_F(TablesView, TheBoxesShowTheComparisonTableOfTheSampleWithTheirCaptions) {
    auto doc = Open("deep.gfs", gfsfixtures::DeepDive());
    const int v = doc->SelectedTableMethod;
    const int s = 40;  // on the bottom, before the ascent
    ASSERT_GT(AscentStart(*doc), s);
    BuildTablesViewText(*doc, s);
    EXPECT_EQ(TabelForm1->Caption(),
              "Decompression tables " + doc->AscentMethodNames[v] + " " + doc->AscentMethodNote[v]);
    for (int p = 3; p <= 15; ++p)
        EXPECT_EQ(Text(p), doc->TableResultTexts[p - 1][v][s]) << p;
    EXPECT_FALSE(Text(5).empty());
    EXPECT_EQ(TabelForm1->TableDepthFromText, " from " + Text(5));
    EXPECT_EQ(Hint(13), "total ascent time from " + Text(5) + " to surface included the eventual deco stops");
    EXPECT_EQ(Label(5), "Depth");
    EXPECT_EQ(Label(13), "Tot.Dc.Tim.");
    EXPECT_EQ(TabelForm1->Label_deco.Caption(), LookupTextIn(doc->SampleTableText[s], 1));
    // The deep dive needs a stop: the ascent runs to the first stop.
    EXPECT_EQ(Hint(7), "ascent time from " + Text(5) + " fo first decompression stop");
    TabelForm1->Show();
    TabelForm1->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/tables-view-air-deep-40m-25min.png"));

    auto square = Open("square.gfs", gfsfixtures::AirSquareDive());
    BuildTablesViewText(*square, 40);
    TabelForm1->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/tables-view-air-square-18m-50min.png"));
}

// The widest a box holds (an interval and a decompression of hours, a repetitive dive's longest lookup line) shows
// whole in each language: every value and caption, and the lookup's lines.
TEST_F(TablesView, TheWidestValuesAndLookupLinesShowWholeInEachLanguage) {
    auto doc = Open("deep.gfs", gfsfixtures::DeepDive());
    const int v = doc->SelectedTableMethod;
    const int s = 40;
    doc->TableResultTexts[1][v][s] = "12:00:00";
    doc->TableResultTexts[12][v][s] = "03:05:00";
    doc->SampleTableText[s] =
        "immersione a 57.00mt per 60.00' effettuata a livello del mare,\n"
        "vr 18mt/' Z-> 10.00'->O->+ 12.34'  190ft 60'   5.50'ris, sosta 15.2mt 10', 12.2mt 17',  9.1mt 19',  6.1mt "
        "50',  3.0mt 84', 180.00'dec 270.00'deq->Z\n";
    // Before its first lookup the window shows the lines' room as their own, not as an empty strip.
    TabelForm1->Show();
    EXPECT_LE(vcl::EmptyRoomBeside(*TabelForm1).Below, vcl::kWidestMargin);
    EXPECT_LE(vcl::EmptyRoomBeside(*TabelForm1).Right, vcl::kWidestMargin);
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        BuildTablesViewText(*doc, s);
        TabelForm1->Show();
        for (const vcl::ClippedControl& c : vcl::ClippedControls(*TabelForm1))
            ADD_FAILURE() << c.name << " \"" << c.text << "\" needs " << c.neededWidth << " has " << c.actualWidth;
        EXPECT_LE(TabelForm1->Label_deco.Left() + TabelForm1->Label_deco.Width(), TabelForm1->ClientWidth());
        EXPECT_LE(vcl::EmptyRoomBeside(*TabelForm1).Below, vcl::kWidestMargin);
    }
    TabelForm1->Window()->grab().save(vcl::ToQString(ArtifactDir() + "/tables-view-widest.png"));
}

TEST_F(TablesView, StopLabelsInEachLanguageAndTheirHints) {
    auto doc = Open("deep.gfs", gfsfixtures::DeepDive());
    const int v = doc->SelectedTableMethod;
    const struct {
        int language;
        std::string labels[5];
        std::string notNeeded;
    } cases[] = {
        {0, {"15.0m", "12.0m", " 9.0m", " 6.0m", " 3.0m"}, "sosta di decompressione a 15.0m (non necessaria)"},
        {1, {"49.3f", "39.4f", "29.6f", "19.7f", " 9.9f"}, "decompression stop to 49.3f (not necessary)"},
        {2, {"15.0m", "12.0m", " 9.0m", " 6.0m", " 3.0m"}, "palier de décompression à 15.0m (non nécessaire)"},
    };
    ASSERT_NEAR(doc->AscentMethodStopStepMetres[v], 3.0f, 0.01f);
    ASSERT_NEAR(doc->AscentMethodStopStepFeet[v], 9.8589f, 0.0001f);
    for (const auto& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        BuildTablesViewText(*doc, 40);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(Label(7 + k), c.labels[k - 1]) << c.language << " " << k;
        // The 15 m stop is not needed on this dive; the 3 m one is.
        EXPECT_TRUE(Text(8).empty());
        EXPECT_EQ(Hint(8), c.notNeeded);
        ASSERT_FALSE(Text(12).empty());
        EXPECT_EQ(Hint(12).substr(Hint(12).size() - Text(12).size()), Text(12));
    }
    // In French the caption of use is French too, as the caption at creation, and so are the group captions.
    TabelForm1->FormCreate(TabelForm1);
    EXPECT_EQ(TabelForm1->Caption(), "Tables de décompression");
    BuildTablesViewText(*doc, 40);
    EXPECT_EQ(TabelForm1->Caption().rfind("Tables de décompression ", 0), 0u);
    for (int p : {1, 3, 14})
        EXPECT_EQ(Label(p), " Groupe") << p;
}

TEST_F(TablesView, AFirstDiveAndTheSurfaceEmptyTheirBoxes) {
    auto doc = Open("square.gfs", gfsfixtures::AirSquareDive());
    TabelForm1->Label2.SetCaption("");
    const int dive = doc->SampleDiveNumber[40];
    for (int s = 1; s < doc->Record.Number_of_samplings; ++s) {
        if (doc->SampleDiveNumber[s] != dive || doc->SampleDepth[s] <= 0)
            continue;
        BuildTablesViewText(*doc, s);
        ASSERT_TRUE(Text(1).empty()) << s;
        ASSERT_TRUE(Text(2).empty()) << s;
        ASSERT_EQ(Label(2), "") << s;
    }
    EXPECT_EQ(Hint(1),
              "repetitive group at the end of the previous dive (the current dive is  not a  repetitive dive)");
    EXPECT_EQ(Hint(2), "surface interval between the two dives  (the current dive is  not a  repetitive dive)");

    // Sample 0 lies at the surface.
    BuildTablesViewText(*doc, 0);
    for (int p : {4, 5, 6, 7, 13, 14, 15})
        EXPECT_TRUE(Text(p).empty()) << p;
    EXPECT_EQ(Hint(4), "residual nitrogen time (null because the dept is zero)");
    EXPECT_EQ(Hint(6), "bottom time for elaborate the decompression (null because depth is zero)");
}

TEST_F(TablesView, DuringTheAscentTheValuesOfItsStartStay) {
    // The ascent marked when the 25 minutes at 40 m end, so that the stops on the way up are part of it.
    GfsRecord r = gfsfixtures::DeepDive();
    r.Flags[25 * 3 + 1] = 'R';
    auto doc = Open("deep.gfs", r);
    const int a = AscentStart(*doc);
    ASSERT_EQ(a, 25 * 3);
    BuildTablesViewText(*doc, a);
    std::vector<std::string> atStart;
    for (int p = 1; p <= 15; ++p)
        atStart.push_back(Text(p));
    const std::string deco = TabelForm1->Label_deco.Caption();
    // A later sample of the same ascent, its lookup marked so that showing it would show.
    const int later = a + 3;
    ASSERT_GT(doc->SampleDepth[later], 0);
    ASSERT_EQ(doc->SampleDiveNumber[later], doc->SampleDiveNumber[a]);
    for (int f = 0; f < 15; ++f)
        doc->TableResultTexts[f][doc->SelectedTableMethod][later] = "later";
    doc->SampleTableText[later] = "later";
    BuildTablesViewText(*doc, later);
    for (int p = 1; p <= 15; ++p)
        EXPECT_EQ(Text(p), atStart[p - 1]) << p;
    EXPECT_EQ(TabelForm1->Label_deco.Caption(), deco);
}

TEST_F(TablesView, ARightClickOpensTheBoxsHelpTopic) {
    std::filesystem::create_directories(programDir + "/help/en");
    for (const char* page : {"index.html", "490.html", "441.html"})
        WriteText(programDir + "/help/en/" + page, "<html></html>");
    vcl::LaunchRecorder& launched = vcl::InstallLaunchRecorder();
    const int topics[15] = {441, 421, 441, 443, 444, 420, 445, 490, 490, 490, 490, 490, 446, 441, 447};
    for (int p = 1; p <= 15; ++p)
        EXPECT_EQ(TablesPanelHelpTopic(p), topics[p - 1]) << p;
    TabelForm1->PanelMouseDown(8, vcl::TMouseButton::mbLeft);
    EXPECT_TRUE(launched.calls.empty());
    TabelForm1->PanelMouseDown(12, vcl::TMouseButton::mbRight);
    TabelForm1->PanelMouseDown(14, vcl::TMouseButton::mbRight);
    ASSERT_EQ(launched.calls.size(), 2u);
    EXPECT_EQ(launched.calls[0].target, programDir + "/help/en/490.html");
    EXPECT_EQ(launched.calls[1].target, programDir + "/help/en/441.html");
}

TEST(TablesLookupText, TheLookupsItalianWordsAreShownInTheReadersLanguage) {
    const std::string line =
        "immersione a 18.00mt per 50.00' effettuata a livello del mare,\n"
        "vr 09mt/'  60ft 50'   2.00'ris, sosta nessuna,  2.00'dec 3.00'deq->H\n"
        "immersione oltre i limiti della tabella 3\n";
    EXPECT_EQ(LookupTextIn(line, 0), line);
    EXPECT_EQ(LookupTextIn(line, 1),
              "dive at 18.00mt for 50.00' made at sea level,\n"
              "vr 09mt/'  60ft 50'   2.00'asc, stop none,  2.00'dec 3.00'deq->H\n"
              "dive beyond the limits of table 3\n");
    EXPECT_EQ(LookupTextIn(line, 2),
              "plongée à 18.00mt pendant 50.00' effectuée à niveau de la mer,\n"
              "vr 09mt/'  60ft 50'   2.00'rem, palier aucun,  2.00'dec 3.00'deq->H\n"
              "plongée hors des limites de la table 3\n");
}

namespace {

// The report's lines of the first dive, the computation's header lines left out.
std::string ReportText(Immersione& doc) {
    const int last = BuildDiveReport(doc, doc.SelectedMethod, doc.Record.Number_of_samplings);
    std::string text;
    for (int i = 1; i <= last; ++i)
        text += doc.ReportLines[i] + "\n";
    return text;
}

}  // namespace

// Dives without an ascent mark, as every imported dive comes: the bottom time ends where the last rise from below
// 6 m begins, so that stops at 6 m or shallower are part of the ascent while a level deeper than 6 m stays bottom
// time; the report, the US Navy row and group at the start of the ascent and the tables window on the way up all
// read the dive there. A mark stored with the dive still wins.
TEST_F(TablesView, ADiveWithoutAMarkEndsItsBottomTimeWhereItsLastRiseFromBelowSixMetresBegins) {
    using gfsfixtures::Strokes;
    const float safety = 13.0f / 9, deco = 3.4f, multi = 7.0f / 9;
    const std::vector<float> safetyStop =
        Strokes({{0, 0}, {1, 18}, {41, 18}, {41 + safety, 5}, {44 + safety, 5}, {46, 0}}, 20);
    const struct {
        const char* name;
        std::vector<float> depths;
        int mark;  // the sample flagged "R", 0 for none
        int ascent;
        const char *bottom, *row, *time, *group;
        std::vector<std::string> stops;  // 6 and 3 m
    } cases[] = {
        // Left at 41:00 (the old reading ran to the end of the stop, 45:20).
        {"18 m, 3 min at 5 m", safetyStop, 0, 123, "41:00", " 18 mt", " 50'", "H", {"", ""}},
        // Left at 25:00 (the old reading: 40:40, its whole length, the 140 ft / 45 min row).
        {"40 m / 25 min, stops at 6 and 3 m",
         Strokes({{0, 0},
                  {2, 40},
                  {25, 40},
                  {25 + deco, 6},
                  {31 + deco, 6},
                  {31.3f + deco, 3},
                  {37.3f + deco, 3},
                  {37.6f + deco, 0}},
                 20),
         0,
         75,
         "25:00",
         " 42 mt",
         " 25'",
         "J",
         {"  2'", " 14'"}},
        // The level at 12 m is bottom time: the tables take the dive at 30 m until it leaves 12 m.
        {"30 m / 10 min, 12 m / 30 min, 5 m / 3 min",
         Strokes({{0, 0}, {1.5f, 30}, {10, 30}, {12, 12}, {42, 12}, {42 + multi, 5}, {45 + multi, 5}, {46.5f, 0}}, 20),
         0,
         126,
         "42:00",
         " 30 mt",
         " 50'",
         "L",
         {"  2'", " 24'"}},
        {"18 m, the ascent marked at 30:00", safetyStop, 91, 90, "30:00", " 18 mt", " 30'", "F", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GfsRecord r = gfsfixtures::FromDepths(c.depths, 20);
        if (c.mark > 0)
            r.Flags[c.mark] = 'R';
        auto doc = Open("unmarked.gfs", r);
        const int v = doc->SelectedTableMethod;
        ASSERT_EQ(v, 2);  // the US Navy tables at 9 m/min
        const int a = doc->DiveAscentSample[0];
        EXPECT_EQ(a, c.ascent);
        const std::string report = ReportText(*doc);
        EXPECT_NE(report.find(std::string(", bottom time ") + c.bottom + "\", "), std::string::npos) << report;
        EXPECT_NE(report.find(std::string(" the repetitive group at you of this dive is ") + c.group + "."),
                  std::string::npos)
            << report;
        EXPECT_EQ(doc->TableResultTexts[4][v][a], c.row);
        EXPECT_EQ(doc->TableResultTexts[5][v][a], c.time);
        EXPECT_EQ(doc->TableResultTexts[10][v][a], c.stops[0]);
        EXPECT_EQ(doc->TableResultTexts[11][v][a], c.stops[1]);
        EXPECT_EQ(doc->TableResultTexts[13][v][a], c.group);
        // Four minutes later, on the way up or at a stop: the tables window still shows the row of the ascent.
        ASSERT_GT(doc->SampleDepth[a + 12], 0);
        BuildTablesViewText(*doc, a + 12);
        EXPECT_EQ(Text(5), c.row);
        EXPECT_EQ(Text(6), c.time);
        EXPECT_EQ(Text(11), c.stops[0]);
        EXPECT_EQ(Text(12), c.stops[1]);
        EXPECT_EQ(Text(14), c.group);
    }
}
