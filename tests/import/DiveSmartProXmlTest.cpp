/*
 * Exercises the import of SmartPro XML dives by running RunDiveSmartProBranch over fixture files
 * and over small dives built in place. Index 0 lists every dive, and a positive index fills in one
 * dive until its TrakID ends the scan. An element can leave two results, a summary line in the
 * chosen language and a stored text in the current-dive values or the dive details, and the two
 * often differ in wording, padding or length. The results sit in shared state, so tests with
 * several runs clear the windows or reset the texts in between.
 */
#include <gtest/gtest.h>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/XmlDialectTestSupport.h"
#include "import/profiles/ImportedProfile.h"
#include "vcl/Modal.h"

using namespace common;
using namespace imports;

namespace {

class DiveSmartProXmlTest : public XmlDialectTest {
protected:
    // The scan starts fresh on each run, so the dive counter begins at 0. True means that the
    // lines were read to their end, false that the TrakID of the wanted dive stopped the scan. The
    // lines must be loaded first.
    bool Run(int dive) {
        scan = {};
        scan.DiveIndex = dive;
        return RunDiveSmartProBranch(lines, scan);
    }
    // The fill pass of a file of one dive holding `body`; gives its summary lines.
    std::vector<std::string> OneDive(const std::string& body) {
        // Keeps the summary lines of an earlier dive out of the result. Stored texts are not reset
        // here, so a caller that compares them over several dives has to do that itself.
        form->RichEditSelect.Lines().Clear();
        LoadLines({"<Dives>", body, "</Dives>"});
        Run(1);
        return SummaryLines();
    }
    static std::string Detail(int n) { return dl7::State().DiveDetailsDl7.Text(n); }
};

TEST_F(DiveSmartProXmlTest, ListPassListsEveryDiveAndKeepsTheLastAltitude) {
    LoadFixture("smartpro_two.xml");
    shared::State().Language.LanguageIndex = 1;
    EXPECT_TRUE(Run(0));
    EXPECT_EQ(scan.DiveCounter, 2);
    EXPECT_EQ(ListLines(), (std::vector<std::string>{"24/06/2012 10:35  Dive 1", "25/06/2012 08:05  Dive 2"}));
    EXPECT_TRUE(SummaryLines().empty());
    // The altitude is read for each dive in the list pass, so the pressure left over is that of
    // the second dive. Filling in the first dive alone gives 0.92284542 instead.
    EXPECT_FLOAT_EQ(SampleArrays().SurfacePressure, 0.83107078f);
    EXPECT_FLOAT_EQ(SampleArrays().WaterSpecificWeight, 1.0f);
    EXPECT_EQ(State().Main.DiveStartDateTime, (std::array<int, 6>{2012, 6, 25, 8, 5, 0}));
    EXPECT_EQ(Current(ImmCorStrOraEntrata), "00:00");  // wanted-dive members keep their reset
    // The request to close the progress display comes with the TrakID of a wanted dive, and a list
    // pass has no wanted dive.
    EXPECT_FALSE(State().Requests.CloseProgressRequested);

    for (auto [language, word] : {std::pair{0, "Imm. "}, {2, "Plon "}}) {
        form->ListBox.Items().Clear();
        shared::State().Language.LanguageIndex = language;
        Run(0);
        EXPECT_EQ(ListLines().at(1), std::string("25/06/2012 08:05  ") + word + "2");
    }
}

TEST_F(DiveSmartProXmlTest, FillPassDecodesTheWantedDiveAndEndsAtItsTrakId) {
    LoadFixture("smartpro_two.xml");
    shared::State().Language.LanguageIndex = 0;
    EXPECT_FALSE(Run(1));
    EXPECT_EQ(scan.DiveCounter, 1);
    EXPECT_TRUE(State().Requests.CloseProgressRequested);
    // The labels are Italian because the language index is 0. The whole list is compared, so the
    // order of the lines counts as well as their text. The exit time is entry plus total time:
    // 10:35 and 45 minutes give 11:20.
    EXPECT_EQ(SummaryLines(), (std::vector<std::string>{
                                  "Data: 24/06/2012",
                                  "Ora di entrata: 10:35 m",
                                  "Immersione numero: 41",
                                  "Intervallo: 01:50 m",
                                  "Tempo totale: 00:45 m",
                                  "Ora di uscita: 11:20 m",
                                  "Tempo di non volo successivo: 02:10 m",
                                  "Profondità massima: 32,4 m",
                                  "Zavorra: 4 kg",
                                  "Ossigeno nella miscela: 32 %",
                                  "Pressione iniziale: 199.9 bar",
                                  "Pressione finale: 60 bar",
                                  "Temperatura dell'aria: 5,20 °C",
                                  "Temperatura minima dell'acqua: 18,250 °C",
                                  "Altezza slm: 850m ... 1650m",
                                  "Muta: Nessuna",
                                  "Bombole: 3 lt",
                                  "Limite pressione parziale di ossigeno: 1,4 bar",
                                  "Obiettivo: Apprendimento",
                                  "Drinks prima di immergersi: ",
                                  "Farmaci prima di immergersi: Nessuno",
                                  "TrakID: T-41",
                              }));
    EXPECT_EQ(Current(ImmCorStrData), "2012-06-24");
    EXPECT_EQ(Current(ImmCorStrDataEstesa), FormatDateTimeLong(2012, 6, 24, 10, 35, 20));
    EXPECT_EQ(Current(ImmCorStrOraEntrata), "10:35");
    EXPECT_EQ(Current(ImmCorStrIntervalloDiSuperficie), "01:50");
    EXPECT_EQ(Current(ImmCorStrTempoTotale), "00:45");
    // As with the other dialect, the bottom time is 80 % of the total: 45 minutes give 36.
    EXPECT_EQ(Current(ImmCorStrTempoDiFondo), "00:36");
    EXPECT_EQ(Current(ImmCorStrOraUscita), "11:20");
    EXPECT_EQ(Current(ImmCorStrProfonditaMassima), " 32,4");
    // The prefix follows the language: Italian stores NN in front of the percentage, English
    // stores EAN.
    EXPECT_EQ(Current(ImmCorStrMiscelaDiDecompressione), "NN32");
    EXPECT_EQ(Current(ImmCorStrPressioneIniziale), "199");
    // Pressures lose their decimals and are padded to three characters, so 199.9 becomes 199 and
    // 60 gets a leading space.
    EXPECT_EQ(Current(ImmCorStrPressioneFinale), " 60");
    EXPECT_EQ(Current(ImmCorStrTemperaturaAria), " 5,20");
    // The stored text holds five characters, so 18,250 loses its last digit here while the summary
    // shows it in full.
    EXPECT_EQ(Current(ImmCorStrTemperaturaAcqua), "18,25");
    EXPECT_EQ(Current(ImmCorStrVolumeBomboleInLt), "3");
    EXPECT_EQ(Current(ImmCorStrPressioneParzialeOssigeno), "1,4");
    EXPECT_EQ(Detail(dl7::BallastText), "4 kg");
    // The purpose has two wordings: the summary says Apprendimento, while the stored detail says
    // Studio.
    EXPECT_EQ(Detail(dl7::PurposeText), "Studio");
    EXPECT_EQ(Detail(dl7::AlcoholBeforeDiveText), "No");
    // The second dive is never read.
    EXPECT_EQ(Detail(dl7::MedicationText), "Nessuno");
    EXPECT_FLOAT_EQ(SampleArrays().SurfacePressure, 0.92284542f);
}

TEST_F(DiveSmartProXmlTest, ValueRulesOfSingleElements) {
    // Each row gives one dive body, the summary lines it must produce, and the text it must store.
    // The two are kept apart because they can differ: 40.5 % oxygen is shown as it stands but
    // stored as EAN40, and Aspirina*2 keeps its asterisk only in the summary.
    struct Row {
        int language;
        std::string body;
        std::vector<std::string> shown;
        int member;  // a current-dive text, or minus a dive-detail text, or 0
        std::string stored;
    };
    // Depths with no comma get one decimal and temperatures two, and a minus sign survives even in
    // -0,50. A bottom time of 80 % is cut to whole minutes: 47 gives 37.6, stored as 00:37. Tank
    // indexes 37 and -3 both fall back to 15 litres, surface index 9 to 0 m, and suit index 13 to
    // a question mark. An oxygen fraction of 0 counts as air, and an end pressure of 0 is stored
    // as 50. Profile and Remarks leave no summary line.
    const Row rows[] = {
        {1, "<MaxDepth>32</MaxDepth>", {"Max depth: 32,0 m"}, ImmCorStrProfonditaMassima, " 32,0"},
        {1, "<MaxDepth>32,45</MaxDepth>", {"Max depth: 32,45 m"}, ImmCorStrProfonditaMassima, "32,45"},
        {1, "<AirTemperature>0.5</AirTemperature>", {"Air temperature: 0,50 °C"}, ImmCorStrTemperaturaAria, " 0,50"},
        {1,
         "<MinWaterTemperature>-2</MinWaterTemperature>",
         {"MinWaterTemperature: -2,00 °C"},
         ImmCorStrTemperaturaAcqua,
         "-2,00"},
        {1,
         "<MinWaterTemperature>-0.5</MinWaterTemperature>",
         {"MinWaterTemperature: -0,50 °C"},
         ImmCorStrTemperaturaAcqua,
         "-0,50"},
        {1, "<O2Fraction>0</O2Fraction>", {"Mix nitrox: 0 %"}, ImmCorStrMiscelaDiDecompressione, "Air"},
        {1, "<O2Fraction>21</O2Fraction>", {"Mix nitrox: 21 %"}, ImmCorStrMiscelaDiDecompressione, "Aria"},
        {1, "<O2Fraction>40.5</O2Fraction>", {"Mix nitrox: 40.5 %"}, ImmCorStrMiscelaDiDecompressione, "EAN40"},
        {1, "<Weight>0</Weight>", {"Weight: 0 kg"}, -dl7::BallastText, ""},
        {1, "<PStart>0</PStart>\n<PEnd>0</PEnd>", {"PStart: 0 bar", "PEnd: 0 bar"}, ImmCorStrPressioneFinale, " 50"},
        {1, "<DiveTime>1899-12-30T00:47:00</DiveTime>", {"Dive time: 00:47 m"}, ImmCorStrTempoDiFondo, "00:37"},
        {1, "<DiveTime>1899-12-30T00:00:00</DiveTime>", {"Dive time: 00:00 m"}, ImmCorStrTempoDiFondo, "00"},
        {0, "<SurfaceIdx>3</SurfaceIdx>", {"Onde: 0,2 m"}, 0, ""},
        {0, "<SurfaceIdx>9</SurfaceIdx>", {"Onde: 0 m"}, 0, ""},
        {1, "<UnderwaterIdx>6</UnderwaterIdx>", {"UnderwaterIdx: Fango"}, 0, ""},
        {0, "<Tank1Idx>37</Tank1Idx>", {"Bombole: 15 lt"}, ImmCorStrVolumeBomboleInLt, "15"},
        {0, "<Tank1Idx>-3</Tank1Idx>", {"Bombole: 15 lt"}, ImmCorStrVolumeBomboleInLt, "15"},
        {1, "<SuitIdx>7</SuitIdx>", {"SuitIdx: None_"}, 0, ""},
        {1, "<SuitIdx>13</SuitIdx>", {"SuitIdx: ?"}, 0, ""},
        {1, "<WeatherIdx>1</WeatherIdx>", {"WeatherIdx: Sole"}, 0, ""},
        {2, "<SiteIdx>14</SiteIdx>", {"Site de plongée: 14"}, 0, ""},
        {1, "<PPO2Limit>1,6</PPO2Limit>", {"PPO2Limit: 1,6 bar"}, ImmCorStrPressioneParzialeOssigeno, "1,6"},
        {1, "<Visibility>12</Visibility>", {"Visibility: >10 mt"}, -dl7::VisibilityText, ">10 mt m"},
        {1, "<Medication>Aspirina*2</Medication>", {"Medication: Aspirina*2"}, -dl7::MedicationText, "Aspirina 2"},
        {1, "<Current>1</Current>", {"Current: 1 m/s"}, 0, ""},
        {1, "<Profile>1</Profile><Remarks>x</Remarks>", {}, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        // Without the reset, a row could pass on a text stored by an earlier row for the same
        // member, such as the 15 litres of the tank rows.
        imports::ResetCurrentDiveTexts(State().Main.CurrentDiveValues, true);
        shared::State().Language.LanguageIndex = row.language;
        EXPECT_EQ(OneDive(row.body), row.shown);
        // The sign of the member tells where the stored text lives. Rows with 0 have their summary
        // lines checked and nothing else.
        if (row.member > 0) {
            EXPECT_EQ(Current(row.member), row.stored);
        } else if (row.member < 0) {
            EXPECT_EQ(Detail(-row.member), row.stored);
        }
    }
}

TEST_F(DiveSmartProXmlTest, ResearchFieldsGoThroughTheirConverters) {
    shared::State().Language.LanguageIndex = 0;
    // The converter works in both directions: the word Apprendimento turns into its number 2, and
    // below the number 1 turns into a word, shown as Esplorazione but stored as Turismo.
    EXPECT_EQ(OneDive("<Purpose>Apprendimento</Purpose>"), (std::vector<std::string>{"Obiettivo: 2"}));
    EXPECT_EQ(Detail(dl7::PurposeText), "2");
    EXPECT_EQ(OneDive("<Purpose>1</Purpose>"), (std::vector<std::string>{"Obiettivo: Esplorazione"}));
    EXPECT_EQ(Detail(dl7::PurposeText), "Turismo");

    // The travel after the dive is shown in a box before the import goes on.
    vcl::modal::Answer(vcl::mrOk);
    const std::vector<std::string> shown = OneDive("<ExposureToAltitude>1</ExposureToAltitude>");
    // These assertions stop the test before it indexes into an empty list of boxes.
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, Detail(dl7::AltitudeExposureText));
}

TEST_F(DiveSmartProXmlTest, BadIndexIsReportedForEveryDiveAndReadAsZero) {
    // Neither index is a number. Both dives are in one file so that the list pass, which wants no
    // particular dive, has to report each of them.
    LoadLines({"<Dives>", "<Tank1Idx>x</Tank1Idx>", "</Dives>", "<Dives>", "<Tank1Idx>y</Tank1Idx>", "</Dives>"});
    // One answer is needed for each of the two message boxes, and both must be queued before the
    // run opens the first.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(Run(0));
    EXPECT_EQ(vcl::modal::Records().size(), 2u);
    // A bad index counts as 0, which stands for 15 litres.
    EXPECT_EQ(Current(ImmCorStrVolumeBomboleInLt), "15");
}

TEST_F(DiveSmartProXmlTest, DiveBeyondTheFileOrWithoutTrakIdReadsToTheEnd) {
    LoadFixture("smartpro_two.xml");
    // The file has two dives, so the third is never found. Both are counted, but neither writes a
    // summary line.
    EXPECT_TRUE(Run(3));
    EXPECT_EQ(scan.DiveCounter, 2);
    EXPECT_TRUE(SummaryLines().empty());

    LoadLines(
        {"<Dives>", "<Medication>A</Medication>", "</Dives>", "<Dives>", "<Medication>B</Medication>", "</Dives>"});
    // With no TrakID the scan runs on through the second dive and returns true. The medication
    // must still be A, since the second dive is not the wanted one and may not overwrite it, and
    // the progress display is not asked to close.
    EXPECT_TRUE(Run(1));
    EXPECT_EQ(Detail(dl7::MedicationText), "A");
    EXPECT_FALSE(State().Requests.CloseProgressRequested);
}

}  // namespace
