#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "profile/computation/ProfileState.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

namespace {

const std::string Fixtures = std::string(PELAGOR_TEST_DATA_DIR) + "/import/roads/";

class CsvExportImport : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        common::shared::State().Language.LanguageIndex = 1;
        imports::SelectForm = new imports::TSelectForm;
        list = Fixtures + "Logbook.CSV";
        // Stands for the dive-computer decoder: the dive on line n of the fixture's list has the key 10 + n.
        imports::RoadHooks().DecodeSelectedDive = [this](int position) {
            decoded.push_back(position);
            imports::DecodedValues().DateTimeText = "2016-02-01 09-05-00";
            imports::DecodedValues().DiveSamplingInterval = interval;
            imports::DecodedValues().DiveTankVolume = 10;
            imports::DecodedValues().DiveTankPressures = {210, 60};
            imports::DecodedValues().OxygenPercent = 21;  // the line's "Oxygen Percent": air
            return 10 + position;
        };
    }
    void TearDown() override {
        delete imports::SelectForm;
        imports::SelectForm = nullptr;
        PelagorTest::TearDown();
    }
    // The list window: its caption is checked, then line `line` (0-based, none when negative) is selected.
    void ExpectListWindow(const std::string& caption, int line) {
        vcl::modal::Script([=, this](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, imports::SelectForm);
            EXPECT_EQ(imports::SelectForm->Caption(), caption);
            if (line >= 0)
                imports::SelectForm->ListBox.SetSelected(line, true);
            return vcl::mrOk;
        });
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }
    // A copy of the fixture pair in the scratch folder, under `name` (the profile file only when asked).
    std::string CopyPair(const std::string& name, const std::string& listBytes, bool withProfile = true) {
        if (withProfile)
            WriteText(Scratch(name + "$PRO.CSV"), ReadText(Fixtures + "Logbook$PRO.CSV"));
        return WriteText(Scratch(name + ".CSV"), listBytes);
    }

    std::string list;
    std::vector<int> decoded;
    std::int16_t interval = 20;  // the decoded line's sampling interval
};

}  // namespace

TEST_F(CsvExportImport, TheListerBuildsTheChosenDiveFromItsSegmentsInTheProfileFile) {
    ExpectListWindow("List of 2 dives in the file Logbook.CSV", 1);
    EXPECT_EQ(imports::ListCsvExportDives(list), 1);
    EXPECT_EQ(imports::SelectForm->ListBox.Items()[1], "Dive 8 2016-  Dive 2");
    // The window decodes what it shows; the record is built from the dive decoded once it has closed.
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.front(), 1);
    EXPECT_EQ(decoded.back(), 2);
    EXPECT_EQ(imports::MainOpenDialog().FileName, list);
    const imports::ImportFileState& s = imports::FileState();
    EXPECT_EQ(s.ImportExtensionKey, "CSV");
    EXPECT_EQ(s.SelectedDiveNumber, 2);
    // The state now describes the profile file, and the record holds dive 12's four segments.
    EXPECT_EQ(s.ImportDiveCount, 8);
    EXPECT_EQ(imports::SampleArrays().SampleCount, 4);
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 18.0f);
    EXPECT_EQ(s.StagedGfsRecord.Number_of_samplings, 6);
    // The record starts at the surface before the first segment, which keeps its 4 m; the dive's export ends at
    // 3 m: that last segment keeps its depth, and the closing sample after it is at the surface.
    const profile::GfsRecord& r = s.StagedGfsRecord;
    const auto raw = [&](long double metres) {
        return imports::RawCount(r, 1, (metres + 0.001L) * 0.1L * imports::SampleArrays().WaterSpecificWeight + 1.033f);
    };
    EXPECT_EQ(r.Samples[1][0], imports::RawCount(r, 1, 1.033f));
    EXPECT_EQ(r.Samples[1][1], raw(4));
    EXPECT_EQ(r.Samples[1][2], raw(18));
    EXPECT_EQ(r.Samples[1][3], raw(9));
    EXPECT_EQ(r.Samples[1][4], raw(3));
    EXPECT_EQ(r.Samples[1][5], r.Samples[1][0]);
    // The decoded line's sampling interval and tank reach the record.
    EXPECT_FLOAT_EQ(s.StagedGfsRecord.Interval_between_samplings_seconds, 20);
    EXPECT_FLOAT_EQ(s.StagedGfsRecord.Inner_volume_of_bottles_liters, 10);
    EXPECT_EQ(s.ProfileReadyMark, 1);
    EXPECT_EQ(s.ImportedDiveLabel, "2016-02-01 09-05-00");
    EXPECT_EQ(imports::TextFormCaption(), "Data of dive 12");
    EXPECT_EQ(imports::TextFormText().Lines()[0], "Number of Bytes load: " + std::to_string(s.ImportFileSize));
    EXPECT_EQ(imports::TextFormText().Lines()[3], "Name of file: 2016-02-01 09-05-00");
    EXPECT_EQ(imports::MainProgressBar().Max(), static_cast<int>(ReadText(list).size()));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CsvExportImport, ASingleDiveIsListedByTheListerButTakenAtOnceByFileOpen) {
    const std::string oneLine = "11,\"Dive 7\",\"2016-01-31\",\"10:30:00\",1,7,2400\r\n";
    const std::string one = CopyPair("One", oneLine);
    ExpectListWindow("List of 1 dives in the file One.CSV", -1);
    EXPECT_EQ(imports::ListCsvExportDives(one), 1);
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.back(), 1);

    decoded.clear();
    imports::FileState().ImportFileSize = static_cast<std::int32_t>(oneLine.size());
    imports::FileOpenCsvExportBranch(oneLine, one);
    EXPECT_EQ(decoded, std::vector<int>{1});
    EXPECT_EQ(imports::FileState().ProfileReadyMark, 1);
    EXPECT_EQ(imports::SampleArrays().SampleCount, 4);
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 12.5f);
}

