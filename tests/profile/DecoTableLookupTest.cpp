#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/tables/DecoTableLookup.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

constexpr std::int16_t kNoGroup = '0';

class DecoTableLookup : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        main = std::make_unique<ProfileMainMembers>();
        doc = std::make_unique<Immersione>(*main);
        doc->Record.Specific_weight_of_water_kilogram_on_liter = 1.02564265408f;
        doc->Record.Specific_weight_of_air_gram_on_normal_liter = 1.2584704f;
    }
    // Line k of the summary text (0 the heading, 1 + t the method t).
    static std::string Line(const std::string& text, int k) {
        std::size_t start = 0;
        for (int i = 0; i < k; ++i)
            start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) + 1 - start);
    }
    const std::string& Result(int field, int t, int s) const { return doc->TableResultTexts[field][t][s]; }

    std::unique_ptr<ProfileMainMembers> main;
    std::unique_ptr<Immersione> doc;
};

}  // namespace

TEST_F(DecoTableLookup, EighteenMetresForFiftyMinutesIsGroupHWithoutStops) {
    profile::DiveState().DiveParameters.AdditionalTension = 0.5f;
    doc->TableTensionIncrease = 0.5f;
    const std::string text = LookupDecoTable(*doc, 1.033f, kNoGroup, 0, 18, 50, 5);

    EXPECT_EQ(Line(text, 0), "immersione a 18.00mt per 50.00' effettuata a livello del mare,\n");
    EXPECT_EQ(Line(text, 1), "vr 18mt/'   60ft 50'   1.00'ris, sosta nessuna,  1.00'dec 1.96'deq->H\n");
    // The 10 m/min table adds the slower ascent to the bottom time: 51 minutes fall in the 55-minute row.
    EXPECT_EQ(Line(text, 2), "vr 10mt/'   60ft 55'   1.80'ris, sosta nessuna,  1.80'dec 3.52'deq->I\n");
    EXPECT_EQ(doc->SampleGroupAfterAscent[0][5], 'H');
    EXPECT_FLOAT_EQ(doc->TableDecoMinutes[0][5], 1.0f);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(doc->TableStopSeconds[0][5][k], 0);
    const char* fields[17] = {"", "", "", "",      " 18 mt", " 50'", "01:00", "",         "",
                              "", "", "", "01:00", "H",      "  2'", "51:00", "18.0 mt/'"};
    for (int f = 0; f < 17; ++f)
        EXPECT_EQ(Result(f, 0, 5), fields[f]) << "field " << f;
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(doc->AscentMethodEnabled[t], 1);
        EXPECT_EQ(doc->AscentMethodNote[t], "");
    }
    // Equal demands: the later method wins both ways.
    EXPECT_EQ(doc->LeastDemandingTable[5], 4);
    EXPECT_EQ(doc->MostDemandingTable[5], 7);
    EXPECT_EQ(profile::DiveState().DiveParameters.AdditionalTension, 0);
    EXPECT_EQ(doc->TableTensionIncrease, 0);

    // In English the row is searched in feet: 59.05 ft rounds up to the same 60 ft row.
    shared::State().Language.LanguageIndex = 1;
    const std::string english = LookupDecoTable(*doc, 1.033f, kNoGroup, 0, 18, 50, 6);
    EXPECT_EQ(Line(english, 1), Line(text, 1));
    EXPECT_EQ(doc->SampleGroupAfterAscent[0][6], 'H');
}

TEST_F(DecoTableLookup, RepetitiveGroupGivesNewGroupResidualTimeAndStops) {
    // Group H after 60 minutes at the surface is G; at 18 m it carries 44 minutes, so 20 minutes count as 64
    // and fall in the 70-minute row with a 2-minute stop at 3 m.
    const std::string text = LookupDecoTable(*doc, 1.033f, 'H', 60, 18, 20, 5);
    EXPECT_EQ(Line(text, 1),
              "vr 18mt/' H->60.00'->G->+44.00'  60ft 70'   0.83'ris, sosta 3.0mt  2',  3.00'dec 4.64'deq->K\n");
    EXPECT_EQ(Result(0, 0, 5), "H");
    EXPECT_EQ(Result(1, 0, 5), "01:00:00");
    EXPECT_EQ(Result(2, 0, 5), "G");
    EXPECT_EQ(Result(3, 0, 5), " 44'");
    EXPECT_EQ(Result(11, 0, 5), "  2'");
    EXPECT_EQ(doc->TableStopSeconds[0][5][4], 120);
    EXPECT_FLOAT_EQ(doc->TableDecoMinutes[0][5], 3.0f);
    EXPECT_EQ(doc->SampleGroupAfterAscent[0][5], 'K');
    // The Marlesco table shows nitrogen coefficients: H (1.5) becomes F (1.4), 36 minutes at 18 m.
    EXPECT_EQ(Result(0, 3, 5), "1.5");
    EXPECT_EQ(Result(2, 3, 5), "1.4");
    EXPECT_EQ(Result(3, 3, 5), " 36'");
    EXPECT_EQ(Result(13, 3, 5), "1.6");
    EXPECT_EQ(doc->MostDemandingTable[5], 2);
}

