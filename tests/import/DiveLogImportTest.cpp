#include <gtest/gtest.h>

#include "DiveLogFixture.h"
#include "common/DateCheck.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogImport.h"
#include "import/divelog/DiveLogText.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportQuestions.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "profile/computation/ProfileState.h"
#include "vcl/DateUtils.h"
#include "vcl/FileUtils.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace {

class DiveLogImportTest : public DiveLogTest {
protected:
    void TearDown() override {
        delete SelectForm;
        SelectForm = nullptr;
        DiveLogTest::TearDown();
    }
    // The selection window whose list and summary the import fills; a test opens it before its first import.
    static TSelectForm& Select() {
        if (!SelectForm) {
            vcl::Application().CreateForm(SelectForm);
            SelectForm->RichEditSelect.Lines().Clear();
        }
        return *SelectForm;
    }
    static std::vector<std::string> Listed() { return Select().ListBox.Items().Lines(); }
    imports::ImportMainMembers& Main() { return imports::State().Main; }
    dl7::ImportStaging& Staging() { return dl7::State().ImportArea.Staging; }
};

TEST(DiveLogKind, FirstLinesAndExtensionDecideTheKind) {
    std::vector<std::string> asulab(41, "x;y");
    asulab[0] = "Id;Date";
    std::vector<std::string> asulab23 = asulab, asulab30 = asulab, lacking = asulab;
    asulab23[34] = "Pressure;Code";
    asulab30[40] = "Code;Pressure";
    lacking[34] = "Pressure only";
    const std::vector<std::string> shortAsulab(35, "Id;Pressure;Code");
    struct Case {
        std::vector<std::string> lines;
        std::string name, kind, sub;
    } cases[] = {
        {{"Dive Time,     m,    \xB0"
          "C"},
         "a.zxl",
         "SmartTrakTxt",
         "SmartTrakItaliano"},
        {{"Tempo d'immersione,m"}, "a.dat", "SmartTrakTxt", "SmartTrakItaliano"},
        {{"Tempo d'immersione,m "}, "a.txt", "", ""},
        {{"Product,DC1"}, "a.CSV", "LogBookcsv", "PCLogBook"},
        {{"Dive No.,7"}, "a.csv", "LogBookcsv", "PCLogBook"},
        {{"Product,DC1"}, "a.txt", "", ""},
        {{"ZDH|1|1|I|Q4S|"}, "a.ZXL", "KelDL7Txt", "KelDl7Zxl"},
        {{"FSH|^~\\&{}|"}, "a.zxu", "KelDL7Txt", "KelDl7Zxu"},
        {{"ZDH|1|1|I|Q4S|"}, "a.zxu", "", ""},
        {asulab23, "a.csv", "LogBookcsvAsulab", "csvAsulab23"},
        {asulab30, "a.csv", "LogBookcsvAsulab", "csvAsulab30"},
        {lacking, "a.csv", "", ""},
        {shortAsulab, "a.csv", "LogBookcsvAsulab", "csvAsulab23"},
        {std::vector<std::string>(34, "Id;Pressure;Code"), "a.csv", "", ""},
        {{}, "a.zxl", "", ""},
    };
    for (const Case& c : cases) {
        const imports::DiveLogKind kind = imports::DetectDiveLogKind(c.lines, c.name);
        EXPECT_EQ(kind.KindKey, c.kind) << c.name << " " << (c.lines.empty() ? "" : c.lines[0]);
        EXPECT_EQ(kind.SubKind, c.sub) << c.name;
    }
    for (auto [lines, step] : {std::pair{1, 1}, {361, 1}, {362, 2}, {722, 2}, {723, 3}})
        EXPECT_EQ(imports::SmartTrakSampleStep(lines), step) << lines;
}

