// One diver's export at a session's close: summary lines, day forms, dive forms, XML summary and records table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DayFormFixture.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/XmlSafeText.h"
#include "research/closing/SessionExport.h"
#include "research/closing/SummaryFiles.h"
#include "research/closing/SummaryValues.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/RecordsTable.h"
#include "research/records/ResearchState.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"

using namespace dayform_test;
using namespace common;

namespace {

class SessionExport : public DayForm {
protected:
    void SetUp() override {
        DayForm::SetUp();
        session = Sessione(Sessione::OpenOnly{});
        ASSERT_TRUE(session.Loaded);
        Subacqueo d;
        plannedList = d.PlannedDivesListFile;
        surfaceList = d.SurfaceIntervalsListFile;
        recordFile = d.RecordFile;
    }

    void AddDive(const std::string& name, const std::string& date, const std::string& start, bool validated,
                 const std::string& interval = "01:30") {
        CollectedFindings quiet;
        ModuloImmersione f;
        f.SetFormFile(folder + "/" + name + ".txt");
        f.values[0] = validated ? "X" : "";
        f.values[1] = date;
        f.values[4] = interval;
        f.values[5] = start;
        f.values[17] = "EAN28";
        f.values[30] = "Stagna";
        f.values[63] = "Dolori cervicali";
        f.Save();
        WriteText(plannedList, ReadText(plannedList) + name + "\r\n");
        ++dives;
    }
    void AddDay(const std::string& day, bool validated) {
        Store(day, Complete(day, validated));
        WriteText(dayList, ReadText(dayList) + day + "\r\n");
    }
    void SetDiver(bool consent) {
        Subacqueo d;
        d.DataBlock[1] = std::to_string(dives);
        d.DataBlock[5] = consent ? "" : "1";
        d.Changed = true;
        d.Save();
    }
    void Export() {
        Subacqueo d;
        d.ExportForCentre();
    }
    std::vector<std::string> Plain(const std::string& path) const {
        std::vector<std::string> lines = Lines(path);
        for (std::string& line : lines)
            line = DeCriptoLinea(line);
        return lines;
    }
    void ResetSummaries() const {
        for (const std::string* f : {&session.DiversSummaryFile, &session.EnrolmentSummaryFile, &session.LinksFile,
                                     &session.DayFormsSummaryFile, &session.DivesSummaryFile,
                                     &session.DivesXmlSummaryFile, &session.RecordsSummaryFile})
            WriteText(*f, "");
    }

    // Makes `key` the current diver, stored with a validated day form and two dives (the second not carried
    // out when `second` is false).
    void AddStoredDiver(const std::string& key, bool consent, bool second) {
        StoreDiverNamedByKey(key);
        Subacqueo d;
        folder = d.DiverFolder;
        dayList = d.DayFormsListFile;
        plannedList = d.PlannedDivesListFile;
        dives = 0;
        AddDay("2016-02-01", true);
        AddDive("2016-02-01 10-25-00", "2016-02-01", "10:25", true, "00:00");
        AddDive("2016-02-01 14-00-00", "2016-02-01", "14:00", second);
        SetDiver(consent);
    }
    std::map<std::string, std::string> SummaryBytes() const {
        std::map<std::string, std::string> bytes;
        for (const std::string* f : {&session.DiversSummaryFile, &session.EnrolmentSummaryFile, &session.LinksFile,
                                     &session.DayFormsSummaryFile, &session.DivesSummaryFile,
                                     &session.DivesXmlSummaryFile, &session.RecordsSummaryFile})
            bytes[*f] = vcl::FileExists(*f) ? ReadText(*f) : std::string("(none)");
        return bytes;
    }

    Sessione session{Sessione::OpenOnly{}};
    std::string plannedList, surfaceList, recordFile;
    int dives = 0;
};

}  // namespace

TEST_F(SessionExport, ConsentAndNoDataToSendDecideWhatIsWrittenAndKept) {
    AddDay("2016-02-01", true);
    AddDive("2016-02-01 10-25-00", "2016-02-01", "10:25", true);
    const struct {
        bool consent, noData;
        int lines;  // the lines each summary of the diver gains
    } cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 1}, {false, true, 0}};
    for (const auto& c : cases) {
        ResetSummaries();
        SetDiver(c.consent);
        research::State().Export.NoDataToSend = c.noData;
        Export();
        for (const std::string* f :
             {&session.DiversSummaryFile, &session.EnrolmentSummaryFile, &session.DayFormsSummaryFile,
              &session.DivesSummaryFile, &session.RecordsSummaryFile}) {
            EXPECT_EQ(vcl::FileExists(*f), !c.noData) << *f << " " << c.consent;
            if (!c.noData) {
                EXPECT_EQ(Lines(*f).size(), static_cast<std::size_t>(c.lines)) << *f << " " << c.consent;
            }
        }
        EXPECT_EQ(vcl::FileExists(session.LinksFile), !c.noData);
        // The XML summary has no consent test and is never deleted here.
        EXPECT_EQ(Lines(session.DivesXmlSummaryFile).size(), 81U) << c.consent << c.noData;
        EXPECT_EQ(research::State().Export.ExportedDives, 1);
    }
}

