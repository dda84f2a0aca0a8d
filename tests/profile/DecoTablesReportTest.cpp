// The text of the air decompression tables report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "profile/tables/AirTables.h"
#include "profile/tables/DecoTablesReport.h"

using namespace common;
using namespace profile;

namespace {

// A data set is picked by number, and the same number goes to AirTableRecordAvailable when a test
// counts the rows it expects.
constexpr int kUsNavy18 = 0, kMarlesco = 3, kUsNavyRev6 = 6;
// The language numbers also index arrays of three texts, so those arrays must keep the order
// Italian, English, French.
constexpr int kItalian = 0, kEnglish = 1, kFrench = 2;

// A line that ends with a tab gives one more, empty, cell: "a\tb\t" becomes "a", "b" and "". An
// empty line gives a single empty cell, so cells[0] can be read without a check.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    cells.push_back(line.substr(start));
    return cells;
}

// Searching backwards from position 0 can match only at the start, so this asks whether the line
// begins with a full first column of dashes.
bool IsSeparator(const std::string& line) {
    return line.rfind("-------------\t", 0) == 0;
}

// The rows of Table 1 with the depth cell of their block filled in.
struct Table1 {
    std::vector<std::vector<std::string>> rows;
    int blocks = 0;
};

// Starts below the title. A separator followed by plain text opens a block of rows; one followed
// by another separator, by the title of tables 2 and 3, or by nothing ends Table 1.
Table1 ReadTable1(const std::vector<std::string>& lines) {
    Table1 t;
    std::string depth;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (IsSeparator(lines[i]) && i + 1 < lines.size() && !IsSeparator(lines[i + 1]) &&
            lines[i + 1].rfind("Tabelle 2", 0) != 0 && lines[i + 1].rfind("Tables 2", 0) != 0) {
            ++t.blocks;
            i += 2;  // header and separator
            continue;
        }
        if (IsSeparator(lines[i]))
            break;
        // An empty depth cell means the depth of the row above, so the last depth seen is carried
        // down. Without it FindRow could not match such rows.
        std::vector<std::string> cells = Cells(lines[i]);
        if (!cells[0].empty())
            depth = cells[0];
        cells[0] = depth;
        t.rows.push_back(cells);
    }
    return t;
}

// Gives the first row whose two texts both match, or nullptr. The pointer leads into t.rows, so
// the table must outlive it and stay unchanged.
const std::vector<std::string>* FindRow(const Table1& t, const std::string& depth, const std::string& time) {
    for (const auto& row : t.rows)
        if (row[0] == depth && row[1] == time)
            return &row;
    return nullptr;
}

}  // namespace

TEST(DecoTablesReport, DataSetAListsEveryRecordWithItsComputedColumns) {
    const std::vector<std::string> lines = DecoTablesReportLines(kUsNavy18, kEnglish, "US Navy", "60 ft/'");
    EXPECT_EQ(lines[0], "Table 1 -  US Navy with constant ascent rate from the bottom 60 ft/'");
    // Thirteen columns of dashes, one for each name in the header below. Unlike the header, the
    // separator ends with a tab.
    EXPECT_EQ(lines[1], [] {
        std::string s;
        for (int i = 0; i < 13; ++i)
            s += "-------------\t";
        return s;
    }());
    EXPECT_EQ(lines[2],
              "depth\ttime\t50ft\t40ft\t30ft\t20ft\t10ft\tgr.\tascent\tt.e.a.\tcons.res.\ttime.tot.\tcons.tot.");
    EXPECT_TRUE(lines.back().empty());

    const Table1 t = ReadTable1(lines);
    EXPECT_EQ(t.rows.size(), 278u);
    EXPECT_EQ(t.blocks, 22);

    // 10 ft for 60 min at 18 m/min: Q = 3 / 18 min, E = 0.1978 cut to 0.19.
    const auto* shallow = FindRow(t, "10 ft", "60'");
    ASSERT_TRUE(shallow);
    // From cell 2 on: five stop columns, the group, the computed columns and the empty cell after
    // the closing tab. The 10 s of ascent (3 / 18 min) are also what the total time adds to the 60
    // minutes.
    EXPECT_EQ(std::vector<std::string>(shallow->begin() + 2, shallow->end()),
              (std::vector<std::string>{"", "", "", "", "", "A", "00:10", " 0.19'", "  3.9 lt", "01:00:10", "1613.5 lt",
                                        ""}));
    // The last row without stops before rows with a 10 ft stop says "0'"; earlier ones leave the cell empty.
    const auto* marked = FindRow(t, "40 ft", "200'");
    const auto* before = FindRow(t, "40 ft", "170'");
    const auto* stop = FindRow(t, "40 ft", "210'");
    ASSERT_TRUE(marked && before && stop);
    // Cell 6 is the 10ft column, the last of the five stop columns.
    EXPECT_EQ((*marked)[6], "0'");
    EXPECT_EQ((*before)[6], "");
    EXPECT_EQ((*stop)[6], "2'");
    EXPECT_EQ((*stop)[8], "02:40");  // 12 / 18 min of ascent and the 2 min stop
}

