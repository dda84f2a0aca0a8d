// The summary of a dive chosen from a dive-log file: its lines in the three languages, the current-dive texts
// it fills and the site values it settles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TextLines.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/divelog/DiveLogPhases.h"
#include "import/divelog/DiveLogSummary.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "support/fixture.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace imports;

namespace {

// The tests stage raw field texts in the global import staging, run the summary writer and read
// back what it left: rows on the select form, texts of the current dive and values in the shared
// state. All of that is global, so data staged by one run is still there for the next one in the
// same test.
class DiveLogSummaryTest : public PelagorTest {
protected:
    // The base set-up comes first, then the form whose rich edit receives the rows. The decimal
    // separator is fixed to a point so that results do not hang on the machine's locale, and the
    // rows that show a comma ("21.5" becomes "21,50") must get it from the writer.
    void SetUp() override {
        PelagorTest::SetUp();
        vcl::SetDecimalSeparator('.');
        vcl::Application().CreateForm(SelectForm);
        staging().DiveCount = 1;
    }
    // The form goes before the base class tears down, in the reverse order of SetUp, and the
    // global pointer is cleared so that it does not dangle into the next test.
    void TearDown() override {
        delete SelectForm;
        SelectForm = nullptr;
        PelagorTest::TearDown();
    }
    static dl7::ImportStaging& staging() { return dl7::State().ImportArea.Staging; }
    // The staging counts from 0 but the run's DiveIndex counts from 1, so dive 1 of a run is this
    // element.
    static dl7::StagedDive& dive() { return staging().Dives[0]; }
    // Returns a reference into the shared state, so a test can also seed a text before a run and
    // then see whether the run replaced it.
    static std::string& current(int n) { return State().Main.CurrentDiveValues[n]; }
    static std::string& detail(int n) { return dl7::State().DiveDetailsDl7.Text(n); }

    // The summary of dive 1 in `language`.
    static TextLines Summary(int language = 0) {
        // The index selects the language of labels and coded words: 0 is Italian, 1 English and 2
        // French. It is global and must be set before the writer runs.
        shared::State().Language.LanguageIndex = language;
        DiveLogRun run;
        run.DiveIndex = 1;
        WriteSelectedDiveSummary(run);
        // The lines are returned by value, so a result stays as it was when a later run rewrites
        // the form.
        return SelectForm->RichEditSelect.Lines().Lines();
    }
    // The lines after the four date and hour rows an otherwise empty dive always has.
    static TextLines Extra(int language = 0) {
        // Cutting off the first four lines is right only while no dive-data row comes before or
        // between the date and hour rows. A surface interval would stand ahead of them and an air
        // temperature between start and end, so tests that stage such fields read Summary instead.
        TextLines all = Summary(language);
        EXPECT_GE(all.size(), 4u);
        return TextLines(all.begin() + 4, all.end());
    }

    // A dive that fills every row of the dive data, gases and pressures.
    static void StageFullDive() {
        // The values are picked so that a conversion shows in the result: fractions that get cut,
        // seconds that spill into hours, and gas codes that turn into names. Optional fields left
        // empty here would give no row.
        dl7::ImportStaging& s = staging();
        s.TimeZone = "+0100";
        s.AltitudeUnit = "ThM";
        s.TemperatureUnit = "C";
        s.TankVolumeUnit = "l";
        dl7::StagedDive& d = dive();
        // 5430 seconds are 1 hour, 30 minutes and 30 seconds: the row shows 01:30:30, the dive
        // form gets 01:30, and the interval in minutes is 5430 / 60 = 90.50.
        d.SurfaceIntervalSeconds = 5430;
        // Fourteen digits, year first: 20260102 gives 02/01/2026 in the row and 2026-01-02 in the
        // dive form, and 103000 gives 10:30:00.
        d.LeaveSurface = "20260102103000";
        d.RecordingIntervalSeconds = 4;
        d.AirTemperature = "21.5";
        d.TankVolume = "12";
        d.O2Mode = "1";
        d.RebreatherDiluentGas = "2.21";
        d.AltitudeOfTheDiveSite = "0.2";
        d.LastProfileRowIndex = 675;
        // The second decimal tells cutting from rounding: 25.37 has to come out as 25,3, where
        // rounding would give 25,4.
        d.MaximumDepth = "25.37";
        d.ReachSurface = "20260102111500";
        d.DurationSeconds = 2700;
        d.MinWaterTemperature = "14";
        // The part after the point carries the oxygen share: 2.32 is shown as NN32, while 1.99
        // further down is shown as the word for oxygen in the chosen language.
        d.InitialMix = "2.32";
        d.MaximumTankPressure = "200";
        // The half bar is dropped, so 60.5 is shown and kept as 60. It differs from the maximum,
        // so the rule that works the minimum out from the drop does not come in.
        d.MinimumTankPressure = "60.5";
        d.PressureDrop = "140";
        d.InitialDiluentPressure = "180";
        d.FinalDiluentPressure = "90";
        d.MixtureList = "2.32 1.99";
        d.FinalMix = "1.99";
    }
};

}  // namespace

