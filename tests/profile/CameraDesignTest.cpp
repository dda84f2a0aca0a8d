// The stroke table and the figures of the segmented profile designer, without its window.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/simulation/CameraDesign.h"
#include "profile/simulation/ProfileStrokeTable.h"
#include "support/fixture.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

class CameraDesign : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        vcl::SetDecimalSeparator('.');
        ASSERT_TRUE(SetChartScales(s, 720, 255, 180, 52));  // the default chart: 4 px a minute, 4.9 px a metre
        s.SpeedUnit = " mt/'";
        s.DepthUnit = " mt";
        s.CurrentGas = "Aria 20.95%O2 79.05%N2 15.00 lt";
        s.CurrentStroke = 1;
    }
    // Moves to (x, y) and confirms the stroke there, as a click answered OK does.
    void Stroke(int x, int y) {
        MovePointer(s, x, y);
        PrepareStrokeQuestion(s, table);
        StoreStroke(s, table);
        ++s.CurrentStroke;
    }
    CameraDesignerState s;
    ProfileStrokeTableData table;
};

}  // namespace

TEST_F(CameraDesign, StrokeTableClearingsAndCount) {
    ProfileStrokeTableData t;
    EXPECT_EQ(StrokeCount(t), 0);  // every time 0: no stroke
    // A descent from the surface to 30 m in 1.5 minutes, then 10 minutes at 30 m.
    t.Depth_meters[1] = 30, t.Time_minutes[1] = 1.5f, t.Speed_mt_min[1] = 20;
    t.Depth_meters[2] = 30, t.Time_minutes[2] = 10, t.Speed_mt_min[2] = 0;
    t.Extra_column[3] = "  1,50";
    t.Gas_breathed[0] = "Aria", t.Gas_breathed[2] = "EAN32";
    EXPECT_EQ(StrokeCount(t), 2);

    ProfileStrokeTableData designer = t;
    ClearStrokesForDesigner(designer);
    EXPECT_EQ(StrokeCount(designer), 0);
    EXPECT_EQ(designer.Depth_meters[1], 0);
    EXPECT_EQ(designer.Speed_mt_min[1], 0);
    EXPECT_EQ(designer.Gas_breathed[0], "");
    EXPECT_EQ(designer.Gas_breathed[2], "");
    EXPECT_EQ(designer.Extra_column[3], "  1,50");  // the designer leaves the extra column alone
    EXPECT_EQ(designer.Extra_column[4], "");

    ProfileStrokeTableData imported = t;
    ClearStrokesForImport(imported);
    EXPECT_EQ(StrokeCount(imported), 0);
    EXPECT_EQ(imported.Gas_breathed[0], "Air");
    EXPECT_EQ(imported.Gas_breathed[2], "");
    for (const std::string& extra : imported.Extra_column)
        EXPECT_EQ(extra, "  0,00");
}

TEST_F(CameraDesign, PointsStandForWholeFourSecondStepsAndTruncatedTenths) {
    struct Case {
        float duration, depth;  // the chart's scales
        int x, seconds, y, tenths;
    } cases[] = {
        {180, 52, 8, 120, 147, 299},  // 8 pixels: exactly 2 minutes; 147 pixels: 29.98 m shown as 29.9
        {180, 52, 6, 92, 49, 99},     // 90 s raised to 92 s; 9.99 m
        {180, 52, 1, 16, 1, 2},       // 15 s: the next step
        {180, 52, 0, 0, 0, 0},       {180, 52, 100, 1500, 255, 520},  // the bottom row: exactly 52 m
        {7, 51, 720, 420, 255, 510},  // whole figures that the scales' floats hold a hair off
        {7, 51, 360, 212, 5, 10},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetChartScales(s, 720, 255, c.duration, c.depth));
        EXPECT_EQ(PointSeconds(s, c.x), c.seconds) << c.duration << " " << c.x;
        EXPECT_EQ(PointDepthTenths(s, c.y), c.tenths) << c.depth << " " << c.y;
    }
    EXPECT_EQ(PointSeconds(CameraDesignerState{}, 100), 0);  // no scales yet
}