TEST(DecoTablesReport, SurfaceIntervalsAndResidualTimesReadAsHoursAndMinutes) {
    const std::vector<std::string> lines = DecoTablesReportLines(kUsNavy18, kItalian, "US Navy", "18 mt/'");
    const auto title = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Tabelle 2 e 3 - Tempi di azoto", 0) == 0;
    });
    ASSERT_NE(title, lines.end());
    // Group A (row 0) keeps its letter for 720 min: its only cell is in the last column.
    EXPECT_EQ(*(title + 2), "    A" + std::string(16, '\t') + "12:00'\t");
    // The sixteen group rows take title + 2 to title + 17, so this empty line ends them. In the
    // heading after it the groups run from Z in cell 1 to A in cell 16, and the sixteen depths
    // from 12 to 57 m follow at title + 21 to title + 36.
    EXPECT_EQ(*(title + 18), "");
    EXPECT_EQ(Cells(*(title + 19))[1], "    Z");
    EXPECT_EQ(Cells(*(title + 19))[16], "    A");
    EXPECT_EQ(Cells(*(title + 21))[0], "12 mt");
    EXPECT_EQ(Cells(*(title + 36))[0], "57 mt");
    // The empty line added last and the (empty) line at the index close the text.
    EXPECT_EQ(lines.size(), static_cast<size_t>(title - lines.begin()) + 39);
    EXPECT_EQ(*(lines.end() - 2), "");

    // The revision-6 table: the Z row ends with 950 min.
    const std::vector<std::string> r6 = DecoTablesReportLines(kUsNavyRev6, kItalian, "US Navy r6", "9 mt/'");
    const auto z = std::find_if(r6.begin(), r6.end(), [](const std::string& l) { return l.rfind("    Z\t", 0) == 0; });
    ASSERT_NE(z, r6.end());
    // The last cell is 15 * 60 + 50 = 950 min; the closing tab is part of the match.
    EXPECT_TRUE(z->ends_with("\t13:30'\t15:50'\t")) << *z;
}

