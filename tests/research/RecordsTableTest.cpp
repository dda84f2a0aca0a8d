// The records table's coding: the rule of each position, the grouping of a diver's dives into days and rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "research/records/RecordLine.h"
#include "research/records/RecordsTable.h"
#include "support/fixture.h"

using namespace research;

namespace {

class RecordsTable : public PelagorTest {};

// Adds the outer quotes only; a quote inside the text is neither doubled nor removed.
std::string Q(const std::string& text) {
    return "\"" + text + "\"";
}

// Codes joined by TAB, each quoted, as a coded position holds them.
std::string Codes(const std::vector<std::string>& codes) {
    std::string out;
    // Q never returns an empty string, so out.empty() is true for the first code alone. An empty
    // first code still gets its TAB after it: {"", "x"} gives "" TAB "x".
    for (const std::string& c : codes)
        out += (out.empty() ? "" : "\t") + Q(c);
    return out;
}

// Codes a field as the first dive of a row. The Doppler columns are local and dropped, so fields
// that write there need a direct call to CodeDivePosition. bottomMix is the coded text of field
// 14, not the diver's answer.
std::string Dive(int field, const std::string& value, const std::string& bottomMix = "") {
    DopplerColumns doppler;
    return CodeDivePosition(field, 0, value, bottomMix, doppler);
}

// The answer is held without quotes and the loops add them; codes lists the expected columns in
// order, one entry for each.
struct RuleCase {
    int field;
    const char* answer;
    std::vector<std::string> codes;
};

// In the finished row the display name is column 2, the four codes are columns 3 to 6 and the
// computer files text is column 189, its trailing blank kept.
RecordsTableDiver Diver() {
    RecordsTableDiver d;
    d.DiverKey = kRossiKey;
    d.DisplayName = "ROSSI MARIO";
    d.Codes = {"RO1", "RD1", "F001", "Galileo"};
    d.ComputerFilesText = "dive1.log dive2.log ";
    return d;
}

// A day form line is the diver's key, quoted, then a record of 43 values. Values 0 and 1 are
// overwritten here, so a caller sets the others only.
std::string DayFormLine(const std::string& date, RecordValues v = {}) {
    v[0] = "X";
    v[1] = date;
    return Q(kRossiKey) + "\t" + BuildRecordLine(v, 43, RecordLineForm::Quoted);
}

// A value's index is its field number plus 3: the mix in v[17] is coded as field 14, the suit in
// v[30] as field 27, the mouthpiece problem in v[63] as field 60.
RecordValues DiveValues() {
    RecordValues v{};
    v[4] = "01:30";
    v[5] = "10:25";
    v[9] = " 18,0";
    v[17] = "EAN28";
    v[18] = "1,4";
    v[19] = "Ossigeno";
    v[30] = "Stagna";
    v[60] = "Leggero";
    v[63] = "Dolori cervicali";
    return v;
}

std::string DiveLine(const std::string& date, RecordValues v = DiveValues()) {
    v[0] = "X";
    v[1] = date;
    return Q(kRossiKey) + "\t" + BuildRecordLine(v, 91, RecordLineForm::Quoted);
}

// Splits the joined row, keeping empty columns: it starts with one column and each separator opens
// another, so 224 separators give 225. Column n of the table is element n - 1.
std::vector<std::string> Unscrambled(const RecordsTableRow& row) {
    const std::string text = JoinRecordsRow(row, Diver());
    std::vector<std::string> columns(1);
    for (char c : text) {
        if (c == kRecordsTableSeparator)
            columns.emplace_back();
        else
            columns.back() += c;
    }
    return columns;
}

}  // namespace

