/*
 * Puts staged dives together by hand and runs the listing and the choice of a dive over them,
 * without reading a file. Both go through the same run object: its dive index is 0 for listing and
 * the dive's number for a choice, and the limits are reported before either step. The tests then
 * look at the list box, the messages, the columns of the chosen profile and the start time that
 * was settled. The run and the global import state last for a whole test, so a loop over cases
 * resets what the next case depends on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "profile/computation/ProfileState.h"
#include "profile/windows/DateTimePicker.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/DateUtils.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace {

// A column of `rows` entries of `width` characters, entry t holding t right-aligned.
std::string IndexColumn(int rows, int width) {
    // Three rows of width 7 give "      0      1      2", 21 characters. Each entry names its own
    // row, so after thinning a test can read which staged row it came from. An entry must fit the
    // width, because the subtraction is unsigned; the longest used here, 999, fits the narrowest
    // column of 6.
    std::string text;
    for (int t = 0; t < rows; ++t) {
        std::string entry = vcl::IntToStr(t);
        text += std::string(static_cast<std::size_t>(width) - entry.size(), ' ') + entry;
    }
    return text;
}

class StagedDiveListTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        select = std::make_unique<TSelectForm>();
        // The import code reaches the form through this global, while the fixture's pointer owns
        // it.
        SelectForm = select.get();
        vcl::Application().CreateForm(DataTimePickerForm);
        // Comes after the form is created, as the prompt for the start date uses that form.
        InstallDateTimePicker();
        // Without this flag the listing and the choice both give nothing, whatever dives are
        // staged.
        Staging().StagingValid = true;
        // A name without a date, so the start can't come from the file unless a test gives the run
        // another name.
        run.FileName = Scratch("dives.zxl");
        run.KindKey = "KelDL7Txt";
    }
    void TearDown() override {
        // The global is cleared before its form is destroyed, so it doesn't point at a dead object
        // while the rest is torn down.
        SelectForm = nullptr;
        select.reset();
        delete DataTimePickerForm;
        DataTimePickerForm = nullptr;
        PelagorTest::TearDown();
    }
    static dl7::ImportStaging& Staging() { return dl7::State().ImportArea.Staging; }
    // Appends a dive and returns its slot, so a test can change single fields before choosing it.
    // Slots count from 0 and chosen numbers from 1: the first dive added is chosen with 1. The end
    // is the same for each dive, 11:30 on 12 May 2008, and samples are 10 seconds apart.
    static dl7::StagedDive& AddDive(const std::string& leave, int rows = 3) {
        dl7::ImportStaging& s = Staging();
        dl7::StagedDive& d = s.Dives[static_cast<std::size_t>(s.DiveCount++)];
        d.LeaveSurface = leave;
        d.ReachSurface = "20080512113000";
        d.RecordingIntervalSeconds = 10;
        // An index and not a count: three rows give 2.
        d.LastProfileRowIndex = rows - 1;
        d.ProfileColumns.ProfileDepthColumn = dl7::StageColumn(IndexColumn(rows, 7), 7);
        d.ProfileColumns.ProfileTemperatureColumn = dl7::StageColumn(IndexColumn(rows, 6), 6);
        d.ProfileColumns.ProfilePressureColumn = dl7::StageColumn(IndexColumn(rows, 6), 6);
        // The mix column is plain text of 9 characters a row; the other columns pass through
        // StageColumn with their width.
        d.ProfileColumns.ProfileMixColumn = IndexColumn(rows, 9);
        d.ProfileColumns.ProfileTankVolumeColumn = dl7::StageColumn(IndexColumn(rows, 6), 6);
        return d;
    }
    std::vector<std::string> Listed() const { return SelectForm->ListBox.Items().Lines(); }
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        return texts;
    }
    // Index 0 makes this the listing call, the one on which the limits are told.
    void Listing() {
        run.DiveIndex = 0;
        imports::ReportStagingLimits(run);
        imports::ListStagedDives(run);
    }
    // Takes the dive's number from 1. The limits are reported here too, as in the listing, but
    // must stay silent for a chosen dive.
    void Choose(int n) {
        run.DiveIndex = n;
        imports::ReportStagingLimits(run);
        imports::PrepareSelectedDive(run);
    }

    std::unique_ptr<TSelectForm> select;
    imports::DiveLogRun run;
};

TEST_F(StagedDiveListTest, EachDiveIsListedByItsStartAndNumberInTheCurrentLanguage) {
    AddDive("20080512093000");
    // Twelve digits, without seconds, list just like the fourteen of the next dive. The empty
    // start of the fourth leaves only the separators, and the dive keeps its number.
    AddDive("200805121030");
    AddDive("20080512103000");
    AddDive("");
    struct Case {
        int language;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {1, {"12/05/2008 09:30 Dive 1", "12/05/2008 10:30 Dive 2", "12/05/2008 10:30 Dive 3", "// : Dive 4"}},
        {0, {"12/05/2008 09:30 Imm. 1", "12/05/2008 10:30 Imm. 2", "12/05/2008 10:30 Imm. 3", "// : Imm. 4"}},
        {2, {"12/05/2008 09:30 Plon 1", "12/05/2008 10:30 Plon 2", "12/05/2008 10:30 Plon 3", "// : Plon 4"}},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        // Listing has to clear the box first; if it didn't, this entry would stand before the four
        // dives, and later passes would pile up.
        SelectForm->ListBox.Items().Add("a dive of the previous file");
        Listing();
        EXPECT_EQ(Listed(), c.items);
        // The result is the number of staged dives.
        EXPECT_EQ(run.Result, 4);
    }
}

TEST_F(StagedDiveListTest, WhatTheReadingLeftOutIsToldOnTheListingCallOnly) {
    AddDive("20080512093000");
    AddDive("20080512103000");
    // Both flags stay set for the rest of the test, so the silence of the later choice is due to
    // the dive index and not to a flag that was reset.
    Staging().MoreDivesThanStaged = true;
    Staging().GasSwitchesCut = true;
    // One answer for each of the two messages.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Listing();
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "You are imported only the first 2 dives: memory limits.",
                           "In at least one dive were not imported all gas switch not to exceed memory limits. "}));
    EXPECT_EQ(Listed().size(), 2u);

    vcl::modal::ClearRecords();
    imports::FileState().ImportedDiveLabel = "2008-05-12 09-30-00";
    Choose(1);
    EXPECT_TRUE(vcl::modal::Records().empty());
    // Still the number of staged dives, not the number of the dive chosen.
    EXPECT_EQ(run.Result, 2);
}

TEST_F(StagedDiveListTest, AnInvalidStagingAreaGivesNothing) {
    AddDive("20080512093000");
    Staging().StagingValid = false;
    // Survives because an invalid area stops the listing before it clears the box.
    SelectForm->ListBox.Items().Add("kept");
    // A value no listing here would give, so the 0 below must have been written by the call.
    run.Result = 7;
    Listing();
    EXPECT_EQ(run.Result, 0);
    EXPECT_EQ(Listed(), std::vector<std::string>{"kept"});
    Choose(1);
    EXPECT_TRUE(dl7::ColumnText(run.StagedProfile.Depth).empty());
}

TEST_F(StagedDiveListTest, ADiveIndexBeyondTheStagedDivesPreparesNothing) {
    AddDive("20080512093000");
    Choose(2);
    // The count of staged dives is still reported, though there is no dive 2 to prepare.
    EXPECT_EQ(run.Result, 1);
    EXPECT_TRUE(dl7::ColumnText(run.StagedProfile.Depth).empty());
    EXPECT_TRUE(run.StartText.empty());
}

// Rows are thinned to at most 360, the record's closing sample coming after them, by a step that grows at each whole
// multiple of 360 of the last row index: 722 rows once kept 361, the last of which the closing sample took.
TEST_F(StagedDiveListTest, LongProfilesKeepEveryStepRow) {
    struct Case {
        int rows, step, kept;
    };
    // The step is the last row index divided by 360 in whole numbers, plus one: 360 rows end at
    // 359 and give 1, 361 rows end at 360 and give 2, 722 rows end at 721 and give 3. Rows 0,
    // step, 2 × step and so on are kept, so 722 rows at step 3 keep 241, the last being row 720.
    for (const Case& c : {Case{360, 1, 360}, Case{361, 2, 181}, Case{362, 2, 181}, Case{363, 2, 182}, Case{720, 2, 360},
                          Case{722, 3, 241}, Case{723, 3, 241}, Case{800, 3, 267}}) {
        SCOPED_TRACE(c.rows);
        // Makes AddDive reuse the first slot; otherwise Choose(1) would take the dive of the first
        // case again.
        Staging().DiveCount = 0;
        // With a label present the start counts as settled, so the choice deals with the profile
        // only.
        imports::FileState().ImportedDiveLabel = "2008-05-12 09-30-00";
        AddDive("20080512093000", c.rows);
        Choose(1);
        const GfsRecord& record = imports::FileState().StagedGfsRecord;
        EXPECT_EQ(run.ThinningStep, c.step);
        // Unthinned, the record holds the last row index, 359 for 360 rows; thinned, it holds the
        // number of kept rows, 267 for 800.
        EXPECT_EQ(record.Number_of_samplings, c.step == 1 ? c.rows - 1 : c.kept);
        // The interval grows with the step, so the dive keeps its length: at step 3 the samples
        // are 30 seconds apart.
        EXPECT_FLOAT_EQ(record.Interval_between_samplings_seconds, 10.0f * static_cast<float>(c.step));
        const int rows = c.step == 1 ? c.rows : c.kept;
        // Columns are texts of fixed width, so the length is the width times the rows. The five
        // have to agree, or a row number would point at different samples in different columns.
        ASSERT_EQ(dl7::ColumnText(run.StagedProfile.Depth).size(), static_cast<std::size_t>(7 * rows));
        EXPECT_EQ(dl7::ColumnText(run.StagedProfile.Temperature).size(), static_cast<std::size_t>(6 * rows));
        EXPECT_EQ(dl7::ColumnText(run.StagedProfile.Pressure).size(), static_cast<std::size_t>(6 * rows));
        EXPECT_EQ(run.StagedProfile.Gas.size(), static_cast<std::size_t>(9 * rows));
        EXPECT_EQ(dl7::ColumnText(run.StagedProfile.TankVolume).size(), static_cast<std::size_t>(6 * rows));
        // Row k of the kept columns is staged row k x step (the last kept row may hold the deepest row, the
        // staged last one here).
        const int k = rows - 2;
        // For 800 rows, 267 are kept, k is 265 and the entry must read 795.
        EXPECT_EQ(vcl::Trim(dl7::ColumnText(run.StagedProfile.Depth).substr(static_cast<std::size_t>(7 * k), 7)),
                  vcl::IntToStr(k * c.step));
        EXPECT_EQ(vcl::Trim(run.StagedProfile.Gas.substr(static_cast<std::size_t>(9 * k), 9)),
                  vcl::IntToStr(k * c.step));
        EXPECT_EQ(vcl::Trim(dl7::ColumnText(run.StagedProfile.TankVolume).substr(static_cast<std::size_t>(6 * k), 6)),
                  vcl::IntToStr(k * c.step));
    }
}

TEST_F(StagedDiveListTest, ThinningKeepsTheDeepestSampleInThePlaceOfTheNearestKeptRow) {
    struct Case {
        // Counted from 0 among the kept rows: place 167 at step 3 is normally staged row 501.
        int rows, deepest, step, place;  // place: the kept row that then holds the deepest sample
    } cases[] = {
        {1000, 500, 3, 167},  // 500 lies between the kept rows 498 and 501: 501 is nearer
        {1000, 499, 3, 166},  // 499 is nearer to 498
        {1000, 501, 3, 167},  // a kept row itself: nothing moves
        {800, 400, 3, 133},   // one row after 399, two before 402
        {700, 351, 2, 175},   // as near to 350 as to 352: the earlier
        {723, 722, 3, 240},   // the last row, past the last kept row 720
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deepest);
        Staging().DiveCount = 0;
        imports::FileState().ImportedDiveLabel = "2008-05-12 09-30-00";
        dl7::StagedDive& d = AddDive("20080512093000", c.rows);
        // A dive at 10 m whose deepest sample, 42,37 m, falls on one row only.
        std::string depth;
        for (int t = 0; t < c.rows; ++t)
            depth += t == c.deepest ? "  42,37" : "  10,00";
        // Only the depths are replaced; the other columns go on naming their own rows, which later
        // shows where a moved sample came from.
        d.ProfileColumns.ProfileDepthColumn = dl7::StageColumn(depth, 7);
        Choose(1);
        ASSERT_EQ(run.ThinningStep, c.step);
        const std::size_t at = static_cast<std::size_t>(c.place);
        // Offsets are the place times the column's width: place 167 in the depths starts at
        // character 1169.
        EXPECT_EQ(dl7::ColumnText(run.StagedProfile.Depth).substr(7 * at, 7), "  42,37");
        const std::string kept = dl7::ColumnText(run.StagedProfile.Depth);
        // The digit 4 occurs once in the deepest depth and not in the others, so a count of 1
        // shows that the sample was neither lost nor doubled.
        EXPECT_EQ(std::count(kept.begin(), kept.end(), '4'), 1);
        // The whole sample moves: its other columns come with it.
        const std::string row = vcl::IntToStr(c.deepest);
        // For the deepest row 500 these columns must read 500 at place 167, not the 501 the plain
        // step would give.
        EXPECT_EQ(vcl::Trim(dl7::ColumnText(run.StagedProfile.Temperature).substr(6 * at, 6)), row);
        EXPECT_EQ(vcl::Trim(dl7::ColumnText(run.StagedProfile.Pressure).substr(6 * at, 6)), row);
        EXPECT_EQ(vcl::Trim(run.StagedProfile.Gas.substr(9 * at, 9)), row);
        EXPECT_EQ(vcl::Trim(dl7::ColumnText(run.StagedProfile.TankVolume).substr(6 * at, 6)), row);
        // The division rounds up: 1000 rows at step 3 give 334. The deepest sample replaces a kept
        // row and adds none.
        EXPECT_EQ(dl7::ColumnText(run.StagedProfile.Depth).size(),
                  7 * static_cast<std::size_t>((c.rows + c.step - 1) / c.step));
    }
}

TEST_F(StagedDiveListTest, StartAndEndArePaddedAndTheSiteAltitudeIsKept) {
    // Twelve digits, to be filled to fourteen with zero seconds; the end has its fourteen already
    // and stays as it is.
    dl7::StagedDive& d = AddDive("200805121030");
    d.AltitudeOfTheDiveSite = "3";
    Staging().AltitudeUnit = "ThM";
    imports::FileState().ImportedDiveLabel = "2008-05-12 10-30-00";
    // Shown beforehand so that the check below proves the choice hides it.
    imports::MainProgressBar().SetVisible(true);
    Choose(1);
    EXPECT_EQ(run.StartText, "20080512103000");
    EXPECT_EQ(run.EndText, "20080512113000");
    EXPECT_EQ(run.SiteAltitudeText, "3");
    EXPECT_EQ(run.AltitudeUnitText, "ThM");
    EXPECT_FALSE(imports::MainProgressBar().Visible());
    // The start was settled already: nothing of it changes.
    EXPECT_EQ(imports::State().Main.DiveStartDateTime, (std::array<int, 6>{}));
}

TEST_F(StagedDiveListTest, TheStartComesFromTheFileNameThenTheSavedStateThenTheDive) {
    struct Case {
        std::string fileName, savedState;
        std::array<int, 6> start;
        std::string importName;
    };
    // A valid date in the file name wins, even over a saved state. Month 13 makes the name
    // unusable, and the date in the saved state's own file name is taken next. Without either, the
    // dive's start is used, and only then does the import name change from "keep". A date without
    // a time, as in the last case, is not enough.
    const Case cases[] = {
        {"SmartTrak 2015-03-04 05-06-07.txt", "", {2015, 3, 4, 5, 6, 7}, "keep"},
        {"SmartTrak 2015-03-04 05-06-07.txt", "2011-01-01 01-01-01.gfs", {2015, 3, 4, 5, 6, 7}, "keep"},
        {"SmartTrak 2015-13-04 05-06-07.txt", "2011-02-03 04-05-06.gfs", {2011, 2, 3, 4, 5, 6}, "keep"},
        {"SmartTrak 2015-13-04 05-06-07.txt", "", {2008, 5, 12, 10, 30, 0}, "2008-05-12 10-30-00"},
        {"dives.zxl", "", {2008, 5, 12, 10, 30, 0}, "2008-05-12 10-30-00"},
        {"Short 2015-03-04.zxl", "", {2008, 5, 12, 10, 30, 0}, "2008-05-12 10-30-00"},
    };
    AddDive("200805121030");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName + " " + c.savedState);
        // An empty label means the start is still open, which is what sets the search going.
        imports::FileState().ImportedDiveLabel.clear();
        imports::FileState().ImportFileName = "keep";
        // Zeroed so that a start found in the case before can't pass for this one's.
        imports::State().Main.DiveStartDateTime = {};
        profile::State().Main.ImportedProfileFile =
            c.savedState.empty() ? std::string() : WriteText(Scratch(c.savedState), "state");
        // The start is looked for in the name alone; no such file is written.
        run.FileName = Scratch(c.fileName);
        Choose(1);
        EXPECT_EQ(imports::State().Main.DiveStartDateTime, c.start);
        EXPECT_EQ(imports::FileState().ImportFileName, c.importName);
    }
    // Each case had some source for the start, so the user was not asked.
    EXPECT_TRUE(vcl::modal::Records().empty());
}

// A name whose date holds anything but digits in their places ("0x", "1 ", "0-") is no start, without a word,
// and the dive's own start stands: "1 " once raised the conversion error out of the import.
TEST_F(StagedDiveListTest, ANameWithALetterInItsDateFallsThrough) {
    AddDive("20080512103000");
    // Length and separators are right in the three names and only the month is wrong, so it is the
    // check of its characters that has to turn them down.
    for (const char* name : {"SmartTrak 2015-0x-04 05-06-07.txt", "SmartTrak 2015-1 -04 05-06-07.txt",
                             "SmartTrak 2015-0--04 05-06-07.txt"}) {
        SCOPED_TRACE(name);
        run.FileName = Scratch(name);
        ASSERT_NO_THROW(Choose(1));
        EXPECT_EQ(imports::State().Main.DiveStartDateTime, (std::array<int, 6>{2008, 5, 12, 10, 30, 0}));
    }
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(StagedDiveListTest, WithoutAnySourceTheUserGivesTheStartOnTodayAndNow) {
    // Neither the file name, a saved state nor the dive offers a start, which leaves asking the
    // user.
    AddDive("");
    // A date chosen earlier must not be offered: the start below is compared with today's year and
    // month.
    shared::State().NewDiveDateTime.ChosenStartDate = 40000;
    vcl::modal::Answer(vcl::mrOk);
    Choose(1);
    // Asserted before the record is read. It must be a form, the date picker, and not a message
    // box.
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].kind, vcl::ModalKind::Form);
    const std::array<int, 6>& start = imports::State().Main.DiveStartDateTime;
    int year = 0, month = 0, day = 0;
    vcl::DecodeDate(vcl::Now(), year, month, day);
    EXPECT_EQ(start[0], year);
    EXPECT_EQ(start[1], month);
    // The empty start is filled with zeros to fourteen digits. The user's answer goes into the
    // import state and does not replace the dive's own text.
    EXPECT_EQ(run.StartText, "00000000000000");
    // Unlike a start taken from the dive itself, one given by the user does not name the import.
    EXPECT_EQ(imports::FileState().ImportFileName, "");
}

}  // namespace