TEST(DecoTablesReport, MarlescoShowsCoefficientsAndSkipsRepeatedAndGroupARows) {
    const std::vector<std::string> lines = DecoTablesReportLines(kMarlesco, kItalian, "Marlesco", "9 mt/'");
    const Table1 t = ReadTable1(lines);
    EXPECT_EQ(t.rows.size(), 233u);
    EXPECT_EQ(t.blocks, 22);
    EXPECT_EQ(t.rows[0][0], "3 mt");
    EXPECT_EQ(t.rows[0][7], "1.1");  // group B of the first shown row
    EXPECT_EQ(t.rows.back()[0], "58 mt");

    const auto title = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Tabelle 2 e 3 - Tempi di maggiorazione", 0) == 0;
    });
    ASSERT_NE(title, lines.end());
    // The end of the range is exclusive: nine rows, title + 2 to title + 10, one for each
    // coefficient from 1.1 to 1.9, with the empty line right behind them.
    std::vector<std::string> block(title + 2, title + 11);
    EXPECT_EQ(Cells(block[0])[0], "  1.1");
    EXPECT_EQ(Cells(block[8])[0], "  1.9");
    for (const std::string& row : block)
        EXPECT_EQ(Cells(row).size(), 11u) << row;  // label, nine columns, the end after the last tab
    EXPECT_EQ(*(title + 11), "");
    EXPECT_EQ(*(title + 12), "\t  1.9\t  1.8\t  1.7\t  1.6\t  1.5\t  1.4\t  1.3\t  1.2\t  1.1\t");
    EXPECT_EQ(Cells(*(title + 14))[0], "6 mt");
    EXPECT_EQ(Cells(*(title + 24))[0], "37 mt");
    // In English a column's depth is the row depth of the same metres.
    const std::vector<std::string> en = DecoTablesReportLines(kMarlesco, kEnglish, "Marlesco", "30 ft/'");
    EXPECT_TRUE(std::find_if(en.begin(), en.end(), [](const std::string& l) { return l.rfind("122 ft\t", 0) == 0; }) !=
                en.end());
}

TEST(DecoTablesReport, RowsNotPubliclyAvailableSayItInTheirLanguage) {
    const std::string texts[3] = {"non disponibile", "not available", "non disponible"};
    for (int language : {kItalian, kEnglish, kFrench}) {
        const Table1 t = ReadTable1(DecoTablesReportLines(kUsNavyRev6, language, "US Navy r6", "9 mt/'"));
        int unavailable = 0;
        for (const auto& row : t.rows) {
            // Such a row has the depth, an empty time, the text and the empty cell after the
            // closing tab, hence four cells. The size is tested first because a shorter row has no
            // row[2].
            if (row.size() > 2 && row[2] == texts[language]) {
                ++unavailable;
                EXPECT_EQ(row[1], "");
                EXPECT_EQ(row.size(), 4u);
            }
        }
        int expected = 0;
        for (int i = 0; i < kAirTableRecordCount; ++i)
            expected += !AirTableRecordAvailable(kUsNavyRev6, i);
        EXPECT_EQ(unavailable, expected) << language;
        // If no record were unavailable, both counts would be 0 and the comparison above would
        // prove nothing.
        EXPECT_GT(expected, 0);
    }
}

TEST(DecoTablesReport, CaptionSaveNameAndHeadersInEachLanguage) {
    EXPECT_EQ(DecoTablesCaption("US Navy", "9 mt/'"),
              (Text3{"Tabelle US Navy con velocità di risalita 9 mt/'", "Tables US Navy with ascent rate 9 mt/'",
                     "Tables US Navy avec vitesse de remontée 9 mt/'"}));
    EXPECT_EQ(DecoTablesSaveName("US Navy 9 mt_min"),
              (Text3{"Tabelle US Navy 9 mt_min", "Tables US Navy 9 mt_min", "Tables US Navy 9 mt_min"}));
    const std::vector<std::string> fr = DecoTablesReportLines(kUsNavy18, kFrench, "US Navy", "18 mt/'");
    EXPECT_EQ(fr[0], "Table 1 -  US Navy avec remontée effectuée à vitesse constante 18 mt/'");
    // The stops from 50ft to 10ft of the English header read 15mt to 3mt here, since French uses
    // metres.
    EXPECT_EQ(fr[2],
              "prof.\ttemps\t15mt\t12mt\t9mt\t6mt\t3mt\tgr.\tremontée\td.e.ris.\tcons.rem.\tdurée.tot.\tcons.tot.");
    EXPECT_EQ(Cells(fr[4])[0], "3 mt");
}
