/*
 * Exercises ShowSelectedDive, which takes a list position, clears what the previous dive left in
 * the summary pane, profile tables and decoded values, and passes the chosen dive to the import
 * that fits the file's extension key. The tests write a small file and fill the offset, length and
 * list map tables by hand, since a memory log or CSV record is located through them. Results are
 * read from the return value, the summary lines and the global import and profile state. Problems
 * surface as message boxes or through a reporter installed for the scope of a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MemoryLogRecord.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectedDive.h"
#include "import/windows/DL7Form.h"
#include "import/windows/SelectForm.h"
#include "profile/computation/ProfileState.h"
#include "support/fixture.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace imports;
using namespace logtest;

namespace {

// Returns a reference to the global tables, so reads made after a call see what that call left.
const DiveComputerTensions& Tensions() {
    return profile::State().DiveComputerTensions;
}

// Fills the pane, both tables and the pressures with leftovers of an earlier dive, so a test can
// tell values that were cleared from values that were not touched.
class SelectedDiveTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        vcl::SetDecimalSeparator(',');
        form = std::make_unique<TSelectForm>();
        // The fixture owns the window and the global pointer only borrows it, which is why
        // TearDown empties the pointer before releasing the window.
        SelectForm = form.get();
        SelectForm->RichEditSelect.Lines().Clear();
        SelectForm->RichEditSelect.Lines().Add("previous dive");
        // ShowSelectedDive does nothing while this is false, so it is a precondition for the tests
        // that expect a dive.
        imports::State().ImportFileAccepted = true;
        profile::State().DiveComputerTensions.Table8.fill(1.0f);
        profile::State().DiveComputerTensions.Table10.fill(1.0f);
        DecodedValues().DiveTankPressures = {180, 60};
    }
    void TearDown() override {
        // Set by the one test that creates the DL7 window; for the others the pointer is null and
        // the delete has no effect.
        delete DL7Form;
        DL7Form = nullptr;
        SelectForm = nullptr;
        form.reset();
        PelagorTest::TearDown();
    }

    // A memory log of a 12-byte header, the records and two closing bytes; the tables list them in order.
    void WriteLog(const std::string& name, const std::vector<std::string>& records) {
        std::string bytes(12, '\0');
        ImportFileState& fs = FileState();
        // The key is the last three characters in the case given, so "dives.LOG" and "dives.log"
        // give different keys. The name must have at least three characters.
        fs.ImportExtensionKey = name.substr(name.size() - 3);
        for (std::size_t i = 0; i < records.size(); ++i) {
            // The offset is taken before the record is appended. With a first record of 18 bytes,
            // the offsets are 12 and 12 + 18 = 30. The tables are filled from index 1, matching
            // list positions.
            fs.Tables.DiveStartOffsets[i + 1] = static_cast<std::int32_t>(bytes.size());
            fs.Tables.DiveLengths[i + 1] = static_cast<std::int32_t>(records[i].size());
            // Position and record number start out equal; a test that needs another order changes
            // the map afterwards.
            fs.Tables.ListToDiveMap[i + 1] = static_cast<std::int32_t>(i + 1);
            bytes += records[i];
        }
        MainOpenDialog().FileName = WriteText(Scratch(name), bytes + std::string(2, '\0'));
    }
    std::vector<std::string> Summary() const {
        std::vector<std::string> lines;
        for (int i = 0; i < SelectForm->RichEditSelect.Lines().Count(); ++i)
            lines.push_back(SelectForm->RichEditSelect.Lines()[i]);
        return lines;
    }

    std::unique_ptr<TSelectForm> form;
};

}  // namespace

// A valid log is in place, so the unset acceptance flag is the only thing that stops the call. It
// must return before clearing anything, which the leftovers and the ready mark show.
TEST_F(SelectedDiveTest, NothingHappensWhileNoFileIsListed) {
    WriteLog("dives.log", {LogRecord{}.Bytes()});
    imports::State().ImportFileAccepted = false;
    FileState().ProfileReadyMark = 1;
    EXPECT_EQ(ShowSelectedDive(1), 0);
    EXPECT_EQ(Summary(), std::vector<std::string>{"previous dive"});
    EXPECT_EQ(Tensions().Table8[0], 1.0f);
    EXPECT_EQ(Tensions().Table10[5], 1.0f);
    EXPECT_EQ(DecodedValues().DiveTankPressures, (std::array<float, 2>{180, 60}));
    EXPECT_EQ(FileState().ProfileReadyMark, 1);
    EXPECT_TRUE(UnsetHookCalls().empty());
}

TEST_F(SelectedDiveTest, EachKindTakesItsRoad) {
    // The dive-log import reads into the DL7 window's buffer. Each import tells in its own words that the file
    // is gone, which shows the road and that it was called as its kind.
    vcl::Application().CreateForm(DL7Form);
    const std::string diveLogGone = "Questo file \xE8 stato rinominato, spostato o cancellato.";
    const std::string xmlGone = "Questo file \xE8 stato rinominato, spostato o cancellato, eliminalo dell'elenco.";
    const struct {
        const char* key;
        const std::string* box;  // the message of the import it reaches, or none
    } cases[] = {
        {"txt", &diveLogGone}, {"ZXL", &diveLogGone}, {"csv", &diveLogGone}, {"xml", &xmlGone},
        {"XML", &xmlGone},     {"Log", nullptr},      {"Csv", nullptr},      {"Xml", nullptr},
    };
    // Letter case matters: "xml" and "XML" both reach the XML import, but "Xml" reaches none and
    // raises no box. The clearing and the caption come even then, so they do not depend on finding
    // an import.
    for (const auto& k : cases) {
        vcl::modal::ClearRecords();
        if (k.box)
            vcl::modal::Answer(vcl::mrOk);
        // The round before emptied the pane, so the leftover line is put back to keep the check
        // meaningful.
        SelectForm->RichEditSelect.Lines().Add("previous dive");
        MainOpenDialog().FileName = Scratch("gone.txt");
        FileState().ImportExtensionKey = k.key;
        FileState().SelectedDiveNumber = 2;
        FileState().ProfileReadyMark = 1;
        // The caption names the first and last byte of the dive: offset 40 and length 10 give 40
        // to 40 + 10 - 1 = 49.
        FileState().Tables.DiveStartOffsets[2] = 40;
        FileState().Tables.DiveLengths[2] = 10;
        EXPECT_EQ(ShowSelectedDive(2), 0) << k.key;
        ASSERT_EQ(vcl::modal::Records().size(), k.box ? 1u : 0u) << k.key;
        if (k.box) {
            EXPECT_EQ(vcl::modal::Records()[0].text, *k.box) << k.key;
        }
        EXPECT_TRUE(Summary().empty()) << k.key;
        EXPECT_EQ(FileState().ProfileReadyMark, 0) << k.key;
        EXPECT_EQ(Tensions().Table8[0], 0.0f);
        EXPECT_EQ(Tensions().Table10[5], 0.0f);
        EXPECT_EQ(DecodedValues().DiveTankPressures, (std::array<float, 2>{0, 0}));
        EXPECT_EQ(TextFormCaption(), "Dati contenuti nel profilo da offset 40 a 49");
    }

    // The XML import decodes the dive at the chosen position, whatever it returns.
    MainOpenDialog().FileName = std::string(PELAGOR_TEST_DATA_DIR) + "/import/xml/two_dives.xml";
    FileState().ImportExtensionKey = "xml";
    // The return value is 0 although the dive was decoded, so for this kind 0 must not be read as
    // a failure.
    EXPECT_EQ(ShowSelectedDive(2), 0);
    EXPECT_EQ(Summary(), (std::vector<std::string>{"Data: 01/04/2016", "Ora: 08:05",
                                                   "Luogo: Lat 0  0  0.00 N-Lon  0  0  0.00 E"}));
}

TEST_F(SelectedDiveTest, ATextOrXmlImportWithoutAChosenDiveSaysSo) {
    // The notice depends on this number and not on the position passed, which is 1 in both calls.
    FileState().SelectedDiveNumber = 0;
    shared::State().Language.LanguageIndex = 1;
    // An empty file: no import has anything to say about it.
    MainOpenDialog().FileName = WriteText(Scratch("empty.txt"), "");
    const struct {
        const char* key;
        const char* notice;
    } cases[] = {
        {"TXT", "No dive profile into this file txt or the file is damage."},
        {"xml",
         "These file xml seem to be file not containing or more profiles of dive, or the file same are "
         "damaged."},
    };
    for (const auto& k : cases) {
        vcl::modal::ClearRecords();
        FileState().ImportExtensionKey = k.key;
        vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(ShowSelectedDive(1), 0);
        ASSERT_EQ(vcl::modal::Records().size(), 1u);
        EXPECT_EQ(vcl::modal::Records()[0].text, k.notice);
    }
}

TEST_F(SelectedDiveTest, AMemoryLogDiveIsFoundThroughTheListMap) {
    LogRecord first, third;
    first.Place = "Primo";
    third.Place = "Terzo";
    third.Profile = ProfileBlock(22, 1, {64, 128, 96});
    const std::string thirdBytes = third.Bytes();
    // The last four bytes of the third dive are credited to it from a record the scan did not list.
    WriteLog("dives.LOG", {first.Bytes(), LogRecord{}.Bytes(), thirdBytes.substr(0, thirdBytes.size() - 4),
                           thirdBytes.substr(thirdBytes.size() - 4)});
    ImportFileState& fs = FileState();
    fs.Tables.DiveLengthExtras[3] = 4;
    // Sends list position 2 to record 3, so reading the record at the position itself would give
    // the wrong place name.
    fs.Tables.ListToDiveMap[2] = 3;
    const std::int32_t offset = fs.Tables.DiveStartOffsets[3];

    // The result is the mapped record number, 3, and not the list position asked for.
    EXPECT_EQ(ShowSelectedDive(2), 3);
    EXPECT_EQ(fs.DecoderCursor, offset);
    EXPECT_EQ(fs.CurrentDiveOffset, offset);
    EXPECT_EQ(fs.CurrentDiveLength, static_cast<std::int32_t>(thirdBytes.size()));
    EXPECT_EQ(TextFormCaption(), "Dati contenuti nel profilo da offset " + vcl::IntToStr(offset) + " a " +
                                     vcl::IntToStr(offset + static_cast<int>(thirdBytes.size()) - 1));
    const std::vector<std::string> lines = Summary();
    // Guards the reads at index 2 and 18 below.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[2], "Luogo: Terzo");
    EXPECT_EQ(lines[18], "Tipo del computer: Aladin Air");
    EXPECT_EQ(imports::State().Main.CurrentDiveValues[ImmCorStrOraEntrata], "10:30");
    EXPECT_EQ(imports::State().Main.DiveStartStamp, "1999-12-07 10-30-00");
    EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(dl7::ComputerModelText), "Aladin Air");
    EXPECT_EQ(DecodedValues().DecodedPlaceName, "Terzo");
    EXPECT_EQ(DecodedValues().DiveTankPressures, (std::array<float, 2>{200, 50}));
    EXPECT_EQ(SampleArrays().SampleCount, 3);
    EXPECT_FLOAT_EQ(SampleArrays().MaxDepth, 20.0f);
    EXPECT_FLOAT_EQ(Tensions().Table8[0], 1.033f);
    EXPECT_NEAR(Tensions().Table8[2], 0.78 * 1.033, 1e-6);
    EXPECT_EQ(Tensions().Table10[5], 0.0f);
}

TEST_F(SelectedDiveTest, ADiveBeyondItsFileOrRecordIsRefusedWithAMessage) {
    LogRecord r;
    const std::string bytes = r.Bytes();
    std::vector<Finding> findings;
    // The collector writes into findings by reference, so findings is declared first and outlives
    // it.
    ScopedReporter collect([&findings](const Finding& f) { findings.push_back(f); });

    WriteLog("dives.log", {bytes});
    // The file holds two closing bytes after the record, so an extra of 5 reaches three bytes
    // beyond its end.
    FileState().Tables.DiveLengthExtras[1] = 5;  // past the file's last byte
    EXPECT_EQ(ShowSelectedDive(1), 0);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text.En,
              "The dive 1 goes beyond the end of the file or of its record: the file is damaged and the dive is "
              "not imported.");
    // The length is refused before decoding starts, but the pane has already been cleared, so the
    // earlier dive is not left on show.
    EXPECT_TRUE(Summary().empty());

    // A record whose texts claim more than it holds.
    WriteLog("dives.log", {bytes.substr(0, 30)});
    // WriteLog does not touch the extras, so the 5 from the first case has to be taken back.
    FileState().Tables.DiveLengthExtras[1] = 0;
    EXPECT_EQ(ShowSelectedDive(1), 0);
    EXPECT_EQ(findings.size(), 2u);
    EXPECT_EQ(Summary().size(), 11u);  // up to the maximum depth
    // The cursor remains at the start of the record, right after the 12-byte header.
    EXPECT_EQ(FileState().DecoderCursor, 12);

    // Positions outside the list and a vanished file give no dive and no message.
    EXPECT_EQ(ShowSelectedDive(0), 0);
    EXPECT_EQ(ShowSelectedDive(70000), 0);
    // A map entry of 0 means the position has no dive; it is set back to 1 below so that the
    // vanished file is the sole cause in the last call.
    FileState().Tables.ListToDiveMap[1] = 0;
    EXPECT_EQ(ShowSelectedDive(1), 0);
    FileState().Tables.ListToDiveMap[1] = 1;
    MainOpenDialog().FileName = Scratch("gone.log");
    EXPECT_EQ(ShowSelectedDive(1), 0);
    EXPECT_EQ(findings.size(), 2u);
}

// While File-Open holds the file it read, the chosen dive's record is cut from those bytes, not read again:
// a file changed or gone since gives the dive as it was read; a record past the bytes held is refused.
TEST_F(SelectedDiveTest, ARecordOfTheFileFileOpenHoldsIsCutFromItsBytes) {
    LogRecord r;
    r.Place = "Letto";
    WriteLog("dives.log", {r.Bytes()});
    ImportFileState& fs = FileState();
    const std::string file = MainOpenDialog().FileName;
    // The held bytes stand for the file of this name, so the name must be that of the file chosen
    // in the dialog.
    fs.HeldFileName = file;
    fs.HeldFileBytes = ReadText(file);
    // With the file on disk emptied, the place name can come only from the held bytes.
    WriteText(file, "");
    EXPECT_EQ(ShowSelectedDive(1), 1);
    EXPECT_EQ(DecodedValues().DecodedPlaceName, "Letto");
    // Counts the bytes of the record, without the header and closing bytes also held.
    EXPECT_EQ(fs.ImportBytesRead, static_cast<std::int32_t>(r.Bytes().size()));

    std::vector<Finding> findings;
    ScopedReporter collect([&findings](const Finding& f) { findings.push_back(f); });
    // Leaves 8 bytes after the 12-byte header, too few for the record, so the held bytes are
    // measured and not the length of the file on disk.
    fs.HeldFileBytes.resize(20);
    EXPECT_EQ(ShowSelectedDive(1), 0);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Text.En.rfind("The dive 1 goes beyond the end of the file", 0), 0u);
}

// The upper-case key leads to the CSV line decoder, whereas "csv" goes to the dive-log import in
// the test of the kinds. The result is 42, the first field of the line, and not the list position
// 2.
TEST_F(SelectedDiveTest, ACsvExportLineGoesToItsDecoder) {
    const std::string first = "11,1,\"01/01/2009\",";
    WriteLog("dives.CSV", {first, "42,7,\"21/07/2009\",\"10:30\","});
    EXPECT_EQ(ShowSelectedDive(2), 42);
    EXPECT_EQ(Summary(), (std::vector<std::string>{"Data:  \"21/07/2009\"", "Ora:  \"10:30\""}));
    EXPECT_EQ(imports::State().Main.DiveStartStamp, "2009-07-21 10-30-00");
    // The first line has 18 bytes, so the second begins at 12 + 18 = 30.
    EXPECT_EQ(FileState().DecoderCursor, static_cast<std::int32_t>(12 + first.size()));
}