// The language changes the labels and the word for oxygen, while the order of the rows and the
// other values stay the same. Whole lists are compared, so an added, missing or moved row fails
// here.
TEST_F(DiveLogSummaryTest, TheDiveDataRowsInEachLanguage) {
    StageFullDive();
    const struct {
        int language;
        TextLines lines;
    } cases[] = {
        {0,
         {"Permanenza in superficie: 01:30:30\"",
          "Data immersione: 02/01/2026",
          "Ora immersione: 10:30:00\"",
          "Fuso orario: +0100",
          "Intervallo di campionamento: 4\"",
          "Temperatura dell'aria: 21,50 °C",
          "Capacità bombola: 12 l",
          "Modalità O2: 1",
          "Gas diluente per ricircolo: 2.21",
          "Altezza slm: 0.2x1000 m",
          "Numero totale di campionamenti: 675",
          "Profondità massima:  25,3 m",
          "Data emersione: 02/01/2026",
          "Ora emersione: 11:15:00\"",
          "Tempo totale: 00:45'",
          "Temperatura minima dell'acqua: 14,00 °C",
          "Miscela iniziale: NN32",
          "Pressione massima: 200 bar",
          "Pressione minima: 60 bar",
          "Consumo: 140 bar",
          "Pressione iniziale del gas diluente: 180 bar",
          "Pressione finale del gas diluente: 90 bar",
          "Elenco miscele: 2.32 1.99",
          "Miscela finale: Ossigeno"}},
        {1,
         {"Dive surface time: 01:30:30\"",
          "Date leave surface: 02/01/2026",
          "Hour leave surface: 10:30:00\"",
          "Time zone: +0100",
          "Recording interval: 4\"",
          "Air temperature: 21,50 °C",
          "Tank volume: 12 l",
          "O2 mode: 1",
          "Rebreather diluent gas: 2.21",
          "Altitude of the dive site: 0.2x1000 m",
          "Total intervals number: 675",
          "Maximum depth:  25,3 m",
          "Date reach surface: 02/01/2026",
          "Hour reach surface: 11:15:00\"",
          "Dive total time: 00:45'",
          "Minimum water temperature: 14,00 °C",
          "Initial mix: NN32",
          "Maximum pressure: 200 bar",
          "Minimum pressure: 60 bar",
          "Pressure drop: 140 bar",
          "Initial diluent pressure: 180 bar",
          "Final diluent pressure: 90 bar",
          "Mixture list: 2.32 1.99",
          "Final mix: Oxygen"}},
        {2,
         {"Intervalle de surface: 01:30:30\"",
          "Date plongée: 02/01/2026",
          "Heure plongée: 10:30:00\"",
          "Fuseau horaire: +0100",
          "Intervalle d'échantillonnage: 4\"",
          "Température de l'air: 21,50 °C",
          "Capacité bouteille: 12 l",
          "Mode O2: 1",
          "Gaz diluant pour rebreather: 2.21",
          "Hauteur slm: 0.2x1000 m",
          "Nombre total d'échantillonnages: 675",
          "Profondeur max:  25,3 m",
          "Date fin plongée: 02/01/2026",
          "Heure fin plongée: 11:15:00\"",
          "Durée totale: 00:45'",
          "Température minimale de l'eau: 14,00 °C",
          "Mélange initial: NN32",
          "Pression maximale: 200 bar",
          "Pression minimale: 60 bar",
          "Consommation: 140 bar",
          "Pression initiale du gaz diluant: 180 bar",
          "Pression finale du gaz diluant: 90 bar",
          "Liste des mélanges: 2.32 1.99",
          "Melange final: Oxygene"}},
    };
    // The same staged dive is written three times. This passes only if a run leaves the staging
    // usable and replaces the form's text instead of adding to it.
    for (const auto& c : cases)
        EXPECT_EQ(Summary(c.language), c.lines) << c.language;

    // What the dive form takes from them.
    EXPECT_EQ(current(ImmCorStrIntervalloDiSuperficie), "01:30");
    // The current-dive texts differ in form from the rows: the date has the year first, hours lose
    // their seconds, and units are left off.
    EXPECT_EQ(current(ImmCorStrData), "2026-01-02");
    EXPECT_EQ(current(ImmCorStrOraEntrata), "10:30");
    EXPECT_EQ(current(ImmCorStrOraUscita), "11:15");
    EXPECT_EQ(current(ImmCorStrTemperaturaAria), "21,50");
    EXPECT_EQ(current(ImmCorStrVolumeBomboleInLt), "12");
    // The depth is padded to five characters, so 25,3 has a leading blank here and two blanks
    // after the colon in its row.
    EXPECT_EQ(current(ImmCorStrProfonditaMassima), " 25,3");
    EXPECT_EQ(current(ImmCorStrTemperaturaAcqua), "14,00");
    EXPECT_EQ(current(ImmCorStrMiscelaDiFondo), "NN32");
    EXPECT_EQ(current(ImmCorStrPressioneIniziale), "200");
    EXPECT_EQ(current(ImmCorStrPressioneFinale), "60");
    EXPECT_EQ(detail(dl7::PressureDropText), "140");
    // Nine characters, right-aligned and with a point, unlike the decimal comma of the row texts.
    EXPECT_EQ(State().Main.SurfaceIntervalMinutes, "    90.50");
    // Ordinary values must not raise a message box; the altitude and tank tests cover the values
    // that do.
    EXPECT_TRUE(vcl::modal::Records().empty());
}

