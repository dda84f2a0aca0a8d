#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "DiveLogFixture.h"
#include "common/BufferForms.h"
#include "common/SharedState.h"
#include "import/divelog/DiveLogImport.h"
#include "import/divelog/DiveLogText.h"
#include "import/roads/ImportFrame.h"
#include "vcl/FileUtils.h"

namespace {

std::string SmartTrakSample(int minute, int second, const std::string& depth, const std::string& description = "") {
    char text[64];
    std::snprintf(text, sizeof text, "%5d:%02d,%7s,  21,0", minute, second, depth.c_str());
    std::string line = text;
    if (!description.empty())
        line += ",       " + description;
    return line;
}

std::vector<std::string> Twin(const std::vector<std::string>& samples) {
    std::vector<std::string> lines = {
        "Tempo d'immersione,m,\xB0"
        "C"};
    lines.insert(lines.end(), samples.begin(), samples.end());
    std::string gas;
    return imports::SmartTrakDl7TwinLines(lines, "20050714102030", "20260102030405", "+0100", gas);
}

TEST(SmartTrakTwin, SamplesBecomeDl7LinesWithTimeFractionsDepthsAndGasChanges) {
    const std::vector<std::string> out = Twin({
        SmartTrakSample(0, 5, "2,00", "Aria 15 lt"),
        SmartTrakSample(0, 20, "9,50", "Aria 15 lt"),
        SmartTrakSample(5, 30, "12,30"),
        SmartTrakSample(5, 30, "12,30"),
        SmartTrakSample(5, 30, "12,40"),
        SmartTrakSample(5, 10, "13,00"),
        SmartTrakSample(6, 0, "8,00", "EAN32 12 lt"),
        SmartTrakSample(7, 0, "5,00", "Trimix 18,00%O2 45,00%N2"),
    });
    const std::vector<std::string> expected = {
        "FSH|^~\\&{}|PLGw02^xxxxxx^B|ZXU|20260102030405+0100|",
        "ZRH|^~\\&{}|Dive computer||MFWG|ThM|C|bar|L|",
        "ZAR{Dive digitally compiled DL7 (level 1) export file containing 1 dives}",
        "ZDH|1|1|I|Q4S|20050714102030|",
        "ZDP{",
        "|  0.0833|  2.00|1.21|||||14|",
        "|  0.3333|  9.50||",
        "|  5.5000| 12.30||",
        "|  5.5000| 12.40||",
        "|  6.0000|  8.00|2.32|",
        "|  7.0000|  5.00|6.180450|",
        "ZDP}",
        "ZDT|1|1| 13.00|",  // the deepest sample, though its line was dropped
    };
    EXPECT_EQ(out, expected);

    // The deepest sample below ten metres keeps its blanks in the trailer.
    EXPECT_EQ(Twin({SmartTrakSample(1, 0, "9,50"), SmartTrakSample(2, 0, "3,00")}).back(), "ZDT|1|1|  9.50|");
    // The same time with the gas written where the last line had none sorts first and is dropped; with the
    // gas dropped where the last had it, it is kept.
    EXPECT_EQ(Twin({SmartTrakSample(1, 0, "5,00"), SmartTrakSample(1, 0, "5,00", "NN36")}).size(), 8u);
    EXPECT_EQ(Twin({SmartTrakSample(1, 0, "5,00", "NN36"), SmartTrakSample(1, 0, "5,00", "NN36")}).size(), 9u);
}

TEST(SmartTrakTwin, StartComesFromTheNameAfterSmartTrak) {
    EXPECT_EQ(imports::SmartTrakNameStartDigits("/x/SmartTrak 2005-07-14 10-20-30.txt"), "20050714102030");
    EXPECT_EQ(imports::SmartTrakNameStartDigits("/x/SmartTrak 2005-07-1x 10-20-30.txt"), "");
    EXPECT_EQ(imports::SmartTrakNameStartDigits("/x/SmartTrak 2005-02-30 10-20-30.txt"), "");
    EXPECT_EQ(imports::SmartTrakNameStartDigits("/x/SmartTrak 2005-07-14 24-20-30.txt"), "");
    EXPECT_EQ(imports::SmartTrakNameStartDigits("/x/SmartTrak.txt"), "");
}

class SmartTrakDl7Test : public DiveLogTest {
protected:
    void SetUp() override {
        DiveLogTest::SetUp();
        vcl::Application().CreateForm(common::TempForm);
        common::InstallBufferForms();
        common::TempForm->Memo4.Lines().Clear();
    }
    void TearDown() override {
        delete common::TempForm;
        common::TempForm = nullptr;
        DiveLogTest::TearDown();
    }
    static constexpr const char* kName = "SmartTrak 2005-07-14 10-20-30.txt";
};

TEST_F(SmartTrakDl7Test, OwnTextInItsFolderGetsItsTwinOnceInDiagnosticModeOnly) {
    const std::string own = Fixture(kName, "Quorvatek/Pelagor/Sorvel");
    const std::string twin = vcl::ChangeFileExt(own, ".zxu");
    imports::ImportDiveLogFile(own, "FileTxt", 0);
    EXPECT_FALSE(vcl::FileExists(twin));

    common::shared::State().DiagnosticMode = true;
    const std::string elsewhere = Fixture(kName, "Elsewhere");
    imports::ImportDiveLogFile(elsewhere, "FileTxt", 0);
    EXPECT_FALSE(vcl::FileExists(vcl::ChangeFileExt(elsewhere, ".zxu")));

    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(imports::ImportDiveLogFile(own, "FileTxt", 0), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"You created a file containing the imported zxu dive by this txt "
                                                   "file."});
    const std::vector<std::string> lines = Lines(twin);
    ASSERT_EQ(lines.size(), 13u);
    // Written now, with the zone of the moment.
    EXPECT_EQ(lines[0].substr(0, 31), "FSH|^~\\&{}|PLGw02^xxxxxx^B|ZXU|");
    EXPECT_EQ(lines[0].substr(31, 4), common::shared::State().DateTimeTexts.DigitStamp.substr(0, 4));
    EXPECT_TRUE(lines[0][45] == '+' || lines[0][45] == '-') << lines[0];
    EXPECT_EQ(lines[3], "ZDH|1|1|I|Q4S|20050714102030|");
    EXPECT_EQ(lines.back(), "ZDT|1|1| 12.30|");
    EXPECT_TRUE(common::TempForm->Memo4.Lines().Lines().empty());

