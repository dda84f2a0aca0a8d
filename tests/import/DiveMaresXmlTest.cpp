/*
 * Exercises the import of Mares XML dives at two levels: whole files pushed through
 * RunDiveMaresBranch, and bare sample digits handed to ReadMaresProfile. A scan with dive index 0
 * lists the dives, while a positive index picks one dive, whose elements become summary lines,
 * current-dive texts and finally a staged GFS record. Little comes back directly, so the checks
 * read shared state: the import file state, the sample arrays, the form's lines and the dive
 * details. That state outlives a single run, which is why tests that run several times clear or
 * reset what they compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/XmlDialectTestSupport.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/xml/DiveMaresProfile.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "vcl/Modal.h"

namespace {

// Runs the branch over lines that LoadFixture or LoadLines has put in place, so one of them must
// come before Run. The scan stays readable afterwards for checks on the dive counter.
class DiveMaresXmlTest : public XmlDialectTest {
protected:
    // The key is set anew for each run because the branch overwrites ImportSubKind with the layout
    // it detects. The scan is cleared so that the dive counter starts from 0. The result is true
    // when the lines were read to their end and false when the wanted dive's end marker stopped
    // the scan.
    bool Run(int dive, const std::string& key) {
        imports::FileState().ImportSubKind = key;
        scan = {};
        scan.DiveIndex = dive;
        return RunDiveMaresBranch(lines, scan);
    }
    static const profile::GfsRecord& Record() { return imports::FileState().StagedGfsRecord; }
};

TEST_F(DiveMaresXmlTest, ListPassListsEveryDiveAndFindsTheNewerLayout) {
    LoadFixture("mares_v22.xml");
    common::shared::State().Language.LanguageIndex = 1;
    EXPECT_TRUE(Run(0, "DIVE"));
    EXPECT_EQ(scan.DiveCounter, 3);
    // The marker name went in as DIVE and comes out as 2.2, the layout found in the file. A filled
    // dive shows the same text in its Version line.
    EXPECT_EQ(imports::FileState().ImportSubKind, "2.2");
    EXPECT_EQ(ListLines(), (std::vector<std::string>{"05/06/2010 07:05  Dive 1", "05/06/2010 10:30  Dive 2",
                                                     "06/06/2010 09:00  Dive 3"}));
    EXPECT_TRUE(SummaryLines().empty());
    // The date element writes for every dive; the combined one only for the wanted dive.
    EXPECT_EQ(Current(imports::ImmCorStrData), "2010-06-05");
    // Each dive overwrites the start time, so after the list pass it belongs to the third dive, 6
    // June at 09:00.
    EXPECT_EQ(imports::State().Main.DiveStartDateTime, (std::array<int, 6>{2010, 6, 6, 9, 0, 0}));
    EXPECT_FALSE(imports::State().Main.NoImportableProfile);
    EXPECT_EQ(Record().Number_of_samplings, 0);  // no profile in the list pass
}

TEST_F(DiveMaresXmlTest, ListWordFollowsTheLanguage) {
    LoadFixture("mares_v22.xml");
    for (auto [language, word] : {std::pair{0, "Imm. "}, {2, "Plon "}}) {
        form->ListBox.Items().Clear();
        common::shared::State().Language.LanguageIndex = language;
        Run(0, "DIVE");
        EXPECT_EQ(ListLines().at(1), std::string("05/06/2010 10:30  ") + word + "2");
    }
}

TEST_F(DiveMaresXmlTest, FillPassDecodesTheWantedDiveAndEndsAtItsMarker) {
    LoadFixture("mares_v22.xml");
    common::shared::State().Language.LanguageIndex = 1;
    // Shown beforehand so that the later check for an invisible bar proves that the fill pass
    // hides it, and does not just find it hidden from the start.
    imports::MainProgressBar().Show();
    EXPECT_FALSE(Run(2, "DIVE"));
    EXPECT_EQ(scan.DiveCounter, 2);
    // The file number comes from the dive before; the deep stop after the end marker is never read.
    EXPECT_EQ(SummaryLines(),
              (std::vector<std::string>{"Date: 05/06/2010", "Hour: 10:30", "Dive number: 8", "File number: 3",
                                        "Total time: 00:45 m", "Max depth: 25,3 m", "Min temp: 14,00 °C",
                                        "Mix nitrox: 21 %", "Partial pressure oxygen: 1,4 bar", "Observations: Bella",
                                        "Initial pressure: 200 bar", "Final pressure: 50.5 bar", "Version: 2.2"}));
    EXPECT_EQ(Current(imports::ImmCorStrData), "2010-06-05");
    EXPECT_EQ(Current(imports::ImmCorStrDataEstesa), common::FormatDateTimeLong(2010, 6, 5, 10, 30, 0));
    EXPECT_EQ(Current(imports::ImmCorStrOraEntrata), "10:30");
    EXPECT_EQ(Current(imports::ImmCorStrTempoTotale), "00:45");
    // The bottom time is 80 % of the total time: 45 minutes give 36.
    EXPECT_EQ(Current(imports::ImmCorStrTempoDiFondo), "00:36");
    EXPECT_EQ(Current(imports::ImmCorStrOraUscita), "11:15");
    EXPECT_EQ(Current(imports::ImmCorStrProfonditaMassima), " 25,3");
    EXPECT_EQ(Current(imports::ImmCorStrTemperaturaAcqua), "14,00");
    EXPECT_EQ(Current(imports::ImmCorStrTemperaturaAria), " 0,00");
    EXPECT_EQ(Current(imports::ImmCorStrPressioneParzialeOssigeno), "1,4");
    EXPECT_EQ(Current(imports::ImmCorStrPressioneIniziale), "200");
    // The file has 50.5 bar. The stored text drops the decimals, while the summary line keeps the
    // value as written.
    EXPECT_EQ(Current(imports::ImmCorStrPressioneFinale), "50");
    EXPECT_EQ(Current(imports::ImmCorStrLuogoDiImmersione), "Scoglio");
    EXPECT_EQ(Current(imports::ImmCorStrMire), "Secca");
    const dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    EXPECT_EQ(details.Text(dl7::BuddyText), "Anna");
    EXPECT_EQ(details.Text(dl7::BallastText), "");
    EXPECT_EQ(details.Text(dl7::DiveCommentText), "Bella");
    EXPECT_EQ(imports::State().Main.DiveStartStamp, "2010-06-05 10-30-00");
    EXPECT_FALSE(imports::MainProgressBar().Visible());

    // Air at the surface loads every compartment to 79; the surface reading of 1013 mbar scales it.
    const auto& table = profile::State().DiveComputerTensions.Table10;
    // Compartments sit at indexes 3 to 12 of the table, tissue 1 first. The factor 1.033 cancels
    // out here, which leaves 0.7796 * 1.013, about 0.7897.
    for (std::size_t k = 3; k <= 12; ++k)
        EXPECT_NEAR(table[k], 0.7796 * 1.033 * 1.013 / 1.033, 1e-5) << k;

    // The samples split over two lines: four of them, the deepest 25 m.
    const imports::ProfileSampleArrays& samples = imports::SampleArrays();
    EXPECT_EQ(samples.SampleCount, 4);
    EXPECT_FLOAT_EQ(samples.MaxDepth, 25.0f);
    const profile::GfsRecord& r = Record();
    // Four samples were read, and the record adds a closing one at the surface, which makes five.
    EXPECT_EQ(r.Number_of_samplings, 5);
    EXPECT_EQ(r.Samples[1][0], imports::RawCount(r, 1, 1.033f));
    // Depth becomes absolute pressure before it is turned into a count: 12.3 m plus a 0.001 m
    // offset gives 12.301 * 0.1 * 1.0256426 + 1.033, about 2.2946.
    EXPECT_EQ(r.Samples[1][1], imports::RawCount(r, 1, (12.3f + 0.001L) * 0.1L * 1.0256426f + 1.033f));
    EXPECT_EQ(r.Samples[1][2], imports::RawCount(r, 1, (25.0f + 0.001L) * 0.1L * 1.0256426f + 1.033f));
    // The dive ends at 5 m: its last sample keeps that depth, the closing sample after it is at the surface.
    EXPECT_EQ(r.Samples[1][3], imports::RawCount(r, 1, (5.0f + 0.001L) * 0.1L * 1.0256426f + 1.033f));
    EXPECT_EQ(r.Samples[1][4], r.Samples[1][0]);
    EXPECT_EQ(r.Samples[0][0], imports::RawCount(r, 0, 200.0L * imports::BarToKgCm2));
    // Unlike the stored text, which was cut to 50, the record takes the end pressure with its
    // decimals.
    EXPECT_EQ(r.Samples[0][4], imports::RawCount(r, 0, 50.5f * imports::BarToKgCm2));
    EXPECT_STREQ(r.Date_and_hour, "2010-06-05 10-30-00");
    EXPECT_STREQ(r.Name_of_the_gas_mixture, "Air");
    EXPECT_EQ(imports::FileState().ImportedDiveLabel, "2010-06-05 10-30-00");
    // The computer's tensions lie below the surface equilibrium of air.
    bool anyMethod = false;
    // Methods that are disabled or have no compartments are passed over. The flag makes the test
    // fail if that leaves none, since the loop would otherwise pass without checking anything.
    for (int m = 0; m < profile::GfsMethodCount; ++m)
        if (profile::DecoMethodTable.MethodEnabled[m] && profile::DecoMethodTable.CompartmentCount[m] > 0) {
            anyMethod = true;
            // The initial value is a difference from the surface equilibrium and not an absolute
            // tension: 0.7897 - 0.8057 gives about -0.0160, so a negative number is expected.
            EXPECT_NEAR(r.Initial_ValueM[m][0], 0.7796 * 1.013 - 0.78 * 1.033, 1e-4) << m;
        }
    EXPECT_TRUE(anyMethod);
}

TEST_F(DiveMaresXmlTest, ModelRecordEndsAtItsActivityWithTheRestOfItsGatheredText) {
    LoadFixture("mares_model.xml");
    common::shared::State().Language.LanguageIndex = 1;
    EXPECT_FALSE(Run(1, "Model"));
    EXPECT_EQ(imports::FileState().ImportSubKind, "Model");
    // The record's first line is one gathered text: all of it is read; the memo on the next line is not.
    EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Date: 01/07/2011", "Hour: 09:15", "Mix nitrox: 32 %",
                                                        "Observations: first", "Version: Model"}));
    EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(dl7::DiveCommentText), "first");
    // Two samples were read from the record, so the count two lines below is 3 with the closing
    // surface sample.
    EXPECT_EQ(imports::SampleArrays().SampleCount, 2);
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 25.0f);
    EXPECT_EQ(Record().Number_of_samplings, 3);
}

TEST_F(DiveMaresXmlTest, VersionKeyDecidesTheEndMarkerAndTheSampleLayout) {
    // A Model file holding a newer element keeps its marker but is read, and ended, as the newer layout.
    LoadLines({"<Model>", "<ACTIVITY>1</ACTIVITY>", "<TANK_VOLUME>12</TANK_VOLUME>",
               "<SAMPLE>0123000000000000</SAMPLE>", "<IS_SIMUL>0</IS_SIMUL>", "<MEMO>after</MEMO>", "</Model>"});
    common::shared::State().Language.LanguageIndex = 1;
    // The answer has to be queued before the run, because the message box opens while the branch
    // is still working.
    vcl::modal::Answer(vcl::mrOk);  // no mixture: computed as air
    EXPECT_FALSE(Run(1, "Model"));
    EXPECT_EQ(imports::FileState().ImportSubKind, "2.2");
    EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Version: 2.2"}));
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 12.3f);

    // The oldest layout ends at the eleventh tissue; its 12-character samples leave two characters over.
    form->RichEditSelect.Lines().Clear();
    // In this layout the depth is the first three digits, in tenths of a metre. The text splits
    // into 123 followed by nine zeros (12.3 m), 045 followed by nine zeros (4.5 m), and a leftover
    // 77 that makes no sample.
    LoadLines({"<DIVE>", "<SAMPLE>12300000000004500000000077</SAMPLE>", "<TISSUE_11>0</TISSUE_11>",
               "<MEMO>after</MEMO>", "</DIVE>"});
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(Run(1, "DIVE"));
    EXPECT_EQ(imports::FileState().ImportSubKind, "2.0");
    EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Version: 2.0"}));
    EXPECT_EQ(imports::SampleArrays().SampleCount, 2);
    EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, 12.3f);
}

TEST_F(DiveMaresXmlTest, DiveTimeGivesTotalBottomAndEndTimes) {
    struct Row {
        std::string start, element;
        std::string total, bottom, end;
    };
    // The bottom time is 80 % of the total: 120 minutes give 96, shown as 01:36. The second and
    // third rows differ only in their element: past midnight TM_DIVE_MM wraps to 01:30, while
    // DIVE_TIME puts a day count in front. A start at 00:00 with no duration leaves a bare 00 for
    // the bottom and end times.
    const Row rows[] = {
        {"10:30:00", "<TM_DIVE_MM>45</TM_DIVE_MM>", "00:45", "00:36", "11:15"},
        {"23:30:00", "<TM_DIVE_MM>120</TM_DIVE_MM>", "02:00", "01:36", "01:30"},
        {"23:30:00", "<DIVE_TIME>120</DIVE_TIME>", "02:00", "01:36", "1:01:30:00"},
        {"00:00:00", "<TM_DIVE_MM>0</TM_DIVE_MM>", "00:00", "00", "00"},
        {"00:00:00", "<DIVE_TIME>600</DIVE_TIME>", "10:00", "08:00", "10:00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        LoadLines({"<DIVE>", "<DATETIME>2010-06-05T" + row.start + "</DATETIME>", row.element, "</DIVE>"});
        Run(1, "DIVE");
        EXPECT_EQ(Current(imports::ImmCorStrTempoTotale), row.total);
        EXPECT_EQ(Current(imports::ImmCorStrTempoDiFondo), row.bottom);
        EXPECT_EQ(Current(imports::ImmCorStrOraUscita), row.end);
    }
}

TEST_F(DiveMaresXmlTest, DepthTemperatureAndBallastTexts) {
    struct Row {
        std::string value, shown, member;
    };
    common::shared::State().Language.LanguageIndex = 1;
    // A value with a point is cut, not rounded, to one decimal and gets a comma, so 25.37 becomes
    // 25,3. A value that already has a comma is kept whole. The stored text is padded on the left
    // to five characters, which puts two spaces before 8,0.
    for (const Row& row : {Row{"25", "25,0", " 25,0"}, Row{"25.37", "25,3", " 25,3"}, Row{"25,37", "25,37", "25,37"},
                           Row{"8", "8,0", "  8,0"}}) {
        form->RichEditSelect.Lines().Clear();
        LoadLines({"<DIVE>", "<PROF_MAX>" + row.value + "</PROF_MAX>", "</DIVE>"});
        Run(1, "DIVE");
        EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Max depth: " + row.shown + " m"}));
        EXPECT_EQ(Current(imports::ImmCorStrProfonditaMassima), row.member);
    }
    // Two elements share one line, and both must be read. The ballast keeps its decimal point,
    // whereas the temperature gets a comma and two decimals.
    LoadLines({"<DIVE>", "<WEIGHT>3.5</WEIGHT><AIR_TEMPERATURE>22</AIR_TEMPERATURE>", "</DIVE>"});
    Run(1, "DIVE");
    EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(dl7::BallastText), "3.5 kg");
    EXPECT_EQ(Current(imports::ImmCorStrTemperaturaAria), "22,00");
}

TEST_F(DiveMaresXmlTest, ElementsBeforeTheFirstMarkerBelongToTheListPass) {
    // The memo is read while the dive counter is still 0, the index of the list pass, so it
    // reaches the summary although the dives of a list pass write nothing there. The activity
    // element in front of the marker does not stop the scan either.
    LoadLines({"<MEMO>loose</MEMO>", "<ACTIVITY>1</ACTIVITY>", "<Model><Model>", "<DATE>2010-01-02</DATE>",
               "<TIME_MM>3</TIME_MM>", "</Model>"});
    common::shared::State().Language.LanguageIndex = 1;
    EXPECT_TRUE(Run(0, "Model"));
    // Two markers in one gathered text count one dive.
    EXPECT_EQ(scan.DiveCounter, 1);
    EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Observations: loose"}));
    // Only the minutes of the start time are given, so the hour stays empty in front of the colon
    // and the single digit 3 is padded to 03.
    EXPECT_EQ(ListLines(), (std::vector<std::string>{"02/01/2010 :03  Dive 1"}));
}

TEST_F(DiveMaresXmlTest, TankPressuresTissuesAndWeather) {
    struct Row {
        std::string start, stop;
        std::string initial, final;
    };
    common::shared::State().Language.LanguageIndex = 1;
    // A start pressure of 1000 or 0 is stored as 200, and 199.9 is cut to 199. End pressures of 50
    // and 0 are both stored as 50 with a leading space, while 60 goes in unpadded. The summary
    // shows the file's own numbers in each case.
    for (const Row& row :
         {Row{"1000", "50", "200", " 50"}, Row{"0", "60", "200", "60"}, Row{"199.9", "0", "199", " 50"}}) {
        SCOPED_TRACE(row.start + " " + row.stop);
        // Puts the texts back to their starting values, so that a row cannot pass on what the row
        // before it stored.
        ResetCurrentDiveTexts(imports::State().Main.CurrentDiveValues, true);
        form->RichEditSelect.Lines().Clear();
        LoadLines({"<DIVE>", "<START_TANK_PRESSURE>" + row.start + "</START_TANK_PRESSURE>",
                   "<STOP_TANK_PRESSURE>" + row.stop + "</STOP_TANK_PRESSURE>", "</DIVE>"});
        Run(1, "DIVE");
        EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Initial pressure: " + row.start + " bar",
                                                            "Final pressure: " + row.stop + " bar"}));
        EXPECT_EQ(Current(imports::ImmCorStrPressioneIniziale), row.initial);
        EXPECT_EQ(Current(imports::ImmCorStrPressioneFinale), row.final);
    }

    // Without its mixture a dive breathes air: a loading of 79 is air's surface saturation.
    form->RichEditSelect.Lines().Clear();
    // The second loading, 158, is twice 79, so its tension must come out at exactly double the
    // first.
    LoadLines({"<DIVE>", "<TISSUE_1>79</TISSUE_1><TISSUE_10>158</TISSUE_10>", "<WEATHER>3</WEATHER>", "</DIVE>"});
    Run(1, "DIVE");
    const auto& table = profile::State().DiveComputerTensions.Table10;
    // No surface pressure is given in this dive, so the tension keeps the standard 1.033 and is
    // not scaled as in the fixture dive.
    EXPECT_NEAR(table[3], 0.7796 * 1.033, 1e-5);
    EXPECT_NEAR(table[12], 2 * 0.7796 * 1.033, 1e-5);
    EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Weather: Cloudy"}));
}

TEST_F(DiveMaresXmlTest, StoredTextsAreCleanedAndCut) {
    // The asterisk must turn into a space in the stored location. The memo is 300 characters long
    // so that it passes the 255 that the stored text holds.
    LoadLines({"<DIVE>", "<LOCATION>Cala*Nera</LOCATION>", "<MEMO>" + std::string(300, 'a') + "</MEMO>", "</DIVE>"});
    common::shared::State().Language.LanguageIndex = 1;
    Run(1, "DIVE");
    EXPECT_EQ(Current(imports::ImmCorStrLuogoDiImmersione), "Cala Nera");
    EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(dl7::DiveCommentText), std::string(255, 'a'));
    // The select window shows the value as the file has it.
    EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Observations: " + std::string(300, 'a')}));
}

TEST_F(DiveMaresXmlTest, UnreadableNumbersCountAsZero) {
    // Characters a number may hold, in an order that makes none: the dive is still read to its end.
    LoadLines({"<DIVE>", "<DATETIME>20-1-06-05T10:30:00</DATETIME>", "<TM_DIVE_MM>4-5</TM_DIVE_MM>",
               "<PROF_MAX>2,5,3</PROF_MAX>", "<TISSUE_11>0</TISSUE_11>", "</DIVE>"});
    common::shared::State().Language.LanguageIndex = 1;
    vcl::modal::Answer(vcl::mrOk);  // no mixture: computed as air
    EXPECT_FALSE(Run(1, "DIVE"));
    EXPECT_EQ(imports::State().Main.DiveStartDateTime, (std::array<int, 6>{0, 6, 5, 10, 30, 0}));
    EXPECT_EQ(Current(imports::ImmCorStrTempoTotale), "00:00");
    // A maximum depth with a comma is passed through as text, so even a value with two commas is
    // stored unchanged.
    EXPECT_EQ(Current(imports::ImmCorStrProfonditaMassima), "2,5,3");
    // The sample arrays take their maximum from the samples alone. This dive has none, so it stays
    // 0 whatever PROF_MAX says.
    EXPECT_EQ(imports::SampleArrays().MaxDepth, 0.0f);
}

TEST_F(DiveMaresXmlTest, DiveBeyondTheFileReadsToTheEndWithoutLines) {
    LoadFixture("mares_v22.xml");
    // The file has three dives, so index 5 is never reached. The scan still counts all three, but
    // list lines belong to index 0 and summary lines to the wanted dive, so neither appears and no
    // record is built.
    EXPECT_TRUE(Run(5, "DIVE"));
    EXPECT_EQ(scan.DiveCounter, 3);
    EXPECT_TRUE(SummaryLines().empty());
    EXPECT_TRUE(ListLines().empty());
    EXPECT_EQ(Record().Number_of_samplings, 0);
}

// Calls the profile reader directly with sample digits, a layout key, the two tank pressures and
// the mixture, so no XML is involved.
class MaresProfileTest : public XmlDialectTest {
protected:
    // The language and the stamp are set after the base SetUp, so that nothing prepared there can
    // replace them. The stamp later appears in the caption of the text form.
    void SetUp() override {
        XmlDialectTest::SetUp();
        common::shared::State().Language.LanguageIndex = 1;
        imports::State().Main.DiveStartStamp = "2010-06-05 10-30-00";
    }
    static const profile::GfsRecord& Record() { return imports::FileState().StagedGfsRecord; }
    // n samples of the given depth digits in the 16-character layout.
    static std::string Samples22(int n, const std::string& depth = "0123") {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += depth + std::string(12, '0');
        return text;
    }
};

TEST_F(MaresProfileTest, SampleLayoutOfEachVersion) {
    struct Row {
        std::string key, text;
        int count;
        float maxDepth;
    };
    // Samples are 12 characters long with three depth digits for 2.0, 16 with four for 2.2, and 6
    // with four for the Model keys. An incomplete sample at the end is dropped, as with 77 or
    // 0250. The last row offers 700 samples to arrays that take 648.
    const Row rows[] = {
        {"2.0",
         "123000000000"
         "045000000000"
         "77",
         2, 12.3f},
        {"2.2", Samples22(1, "1234"), 1, 123.4f},
        {"Model2124",
         "012300"
         "0250",
         1, 12.3f},
        {"Model", std::string(6 * 700, '0'), 648, 0.0f},  // the arrays' capacity
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        imports::ReadMaresProfile(row.text, row.key, 0, 0, 21);
        EXPECT_EQ(imports::SampleArrays().SampleCount, row.count);
        EXPECT_FLOAT_EQ(imports::SampleArrays().MaxDepth, row.maxDepth);
        // One closing sample is added to those read, up to the 361 the record holds: 2 samples
        // give 3, but 648 give 361.
        EXPECT_EQ(Record().Number_of_samplings, std::min(row.count + 1, 361));
        EXPECT_EQ(SummaryLines().back(), "Version: " + row.key);
    }
}

TEST_F(MaresProfileTest, NonDigitSamplesBuildNoRecord) {
    // A marker value: finding 9 again after the call shows that the reader gave up before it
    // touched the sample arrays.
    imports::SampleArrays().SampleCount = 9;
    vcl::modal::Answer(vcl::mrOk);
    imports::ReadMaresProfile("0123x0", "Model", 200, 50, 21);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_NE(vcl::modal::Records()[0].text.find('x'), std::string::npos);
    EXPECT_TRUE(imports::State().Main.NoImportableProfile);
    // The version line is written even though the samples are refused, so the summary is not empty
    // after a failed read.
    EXPECT_EQ(SummaryLines(), (std::vector<std::string>{"Version: Model"}));
    EXPECT_EQ(imports::SampleArrays().SampleCount, 9);
    EXPECT_EQ(Record().Number_of_samplings, 0);
    EXPECT_EQ(imports::TextFormText().Lines().Count(), 0);
}

TEST_F(MaresProfileTest, EmptySamplesGiveOneSurfaceSample) {
    // With no samples the record consists of the closing sample alone. The tank channel therefore
    // holds the end pressure of 50 bar from its first slot, and the 200 bar never appear.
    imports::ReadMaresProfile("", "2.2", 200, 50, 21);
    const profile::GfsRecord& r = Record();
    EXPECT_EQ(imports::SampleArrays().SampleCount, 0);
    EXPECT_EQ(r.Number_of_samplings, 1);
    const std::int32_t end = imports::RawCount(r, 0, 50.0L * imports::BarToKgCm2);
    // Checks the whole capacity and not just the one counted sample, since the slots behind the
    // last sample must repeat its values.
    for (int k = 0; k < profile::GfsMaxSamples; ++k) {
        ASSERT_EQ(r.Samples[1][k], r.Samples[1][0]) << k;
        ASSERT_EQ(r.Samples[0][k], end) << k;
    }
}

TEST_F(MaresProfileTest, TankFallsInEqualStepsAndDepthsEndAtTheSurface) {
    // All fifty samples are at 12.3 m, so any surface value in the record was put there by the
    // builder and not by the digits.
    imports::ReadMaresProfile(Samples22(50), "2.2", 200, 50, 21);
    const profile::GfsRecord& r = Record();
    ASSERT_EQ(r.Number_of_samplings, 51);
    const std::int32_t s = imports::RawCount(r, 0, 200.0L * imports::BarToKgCm2);
    const std::int32_t e = imports::RawCount(r, 0, 50.0L * imports::BarToKgCm2);
    // The step is a whole number of counts, so the division may leave a remainder. Slots up to 49
    // follow the step exactly, and slot 50 is set to the end pressure itself, which takes up that
    // remainder.
    const std::int32_t d = (s - e) / 50;
    EXPECT_EQ(r.Samples[0][0], s);
    EXPECT_EQ(r.Samples[0][1], s - d);
    EXPECT_EQ(r.Samples[0][49], s - 49 * d);
    EXPECT_EQ(r.Samples[0][50], e);
    EXPECT_EQ(r.Samples[0][360], e);
    const std::int32_t surface = r.Samples[1][0];
    // The first slot is at the surface even though the first sample reads 12.3 m. The builder
    // replaces its depth.
    EXPECT_EQ(surface, imports::RawCount(r, 1, 1.033f));
    EXPECT_GT(r.Samples[1][1], surface);
    EXPECT_GT(r.Samples[1][49], surface);
    EXPECT_EQ(r.Samples[1][50], surface);
    // The depths are spent once the record is built.
    EXPECT_EQ(imports::SampleArrays().SampleDepths[1], 0.0f);
}

// A short dive keeps every depth after the first: the closing surface sample comes after its last one (a dive of
// two samples 0 -> 6 m once became all surface), and the record's deepest sample is the dive's maximum.
TEST_F(MaresProfileTest, ShortDivesKeepTheirLastDepth) {
    struct Case {
        std::vector<std::string> depths;  // four digits each, the last tenths
    };
    const Case cases[] = {{{"0000", "0060"}}, {{"0000", "0180", "0060"}}, {{"0000", "0060", "0000"}}};
    for (const Case& c : cases) {
        std::string text;
        float deepest = 0;
        for (const std::string& d : c.depths) {
            text += Samples22(1, d);
            // The digits are tenths of a metre: 0180 is 180 / 10, or 18 m.
            deepest = std::max(deepest, std::stoi(d) / 10.0f);
        }
        SCOPED_TRACE(text);
        imports::ReadMaresProfile(text, "2.2", 200, 50, 21);
        const profile::GfsRecord& r = Record();
        const int count = static_cast<int>(c.depths.size());
        ASSERT_EQ(r.Number_of_samplings, count + 1);
        // Repeats the conversion expected of the reader, with the record's own scaling: 6 m gives
        // 6.001 * 0.1 * 1.0256426 + 1.033, about 1.6485, before it becomes a count.
        const auto raw = [&](float metres) {
            return imports::RawCount(r, 1, (metres + 0.001L) * 0.1L * 1.0256426f + 1.033f);
        };
        EXPECT_EQ(r.Samples[1][0], imports::RawCount(r, 1, 1.033f));
        // Starts at 1 because slot 0 holds the plain surface pressure, without the 0.001 m offset
        // that the other depths get.
        for (int k = 1; k < count; ++k)
            EXPECT_EQ(r.Samples[1][k], raw(std::stoi(c.depths[static_cast<std::size_t>(k)]) / 10.0f)) << k;
        EXPECT_EQ(r.Samples[1][count], r.Samples[1][0]);
        // The search includes the closing sample. At the surface it cannot raise the maximum, so
        // the result must be the deepest depth given.
        EXPECT_EQ(*std::max_element(r.Samples[1], r.Samples[1] + count + 1), raw(deepest));
    }
}

TEST_F(MaresProfileTest, LongProfileIsCutAndDeepDiveWidensTheRange) {
    // 400 samples at 60 m are too many for the record, which cuts them, and deep enough to need a
    // wider pressure range.
    imports::ReadMaresProfile(Samples22(400, "0600"), "2.2", 0, 0, 21);
    const profile::GfsRecord& r = Record();
    EXPECT_EQ(r.Number_of_samplings, 361);
    // The record keeps the first samples; its last is at the surface.
    EXPECT_GT(r.Samples[1][359], r.Samples[1][0]);
    EXPECT_EQ(r.Samples[1][360], r.Samples[1][0]);
    EXPECT_NEAR(imports::SampleArrays().MaxAmbientPressure, 7.1869, 1e-4);
    // The upper end of the depth sensor lies 0.5 above the highest ambient pressure: 7.1869 + 0.5
    // = 7.6869.
    EXPECT_NEAR(r.SensorMaxValue[1], 7.6869, 1e-4);
    // Without tank pressures the tank channel is the count of 0 bar throughout.
    EXPECT_EQ(r.Samples[0][0], imports::RawCount(r, 0, 0));
    EXPECT_EQ(r.Samples[0][200], imports::RawCount(r, 0, 0));
}

TEST_F(MaresProfileTest, RecordEchoAndFixedValues) {
    imports::FileState().StagedGfsRecord.Initial_ValueM[1][0] = 9;  // left by an earlier import
    imports::ReadMaresProfile(Samples22(3), "2.2", 0, 0, 21);
    const profile::GfsRecord& r = Record();
    // Without the computer's tensions the compartments start at the surface, nothing of an earlier import stays,
    // and the method lines are empty.
    EXPECT_EQ(r.Initial_ValueM[1][0], 0.0f);
    EXPECT_EQ(r.Group_at_the_end_of_previous_dive, 48);
    // The record has only four samples here, so index 100 shows that these channels are filled
    // over their whole length. The nitrogen fraction at index 360 shows the same for its array.
    EXPECT_EQ(r.Samples[2][100], 34700);
    EXPECT_EQ(r.Samples[3][100], 21850);
    EXPECT_FLOAT_EQ(r.Running_Percentage_in_volume[common::GasNitrogen][360], 0.78f);
    EXPECT_FLOAT_EQ(r.Running_inner_volume_of_bottles_liters[0], 15.0f);
    EXPECT_STREQ(r.Latitude_and_longitude, "non precisata");
    EXPECT_EQ(imports::TextFormCaption(), "Data of dive 2010-06-05 10-30-00");
    const std::vector<std::string> echo = All(imports::TextFormText().Lines());
    // An assertion that ends the test is needed here, because the lines below index into the echo
    // without a check of their own.
    ASSERT_GT(echo.size(), 30u);
    EXPECT_EQ(echo[0], "20");
    EXPECT_EQ(echo[2], "4");
    EXPECT_EQ(echo[24], "-----------------------");
    EXPECT_EQ(echo[25], "0 " + std::to_string(r.Samples[1][0]));
    // The tail is addressed from the end, so these checks do not depend on how many lines the
    // samples take up before it.
    const std::size_t last = echo.size() - 1;
    EXPECT_EQ(echo[last], "24704");
    EXPECT_EQ(echo[last - 1], "24704");
    EXPECT_EQ(echo[last - 3], "");  // method 15
    EXPECT_EQ(profile::State().Main.InitialTensionMethod, 15);
}

}  // namespace