TEST_F(RecordsTable, GasMixturesAreCodedWithTheirCompanions) {
    // Field 14 fills four columns: the code, then one place each for a Nitrox, Trimix or Heliox
    // name, so "Heliox 20" leaves the two before it empty. Field 16 has a single companion column.
    // Names match by exact case, so "aria" takes the catch-all 5, while a digit such as "3" is
    // taken as the code itself.
    const RuleCase bottom[] = {
        {14, "EAN28", {"2", "EAN28", "", ""}},
        {14, "NN36", {"2", "NN36", "", ""}},
        {14, "Nitrox", {"2", "Nitrox", "", ""}},
        {14, "Trimix 18/45", {"3", "", "Trimix 18/45", ""}},
        {14, "Heliox 20", {"4", "", "", "Heliox 20"}},
        {14, "Aria", {"1", "", "", ""}},
        {14, "Ossigeno", {"5", "", "", ""}},
        {14, "", {"5", "", "", ""}},
        {14, "aria", {"5", "", "", ""}},
        {14, "3", {"3", "", "", ""}},
        {16, "Ossigeno", {"3", ""}},
        {16, "EAN50", {"2", "EAN50"}},
        {16, "Aria", {"1", ""}},
        {16, "", {"4", ""}},
        {16, "Trimix", {"4", ""}},
        {16, "2", {"2", ""}},
    };
    for (const RuleCase& c : bottom)
        EXPECT_EQ(Dive(c.field, Q(c.answer)), Codes(c.codes)) << c.field << " " << c.answer;
}

TEST_F(RecordsTable, PartialPressureReadsTheBottomMixOfItsDive) {
    const struct {
        const char* mix;
        const char* answer;
        std::vector<std::string> codes;
    } cases[] = {
        {"Aria", "1,4", {"5", ""}},     {"EAN32", "1,4", {"2", ""}},     {"Nitrox", "1,8", {"4", "1,8"}},
        {"EAN32", "1.4", {"4", "1.4"}}, {"EAN32", "Altro", {"4", "4"}},  {"EAN32", "Non specificato", {"5", ""}},
        {"EAN32", "", {"5", ""}},       {"EAN32", "1,2", {"1", ""}},     {"EAN32", "1,6", {"3", ""}},
        {"EAN32", "2", {"2", ""}},      {"Trimix", "2,2", {"4", "2,2"}},
    };
    // The inner call codes the mix first, because the pressure rule reads field 14 in its coded
    // form. The same answer "1,4" gives 2 with EAN32 and 5 with air. A value outside the list,
    // such as "1.4" with a point, gives 4 and is repeated in the companion column.
    for (const auto& c : cases)
        EXPECT_EQ(Dive(15, Q(c.answer), Dive(14, Q(c.mix))), Codes(c.codes)) << c.mix << " " << c.answer;
}

TEST_F(RecordsTable, SiteEquipmentAndProblemChoices) {
    // Exact spelling decides most of these: "Stagna" gives 2 but "stagna" falls to 4, and in field
    // 30 "Non Specificato" and "Non specificato" have different codes. Check boxes take "X" or "1"
    // as ticked, not "x". Field 60 spreads one answer over four columns, a 1 standing at the place
    // of the problem named.
    const RuleCase cases[] = {
        {27, "Stagna", {"2"}},
        {27, "stagna", {"4"}},
        {27, "Nessuna", {"3"}},
        {27, "Altro", {"3"}},
        {27, "Dry suit", {"4"}},
        {27, "", {"4"}},
        {27, "3", {"3"}},
        {29, "SCUBA, Open", {"1"}},
        {29, "Normale", {"1"}},
        {29, "Scuba Open", {"4"}},
        {29, "Tecnica", {"3"}},
        {30, "Non Specificato", {"3"}},
        {30, "Non specificato", {"2"}},
        {30, "Narghile'", {"2"}},
        {30, "Altro", {"2"}},
        {30, "", {"2"}},
        {30, "Bombola", {"1"}},
        {30, "3", {"3"}},
        {31, ">10 mt", {"1"}},
        {31, "3/10 mt", {"2"}},
        {31, "<3 mt", {"3"}},
        {31, "", {"4"}},
        {32, "Nessuna", {"1"}},
        {32, "Forte", {"3"}},
        {32, "", {"4"}},
        {33, "X", {"1"}},
        {33, "", {"0"}},
        {45, "x", {"0"}},
        {55, "1", {"1"}},
        {40, "0", {"0"}},
        {57, "Nessuno", {"1"}},
        {57, "Riposato", {"1"}},
        {57, "Non specificato", {"6"}},
        {57, "", {"6"}},
        {57, "3", {"3"}},
        {57, "Estenuante", {"5"}},
        {58, "Molto Freddo", {"3"}},
        {58, "Molto freddo", {"3"}},
        {58, "Adeguato", {"1"}},
        {58, "Adeguata", {"1"}},
        {58, "", {"5"}},
        {59, "Su misura, fatto dal dentista", {"2"}},
        {59, "Su misura dentista", {"2"}},
        {59, "4", {"4"}},
        {59, "Altro", {"3"}},
        {60, "Dolori cervicali", {"0", "0", "0", "1"}},
        {60, "Dolori e/o irritazioni gengivali", {"1", "0", "0", "0"}},
        {60, "Nessuno", {"0", "0", "0", "0"}},
        {60, "", {"0", "0", "0", "0"}},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(Dive(c.field, Q(c.answer)), Codes(c.codes)) << c.field << " " << c.answer;
    // A check box with no text at all stays out of the row; a choice with none takes its catch-all.
    EXPECT_EQ(Dive(33, ""), "");
    EXPECT_EQ(Dive(27, ""), Q("4"));
}

TEST_F(RecordsTable, LeftOutFieldsNeverReachTheRow) {
    // The result must be wholly empty, not a pair of quotes: a quoted empty text would still take
    // a column and shift those after it.
    for (int field : {5,  12, 13, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 44, 56,
                      61, 62, 63, 64, 65, 66, 67, 68, 69, 82, 83, 84, 85, 86, 87})
        EXPECT_EQ(Dive(field, Q("anything")), "") << field;
    // These fields pass through unchanged, quotes included.
    for (int field : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11})
        EXPECT_EQ(Dive(field, Q("12:30")), Q("12:30")) << field;
}

