// The Doppler data of a dive without the window: the marker rule and the dive-form store, the row rules, the
// caption summary, the evaluation files and the decompression-sickness report in the comment.
#include <gtest/gtest.h>

#include <map>

#include "common/Reporter.h"
#include "observations/Doppler.h"
#include "observations/DopplerEvaluation.h"
#include "observations/DopplerReport.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace observations;

namespace {

class DopplerTest : public PelagorTest {};

// Stands in for the dive form: its values by number.
class FormStandIn : public DopplerDiveFormValues {
public:
    std::map<int, std::string> Form, Block;
    // A number that was never set reads as empty text. The lookup uses count and at, so reading
    // adds no entry and the maps hold just what a test or the store wrote, which the size check on
    // Block relies on.
    std::string FormValue(int i) const override { return Form.count(i) ? Form.at(i) : std::string(); }
    void SetFormValue(int i, const std::string& t) override { Form[i] = t; }
    std::string DataBlockValue(int i) const override { return Block.count(i) ? Block.at(i) : std::string(); }
    void SetDataBlockValue(int i, const std::string& t) override { Block[i] = t; }
};

TEST_F(DopplerTest, GradeFollowsTheValueWhenTheValueFieldIsLeft) {
    struct Case {
        std::string typed, value, grade;
    };
    // The steps lie at 0.5, 1.5 and 3: 1.5 itself is still LBG and 1.51 is HBG. The two long
    // values test the edge just under 3. Rounded to single precision, 2.99999995 becomes 3 and so
    // HBG+, while 2.9999998 stays below 3 and keeps HBG. A typed comma is stored as a point.
    const Case cases[] = {
        {"0.49", "0.49", "0"},
        {"0.5", "0.5", "LBG"},
        {"1.5", "1.5", "LBG"},
        {"1,5", "1.5", "LBG"},
        {"1.51", "1.51", "HBG"},
        {"2.99", "2.99", "HBG"},
        {"2.9999998", "2.9999998", "HBG"},
        {"2.99999995", "2.99999995", "HBG+"},
        {"3", "3", "HBG+"},
        {"12", "12", "HBG+"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        DopplerRecordings rec;
        DopplerEditor ed(rec);
        // The row starts with a value that no case types, so each case is a real change and the
        // empty case has something to clear.
        ed.Rows[0].Value = "7";
        ed.PutValue(0, c.typed);
        EXPECT_EQ(ed.Rows[0].Value, c.value) << c.typed;
        EXPECT_EQ(rec.Value(0), c.value) << c.typed;
        EXPECT_EQ(rec.Grade(0), c.grade) << c.typed;
        EXPECT_TRUE(ed.DataChanged);
    }
}

TEST_F(DopplerTest, BadValuesAreRefusedAndEmptiedWithOneBox) {
    struct Case {
        std::string typed, box;
    };
    // In these texts \xE8 is the single byte for an accented e in Latin-1. The blank after it
    // matters, because a hex digit there would be read as part of the escape.
    const Case cases[] = {
        {"1.5.2", "Il carattere \".\" \xE8 duplicato."},
        {".5", "Il carattere \".\" deve essere preceduto da un numero."},
        // Letters are one message for the whole text, not a box for each of them.
        {"abc", NotADopplerValueMessage("abc").It},
        {"a1", NotADopplerValueMessage("a1").It},
    };
    for (const Case& c : cases) {
        // Boxes recorded for the previous case would otherwise be counted in this one, and the
        // check for exactly one box would fail.
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        DopplerRecordings rec;
        DopplerEditor ed(rec);
        ed.PutValue(2, c.typed);
        EXPECT_EQ(rec.Value(2), "") << c.typed;
        EXPECT_EQ(rec.Grade(2), "") << c.typed;
        ASSERT_EQ(vcl::modal::Records().size(), 1u) << c.typed;
        EXPECT_EQ(vcl::modal::Records()[0].text, c.box);
    }
    // The cases above compare the box with the function's own result, so the wording itself is
    // pinned here.
    EXPECT_EQ(
        NotADopplerValueMessage("abc").It,
        "Il valore doppler \"abc\" non \xE8 un numero: digita solo cifre ed al pi\xF9 un punto decimale (es. 1.5).");
}

TEST_F(DopplerTest, UnchangedValueWritesOnlyTheGradeAndMemoKeepsTypedText) {
    DopplerRecordings rec;
    DopplerEditor ed(rec);
    ed.Rows[1].Value = "2";
    // Entering the field notes its value and leaving compares with it. With "2" on both sides the
    // stored value gets the unchanged marker, yet the grade is worked out again from the 2 and
    // written as HBG.
    ed.ValueEnter(1);
    ed.ValueExit(1);
    EXPECT_EQ(rec.Value(1), kDopplerUnchanged);
    EXPECT_EQ(rec.Grade(1), "HBG");

    // A second editor on the same recordings starts with its own DataChanged flag, so the typing
    // above cannot hide a change wrongly noted when the comment is entered and left as it was.
    DopplerEditor same(rec);
    same.Memo = "x";
    same.MemoEnter();
    same.MemoExit();
    EXPECT_FALSE(same.DataChanged);
    same.PutMemo("citt\xE0 mail a@b\r\nriga");
    EXPECT_EQ(same.Memo, "citt\xE0 mail a@b\r\nriga");
    // The editor keeps the text as typed, and just the stored copy is cleaned: the accented a
    // becomes a and an apostrophe, the @ becomes a character reference, and the carriage return
    // and line feed become one blank each, hence the two blanks before "riga".
    EXPECT_EQ(rec.Comment(), "citta' mail a&#x40;b  riga");
    // A stored "@" survives a second cleaning.
    EXPECT_EQ(CleanDopplerComment(rec.Comment()), rec.Comment());
}

TEST_F(DopplerTest, RecordingChoiceEnablesPlayAndValueAtOnce) {
    DopplerRecordings rec;
    DopplerEditor ed(rec);
    ed.Rows[3].FileName = "a.wav";
    ed.RecordingChanged(3);
    EXPECT_TRUE(ed.Rows[3].PlayEnabled);
    EXPECT_TRUE(ed.Rows[3].ValueEnabled);
    ed.Rows[3].FileName.clear();
    ed.RecordingChanged(3);
    EXPECT_FALSE(ed.Rows[3].PlayEnabled);
    EXPECT_FALSE(ed.Rows[3].ValueEnabled);
    // The stored name is now empty text, not the unchanged marker. The difference counts when the
    // data is stored: empty text clears the old name in the form, while the marker would keep it.
    EXPECT_EQ(rec.FileName(3), "");
}

TEST_F(DopplerTest, CaptionSumsUpTheRowsWithRecordingAndValue) {
    struct Case {
        std::vector<std::string> values;
        std::string caption;
    };
    const std::string head = "Rilevamento delle bolle con apparato doppler su ";
    // The figure is the mean of the counted rows, and the grade before it belongs to that mean,
    // not to a row: 0, 0 and 3 give 1.00 and LBG although no row is LBG. Decimals are cut, not
    // rounded: 1, 2 and 2 give 5/3, shown as 1.66. The last brackets count the rows of each grade.
    const Case cases[] = {
        {{"1", "2"}, head + "2 files LBG( 1.50) (1 LBG) (1 HBG)"},
        {{"0", "0", "3"}, head + "3 files LBG( 1.00) (2 0) (1 HBG+)"},
        {{"0.3"}, head + "1 files 0( 0.30) (1 0)"},
        {{"1", "2", "2"}, head + "3 files HBG( 1.66) (1 LBG) (2 HBG)"},
        {{"0.7"}, head + "1 files LBG( 0.70) (1 LBG)"},
        {{}, "Rilevamento delle bolle con apparato doppler ed eventuali sintomi"},
    };
    // The decimal separator is shared by the whole program, so it is put back after the loop for
    // the tests that follow. The expected captions are the same for both separators, with a point
    // in each.
    const char previous = vcl::DecimalSeparator();
    for (const char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (const Case& c : cases) {
            DopplerRecordings rec;
            DopplerEditor ed(rec);
            for (size_t i = 0; i < c.values.size(); ++i) {
                ed.Rows[i].FileName = "r.wav";
                ed.PutValue(static_cast<int>(i), c.values[i]);
            }
            // Rows with a value but no recording, or the reverse, count nowhere.
            ed.Rows[6].Value = "9";
            // The grade is set by hand here and in the next row, so a count made by grade alone
            // would show up in the caption.
            ed.Rows[6].Grade = "HBG+";
            ed.Rows[7].FileName = "x.wav";
            ed.Rows[7].Grade = "LBG";
            ed.RefreshCaption();
            EXPECT_EQ(ed.Caption.It, c.caption) << separator;
        }
    }
    vcl::SetDecimalSeparator(previous);
}

TEST_F(DopplerTest, MarkerKeepsStoredValuesEmptyClearsAndStoreLandsInFormSlots) {
    // Each row takes three numbers in the order name, grade, value. Row 0 begins at 73 and row 1
    // at 76 in the form, while row 5 lies in the data block at 37 to 39. The old entries show
    // which slots are cleared, kept or replaced.
    FormStandIn form;
    form.Form[73] = "old1.wav";
    form.Form[76] = "keep.wav";
    form.Form[78] = "1";
    form.Block[39] = "2";
    DopplerRecordings rec;
    // Empty text is a change and clears slot 73. The name of row 1 is not touched, so it still
    // holds the marker and "keep.wav" survives.
    rec.FileName(0) = "";
    rec.Value(1) = "0.8";
    rec.Grade(1) = "LBG";
    rec.FileName(5) = "r6.wav";
    rec.Grade(5) = "HBG+";
    rec.Value(5) = "3";
    rec.Comment() = std::string(300, 'c');
    StoreDopplerRecordings(rec, form);
    EXPECT_EQ(form.Form[73], "");
    EXPECT_EQ(form.Form[76], "keep.wav");
    EXPECT_EQ(form.Form[77], "LBG");
    EXPECT_EQ(form.Form[78], "0.8");
    EXPECT_EQ(form.Block[37], "r6.wav");
    EXPECT_EQ(form.Block[38], "HBG+");
    EXPECT_EQ(form.Block[39], "3");
    // Three entries mean that the untouched rows wrote nothing to the data block, not even empty
    // text.
    EXPECT_EQ(form.Block.size(), 3u);
    // The 300 characters of the comment are cut to 255 on storing.
    EXPECT_EQ(form.Form[85].size(), 255u);
    // The loaded texts run on in threes from row 0: index 4 is 1 * 3 + 1, the grade of row 1, and
    // index 17 is 5 * 3 + 2, the value of row 5.
    const auto texts = LoadDopplerTexts(form);
    EXPECT_EQ(texts[4], "LBG");
    EXPECT_EQ(texts[17], "3");
    EXPECT_EQ(ApplyDopplerText("a", kDopplerUnchanged), "a");
    rec.Reset();
    EXPECT_TRUE(rec.AllUnchanged());
}

TEST_F(DopplerTest, EvaluationFilesGiveTheirValueAndCollectTheComment) {
    struct Case {
        std::string name, text, value, comments;
        size_t findings;
    };
    // The value is read from the seventh to ninth places of a line after the second: "(val) 1.5
    // 00" gives "1.5", and "(12)3456", being shorter, gives "56". The comment is the bracketed
    // text of the second line with a blank added, so "()" gives a lone blank. Two lines with
    // something in those places give a finding and no value. A first line without the name in
    // brackets gives a finding and no comment, but its value is still read.
    const Case cases[] = {
        {"valid", "(valid)\r\n(buone bolle)\r\n(val) 1.5 00\r\n", "1.5", "buone bolle ", 0},
        {"nomatch", "no brackets\r\n(c)\r\nabcdef2.0(x)\r\n", "2.0", "", 1},
        {"twovalues", "(twovalues)\r\n(c)\r\n(123456789)\r\n(abcdefghi)\r\n", "", "", 1},
        {"empty", "", "", " ", 0},
        {"short", "(short)\r\n()\r\n(12)3456\r\n", "56", " ", 0},
        {"tiny", "(tiny)\r\n(c)\r\n(a)\r\n", "", "c ", 0},
        {"onevalue", "(onevalue)\r\n(c)\r\n()\r\n(v)   2.5\r\nno close\r\n", "2.5", "c ", 0},
    };
    for (const Case& c : cases) {
        const std::string rec = Scratch(c.name + ".wav");
        // The text file lies beside the recording, with the extension replaced and not added to:
        // "valid.wav" is looked up as "valid.WAV.txt".
        WriteText(vcl::ChangeFileExt(rec, ".WAV.txt"), c.text);
        CollectedFindings findings;
        std::string comments;
        EXPECT_EQ(ReadDopplerEvaluation(rec, comments), c.value) << c.name;
        EXPECT_EQ(comments, c.comments) << c.name;
        EXPECT_EQ(findings.Findings().size(), c.findings) << c.name;
    }
    std::string comments;
    // A missing file leaves the comment empty, unlike the empty file above, which adds a blank.
    EXPECT_EQ(ReadDopplerEvaluation(Scratch("none.wav"), comments), "");
    EXPECT_EQ(comments, "");
}

TEST_F(DopplerTest, NamesFromOutsideAreUsedOnlyWhenSafe) {
    EXPECT_EQ(SafeRecordingName("a.wav"), "a.wav");
    for (const std::string bad : {"../a.wav", "x/a.wav", "x\\a.wav", ".."})
        EXPECT_EQ(SafeRecordingName(bad), "") << bad;
    struct Case {
        std::string stamp, name;
    };
    // A stamp must be fourteen digits and a real date and time. 29 February passes in 2016 but not
    // in 2015; month 13 and hour 24 with minute 60 are refused. "2015/8/3100459" has the right
    // length but is not all digits.
    const Case cases[] = {{"20150803100459", "2015-08-03 10-04-59.csv"},
                          {"20160229000000", "2016-02-29 00-00-00.csv"},
                          {"20150229000000", ""},
                          {"20151301000000", ""},
                          {"2015080310045", ""},
                          {"2015/8/3100459", ""},
                          {"20150803246000", ""}};
    for (const Case& c : cases) {
        const std::string got = DiveEvaluationTableName("/f", c.stamp);
        EXPECT_EQ(got, c.name.empty() ? "" : "/f/" + c.name) << c.stamp;
    }
}

// Answers the report's questions from two queues and notes the English text of each question. The
// hooks hold a pointer to this object, so it must outlive them. A question beyond the end of a
// queue fails the test and gets no or empty text, so the report can still run to its end.
struct Script {
    std::vector<bool> answers;
    std::vector<std::string> inputs;
    std::vector<std::string> asked = {};
    DcsReportHooks Hooks() {
        DcsReportHooks h;
        h.Ask = [this](const Text3& q) {
            asked.push_back(q.En);
            EXPECT_FALSE(answers.empty()) << q.En;
            if (answers.empty())
                return false;
            // The element of a vector of bool is a proxy, so it is copied into a plain bool before
            // the erase shifts the queue.
            const bool a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        h.Input = [this](const Text3&, const Text3&, const Text3&) {
            EXPECT_FALSE(inputs.empty());
            if (inputs.empty())
                return std::string();
            const std::string t = inputs.front();
            inputs.erase(inputs.begin());
            return t;
        };
        return h;
    }
};

TEST_F(DopplerTest, DcsReportWritesTagsOnceAndExtendsTheEvaluationTable) {
    const std::string table = Scratch("2015-08-03 10-04-59.csv");
    WriteText(table, "a;b\r\nv;w\r\n");
    DopplerRecordings rec;
    DopplerEditor ed(rec);
    ed.Memo = "Bubbles; at 30 minutes [MGF(v)]";
    // Each of the three tags takes two answers, one to the offer and one to confirm the typed
    // text, which makes six for three inputs. The diagnosis is put in capitals and cut to seven
    // characters: "2neurolx" becomes "2NEUROL".
    Script s{{true, true, true, true, true, true}, {"tingling right arm", "k", "2neurolx"}};
    std::string model = "m";
    RunDcsReport(ed, s.Hooks(), model, table);
    const std::string done =
        "Bubbles; at 30 minutes [MGF(v)] [SYM(tingling right arm)] [DCS(k)] [DIA(2NEUROL)] [COM(m)]";
    EXPECT_EQ(ed.Memo, done);
    // The model text went into the COM tag and is emptied, so a second run has nothing to add from
    // it.
    EXPECT_EQ(model, "");
    EXPECT_TRUE(ed.DataChanged);
    // The comment becomes a new last column of the last row. Its own semicolon turns into a comma,
    // since it would otherwise split the column in two.
    EXPECT_EQ(ReadText(table),
              "a;b\r\nv;w;Bubbles, at 30 minutes [MGF(v)] [SYM(tingling right arm)] [DCS(k)] "
              "[DIA(2NEUROL)] [COM(m)]\r\n");
    EXPECT_EQ(s.asked[1],
              "Please check the DCS description \"tingling right arm\".\n\nIf you confirm it will be not "
              "possible to change it.");

    // A second run: three notices, nothing changed.
    DopplerEditor again(rec);
    again.Memo = done;
    // With empty queues, a question asked in this run would fail the test, so tags already present
    // must be noticed before anything is asked.
    Script none;
    CollectedFindings findings;
    RunDcsReport(again, none.Hooks(), model, table);
    EXPECT_EQ(findings.Findings().size(), 3u);
    EXPECT_EQ(again.Memo, done);
    EXPECT_FALSE(again.DataChanged);
    EXPECT_EQ(findings.Findings()[0].Text.En, "The symptoms description already exist.");
    EXPECT_EQ(findings.Findings()[2].Text.En, "The diagnosis code already exist.");
    EXPECT_NE(ReadText(table).find("[DIA(2NEUROL)] [COM(m)]\r\n"), std::string::npos);
}

TEST_F(DopplerTest, DcsReportEdgeCases) {
    DopplerRecordings rec;
    {  // Without the evaluation tag only symptoms and code are offered; the first tag has no leading blank.
        DopplerEditor ed(rec);
        // Both inputs are too long: 200 symptom characters are cut to 127 and the ten of the code
        // to seven.
        Script s{{true, true, true, true}, {std::string(200, 's'), "ABCDEFGHIJ"}};
        std::string model;
        RunDcsReport(ed, s.Hooks(), model, "");
        EXPECT_EQ(ed.Memo, "[SYM(" + std::string(127, 's') + ")] [DCS(ABCDEFG)]");
        EXPECT_TRUE(s.answers.empty());
    }
    {  // A wrong diagnosis writes nothing; a comment ending in a blank gets no second blank.
        DopplerEditor ed(rec);
        ed.Memo = "[MGF(v)] [SYM(s)] [DCS(k)] ";
        Script s{{true, true}, {"4OTHER"}};
        CollectedFindings findings;
        std::string model;
        RunDcsReport(ed, s.Hooks(), model, "");
        EXPECT_EQ(ed.Memo, "[MGF(v)] [SYM(s)] [DCS(k)] ");
        // Two of the findings are the notices for the symptoms and code already present; the third
        // is the refused diagnosis.
        ASSERT_EQ(findings.Findings().size(), 3u);
        EXPECT_EQ(findings.Findings()[2].Text.En, "The diagnosis code is incorrect.");
    }
    {  // A tag that would not fit in the stored comment is refused, not cut away.
        DopplerEditor ed(rec);
        ed.Memo = std::string(250, 'c');
        // The tag would need a blank and 15 characters, and 250 + 16 = 266 is more than the 255
        // that are stored. The final no turns down the code offered next.
        Script s{{true, true, false}, {"tingling"}};
        CollectedFindings findings;
        std::string model;
        RunDcsReport(ed, s.Hooks(), model, "");
        EXPECT_EQ(ed.Memo, std::string(250, 'c'));
        ASSERT_EQ(findings.Findings().size(), 1u);
    }
}

TEST_F(DopplerTest, EvaluationTableOnlyBesideAZxlFile) {
    struct Case {
        std::string file;
        bool exists, named;
    };
    // The file must exist and its extension must be ".zxl" in small letters; "DIVE.ZXL" exists but
    // gets no table name.
    const Case cases[] = {
        {"dive.zxl", true, true}, {"DIVE.ZXL", true, false}, {"dive.dl7", true, false}, {"gone.zxl", false, false}};
    for (const Case& c : cases) {
        const std::string path = Scratch(c.file);
        if (c.exists)
            WriteText(path, "x");
        const std::string table = Dl7DiveEvaluationTable(path, "20150620103500");
        EXPECT_EQ(table, c.named ? vcl::ExtractFilePath(path) + "2015-06-20 10-35-00.csv" : "") << c.file;
    }
}

TEST_F(DopplerTest, DcsReportWithoutWindowSaysSoAndChangesNothing) {
    DopplerRecordings rec;
    DopplerEditor ed(rec);
    CollectedFindings findings;
    std::string model = "m";
    // The hooks carry no functions, so the report has to stop before it calls one, and before it
    // takes the model text, which stays "m".
    RunDcsReport(ed, DcsReportHooks{}, model, "");
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_EQ(findings.Findings()[0].Text.En, "No window is installed for the Doppler report.");
    EXPECT_EQ(ed.Memo, "");
    EXPECT_EQ(model, "m");
}

TEST_F(DopplerTest, TypedValuesCannotCloseTheirTagEarly) {
    DopplerRecordings rec;
    DopplerEditor ed(rec);
    // Brackets of both kinds are dropped from the typed text. Left in, it would give "[SYM(arm)]
    // [DIA(1CUTANE)]", a complete diagnosis tag that nobody had entered as a diagnosis.
    Script s{{true, true, false}, {"arm)] [DIA(1CUTANE"}};
    std::string model;
    RunDcsReport(ed, s.Hooks(), model, "");
    EXPECT_EQ(ed.Memo, "[SYM(arm DIA1CUTANE)]");
}

TEST_F(DopplerTest, EvaluationTableKeepsAnEarlierDiagnosisAndGrowsFromEmpty) {
    const std::string table = Scratch("t.csv");
    WriteText(table, "");
    EXPECT_TRUE(AppendCommentToEvaluationTable(table, "c;d"));
    // An empty table counts as one empty row, so the comment follows a leading semicolon.
    EXPECT_EQ(ReadText(table), ";c,d\r\n");
    WriteText(table, "x;[DIA(1CUTANE)]\r\n");
    // A row that already holds a diagnosis tag is left as it is, and the call still returns true:
    // the result does not tell whether anything was written.
    EXPECT_TRUE(AppendCommentToEvaluationTable(table, "c"));
    EXPECT_EQ(ReadText(table), "x;[DIA(1CUTANE)]\r\n");
}

}  // namespace
