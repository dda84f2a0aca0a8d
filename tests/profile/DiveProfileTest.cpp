// Whole profiles: files written from the record layout, opened, computed and reported as the program does,
// and the reviewer's report tool run on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "ProfileTablesTest.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DiveReport.h"
#include "profile/report/MixtureDescriptions.h"
#include "support/fixture.h"
#include "support/run_tool.h"
#include "vcl/Charset.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;

namespace {

// The tests share one path: a record or its bytes become a file, the constructor of Immersione
// opens and computes it, and Report turns the result into lines. The same file can be given to the
// report tool, so both can be compared.
class DiveProfile : public ProfileTablesTest {
protected:
    // The fixture's file, kept among the test artifacts so that a reviewer can run the report tool on it.
    static std::string FixtureFile(const std::string& name, const std::string& bytes) {
        // Several tests write the same file name, so a name has to stand for the same dive
        // everywhere. Any earlier file of that name is removed first.
        const std::filesystem::path folder = std::filesystem::path(ArtifactDir()) / "gfs";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        std::filesystem::remove(path);
        return WriteText(path, bytes);
    }
    static std::string FixtureFile(const std::string& name, const GfsRecord& r) {
        return FixtureFile(name, std::string(GfsBytes(r)));
    }
    static std::vector<std::string> Report(Immersione& doc) {
        const int last = BuildDiveReport(doc, doc.SelectedMethod, doc.Record.Number_of_samplings);
        std::vector<std::string> lines{doc.ReportLines[0]};
        for (int i = 1; i < last; ++i)
            lines.push_back(doc.ReportLines[i]);
        return lines;
    }
    // Runs the report tool; its standard output and exit status.
    static std::pair<int, std::string> RunTool(const std::string& args) { return ::RunTool("gfs-report", args); }
};

}  // namespace

TEST_F(DiveProfile, FixtureFilesOfEverySizeOpen) {
    // This one record is written in the current layout and in both older ones, so the three files
    // must open to the same depth of 18 m.
    const GfsRecord square = gfsfixtures::AirSquareDive();
    const struct {
        std::string name;
        std::string bytes;
    } files[] = {
        {"air-square-18m-50min.gfs", std::string(GfsBytes(square))},
        {"nitrox32-25m-30min.gfs", std::string(GfsBytes(gfsfixtures::NitroxDive()))},
        {"air-deep-40m-25min.gfs", std::string(GfsBytes(gfsfixtures::DeepDive()))},
        {"old-6338.gfs", gfsfixtures::VersionABytes(square)},
        {"old-23666.gfs", gfsfixtures::VersionBBytes(square)},
    };
    for (const auto& f : files) {
        auto doc = std::make_unique<Immersione>(FixtureFile(f.name, f.bytes));
        EXPECT_FALSE(doc->OpenRefused) << f.name;
        EXPECT_EQ(doc->TracingMode, 0) << f.name;
        EXPECT_EQ(doc->ReadFileSize, f.bytes.size()) << f.name;
        // The expected depth comes from the file name: 40m or 25m when the name holds it,
        // otherwise 18. A new file with another depth needs its own branch here.
        EXPECT_NEAR(doc->DiveMaxDepth[0],
                    f.name.find("40m") != std::string::npos   ? 40
                    : f.name.find("25m") != std::string::npos ? 25
                                                              : 18,
                    0.05)
            << f.name;
    }
}

TEST_F(DiveProfile, AirAt30MetresAddsOxygenExposureEveryMinute) {
    // Twelve samples a minute apart, of which only the first and the last are at the surface.
    std::vector<float> depths(12, 30);
    depths.front() = depths.back() = 0;
    auto doc = std::make_unique<Immersione>(FixtureFile("air-30m.gfs", gfsfixtures::FromDepths(depths, 60)));
    // Both columns are running totals. Samples 5 and 6 are both at 30 m, so their difference is
    // the exposure of one minute there, free of descent and ascent.
    const double otu = doc->SampleOtu[6] - doc->SampleOtu[5];
    const double cns = doc->SampleCnsFraction[6] - doc->SampleCnsFraction[5];
    EXPECT_NEAR(otu, 0.71, 0.02);
    // The second total is a fraction of the allowed exposure: at 0.0024 a minute the whole of it
    // would last about 417 minutes.
    EXPECT_NEAR(cns, 0.0024, 0.0001);
}