TEST_F(CameraDesign, ScalesRefuseSettingsThatGiveNoChart) {
    EXPECT_FLOAT_EQ(s.PixelsPerMinute, 4);
    EXPECT_NEAR(s.PixelsPerMetre, 4.9038, 1e-4);
    for (auto [duration, depth] : {std::pair{0.0f, 52.0f},
                                   {-10.0f, 52.0f},
                                   {180.0f, 0.0f},
                                   {180.0f, -5.0f},
                                   {std::numeric_limits<float>::infinity(), 52.0f}}) {
        EXPECT_FALSE(SetChartScales(s, 720, 255, duration, depth)) << duration << " " << depth;
        EXPECT_FLOAT_EQ(s.PixelsPerMinute, 4);  // the scales stay as they were
    }
    EXPECT_TRUE(SetChartScales(s, 720, 255, 60, 40));
    EXPECT_FLOAT_EQ(s.PixelsPerMinute, 12);
}

TEST_F(CameraDesign, FirstDescentStoresTheFiguresItShows) {
    // 6 pixels right and 147 down: 90 s to 29.98 m, shown and stored as 92 s (the written profile's 4-second
    // steps) to 29.9 m, at the rate of those two.
    const PointerView view = MovePointer(s, 6, 147);
    ASSERT_TRUE(view.TextsComputed);
    EXPECT_EQ(s.SpeedText, "19.5 mt/'");
    EXPECT_EQ(s.StrokeTimeText, "01:32\"");
    EXPECT_EQ(s.TotalTimeText, "01:32\"");
    EXPECT_EQ(s.DepthText, "29.9 mt");
    EXPECT_EQ(view.Label1,
              "Discesa alla velocità di 19.5 mt/' per 01:32\" fino alla profondità di 29.9 mt, respirando Aria.");
    EXPECT_EQ(view.Label2, "Durata totale 01:32\".");
    EXPECT_EQ(view.Note, "vai a 29.9 mt in 01:32\" (19.5 mt/')");
    EXPECT_EQ(view.Colour, NoteColour::Yellow);

    const std::string question = PrepareStrokeQuestion(s, table);
    EXPECT_EQ(question,
              "Confermi questi dati per il 1° tratto del profilo d'immersione?\n\n"
              "Discesa alla velocità di 19.5 mt/' per 01:32\" fino alla profondità di 29.9 mt.\n\n"
              "La miscela di gas respirata in questo tratto è Aria 20.95%O2 79.05%N2 15.00 lt.");
    EXPECT_EQ(table.Gas_breathed[1], s.CurrentGas);
    StoreStroke(s, table);
    EXPECT_EQ(table.Depth_meters[1], 29.9f);
    EXPECT_EQ(table.Time_minutes[1], 92.0f / 60);
    EXPECT_NEAR(table.Speed_mt_min[1], 19.5, 1e-5);
    EXPECT_EQ(s.StrokeX[1], 6);
    EXPECT_EQ(s.StrokeY[1], 147);
    EXPECT_EQ(s.LastPointX, 6);
    EXPECT_EQ(s.LastPointY, 147);
    EXPECT_FALSE(ReachedSurface(s));

    // 94 pixels further at the same depth: a halt that ends at 25:00 from the start, as the total time shows; the
    // halt is not raised a second time (23:30 raised on its own would end at 25:04).
    ++s.CurrentStroke;
    MovePointer(s, 100, 147);
    EXPECT_EQ(s.TotalTimeText, "25:00\"");
    EXPECT_EQ(s.StrokeTimeText, "23:28\"");
    PrepareStrokeQuestion(s, table);
    StoreStroke(s, table);
    EXPECT_EQ((table.Time_minutes[1] + table.Time_minutes[2]) * 60, 1500);
    EXPECT_FLOAT_EQ(table.Speed_mt_min[2], 0);
    EXPECT_EQ(table.Depth_meters[2], 29.9f);
    EXPECT_EQ(StrokeCount(table), 2);
}