TEST_F(RecordsTable, DopplerValuesGoToTheirColumns) {
    DopplerColumns doppler;
    // An unfilled Doppler column holds a quoted empty text, so the columns are prepared that way
    // before the calls.
    doppler.fill("\"\"");
    // Doppler fields return nothing and write to the array instead. Fields 70 to 81 form groups of
    // three, and each group has three places for each dive. Field 70 + 3g + r of dive d goes to 9g
    // + 3d + r: field 80 of dive 2 has g = 3 and r = 1, hence 27 + 6 + 1 = 34.
    EXPECT_EQ(CodeDivePosition(70, 1, Q("rec.wav"), "", doppler), "");
    EXPECT_EQ(CodeDivePosition(71, 1, Q("0"), "", doppler), "");
    EXPECT_EQ(CodeDivePosition(72, 1, Q("12"), "", doppler), "");
    EXPECT_EQ(CodeDivePosition(80, 2, Q("HBG+"), "", doppler), "");
    EXPECT_EQ(CodeDivePosition(77, 0, Q("LBG"), "", doppler), "");
    EXPECT_EQ(CodeDivePosition(74, 0, Q("HBG"), "", doppler), "");
    EXPECT_EQ(CodeDivePosition(71, 0, Q(""), "", doppler), "");
    EXPECT_EQ(doppler[3], Q("rec.wav"));
    EXPECT_EQ(doppler[4], Q("1"));
    EXPECT_EQ(doppler[5], Q("12"));
    EXPECT_EQ(doppler[34], Q("HBG+"));
    // A listed grade becomes its code, LBG 2 and HBG 3, whereas "HBG+" above is kept as text.
    EXPECT_EQ(doppler[19], Q("2"));
    EXPECT_EQ(doppler[10], Q("3"));
    EXPECT_EQ(doppler[1], Q(""));
}