TEST_F(DiveLogImportTest, EntryTestsReturnAtOnceAndAMissingFileStillResetsTheDive) {
    const std::string file = Fixture("level3.zxl");
    // A line left in the list by an earlier user: the entry tests leave it there.
    imports::State().DiveFileLines.SetText("Memo");
    EXPECT_EQ(ImportDiveLogFile(file, "FileZxl", 0), 0);
    imports::State().Requests.CloseProgramRequested = true;
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 0);
    EXPECT_EQ(Buffer(), std::vector<std::string>{"Memo"});
    EXPECT_TRUE(BoxTexts().empty());
    imports::State().Requests.CloseProgramRequested = false;

    Main().CurrentDiveValues[imports::ImmCorStrPressioneIniziale] = "230";
    Main().RecordedDiveComputerModel = "earlier diver's computer";
    dl7::State().DiveDetailsDl7.Text(dl7::MedicationText) = "earlier";
    dl7::State().DiveDetailsDl7.Text(dl7::FirstMedicationClassText) = "1";
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ImportDiveLogFile(Scratch("gone.zxl"), "FileTxt", 0), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"This file have been renamed, moved or erased."});
    EXPECT_EQ(Main().NoImportableProfile, 1);
    EXPECT_EQ(Main().CurrentDiveValues[imports::ImmCorStrPressioneIniziale], "200");
    EXPECT_EQ(Main().RecordedDiveComputerModel, "");
    EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(dl7::MedicationText), "");
    EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(dl7::FirstMedicationClassText), "");
}

TEST_F(DiveLogImportTest, UnrecognisedFileKeepsTheSubKindAndImportsNothing) {
    imports::FileState().ImportSubKind = "PCLogBook";
    const std::string file = WriteText(Scratch("notes.csv"), "Id;Date\r\nsomething\r\n");
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 0);
    EXPECT_EQ(imports::FileState().ImportSubKind, "PCLogBook");
    EXPECT_EQ(Main().NoImportableProfile, 1);
    EXPECT_TRUE(Phases().empty());
}

TEST_F(DiveLogImportTest, DiveLogListsItsDivesThenBuildsTheChosenOneInOrder) {
    Select();
    const std::string file = Fixture("level1.zxu");
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 1);
    EXPECT_EQ(imports::FileState().ImportSubKind, "KelDl7Zxu");
    EXPECT_EQ(Main().NoImportableProfile, 0);
    EXPECT_EQ(Listed(), std::vector<std::string>{"14/07/2005 10:20 Dive 1"});
    EXPECT_TRUE(Select().RichEditSelect.Lines().Lines().empty());
    EXPECT_EQ(imports::TextFormCaption(), "");  // the listing call builds no profile
    EXPECT_FALSE(imports::State().ReadingDiveFile);
    EXPECT_FALSE(imports::MainProgressBar().Visible());
    EXPECT_EQ(imports::MainProgressBar().Max(), 18);  // the lines of the file

    // The dive's summary, then its profile, cut out by the preparation, built under the start the summary set.
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 1), 1);
    ASSERT_FALSE(Select().RichEditSelect.Lines().Lines().empty());
    EXPECT_EQ(Select().RichEditSelect.Lines().Lines()[0], "Date leave surface: 14/07/2005");
    EXPECT_EQ(imports::TextFormCaption(), "Data of dive 2005-07-14 10-20-30");
    EXPECT_EQ(imports::FileState().StagedGfsRecord.Number_of_samplings, 12);  // 11 samples and the surface
    EXPECT_EQ(imports::FileState().ImportedDiveLabel, "");

    // A dive the file does not hold gives the count and builds nothing.
    Select().RichEditSelect.Lines().Clear();
    imports::SetTextFormCaption("");
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 2), 1);
    EXPECT_TRUE(Select().RichEditSelect.Lines().Lines().empty());
    EXPECT_EQ(imports::TextFormCaption(), "");
}