TEST_F(DecoTableLookup, ShortIntervalsAreRaisedAndMarlescoRegroups) {
    // 5 minutes count as 10 on the US Navy tables and as 15 from the Marlesco table on; at sample 0 the
    // interval is left blank where it is the table's own minimum.
    const std::string text = LookupDecoTable(*doc, 1.033f, 'A', 5, 12, 10, 0);
    const char* intervals[8] = {"", "", "", "", "15:00", "15:00", "15:00", ""};
    for (int t = 0; t < 8; ++t) {
        ASSERT_EQ(doc->AscentMethodEnabled[t], 1) << t;
        EXPECT_EQ(Result(1, t, 0), intervals[t]) << t;
    }
    // Marlesco has no group A: the diver counts as B.
    EXPECT_EQ(Line(text, 4).substr(0, 19), "vr 09mt/' B->15.00'");
    EXPECT_EQ(Result(0, 3, 0), "1.1");
    EXPECT_EQ(Line(text, 1).substr(0, 19), "vr 18mt/' A->10.00'");
}

TEST_F(DecoTableLookup, DivesOutsideATableAreMarkedPerMethod) {
    struct Case {
        const char* what;
        std::int16_t group;
        float interval, depth, time;
        int language;
        int method;
        const char* note;  // nullptr: the method finds a row
    } cases[] = {
        {"800 min interval", kNoGroup, 800, 12, 10, 0, 0, " (sosta in superficie 800' fuori tabella 2)"},
        {"800 min interval, Marlesco", kNoGroup, 800, 12, 10, 0, 7, " (sosta in superficie 800' fuori tabella 2)"},
        {"800 min interval, revision 6", kNoGroup, 800, 12, 10, 0, 6, nullptr},
        {"800 min interval, English", kNoGroup, 800, 12, 10, 1, 5, " (standstill in surface 800' out limit table 2)"},
        {"57.5 m", 'A', 20, 57.5f, 5, 0, 0, " (profondità  57 mt fuori tabella 3)"},
        {"57.5 m, French", 'A', 20, 57.5f, 5, 2, 6, " (depth  57 mt out limit table 3)"},
        {"57 m", 'A', 20, 57, 5, 0, 0, nullptr},
        {"57 m, Marlesco", 'A', 20, 57, 5, 0, 3, " (profondità  57 mt fuori tabella 3)"},
        {"200 min at 18 m", kNoGroup, 0, 18, 200, 0, 0, " (tempo sul fondo 200' fuori tabella 1)"},
        {"200 min at 18 m, English", kNoGroup, 0, 18, 200, 1, 2, " (bottom time 200' out limit table 1)"},
        // Revision 6 at 40 ft: the rows after 163 minutes are not published.
        {"170 min at 12 m, revision 6", kNoGroup, 0, 12, 170, 0, 6, " (inapplicabili per superamento dei limiti)"},
        {"170 min at 12 m, English", kNoGroup, 0, 12, 170, 1, 6, " (inapplicable for excess of the limits)"},
        {"170 min at 12 m", kNoGroup, 0, 12, 170, 0, 0, nullptr},
        {"160 min at 12 m, revision 6", kNoGroup, 0, 12, 160, 0, 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shared::State().Language.LanguageIndex = c.language;
        const std::string text = LookupDecoTable(*doc, 1.033f, c.group, c.interval, c.depth, c.time, 3);
        const std::string line = Line(text, 1 + c.method);
        if (c.note) {
            EXPECT_EQ(doc->AscentMethodNote[c.method], c.note);
            EXPECT_EQ(doc->AscentMethodEnabled[c.method], 0);
            EXPECT_EQ(line, "immersione oltre i limiti della tabella " + std::to_string(c.method) + "\n");
        } else {
            EXPECT_EQ(doc->AscentMethodNote[c.method], "");
            EXPECT_EQ(doc->AscentMethodEnabled[c.method], 1);
            EXPECT_EQ(line.substr(0, 3), "vr ");
        }
    }
    // At exactly 57 m the deepest residual-nitrogen column (190 ft) applies.
    shared::State().Language.LanguageIndex = 0;
    LookupDecoTable(*doc, 1.033f, 'A', 20, 57, 5, 3);
    EXPECT_EQ(Result(3, 0, 3), "  2'");
    EXPECT_EQ(Result(3, 6, 3), "  3'");
    EXPECT_EQ(doc->SampleGroupAfterAscent[6][3], 'H');
}

TEST_F(DecoTableLookup, AltitudeUsesTheProfilesAirDensityAndFreshWater) {
    doc->Record.Specific_weight_of_air_gram_on_normal_liter = 1.0f;
    const std::string text = LookupDecoTable(*doc, 0.933f, kNoGroup, 0, 18, 10, 2);
    EXPECT_EQ(Line(text, 0), "immersione a 18.00mt per 10.00' effettuata a  1018mt s.l.m.,\n");
    // 18 m at 0.933 is 19.93 m at sea level: the 70 ft (21 m) row.
    EXPECT_EQ(Result(4, 0, 2), " 21 mt");
    EXPECT_NEAR(doc->AscentMethodStopStepMetres[0], 0.933 * 3.083130121 * 0.9680542110358181, 1e-5);
    EXPECT_NEAR(doc->AscentMethodSiteSpeed[0], 0.933 * 18 * 0.9680542110358181, 1e-5);
    EXPECT_EQ(doc->Record.Specific_weight_of_water_kilogram_on_liter, 1.02564265408f);
}

TEST_F(DecoTableLookup, ASampleWithTheSameDiveAsTheOneBeforeHasTheSameResults) {
    // Looked up after a sample with the same inputs (copied), and on its own in a fresh document (worked out).
    const char groups[] = {'0', 'H'};
    for (const char group : groups) {
        LookupDecoTable(*doc, 1.033f, group, 60, 24, 40, 6);
        const std::string copied = LookupDecoTable(*doc, 1.033f, group, 60, 24, 40, 7);
        auto freshMain = std::make_unique<ProfileMainMembers>();
        auto fresh = std::make_unique<Immersione>(*freshMain);
        fresh->Record = doc->Record;
        const std::string worked = LookupDecoTable(*fresh, 1.033f, group, 60, 24, 40, 7);
        EXPECT_EQ(copied, worked);
        for (int t = 0; t < 8; ++t) {
            EXPECT_EQ(doc->SampleGroupAfterAscent[t][7], fresh->SampleGroupAfterAscent[t][7]) << t;
            EXPECT_EQ(doc->TableDecoMinutes[t][7], fresh->TableDecoMinutes[t][7]) << t;
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(doc->TableStopSeconds[t][7][k], fresh->TableStopSeconds[t][7][k]) << t;
            for (int f = 0; f < 17; ++f)
                EXPECT_EQ(Result(f, t, 7), fresh->TableResultTexts[f][t][7]) << t << " " << f;
        }
        EXPECT_EQ(doc->MostDemandingTable[7], fresh->MostDemandingTable[7]);
        EXPECT_EQ(doc->LeastDemandingTable[7], fresh->LeastDemandingTable[7]);
        // A different dive is worked out again.
        EXPECT_NE(LookupDecoTable(*doc, 1.033f, group, 60, 24, 45, 8), copied);
    }
}

TEST_F(DecoTableLookup, ABottomLookedUpSampleBySampleGivesWhatEachSampleAloneGives) {
    // Along a bottom the rows repeat while the time grows (and the depth, the interval and the group change
    // now and then); every sample is compared with the same lookup worked out in a fresh document right after
    // a lookup at altitude, which shares no row with it.
    struct Sample {
        char group;
        float interval, depth;
    };
    const Sample dives[] = {{'0', 60, 24}, {'H', 60, 24}, {'H', 200, 33}, {'Z', 15, 12}};
    for (int language : {0, 1}) {
        shared::State().Language.LanguageIndex = language;
        int s = 1;
        for (const Sample& dive : dives) {
            for (float minutes = 18; minutes <= 52; minutes += 2.5f, ++s) {
                const std::string where = std::to_string(language) + " " + dive.group + " " + std::to_string(minutes);
                const std::string kept =
                    LookupDecoTable(*doc, 1.033f, dive.group, dive.interval, dive.depth, minutes, s);
                auto freshMain = std::make_unique<ProfileMainMembers>();
                auto fresh = std::make_unique<Immersione>(*freshMain);
                fresh->Record = doc->Record;
                LookupDecoTable(*fresh, 0.8f, dive.group, dive.interval, dive.depth, minutes, s);
                EXPECT_EQ(kept, LookupDecoTable(*fresh, 1.033f, dive.group, dive.interval, dive.depth, minutes, s))
                    << where;
                for (int t = 0; t < 8; ++t) {
                    EXPECT_EQ(doc->SampleGroupAfterAscent[t][s], fresh->SampleGroupAfterAscent[t][s]) << where;
                    EXPECT_EQ(doc->TableDecoMinutes[t][s], fresh->TableDecoMinutes[t][s]) << where;
                    for (int k = 0; k < 6; ++k)
                        EXPECT_EQ(doc->TableStopSeconds[t][s][k], fresh->TableStopSeconds[t][s][k]) << where;
                    for (int f = 0; f < 17; ++f)
                        EXPECT_EQ(Result(f, t, s), fresh->TableResultTexts[f][t][s]) << where << " " << t << " " << f;
                }
                EXPECT_EQ(doc->MostDemandingTable[s], fresh->MostDemandingTable[s]) << where;
                EXPECT_EQ(doc->LeastDemandingTable[s], fresh->LeastDemandingTable[s]) << where;
            }
        }
    }
    shared::State().Language.LanguageIndex = 0;
}

TEST_F(DecoTableLookup, DepthsAskedDownAndUpAgainFindTheRowsAFreshSearchFinds) {
    // Each table keeps the first row of the depth asked last; depths are asked going down past the tables'
    // deepest rows and up again, each twice running, and every result is compared with a fresh document's,
    // worked right after a lookup at altitude in another document (another depth in metres for every table).
    std::vector<float> depths;
    for (float d = 1; d <= 70; d += 1.7f)
        depths.push_back(d);
    for (float d = 70; d >= 1; d -= 2.3f)
        depths.push_back(d);
    auto freshMain = std::make_unique<ProfileMainMembers>();
    auto atAltitude = std::make_unique<Immersione>(*freshMain);
    atAltitude->Record = doc->Record;
    int s = 1;
    for (const float depth : depths) {
        for (int twice = 0; twice < 2; ++twice, ++s) {
            const std::string where = std::to_string(depth) + " m";
            const std::string kept = LookupDecoTable(*doc, 1.033f, 'C', 90, depth, 25, s);
            LookupDecoTable(*atAltitude, 0.8f, 'C', 90, depth, 25, s);
            auto fresh = std::make_unique<Immersione>(*freshMain);
            fresh->Record = doc->Record;
            ASSERT_EQ(kept, LookupDecoTable(*fresh, 1.033f, 'C', 90, depth, 25, s)) << where;
            for (int t = 0; t < 8; ++t) {
                ASSERT_EQ(doc->TableDecoMinutes[t][s], fresh->TableDecoMinutes[t][s]) << where;
                ASSERT_EQ(doc->AscentMethodNote[t], fresh->AscentMethodNote[t]) << where;
                for (int f = 0; f < 17; ++f)
                    ASSERT_EQ(Result(f, t, s), fresh->TableResultTexts[f][t][s]) << where << " " << t << " " << f;
            }
        }
    }
}

TEST_F(DecoTableLookup, FiguresBeyondTheIntRangeAreNotedAtItsLimitNotAsGarbage) {
    // A depth, an interval and a bottom time of 1e10 are outside every table; their notes show the int range's
    // top, where a plain cast overflowed (and showed -2147483648).
    shared::State().Language.LanguageIndex = 1;
    const std::string text = LookupDecoTable(*doc, 1.033f, 'A', 1e10f, 1e10f, 1e10f, 4);
    EXPECT_EQ(Line(text, 1), "immersione oltre i limiti della tabella 0\n");
    EXPECT_EQ(doc->AscentMethodNote[0], " (depth 2147483647 mt out limit table 3)");
    EXPECT_EQ(doc->AscentMethodEnabled[0], 0);
    // Below the range: a negative depth and time of -1e10 stop at its bottom.
    LookupDecoTable(*doc, 1.033f, 'A', -1e10f, -1e10f, -1e10f, 5);
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(doc->AscentMethodNote[t].find("-2147483648"), std::string::npos) << doc->AscentMethodNote[t];
}