// The surface interval has a row only above zero and below 48 hours (172800 seconds). Below one
// hour the row stops at the minutes, so 3599 seconds read 00:59'; from 3600 on it also has
// seconds. The kept text is cut to the minute in both forms, as 47:59:59 becoming 47:59 shows.
TEST_F(DiveLogSummaryTest, DurationsAreShownToTheSecondAndKeptToTheMinute) {
    const struct {
        double surface;
        const char* row;  // "" for none
        const char* kept;
    } surfaces[] = {
        {0, "", "00:00"},
        {172800, "", "00:00"},
        {3599, "Dive surface time: 00:59'", "00:59"},
        {3600, "Dive surface time: 01:00:00\"", "01:00"},
        {172799, "Dive surface time: 47:59:59\"", "47:59"},
    };
    for (const auto& c : surfaces) {
        // The text is put back before each case, so that a value kept from an earlier case cannot
        // pass for the result of this one.
        current(ImmCorStrIntervalloDiSuperficie) = "00:00";
        dive().SurfaceIntervalSeconds = c.surface;
        const TextLines lines = Summary(1);
        // One comparison serves both kinds of case: with a row, the first line must equal it;
        // without one, the first line is the start date, which differs from the empty text, so
        // both sides are false.
        EXPECT_EQ(lines.front() == c.row, *c.row != '\0') << c.surface;
        EXPECT_EQ(lines.size(), *c.row != '\0' ? 5u : 4u) << c.surface;
        EXPECT_EQ(current(ImmCorStrIntervalloDiSuperficie), c.kept) << c.surface;
    }
    dive().SurfaceIntervalSeconds = 0;

    // The bottom time is four fifths of the total: 45 minutes give 36 and 90 give 72, shown as
    // 01:12. The hundredths of a second count whole minutes: 45 * 6000 = 270000, and 59 seconds
    // give 0 rather than 5900.
    const struct {
        double seconds;
        const char* row;
        const char* total;
        const char* bottom;
        std::int64_t hundredths;
    } totals[] = {
        {2700, "Dive total time: 00:45'", "00:45", "00:36", 270000},
        {5400, "Dive total time: 01:30'", "01:30", "01:12", 540000},
        {59, "Dive total time: 00:00'", "00:00", "00", 0},  // under a minute: no minutes, no bottom time
    };
    for (const auto& c : totals) {
        dive().DurationSeconds = c.seconds;
        // With nothing else staged, the total time follows the end date and hour and is therefore
        // the last line.
        EXPECT_EQ(Summary(1).back(), c.row) << c.seconds;
        EXPECT_EQ(current(ImmCorStrTempoTotale), c.total) << c.seconds;
        EXPECT_EQ(current(ImmCorStrTempoDiFondo), c.bottom) << c.seconds;
        EXPECT_EQ(State().Main.ImportedDiveTotalTime, c.hundredths) << c.seconds;
    }
}

// The zero rules compare texts, not numbers: an air temperature of "0" or "00,00" counts as
// missing, while "0.0" is shown, padded to five characters and without a unit letter because no
// unit is staged. A pressure drop of "  0" is dropped in spite of its blanks.
TEST_F(DiveLogSummaryTest, RowsAreLeftOutOrAdjustedByTheirOwnRules) {
    struct Case {
        const char* name;
        std::function<void(dl7::StagedDive&)> stage;
        TextLines extra;  // the English lines besides the date and hour rows
    };
    const Case cases[] = {
        {"air 0", [](dl7::StagedDive& d) { d.AirTemperature = "0"; }, {}},
        {"air 00,00", [](dl7::StagedDive& d) { d.AirTemperature = "00,00"; }, {}},
        {"air 0.0", [](dl7::StagedDive& d) { d.AirTemperature = "0.0"; }, {"Air temperature:  0,00 °"}},
        {"O2 mode 0", [](dl7::StagedDive& d) { d.O2Mode = "0"; }, {}},
        {"altitude 0", [](dl7::StagedDive& d) { d.AltitudeOfTheDiveSite = "0"; }, {}},
        {"drop 0", [](dl7::StagedDive& d) { d.PressureDrop = "  0"; }, {}},
        {"no samples", [](dl7::StagedDive& d) { d.LastProfileRowIndex = 0; }, {}},
        {"EAN18", [](dl7::StagedDive& d) { d.InitialMix = "2.18"; }, {"Initial mix: EAN18"}},
    };
    for (const Case& c : cases) {
        // Every case starts from a blank dive, so that a field staged by the case before cannot
        // add a row.
        dive() = dl7::StagedDive{};
        c.stage(dive());
        TextLines rows;
        // Extra would not do here: air temperature, O2 mode, altitude and sample count stand
        // between the start rows and the end rows. The date and hour rows are filtered out by
        // their English labels, so the run has to be in English.
        for (const std::string& line : Summary(1))
            if (line.rfind("Date ", 0) != 0 && line.rfind("Hour ", 0) != 0)
                rows.push_back(line);
        EXPECT_EQ(rows, c.extra) << c.name;
    }
    // Left by the last case of the table: for 2.18 the row says EAN18, but the dive form gets
    // Trimix. A changed order of cases would break this check.
    EXPECT_EQ(current(ImmCorStrMiscelaDiFondo), "Trimix");

    // Equal maximum and minimum with a drop: the minimum is the maximum less the drop, in three places.
    dive() = dl7::StagedDive{};
    dive().MaximumTankPressure = "200";
    // 200.4 counts as equal to 200, so the fraction must not keep the rule from applying. The
    // minimum becomes 200 - 195 = 5, padded to three characters.
    dive().MinimumTankPressure = "200.4";
    dive().PressureDrop = "195";
    const TextLines lines = Summary(0);
    // The pressure drop is the last row, so the minimum pressure is the one before it.
    EXPECT_EQ(lines[lines.size() - 2], "Pressione minima:   5 bar");
    EXPECT_EQ(current(ImmCorStrPressioneFinale), "  5");
}