// The chosen dive is decoded from the lines its listing read: the file is read once (a file of two dives had
// its lines replaced by the series list, and was read again). A new listing reads the file anew.
TEST_F(DiveLogImportTest, TheChosenDiveIsDecodedFromTheLinesTheListingRead) {
    for (const char* name : {"level1.zxu", "level3.zxl"}) {
        SCOPED_TRACE(name);
        Select();
        const std::string file = Fixture(name);
        const std::vector<std::string> read = Lines(file);
        if (std::string(name) == "level3.zxl")
            vcl::modal::Answer(vcl::mrCancel);  // the surfacing repair, declined
        const int count = ImportDiveLogFile(file, "FileTxt", 0);
        ASSERT_GE(count, 1);
        // Only the first line, which tells the kind, stays: the dive comes from the staging area.
        EXPECT_EQ(Buffer(), std::vector<std::string>{read.front()});
        // Gone from the disk, or changed there, after the listing: the dive still comes from what was read.
        WriteText(file, "not a dive log\r\n");
        imports::FileState().StagedGfsRecord.Number_of_samplings = 0;
        EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", count), count);
        EXPECT_GT(imports::FileState().StagedGfsRecord.Number_of_samplings, 1);
        EXPECT_EQ(Main().NoImportableProfile, 0);
        EXPECT_EQ(imports::State().DiveFileLinesSource, file);

        EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 0);
        EXPECT_EQ(Buffer(), std::vector<std::string>{"not a dive log"});
        EXPECT_EQ(imports::State().DiveFileLinesSource, "");
        vcl::modal::ClearRecords();
    }
}

TEST_F(DiveLogImportTest, HalfSecondSamplesKeepTheirTimesUpToTheRecord) {
    // 61 samples at Q0.5S, 30 seconds from the first to the last: whole seconds made the fillers run on to the
    // last sample index, and the record a profile of half an hour.
    Select();
    const std::string file = Fixture("halfsecond.zxu");
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 1);
    const dl7::StagedDive& dive = Staging().Dives[0];
    EXPECT_EQ(dive.LastProfileRowIndex, 60);
    EXPECT_EQ(dive.RecordingIntervalSeconds, 0.5f);
    EXPECT_EQ(dl7::ColumnText(dive.ProfileColumns.ProfileDepthColumn).size(), 61u * 7);

    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 1), 1);
    const GfsRecord& r = imports::FileState().StagedGfsRecord;
    EXPECT_EQ(r.Interval_between_samplings_seconds, 0.5f);
    EXPECT_EQ(r.Number_of_samplings, 62);  // 61 samples and the surface
    EXPECT_LE((r.Number_of_samplings - 1) * r.Interval_between_samplings_seconds, 31.0f);
}

// A logbook dive longer than a record holds is thinned; one so long that its kept samples would lie more than an
// hour apart is refused with one message, never stored unreadable. A dive of days is kept to the minute in
// numbers, without reading its days-first duration text back.
TEST_F(DiveLogImportTest, ALogbookDiveTooLongForARecordIsThinnedOrRefusedOnce) {
    struct Case {
        int rows;
        int result;
        std::size_t boxes;
        std::int64_t totalMinutes;
    } cases[] = {{20000, 1, 0, 20000 / 3}, {70000, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::string text =
            "Product,DC1\r\nDive No.,7\r\nDate,03/15/2010\r\nMax. Depth(m),12.5\r\n"
            "Temparature(C),14\r\nEntry,09:05\r\nSurface Interval,01:30\r\nSampling,20\r\n"
            "FO2(%),21\r\n";
        for (int n = 1; n <= c.rows; ++n)
            text += "Profile " + std::to_string(n) + "," + (n % 7 == 0 ? "12.5" : "3.0") + "\r\n";
        const std::string file = WriteText(Scratch("long.csv"), text);
        Select();
        vcl::modal::ClearRecords();
        imports::State().Main.ImportedDiveTotalTime = 0;
        EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 1);
        for (std::size_t i = 0; i < c.boxes; ++i)
            vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 1), c.result);
        ASSERT_EQ(BoxTexts().size(), c.boxes);
        if (c.boxes)
            EXPECT_EQ(BoxTexts()[0],
                      "The dive 1 has a sampling interval of 3900 seconds, allowed 0.01 to 3600 "
                      "seconds: the dive is not imported.");
        else
            EXPECT_EQ(imports::State().Main.ImportedDiveTotalTime, c.totalMinutes * 6000);
    }
}