TEST_F(SessionExport, EnrolmentLineWithAndWithoutTheDiverSummary) {
    SetDiver(true);
    Export();
    ASSERT_EQ(Lines(session.DiversSummaryFile).size(), 1U);
    EXPECT_EQ(Lines(session.EnrolmentSummaryFile), Lines(session.DiversSummaryFile));
    std::string stored;
    ReadRecordText(recordFile, RecordTake::AllLines, stored);
    const std::string plain = DeCriptoLinea(stored);
    EXPECT_EQ(Plain(session.DiversSummaryFile)[0], plain);

    ResetSummaries();
    vcl::DeleteFile(session.DiversSummaryFile);
    Export();
    ASSERT_EQ(Lines(session.EnrolmentSummaryFile).size(), 1U);
    EXPECT_EQ(Lines(session.EnrolmentSummaryFile)[0], StripQuotesAndTabs(plain));
    EXPECT_NE(Lines(session.EnrolmentSummaryFile)[0].find('\xA7'), std::string::npos);
}

TEST_F(SessionExport, DiveCountZeroRunsOnlyTheSummaryAndDaySteps) {
    AddDay("2016-02-01", false);
    AddDive("2016-02-01 10-25-00", "2016-02-01", "10:25", true);
    dives = 0;
    SetDiver(true);
    research::State().Export.MainCaption = "Pelagor";
    Export();
    EXPECT_EQ(research::State().Export.MainCaption, "Pelagor");
    EXPECT_EQ(Lines(session.DivesSummaryFile).size(), 0U);
    EXPECT_EQ(Lines(session.DivesXmlSummaryFile).size(), 0U);
    EXPECT_EQ(Lines(session.RecordsSummaryFile).size(), 0U);
    // The day form's empty mark goes out as "X".
    ASSERT_EQ(Plain(session.DayFormsSummaryFile).size(), 1U);
    EXPECT_EQ(Plain(session.DayFormsSummaryFile)[0].substr(0, kKey.size() + 19),
              "\"" + kKey + "\"\t\"X\"\t\"2016-02-01\"");
    Subacqueo d;
    EXPECT_EQ(d.values[21], "");
}

TEST_F(SessionExport, DivesAreExportedSavedAndTheDiverKeepsHisLastDive) {
    AddDay("2016-02-01", true);
    AddDive("2016-02-01 10-25-00", "2016-02-01", "10:25", true, "00:00");
    AddDive("2016-02-01 14-00-00", "2016-02-01", "14:00", false);
    SetDiver(true);
    research::State().Export.MainCaption = "Pelagor";
    Export();
    EXPECT_EQ(research::State().Export.MainCaption, "Pelagor");
    EXPECT_EQ(research::State().Export.ExportedDives, 1);
    const std::vector<std::string> summary = Plain(session.DivesSummaryFile);
    ASSERT_EQ(summary.size(), 1U);
    const std::string head = "\"" + kKey + "\"\t\"2016-02-01T10:25:00 00 00,00 N 000 00,00 E " + kKey + "\"\t";
    EXPECT_EQ(summary[0].substr(0, head.size()), head);
    // Both forms were saved with the session text in their Doppler notes; each is listed once, also when the
    // export runs again.
    Export();
    EXPECT_EQ(Lines(surfaceList), (std::vector<std::string>{"2016-02-01 10-25-0000:00", "2016-02-01 14-00-0001:30"}));
    const Subacqueo d;
    EXPECT_EQ(d.values[21], "01-02-2016");
    EXPECT_EQ(d.values[22], "14:00");
}

// A planned dive's form holds the partial pressure with a point, an imported one with a comma: the
// summary's columns hold the comma for both, as the records table codes it.
TEST_F(SessionExport, EachDecimalColumnHoldsTheComma) {
    AddDay("2016-02-01", true);
    AddDive("2016-02-01 10-25-00", "2016-02-01", "10:25", true, "00:00");
    AddDive("2016-02-01 14-00-00", "2016-02-01", "14:00", true);
    const char* const marks[] = {"1.4", "1,4"};
    for (int k = 0; k < 2; ++k) {
        CollectedFindings quiet;
        ModuloImmersione f;
        f.SetFormFile(folder + (k == 0 ? "/2016-02-01 10-25-00.txt" : "/2016-02-01 14-00-00.txt"));
        f.Load();
        f.values[18] = marks[k];
        f.values[31] = "6.5 kg";
        f.Save();
    }
    SetDiver(true);
    Export();
    const std::vector<std::string> summary = Plain(session.DivesSummaryFile);
    ASSERT_EQ(summary.size(), 2U);
    for (int k = 0; k < 2; ++k) {
        const std::vector<std::string> v = research::SummaryValues(summary[static_cast<std::size_t>(k)]);
        ASSERT_GT(v.size(), 33U);
        // Value n of the form stands at n + 1, after the key and the dive stamp.
        EXPECT_EQ(v[19], "1,4") << k;
        EXPECT_EQ(v[32], "6,5 kg") << k;
    }
}