TEST_F(DiveProfile, TheSquareDiveIsGroupHWithoutStopsOnTheNavyTable) {
    auto doc = std::make_unique<Immersione>(FixtureFile("air-square-18m-50min.gfs", gfsfixtures::AirSquareDive()));
    const int t = doc->SelectedTableMethod;
    // The samples are 20 s apart, so 50 minutes are 3000 s, or sample 150. The time is asserted
    // first because the checks below mean nothing at another sample.
    const int ascent = 150;  // the last sample at 18 m, after 50 minutes
    ASSERT_NEAR(doc->SampleElapsedTime[ascent], 3000, 1e-3);
    // The group is the one the diver would have on leaving the bottom at this sample, not at the
    // end of the file.
    EXPECT_EQ(doc->SampleGroupAfterAscent[t][ascent], 'H');
    // The five texts from 7 to 11 must stay empty on a dive without stops.
    for (int k = 7; k <= 11; ++k)
        EXPECT_EQ(doc->TableResultTexts[k][t][ascent], "") << k;
}

TEST_F(DiveProfile, TheDeepDiveNeedsStopsOnEveryEnabledMethod) {
    auto doc = std::make_unique<Immersione>(FixtureFile("air-deep-40m-25min.gfs", gfsfixtures::DeepDive()));
    // Sample 75. At the end of the bottom time each enabled method must ask for a stop and have no
    // time left without one; disabled methods are passed over.
    const int bottomEnd = 25 * 3;  // 25 minutes at 20 s
    for (int m = 0; m < MethodCapacity; ++m) {
        if (!DecoMethodTable.MethodEnabled[m])
            continue;
        EXPECT_GT(doc->MethodDeepestStop[m][bottomEnd], 0) << m;
        EXPECT_EQ(doc->MethodNoDecoTime[m][bottomEnd], 0) << m;
    }
    const std::vector<std::string> lines = Report(*doc);
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    // The report is searched in Italian, the language with index 0. The whole text is joined so
    // that a failure prints it.
    EXPECT_NE(all.find("sosta"), std::string::npos) << all;
}

TEST_F(DiveProfile, TheReportOpensWithTheHeaderInEachLanguage) {
    const std::string path = FixtureFile("air-square-18m-50min.gfs", gfsfixtures::AirSquareDive());
    std::string headers[3];
    for (int language = 0; language < 3; ++language) {
        // The language is shared state, so it is set before the mixtures are described, the
        // profile is opened and the report is built. The same file is opened again for each
        // language.
        shared::State().Language.LanguageIndex = language;
        DescribeMixtureList();
        auto doc = std::make_unique<Immersione>(path);
        const std::vector<std::string> lines = Report(*doc);
        ASSERT_GE(lines.size(), 5u);
        headers[language] = lines[0];
    }
    EXPECT_NE(headers[0], headers[1]);
    EXPECT_NE(headers[1], headers[2]);
    // Back to Italian, since other tests look for Italian texts.
    shared::State().Language.LanguageIndex = 0;
}

TEST_F(DiveProfile, ReportToolPrintsTheReportAndRefusesBadFiles) {
    const std::string path = FixtureFile("air-square-18m-50min.gfs", gfsfixtures::AirSquareDive());
    auto doc = std::make_unique<Immersione>(path);
    const std::vector<std::string> lines = Report(*doc);
    // The tool starts as the program does, so its air tables have their names; the lines before the dive's
    // summary are the same as here.
    std::string expected;
    // The report lines are in Windows-1252 and the tool prints UTF-8, so they are converted before
    // the comparison. Only the first ten lines are compared.
    for (std::size_t i = 0; i < 10; ++i)
        expected += vcl::Cp1252ToUtf8(lines[i]) + "\n";
    const auto [status, out] = RunTool(path);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out.substr(0, expected.size()), expected);
    // The tool's accented letters take two bytes each, such as C3 A8 for the e with a grave
    // accent. Tests that read the lines directly look for the single byte E8.
    EXPECT_NE(out.find("Se le indicazioni delle tabelle US Navy con velocit\xC3\xA0 di risalita (in mare) 9 mt/' "
                       "sono state rispettate il gruppo ripetitivo alla fine di questa immersione \xC3\xA8 H."),
              std::string::npos)
        << out;
    EXPECT_EQ(RunTool(path + " 1").first, 0);

    // A file filled with FF bytes must be refused with a message and a failing status, while an
    // argument of 7 after a good file gives status 2, the same as a wrong command line.
    const std::string bad = FixtureFile("bad.gfs", std::string(24704, '\xff'));
    const auto [badStatus, badOut] = RunTool(bad + " 1");
    EXPECT_NE(badStatus, 0);
    EXPECT_NE(badOut.find("is not a valid profile"), std::string::npos) << badOut;
    EXPECT_EQ(RunTool(path + " 7").first, 2);
}