TEST_F(DiveLogImportTest, ADiveEndingTheFileIsListedAndNamed) {
    // The file ends with the dive's block: it was left out, and the file refused as holding no dive.
    Select();
    std::string text = ReadText(Fixture("level1.zxu"));
    text.erase(text.find("ZDT|"));
    const std::string file = WriteText(Scratch("noTrailer.zxu"), text);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 1);
    EXPECT_EQ(Listed(), std::vector<std::string>{"14/07/2005 10:20 Dive 1"});
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"Line 17: the file ends with the sample block of dive 1, without its "
                                       "trailer ZDT: the dive is imported without the data of the "
                                       "trailer."});
}

TEST_F(DiveLogImportTest, LevelThreeFileIsReadWithTheChecksOnlyOnTheListingCall) {
    const std::string file = Fixture("level3.zxl");
    vcl::modal::Answer(vcl::mrCancel);  // the surfacing repair, declined
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 2);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(Staging().Dives[0].LeaveSurface, "20160201100000");
    // The declined repair reloads the file, and "DivesGfsSet.txt" lists the series of two dives.
    EXPECT_TRUE(vcl::FileExists(Scratch("DivesGfsSet.txt")));

    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 1), 2);
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 2), 2);
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 2);
    EXPECT_EQ(vcl::modal::Records().size(), 2u);
}

TEST_F(DiveLogImportTest, DataChecksRunBeforeTheDiveListInDiagnosticModeOnly) {
    // The second dive starts before the first has ended.
    const std::string file =
        WriteText(Scratch("overlap.zxu"), ReadText(Fixture("level1.zxu")) +
                                              "ZDH|2|2|I|Q20S|20050714102200|\r\nZDP{\r\n|0.00|0.00|\r\n|0.33|3.00|\r\n"
                                              "|0.67|1.00|\r\nZDP}\r\nZDT|2|2|3.00|20050714103200|\r\n");
    Select();
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 2);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Listed().size(), 2u);

    // Confirmed, the check ends the run before any dive is listed.
    shared::State().DiagnosticMode = true;
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 0);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0].substr(0, 55), "The dives are not listed according to their actual temp");
    EXPECT_EQ(BoxTexts()[1], "The program will be closed.\n\nIt will be necessary restart it.");
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(imports::State().Requests.CloseProgramRequested);
}

TEST_F(DiveLogImportTest, ScrambledFileWithAByteOrderMarkIsUnscrambledLineByLine) {
    // A stand-in scrambling: a group of four characters, then the line backwards. The file header stays plain:
    // a line that begins with no group is not handed to the unscrambler, which would turn it round.
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : Lines(Fixture("level1.zxu"))) {
        std::string reversed(line.rbegin(), line.rend());
        text += (line.rfind("FSH", 0) == 0 ? line : "  -1" + reversed) + "\r\n";
    }
    const std::string file = WriteText(Scratch("own.zxu"), text);
    dl7::Dl7LineUnscrambler() = [](const std::string& line) { return std::string(line.rbegin(), line.rend() - 4); };
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 1);
    EXPECT_EQ(Buffer()[0].substr(0, 4), "FSH|");
    EXPECT_EQ(Staging().Dives[0].LeaveSurface, "20050714102030");
}