TEST_F(CsvExportImport, ALineWhoseSamplingIntervalNoRecordMayHoldIsRefusedBeforeItsRecordIsBuilt) {
    const std::string oneLine = "11,\"Dive 7\",\"2016-01-31\",\"10:30:00\",1,7,2400\r\n";
    const std::string one = CopyPair("One", oneLine);
    imports::MainOpenDialog().FileName = one;
    // No value and a value the decoder read as 0 alike, a negative one, one over an hour, the 16-bit limit.
    for (std::int16_t bad : {0, -5, 3601, 32767}) {
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        interval = bad;
        imports::FileState().ProfileReadyMark = 1;
        imports::FileState().ImportFileSize = static_cast<std::int32_t>(oneLine.size());
        imports::FileOpenCsvExportBranch(oneLine, one);
        EXPECT_EQ(imports::FileState().ProfileReadyMark, 0) << bad;
        EXPECT_EQ(Messages(), std::vector<std::string>{"The dive 11 has a sampling interval of " + std::to_string(bad) +
                                                       " seconds, allowed 0.01 to 3600 seconds: the dive is not "
                                                       "imported."})
            << bad;
    }
    // The limits themselves are dives.
    for (std::int16_t good : {1, 3600}) {
        vcl::modal::ClearRecords();
        interval = good;
        imports::FileOpenCsvExportBranch(oneLine, one);
        EXPECT_EQ(imports::FileState().ProfileReadyMark, 1) << good;
        EXPECT_FLOAT_EQ(imports::FileState().StagedGfsRecord.Interval_between_samplings_seconds, good);
        EXPECT_TRUE(Messages().empty()) << good;
    }
}

TEST_F(CsvExportImport, TheListerRefusesWhatIsNoDiveList) {
    struct Case {
        std::string file;
        std::vector<std::string> messages;
    } cases[] = {
        // The profile file itself: nothing at all.
        {Fixtures + "Logbook$PRO.CSV", {}},
        // A lower-case extension is a CSV logbook, not this export: read and left.
        {WriteText(Scratch("Logbook.csv"), ReadText(list)), {}},
        {Scratch("Gone.CSV"), {"These file have been renamed, moved or erased, it eliminates it of the list."}},
    };
    for (const Case& c : cases) {
        vcl::modal::ClearRecords();
        for (std::size_t k = 0; k < c.messages.size(); ++k)
            vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(imports::ListCsvExportDives(c.file), 0) << c.file;
        EXPECT_EQ(Messages(), c.messages) << c.file;
        EXPECT_TRUE(decoded.empty()) << c.file;
    }
}

TEST_F(CsvExportImport, AMissingProfileFileIsToldByTheDiveListsNameAlsoInABatchConversion) {
    const std::string bytes = ReadText(list);
    const std::string alone = CopyPair("Alone", bytes, false);
    ExpectListWindow("List of 2 dives in the file Alone.CSV", 0);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(imports::ListCsvExportDives(alone), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"The file Alone.CSV\nit does not contain dive profiles."});

    // In a batch conversion File-Open shows no list and takes the preset dive, but still tells the missing file.
    vcl::modal::ClearRecords();
    decoded.clear();
    imports::State().BatchConversionActive = true;
    imports::FileState().BatchDiveNumber = 2;
    imports::MainOpenDialog().FileName = alone;
    common::shared::State().Language.LanguageIndex = 2;
    vcl::modal::Answer(vcl::mrOk);
    imports::FileOpenCsvExportBranch(bytes, alone);
    EXPECT_EQ(decoded, std::vector<int>{2});
    EXPECT_EQ(Messages(), std::vector<std::string>{"Le fichier Alone.CSV\nne contient pas de profils de plongée."});
    EXPECT_EQ(imports::FileState().ProfileReadyMark, 0);
}

TEST_F(CsvExportImport, OnlyFileOpenTakesThePendingSaturationStateAsTheInitialValues) {
    const std::string stateFile = WriteText(documentsDir + "/state.txt", "1.2\r\n1.03\r\n0.5\t\r\n");
    profile::State().SeriesFiles.SaturationStateFile = stateFile;
    const std::string bytes = ReadText(list);

    ExpectListWindow("List of 2 dives in the file Logbook.CSV", 0);
    imports::ListCsvExportDives(list);
    EXPECT_EQ(imports::FileState().StagedGfsRecord.Initial_ValueM[0][0], 0.0f);

    ExpectListWindow("List of 2 dives in the file Logbook.CSV", 0);
    imports::MainOpenDialog().FileName = list;
    imports::FileOpenCsvExportBranch(bytes, list);
    const profile::GfsRecord& r = imports::FileState().StagedGfsRecord;
    EXPECT_NEAR(r.Initial_Value0, 1.2 - 1.033, 1e-6);
    EXPECT_EQ(r.Initial_ValueM[0][0], 0.5f);
    EXPECT_EQ(imports::FileState().ProfileReadyMark, 1);
}
