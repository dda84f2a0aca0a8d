/*
 * Drives the day form through its life on disk: created when first opened, loaded again, filled
 * from defaults or from an earlier day, shown on the page, validated and saved. A test usually
 * writes a form with Store, picks the day with Select and then constructs ModuloGiorno, whose
 * constructor does the loading or creating. Results are read from the object, from the file
 * through Stored, and from state that outlives the object: the day list, the diver's completeness
 * report, the carried DayForms() values and the recorded message boxes. Select has to come before
 * the construction, because the constructor takes no day.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DayFormFixture.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;
using namespace dayform_test;

namespace {

TEST_F(DayForm, ANewDayIsCreatedScrambledAndListedOnce) {
    Select("2016-02-01");
    {
        // No form exists for this day yet, so the constructor itself writes the file and the list
        // entry checked below. Loaded stays false on this first object and becomes true on the
        // next one, which finds the file.
        const ModuloGiorno g;
        EXPECT_FALSE(g.Loaded);
        EXPECT_FALSE(g.Complete);
        EXPECT_FALSE(g.Validated);
        EXPECT_EQ(g.FilledFormDataFile, Paths().DocumentsFolder + "/" + kKey + " 2016-02-01_dati.xml");
    }
    const std::string text = ReadText(FormOf("2016-02-01"));
    // A plain record in the Quoted form starts with a quotation mark, so another first character
    // shows that the line was scrambled before it was written.
    EXPECT_NE(text[0], '"');
    RecordValues expected{};
    expected[1] = "2016-02-01";
    expected[2] = "ITALIA-SARDEGNA";
    // The last two characters are the line ending, which is not part of the scrambled text and
    // must be cut off before unscrambling.
    EXPECT_EQ(DeCriptoLinea(text.substr(0, text.size() - 2)),
              BuildRecordLine(expected, kDayFormFieldCount, RecordLineForm::Quoted));
    const ModuloGiorno again;
    EXPECT_TRUE(again.Loaded);
    // Two objects have been constructed by now, and the list must still hold a single entry.
    EXPECT_EQ(Lines(dayList), std::vector<std::string>{"2016-02-01"});
    std::filesystem::create_directories(ArtifactDir() + "/records");
    // Overwriting lets the test run again in an artifact folder that still holds the copy of an
    // earlier run.
    std::filesystem::copy_file(FormOf("2016-02-01"), ArtifactDir() + "/records/2016-02-01.txt",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(DayForm, ADayAlreadyListedIsToldOnceForEachLine) {
    WriteText(dayList, "2016-02-01\r\n2016-02-01\r\n");
    // One answer is queued for each of the two list lines, since the constructor shows its message
    // once per matching line, not once per day.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Select("2016-02-01");
    const ModuloGiorno g;
    // The count is asserted, not merely expected, because the next check indexes the first record.
    ASSERT_EQ(vcl::modal::Records().size(), 2u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Giorno di immersioni già presente nell'elenco!");
    EXPECT_EQ(Lines(dayList), (std::vector<std::string>{"2016-02-01", "2016-02-01"}));
}

TEST_F(DayForm, DefaultsGoIntoEmptyAnswersAndTheTablesRuleFollowsThePlan) {
    auto& defaults = State().FieldDefaultTable;
    const char* rows[] = {"Riposato", "Nessuno", "No", "Barca", "Mare", "Ricreativo", "Turismo", "Computer", "PADI"};
    // A default's row is the answer's number plus 123: row 127 fills answer 4, row 133 answer 10
    // and row 134 answer 11, as the checks below show.
    for (int r = 0; r < 9; ++r)
        defaults[static_cast<std::size_t>(126 + r)] = rows[r];
    struct Case {
        const char* plan;  // stored value 10; null keeps the default plan
        const char* tables;
        int language;
        const char* expectedTables;
        const char* controls;
    };
    // With a tables plan, an empty answer 11 takes the default "PADI" and a given one such as
    // "BSAC" stays. With another plan it becomes the word for "other" in the current language,
    // even over a stored "PADI". The plan word is recognised whatever the language: "Tables"
    // counts under index 2 and "Tableaux" under index 1.
    const Case cases[] = {
        {nullptr, "", 0, "Altro", "TPagesDlgMod.DayTables 00"},
        {"Tabelle", "", 0, "PADI", "TPagesDlgMod.DayTables 10"},
        {"Tables", "BSAC", 2, "BSAC", "TPagesDlgMod.DayTables 10"},
        {"Tableaux", "", 1, "PADI", "TPagesDlgMod.DayTables 00"},
        {"Tabelle", "Altro", 0, "Altro", "TPagesDlgMod.DayTables 11"},
        {"Ordinateur", "PADI", 2, "Autre", "TPagesDlgMod.DayTables 00"},
        {"Nothing", "", 1, "Other", "TPagesDlgMod.DayTables 00"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plan ? c.plan : "default") + " " + c.tables);
        shared::State().Language.LanguageIndex = c.language;
        // Each case gets a day of its own, 2016-03-01 to 2016-03-07, so no case loads the form of
        // another. The fixed "0" holds for up to nine cases.
        const std::string day = "2016-03-0" + std::to_string(++n);
        RecordValues v{};
        v[1] = day;
        // This answer differs from the default "Riposato", so finding it unchanged shows that
        // defaults go into empty answers and do not replace given ones.
        v[3] = "Stanco";
        v[10] = c.plan ? c.plan : "";
        v[11] = c.tables;
        Store(day, v);
        Select(day);
        // Cleared after Select and just before the construction, so that the search below can
        // match only calls made by this constructor and not those of an earlier case.
        UnsetHookCalls().clear();
        const ModuloGiorno g;
        EXPECT_EQ(g.table.values[3], "Stanco");
        EXPECT_EQ(g.table.values[4], "Nessuno");
        EXPECT_EQ(g.table.values[10], c.plan ? c.plan : "Computer");
        EXPECT_EQ(g.table.values[11], c.expectedTables);
        EXPECT_NE(std::find(UnsetHookCalls().begin(), UnsetHookCalls().end(), c.controls), UnsetHookCalls().end());
        // The defaults live in the object only.
        EXPECT_EQ(Stored(day)[4], "");
    }
}

TEST_F(DayForm, TheReportNamesTheMissingAnswersInThreeLanguages) {
    RecordValues v = Complete("2016-02-01", false);
    // Two answers are emptied, but the expected reports name three items: the medication taken
    // that day is listed too, so the list is not simply the fields emptied here.
    v[3].clear();  // general state
    v[9].clear();  // purpose
    Store("2016-02-01", v);
    const std::string reports[] = {
        "I dati introdotti sono sufficienti solo per compilare i moduli per il libretto d'immersione e per i "
        "rilevamenti ambientali.\n\nIn questa scheda giornaliera non sono stati ancora introdotti i seguenti dati: "
        "Stato generale, Proposito, Farmaci presi oggi.\n\nPer poter compilare anche i moduli KEL BTK occorre "
        "introdurre i dati mancanti.",
        "The entered data are sufficient alone to fill in the forms for the dives booklet and for environmental "
        "surveys.\n\nIn this daily log still were not entered the following data: How do you feel this morning?, "
        "Purpose, taken Medication today.\n\nTo be able to fill in also the forms KEL BTK is necessary to introduce "
        "the data that they are missing.",
        "Les données insérées ne sont suffisantes que pour remplir les formulaires du livret de plongée ou les "
        "relevés environnementaux.\n\nLes données suivantes n’ont pas encore été insérées dans cette fiche "
        "journalière: Etat général, Thème, Médicaments pris aujourd’hui.\n\nAfin de pouvoir remplir également les "
        "formulaires KEL BTK il suffit d’insérer les données manquantes.",
    };
    Select("2016-02-01");
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        // The placeholder shows that the constructor replaces the whole report: text appended to
        // it, or a report left alone, would fail the comparison.
        State().Diver.DiverCompletenessReport = "before";
        const ModuloGiorno g;
        EXPECT_TRUE(g.Loaded);
        EXPECT_FALSE(g.Complete);
        EXPECT_EQ(State().Diver.DiverCompletenessReport, reports[language]);
    }
    // A complete form leaves the report as the diver's record left it; field 2, though hidden, counts.
    Store("2016-02-01", Complete("2016-02-01", false));
    { const Subacqueo diver; }
    // Taken after a Subacqueo has been constructed, which writes its own report. A complete day
    // form must leave exactly this text in place.
    const std::string diverReport = State().Diver.DiverCompletenessReport;
    EXPECT_TRUE(ModuloGiorno().Complete);
    EXPECT_EQ(State().Diver.DiverCompletenessReport, diverReport);
    v = Complete("2016-02-01", false);
    v[2].clear();
    Store("2016-02-01", v);
    EXPECT_FALSE(ModuloGiorno().Complete);
}

TEST_F(DayForm, APlainLineIsReadAndAnEliFormOfAnUpdateIsTakenOver) {
    RecordValues v = Complete("2016-02-01", true);
    // Written without CriptoLinea, so this covers loading a form whose line is plain quoted text.
    WriteText(FormOf("2016-02-01"), BuildRecordLine(v, kDayFormFieldCount, RecordLineForm::Quoted) + "\r\n");
    Select("2016-02-01");
    EXPECT_EQ(ModuloGiorno().table.values[14], "ZIRTEC");

    std::string update;
    // Turns the Windows folder into the place that stands for it on this system. The result is
    // joined directly to the session name below, so it has to end with a separator.
    ASSERT_TRUE(vcl::DrivePath("C:\\Cartella\\", update));
    const std::string eliFolder = update + Sessione(Sessione::OpenOnly{}).SessionName + "/" + kKey;
    vcl::ForceDirectories(eliFolder);
    v = Complete("2016-02-02", true);
    WriteText(eliFolder + "/2016-02-02.eli",
              CriptoLinea(BuildRecordLine(v, kDayFormFieldCount, RecordLineForm::Quoted)) + "\r\n");
    Select("2016-02-02");
    const ModuloGiorno g;
    EXPECT_TRUE(g.Loaded);
    EXPECT_TRUE(g.Validated);
    EXPECT_EQ(g.table.values[42], "ASPIRINA");
    // Taking over moves the form: the .eli file is gone, and its answers are now in the day's
    // ordinary form, scrambled or not, as Stored reads it.
    EXPECT_FALSE(vcl::FileExists(eliFolder + "/2016-02-02.eli"));
    EXPECT_EQ(Stored("2016-02-02")[42], "ASPIRINA");
    // The first day is not in the list, because its form was already on disk when it was loaded.
    // The day taken over from the .eli file is added.
    EXPECT_EQ(Lines(dayList), std::vector<std::string>{"2016-02-02"});
}

TEST_F(DayForm, AWalkCarriesTheValidatedAnswersIntoTheFirstOpenFormOnly) {
    Store("2016-02-01", Complete("2016-02-01", true));
    RecordValues open{};
    open[1] = "2016-02-02";
    open[3] = "Riposato";  // his own answer stays
    open[15] = "X";        // and so do his own medications
    open[16] = "AMOXICILLINA";
    Store("2016-02-02", open);
    RecordValues third{};
    third[1] = "2016-02-03";
    Store("2016-02-03", third);

    // The day page empties the carried values and the mark before it walks the list.
    DayForms().PreviousFormValues.fill(std::string());
    // The mark must be down when the walk starts. The second form is filled during the walk and
    // the third, equally open, is not.
    DayForms().DayDefaultsApplied = false;
    for (const char* day : {"2016-02-01", "2016-02-02", "2016-02-03"}) {
        Select(day);
        ModuloGiorno g;
        // The order matters across turns: StoreAsDefaults on the validated first day leaves the
        // values that FillFromDefaults puts into the second. On the first turn the carried values
        // are still empty, so there is nothing to fill in.
        g.FillFromDefaults();
        g.ShowOnDayPage();
        g.StoreAsDefaults();
    }
    const RecordValues second = Stored("2016-02-02");
    // Answers are carried, but the validation mark and the date are not: the form stays open and
    // keeps its own day.
    EXPECT_EQ(second[0], "");
    EXPECT_EQ(second[1], "2016-02-02");
    EXPECT_EQ(second[2], "ELBA");
    EXPECT_EQ(second[3], "Riposato");
    EXPECT_EQ(second[4], "Leggero");
    EXPECT_EQ(second[11], "PADI");
    // The carried "ZIRTEC" of field 14 stays out, because this form already lists a medication of
    // its own in fields 15 and 16. The list is taken as a whole or not at all, never mixed.
    EXPECT_EQ(second[13], "");
    EXPECT_EQ(second[14], "");
    EXPECT_EQ(second[15], "X");
    EXPECT_EQ(second[16], "AMOXICILLINA");
    // The other medication is carried: it is no answer of one day's list.
    EXPECT_EQ(second[41], "X");
    EXPECT_EQ(second[42], "ASPIRINA");
    EXPECT_EQ(Stored("2016-02-03"), third);
    // Still the first day's value: neither of the open forms that followed replaced the carried
    // answers.
    EXPECT_EQ(DayForms().PreviousFormValues[14], "ZIRTEC");
    EXPECT_EQ(DayForms().PreviousFormValues[43], "");
}

TEST_F(DayForm, ValidationMarksSavesAndClearsThePendingMark) {
    {
        Subacqueo d;
        d.MarkDayFormPending();
    }
    Store("2016-02-01", Complete("2016-02-01", false));
    Select("2016-02-01");
    // The second round validates a form that is already marked. The pending mark, set again at the
    // end of the first round, must be cleared then too.
    for (int round = 0; round < 2; ++round) {
        ModuloGiorno g;
        g.Validate();
        EXPECT_TRUE(g.Validated);
        EXPECT_EQ(Stored("2016-02-01")[0], "X");
        // A new object is constructed after Validate, so the check sees what was stored and not
        // the state of an older object.
        Subacqueo d;
        EXPECT_FALSE(d.HasPendingDayForm);
        EXPECT_EQ(d.DataBlock[8], "");
        d.MarkDayFormPending();
    }
}

TEST_F(DayForm, ThePageShowsTheTablesAndMedicationsAndReadsThemBack) {
    std::vector<DayPageView> shown;
    std::vector<std::pair<bool, bool>> items;
    DayPage().Show = [&](const DayPageView& v) { shown.push_back(v); };
    DayPage().SetSelectedDayItem = [&](bool ticked, bool enabled) { items.emplace_back(ticked, enabled); };
    RecordValues v = Complete("2016-02-01", false);
    v[11] = "Altro";
    v[12] = "DCIEM";
    // The ticks sit in every second field from 13 on, so field 17 is tick (17 - 13) / 2 = 2 and
    // field 15, left empty, is tick 1.
    v[17] = "x";  // any text ticks the box
    Store("2016-02-01", v);
    Select("2016-02-01");
    ModuloGiorno g;
    g.ShowOnDayPage();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, "Scheda giornaliera del giorno 2016-02-01");
    EXPECT_EQ(shown[0].LongDate, "lunedì 1 Febbraio 2016");
    EXPECT_TRUE(shown[0].TablesVisible);
    EXPECT_TRUE(shown[0].OtherTablesVisible);
    EXPECT_TRUE(shown[0].Contents.MedicationTicked[0]);
    EXPECT_FALSE(shown[0].Contents.MedicationTicked[1]);
    EXPECT_TRUE(shown[0].Contents.MedicationTicked[2]);
    EXPECT_EQ(shown[0].Contents.Texts[12], "DCIEM");
    // The pair is ticked and enabled: an open day is unticked and can still be chosen, while a
    // validated one is ticked and disabled, as checked further down.
    EXPECT_EQ(items.back(), std::make_pair(false, true));

    bool cleared = false;
    DayPage().ClearOtherTables = [&] { cleared = true; };
    // The page is played by a copy of the first view with a few texts changed. The copy is made
    // when ReadFromDayPage runs, so the list of views must not be empty at that moment.
    DayPage().Read = [&] {
        DayPageContents c = shown[0].Contents;
        c.Texts[10] = "Computer";
        c.Texts[11] = "Altro";
        return c;
    };
    g.ReadFromDayPage();
    // The text for other tables is kept as long as answer 11 is "Altro", even though the plan read
    // back is now "Computer".
    EXPECT_FALSE(cleared);
    RecordValues stored = Stored("2016-02-01");
    // The lower-case "x" went out as a tick and comes back as the form's own mark, "X".
    EXPECT_EQ(stored[17], "X");
    EXPECT_EQ(stored[12], "DCIEM");
    EXPECT_EQ(stored[10], "Computer");
    DayPage().Read = [&] {
        DayPageContents c = shown[0].Contents;
        c.Texts[11] = "PADI";
        return c;
    };
    g.ReadFromDayPage();
    // With "PADI" chosen the other tables no longer apply, so the text is emptied both on the page
    // and in the stored form.
    EXPECT_TRUE(cleared);
    EXPECT_EQ(Stored("2016-02-01")[12], "");

    g.Validate();
    // Emptied so that index 0 is the view shown after the validation.
    shown.clear();
    g.ShowOnDayPage();
    EXPECT_EQ(shown[0].Title, "Scheda giornaliera del giorno 2016-02-01 già completamente compilata ");
    EXPECT_EQ(items.back(), std::make_pair(true, false));
    // With dive plan "Computer" neither tables control is shown.
    g.table.values[10] = "Computer";
    g.ShowOnDayPage();
    EXPECT_FALSE(shown.back().TablesVisible);
    EXPECT_FALSE(shown.back().OtherTablesVisible);
}

TEST_F(DayForm, CheckDayHasDives) {
    Select("2015-07-14");
    ModuloGiorno g;
    EXPECT_FALSE(g.CheckDayHasDives());
    // The neighbouring days before and after have dives, so a match on the month or on a range of
    // days would fail here. The same object sees each rewritten list, so the file is read at every
    // call.
    WriteText(doneList, "2015-07-13 10-00-00 1\r\n2015-07-15 09-00-00 1\r\n");
    EXPECT_FALSE(g.CheckDayHasDives());
    WriteText(doneList, "2015-07-13 10-00-00 1\r\n2015-07-14 09-00-00 1\r\n");
    EXPECT_TRUE(g.CheckDayHasDives());
}

}  // namespace

// Without the key table a day form, which holds the diver's medications, is not written at all rather than
// written plain; each save says it was not stored.
TEST_F(DayForm, WithoutTheKeyTableADayFormIsNeverWrittenPlain) {
    // A program folder without the table, as at a start where it is missing.
    const std::string program = Scratch("program without keys");
    std::filesystem::create_directories(program);
    ::setenv("PELAGOR_PROGRAM_DIR", program.c_str(), 1);
    // No answers are queued in this test. The empty handler accepts the boxes that the failing
    // saves raise, and their texts are counted below.
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
    // The whole test rests on this: with a key table present the save would succeed and prove
    // nothing about the refusal.
    ASSERT_EQ(ProgramScrambleKeys(), nullptr);
    const std::string notSaved = "Impossibile registrare il file \"" + FormOf("2016-02-01") + "\".";
    Select("2016-02-01");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        vcl::modal::ClearRecords();
        ModuloGiorno g;
        g.table.values = Complete("2016-02-01", false);
        g.Save();
        EXPECT_FALSE(vcl::FileExists(FormOf("2016-02-01")));
        int told = 0;
        for (const auto& r : vcl::modal::Records())
            told += r.text == notSaved ? 1 : 0;
        // At least one and not exactly one, because constructing the object for a day without a
        // form also tries to write it, before Save does.
        EXPECT_GE(told, 1);
    }
}