TEST_F(DiveLogImportTest, CsvLogbookIsStagedLikeADl7File) {
    Staging().Dives[0].AirTemperature = "left by an earlier file";
    const std::string file = Fixture("logbook.csv");
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 2);
    EXPECT_EQ(imports::FileState().ImportSubKind, "PCLogBook");
    const dl7::ImportStaging& s = Staging();
    EXPECT_TRUE(s.StagingValid);
    EXPECT_EQ(s.DiveCount, 2);
    EXPECT_EQ(s.StagedFileName, file);
    EXPECT_EQ(s.TankVolumeUnit, "L");
    EXPECT_EQ(s.Dives[0].LeaveSurface, "20100315090500");
    EXPECT_EQ(s.Dives[0].AltitudeOfTheDiveSite, "2.400");
    EXPECT_EQ(s.Dives[0].AirTemperature, "");
    EXPECT_EQ(s.Dives[1].DiveTrailerExportSequence, "1");
    EXPECT_EQ(s.Dives[1].DiveGPSInternalDiveSequence, "8");
    EXPECT_EQ(s.Dives[0].LastProfileRowIndex, 2);
    EXPECT_EQ(s.Dives[0].InitialMix, " 1.210000");
    EXPECT_EQ(dl7::ColumnText(s.Dives[0].ProfileColumns.ProfileDepthColumn), "   1,50   3,00   2,50");
    EXPECT_FLOAT_EQ(s.Dives[1].RecordingIntervalSeconds, 30);

    // A logbook whose profile rows meet a sampling that is no number stages nothing.
    WriteText(file, "Product,DC1\r\nDive No.,7\r\nSampling,x\r\nProfile 1,1.5\r\n");
    CollectedFindings found;
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 0);
    EXPECT_FALSE(Staging().StagingValid);
    EXPECT_EQ(found.Findings().size(), 1u);
}

TEST_F(DiveLogImportTest, LogbooksWithoutAReaderAreRefusedNotListedWithAnEarlierFile) {
    Select();
    ImportDiveLogFile(Fixture("logbook.csv"), "FileTxt", 0);
    ASSERT_TRUE(Staging().StagingValid);
    ASSERT_EQ(Listed().size(), 2u);
    std::string text = "Id;Date\r\n";
    for (int n = 1; n < 41; ++n)
        text += n == 34 ? "Pressure;Code\r\n" : "1;2\r\n";
    UnsetHookCalls().clear();
    EXPECT_EQ(ImportDiveLogFile(WriteText(Scratch("other.csv"), text), "FileTxt", 0), 0);
    EXPECT_EQ(imports::FileState().ImportSubKind, "csvAsulab23");
    EXPECT_EQ(Main().NoImportableProfile, 1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_TRUE(Phases().empty());
}

TEST_F(DiveLogImportTest, SmartTrakTextIsOneDiveStartingAtTheMomentInItsName) {
    const std::string file = Fixture("SmartTrak 2005-07-14 10-20-30.txt");
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 1);
    EXPECT_EQ(Main().DiveStartStamp, "2005-07-14 10-20-30");
    // The profile built from the columns: six samples, their gases and the tank the descriptions give.
    const GfsRecord& record = imports::FileState().StagedGfsRecord;
    EXPECT_EQ(imports::TextFormCaption(), "Data of dive 2005-07-14 10-20-30");
    EXPECT_EQ(imports::FileState().ImportedDiveLabel, "2005-07-14 10-20-30");
    EXPECT_EQ(record.Number_of_samplings, 7);
    EXPECT_EQ(record.Running_number_of_the_gas_mixture[0], 0);
    EXPECT_EQ(record.Running_number_of_the_gas_mixture[2], 32);
    EXPECT_FLOAT_EQ(record.Running_inner_volume_of_bottles_liters[0], 15);
    EXPECT_EQ(Main().DiveStartDateTime, (std::array<int, 6>{2005, 7, 14, 10, 20, 30}));
    EXPECT_FALSE(Main().CurrentDiveValues[imports::ImmCorStrDataEstesa].empty());
    EXPECT_FLOAT_EQ(imports::FileState().StagedGfsRecord.Interval_between_samplings_seconds, 4);
    EXPECT_FLOAT_EQ(imports::SampleArrays().SurfacePressure, 1.033f);
    EXPECT_FLOAT_EQ(imports::SampleArrays().WaterSpecificWeight, 1.0256426f);
    EXPECT_FALSE(imports::State().ReadingDiveFile);
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_FALSE(vcl::FileExists(vcl::ChangeFileExt(file, ".zxu")));  // not in diagnostic mode

    // The call for the dive keeps the start File-Open took from the first reading.
    imports::FileState().ImportedDiveLabel = "2005-07-14 10-20-30";
    Main().DiveStartStamp = "kept";
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 1), 1);
    EXPECT_EQ(Main().DiveStartStamp, "kept");
}

