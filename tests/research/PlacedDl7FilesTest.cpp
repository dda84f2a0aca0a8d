// Which entries of a diver's DL7 list the closing may merge: only the copies the import placed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DayFormFixture.h"
#include "common/Reporter.h"
#include "research/diver/PlacedDl7Files.h"
#include "research/diver/Subacqueo.h"
#include "vcl/FileIO.h"

using namespace dayform_test;
namespace fs = std::filesystem;

namespace {

class PlacedDl7 : public DayForm {};

TEST_F(PlacedDl7, OnlyADiveNamedZxlInTheDiversFolderOrBesideHisAttachedFilesIsPlaced) {
    const std::string dive = "2016-02-01 10-25-00";
    const std::string logs = Scratch("logs") + "/", mdb = Scratch("mdb") + "/", other = Scratch("other") + "/";
    for (const std::string& f : {logs, mdb + "dives/", other})
        fs::create_directories(vcl::NativePath(f));
    Subacqueo d;
    WriteText(d.PlannedDivesListFile, dive + "\r\n../elsewhere\r\n");
    // A converted logbook's "DIVE.xml" gets its copies in the folder above its own.
    WriteText(d.ComputerFilesListFile, logs + "log.log\r\n" + mdb + "dives/DIVE.xml\r\n");
    const std::string linked = folder + "/link " + dive + ".zxl";
    WriteText(other + dive + ".zxl", "x");
    fs::create_symlink(vcl::NativePath(other + dive + ".zxl"), vcl::NativePath(linked));
    const struct {
        std::string entry;
        bool placed;
    } cases[] = {
        {folder + "/" + dive + ".zxl", true},
        {logs + dive + ".zxl", true},
        {logs + "a " + dive + ".ZXL", true},
        {mdb + dive + ".zxl", true},
        {mdb + "dives/" + dive + ".zxl", false},
        {other + dive + ".zxl", false},               // nobody's attached folder
        {logs + "../other/" + dive + ".zxl", false},  // climbs out of the place
        {logs + "2016-02-02 09-00-00.zxl", false},    // no dive of his
        {logs + dive + ".odt", false},                // not a DL7 copy
        {logs + "elsewhere.zxl", false},              // a refused list name names no dive
        {linked, false},                              // a link to a file elsewhere
    };
    std::vector<std::string> entries;
    for (const auto& c : cases) {
        if (c.entry != linked)
            WriteText(c.entry, "x");
        entries.push_back(c.entry);
    }
    const Dl7ListSplit split = SplitDl7List(Dl7PlacesOf(d), entries);
    for (const auto& c : cases) {
        const bool placed = std::find(split.Placed.begin(), split.Placed.end(), c.entry) != split.Placed.end();
        const bool left = std::find(split.LeftOut.begin(), split.LeftOut.end(), c.entry) != split.LeftOut.end();
        EXPECT_EQ(placed, c.placed) << c.entry;
        EXPECT_NE(placed, left) << c.entry;
    }
    // A missing file is neither merged nor told.
    const Dl7ListSplit missing = SplitDl7List(Dl7PlacesOf(d), {logs + "gone.zxl", ""});
    EXPECT_TRUE(missing.Placed.empty());
    EXPECT_TRUE(missing.LeftOut.empty());
}

TEST(DistinctFindingsTest, EachTextIsHandedOnOnceInItsScopeAndAgainInTheNext) {
    common::CollectedFindings outer;
    const common::Finding a = common::MakeFinding(common::FindingKind::RefusedInput, "a");
    const common::Finding b = common::MakeFinding(common::FindingKind::RefusedInput, "b");
    for (int run = 0; run < 2; ++run) {
        const common::DistinctFindings once;
        for (const common::Finding& f : {a, b, a, b, a})
            common::Report(f);
    }
    ASSERT_EQ(outer.Findings().size(), 4u);
    EXPECT_EQ(outer.Findings()[0].Text.It, "a");
    EXPECT_EQ(outer.Findings()[1].Text.It, "b");
    EXPECT_EQ(outer.Findings()[2].Text.It, "a");
}

}  // namespace