TEST_F(RecordsTable, DayAnswersAreCoded) {
    // An empty answer and "Non specificato" share a code at positions 12 and 17 but differ at 13
    // to 16. Position 11 accepts "si" in either case; the accented "Sì" is not recognised and
    // passes through as typed.
    const struct {
        int position;
        const char* answer;
        const char* code;
    } cases[] = {
        {9, "Riposato", "1"},
        {9, "Esausto", "3"},
        {9, "", "4"},
        {10, "Nessuno", "1"},
        {10, "Niente", "1"},
        {10, "Pesante", "4"},
        {10, "", "5"},
        {11, "si", "1"},
        {11, "SI", "1"},
        {11, "Sì", "Sì"},
        {11, "NO", "0"},
        {11, "", ""},
        {12, "Barca", "2"},
        {12, "Non specificato", "6"},
        {12, "", "6"},
        {13, "Non specificato", "5"},
        {13, "", "4"},
        {13, "Sifone", "2"},
        {14, "Non specificato", "5"},
        {14, "Didattico", "2"},
        {14, "", "4"},
        {15, "Non specificato", "6"},
        {15, "", "5"},
        {15, "Studio", "2"},
        {16, "Non specificato", "6"},
        {16, "Altro sub", "4"},
        {16, "", "5"},
        {17, "Buhlmann", "5"},
        {17, "", "7"},
        {17, "Non specificato", "7"},
        {19, "X", "1"},
        {21, "", "0"},
        {23, "1", "1"},
        {25, "y", "0"},
        {8, "ELBA", "ELBA"},
        {7, "01/02/2016", "01/02/2016"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeDayPosition(c.position, Q(c.answer)), Q(c.code)) << c.position << " " << c.answer;
    // No text at all adds no column here, whereas a quoted empty answer is coded, as position 21
    // shows with 0. Position 18 stays out even when it has an answer.
    for (int left : {18, 49, 50, 20, 48})
        EXPECT_EQ(CodeDayPosition(left, ""), "") << left;
    EXPECT_EQ(CodeDayPosition(18, Q("Altre")), "");
}

TEST_F(RecordsTable, InsulinAloneGivesColumnTwentyFive) {
    RecordValues day{};
    day[35] = "X";  // insulin
    day[36] = "Humalog";
    const std::vector<RecordsTableRow> rows =
        BuildRecordsRows({DayFormLine("2016-02-01", day)}, {DiveLine("2016-02-01")}, Diver());
    ASSERT_EQ(rows.size(), 1U);
    const std::vector<std::string> c = Unscrambled(rows[0]);
    ASSERT_EQ(c.size(), 225U);
    // Columns count from 1, so the index is one less. The loop covers the neighbours too, to catch
    // a mark that lands in the wrong column.
    for (int column = 18; column <= 32; ++column)
        EXPECT_EQ(c[static_cast<std::size_t>(column - 1)], column == 25 ? "1" : "0") << column;
    EXPECT_EQ(std::string(JoinRecordsRow(rows[0], Diver())).find("Humalog"), std::string::npos);
}

TEST_F(RecordsTable, RowsOfOneTwoAndThreeDivesHave225Columns) {
    for (int dives = 1; dives <= 3; ++dives) {
        std::vector<std::string> lines;
        // Identical lines count as separate dives; they are not merged.
        for (int k = 0; k < dives; ++k)
            lines.push_back(DiveLine("2016-02-01"));
        const std::vector<RecordsTableRow> rows = BuildRecordsRows({DayFormLine("2016-02-01")}, lines, Diver());
        ASSERT_EQ(rows.size(), 1U) << dives;
        ASSERT_EQ(rows[0].Columns.size(), 225U) << dives;
        const std::string text = JoinRecordsRow(rows[0], Diver());
        EXPECT_EQ(std::count(text.begin(), text.end(), kRecordsTableSeparator), 224) << dives;
        const std::vector<std::string> c = Unscrambled(rows[0]);
        EXPECT_EQ(c[0], "");
        EXPECT_EQ(c[1], "ROSSI MARIO");
        EXPECT_EQ(c[2], "RO1");
        EXPECT_EQ(c[5], "Galileo");
        EXPECT_EQ(c[6], "01/02/2016");
        // Each dive: surface interval in its column 1, the Nitrox code in 11, the mouthpiece problems in 49-52.
        for (int d = 0; d < 3; ++d) {
            // The diver and day take 32 columns and each dive takes 52, so the dives start at
            // indexes 32, 84 and 136. The third ends at 187, which leaves 188 for the computer
            // files and 189 to 224 for the 36 Doppler columns. Places of absent dives stay empty,
            // so nothing after them moves.
            const std::size_t at = 32 + 52 * static_cast<std::size_t>(d);
            EXPECT_EQ(c[at], d < dives ? "01:30" : "") << dives << " " << d;
            EXPECT_EQ(c[at + 10], d < dives ? "2" : "") << dives << " " << d;
            EXPECT_EQ(c[at + 11], d < dives ? "EAN28" : "") << dives << " " << d;
            EXPECT_EQ(c[at + 14], d < dives ? "2" : "") << dives << " " << d;
            EXPECT_EQ(c[at + 16], d < dives ? "3" : "") << dives << " " << d;
            EXPECT_EQ(c[at + 18], d < dives ? "2" : "") << dives << " " << d;
            EXPECT_EQ(c[at + 45], d < dives ? "2" : "") << dives << " " << d;
            EXPECT_EQ(c[at + 51], d < dives ? "1" : "") << dives << " " << d;
        }
        EXPECT_EQ(c[188], "dive1.log dive2.log ");
    }
}

TEST_F(RecordsTable, FourDivesOnADateAndADateSplitByAnother) {
    std::vector<std::string> four(4, DiveLine("2016-02-01"));
    std::vector<RecordsTableRow> rows = BuildRecordsRows({DayFormLine("2016-02-01")}, four, Diver());
    // A row holds three dives at most. The fourth opens a second row with the same date and takes
    // its first dive place, index 32, leaving the next one at 84 empty.
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(Unscrambled(rows[1])[32], "01:30");
    EXPECT_EQ(Unscrambled(rows[1])[84], "");
    EXPECT_EQ(rows[0].Date, rows[1].Date);

    rows = BuildRecordsRows({DayFormLine("2016-02-01"), DayFormLine("2016-02-02")},
                            {DiveLine("2016-02-01"), DiveLine("2016-02-02"), DiveLine("2016-02-01")}, Diver());
    // Rows follow the order of the dive lines. A change of date closes the row, and a later dive
    // of the first date opens a new one instead of joining the earlier row.
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].Date, "01/02/2016");
    EXPECT_EQ(rows[1].Date, "02/02/2016");
    EXPECT_EQ(rows[2].Date, "01/02/2016");
    for (const RecordsTableRow& row : rows)
        EXPECT_EQ(row.Columns.size(), 225U);
    // A dive without a day form of its date gives no row.
    EXPECT_TRUE(BuildRecordsRows({DayFormLine("2016-02-02")}, {DiveLine("2016-02-01")}, Diver()).empty());
}