TEST_F(DiveLogSummaryTest, AnEmptyStartOrEndGivesRowsOfZeros) {
    // These are the four rows that Extra skips: they are written even when the dive has neither a
    // start nor an end.
    EXPECT_EQ(Summary(0), (TextLines{"Data immersione: 00/00/0000", "Ora immersione: 00:00:00\"",
                                     "Data emersione: 00/00/0000", "Ora emersione: 00:00:00\""}));
    EXPECT_EQ(current(ImmCorStrData), "0000-00-00");
}

// The row shows the file's own number and unit, cut to a whole number (0.5 CF reads 0 CF), while
// the kept text is litres. 80 litres are kept as 72 with a message. Taken as water capacity, 80 CF
// would be about 2265 litres, far beyond 72, so they are read as air instead, and a higher start
// pressure gives a smaller tank: 9 rather than 11.
TEST_F(DiveLogSummaryTest, TheTankVolumeIsKeptInLitresAndAtMost72) {
    // Cubic feet are a tank's water capacity while it fits the form (0.5 are 14 litres); beyond it they are the
    // air the tank holds at its working pressure: the dive's start pressure, or the common 207 bar.
    const struct {
        const char* volume;
        const char* unit;
        const char* startPressure;
        const char* row;
        const char* kept;
        bool message;
    } cases[] = {
        {"80", "l", "", "Tank volume: 80 l", "72", true},      {"0.5", "CF", "", "Tank volume: 0 CF", "14", false},
        {"80", "CF", "", "Tank volume: 80 CF", "11", false},    // 2265 litres of air at 206.8 bar
        {"80", "CF", "232", "Tank volume: 80 CF", "9", false},  // at 232 bar
        {"15", "l", "", "Tank volume: 15 l", "15", false},
    };
    for (const auto& c : cases) {
        // Records pile up over the cases; clearing them lets the count below speak for this case
        // alone.
        vcl::modal::ClearRecords();
        staging().TankVolumeUnit = c.unit;
        dive().TankVolume = c.volume;
        dive().MaximumTankPressure = c.startPressure;
        // The answer has to be in place before the run that opens the box, and it is given only
        // where a box is expected.
        if (c.message)
            vcl::modal::Answer(vcl::mrOk);
        // The third line: the start date and hour come first, and no time zone, interval or air
        // temperature is staged to push it down.
        EXPECT_EQ(Summary(1)[2], c.row) << c.volume;
        EXPECT_EQ(current(ImmCorStrVolumeBomboleInLt), c.kept) << c.volume;
        // An assertion that stops the test, because the next check reads the first record and
        // needs it to exist.
        ASSERT_EQ(vcl::modal::Records().size(), c.message ? 1u : 0u) << c.volume;
        if (c.message) {
            EXPECT_EQ(vcl::modal::Records()[0].text, "Tank volume ecessive.");
        }
    }
}

