// The segmented profile as SmartTrak text and as strokes XML: the sample lines of strokes of whole and partial
// steps, the closing line, the XML records' phases and times, and the writer's question, save and opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/BufferForms.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/ProfileStrokeTable.h"
#include "profile/windows/tracing/SmartTrakSave.h"
#include "support/fixture.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace vcl;
using namespace common;
using namespace profile;

namespace {

struct Stroke {
    float speed, minutes, depth;
};

ProfileStrokeTableData StrokeTable(const std::vector<Stroke>& strokes, const std::string& gas = "Air") {
    ProfileStrokeTableData t;
    for (std::size_t s = 0; s < strokes.size(); ++s) {
        t.Speed_mt_min[s + 1] = strokes[s].speed;
        t.Time_minutes[s + 1] = strokes[s].minutes;
        t.Depth_meters[s + 1] = strokes[s].depth;
        t.Gas_breathed[s + 1] = gas;
    }
    return t;
}

class NewProfileWritersTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        SetDecimalSeparator('.');
    }
};

}  // namespace

TEST_F(NewProfileWritersTest, AOneMinuteDescentGivesSixteenSamplesAndASurfaceLineAtTheSameTime) {
    ProfileStrokeTableData t = StrokeTable({{10, 1, 10}});
    const SmartTrakText text = BuildSmartTrakText(t, "14.00");
    ASSERT_EQ(text.Lines.size(), 18u);
    EXPECT_EQ(text.Lines[0], "Tempo d'immersione,m,°C");
    EXPECT_EQ(text.Lines[1], "    0:00,   0,00,  14,0   0,00 Air");
    EXPECT_EQ(text.Lines[2], "    0:04,   0,66,  14,0   0,00 Air");  // 10 × 4/60 m, truncated
    EXPECT_EQ(text.Lines[16], "    1:00,  10,00,  14,0   0,00 Air");
    EXPECT_EQ(text.Lines[17], "    1:00,   0,00,  14,0   0,00 Air");
    EXPECT_TRUE(text.Discarded.empty());
    EXPECT_EQ(t.Extra_column[1], "  0,00");  // an empty extra column is filled in the table
}

TEST_F(NewProfileWritersTest, ADrawnDiveIsWrittenAtTheDepthAndTimesItWasDrawnWith) {
    // The planner's strokes: 92 s down to 29.9 m, then a halt there until 25:00. 92 s held in float minutes is
    // a hair over 23 steps, and 29.9 a hair under: neither may cost the dive a step or a hundredth.
    ProfileStrokeTableData t = StrokeTable({{29.9f / (92.0f / 60), 92.0f / 60, 29.9f}, {0, 1408.0f / 60, 29.9f}});
    const SmartTrakText text = BuildSmartTrakText(t, "14.00");
    EXPECT_TRUE(text.Discarded.empty());
    ASSERT_EQ(text.Lines.size(), 1 + 24 + 352 + 1u);
    EXPECT_EQ(text.Lines[24], "    1:32,  29,90,  14,0   0,00 Air");
    EXPECT_EQ(text.Lines[376], "   25:00,  29,90,  14,0   0,00 Air");
    EXPECT_EQ(text.Lines[377], "   25:00,   0,00,  14,0   0,00 Air");
}