TEST_F(SessionExport, RecordsTableRowsAreWholeOrNotWritten) {
    AddDay("2016-02-01", true);
    AddDay("2016-02-02", true);
    AddDive("2016-02-01 10-25-00", "2016-02-01", "10:25", true);
    AddDive("2016-02-02 10-25-00", "2016-02-02", "10:25", true);
    SetDiver(true);
    // The second day's form lost all but its first values (a damaged file): the dive's problem boxes fall past
    // the last position, so its row cannot have 225 columns.
    RecordValues damaged = Complete("2016-02-02", true);
    WriteText(FormOf("2016-02-02"), CriptoLinea(BuildRecordLine(damaged, 3, RecordLineForm::Quoted)) + "\r\n");
    CollectedFindings found;
    Export();
    const std::vector<std::string> rows = Plain(session.RecordsSummaryFile);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), '\xA7'), 224);
    EXPECT_EQ(rows[0].substr(0, 11),
              "\xA7"
              "ALFA BETA\xA7");
    EXPECT_EQ(research::State().Export.RowsRefused, 1);
    EXPECT_TRUE(std::any_of(found.Findings().begin(), found.Findings().end(), [](const Finding& f) {
        return f.Text.En.find("instead of 225 and was not written") != std::string::npos;
    }));
}

// A closing exports all its divers in one batch, each summary read once and written once after the last diver:
// the bytes are those of each diver's export in turn reading, extending and writing back every summary.
TEST_F(SessionExport, OneBatchForAllDiversWritesWhatEachDiverInTurnWrote) {
    const std::string keys[] = {kA, kB, kC};
    for (int i = 0; i < 3; ++i)
        AddStoredDiver(keys[i], i != 1, i != 2);
    // Summaries as a closing may find them: line ends of other systems, a last line without its end.
    WriteText(session.DiversSummaryFile, "");
    WriteText(session.EnrolmentSummaryFile, "\"iscritto\"\n\"altro\"");
    WriteText(session.DayFormsSummaryFile, "");
    WriteText(session.DivesSummaryFile, "\"riga\"\r\"altra\"\r\n");
    WriteText(session.DivesXmlSummaryFile, "<Immersione>\r\n<Localita>Elba</Localita>\n</Immersione>");
    WriteText(session.RecordsSummaryFile, "\"record\"\r\n\r\n");
    namespace fs = std::filesystem;
    const fs::path user = vcl::NativePath(Scratch("user")), kept = vcl::NativePath(Scratch("kept"));
    fs::copy(user, kept, fs::copy_options::recursive);

    for (const std::string& key : keys) {
        shared::State().CurrentDiverSlots.DiverKey = key;
        Export();
    }
    const std::map<std::string, std::string> inTurn = SummaryBytes();
    EXPECT_EQ(Plain(session.DivesSummaryFile).size(), 2U + 2 + 0 + 1);
    EXPECT_EQ(Lines(session.DivesXmlSummaryFile).size(), 3U + 81 * 5);

    fs::remove_all(user);
    fs::copy(kept, user, fs::copy_options::recursive);
    {
        research::SummaryBatch batch;
        for (const std::string& key : keys) {
            shared::State().CurrentDiverSlots.DiverKey = key;
            Export();
            // Nothing is written before the batch is.
            EXPECT_EQ(ReadText(session.DivesSummaryFile), "\"riga\"\r\"altra\"\r\n");
        }
        EXPECT_EQ(batch.Write(), "");
    }
    EXPECT_EQ(SummaryBytes(), inTurn);
}

// The batch keeps the bytes of a summary read back by each diver's export: a line end inside one diver's line
// became a CR LF when the next diver read the summary, and stays as it was in the last diver's.
TEST_F(SessionExport, ABatchCutsEachDiversLinesAsTheNextDiversReadingDid) {
    const struct {
        std::vector<std::vector<std::string>> appends;
        const char* bytes;
    } cases[] = {
        {{{"a\rb"}}, "start\r\na\rb\r\n"},
        {{{"a\rb"}, {"c\nd"}}, "start\r\na\r\nb\r\nc\nd\r\n"},
        {{{}, {"x"}, {}}, "start\r\nx\r\n"},
    };
    for (const auto& c : cases) {
        const std::string file = WriteText(Scratch("riepilogo.txt"), "start");
        research::SummaryBatch batch;
        for (const std::vector<std::string>& lines : c.appends) {
            ASSERT_EQ(batch.Take(file), research::SummaryRead::Ready);
            batch.Append(file, lines);
        }
        EXPECT_EQ(batch.Take(Scratch("none.txt")), research::SummaryRead::Missing);
        EXPECT_EQ(batch.Write(), "");
        EXPECT_EQ(ReadText(file), c.bytes);
        EXPECT_FALSE(vcl::FileExists(Scratch("none.txt")));
    }
}