TEST_F(DiveLogSummaryTest, TheSiteAltitudeSettlesPressureAndWaterOnlyForAStartJustSettled) {
    // A start date with no imported dive label is the state in which the site values get settled.
    // The seconds are not zero so that the stamp below can show them.
    State().Main.DiveStartDateTime = {2026, 1, 2, 10, 30, 5};
    // Pressure follows 1.03323 * exp(-0.13 * height in km). The specific weight of the water is
    // 1.0 at the 914 and 1000 metre sites and 1.0256426 at those near 300 metres, so the change
    // lies somewhere between. The metres kept are cut, 304,8 to 304, and heights may come with a
    // decimal comma and a leading blank.
    const struct {
        const char* unit;
        const char* altitude;
        const char* metres;
        float pressure;
        float water;
    } cases[] = {
        {"ThM", "1", "1000", static_cast<float>(1.03323 * std::exp(-0.13)), 1.0f},
        // The reader has turned flight levels and thousands of feet into metres: they are not converted again.
        {"FL", " 304,8", "304", static_cast<float>(1.03323 * std::exp(-0.13 * 0.3048)), 1.0256426f},
        {"ThFt", " 914,4", "914", static_cast<float>(1.03323 * std::exp(-0.13 * 0.9144)), 1.0f},
        {"m", "300", "300", static_cast<float>(1.03323 * std::exp(-0.13 * 0.3)), 1.0256426f},
        {"ft", "1000", "304", static_cast<float>(1.03323 * std::exp(-0.13 * 0.304801)), 1.0256426f},
        {"yd", "300", "0", 1.033f, 1.0256426f},  // a unit no rule reads: the sea-level values
    };
    for (const auto& c : cases) {
        // The case with the unknown unit expects "0"; without this reset the 304 metres of the
        // case before could still stand there.
        current(ImmCorStrAltezza) = "0";
        staging().AltitudeUnit = c.unit;
        dive().AltitudeOfTheDiveSite = c.altitude;
        Summary(0);
        EXPECT_FLOAT_EQ(SampleArrays().SurfacePressure, c.pressure) << c.unit;
        EXPECT_FLOAT_EQ(SampleArrays().WaterSpecificWeight, c.water) << c.unit;
        EXPECT_EQ(current(ImmCorStrAltezza), c.metres) << c.unit;
    }
    // The stamp keeps the seconds and puts dashes between the parts of the hour. The long form
    // below leaves the seconds out, pads the day to two characters and names the month in the
    // language of the last run.
    EXPECT_EQ(State().Main.DiveStartStamp, "2026-01-02 10-30-05");
    EXPECT_EQ(current(ImmCorStrDataEstesa), " 2 Gennaio 2026 10:30");
    // The table ended with a unit that is not read, so a usable altitude is staged again. This
    // unit also holds for the two impossible altitudes below, where -0.5 therefore means 500
    // metres below the sea.
    staging().AltitudeUnit = "ThM";
    dive().AltitudeOfTheDiveSite = "1";
    Summary(0);
    // At 1000 metres the pressure is 1.03323 * exp(-0.13) = 0.9073 kgf/cm2, which is 0.8897 bar;
    // the text holds thousandths of a bar, cut to 889.
    EXPECT_EQ(current(ImmCorStrPresBar), "889");

    // An altitude no site has (15,200 km, or below the Dead Sea's shore) is told; the sea-level values stand
    // rather than a site pressure of nothing or without bound.
    for (const char* altitude : {"15200", "-0.5"}) {
        dive().AltitudeOfTheDiveSite = altitude;
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        Summary(1);
        EXPECT_FLOAT_EQ(SampleArrays().SurfacePressure, 1.033f) << altitude;
        EXPECT_FLOAT_EQ(SampleArrays().WaterSpecificWeight, 1.0256426f) << altitude;
        ASSERT_EQ(vcl::modal::Records().size(), 1u) << altitude;
        EXPECT_EQ(vcl::modal::Records()[0].text,
                  "Invalid altitude of the dive site: " + std::string(altitude) + " ThM. Sea level is used.");
    }

    // A start a reader named already: nothing is settled here.
    FileState().ImportedDiveLabel = "2026-01-02 10-30-05";
    // Zero serves as a mark: a run that settled the site would put at least the sea-level 1.033
    // here. The altitude still staged is one of the impossible ones, so such a run would also have
    // told of it.
    SampleArrays().SurfacePressure = 0;
    Summary(0);
    EXPECT_EQ(SampleArrays().SurfacePressure, 0);
}