TEST_F(DiveProfile, SurfaceSamplesAroundTheOnlyDiveAreReportedAsOneDive) {
    // Six samples at the surface, twenty at 12 m and eight at the surface, 30 s apart: about ten
    // minutes of diving between two waits.
    std::vector<float> depths(6, 0);
    for (int s = 0; s < 20; ++s)
        depths.push_back(12);
    depths.insert(depths.end(), 8, 0);
    auto doc =
        std::make_unique<Immersione>(FixtureFile("air-surface-12m-surface.gfs", gfsfixtures::FromDepths(depths, 30)));
    // The count stays 0 with a single dive, so it cannot be read as the number of dives. The waits
    // at the surface must not raise it.
    EXPECT_EQ(doc->DiveCount, 0);
    const std::vector<std::string> lines = Report(*doc);
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    EXPECT_NE(all.find("Prima immersione: "), std::string::npos) << all;
    EXPECT_EQ(all.find("Immersione successiva"), std::string::npos) << all;
    EXPECT_EQ(all.find("non completata"), std::string::npos) << all;
    // Read after the report has been built, when the state describes the dive just reported.
    EXPECT_EQ(profile::State().Main.ReportDivesComplete, 1);
}

// 1 min at 30 m then 40 min at 21 m, opened as the program opens it: the report's bottom time runs to the start
// of the final ascent and its group and stops are the Navy table's at 30 m (100 ft / 50 min: 2' at 6 m, 24' at
// 3 m, group L).
TEST_F(DiveProfile, AMultiLevelDiveIsReportedWithItsWholeBottomTimeAtItsDeepestDepth) {
    // At one sample a minute, the two samples at 30 m are minutes 1 and 2 and the 41 at 21 m are
    // minutes 3 to 43. The final ascent starts at minute 43, which is the bottom time expected
    // below. The table has no row for 43 minutes at this depth, so the 50 minute row applies.
    std::vector<float> depths{0, 30, 30};
    depths.insert(depths.end(), 41, 21);
    depths.insert(depths.end(), {12, 3, 0, 0});
    auto doc =
        std::make_unique<Immersione>(FixtureFile("air-30m-21m-multilevel.gfs", gfsfixtures::FromDepths(depths, 60)));
    const std::vector<std::string> lines = Report(*doc);
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    EXPECT_NE(all.find("tempo di permanenza sul fondo 43:00\""), std::string::npos) << all;
    EXPECT_NE(all.find("prevedono per questa immersione delle soste."), std::string::npos) << all;
    EXPECT_NE(all.find("Sosta numero 1  a 6.0 mt, per una durata di   2' "), std::string::npos) << all;
    EXPECT_NE(all.find("Sosta numero 2  a 3.0 mt, per una durata di  24' "), std::string::npos) << all;
    EXPECT_NE(all.find("il gruppo ripetitivo alla fine di questa immersione \xE8 L."), std::string::npos) << all;
    // The same bottom time in another form: hours and minutes here, minutes and seconds in the
    // report's 43:00.
    EXPECT_EQ(profile::State().Main.CurrentDiveValues.DiveBottomTimeText, "00:43");
}

// 18 m for 40 min, 60 min at the surface, 18 m for 30 min: the second dive is reported from its own descent and
// read as a repetitive dive of group G after 60 min (F, 36 min of residual nitrogen): 60 ft / 70 min, 2' at 3 m,
// group K.
TEST_F(DiveProfile, ASecondDiveIsReportedFromItsOwnDescentAsARepetitiveDive) {
    // Sample 40 is the last at 18 m, which gives the first bottom time. The 61 surface samples
    // span 60 minutes, from 42 to 102. The second descent starts at 102 and the bottom ends at
    // 132, which gives 30 minutes; with 36 of residual nitrogen that makes 66, read in the 70
    // minute row.
    std::vector<float> depths{0};
    depths.insert(depths.end(), 40, 18);
    depths.push_back(9);
    depths.insert(depths.end(), 61, 0);
    depths.insert(depths.end(), 30, 18);
    depths.insert(depths.end(), {9, 0, 0});
    auto doc = std::make_unique<Immersione>(
        FixtureFile("air-18m-40min-60min-18m-30min.gfs", gfsfixtures::FromDepths(depths, 60)));
    const std::vector<std::string> lines = Report(*doc);
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    // The position of the second dive's heading. The searches that start from it cannot be
    // satisfied by the text of the first dive.
    const std::size_t second = all.find("Immersione successiva");
    ASSERT_NE(second, std::string::npos) << all;
    EXPECT_NE(all.find("tempo di permanenza sul fondo 40:00\""), std::string::npos) << all;
    EXPECT_NE(all.find("il gruppo ripetitivo alla fine di questa immersione \xE8 G."), std::string::npos) << all;
    EXPECT_NE(all.find("tempo di permanenza sul fondo 30:00\"", second), std::string::npos) << all;
    EXPECT_NE(all.find("Sosta numero 1  a 3.0 mt, per una durata di   2' ", second), std::string::npos) << all;
    EXPECT_NE(all.find("il gruppo ripetitivo alla fine di questa immersione \xE8 K.", second), std::string::npos)
        << all;
}

