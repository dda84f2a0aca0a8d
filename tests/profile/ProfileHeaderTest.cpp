/*
 * Checks the text that opens a dive report: the start date, the header sentence in three
 * languages, and the lines on the previous dive, the measuring conditions and the first sample.
 * The fixture fills an Immersione by hand and computes no profile, so each test states the inputs
 * it depends on. The builders take the document, choose their language from the shared
 * LanguageIndex, and leave their results in HeaderText and ReportLines of the document and in
 * CurrentDiveValues of the main members it was built on. A test may call a builder again after
 * changing a field, and then checks the rewritten text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/report/ProfileHeader.h"
#include "profile/report/ProfileLabels.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

class ProfileHeader : public PelagorTest {
protected:
    // Sets up a salt-water dive at sea level with no previous dive. Day, month, hour, minute and
    // second all have one digit, so the padding of the date text shows in the results.
    void SetUp() override {
        PelagorTest::SetUp();
        // The main members must exist before the document, which is constructed on them and
        // through which the builders later fill CurrentDiveValues.
        main = std::make_unique<ProfileMainMembers>();
        doc = std::make_unique<Immersione>(*main);
        Immersione& d = *doc;
        d.StartYear = 2016, d.StartMonth = 2, d.StartDay = 1, d.StartHour = 9, d.StartMinute = 5, d.StartSecond = 7;
        // '0' stands for no previous dive. With 'C', the tests below expect the header to end in
        // the word for a repetitive dive.
        d.Record.Group_at_the_end_of_previous_dive = '0';
        d.Record.Specific_weight_of_water_kilogram_on_liter = 1.026f;
        d.Record.Specific_weight_of_air_gram_on_normal_liter = 1.2584704f;
        d.Record.Interval_between_samplings_seconds = 20;
        // The first sample's pressure decides between the sea level wording and an altitude in
        // metres.
        d.SampleAmbientPressure[0] = 1.033f;
        d.SiteAtmosphericPressure = 1.033f;
        d.MixtureNameText = "Aria";
        d.CoordinatesText = "N 45 E 9";
        // Method 2 picks the entry of the name and speed texts set below, and it is the middle
        // index of the TableResultTexts entries that the tests fill.
        d.SelectedTableMethod = 2;
        d.AscentMethodShortNames[2] = "USN";
        d.AscentMethodSpeedTexts[2] = "18 mt/'";
    }

    // Declared before the document so that it is destroyed after it: members go in reverse order
    // of declaration.
    std::unique_ptr<ProfileMainMembers> main;
    std::unique_ptr<Immersione> doc;
};

const char* const ItalianNoResidual =
    "Nessun tempo di azoto residuo da sommare al reale tempo di permanenza sul fondo.";

}  // namespace

TEST_F(ProfileHeader, MonthNamesAreTheProgramsOwnInEachLanguage) {
    // Rows are months and columns are languages 0 to 2: Italian, English, French. The spellings
    // are compared letter for letter, so they must stay exactly as the program writes them. Rows 0
    // and 13 lie just outside the valid months on either side and give the same unknown name.
    const char* const expected[14][3] = {
        {"Mese Sconosciuto", "Mont Unknown", "Mois Inconnu"},  // month 0
        {"Gennaio", "January", "Janvier"},
        {"Febbraio", "February", "Fevrier"},
        {"Marzo", "March", "Mars"},
        {"Aprile", "April", "Avril"},
        {"Maggio", "May", "Mai"},
        {"Giugno", "June", "Juin"},
        {"Luglio", "Juli", "Juillet"},
        {"Agosto", "August", "Aout"},
        {"Settembre", "September", "Settemmbre"},
        {"Ottobre", "October", "Octobre"},
        {"Novembre", "November", "Novembre"},
        {"Dicembre", "December", "Decembre"},
        {"Mese Sconosciuto", "Mont Unknown", "Mois Inconnu"},  // month 13
    };
    for (int month = 0; month < 14; ++month)
        for (int language = 0; language < 3; ++language)
            EXPECT_EQ(MonthNameText(month, language), expected[month][language]) << month << " " << language;
}

TEST_F(ProfileHeader, DateTextIsDayMonthYearAndTimeInTheCurrentLanguage) {
    // The day is padded with a space to two places, the time parts with zeros, and a double quote
    // closes the text: day 1 at 9:05:07 becomes " 1 Febbraio 2016 09:05:07" plus the quote.
    struct Case {
        int language, month, day;
        const char* text;
    } cases[] = {
        {0, 2, 1, " 1 Febbraio 2016 09:05:07\""},
        {1, 7, 14, "14 Juli 2016 09:05:07\""},
        {2, 9, 30, "30 Settemmbre 2016 09:05:07\""},
        {0, 0, 5, " 5 Mese Sconosciuto 2016 09:05:07\""},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        doc->StartMonth = c.month;
        doc->StartDay = c.day;
        MakeProfileDateText(*doc);
        EXPECT_EQ(doc->ProfileDateText, c.text);
    }
}

TEST_F(ProfileHeader, HeaderOpensInTheCurrentLanguageAndGoesOnInEachLanguage) {
    // With language 1 current, all three texts open in English and name the mixture "Air"; only
    // the water, start and position wording follows the slot's own language. The first report line
    // is the slot of the current language.
    shared::State().Language.LanguageIndex = 1;
    shared::State().Language.TranslationTable[0][0] = "Aria";
    shared::State().Language.TranslationTable[1][0] = "Air";
    shared::State().Language.TranslationTable[2][0] = "Air";
    BuildProfileHeader(*doc);
    EXPECT_EQ(doc->HeaderText[0], "Immersion of sea level,\n in acqua salata, iniziata con Air, col N 45 E 9");
    EXPECT_EQ(doc->HeaderText[1], "Immersion of sea level,\n on sea water, begun with Air, with N 45 E 9");
    EXPECT_EQ(doc->HeaderText[2], "Immersion of sea level,\n en eau de mer, commencée avec Air, avec N 45 E 9");
    EXPECT_EQ(doc->ReportLines[0], doc->HeaderText[1]);

    // A lake at altitude, after an earlier dive.
    shared::State().Language.LanguageIndex = 0;
    // Just under the sea level limit, which is tested at 0.9458 further down, so the header gives
    // an altitude, 702 m. The density of 1.0 turns the wording to fresh water, and group C adds
    // the repetitive mark.
    doc->SampleAmbientPressure[0] = 0.9457f;
    doc->Record.Specific_weight_of_water_kilogram_on_liter = 1.0f;
    doc->Record.Group_at_the_end_of_previous_dive = 'C';
    BuildProfileHeader(*doc);
    EXPECT_EQ(doc->HeaderText[0],
              "Immersione a   702 mt di quota,\n in acqua dolce, iniziata con Aria, col N 45 E 9(Ripetitiva)");
    EXPECT_EQ(doc->HeaderText[1],
              "Immersione a   702 mt di quota,\n on fresh water, begun with Aria, with N 45 E 9(Repetitive)");
    EXPECT_EQ(doc->HeaderText[2],
              "Immersione a   702 mt di quota,\n en eau douce, commencée avec Aria, avec N 45 E 9(Successive)");

    // A profile stored without a position (the imports store the Italian "not given") says so in each language.
    doc->CoordinatesText = "non precisata";
    BuildProfileHeader(*doc);
    EXPECT_NE(doc->HeaderText[0].find(", col non precisata(Ripetitiva)"), std::string::npos) << doc->HeaderText[0];
    EXPECT_NE(doc->HeaderText[1].find(", with unspecified position(Repetitive)"), std::string::npos);
    EXPECT_NE(doc->HeaderText[2].find(", avec position non précisée(Successive)"), std::string::npos);
    doc->CoordinatesText = "N 45 E 9";

    // The boundary of sea level is itself sea level.
    doc->SampleAmbientPressure[0] = 0.9458f;
    // Together with the 0.9457 case above, this fixes the comparison: 0.9458 still reads as sea
    // level, one step lower does not.
    BuildProfileHeader(*doc);
    EXPECT_EQ(doc->ReportLines[0].rfind("Immersione a livello del mare,\n", 0), 0u) << doc->ReportLines[0];
}

// No window has filled the translation table: the mixture table alone names the mixture in the report's language,
// whichever language the record was saved in.
TEST_F(ProfileHeader, TheReportsHeaderNamesTheMixtureInTheReportsLanguage) {
    const char* const openings[3] = {"Immersione a livello del mare,\n in acqua salata, iniziata con ",
                                     "Immersion of sea level,\n on sea water, begun with ",
                                     "Plongè a a niveau du mer,\n en eau de mer, commencée avec "};
    const char* const tails[3] = {", col N 45 E 9", ", with N 45 E 9", ", avec N 45 E 9"};
    // The stored name may come from any language: "Air" shows as "Aria" in an Italian report.
    // Names that are alike in the three languages, and a name such as "Miscela di prova", pass
    // through unchanged.
    struct Case {
        const char* stored;
        const char* shown[3];
    } const cases[] = {
        {"Aria", {"Aria", "Air", "Air"}},
        {"Air", {"Aria", "Air", "Air"}},
        {"Oxygene", {"Ossigeno", "Oxygen", "Oxygene"}},
        {"EAN40", {"EAN40", "EAN40", "EAN40"}},
        {"NN32", {"NN32", "NN32", "NN32"}},
        {"Heliox", {"Heliox", "Heliox", "Heliox"}},
        {"Trimix", {"Trimix", "Trimix", "Trimix"}},
        {"Miscela di prova", {"Miscela di prova", "Miscela di prova", "Miscela di prova"}},
    };
    for (const Case& c : cases) {
        for (int language = 0; language < 3; ++language) {
            SCOPED_TRACE(std::string(c.stored) + " " + std::to_string(language));
            shared::State().Language.LanguageIndex = language;
            doc->MixtureNameText = c.stored;
            // The first report line takes the current language's slot, so its opening, mixture and
            // tail must all be in one language, unlike the other two slots.
            BuildProfileHeader(*doc);
            EXPECT_EQ(doc->ReportLines[0], std::string(openings[language]) + c.shown[language] + tails[language]);
        }
    }
}

TEST_F(ProfileHeader, OpeningLinesWithoutAPreviousDive) {
    MakeProfileDateText(*doc);
    // Group text of method 2 at the first sample; "0" leads to the sentence that no residual
    // nitrogen time is added.
    doc->TableResultTexts[0][2][0] = "0";
    // A stale line just past the opening ones, which the call must blank, or old text would stay
    // in the report.
    doc->ReportLines[5] = "left from an earlier computation";
    WriteOpeningReportLines(*doc);

    EXPECT_EQ(doc->ReportLines[1], "Data e ora di inizio delle immersioni  1 Febbraio 2016 09:05:07\".");
    EXPECT_EQ(doc->ReportLines[2], ItalianNoResidual);
    // The expected values come from the same formatting functions, so this checks the wording, the
    // order and the width arguments, not how each number is formatted.
    EXPECT_EQ(doc->ReportLines[3],
              "I sensori della pressione ambientale, della pressione nelle bombole e della temperatura del computer "
              "subacqueo simulato misurano i nuovi valori con " +
                  FormatSamplingIntervalValue(*doc, 5, 1, ModeFull) +
                  " ed i calcoli sono sviluppati tenendo conto dei parametri fissi: " +
                  FormatAtmosphericPressureValue(*doc, 10, 8, ModeFull) + ", " +
                  FormatWaterDensityValue(*doc, 10, 8, ModeFull) + ", " + FormatAirDensityValue(*doc, 10, 8, ModeFull) +
                  ".");
    // Temperature and ventilation of the first sample both zero: the line stays, empty.
    EXPECT_EQ(doc->ReportLines[4], "");
    EXPECT_EQ(doc->ReportLineCount, 5);
    EXPECT_EQ(doc->ComputedReportLines, 4);
    EXPECT_EQ(doc->ReportLines[5], "");

    const CurrentDiveValues& dive = main->CurrentDiveValues;
    // The start text for the current dive stops at the minutes, without the seconds and the
    // closing quote of the full date.
    EXPECT_EQ(dive.DiveStartText, " 1 Febbraio 2016 09:05");
    EXPECT_EQ(dive.DiveGroupText, "0");
    EXPECT_EQ(dive.DiveSurfaceIntervalText, "00:00");
}

TEST_F(ProfileHeader, OpeningLinesAfterAPreviousDiveFollowTheAirTables) {
    doc->Record.Group_at_the_end_of_previous_dive = 'C';
    doc->OversaturationBar = 0.25f;
    // Short access to the four table texts of method 2 at the first sample: previous group,
    // surface interval, new group and residual time. Each case below rewrites only the ones it
    // changes.
    std::string* texts[4] = {&doc->TableResultTexts[0][2][0], &doc->TableResultTexts[1][2][0],
                             &doc->TableResultTexts[2][2][0], &doc->TableResultTexts[3][2][0]};
    const std::string tail =
        " e questa situazione di sovrasaturazione è stata simulata a scopo didattico aumentando le tensioni "
        "iniziali in tutti i compartimenti di 0.250 bar.";
    const std::string opening =
        "All'inizio di questa simulazione sono state usate le tabelle USN con velocità di risalita (in mare) 18 mt/'";

    *texts[0] = "C", *texts[1] = "30:00", *texts[2] = "B", *texts[3] = " 25'";
    WriteOpeningReportLines(*doc);
    EXPECT_EQ(doc->ReportLines[2], opening +
                                       ", considerando gruppo ripetitivo alla fine dell'immersione precedente C, "
                                       "intervallo di superficie 30:00 \", gruppo ripetitivo all'inizio della nuova "
                                       "immersione B" +
                                       tail);
    // A reference, so the checks after each later call read the values that call has just written.
    const CurrentDiveValues& dive = main->CurrentDiveValues;
    EXPECT_EQ(dive.DiveGroupText, "C");
    // "30:00" is minutes and seconds, so it becomes "00:30" in hours and minutes; "12:30:00" below
    // already has hours and only loses its seconds.
    EXPECT_EQ(dive.DiveSurfaceIntervalText, "00:30");
    EXPECT_EQ(dive.DiveNewGroupText, "B");
    EXPECT_EQ(dive.DiveResidualTimeText, " 25'");

    // Longer intervals keep hours and minutes; no interval and no new group give the short form with group A.
    *texts[1] = "12:30:00";
    WriteOpeningReportLines(*doc);
    EXPECT_EQ(dive.DiveSurfaceIntervalText, "12:30");
    *texts[1] = "", *texts[2] = "";
    WriteOpeningReportLines(*doc);
    // The previous group is still "C" here, yet the short form leaves it out because the interval
    // and the new group are empty.
    EXPECT_EQ(doc->ReportLines[2],
              opening + ", considerando gruppo ripetitivo all'inizio della prima immersione A" + tail);
    EXPECT_EQ(dive.DiveSurfaceIntervalText, "00:00");
    EXPECT_EQ(dive.DiveNewGroupText, "A");

    // The new group is still empty from the case before, but the interval is set again. That is
    // enough for the long form, with A standing in for the missing group.
    shared::State().Language.LanguageIndex = 1;
    *texts[1] = "30:00";
    WriteOpeningReportLines(*doc);
    EXPECT_EQ(doc->ReportLines[2],
              "Using the tables USN with ascent rate 18 mt/', the repetitive group at the end of the preceding dive "
              "was C, the interval of surface has stayed 30:00 h:m:s, the repetitive group to the beginning of the "
              "new first dive is A and this situation of oversaturatin comes simulated to didactic purpose "
              "increasing the initial tensions in all the compartments of 0.250 bar.");
}

TEST_F(ProfileHeader, StartLineShowsTemperatureAndVentilationOnlyWhenTheyAreNotZero) {
    const std::string temperaturePiece = "Temperatura dell' acqua iniziale ... ";
    // Ventilation is still zero, so the line holds the temperature alone, with no comma and no
    // full stop.
    doc->SampleTemperature[0] = 14;
    WriteOpeningReportLines(*doc);
    EXPECT_EQ(doc->ReportLines[4], temperaturePiece + FormatTemperatureValue(*doc, 0, 4, 1, ModeValueUnit));

    doc->SampleVentilation[0] = 15;
    WriteOpeningReportLines(*doc);
    // The ventilation piece brings its own leading comma and the closing full stop.
    EXPECT_EQ(doc->ReportLines[4], temperaturePiece + FormatTemperatureValue(*doc, 0, 4, 1, ModeValueUnit) +
                                       ", ventilazione media iniziale ... " +
                                       FormatVentilationValue(*doc, 0, 4, 2, ModeValueUnit) + ".");
    EXPECT_EQ(doc->ComputedReportLines, 4);
}