TEST_F(CameraDesign, PhraseAndNoteFollowTheDirection) {
    struct Case {
        int lastX, lastY, x, y;
        int language;
        const char* label1;
        const char* note;
        NoteColour colour;
    } cases[] = {
        // A halt at the surface: "Sosta " then " per ", and " alla profondità di " with nothing after it.
        {0, 0, 8, 0, 0, "Sosta  per 02:00\" alla profondità di , respirando Aria.", "sosta a 0.0 mt per 02:00\"",
         NoteColour::Aqua},
        {8, 98, 48, 98, 0, "Sosta  per 10:00\" alla profondità di 19.9 mt, respirando Aria.",
         "sosta a 19.9 mt per 10:00\"", NoteColour::Aqua},
        // 98 px is 19.98 m, shown 19.9; 49 px 9.99, shown 9.9: an ascent shows a negative rate, that of the
        // depths shown.
        {8, 98, 12, 49, 0,
         "Risalita alla velocità di -10.0 mt/' per 01:00\" fino alla profondità di 9.9 mt, respirando Aria.",
         "vai a 9.9 mt in 01:00\" (-10.0 mt/')", NoteColour::Yellow},
        {8, 49, 12, 0, 0, "Risalita alla velocità di -9.9 mt/' per 01:00\" fino alla superficie, respirando Aria.",
         "vai a 0.0 mt in 01:00\" (-9.9 mt/')", NoteColour::ButtonFace},
        {0, 0, 8, 98, 1, "Come down to the speed of 9.9 mt/' for 02:00\" until the depth of 19.9 mt, breathing Aria.",
         "go to 19.9 mt in 02:00\" (9.9 mt/')", NoteColour::Yellow},
        {8, 49, 12, 0, 2, "Remontèe à la vitesse de -9.9 mt/' pour 01:00\" jusqu'à la superfice, en respirant Aria.",
         "tu vas à 0.0 mt en 01:00\" (-9.9 mt/')", NoteColour::ButtonFace},
        {8, 98, 48, 98, 2, "Arrete  pour 10:00\" à la profondeur de 19.9 mt, en respirant Aria.",
         "tu arretés a 19.9 mt pour 10:00\"", NoteColour::Aqua},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        s.LastPointX = c.lastX, s.LastPointY = c.lastY;
        const PointerView view = MovePointer(s, c.x, c.y);
        EXPECT_EQ(view.Label1, c.label1);
        EXPECT_EQ(view.Note, c.note);
        EXPECT_EQ(view.Colour, c.colour) << c.label1;
    }
}

TEST_F(CameraDesign, PointerAtOrLeftOfTheLastPointKeepsTheTexts) {
    MovePointer(s, 8, 98);
    const std::string phrase = s.StrokePhrase, note = s.PointerNote;
    s.LastPointX = 8, s.LastPointY = 98;
    for (int x : {8, 3}) {
        const PointerView view = MovePointer(s, x, 20);
        EXPECT_FALSE(view.TextsComputed);
        EXPECT_EQ(view.Note, note);
        EXPECT_EQ(s.StrokePhrase, phrase);
        EXPECT_EQ(s.PointerX, x);  // the pointer is followed all the same
        EXPECT_EQ(s.PointerY, 20);
    }
    // Before any activation there is no scale: nothing is worked out.
    CameraDesignerState fresh;
    EXPECT_FALSE(MovePointer(fresh, 10, 10).TextsComputed);
}

TEST_F(CameraDesign, BottomTimeIsRecordedAfterAHaltAndShownOnceAnAscentIsSeen) {
    Stroke(8, 98);  // descent, 2 minutes
    EXPECT_EQ(s.BottomTimeText, "");
    MovePointer(s, 48, 98);  // the halt is seen
    EXPECT_TRUE(s.HaltSeen);
    EXPECT_EQ(s.BottomTimeText, "");
    PrepareStrokeQuestion(s, table);
    StoreStroke(s, table);  // stroke 2: the bottom time is the pointer's total time at its click
    ++s.CurrentStroke;
    EXPECT_EQ(s.BottomTimeText, "12:00\"");
    EXPECT_EQ(s.MaxDepthText, "19.9 mt");
    // Not shown until an ascent has been seen.
    EXPECT_EQ(MovePointer(s, 60, 98).Label2, "Durata totale 15:00\".");
    EXPECT_EQ(MovePointer(s, 60, 49).Label2,
              "Durata totale 15:00\", tempo di fondo 12:00\", profondità massima 19.9 mt.");
    // Later strokes leave it as it is.
    Stroke(60, 49);
    EXPECT_EQ(s.BottomTimeText, "12:00\"");
    Stroke(64, 0);
    EXPECT_TRUE(ReachedSurface(s));
    EXPECT_EQ(StrokeCount(table), 4);
}