TEST_F(NewProfileWritersTest, StrokesOfWholeAndPartialStepsJoinWithoutRepeatingATime) {
    struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        std::string temperature;
        std::vector<std::string> expected;  // lines by index; "" = not checked
        std::size_t count;
        int discardedStroke;
    };
    const Case cases[] = {
        // 66 s are 16.5 steps: the 17th sample at 1:04, and the next stroke starts a step later, at 1:08.
        {"partial",
         {{10, 1.1f, 11}, {0, 1, 11}},
         "14.00",
         {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "    1:04,  10,66,  14,0   0,00 Air",
          "    1:08,  11,00,  14,0   0,00 Air"},
         1 + 17 + 16 + 1,
         1},
        // Two strokes of whole steps: the joint at 1:00 is written once.
        {"whole",
         {{10, 1, 10}, {0, 1, 10}},
         "14.00",
         {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "    1:00,  10,00,  14,0   0,00 Air",
          "    1:04,  10,00,  14,0   0,00 Air"},
         1 + 16 + 15 + 1,
         0},
        // A stroke of 3 s writes nothing and leaves the depth; a temperature 0 leaves its field empty. After a
        // partial last step the closing line comes a step later.
        {"short",
         {{10, 0.05f, 0.5f}, {0, 0.1f, 7}},
         "0",
         {"", "    0:00,   7,00,   0,00 Air", "    0:04,   7,00,   0,00 Air", "    0:08,   0,00,   0,00 Air"},
         4,
         2},
    };
    for (const Case& c : cases) {
        ProfileStrokeTableData t = StrokeTable(c.strokes);
        const SmartTrakText text = BuildSmartTrakText(t, c.temperature);
        ASSERT_EQ(text.Lines.size(), c.count) << c.name;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            if (!c.expected[i].empty()) {
                EXPECT_EQ(text.Lines[i], c.expected[i]) << c.name << " line " << i;
            }
        if (c.discardedStroke == 0) {
            EXPECT_TRUE(text.Discarded.empty()) << c.name;
        } else {
            ASSERT_EQ(text.Discarded.size(), 1u) << c.name;
            EXPECT_EQ(text.Discarded[0].Stroke, c.discardedStroke) << c.name;
        }
    }
}

