// The gradient tables, the summary of the largest gradients and the speed table of a profile, on a document whose
// samples are set by hand so that each rule of the files shows in a line or two.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MaxValuesFiles.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/ReportForm1.h"
#include "support/fixture.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

class MaxValues : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        vcl::SetDecimalSeparator('.');
        folder = documentsDir + "/";
        // A profile window writes its report into the per-user folder, as the program's start sets it.
        shared::State().ProgramPaths.UserProgramFolder = userDir;
        doc = std::make_unique<Immersione>(main);
        doc->SiteAtmosphericPressure = 1.033f;
        // Only method 0 (two compartments of 4 and 8 minutes) and the reference method 9 (one of 5 minutes).
        for (int m = 0; m < MethodCapacity; ++m)
            DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] = m == 0 || m == 9;
        DecoMethodTable.CompartmentCount[0] = 2;
        DecoMethodTable.CompartmentCount[9] = 1;
        DecoMethodTable.HalfTime[0][0] = 4;
        DecoMethodTable.HalfTime[0][1] = 8;
        DecoMethodTable.HalfTime[9][0] = 5;
        main.MaxValuesFileBase = "/elsewhere/Dive.gfs";
    }
    void TearDown() override {
        // A profile window creates the report view.
        delete ReportForm1;
        ReportForm1 = nullptr;
        PelagorTest::TearDown();
    }
    // Gradient over the inspired pressure of method m, compartment c at samples 0, 1, ... (percent).
    void Inspired(int m, int c, std::initializer_list<float> values) {
        int s = 0;
        for (float v : values)
            doc->CompartmentInspiredGradientPercent[m][c][s++] = v;
    }
    void Sample(int s, float ambient, float seconds, float depth, float speed) {
        doc->SampleAmbientPressure[s] = ambient;
        doc->SampleElapsedTime[s] = seconds;
        doc->SampleDepth[s] = depth;
        doc->SampleVerticalSpeed[s] = speed;
    }
    ProfileMainMembers& main = profile::State().Main;
    std::string folder;
    std::unique_ptr<Immersione> doc;
};

}  // namespace

TEST_F(MaxValues, GradientTablesKeepPositiveLinesAndTheSummaryNamesTheLargest) {
    // 1: kept (3.5 is excessive only at depth); 2: 3.5 at 2.0 kg/cm² is zeroed and the second compartment
    // follows a negative gradient, so no line; 3: above the surface pressure, no line; 4: both positive.
    Sample(1, 1.25f, 20, 2, 6);
    Sample(2, 2.0f, 40, 9, 6);
    Sample(3, 0.9f, 60, 0, 0);
    Sample(4, 1.5f, 80, 5, 0);
    Inspired(0, 0, {0, 350, 350, 100, 100});
    Inspired(0, 1, {0, -10, 50, 0, 120});
    Inspired(9, 0, {0, 200});
    main.OwnDl7DataLoaded = 1;
    ExportMaxValuesAndSpeeds(*doc, folder);

    // The lines stand in the sorted list's order: the header's blank sorts before the empty field's quote.
    EXPECT_EQ(ReadText(folder + "Metodo 00.txt"),
              "\"  P.amb.(bar)  \"\t\" cpt 4 min \"\t\" cpt 8 min \"\r\n"
              "\"\"\r\n"
              "\"1.22582822798409\"\t\"3.5\"\t\"0\"\r\n"
              "\"1.47099387358091\"\t\"1\"\t\"1.2\"\r\n");
    EXPECT_EQ(ReadText(folder + "Metodo 09.txt"),
              "\"  P.amb.(bar)  \"\t\" cpt 5 min \"\r\n\"\"\r\n\"1.22582822798409\"\t\"2\"\r\n");
    EXPECT_EQ(vcl::ListFolder(documentsDir, "Metodo*").size(), 2u);
    EXPECT_EQ(ReadText(folder + "Dive.csv"), "Max Value;Method;Cpt;Comments\r\n3.5/2;Hld1/Bh16;4 min/5 min\r\n");

    // Over the ambient pressure: the values come from the other gradients, the test stays on the inspired ones.
    shared::State().OptionFlags.GradientsOnPartialPressure = false;
    doc->CompartmentGradientPercent[0][0][1] = 250;
    doc->CompartmentGradientPercent[0][0][4] = -1;
    ExportMaxValuesAndSpeeds(*doc, folder);
    EXPECT_EQ(ReadText(folder + "Metodo 00.txt"),
              "\"  P.amb.(bar)  \"\t\" cpt 4 min \"\t\" cpt 8 min \"\r\n"
              "\"\"\r\n"
              "\"1.22582822798409\"\t\"2.5\"\t\"0\"\r\n");
    EXPECT_EQ(ReadText(folder + "Dive.csv"), "Max Value;Method;Cpt;Comments\r\n2.5/0,0;Hld1/Bh16;4 min/\r\n");

    // Data not from the program's own DL7 files: a warning and no summary.
    main.OwnDl7DataLoaded = 0;
    vcl::DeleteFile(folder + "Dive.csv");
    shared::State().Language.LanguageIndex = 1;
    vcl::modal::Answer(vcl::mrOk);
    ExportMaxValuesAndSpeeds(*doc, folder);
    EXPECT_EQ(vcl::modal::Records().back().text,
              "Notice  !\n\nThe data in this file are not suitable for use for scientific purposes.");
    EXPECT_FALSE(vcl::FileExists(folder + "Dive.csv"));

    // The warning is a finding: a caller that collects findings gets it in the three languages, and no box opens.
    std::vector<Finding> findings;
    const std::size_t boxes = vcl::modal::Records().size();
    {
        ScopedReporter collect([&](const Finding& f) { findings.push_back(f); });
        ExportMaxValuesAndSpeeds(*doc, folder);
    }
    EXPECT_EQ(vcl::modal::Records().size(), boxes);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Kind, FindingKind::Notice);
    EXPECT_EQ(findings[0].Text.En,
              "Notice  !\n\nThe data in this file are not suitable for use for scientific purposes.");
    EXPECT_EQ(findings[0].Text.It.rfind("Attenzione !", 0), 0u);
}

