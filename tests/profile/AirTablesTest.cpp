/*
 * Compares the compiled air tables with rows written out as short text, then tests the rules that
 * hold across whole sets. Small parsers turn the text into records or into 16-cell rows, and
 * Describe turns records back into text so that a mismatch shows the full row. Eight methods share
 * three data sets, so most tests visit one method for each set. Rows of a set are reached by
 * depth, and the surface-interval and residual-nitrogen rows by group index. Unavailable
 * revision-6 rows need care, since they hold a marker in place of numbers.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "profile/tables/AirTables.h"

using namespace profile;

namespace {

// One method number for each of the three data sets; the remaining numbers repeat one of these
// sets, some with another ascent rate.
constexpr int kUsNavy = 0, kMarlesco = 3, kUsNavyRev6 = 6;

// "210 [0/0/0/0/2] N" entries, separated by commas, as the rows of one depth.
std::vector<AirTableRecord> ParseRows(int depthFt, const std::string& text) {
    // Entries are cut at commas, which is why the stops inside the brackets are separated by
    // slashes.
    std::vector<AirTableRecord> rows;
    std::stringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ',')) {
        // Starts with all stops at 0, so an entry without brackets describes a dive with no stops.
        AirTableRecord r{depthFt, 0, 0, 0, 0, 0, 0, 0};
        char group = 0;
        // The number of converted fields is checked as well: bottom time, five stops and group
        // make 7, the short form makes 2. A mistyped entry therefore fails here and is not
        // mistaken for a wrong table.
        if (entry.find('[') != std::string::npos)
            EXPECT_EQ(std::sscanf(entry.c_str(), " %d [%d/%d/%d/%d/%d] %c", &r.bottomMin, &r.stop50, &r.stop40,
                                  &r.stop30, &r.stop20, &r.stop10, &group),
                      7)
                << entry;
        else
            EXPECT_EQ(std::sscanf(entry.c_str(), " %d %c", &r.bottomMin, &group), 2) << entry;
        r.group = group;
        rows.push_back(r);
    }
    return rows;
}

// Keeps the order of the table and any repeated rows. Unavailable rows are included too, because
// they still carry their depth.
std::vector<AirTableRecord> RowsAt(int t, int depthFt) {
    std::vector<AirTableRecord> rows;
    for (const AirTableRecord& r : AirTable(t).records)
        if (r.depthFt == depthFt)
            rows.push_back(r);
    return rows;
}

std::string Describe(const AirTableRecord& r) {
    std::ostringstream s;
    s << r.depthFt << " ft " << r.bottomMin << " [" << r.stop50 << "/" << r.stop40 << "/" << r.stop30 << "/" << r.stop20
      << "/" << r.stop10 << "] " << static_cast<char>(r.group);
    // The group is held as a number, so it was cast to a character above; otherwise 'A' would be
    // printed as 65.
    return s.str();
}

// "B 130, A 720": the non-zero cells of a surface-interval row, every other cell 0.
std::vector<std::int32_t> SurfaceRow(const std::string& text) {
    // Always the full 16 cells, so the comparison also catches a table value where the text names
    // none.
    std::vector<std::int32_t> row(kAirTableGroupCount, 0);
    std::stringstream in(text);
    std::string entry;
    while (std::getline(in, entry, ',')) {
        char letter = 0;
        int minutes = 0;
        EXPECT_EQ(std::sscanf(entry.c_str(), " %c %d", &letter, &minutes), 2) << entry;
        // Columns run from the heaviest group to the lightest, the reverse of the group index:
        // cell = 15 - index. Z has index 15 and lands in cell 0, B in cell 14, A in cell 15.
        // Nothing checks the index here, so the text must keep to letters of known groups.
        row['P' - AirTableGroupIndex(letter) - 'A'] = minutes;
    }
    return row;
}

// Taking the array by reference keeps its length in the type, so std::begin and std::end cover
// exactly one row.
std::vector<std::int32_t> Row(const std::int32_t (&cells)[kAirTableGroupCount]) {
    return {std::begin(cells), std::end(cells)};
}

// Reading stops at the first thing that is not a number. A shortened list then fails in the
// comparison, because the vectors differ in length.
std::vector<std::int32_t> Numbers(const std::string& text) {
    std::vector<std::int32_t> v;
    std::stringstream in(text);
    for (int n; in >> n;)
        v.push_back(n);
    return v;
}

}  // namespace

// The revision-6 depths chosen here, 10, 170 and 190 ft, have no unavailable rows, so each of
// their rows can be written as text. Repeated entries such as "35 A, 35 A" are meant: the table
// holds both, and the row count has to match.
TEST(AirTables, TellingRecordRowsAreTheCompiledRowsOfTheirDepth) {
    struct Case {
        int t;
        int depthFt;
        const char* rows;
    } cases[] = {
        {kUsNavy, 10, "60 A, 120 B, 210 C, 300 D"},
        {kUsNavy, 40,
         "5 A, 15 B, 25 C, 30 D, 40 E, 50 F, 70 G, 80 H, 100 I, 110 J, 130 K, 150 L, 170 M, 200 N, "
         "210 [0/0/0/0/2] N, 230 [0/0/0/0/7] N, 250 [0/0/0/0/11] O"},
        {kUsNavy, 190,
         "5 D, 10 [0/0/0/1/3] G, 15 [0/0/0/4/7] I, 20 [0/0/2/6/20] K, 25 [0/0/5/11/25] M, 30 [0/1/8/19/32] N, "
         "40 [0/8/14/23/55] O, 50 [4/13/22/33/72] Z, 60 [10/17/19/50/84] Z"},
        {kMarlesco, 10, "60 A, 120 B, 210 C, 300 E"},
        {kMarlesco, 15, "35 A, 35 A, 60 B, 100 C, 210 E, 360 F"},
        {kMarlesco, 40,
         "5 A, 5 A, 5 A, 5 A, 5 A, 15 B, 30 C, 40 E, 60 F, 75 H, 105 I, 120 K, 150 L, 200 N, 210 [0/0/0/0/2] N, "
         "230 [0/0/0/0/7] N, 250 [0/0/0/0/11] N"},
        {kMarlesco, 122,
         "5 C, 5 C, 10 E, 15 F, 20 [0/0/0/0/2] H, 25 [0/0/0/0/6] I, 30 [0/0/0/0/14] K, 40 [0/0/0/2/25] L, "
         "50 [0/0/0/15/31] N, 60 [0/0/2/22/45] N, 70 [0/0/9/23/55] N, 80 [0/0/15/27/63] O, 90 [0/0/19/37/74] O, "
         "100 [0/0/23/45/80] O"},
        {kMarlesco, 151,
         "5 C, 10 [0/0/0/0/1] E, 15 [0/0/0/0/3] F, 20 [0/0/0/2/7] H, 25 [0/0/0/4/17] K, 30 [0/0/0/8/24] L, "
         "40 [0/0/5/19/33] N, 50 [0/0/12/23/51] N, 60 [0/3/19/26/62] O, 70 [0/11/19/39/75] O, "
         "80 [1/17/19/50/84] O"},
        {kMarlesco, 191,
         "5 E, 10 [0/0/0/1/3] H, 15 [0/0/0/4/7] I, 20 [0/0/2/6/20] K, 25 [0/0/5/11/25] L, 30 [0/1/8/19/32] N, "
         "40 [0/8/14/23/55] O, 50 [4/13/22/33/72] O, 60 [10/17/19/50/84] O"},
        {kUsNavyRev6, 10, "57 A, 101 B, 158 C, 245 D"},
        {kUsNavyRev6, 170,
         "4 C, 5 D, 10 [0/0/0/2/0] G, 15 [0/0/0/7/0] J, 20 [0/0/1/29/0] L, 25 [0/1/6/46/0] N, "
         "30 [0/5/11/72/0] Z, 35 [2/9/17/113/0] Z, 40 [6/13/23/155/0] Z, 45 [12/16/28/194/0] Z"},
        {kUsNavyRev6, 190,
         "3 C, 5 D, 10 [0/0/0/4/0] H, 15 [0/0/0/17/0] K, 20 [0/1/7/37/0] N, 25 [2/6/9/67/0] Z, "
         "30 [6/8/14/111/0] Z, 35 [8/13/22/160/0] Z, 40 [12/14/29/210/0] Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.t << ", " << c.depthFt << " ft");
        const std::vector<AirTableRecord> want = ParseRows(c.depthFt, c.rows), got = RowsAt(c.t, c.depthFt);
        // Has to stop the test on a mismatch, since the loop below indexes both vectors by the
        // size of one.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(Describe(got[i]), Describe(want[i]));
    }
}

TEST(AirTables, TellingSurfaceIntervalAndResidualNitrogenRows) {
    struct Case {
        int t;
        char group;
        const char* surface;   // nullptr: not a telling row
        const char* residual;  // nullptr: not a telling row
    } cases[] = {
        {kUsNavy, 'A', "A 720", "7 6 5 4 4 3 3 3 3 3 2 2 2 2 2 2"},
        {kUsNavy, 'B', "B 130, A 720", nullptr},
        {kUsNavy, 'Z',
         "Z 22, O 34, N 48, M 62, L 78, K 96, J 115, I 137, H 162, G 190, F 225, E 269, D 327, C 416, B 605, A 720",
         "257 169 122 100 84 73 64 57 52 46 42 40 37 35 32 31"},
        {kMarlesco, 'B', "B 720", "50 30 17 13 11 9 8 7 7 6 6 6 5 5 4 4"},
        {kMarlesco, 'L', "L 34, K 59, I 89, H 124, F 174, E 259, C 449, B 720",
         "325 310 161 111 88 72 61 53 48 42 39 35 32 30 28 26"},
        {kMarlesco, 'N', "N 29, L 54, K 79, I 113, H 149, F 202, E 269, C 459, B 720",
         "325 310 213 142 107 87 73 64 57 51 46 42 38 35 33 31"},
        {kUsNavyRev6, 'A', "A 140", "13 11 9 8 7 6 5 5 5 4 4 4 4 3 3 3"},
        {kUsNavyRev6, 'B', "B 76, A 216", nullptr},
        {kUsNavyRev6, 'Z',
         "Z 52, O 104, N 157, M 209, L 261, K 313, J 366, I 418, H 470, G 522, F 574, E 627, D 679, C 733, B 810, "
         "A 950",
         "188 131 101 83 70 61 54 48 44 40 37 34 32 30 28 26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.t << ", group " << c.group);
        const AirTableSet& set = AirTable(c.t);
        // The same index picks the row in both tables. Surface-interval columns are groups in
        // reverse order: for L, index 11, its own 34 minutes stand in cell 4 and B's 720 in cell
        // 14.
        const int r = AirTableGroupIndex(c.group);
        if (c.surface) {
            EXPECT_EQ(Row(set.surfaceIntervals[r]), SurfaceRow(c.surface));
        }
        if (c.residual) {
            EXPECT_EQ(Row(set.residualNitrogen[r]), Numbers(c.residual));
        }
    }
}

TEST(AirTables, EveryMethodHasItsDataSetRateAndPressureStep) {
    // Indexed by method number, like the rates below. Methods 1, 2, 4 and 5 share the data of
    // method 0, and method 7 that of method 3.
    const AirTableData data[] = {AirTableData::UsNavy,     AirTableData::UsNavy,  AirTableData::UsNavy,
                                 AirTableData::Marlesco,   AirTableData::UsNavy,  AirTableData::UsNavy,
                                 AirTableData::UsNavyRev6, AirTableData::Marlesco};
    const float rates[] = {18, 10, 9, 9, 18, 10, 9, 9};
    for (int t = 0; t < kAirTableMethodCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(AirTableDataOf(t), data[t]);
        EXPECT_EQ(AirTable(t).ascentRate, rates[t]);
        // Exact comparison works because the f suffix rounds the expected figure to the same
        // float.
        EXPECT_EQ(AirTable(t).pressureStep, 0.3083130121f);
    }
    // Sets of the same data set differ only in the ascent rate.
    for (int t : {1, 2, 4, 5}) {
        // Compares from the first record over the size of the whole set less 8 bytes. This relies
        // on the layout: records may start no more than 8 bytes into AirTableSet, or the
        // comparison would run past its end. A field added in front of them calls for a new
        // figure.
        EXPECT_EQ(std::memcmp(AirTable(t).records, AirTable(kUsNavy).records, sizeof(AirTableSet) - 8), 0) << t;
    }
    EXPECT_EQ(std::memcmp(AirTable(7).records, AirTable(kMarlesco).records, sizeof(AirTableSet) - 8), 0);
}

TEST(AirTables, RowsPerDepthAreTheSameInEverySetAndSumTo278) {
    const int usNavyDepths[] = {10, 15,  20,  25,  30,  35,  40,  50,  60,  70,  80,
                                90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190};
    const int marlescoDepths[] = {10, 15,  20,  25,  30,  35,  40,  50,  60,  70,  80,
                                  90, 100, 110, 122, 132, 142, 151, 161, 171, 181, 191};
    // Position by position the row counts fit both depth lists, although Marlesco's depths part
    // from the US Navy's after 110 ft: the 14 rows at index 14 belong to 120 ft in one and to 122
    // ft in the other.
    const int rows[] = {4, 6, 8, 10, 12, 15, 17, 16, 16, 19, 19, 17, 17, 14, 14, 13, 12, 11, 10, 10, 9, 9};
    for (int t : {kUsNavy, kMarlesco, kUsNavyRev6}) {
        SCOPED_TRACE(t);
        const int* depths = t == kMarlesco ? marlescoDepths : usNavyDepths;
        int total = 0;
        for (int d = 0; d < 22; ++d) {
            EXPECT_EQ(static_cast<int>(RowsAt(t, depths[d]).size()), rows[d]) << depths[d] << " ft";
            total += rows[d];
        }
        EXPECT_EQ(total, kAirTableRecordCount);  // so no record lies at a depth outside the list
        // Ordered by depth, then by bottom time.
        const AirTableSet& set = AirTable(t);
        for (int i = 1; i < kAirTableRecordCount; ++i) {
            const AirTableRecord &a = set.records[i - 1], &b = set.records[i];
            EXPECT_LE(a.depthFt, b.depthFt) << i;
            // Bottom times are compared within one depth and between available rows, because an
            // unavailable row holds the marker instead of minutes. Equal times are allowed, as
            // Marlesco repeats rows.
            if (a.depthFt == b.depthFt && AirTableRecordAvailable(t, i - 1) && AirTableRecordAvailable(t, i)) {
                EXPECT_LE(a.bottomMin, b.bottomMin) << i;
            }
        }
    }
}

TEST(AirTables, LastRecordsOfEachDataSet) {
    // Index 277 is the last of 278 records, so rows shifted earlier in a set tend to show up here.
    EXPECT_EQ(Describe(AirTable(kUsNavy).records[277]), "190 ft 60 [10/17/19/50/84] Z");
    EXPECT_EQ(Describe(AirTable(kMarlesco).records[277]), "191 ft 60 [10/17/19/50/84] O");
    EXPECT_EQ(Describe(AirTable(kUsNavyRev6).records[277]), "190 ft 40 [12/14/29/210/0] Z");
}

// The revision-6 decompression rows that are not publicly available stay marked, never read as zeros.
TEST(AirTables, UnavailableRevision6RowsAreMarkedAndHoldNoNumbers) {
    std::map<int, int> unavailable;
    for (int i = 0; i < kAirTableRecordCount; ++i) {
        const AirTableRecord& r = AirTable(kUsNavyRev6).records[i];
        // Stands before the availability test, so it covers the unavailable rows too: their 10 ft
        // stop is 0 and not the marker.
        EXPECT_EQ(r.stop10, 0) << i;  // the revision-6 tables have no 10 ft stop
        if (AirTableRecordAvailable(kUsNavyRev6, i)) {
            EXPECT_GT(r.bottomMin, 0) << i;
            continue;
        }
        ++unavailable[r.depthFt];
        // The depth is left out because it stays real, which lets the unavailable rows be counted
        // by depth. The 10 ft stop is left out because it is 0.
        for (std::int32_t v : {r.bottomMin, r.stop50, r.stop40, r.stop30, r.stop20, r.group})
            EXPECT_EQ(v, kAirTableUnknown) << i;
        // They follow every available row of their depth.
        if (i + 1 < kAirTableRecordCount && AirTable(kUsNavyRev6).records[i + 1].depthFt == r.depthFt) {
            // Once one row is unavailable, the next of the same depth must be as well; applied row
            // by row, this puts them all at the end of their depth. The bound on i + 1 keeps the
            // look ahead inside the table.
            EXPECT_FALSE(AirTableRecordAvailable(kUsNavyRev6, i + 1)) << i;
        }
    }
    // For example, 40 ft has 17 rows, of which 2 are unavailable and 15 can be used. Depths
    // missing from the map, such as 170 ft, are complete.
    const std::map<int, int> expected{{40, 2},  {50, 3},  {60, 5},  {70, 8},  {80, 9},  {90, 8},  {100, 9},
                                      {110, 6}, {120, 8}, {130, 8}, {140, 7}, {150, 9}, {160, 8}, {180, 7}};
    EXPECT_EQ(unavailable, expected);
    int total = 0;
    for (const auto& [depth, n] : unavailable)
        total += n;
    EXPECT_EQ(total, 97);
    for (int t : {kUsNavy, kMarlesco})
        for (int i = 0; i < kAirTableRecordCount; ++i)
            EXPECT_TRUE(AirTableRecordAvailable(t, i)) << t << " " << i;
}

TEST(AirTables, SurfaceIntervalRowsGrowAndEndAsEachDataSetSays) {
    for (int t : {kUsNavy, kMarlesco, kUsNavyRev6}) {
        const AirTableSet& set = AirTable(t);
        for (int r = 0; r < kAirTableGroupCount; ++r) {
            SCOPED_TRACE(testing::Message() << "method " << t << ", row " << r);
            // Holds the last non-zero cell, so after the loop it is the end of the row, or 0 for
            // an empty row.
            std::int32_t last = 0;
            for (std::int32_t cell : set.surfaceIntervals[r]) {
                if (cell == 0)
                    continue;
                // Times grow strictly from left to right, as lighter groups take longer to reach.
                // Empty cells are skipped, because Marlesco's rows have gaps between filled cells.
                EXPECT_GT(cell, last);
                last = cell;
            }
            // Marlesco has empty rows for some letters, and those have no end to compare. The
            // revision-6 rows end at differing times, so they are excluded.
            if (t != kUsNavyRev6 && last != 0) {
                EXPECT_EQ(last, 720);
            }
            // Row 0, group A, fills cell 15 alone, while row 15, group Z, fills all 16 cells.
            // Marlesco is excluded because it leaves out the columns of letters it does not use.
            if (t != kMarlesco) {
                // Row r reaches its own group and every lighter one.
                for (int c = 0; c < kAirTableGroupCount; ++c)
                    EXPECT_EQ(set.surfaceIntervals[r][c] != 0, c >= 15 - r) << c;
            }
        }
    }
    // The last column is group A: 140 minutes when starting from A itself, 950 when starting from
    // Z.
    EXPECT_EQ(AirTable(kUsNavyRev6).surfaceIntervals[0][15], 140);
    EXPECT_EQ(AirTable(kUsNavyRev6).surfaceIntervals[15][15], 950);
}

TEST(AirTables, MarlescoUsesElevenLetters) {
    const AirTableSet& set = AirTable(kMarlesco);
    std::set<char> used;
    for (const AirTableRecord& r : set.records)
        used.insert(static_cast<char>(r.group));
    // These are the groups that records end in, which is not the same as the groups with a
    // surface-interval row: A and O appear here, yet their rows are empty below.
    EXPECT_EQ(used, (std::set<char>{'A', 'B', 'C', 'E', 'F', 'H', 'I', 'K', 'L', 'N', 'O'}));
    for (char g : {'A', 'D', 'G', 'J', 'M', 'O', 'Z'}) {
        // The column is mirrored against the row, as in SurfaceRow: D has row 3 and column 12.
        // Both have to be empty, so that no other group leads to a letter without a row of its
        // own.
        const int r = AirTableGroupIndex(g), column = 'P' - 'A' - r;
        for (int i = 0; i < kAirTableGroupCount; ++i) {
            EXPECT_EQ(set.surfaceIntervals[r][i], 0) << g;
            EXPECT_EQ(set.residualNitrogen[r][i], 0) << g;
            EXPECT_EQ(set.surfaceIntervals[i][column], 0) << g;
        }
    }
    // At 15 ft the first of the two 35-minute rows is the one a lookup reaches.
    EXPECT_EQ(Describe(set.records[4]), "15 ft 35 [0/0/0/0/0] A");
    // The four rows at 10 ft take indexes 0 to 3, so the repeated pair at 15 ft sits at 4 and 5.
    EXPECT_EQ(Describe(set.records[5]), "15 ft 35 [0/0/0/0/0] A");
}

// Letters A to O map to 0 to 14, and Z follows directly at 15, not at its place in the alphabet.
// Both directions are tested because plain letter arithmetic would go wrong at the last group.
TEST(AirTables, GroupIndexesAndCodes) {
    EXPECT_EQ(AirTableGroupIndex('A'), 0);
    EXPECT_EQ(AirTableGroupIndex('O'), 14);
    EXPECT_EQ(AirTableGroupIndex('Z'), 15);
    for (int i = 0; i < kAirTableGroupCount; ++i)
        EXPECT_EQ(AirTableGroupIndex(AirTableGroupCode(i)), i);
    EXPECT_EQ(AirTableGroupCode(15), 'Z');
    EXPECT_EQ(AirTableGroupCode(14), 'O');
}

// The expected metres equal the feet times 0.3048 with the fraction cut off, not rounded: 15 ft is
// 4.57 m and gives 4, 190 ft is 57.91 m and gives 57, 132 ft is 40.23 m and gives 40.
TEST(AirTables, DepthsInMetres) {
    struct Case {
        int t, ft, m;
    } rowCases[] = {
        {kUsNavy, 10, 3},       {kUsNavy, 15, 4},     {kUsNavy, 20, 6},     {kUsNavy, 25, 7},     {kUsNavy, 30, 9},
        {kUsNavy, 35, 10},      {kUsNavy, 40, 12},    {kUsNavy, 50, 15},    {kUsNavy, 130, 39},   {kUsNavy, 190, 57},
        {kUsNavyRev6, 170, 51}, {kMarlesco, 25, 7},   {kMarlesco, 110, 33}, {kMarlesco, 122, 37}, {kMarlesco, 132, 40},
        {kMarlesco, 142, 43},   {kMarlesco, 151, 46}, {kMarlesco, 161, 49}, {kMarlesco, 171, 52}, {kMarlesco, 181, 55},
        {kMarlesco, 191, 58},
    };
    for (const Case& c : rowCases)
        EXPECT_EQ(AirTableRecordDepthMetres(c.t, c.ft), c.m) << c.t << " " << c.ft;
    // Every US Navy row depth of 40 ft and more steps by 3 m for 10 ft.
    for (int ft = 40; ft <= 190; ft += 10)
        EXPECT_EQ(AirTableRecordDepthMetres(kUsNavy, ft), 12 + (ft - 40) / 10 * 3);

    // Columns start deeper than the rows do, and they differ between the sets. Marlesco's sixteen
    // run from 20 to 171 ft, so its rows at 181 and 191 ft have no column of their own.
    const int marlescoMetres[] = {6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 37, 40, 43, 46, 49, 52};
    const int marlescoFeet[] = {20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 122, 132, 142, 151, 161, 171};
    for (int j = 0; j < kAirTableGroupCount; ++j) {
        EXPECT_EQ(AirTableColumnDepthMetres(kMarlesco, j), marlescoMetres[j]) << j;
        EXPECT_EQ(AirTableColumnDepthFeet(kMarlesco, j), marlescoFeet[j]) << j;
        // Column 0 is 40 ft or 12 m and each further column adds 10 ft or 3 m, so column 15 gives
        // 190 ft and 57 m, matching the deepest row.
        EXPECT_EQ(AirTableColumnDepthMetres(kUsNavyRev6, j), 12 + 3 * j) << j;
        EXPECT_EQ(AirTableColumnDepthFeet(kUsNavy, j), 40 + 10 * j) << j;
    }
}