namespace {

// What a diver is shown of a computed profile: tensions, stops, no-decompression times and the report.
struct Computed {
    // Flat lists, method by method and then sample by sample; Tensions also holds all compartments
    // of a sample side by side. A position reported by FirstDifference can be traced back in that
    // order.
    std::vector<float> Tensions, NoDecoTimes, FirstStops, AscentTimes;
    std::vector<int> DeepestStops;
    std::vector<std::string> Report;
};

// Copies the values, so a snapshot stays usable after its document is gone. Only enabled methods
// are taken, so both snapshots compared must be made with the same methods enabled.
Computed Snapshot(Immersione& doc, const std::vector<std::string>& report) {
    Computed c;
    const int n = doc.Record.Number_of_samplings;
    for (int m = 0; m < MethodCapacity; ++m) {
        if (!DecoMethodTable.MethodEnabled[m])
            continue;
        for (int s = 0; s < n; ++s) {
            for (int k = 0; k < ProfileCompartments; ++k)
                c.Tensions.push_back(doc.CompartmentTension[m][k][s]);
            c.NoDecoTimes.push_back(doc.MethodNoDecoTime[m][s]);
            c.FirstStops.push_back(doc.FirstStopTime[m][s]);
            c.AscentTimes.push_back(doc.TotalAscentTime[m][s]);
            c.DeepestStops.push_back(doc.MethodDeepestStop[m][s]);
        }
    }
    c.Report = report;
    return c;
}

// "" when equal, else where the first difference lies.
template <typename T>
std::string FirstDifference(const std::vector<T>& got, const std::vector<T>& expected) {
    if (got.size() != expected.size())
        return std::to_string(got.size()) + " values instead of " + std::to_string(expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!(got[i] == expected[i]))
            return "first difference at " + std::to_string(i);
    return "";
}

}  // namespace