TEST_F(MaxValues, SpeedLinesHaveStrictlyLaterTimesAndARunningMeanOfNonLevelSpeeds) {
    for (int m = 0; m < MethodCapacity; ++m)
        DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] = false;
    main.OwnDl7DataLoaded = 1;
    Sample(1, 1.3f, 20, 6, 18);
    Sample(2, 1.6f, 40, 12, 12);
    Sample(3, 1.6f, 40, 12, 0.3f);  // the same time: no line
    Sample(4, 1.6f, 60, 12, 0);
    Sample(5, 1.0f, 80, 0, -9);  // above the surface pressure
    ExportMaxValuesAndSpeeds(*doc, folder);
    EXPECT_EQ(ReadText(folder + "Velocità.txt"),
              "\" Tempo h.m.s.  \"\t\" Profondità m  \"\t\" Velocità m/'  \"\t\" Veloc. Media  \"\t\r\n"
              "\"\"\r\n"
              "\"00:00:20\"\t\"  -6,00\"\t\"  18,00\"\t\"18\"\t\r\n"
              "\"00:00:40\"\t\" -12,00\"\t\"  12,00\"\t\"15\"\t\r\n"
              "\"00:01:00\"\t\" -12,00\"\t\"   0,00\"\t\"15\"\t\r\n");
    EXPECT_EQ(ReadText(folder + "Dive.csv"), "Max Value;Method;Cpt;Comments\r\n0,0/0,0;/Bh16;/\r\n");

    // Level speeds only: no line and no file (told under diagnostic mode).
    vcl::DeleteFile(folder + "Velocità.txt");
    for (int s = 1; s <= 4; ++s)
        doc->SampleVerticalSpeed[s] = 0.5f;
    shared::State().DiagnosticMode = true;
    vcl::modal::Answer(vcl::mrOk);
    ExportMaxValuesAndSpeeds(*doc, folder);
    EXPECT_EQ(vcl::modal::Records().back().text, "You cannot create the file \"Velocità.txt\".");
    EXPECT_FALSE(vcl::FileExists(folder + "Velocità.txt"));
}

TEST_F(MaxValues, AWindowsFilesGoToTheLastConfirmedDialogFolder) {
    const std::string gfs =
        WriteText(documentsDir + "/Square.gfs", std::string(GfsBytes(gfsfixtures::AirSquareDive())));
    auto window = std::make_unique<TMDIChild>(gfs);
    main.OwnDl7DataLoaded = 1;
    // No folder confirmed yet: nothing is written anywhere, the working directory least of all.
    ExportMaxValuesAndSpeeds(*window);
    EXPECT_EQ(main.MaxValuesFileBase, "/elsewhere/Dive.gfs");
    EXPECT_FALSE(vcl::FileExists(std::filesystem::current_path().string() + "/Square.csv"));

    const std::string out = desktopDir + "/";
    vcl::TSaveDialog save;
    vcl::modal::Script([&](vcl::ModalRequest&) {
        save.FileName = out + "Grafici.xlsx";
        return vcl::mrOk;
    });
    ASSERT_TRUE(save.Execute());
    ExportMaxValuesAndSpeeds(*window);
    EXPECT_EQ(main.MaxValuesFileBase, gfs);
    EXPECT_TRUE(vcl::FileExists(out + "Square.csv"));
    EXPECT_TRUE(vcl::FileExists(out + "Metodo 00.txt"));
}

TEST_F(MaxValues, UnderADecimalCommaAHalfTimeKeepsOneDecimal) {
    vcl::SetDecimalSeparator(',');
    DecoMethodTable.HalfTime[0][0] = 1.1f;  // 1,10000002384186 in the general form
    DecoMethodTable.HalfTime[0][1] = 12.5f;
    main.OwnDl7DataLoaded = 1;
    ExportMaxValuesAndSpeeds(*doc, folder);
    EXPECT_EQ(ReadText(folder + "Metodo 00.txt"),
              "\"  P.amb.(bar)  \"\t\" cpt 1,1 min \"\t\" cpt 12,5 min \"\r\n\"\"\r\n");
}