    // A second import keeps the twin as it is.
    WriteText(twin, "kept");
    vcl::modal::ClearRecords();
    imports::ImportDiveLogFile(own, "FileTxt", 0);
    EXPECT_EQ(ReadText(twin), "kept");
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(SmartTrakDl7Test, BusyBufferOrFailedWriteIsToldAndTheTextIsStillRead) {
    common::shared::State().DiagnosticMode = true;
    const std::string own = Fixture(kName, "Quorvatek/Pelagor/Sorvel");
    common::TempForm->Memo4.Lines().Add("someone else's");
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(imports::ImportDiveLogFile(own, "FileTxt", 0), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"TempForm Memo4 already employed (Main 6)."});
    EXPECT_FALSE(vcl::FileExists(vcl::ChangeFileExt(own, ".zxu")));

    // A folder where the twin should go: the write fails.
    common::TempForm->Memo4.Lines().Clear();
    std::filesystem::create_directories(vcl::ChangeFileExt(own, ".zxu") + "/x");
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    imports::SetTextFormCaption("");
    EXPECT_EQ(imports::ImportDiveLogFile(own, "FileTxt", 0), 1);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"CreaFileZxuDaSmartTrakTxt error."});
    EXPECT_EQ(imports::TextFormCaption(), "Data of dive 2005-07-14 10-20-30");  // its profile was built
}