// Rows come in a fixed order, computer first and then the diver. Codes turn into words on the way:
// the computer code into a model name, sex 1 into F, and the eight-digit birth date into
// day/month/year.
TEST_F(DiveLogSummaryTest, TheDiveComputerAndTheDiver) {
    dl7::ImportStaging& s = staging();
    s.RecordingDiveComputer = "UWAaFF";
    s.RecordingDiveComputerSerialNumber = "A-1";
    s.DiverDivingLicenseNumber = "123";
    s.DiverDivingLicenseAgency = "FIAS";
    s.DiverKelMemberNumber = "K9";
    s.DiverNameFamilyName = "Rossi";
    s.DiverNameGivenName = "Anna";
    s.DiverDateOfBirth = "19650423";
    s.DiverBirthPlaceName = "Genova";
    s.DiverSex = "1";
    s.DiverAddressStreet = "Via Po 1";
    s.DiverAddressCity = "Torino";
    s.DiverAddressStateProvince = "TO";
    s.DiverAddressZip = "10100";
    s.DiverAddressCountry = "Italia";
    // The parts of a phone number are joined with blanks, and an empty part keeps its blank. That
    // is why the expected row has two blanks between 39 and 555 and two after the number.
    s.DiverPhoneNumberHomeCountryCode = "39";
    s.DiverPhoneNumberHomeNumber = "555";
    s.DiverPhoneNumberBusinessAreaCityCode = "011";  // no country code: no row
    s.DiverEmailAddress = "a@b.it";
    const TextLines expected = {"Ordinateur de plongée: UWATEC ALADIN ULTRA",
                                "Numéro de série: A-1",
                                "Numéro de licence: 123",
                                "Licence relachée par: FIAS",
                                "Numéro carte KEL: K9",
                                "Nom: Rossi",
                                "Prénom: Anna",
                                "Date de naissance: 23/04/1965",
                                "Lieu de naissance: Genova",
                                "Sexe: F",
                                "Rue: Via Po 1",
                                "Ville: Torino",
                                "Département: TO",
                                "Code Postal: 10100",
                                "Pays: Italia",
                                "Téléphone 1: 39  555  ",
                                "Adresse e-mail: a@b.it"};
    const TextLines lines = Summary(2);
    EXPECT_EQ(TextLines(lines.begin() + 4, lines.end()), expected);
    // The model name is also kept in the shared state, in the same words as the row.
    EXPECT_EQ(State().Main.RecordedDiveComputerModel, "UWATEC ALADIN ULTRA");

    const struct {
        const char* code;
        // The look-up is exact: a code in other letter case or with a trailing blank is not found,
        // and a code that is not found is shown as it stands.
        const char* shown;
    } models[] = {{"MAR102", "MARES TUTOR"}, {"uwaaff", "uwaaff"}, {"UWAaFF ", "UWAaFF "}, {"XYZ1", "XYZ1"}};
    // Since s is a reference, this empties the staging itself, the diver and the dives included.
    // The dive count goes with it and has to be set again.
    s = dl7::ImportStaging{};
    s.DiveCount = 1;
    for (const auto& m : models) {
        s.RecordingDiveComputer = m.code;
        EXPECT_EQ(Extra(1), (TextLines{std::string("Dive computer: ") + m.shown})) << m.code;
    }

    const struct {
        const char* code;
        // Codes 1, 2 and 3 give F, M and O. Anything else gives no row, even the letter M that a
        // row would show.
        TextLines rows;
    } sexes[] = {{"2", {"Sex: M"}}, {"3", {"Sex: O"}}, {"0", {}}, {"", {}}, {"M", {}}};
    // The last model code would otherwise add its own row to every case below.
    s.RecordingDiveComputer.clear();
    for (const auto& c : sexes) {
        s.DiverSex = c.code;
        EXPECT_EQ(Extra(1), c.rows) << c.code;
    }
    // No code in the next file: no model of the earlier one stays behind.
    EXPECT_EQ(State().Main.RecordedDiveComputerModel, "");
}