TEST_F(DiveLogImportTest, SmartTrakStartFallsBackToTheSaturationFileThenThePicker) {
    const std::string text = ReadText(std::string(PELAGOR_TEST_DATA_DIR) +
                                      "/import/divelog/SmartTrak 2005-07-14 "
                                      "10-20-30.txt");
    // 30 February is no date: refused with the date message, then the saturation file's name gives the start.
    const std::string february = WriteText(Scratch("SmartTrak 2005-02-30 10-20-30.txt"), text);
    const std::string saturation = WriteText(Scratch("2006-03-04 05-06-07 state.txt"), "x");
    profile::State().Main.ImportedProfileFile = saturation;
    {
        CollectedFindings found;
        EXPECT_EQ(ImportDiveLogFile(february, "FileTxt", 0), 1);
        ASSERT_EQ(found.Findings().size(), 1u);
        EXPECT_EQ(found.Findings()[0].Text.En, "Invalid day, month, or year.");
    }
    EXPECT_EQ(Main().DiveStartStamp, "2006-03-04 05-06-07");

    // A field that is no number gives no start either, and no conversion box: the hour ";9" is not hour 0.
    imports::FileState().ImportedDiveLabel.clear();
    {
        CollectedFindings found;
        EXPECT_EQ(ImportDiveLogFile(WriteText(Scratch("SmartTrak 2005-07-14 ;9-20-30.txt"), text), "FileTxt", 0), 1);
        EXPECT_TRUE(found.Findings().empty());
    }
    EXPECT_EQ(Main().DiveStartStamp, "2006-03-04 05-06-07");

    // Month 13 fails the field test; without a saturation file the picker gives the start and, in diagnostic
    // mode, the site pressure is asked. File-Open empties the start of the last dive before each text file.
    imports::FileState().ImportedDiveLabel.clear();
    profile::State().Main.ImportedProfileFile.clear();
    shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    chosen.DefaultStartDate = vcl::EncodeDate(2007, 8, 9);
    chosen.DefaultStartTime = vcl::EncodeTime(11, 12, 13, 0);
    std::string pickerKey;
    ShowDateTimePicker = [&pickerKey](const std::string& key, bool) { pickerKey = key; };
    shared::State().DiagnosticMode = true;
    vcl::modal::Answer(vcl::mrCancel);  // the site pressure kept
    EXPECT_EQ(ImportDiveLogFile(WriteText(Scratch("SmartTrak 2005-13-01 10-20-30.txt"), text), "FileTxt", 0), 1);
    EXPECT_EQ(pickerKey, "DataDiInizioImmersione");
    EXPECT_EQ(Main().DiveStartStamp, "2007-08-09 11-12-13");
    EXPECT_FLOAT_EQ(imports::SampleArrays().SurfacePressure, 1.033f);
}

TEST_F(DiveLogImportTest, DiverSummaryIsUnpackedOnlyWhenTheUserConfirms) {
    shared::State().DiagnosticMode = true;
    shared::State().ProgramPaths.SessionsRootFolder = root;
    const std::string file = WriteText(Scratch("Riepilogo dati dei sub.txt"), "Tempo d'immersione,m\r\n");
    vcl::modal::Answer(vcl::mrCancel);
    vcl::modal::Answer(vcl::mrCancel);  // the site pressure kept
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 1);
    EXPECT_TRUE(Phases().empty());
    EXPECT_FALSE(imports::FileState().ImportedDiveLabel.empty());  // its dive is read all the same

    imports::FileState().ImportedDiveLabel.clear();  // as File-Open does before each text file
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 1);
    EXPECT_EQ(Phases(), std::vector<std::string>{"UnpackSessionSummary"});
    EXPECT_FALSE(imports::FileState().ImportedDiveLabel.empty());
}

}  // namespace