TEST(SmartTrakColumns, SamplesAreCutIntoFixedColumnsWithTheLastGasRepeated) {
    const std::vector<std::string> lines = {
        "Tempo d'immersione,m",
        "    0:20,   3,20,  23,5,       Aria 15 lt",
        "    0:40,   5,00,2",         // 18 characters: no temperature
        "    1:00,   6,10,  22,0,x",  // 24 characters: the temperature, no gas
        "    1:20,   6,20,  21,5,       EAN32",
    };
    std::string held = "held";
    imports::SmartTrakColumnTexts columns;
    int samples = 0;
    imports::CutSmartTrakColumns(
        lines, 1, held, [](const std::string& d) { return "<" + d + ">"; }, columns, [&] { ++samples; });
    EXPECT_EQ(samples, 4);
    EXPECT_EQ(columns.Depth, "   3,20   5,00   6,10   6,20");
    EXPECT_EQ(columns.Temperature, "  23,5  0,01  22,0  21,5");
    EXPECT_EQ(columns.Gas, "<Aria 15 lt><Aria 15 lt><Aria 15 lt><EAN32>");
    EXPECT_EQ(held, "EAN32");

    // Every second line of a longer text; the deepest line, the last, stands in for line 3 before it.
    imports::SmartTrakColumnTexts thinned;
    std::string none;
    imports::CutSmartTrakColumns(
        lines, 2, none, [](const std::string&) { return "g"; }, thinned);
    EXPECT_EQ(thinned.Depth, "   3,20   6,20");

    // Every third line: the deepest, 9,40 on line 5, takes the place of line 4 (one line away; line 7 is two).
    std::vector<std::string> longer = {"Tempo d'immersione,m"};
    for (int n = 1; n <= 9; ++n)
        longer.push_back(n == 5 ? "    1:40,   9,40,  20,0," : "    0:20,   4,00,  21,0,");
    imports::SmartTrakColumnTexts deep;
    imports::CutSmartTrakColumns(
        longer, 3, none, [](const std::string&) { return "g"; }, deep);
    EXPECT_EQ(deep.Depth, "   4,00   9,40   4,00");
    EXPECT_EQ(deep.Temperature, "  21,0  20,0  21,0");
}

// A dive of more lines than a profile keeps is read at a step that keeps the line its final ascent starts from,
// where the tables read the bottom time: the smallest step up to twice the one the line count asks for. When
// none does, the bottom is held to the next kept line, never cut short.
TEST(SmartTrakColumns, TheLineTheFinalAscentStartsFromIsKept) {
    // Line 1 is row 0; `bottom` rows at 6 m end at row `ascent`, then 4, 2 and the surface.
    auto dive = [](int ascent) {
        std::vector<std::string> lines = {
            "Tempo d'immersione,m,\xB0"
            "C",
            "    0:00,   0,00,  20,0,"};
        lines.push_back("    0:04,   3,00,  20,0,");
        for (int row = 2; row <= ascent; ++row)
            lines.push_back("    0:08,   6,00,  20,0,");
        for (const char* depth : {"   4,00", "   2,00", "   0,00"})
            lines.push_back(std::string("    0:12,") + depth + ",  20,0,");
        return lines;
    };
    struct Case {
        int ascent, step, kept;
        const char* depths;
    } cases[] = {
        {8, 2, 2, "   0,00   6,00   6,00   6,00   6,00   2,00"},  // row 8 is kept at the step asked for
        {9, 2, 3, "   0,00   6,00   6,00   6,00   0,00"},         // rows 0, 3, 6, 9, 12
        {7, 2, 2, "   0,00   6,00   6,00   6,00   6,00   0,00"},  // none up to 4: row 7 in the place of row 8
        {7, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ascent);
        const std::vector<std::string> lines = dive(c.ascent);
        const int step = imports::SmartTrakKeptStep(lines, c.step);
        EXPECT_EQ(step, c.kept);
        if (!c.depths)
            continue;
        imports::SmartTrakColumnTexts columns;
        std::string none;
        imports::CutSmartTrakColumns(
            lines, step, none, [](const std::string&) { return "g"; }, columns);
        EXPECT_EQ(columns.Depth, c.depths);
    }
    // A text that does not come back to the surface has no final ascent: the step stays.
    std::vector<std::string> unfinished = dive(9);
    unfinished.pop_back();
    EXPECT_EQ(imports::SmartTrakKeptStep(unfinished, 2), 2);
}