TEST_F(DiveProfile, ProfilesOfAnyGasSavedAndReopenedThreeTimesComputeAsTheFirstOpening) {
    GfsRecord withTensions = gfsfixtures::NitroxDive();
    // A dive computer's tensions above those of nitrox at the surface, as an import records them.
    for (int m = 0; m < MethodCapacity; ++m)
        for (int k = 0; k < ProfileCompartments; ++k)
            withTensions.Initial_ValueM[m][k] = 0.1033f + 0.01f * static_cast<float>(k);
    std::vector<float> depths{0, 10, 20, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
    // Ten samples from 27 m to the surface in steps of 3 m. These values are exact in a float, so
    // the loop does reach 0.
    for (float d = 27; d >= 0; d -= 3)
        depths.push_back(d);
    const struct {
        std::string name;
        GfsRecord record;
        int method;
        // With nitrox 32 the recorded excess is added to 0.68 * 1.033: 0.70244 + 0.1033 = 0.80574.
        // For the first compartment this equals air, 0.78 * 1.033; each later compartment has 0.01
        // more excess than the one before.
        float firstTension;  // of method 9's first compartment: air at the surface, or the recorded one
    } cases[] = {
        {"nitrox32", gfsfixtures::NitroxDive(), 9, 0.78f * 1.033f},
        {"nitrox32-given-tensions", withTensions, 9, 0.68f * 1.033f + 0.1033f},
        {"heliox", gfsfixtures::FromDepths(depths, 60, MixtureHeliox), 9, 0.78f * 1.033f},
        {"air", gfsfixtures::FromDepths(depths, 60), 9, 0.78f * 1.033f},
        {"nitrox32-method1", gfsfixtures::NitroxDive(), 1, 0.78f * 1.033f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GfsRecord r = c.record;
        // The method is stored in the record, so the file itself decides which one the opening
        // selects. The last case repeats the nitrox dive with method 1.
        r.Number_of_used_decompression_algorithm = c.method;
        // Heliox holds no nitrogen: each opening tells that the narcotic depth does not apply.
        if (c.name == "heliox")
            for (int opening = 0; opening < 4; ++opening)
                vcl::modal::Answer(vcl::mrOk);
        std::string path = FixtureFile(c.name + "-0.gfs", r);
        auto first = std::make_unique<Immersione>(path);
        ASSERT_FALSE(first->OpenRefused);
        EXPECT_NEAR(first->CompartmentTension[9][0][0], c.firstTension, 1e-5);
        // The report is an argument, so it is built before Snapshot starts to copy.
        const Computed expected = Snapshot(*first, Report(*first));
        // The document moves into the variable that the rounds replace. Each round saves what the
        // round before reopened, so a small loss in saving would add up over three rounds, and
        // each is compared with the first opening.
        std::unique_ptr<Immersione> doc = std::move(first);
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            // The helper is called for its path only. The empty file it writes is removed, so that
            // the save has to create the file.
            const std::string next = FixtureFile(c.name + "-" + std::to_string(round) + ".gfs", "");
            std::filesystem::remove(next);
            ASSERT_TRUE(WriteGfsFile(*doc, next));
            // The new document is opened before the old one is destroyed, so two exist for a
            // moment.
            doc = std::make_unique<Immersione>(next);
            const Computed got = Snapshot(*doc, Report(*doc));
            EXPECT_EQ(FirstDifference(got.Tensions, expected.Tensions), "");
            EXPECT_EQ(FirstDifference(got.NoDecoTimes, expected.NoDecoTimes), "");
            EXPECT_EQ(FirstDifference(got.FirstStops, expected.FirstStops), "");
            EXPECT_EQ(FirstDifference(got.AscentTimes, expected.AscentTimes), "");
            EXPECT_EQ(FirstDifference(got.DeepestStops, expected.DeepestStops), "");
            EXPECT_EQ(FirstDifference(got.Report, expected.Report), "");
        }
    }
}

TEST_F(DiveProfile, ReportToolSavesAsTheProgramDoesAndTheSavedProfileReportsTheSame) {
    const std::string path = FixtureFile("nitrox32-25m-30min.gfs", gfsfixtures::NitroxDive());
    const auto [status, report] = RunTool(path + " 1");
    ASSERT_EQ(status, 0) << report;
    std::string from = path;
    for (int round = 1; round <= 3; ++round) {
        const std::string to = Scratch("saved-" + std::to_string(round) + ".gfs");
        // Each save starts from the file saved before. The output must equal the plain report, so
        // saving may not add a line of its own.
        const auto [saveStatus, out] = RunTool(from + " 1 --save " + to);
        ASSERT_EQ(saveStatus, 0) << out;
        EXPECT_EQ(out, report) << "round " << round;
        from = to;
    }
    EXPECT_EQ(RunTool(from + " 1").second, report);

    // The bytes are those of the program's own save of the opened profile.
    auto doc = std::make_unique<Immersione>(path);
    const std::string here = Scratch("here.gfs");
    ASSERT_TRUE(WriteGfsFile(*doc, here));
    // The comparison is byte by byte, so a difference in a field that the report does not show
    // would also be found.
    EXPECT_EQ(ReadText(Scratch("saved-1.gfs")), ReadText(here));

    // An existing file is never written over; a missing OUT is a wrong command line.
    const std::string kept = WriteText(Scratch("kept.gfs"), "old");
    const auto [keptStatus, keptOut] = RunTool(path + " --save " + kept);
    // Status 1 means the command was understood but the save was refused; status 2 is kept for a
    // wrong command line. The old contents are read back to prove that the refusal came before any
    // writing.
    EXPECT_EQ(keptStatus, 1);
    EXPECT_NE(keptOut.find("already exists"), std::string::npos) << keptOut;
    EXPECT_EQ(ReadText(kept), "old");
    EXPECT_EQ(RunTool(path + " --save").first, 2);
}

TEST_F(DiveProfile, ReportToolRefusesARecordThatWouldComputeNanAndSavesNothing) {
    GfsRecord r = gfsfixtures::AirSquareDive();
    // Equal minimum and maximum outputs leave the calibration of sensor 1 with a span of zero, so
    // no pressure can be worked out from it.
    r.SensorMinOutput[1] = r.SensorMaxOutput[1];
    const std::string path = FixtureFile("flat-ambient-calibration.gfs", r);
    const std::string out = Scratch("never.gfs");
    const auto [status, text] = RunTool(path + " 1 --save " + out);
    // The check has to come before both the report and the save: the message names the sensor, no
    // "nan" is printed and no output file exists. The whole output is searched, so any text with
    // those three letters would fail the test too.
    EXPECT_NE(status, 0);
    EXPECT_NE(text.find("is not a valid profile: the calibration of the ambient pressure sensor"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(out));
}