namespace {

TEST_F(DiveLogImportTest, MissingFileIsToldInTheCurrentLanguage) {
    const Text3 expected{"Questo file \xE8 stato rinominato, spostato o cancellato.",
                         "This file have been renamed, moved or erased.",
                         "Ce fichier a \xE9t\xE9 renomm\xE9, d\xE9plac\xE9 ou effac\xE9."};
    for (int language : {0, 1, 2}) {
        shared::State().Language.LanguageIndex = language;
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        ImportDiveLogFile(Scratch("gone.txt"), "FileTxt", 0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{expected.In(language)});
    }
}

TEST_F(DiveLogImportTest, Dl7FileTheReaderRefusesGivesNoDives) {
    const std::string file = WriteText(Scratch("broken.zxl"), "FSH|nothing else\r\nZDP{\r\n|x|\r\n");
    Select().ListBox.Items().Add("a dive of an earlier file");
    CollectedFindings found;
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 0);
    EXPECT_FALSE(Staging().StagingValid);
    EXPECT_FALSE(found.Findings().empty());
    EXPECT_TRUE(Listed().empty());
}

TEST_F(DiveLogImportTest, DiveThatEndsWhenTheNextBeginsIsToldInDiagnosticMode) {
    std::string text = ReadText(Fixture("level1.zxu"));
    text +=
        "ZDH|2|2|I|Q20S|20050714102330|\r\nZDP{\r\n|0.00|0.00|\r\n|0.33|3.00|\r\n|0.67|1.00|\r\nZDP}\r\n"
        "ZDT|2|2|3.00|20050714103330|\r\n";
    const std::string file = WriteText(Scratch("clash.zxu"), text);
    shared::State().DiagnosticMode = true;
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrCancel);  // the reader's data check of the same clash, declined
    CollectedFindings reader;
    EXPECT_EQ(ImportDiveLogFile(file, "FileTxt", 0), 2);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0],
              "The end of 1\xB0 dive is inconsistent and coincide with the beginning of the next "
              "dive.\nYou must manually correct this mismatch before continuing.\nZDT|1|1|8.00|"
              "20050714102330|\nZDH|2|2|I|Q20S|20050714102330|");
    EXPECT_EQ(BoxTexts()[1].substr(0, 55), "The dives are not listed according to their actual temp");
}

// With the windows' hooks installed and the findings collected, the import opens no box: its refusal is a finding,
// its checks' outcome and its questions go to the hooks.
TEST_F(DiveLogImportTest, WithHooksAndACollectingReporterTheImportOpensNoBox) {
    std::vector<Text3> asked, told;
    imports::ImportQuestionHook() = [&asked](const Text3& q) {
        asked.push_back(q);
        return false;
    };
    imports::ImportMessageHook() = [&told](const Text3& m) { told.push_back(m); };
    {
        CollectedFindings found;
        ImportDiveLogFile(Scratch("gone.txt"), "FileTxt", 0);
        ASSERT_EQ(found.Findings().size(), 1u);
        EXPECT_EQ(found.Findings()[0].Kind, FindingKind::FailedOperation);
        EXPECT_EQ(found.Findings()[0].Text.En, "This file have been renamed, moved or erased.");
    }

    std::string text = ReadText(Fixture("level1.zxu"));
    text +=
        "ZDH|2|2|I|Q20S|20050714102330|\r\nZDP{\r\n|0.00|0.00|\r\n|0.33|3.00|\r\n|0.67|1.00|\r\nZDP}\r\n"
        "ZDT|2|2|3.00|20050714103330|\r\n";
    shared::State().DiagnosticMode = true;
    CollectedFindings reader;
    EXPECT_EQ(ImportDiveLogFile(WriteText(Scratch("clash.zxu"), text), "FileTxt", 0), 2);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].En.substr(0, 40), "The end of 1\xB0 dive is inconsistent and c");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].En.substr(0, 55), "The dives are not listed according to their actual temp");
    EXPECT_TRUE(vcl::modal::Records().empty());
}

}  // namespace