TEST_F(RecordsTable, DopplerPlacementOfAThreeDiveDayThenAOneDiveDay) {
    std::vector<std::string> lines;
    for (int d = 0; d < 3; ++d) {
        // Values 73, 74 and 84 are fields 70, 71 and 81, again by the offset of 3. The "0" in
        // value 74 is coded as 1; the other two are kept as text.
        RecordValues v = DiveValues();
        v[73] = "end" + std::to_string(d) + ".wav";
        v[74] = "0";
        v[84] = std::to_string(40 + d);
        lines.push_back(DiveLine("2016-02-01", v));
    }
    RecordValues last = DiveValues();
    last[73] = "alone.wav";
    last[80] = "HBG+";
    lines.push_back(DiveLine("2016-02-02", last));
    const std::vector<RecordsTableRow> rows =
        BuildRecordsRows({DayFormLine("2016-02-01"), DayFormLine("2016-02-02")}, lines, Diver());
    ASSERT_EQ(rows.size(), 2U);
    const std::vector<std::string> first = Unscrambled(rows[0]);
    const std::vector<std::string> second = Unscrambled(rows[1]);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(first[static_cast<std::size_t>(189 + 3 * d)], "end" + std::to_string(d) + ".wav");
        EXPECT_EQ(first[static_cast<std::size_t>(190 + 3 * d)], "1");
        EXPECT_EQ(first[static_cast<std::size_t>(216 + 3 * d + 2)], std::to_string(40 + d));
    }
    EXPECT_EQ(second[189], "alone.wav");
    EXPECT_EQ(second[208], "HBG+");  // 30 minutes, first dive, grade
    // Columns 193 to 198 belong to the second and third dive of the first Doppler group. They must
    // be empty here, or values of the three-dive day before have leaked into this row.
    for (int column = 193; column <= 198; ++column)
        EXPECT_EQ(second[static_cast<std::size_t>(column - 1)], "") << column;
}

TEST_F(RecordsTable, TypedQuotesAndSeparatorsNeverSplitOrReachTheRow) {
    RecordValues day{};
    day[2] = "EL\"BA § Capo";
    const std::vector<RecordsTableRow> rows =
        BuildRecordsRows({DayFormLine("2016-02-01", day)}, {DiveLine("2016-02-01")}, Diver());
    ASSERT_EQ(rows.size(), 1U);
    const std::vector<std::string> c = Unscrambled(rows[0]);
    ASSERT_EQ(c.size(), 225U);
    // The typed quote is removed and the separator becomes a blank, which gives three blanks in a
    // row with the two typed around it. Left in, the separator would split the value and make a
    // 226th column.
    EXPECT_EQ(c[7], "ELBA   Capo");
    EXPECT_EQ(JoinRecordsRow(rows[0], Diver()).find('"'), std::string::npos);
}