TEST_F(CameraDesign, InALaterShowingTheBottomTimeIsTakenAtStrokeTwoWhateverItIs) {
    s.HaltSeen = true;  // seen in an earlier showing of the run
    Stroke(8, 49);
    Stroke(12, 98);  // a second descent, no halt shown in this drawing
    EXPECT_EQ(s.BottomTimeText, "03:00\"");
    EXPECT_EQ(s.MaxDepthText, "19.9 mt");
}

TEST_F(CameraDesign, ShortGasNames) {
    struct Case {
        const char* gas;
        const char* shortName;
    } cases[] = {
        {"Aria 20.95%O2 79.05%N2 15.00 lt", "Aria"},
        {"Air 20.95%O2 79.05%N2 ", "Air"},
        {"EAN40 40.00%O2 60.00%N2 ", "EAN40"},
        {"NN32 32.00%O2 68.00%N2 ", "NN32"},
        {"Nitrox 36.00%O2 64.00%N2 ", "EAN36"},
        {"Trimix 18.00%O2 37.00%N2 45.00%He 12.00 lt", "Trimix 18/45"},
        {"Heliox 21.00%O2 79.00%He ", "Heliox"},
        {"Ossigeno 100.0%O2 ", "Ossigeno"},
        {"Oxygen 100.0%O2 ", "Oxygen"},
        {"Oxygene 100.0%O2 ", "Oxygene"},  // holds "Oxygen" too: the later test wins
        {"Oxigène 100.0%O2 ", "Oxigène 100.0%O2 "},
        {"Nitrox", "Nitrox"},   // not longer than six characters
        {"Nitrox mix", "EAN"},  // no percentage to take
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortGasName(c.gas), c.shortName) << c.gas;
}

TEST_F(CameraDesign, GasChoiceVolumeAndNoteHelpers) {
    EXPECT_EQ(TankVolumeText(15), "15.00");
    EXPECT_EQ(TankVolumeText(7), "7.000");
    EXPECT_EQ(TankVolumeText(5.2f), "5.200");
    vcl::SetDecimalSeparator(',');
    EXPECT_EQ(TankVolumeText(12.5f), "12,50");  // the system's separator
    vcl::SetDecimalSeparator('.');
    EXPECT_EQ(GasChoiceText("Trimix", "18.00%O2 37.00%N2 45.00%He ", 24), "Trimix 18.00%O2 37.00%N2 45.00%He 24.00 lt");
    EXPECT_EQ(GasChoiceText("Aria", "20.95%O2 79.05%N2 ", 0), "Aria 20.95%O2 79.05%N2 ");

    EXPECT_EQ(NitroxStartNumber(0), 32);
    EXPECT_EQ(NitroxStartNumber(100), 32);
    EXPECT_EQ(NitroxStartNumber(101), 32);
    EXPECT_EQ(NitroxStartNumber(1), 1);
    EXPECT_EQ(NitroxStartNumber(99), 99);

    EXPECT_EQ(NoteLeft(100, 150, 739), 130);  // room on the right
    EXPECT_EQ(NoteLeft(600, 150, 739), 445);  // 150 + 30 is not less than 139: to the left
    EXPECT_EQ(NoteLeft(559, 150, 739), 404);  // exactly 180 left: to the left too
    // Under the pointer while the chart (bottom 263) holds the note, above it near the bottom, never over the
    // status lines under the chart.
    EXPECT_EQ(NoteTop(100, 11, 263), 110);
    EXPECT_EQ(NoteTop(242, 11, 263), 252);  // ends at the chart's bottom
    EXPECT_EQ(NoteTop(243, 11, 263), 222);
    EXPECT_EQ(NoteTop(5, 11, 10), 0);
}
