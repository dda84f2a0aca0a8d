/*
 * Checks the three tables of initial tensions that a dive computer can supply: when one counts as
 * filled, how it is emptied, and how a tension is read from it for a given half time. The tables
 * of 8 and 10 compartments are interpolated between neighbouring half times, while the table of 16
 * is read by bands. The tests start from one filled set, in which each compartment holds its own
 * number, and change copies of it, so a wrong index shows up as a wrong value. Half time 0 is a
 * special request that shows the table in a dialog.
 */
#include <gtest/gtest.h>

#include "profile/computation/ProfileState.h"
#include "profile/methods/DiveComputerTensions.h"
#include "support/fixture.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace profile;

namespace {

// Compartment k (from 0, fastest first) holds k + 1, so an entry is told apart from its neighbours; the header
// entries hold 9.
DiveComputerTensions Filled() {
    // Compartments start behind two header entries in Table8 and Table16 and behind three in
    // Table10. Table10 also has an entry after its ten compartments, index 13, which keeps the 9.
    DiveComputerTensions t;
    t.Table8.fill(9);
    t.Table10.fill(9);
    t.Table16.fill(9);
    for (int k = 0; k < 8; ++k)
        t.Table8[2 + k] = static_cast<float>(k + 1);
    for (int k = 0; k < 10; ++k)
        t.Table10[3 + k] = static_cast<float>(k + 1);
    for (int k = 0; k < 16; ++k)
        t.Table16[2 + k] = static_cast<float>(k + 1);
    return t;
}

class DiveComputerTensionsTest : public PelagorTest {};

}  // namespace

TEST_F(DiveComputerTensionsTest, FilledOnlyWhenEveryTestedEntryIsNonZero) {
    const DiveComputerTensions full = Filled();
    EXPECT_TRUE(HasInitialTensions8(full));
    EXPECT_TRUE(HasInitialTensions10(full));
    EXPECT_TRUE(HasInitialTensions16(full));
    EXPECT_FALSE(HasInitialTensions8(DiveComputerTensions{}));
    EXPECT_FALSE(HasInitialTensions10(DiveComputerTensions{}));
    EXPECT_FALSE(HasInitialTensions16(DiveComputerTensions{}));

    // One entry at a time is set to zero in a fresh copy, so each result depends on that entry
    // alone.
    for (int i = 0; i < 10; ++i) {  // header entries count in table A
        DiveComputerTensions t = full;
        t.Table8[i] = 0;
        EXPECT_FALSE(HasInitialTensions8(t)) << i;
    }
    for (int i = 0; i < 14; ++i) {  // only the compartments count in table B
        DiveComputerTensions t = full;
        t.Table10[i] = 0;
        // Zeros in the three header entries or in the last entry leave the table filled; a zero in
        // entries 3 to 12 does not.
        EXPECT_EQ(HasInitialTensions10(t), i < 3 || i == 13) << i;
    }
    for (int i = 0; i < 18; ++i) {
        DiveComputerTensions t = full;
        t.Table16[i] = 0;
        EXPECT_FALSE(HasInitialTensions16(t)) << i;
    }
}

TEST_F(DiveComputerTensionsTest, ClearsEmptyTheirOwnTableWhole) {
    DiveComputerTensions t = Filled();
    ClearInitialTensions8(t);
    EXPECT_EQ(t.Table8, (std::array<float, 10>{}));
    // A fresh filled set is the reference, which shows that clearing one table leaves its
    // neighbour as it was.
    EXPECT_EQ(t.Table10, Filled().Table10);
    ClearInitialTensions10(t);
    EXPECT_EQ(t.Table10, (std::array<float, 14>{}));
    EXPECT_EQ(t.Table16, Filled().Table16);
}

