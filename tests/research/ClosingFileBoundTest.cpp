// The closing's lists, summaries and DL7 copies are station files: one beyond the 64 MB bound is told and left
// exactly as it is, never read whole and never written back with only the new lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DayFormFixture.h"
#include "common/Reporter.h"
#include "common/StationFileLimit.h"
#include "research/closing/Dl7Series.h"
#include "research/closing/XmlSummary.h"
#include "research/forms/ModuloImmersione.h"
#include "research/pdfforms/FilledFormXml.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace dayform_test;
using namespace common;

namespace {

class ClosingFileBound : public DayForm {
protected:
    // One byte past the bound, the smallest size that must be refused, so a limit check that is
    // off by one would show here.
    static constexpr std::uintmax_t kTooLarge = static_cast<std::uintmax_t>(kLargestStationFile) + 1;

    // An error gives 0, which never equals kTooLarge, so a file that was deleted fails the size
    // checks instead of throwing.
    static std::uintmax_t SizeOf(const std::string& path) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(vcl::NativePath(path), ec);
        return ec ? 0 : size;
    }
    // The empty file is written first because resize_file works only on an existing one; growing
    // it then reaches the size without building that many bytes in memory.
    static void MakeTooLarge(const std::string& path) {
        WriteText(path, "");
        std::filesystem::resize_file(vcl::NativePath(path), kTooLarge);
    }
    // Compares the English text whatever the current language is, and builds it from the path, so
    // the expected finding is the one for this file.
    static bool ToldTooLarge(const CollectedFindings& found, const std::string& path) {
        return std::any_of(found.Findings().begin(), found.Findings().end(),
                           [&path](const Finding& f) { return f.Text.En == TooLargeStationFileText(path).En; });
    }

    void SetUp() override {
        DayForm::SetUp();
        Subacqueo d;
        ModuloImmersione f;
        f.SetFormFile(folder + "/2016-02-01 10-25-00.txt");
        f.values[0] = "X";
        f.values[1] = "2016-02-01";
        f.values[4] = "01:30";
        f.values[5] = "10:25";
        f.Save();
        d.DataBlock[1] = "1";
        d.Changed = true;
        d.Save();
    }
    // Puts all nine files back to small contents before each pass. This undoes the previous pass's
    // oversized file and whatever its export wrote, so just one file is too large at a time.
    void Restore(const Subacqueo& d, const Sessione& s) const {
        WriteText(d.PlannedDivesListFile, "2016-02-01 10-25-00\r\n");
        WriteText(d.DayFormsListFile, "2016-02-01\r\n");
        WriteText(d.SurfaceIntervalsListFile, "");
        WriteText(d.Dl7FilesListFile, "");
        for (const std::string* f : {&s.DiversSummaryFile, &s.DayFormsSummaryFile, &s.DivesSummaryFile,
                                     &s.DivesXmlSummaryFile, &s.RecordsSummaryFile})
            WriteText(*f, "");
    }
};

}  // namespace

// `d` and `s` serve only to give the paths. Each pass exports through a new diver, created after
// the file has grown and after the findings collector is in place, so a complaint made while the
// diver is being constructed would be collected too.
TEST_F(ClosingFileBound, TheExportLeavesEachTooLargeListOrSummaryAsItIs) {
    const Subacqueo d;
    const Sessione s(Sessione::OpenOnly{});
    ASSERT_TRUE(s.Loaded);
    for (const std::string* file : {&d.PlannedDivesListFile, &d.DayFormsListFile, &d.SurfaceIntervalsListFile,
                                    &d.Dl7FilesListFile, &s.DiversSummaryFile, &s.DayFormsSummaryFile,
                                    &s.DivesSummaryFile, &s.DivesXmlSummaryFile, &s.RecordsSummaryFile}) {
        SCOPED_TRACE(*file);
        Restore(d, s);
        MakeTooLarge(*file);
        CollectedFindings found;
        Subacqueo diver;
        diver.ExportForCentre();
        EXPECT_TRUE(ToldTooLarge(found, *file));
        EXPECT_EQ(SizeOf(*file), kTooLarge);
    }
}

// The second part of the series is too large, so the merge must give up before changing the first.
// `Failed` names the head of the series, while the finding names the part that was refused.
TEST_F(ClosingFileBound, ATooLargeDl7CopyKeepsItsWholeSeries) {
    const std::string head = WriteText(folder + "/a.zxl", "ZDH|1|\r\n");
    const std::string next = folder + "/b.zxl";
    MakeTooLarge(next);
    CollectedFindings found;
    const Dl7SeriesOutcome outcome = MergeDl7Series({head, next}, PlanDl7Series({0, 3600}));
    EXPECT_TRUE(ToldTooLarge(found, next));
    EXPECT_EQ(outcome.Failed, std::vector<std::string>{head});
    // The head still holds just its own line: nothing of the series was appended before the
    // refusal.
    EXPECT_EQ(ReadText(head), "ZDH|1|\r\n");
    EXPECT_EQ(SizeOf(next), kTooLarge);
}

// A refused form returns false with no lines at all, so a caller is not handed a partial form.
TEST_F(ClosingFileBound, ATooLargeFilledFormIsNotRead) {
    const std::string xml = Scratch("modulo.xml");
    MakeTooLarge(xml);
    CollectedFindings found;
    std::vector<std::string> lines;
    bool reflowed = true;
    EXPECT_FALSE(ReadFilledFormLines(xml, lines, reflowed));
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(ToldTooLarge(found, xml));
}