TEST_F(DiveLogSummaryTest, CodedAnswersAreShownAndKeptInTheDiveFormsWords) {
    using dl7::StagedDive;
    struct Case {
        const char* name;
        std::function<void(StagedDive&)> stage;
        int language;
        TextLines rows;
        int member;  // 0: nothing to check
        const char* kept;
    };
    // A row appears as soon as its field is not empty, even when no word belongs to the code:
    // breathing gas 0 gives a label with nothing after it, and a flag holding one blank gives a
    // row with that blank. Numbers may be graded, so visibility 12 becomes ">10 mt" and current
    // 1.5 becomes "Leggera". Where a member is named, the text kept for the dive form is the word
    // shown in the row, in the run's language.
    const Case cases[] = {
        {"purpose 1 it",
         [](StagedDive& d) { d.Purpose = "1"; },
         0,
         {"Obiettivo: Turismo"},
         dl7::PurposeText,
         "Turismo"},
        {"purpose 1 en",
         [](StagedDive& d) { d.Purpose = "1"; },
         1,
         {"Purpose: Sightseing"},
         dl7::PurposeText,
         "Sightseing"},
        // A day answer's code is the day form list's item, the same in every language.
        {"purpose 1 fr",
         [](StagedDive& d) { d.Purpose = "1"; },
         2,
         {"Objectif: Tourisme"},
         dl7::PurposeText,
         "Tourisme"},
        {"purpose 0 en", [](StagedDive& d) { d.Purpose = "0"; }, 1, {"Purpose: Sightseing"}, 0, ""},
        {"program 2 en",
         [](StagedDive& d) { d.Program = "2"; },
         1,
         {"Program: Training"},
         dl7::ProgramText,
         "Training"},
        {"table 4 fr",
         [](StagedDive& d) { d.DiveTable = "4"; },
         2,
         {"Tables: Buhlmann"},
         dl7::DiveTableText,
         "Buhlmann"},
        {"table 5 it", [](StagedDive& d) { d.DiveTable = "5"; }, 0, {"Tabelle: Altro"}, 0, ""},
        {"dress 0 fr",
         [](StagedDive& d) { d.Dress = "0"; },
         2,
         {"Combinaison: Maillot de bain"},
         dl7::DressText,
         "Maillot de bain"},
        {"dress 0 it", [](StagedDive& d) { d.Dress = "0"; }, 0, {"Muta: Umida"}, dl7::DressText, "Umida"},
        {"gas 0", [](StagedDive& d) { d.BreathingGas = "0"; }, 1, {"Breathing gas: "}, dl7::BreathingGasText, ""},
        {"visibility 12",
         [](StagedDive& d) { d.Visibility = "12"; },
         1,
         {"Visibility: >10 mt"},
         dl7::VisibilityText,
         ">10 mt"},
        {"visibility class", [](StagedDive& d) { d.Visibility = ">10 mt"; }, 1, {"Visibility: 11.0"}, 0, ""},
        {"current 1.5 it",
         [](StagedDive& d) { d.Current = "1.5"; },
         0,
         {"Corrente: Leggera"},
         dl7::CurrentText,
         "Leggera"},
        {"current 0 en", [](StagedDive& d) { d.Current = "0"; }, 1, {"Current: None_"}, 0, ""},
        {"alcohol 1 it",
         [](StagedDive& d) { d.AlcoholBeforeDive = "1"; },
         0,
         {"Alcol prima: Si"},
         dl7::AlcoholBeforeDiveText,
         "Si"},
        {"alcohol 1 en",
         [](StagedDive& d) { d.AlcoholBeforeDive = "1"; },
         1,
         {"Alcohol before dive: Yes"},
         dl7::AlcoholBeforeDiveText,
         "Yes"},
        {"alcohol Si en", [](StagedDive& d) { d.AlcoholBeforeDive = "Si"; }, 1, {"Alcohol before dive: Yes"}, 0, ""},
        {"alcohol 0 fr",
         [](StagedDive& d) { d.AlcoholBeforeDive = "0"; },
         2,
         {"Alcool pris: Non"},
         dl7::AlcoholBeforeDiveText,
         "Non"},
        {"rest 0",
         [](StagedDive& d) { d.StateOfRestBeforeDive = "0"; },
         2,
         {"Conditions de repos: Repose'"},
         dl7::RestBeforeDiveText,
         "Repose'"},
        {"workload 4 it", [](StagedDive& d) { d.Workload = "4"; }, 0, {"Sforzo: Severo"}, dl7::WorkloadText, "Severo"},
        {"exercise 4 it",
         [](StagedDive& d) { d.ExerciseBeforeDive = "4"; },
         0,
         {"Esercizio fisico prima: Pesante"},
         dl7::ExerciseBeforeDiveText,
         "Pesante"},
        {"flag 0", [](StagedDive& d) { d.FlagProbVertigo = "0"; }, 1, {"Problems Vertigo: 0"}, 0, ""},
        {"flag blank", [](StagedDive& d) { d.FlagMalfFins = " "; }, 1, {"Equipment malfunctions Fins:  "}, 0, ""},
        {"no rows", [](StagedDive& d) { d.FlagProbNone = d.FlagMalfNone = d.SurfaceTimeMin = "1"; }, 0, {}, 0, ""},
        {"second medication",
         [](StagedDive& d) { d.MedicationBeforeDive2 = "Aspirina"; },
         0,
         {"Medicinali prima:  Aspirina"},
         dl7::MedicationText,
         " Aspirina"},
        {"three medications",
         [](StagedDive& d) {
             // The three fields are joined with a blank between them, empty ones included. With
             // the second one alone, as in the case above, the text starts with a blank and its
             // row has two after the colon.
             d.MedicationBeforeDive1 = "A";
             d.MedicationBeforeDive2 = "B";
             d.MedicationBeforeDive3 = "C";
         },
         1,
         {"Medication before dive: A B C"},
         dl7::MedicationText,
         "A B C"},
        {"symptoms",
         [](StagedDive& d) {
             d.AnySymptoms = "1";
             d.Comments = "prurito";
         },
         0,
         {"Sintomi: Si", "Descrizione dei sintomi: prurito"},
         dl7::SymptomsDescriptionText,
         "prurito"},
        {"age fr", [](StagedDive& d) { d.DiverAgeYears = "35"; }, 2, {"Age: 35 années"}, 0, ""},
        {"ventilation en", [](StagedDive& d) { d.DiverVentilationLMin = "20"; }, 1, {"Ventilation: 20 lt/'"}, 0, ""},
        {"history order",
         [](StagedDive& d) {
             // Staged in another order than the expected rows, to show that the writer's own order
             // decides.
             d.DiverWeightBeltKg = "6";
             d.DiverHeightCm = "180";
             d.DiverDivesNumber1Year = "12";
             d.Type = "2";
         },
         1,
         {"Dives in the past 12 months: 12", "Height: 180 cm", "Weight belt: 6 kg", "Dive type: night"},
         0,
         ""},
    };
    for (const Case& c : cases) {
        dive() = dl7::StagedDive{};
        // The kept texts live in the global state; without a fresh set, a word from an earlier
        // case could satisfy the check below.
        dl7::State().DiveDetailsDl7 = dl7::DiveDetailsDl7Data{};
        c.stage(dive());
        EXPECT_EQ(Extra(c.language), c.rows) << c.name;
        if (c.member != 0) {
            EXPECT_EQ(detail(c.member), c.kept) << c.name;
        }
    }
}

// A main problem code rewrites the whole group of problem texts: its word goes into its own member
// and the others are emptied. Code 3 lands four places after the first member.
TEST_F(DiveLogSummaryTest, TheMainProblemLeavesOnlyItsOwnProblemMarked) {
    dl7::DiveDetailsDl7Data& details = dl7::State().DiveDetailsDl7;
    // Stands for a mark from before the run. It has to be gone afterwards, because another problem
    // is now the main one.
    details.FlagProbVertigo = "Vertigini";
    dive().Problems = "3";
    EXPECT_EQ(Extra(0), (TextLines{"Problema principale: Esaurimento Aria"}));
    // The upper bound is left out, so the further-problem text is not part of the group that gets
    // cleared.
    for (int n = dl7::FirstProblemText; n < dl7::FurtherProblemText; ++n)
        EXPECT_EQ(details.Text(n), n == dl7::FirstProblemText + 4 ? "Esaurimento Aria" : "") << n;

    // An empty field leaves the dive's texts as they were.
    dive().Problems.clear();
    // With no problem code and no purpose in the dive, both seeded texts must survive the run.
    details.FlagProbVertigo = "1";
    details.Text(dl7::PurposeText) = "Studio";
    EXPECT_EQ(Extra(0), TextLines{});
    EXPECT_EQ(details.FlagProbVertigo, "1");
    EXPECT_EQ(details.Text(dl7::PurposeText), "Studio");
}