// A planned dive's text of 4-second lines, more than a profile keeps, is read at an even interval of whole
// seconds on which its final ascent starts and that reaches the surface soonest at or after the text does:
// every 5 s for the 30 m dive left at 25:00 and surfaced at 28:20 (every 12 s, the step that keeps the
// ascent's line, ended at 1.19 m at 28:12). Where no interval keeps the ascent's start, the lines are thinned.
TEST(SmartTrakColumns, APlannedDiveIsReadAtAnEvenIntervalThatKeepsItsBottomAndItsSurfacing) {
    // Down to 30 m by row 25, the bottom to row `ascent`, up at 0.6 m a row to the surface at row `surfacing`.
    auto dive = [](int ascent, int surfacing) {
        std::vector<std::string> lines = {
            "Tempo d'immersione,m,\xB0"
            "C"};
        for (int row = 0; row <= surfacing; ++row) {
            const double depth = row < 25          ? row * 1.2
                                 : row <= ascent   ? 30
                                 : row < surfacing ? (surfacing - row) * 30.0 / (surfacing - ascent)
                                                   : 0;
            char field[16];
            std::snprintf(field, sizeof field, "%7.2f", depth);
            std::string text = field;
            std::replace(text.begin(), text.end(), '.', ',');
            lines.push_back("   00:00," + text + ",  20,0   0,00 NN32");
        }
        return lines;
    };
    const struct {
        int ascent, surfacing, seconds;
        std::size_t samples;
        const char* last;  // the depth of the last sample before the surface
    } cases[] = {
        {375, 425, 5, 340, "   0,75"},  // 28:20 = 340 × 5 s: on the surfacing
        {375, 428, 5, 343, "   0,28"},  // 28:32: the surface at 28:35, the first 5 s after it
        {401, 451, 0, 0, nullptr},      // 26:44 = 4 × 401 s: no interval from 6 s to 16 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ascent);
        std::vector<std::string> lines = dive(c.ascent, c.surfacing);
        lines[1].replace(9, 7, "  -0,00");  // a sensor's negative zero at the start
        const int step = imports::SmartTrakSampleStep(static_cast<int>(lines.size()));
        ASSERT_EQ(step, 2);
        EXPECT_EQ(imports::SurfacingRow(lines), c.surfacing);
        EXPECT_EQ(imports::SmartTrakEvenSeconds(lines, 4, step), c.seconds);
        if (c.seconds == 0)
            continue;
        imports::SmartTrakColumnTexts columns;
        std::string gas;
        imports::CutSmartTrakColumnsEvery(
            lines, c.seconds, 4, gas, [](const std::string& g) { return g.substr(0, 4); }, columns);
        ASSERT_EQ(columns.Depth.size(), c.samples * 7);
        EXPECT_EQ(columns.Temperature.size(), c.samples * 6);
        EXPECT_EQ(columns.Gas.size(), c.samples * 4);
        EXPECT_EQ(gas, "NN32");
        // The bottom's last sample, at 25:00, is one, and the deepest depth is kept.
        EXPECT_EQ(columns.Depth.substr(300 * 7, 7), "  30,00");
        EXPECT_EQ(columns.Depth.substr(301 * 7, 7) < "  30,00", true);
        EXPECT_EQ(columns.Depth.substr(columns.Depth.size() - 7), c.last);
        EXPECT_EQ(columns.Depth.substr(0, 7), "   0,00");  // a depth that comes to zero has no minus
    }
}

}  // namespace
