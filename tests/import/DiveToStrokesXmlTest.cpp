// The strokes XML read back into the stroke table: what is stored of each record, and the pair of readings
// whose second hands the strokes to the SmartTrak text writer.
#include <gtest/gtest.h>

#include <string>

#include "XmlImportFixture.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/windows/SmartTrakTextWriter.h"
#include "import/xml/XmlDiveImport.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/simulation/ProfileStrokeTable.h"
#include "profile/windows/tracing/SmartTrakSave.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/Modal.h"

using namespace profile;
using namespace imports;

namespace {

class DiveToStrokesXml : public XmlImportTest {};

}  // namespace

TEST_F(DiveToStrokesXml, TheProgramsStrokesMakeAPairOfReadingsThatOffersTheText) {
    ProfileStrokeTableData written;
    ClearStrokesForImport(written);
    const float speeds[] = {0, 15, 0, -9}, times[] = {0, 2, 20, 3}, depths[] = {0, 30, 30, 3};
    for (int s = 1; s <= 3; ++s) {
        written.Speed_mt_min[s] = speeds[s];
        written.Time_minutes[s] = times[s];
        written.Depth_meters[s] = depths[s];
        written.Gas_breathed[s] = "Air";
    }
    const std::string file = WriteText(Scratch("strokes.xml"), vcl::Cp1252ToUtf8(StrokesXmlText(written)));
    profile::State().ProfileStrokeTable.Depth_meters[7] = 99;

    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 0), 0);
    EXPECT_EQ(FileState().ImportXmlDialect, "DiveToStrokes");
    EXPECT_EQ(imports::State().Main.NoImportableProfile, 1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(imports::State().Main.StrokesReadOnce, 1);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(profile::State().ProfileStrokeTable.Speed_mt_min[s], speeds[s]) << s;
        EXPECT_FLOAT_EQ(profile::State().ProfileStrokeTable.Time_minutes[s], times[s]) << s;
        EXPECT_FLOAT_EQ(profile::State().ProfileStrokeTable.Depth_meters[s], depths[s]) << s;
        EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[s], "Air") << s;
    }
    EXPECT_EQ(profile::State().ProfileStrokeTable.Depth_meters[7], 0);  // the table is cleared first
    EXPECT_EQ(profile::State().ProfileStrokeTable.Extra_column[7], "  0,00");

    // The second reading offers the SmartTrak text; refused here, so nothing is saved.
    vcl::TSaveDialog save;
    vcl::TOpenDialog open;
    SmartTrakFrameHooks().SaveDialog = &save;
    SmartTrakFrameHooks().OpenDialog = &open;
    InstallSmartTrakTextWriter();
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 1), 0);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Do you want to save this file?");
    EXPECT_EQ(imports::State().Main.StrokesReadOnce, 0);
    EXPECT_EQ(imports::State().Main.SmartTrakTextWritten, 1);
    EXPECT_EQ(StrokeCount(profile::State().ProfileStrokeTable), 3);
}

TEST_F(DiveToStrokesXml, EachStrokeEndsWhereItsSpeedAndTimeTakeIt) {
    ImportDiveXmlFile(Fixture("strokes.xml"), "DiveXml", 0);
    const ProfileStrokeTableData& t = profile::State().ProfileStrokeTable;
    EXPECT_FLOAT_EQ(t.Depth_meters[1], 20);  // 10 m/min for 2 min from the surface, not the 25 written
    EXPECT_EQ(t.Gas_breathed[1], "Air");     // an empty gas takes the one before
    EXPECT_FLOAT_EQ(t.Depth_meters[2], 20);
    EXPECT_EQ(t.Gas_breathed[2], "Nitrox & 32");
    // A record numbered out of place is not stored...
    EXPECT_FLOAT_EQ(t.Speed_mt_min[3], 0);
    EXPECT_FLOAT_EQ(t.Time_minutes[3], 0);
    EXPECT_EQ(t.Gas_breathed[3], "");
    // ...and one back in place is, from where the last stored stroke ended.
    EXPECT_FLOAT_EQ(t.Speed_mt_min[4], -10);
    EXPECT_FLOAT_EQ(t.Depth_meters[4], 0);
    EXPECT_EQ(StrokeCount(t), 3);
}

TEST_F(DiveToStrokesXml, AFirstRecordNumberedZeroStoresNothing) {
    const std::string file =
        WriteText(Scratch("zero.xml"),
                  "<?xml?>\r\n<dataroot>\r\n<Stroke_of_the_dive>\r\n<n>0</n>\r\n"
                  "<Speed_mt_min>10</Speed_mt_min>\r\n<Time_minutes>3</Time_minutes>\r\n"
                  "<Gas_breathed>Heliox</Gas_breathed>\r\n</Stroke_of_the_dive>\r\n</dataroot>\r\n");
    ImportDiveXmlFile(file, "DiveXml", 0);
    EXPECT_EQ(StrokeCount(profile::State().ProfileStrokeTable), 0);
    EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[0], "Air");
    EXPECT_EQ(profile::State().ProfileStrokeTable.Gas_breathed[1], "");
}