TEST_F(DiveLogSummaryTest, FilesDopplerAndSite) {
    dl7::StagedDive& d = dive();
    d.DiverComments = "ok";
    d.ComputerFile = "dive.log";
    // The position in the array gives the time: each row stands for 15 minutes, so row 1 is 15
    // min, row 3 is 45 min and row 7 is 105 min.
    d.DopplerRows[0] = {"", "", "rec0.wav", "KM1", "3"};
    d.DopplerRows[1] = {"", "", "rec1.wav", "KM2", "4"};
    // Fields of one Doppler row are shown independently, so a bubble level without a file gives
    // one line.
    d.DopplerRows[3].BubblesLevel = "HBG";
    // A numeric value of 0 is a reading and is shown, unlike the zeros of air temperature or
    // pressure drop.
    d.DopplerRows[7].NumericValue = "0";
    d.GPSAltitude = "0,5";
    d.DistanceMiles = "3";
    d.WindForceBeaufort = "4";
    d.WavesHeightMtDouglas = "1";
    d.DiveTimeZone = "+0200";

    shared::State().DiagnosticMode = true;
    EXPECT_EQ(
        Extra(1),
        (TextLines{"Comments: ok", "Dive computer file: dive.log", "Doppler File (0 min): rec0.wav",
                   "Bubbles level (0 min): KM1", "Numeric value (0 min): 3", "Doppler File (15 min): rec1.wav",
                   "Bubbles level (15 min): KM2", "Numeric value (15 min): 4", "Bubbles level (45 min): HBG",
                   "Numeric value (105 min): 0", "Altitude: 0,5x1000 m", "Distance: 3 miles",
                   "Wind force (Beaufort): 4 Moderate breeze", "Waves height(Douglas): 1 m", "Time zone: +0200"}));

    // Without diagnostic mode the row with the computer file's name is left out. The first Doppler
    // file moves from index 2 to 1, and the bubble level at 45 minutes from 8 to 7.
    shared::State().DiagnosticMode = false;
    const TextLines it = Extra(0);
    EXPECT_EQ(it[1], "File doppler (0 min): rec0.wav");
    // Counted from the end, since distance, wind, waves and time zone close the list whatever
    // comes before them.
    EXPECT_EQ(it[it.size() - 4], "Distanza dal porto: 3 miglia");
    EXPECT_EQ(it[it.size() - 3], "Forza del vento (Beaufort): 4 Vento moderato");
    const TextLines fr = Extra(2);
    EXPECT_EQ(fr[7], "Niveau de bulles(45 min): HBG");
    EXPECT_EQ(fr[fr.size() - 4], "Distance du port: 3 milles");

    // A force of 13 is beyond the names of the scale and leaves the value empty. A force that
    // already carries a name is cut back to its number, so a French name does not turn up in an
    // English row.
    const struct {
        const char* force;
        int language;
        const char* row;
    } winds[] = {{"13", 1, "Wind force (Beaufort): "}, {"3 Brise douce", 1, "Wind force (Beaufort): 3"}};
    for (const auto& w : winds) {
        dive() = dl7::StagedDive{};
        dive().WindForceBeaufort = w.force;
        EXPECT_EQ(Extra(w.language), TextLines{w.row}) << w.force;
    }
}

// The chosen dive is empty here, so it supplies no values to overwrite the earlier ones: they go
// away only if the run clears them itself.
TEST_F(DiveLogSummaryTest, NothingOfAnEarlierFileCarriesIntoTheChosenDive) {
    ImportMainMembers& main = State().Main;
    main.RecordedDiveComputerModel = "MARES TUTOR";
    main.SurfaceIntervalMinutes = "    90.50";
    main.Level5SourceApplication = "MARw22";
    // These detail texts are emptied even without a new value, in contrast to the purpose and
    // problem texts, which an empty field leaves alone.
    const std::vector<int> kept = {
        dl7::BallastText,      dl7::FirstMedicationClassText, dl7::FirstMedicationClassText + 13,
        dl7::PressureDropText, dl7::MouthpieceText,           dl7::HeightText,
        dl7::WeightText};
    for (int n : kept)
        detail(n) = "earlier";
    Summary(0);
    // The three texts are joined, so a leftover in any of them makes the check fail and appears in
    // its message.
    EXPECT_EQ(main.RecordedDiveComputerModel + main.SurfaceIntervalMinutes + main.Level5SourceApplication, "");
    for (int n : kept)
        EXPECT_EQ(detail(n), "") << n;
}