// The result is linear between two half times and held at the end values outside them. In table A,
// 120 lies halfway between 80 (5) and 160 (6) and gives 5.5; 2.65 is below the first half time and
// gives 1, and 670 is above the last and gives 8.
TEST_F(DiveComputerTensionsTest, InterpolationByHalfTime) {
    const DiveComputerTensions t = Filled();
    struct Case {
        bool tableB;
        long double x;
        long double tension;
    } cases[] = {
        // table A: 5 10 20 40 80 160 320 640 -> 1..8
        {false, 7.5L, 1.5L},
        {false, 2.65L, 1},
        {false, 5, 1},
        {false, 10, 2},
        {false, 15, 2.5L},
        {false, 120, 5.5L},
        {false, 480, 7.5L},
        {false, 640, 8},
        {false, 670, 8},
        {false, 100000, 8},
        // table B: 5 10 20 40 80 120 160 240 320 480 -> 1..10
        {true, 2.65L, 1},
        {true, 100, 5.5L},
        {true, 120, 6},
        {true, 140, 6.5L},
        {true, 200, 7.5L},
        {true, 400, 9.5L},
        {true, 480, 10},
        {true, 670, 10},
    };
    for (const Case& c : cases) {
        const long double got = c.tableB ? InterpolateByHalfTime10(t, c.x) : InterpolateByHalfTime8(t, c.x);
        EXPECT_NEAR(static_cast<double>(got), static_cast<double>(c.tension), 1e-15) << c.tableB << " " << c.x;
    }
}

TEST_F(DiveComputerTensionsTest, InterpolationUsesTheEntriesNotTheirOrder) {
    // The examples with real tensions: T(5) = 1.0, T(10) = 2.0; a falling pair between 80 and 120 in table B.
    DiveComputerTensions t = Filled();
    t.Table8[2] = 1.0F;
    t.Table8[3] = 2.0F;
    EXPECT_NEAR(static_cast<double>(InterpolateByHalfTime8(t, 7.5L)), 1.5, 1e-15);
    t.Table10[7] = 0.9F;
    t.Table10[8] = 0.7F;
    // 100 is 20 past the half time 80, and 0.025 is 1 / 40 for the gap up to 120, so the result is
    // about 0.8. It is worked out from the float values because 0.9F and 0.7F differ from the
    // decimals by more than the tolerance.
    const long double expected = 0.9F + 20 * 0.025L * (0.7F - 0.9F);
    EXPECT_NEAR(static_cast<double>(InterpolateByHalfTime10(t, 100)), static_cast<double>(expected), 1e-15);
}

TEST_F(DiveComputerTensionsTest, BandLookupIsClosedAbove) {
    const DiveComputerTensions t = Filled();
    struct Case {
        long double x;
        int entry;
    } cases[] = {
        {0.5L, 2}, {4, 2},    {4.01L, 3}, {8, 3},    {12.5L, 4}, {12.6L, 5},   {38.3L, 7}, {38.31L, 8},
        {77, 9},   {109, 10}, {187, 12},  {305, 14}, {498, 16},  {498.1L, 17}, {635, 17},  {670, 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookupByHalfTime16(t, c.x), t.Table16[c.entry]) << c.x;
}

TEST_F(DiveComputerTensionsTest, HalfTimeZeroShowsTheTable) {
    DiveComputerTensions t = Filled();
    t.Table8[0] = 1.5F;
    t.Table10[13] = 7;  // not listed
    // The answer has to be set before the call that opens the dialog, once for each dialog. The
    // text is then read from the latest record, one entry to a line.
    modal::Answer(mrOk);
    InterpolateByHalfTime8(t, 0);
    EXPECT_EQ(modal::Records().back().text, "1.5\n9\n1\n2\n3\n4\n5\n6\n7\n8");
    modal::Answer(mrOk);
    InterpolateByHalfTime10(t, 0);
    EXPECT_EQ(modal::Records().back().text, "9\n9\n9\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    modal::Answer(mrOk);
    LookupByHalfTime16(t, 0);
    EXPECT_EQ(modal::Records().back().text, "9\n9\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16");
}

TEST_F(DiveComputerTensionsTest, KeptInTheProfileStateAndReset) {
    profile::State().DiveComputerTensions = Filled();
    EXPECT_TRUE(HasInitialTensions8(profile::State().DiveComputerTensions));
    // Resetting the global state must also empty the tensions kept in the profile state, or they
    // would carry over.
    vcl::ResetGlobalState();
    EXPECT_FALSE(HasInitialTensions16(profile::State().DiveComputerTensions));
}