TEST_F(NewProfileWritersTest, TheStrokesXmlNamesEachPhaseWithItsStartAndPressure) {
    // Descent, bottom, a stroke of no duration (no record, but the next rate starts from its depth), ascent, stop.
    ProfileStrokeTableData t = StrokeTable({{20, 1.5f, 30}, {0, 20, 30}, {0, 0, 20}, {-12.5f, 2, 5}, {0, 3, 5}});
    t.Gas_breathed[1] = "EAN<32> & \"più\"";
    const std::string xml = StrokesXmlText(t);
    auto record = [&xml](int n) {
        const std::size_t at = xml.find("<n>" + std::to_string(n) + "</n>");
        return at == std::string::npos ? std::string() : xml.substr(at, xml.find("</Stroke_of_the_dive>", at) - at);
    };
    const float p30 = static_cast<float>((30 * 0.1 * 1.026 + 1.033) * 0.9806625823872709);
    EXPECT_EQ(xml.substr(0, 53), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<dataroot>\r\n");
    EXPECT_NE(record(1).find("<Description>Descent Time</Description>\r\n<Start_dhms>00:00:00:00</Start_dhms>"),
              std::string::npos);
    EXPECT_NE(record(1).find("<Gas_breathed>EAN&lt;32&gt; &amp; &quot;più&quot;</Gas_breathed>"), std::string::npos);
    EXPECT_NE(record(1).find("<Pressure_bar></Pressure_bar>"), std::string::npos);
    EXPECT_NE(record(2).find("<Description>Bottom Stop</Description>\r\n<Start_dhms>00:00:01:30</Start_dhms>\r\n"
                             "<Speed_bar_min></Speed_bar_min>\r\n<Time_dhms>00:00:20:00</Time_dhms>\r\n"
                             "<Pressure_bar>" +
                             FloatToStr(p30) + "</Pressure_bar>"),
              std::string::npos);
    EXPECT_EQ(record(3), "");
    EXPECT_NE(record(4).find("<Description>Ascent Time n 1</Description>\r\n<Start_dhms>00:00:21:30</Start_dhms>"),
              std::string::npos);
    // The rate of stroke 4 is taken from the 20 m of the stroke without duration.
    const float p20 = static_cast<float>((20 * 0.1 * 1.026 + 1.033) * 0.9806625823872709);
    const float p5 = static_cast<float>((5 * 0.1 * 1.026 + 1.033) * 0.9806625823872709);
    EXPECT_NE(record(4).find("<Speed_bar_min>" + FloatToStr((p5 - p20) / 2.0f) + "</Speed_bar_min>"),
              std::string::npos);
    EXPECT_NE(record(5).find("<Description>Stop n 1</Description>\r\n<Start_dhms>00:00:23:30</Start_dhms>"),
              std::string::npos);
    EXPECT_NE(record(5).find("<Speed_mt_min>0</Speed_mt_min>\r\n<Time_minutes>3</Time_minutes>"), std::string::npos);
    EXPECT_EQ(xml.substr(xml.size() - 13), "</dataroot>\r\n");

    // Written as UTF-8, replacing what was there.
    profile::State().ProfileStrokeTable = t;
    const std::string file = Scratch("strokes.xml");
    WriteText(file, "old");
    ASSERT_TRUE(WriteProfileXml(file));
    EXPECT_NE(ReadText(file).find("&quot;pi\xC3\xB9&quot;"), std::string::npos);
    EXPECT_TRUE(WriteProfileXml(""));
    EXPECT_FALSE(WriteProfileXml(Scratch("strokes.xml/inside.xml")));  // a file where a folder is expected
}

TEST_F(NewProfileWritersTest, DurationsReadAsDaysHoursMinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {
        {0, "00:00:00:00"}, {1.5f, "00:00:01:30"}, {21.5f, "00:00:21:30"}, {125, "00:02:05:00"}, {1500, "1:01:00:00"}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(StrokeDurationText(minutes), text) << minutes;
    EXPECT_EQ(FloatToStr(2.78f), "2.77999997138977");  // the general form of a stored single
}

namespace {

class SmartTrakWriterTest : public NewProfileWritersTest {
protected:
    void SetUp() override {
        NewProfileWritersTest::SetUp();
        temp = std::make_unique<TTempForm>();
        TempForm = temp.get();
        SmartTrakFrameHooks() = {&save, &open, [this] { opened.push_back(open.FileName); }};
        profile::State().ProfileStrokeTable = StrokeTable({{10, 1, 10}});
        profile::DiveState().WaterTemperatureText.clear();
        shared::State().ProgramPaths.LastSaveFolder = documentsDir + "/";
    }
    void TearDown() override {
        TempForm = nullptr;
        temp.reset();
        NewProfileWritersTest::TearDown();
    }
    // Answers the question with OK and the save dialog with `name` (empty: cancelled); keeps the proposal.
    void ScriptSave(const std::string& name) {
        modal::Answer(mrOk);
        modal::Script([this, name](ModalRequest& request) {
            EXPECT_EQ(request.kind, ModalKind::SaveDialog);
            auto* dialog = static_cast<TSaveDialog*>(request.subject);
            proposed = dialog->FileName;
            title = dialog->Title;
            dialog->FileName = name;
            return name.empty() ? mrCancel : mrOk;
        });
    }
    std::unique_ptr<TTempForm> temp;
    TSaveDialog save;
    TOpenDialog open;
    std::vector<std::string> opened;
    std::string proposed, title;
};

}  // namespace

TEST_F(SmartTrakWriterTest, TheSavedTextIsOpenedAndUnderDiagnosticModeTheXmlIsWrittenBesideIt) {
    shared::State().DiagnosticMode = true;
    profile::State().Main.NewDiveFileNameBase = "2016-02-01 10-30-00";
    const std::string file = documentsDir + "/SmartTrak 2016-02-01 10-30-00.txt";
    ScriptSave(file);
    CreaUnFileTxtSmartTrak("");
    EXPECT_EQ(proposed, "SmartTrak 2016-02-01 10-30-00");
    EXPECT_EQ(title, "Registra un file txt contenente questo Profilo d'Immersione");
    EXPECT_EQ(modal::Records()[0].text, "Vuoi registrare il profilo di questa nuova immersione simulata?");
    EXPECT_EQ(profile::DiveState().WaterTemperatureText, "14.00");
    const std::string text = ReadText(file);
    EXPECT_EQ(text.substr(0, 61),
              "Tempo d'immersione,m,\xB0"
              "C\r\n    0:00,   0,00,  14,0   0,00 Air\r\n");
    EXPECT_NE(ReadText(documentsDir + "/SmartTrak 2016-02-01 10-30-00.xml").find("<n>1</n>"), std::string::npos);
    EXPECT_EQ(opened, std::vector<std::string>{file});
    EXPECT_EQ(open.FileName, "");
    EXPECT_EQ(save.DefaultExt, "gfs");  // the frame's standard settings are back
    EXPECT_EQ(temp->Memo3.Lines().Count(), 0);
}

TEST_F(SmartTrakWriterTest, NothingIsOpenedWhenTheUserDeclinesOrTheWriteFails) {
    struct Case {
        const char* name;
        bool saveAsked;
        std::string saveAs;
    };
    const Case cases[] = {
        {"question cancelled", false, ""},
        {"save cancelled", true, ""},
        {"folder is a file", true, "/blocker/x.txt"},
    };
    WriteText(Scratch("blocker"), "a file");
    for (const Case& c : cases) {
        modal::ClearRecords();
        if (!c.saveAsked)
            modal::Answer(mrCancel);
        else
            ScriptSave(c.saveAs.empty() ? "" : root + c.saveAs);
        if (std::string(c.name) == "folder is a file")
            modal::Answer(mrOk);  // the finding of the failed write
        CreaUnFileTxtSmartTrak(Scratch("strokes.xml"));
        EXPECT_TRUE(opened.empty()) << c.name;
        EXPECT_EQ(temp->Memo3.Lines().Count(), 0) << c.name;
        if (c.saveAsked) {
            EXPECT_EQ(proposed, "strokes") << c.name;  // no new-dive base: the given name without its extension
        }
    }
    EXPECT_EQ(modal::Records().back().text, "Not possible to carry out the writing of file txt.");
}

// Strokes read back from a file without a date are named after the file, never after the start of the dive an
// earlier File-New made: that name dated the text, and so its profile, as the earlier dive, one click from
// replacing its profile.
TEST_F(SmartTrakWriterTest, StrokesReadFromAFileAreNamedAfterItNotAfterAnEarlierNewDive) {
    profile::State().Main.NewDiveFileNameBase = "2016-02-01 10-30-00";
    for (const std::string& source : {Scratch("strokes.xml"), std::string()}) {
        SCOPED_TRACE(source);
        ScriptSave("");
        CreaUnFileTxtSmartTrak(source);
        EXPECT_EQ(proposed, source.empty() ? "SmartTrak 2016-02-01 10-30-00" : "strokes");
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(SmartTrakWriterTest, ABusyBufferStopsTheWriterWithItsDiagnosticNotice) {
    shared::State().DiagnosticMode = true;
    temp->Memo3.Lines().Add("someone else's line");
    modal::Answer(mrOk);
    CreaUnFileTxtSmartTrak("");
    EXPECT_EQ(modal::Records().size(), 1u);
    EXPECT_EQ(modal::Records()[0].text, "TempForm Memo3 already employed (Main 4).");
    EXPECT_EQ(profile::State().ProfileStrokeTable.Extra_column[1], "");  // the table untouched
    EXPECT_EQ(temp->Memo3.Lines().Count(), 1);

    // Under diagnostic mode a stroke of partial steps is told about.
    temp->Memo3.Lines().Clear();
    profile::State().ProfileStrokeTable = StrokeTable({{10, 1.1f, 11}});
    modal::Answer(mrOk);
    modal::Answer(mrCancel);
    CreaUnFileTxtSmartTrak("");
    EXPECT_EQ(modal::Records()[1].text.substr(0, 34), "Scarto di parte di intervallo (0.5");
    EXPECT_EQ(modal::Records()[1].text.substr(modal::Records()[1].text.size() - 16), ") nel 1° tratto.");
}
