/*
 * Exercises the life of a dive form around its validation: carrying answers from one form to the
 * next, creating a form from DL7 data, and saving, listing and counting a validated dive. Forms
 * live as text files in the fixture's folder and are reached by path or through the shared
 * DiveFormFile slot. What passes from one form to the next sits in globals: DayForms() keeps the
 * remembered answers, DiveForms() the previous end minute and the carry-over flag, so a test sets
 * the ones it depends on before calling a form. Results are read back from reloaded files, from
 * the recorded hook calls and from the vcl::modal records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DayFormFixture.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "research/forms/DiveListHooks.h"
#include "research/forms/ModuloImmersione.h"
#include "vcl/Modal.h"

using namespace dayform_test;
using namespace common;

namespace {

using FieldAnswers = std::vector<std::pair<int, std::string>>;

class DiveValidation : public DayForm {
protected:
    // The base SetUp runs first because Scratch and the shared paths belong to it; the error
    // report is then pointed into the scratch area, so a reported failure writes there.
    void SetUp() override {
        DayForm::SetUp();
        shared::State().ProgramPaths.ErrorReportFile = Scratch("Rapporto su errore.txt");
    }

    std::string FormPath(const std::string& dive) const { return folder + "/" + dive + ".txt"; }

    // A stored form with these answers (saved, so in the forms a save gives them).
    void Store(const std::string& dive, const FieldAnswers& answers) const {
        // Starts from a default-constructed form, so a field that is not listed keeps its initial
        // value. The path has to be set before Save, which takes no file name of its own.
        ModuloImmersione f;
        f.SetFormFile(FormPath(dive));
        for (const auto& [field, value] : answers)
            f.values[static_cast<std::size_t>(field)] = value;
        f.Save();
    }

    // One step of the dive page's walk over the list: the selected dive's form constructed, carried over, shown
    // (its mark) and remembered.
    ModuloImmersione WalkTo(const std::string& dive) const {
        // The slot is set before the construction because the constructor receives only
        // kCurrentDiveForm and no path. Carrying over must come before remembering, or a validated
        // form would overwrite the answers meant for it.
        shared::State().CurrentFileSlots.DiveFormFile = FormPath(dive);
        ModuloImmersione f(kCurrentDiveForm);
        f.CarryOverPreviousValues();
        f.ShowValidationMark();
        f.RememberAsPrevious();
        return f;
    }

    // Puts both walk globals back to their start. An end minute of 0 means that no earlier dive is
    // known, and a cleared flag lets the next open form take values.
    static void BeginWalk() {
        DiveForms().PreviousEndMinute = 0;
        DiveForms().CarryOverDone = false;
    }

    // Keeps the recorded calls whose name starts with one of two prefixes; rfind with position 0
    // matches only at the start of the string. Other hooks called on the way therefore cannot
    // disturb the expected sequence.
    static std::vector<std::string> DiveListCalls() {
        std::vector<std::string> calls;
        for (const std::string& c : UnsetHookCalls())
            if (c.rfind("TPagesDlgMod.DiveItem", 0) == 0 || c.rfind("TPagesDlgMod.SpeedButtonCoefIni", 0) == 0)
                calls.push_back(c);
        return calls;
    }
};

TEST_F(DiveValidation, SurfaceIntervalOfTheGapBetweenTwoDives) {
    // Gaps are in minutes: 95 is 1 hour 35, giving "01:35". The text exists only from 1 to 2879
    // minutes; 2880 is exactly 48 hours and already gives an empty string, as do zero and negative
    // gaps.
    const std::pair<int, const char*> cases[] = {{1, "00:01"}, {95, "01:35"}, {2879, "47:59"}, {2880, ""},
                                                 {3000, ""},   {0, ""},       {-5, ""},        {60, "01:00"}};
    for (const auto& [gap, text] : cases)
        EXPECT_EQ(CarriedSurfaceInterval(gap), text) << gap;
}

// A walk over three forms: validated, open, open.
TEST_F(DiveValidation, WalkCarriesTheValidatedFormIntoTheFirstOpenFormOnly) {
    // The validated source form: the "X" in field 0 is what lets its answers be remembered. Fields
    // 44 and 64 are filled as well, to show that some answers stay behind.
    Store("2016-02-01 10-00-00", {{0, "X"},
                                  {1, "2016-02-01"},
                                  {5, "10:00"},
                                  {6, "10:40"},
                                  {8, "D"},
                                  {20, "ELBA"},
                                  {30, "Umida"},
                                  {31, "8 kg"},
                                  {34, "3/10 mt"},
                                  {44, "X"},
                                  {60, "Leggero"},
                                  {61, "Adeguata"},
                                  {63, "Nessuno"},
                                  {64, "prima"},
                                  {65, "Guida"},
                                  {66, "normale"},
                                  {67, "2 Brezza"},
                                  {68, "0,5"}});
    // Open, since field 0 is empty. Fields 30, 45 and 64 are already answered and must survive the
    // carry-over; fields 3 and 4 are left out so that they can be filled.
    Store("2016-02-01 12-15-00",
          {{1, "2016-02-01"}, {5, "12:15"}, {6, "12:50"}, {30, "Stagna"}, {45, "X"}, {64, "seconda"}});
    Store("2016-02-01 14-00-00", {{1, "2016-02-01"}, {5, "14:00"}, {6, "14:30"}});
    // The text is taken before the walk so that the third file can be compared whole afterwards,
    // which also catches a rewrite that changes no checked field.
    const std::string third = ReadText(FormPath("2016-02-01 14-00-00"));
    // A leftover in a slot the dive form does not answer. Remembering a form has to replace the
    // whole array, so this value must be gone after the first step.
    DayForms().PreviousFormValues[100] = "a day form's value";
    UnsetHookCalls().clear();

    BeginWalk();
    const ModuloImmersione first = WalkTo("2016-02-01 10-00-00");
    EXPECT_EQ(DayForms().PreviousFormValues[64], "prima");
    EXPECT_EQ(DayForms().PreviousFormValues[100], "");
    EXPECT_EQ(DiveForms().PreviousEndMinute, first.EndMinute);

    const ModuloImmersione second = WalkTo("2016-02-01 12-15-00");
    // Field 3 takes the previous dive's field 8, "D". Field 4 is the gap from the first dive's end
    // to this start: 10:40 to 12:15 is 95 minutes, so "01:35". Field 44 stays empty although the
    // validated form had "X" there.
    for (const auto& [field, value] : FieldAnswers{{3, "D"},
                                                   {4, "01:35"},
                                                   {20, "ELBA"},
                                                   {30, "Stagna"},
                                                   {31, "8 kg"},
                                                   {34, "3/10 mt"},
                                                   {60, "Leggero"},
                                                   {63, "Nessuno"},
                                                   {65, "Guida"},
                                                   {68, "0,5"},
                                                   {44, ""},
                                                   {45, "X"},
                                                   {64, "seconda"}})
        EXPECT_EQ(second.values[static_cast<std::size_t>(field)], value) << field;
    // What it took is stored.
    ModuloImmersione stored;
    stored.SetFormFile(FormPath("2016-02-01 12-15-00"));
    stored.Load();
    EXPECT_EQ(stored.values[3], "D");
    EXPECT_EQ(stored.values[4], "01:35");
    EXPECT_EQ(stored.values[45], "X");

    // The second form has used up the carry-over and set the flag, so this one takes nothing and
    // its file is left untouched.
    const ModuloImmersione last = WalkTo("2016-02-01 14-00-00");
    EXPECT_EQ(last.values[3], "");
    EXPECT_EQ(last.values[20], "");
    EXPECT_EQ(ReadText(FormPath("2016-02-01 14-00-00")), third);
    // Each form's mark is set by its construction and again when it is shown.
    EXPECT_EQ(DiveListCalls(),
              (std::vector<std::string>{"TPagesDlgMod.DiveItem validated", "TPagesDlgMod.DiveItem validated",
                                        "TPagesDlgMod.DiveItem open", "TPagesDlgMod.SpeedButtonCoefIni D",
                                        "TPagesDlgMod.DiveItem open", "TPagesDlgMod.DiveItem open",
                                        "TPagesDlgMod.DiveItem open"}));
}

TEST_F(DiveValidation, CarryOverKeepsGivenAnswersAndNeedsAnEndToComputeTheInterval) {
    // Fields 8 and 3 of the remembered form differ on purpose: the "D" expected in the new field 3
    // can then only come from field 8.
    DayForms().PreviousFormValues[8] = "D";
    DayForms().PreviousFormValues[3] = "B";
    DayForms().PreviousFormValues[20] = "ELBA";
    DayForms().PreviousFormValues[64] = "never carried";
    // The given "00:30" is replaced only when an interval can be computed. An end of 0 is no end;
    // 3880 - 1000 = 2880 and 1000 - 1000 = 0 give no text, so the answer stays. 3879 - 1000 = 2879
    // gives "47:59".
    const struct {
        std::int32_t previousEnd, start;
        const char* interval;
    } cases[] = {
        {0, 100, "00:30"}, {1000, 3880, "00:30"}, {1000, 3879, "47:59"}, {1000, 1000, "00:30"}, {1000, 1001, "00:01"}};
    for (const auto& c : cases) {
        ModuloImmersione f;
        f.SetFormFile(FormPath("open"));
        f.values[4] = "00:30";
        f.values[20] = "GIGLIO";
        f.StartMinute = c.start;
        DiveForms().PreviousEndMinute = c.previousEnd;
        // Cleared for each case, because the previous case left it set and the form would then
        // take nothing.
        DiveForms().CarryOverDone = false;
        f.CarryOverPreviousValues();
        EXPECT_EQ(f.values[4], c.interval) << c.previousEnd << " " << c.start;
        EXPECT_EQ(f.values[3], "D");
        EXPECT_EQ(f.values[20], "GIGLIO");
        EXPECT_EQ(f.values[64], "");
        EXPECT_TRUE(DiveForms().CarryOverDone);
    }
    // A validated form takes nothing and leaves the walk's flag as it is.
    ModuloImmersione validated;
    validated.values[0] = "X";
    DiveForms().CarryOverDone = false;
    validated.CarryOverPreviousValues();
    EXPECT_EQ(validated.values[3], "");
    EXPECT_FALSE(DiveForms().CarryOverDone);
    // A form not validated is not remembered.
    DayForms().PreviousFormValues.fill("kept");
    ModuloImmersione open;
    open.RememberAsPrevious();
    EXPECT_EQ(DayForms().PreviousFormValues[0], "kept");
}

// The problem answers only level-5 data confirm go once, when the form is created.
TEST_F(DiveValidation, NewFormKeepsLevel5ProblemAnswersOnlyFromLevel5Data) {
    // Both rounds raise the same problem flags and differ only in the application text. Each uses
    // its own form file, so the second form is created anew and not loaded from the first.
    for (const bool level5 : {false, true}) {
        dl7::State().ImportArea.Staging.ApplicationReserved = level5 ? "Pelagor DL7 (level 5)" : "Pelagor";
        dl7::DiveDetailsDl7Data& d = dl7::State().DiveDetailsDl7;
        d.FlagProbHeadache = "X";
        d.FlagProbEqualization = "X";
        d.FlagMalfPressureGauge = "X";
        shared::State().CurrentFileSlots.DiveFormFile = FormPath(level5 ? "level5" : "other");
        const ModuloImmersione f(kCurrentDiveForm);
        EXPECT_EQ(f.DiveDataBlock[9], level5 ? "DL7 (level 5)" : "");
        // Field 37 is set in both rounds, so only fields 45, 58 and 59 depend on the level.
        EXPECT_EQ(f.values[37], "X");
        EXPECT_EQ(f.values[45], level5 ? "X" : "");
        EXPECT_EQ(f.values[58], level5 ? "X" : "");
        EXPECT_EQ(f.values[59], level5 ? "Manometro" : "");
    }
}

TEST_F(DiveValidation, ValidationMarksSavesListsAndCountsTheDive) {
    // The done list must exist beforehand: validation appends to it and does not create it, as the
    // last part of this test shows.
    WriteText(doneList, "2016-01-31 09-00-00\r\n");
    ModuloImmersione f;
    f.SetFormFile(FormPath("2016-02-01 10-25-00"));
    f.Validate();
    EXPECT_EQ(f.values[0], "X");
    ModuloImmersione stored;
    stored.SetFormFile(f.FormFile);
    stored.Load();
    EXPECT_EQ(stored.values[0], "X");
    // A field 0 holding another text keeps it; validating again lists and counts again.
    f.values[0] = "S";
    f.Validate();
    EXPECT_EQ(f.values[0], "S");
    EXPECT_EQ(Lines(doneList),
              (std::vector<std::string>{"2016-01-31 09-00-00", "2016-02-01 10-25-00", "2016-02-01 10-25-00"}));
    Subacqueo diver;
    diver.Load();
    // The list holds three lines here but the stored count is "2", so the count is not taken from
    // the number of lines.
    EXPECT_EQ(diver.DataBlock[2], "2");

    // Without the list the dive is neither listed nor counted.
    std::filesystem::remove(doneList);
    f.Validate();
    Subacqueo again;
    again.Load();
    EXPECT_EQ(again.DataBlock[2], "2");
}

TEST_F(DiveValidation, FilledElectronicFormIsKeptForItsDayThenRemoved) {
    WriteText(documentsDir + "/DiveFormIT.pdf", "blank");
    const std::string xml = documentsDir + "/" + kKey + " 2016-02-01 10-25-00.xml";
    const std::string kept = documentsDir + "/" + kKey + " 2016-02-01_dati.xml";
    // Each call rebuilds the day list, the filled copy and the XML, because validation consumes
    // the last two. Only the day list and whatever already lies at the kept path vary between
    // calls. The form is returned so that its FilledFormDate can be checked.
    const auto validate = [&](const std::string& dayListText) {
        WriteText(dayList, dayListText);
        WriteText(documentsDir + "/copy.pdf", "filled");
        WriteText(xml, "<topmostSubform/>");
        ModuloImmersione f;
        f.SetFormFile(FormPath("2016-02-01 10-25-00"));
        f.PdfFormCopy = documentsDir + "/copy.pdf";
        f.PdfFormXml = xml;
        f.FilledFormDataXml = kept;
        f.Validate();
        EXPECT_FALSE(vcl::FileExists(f.PdfFormCopy));
        return f;
    };

    // No day form of that day yet: the data are kept under the day's name.
    EXPECT_EQ(validate("2016-01-31\r\n").FilledFormDate, "2016-02-01");
    EXPECT_EQ(ReadText(kept), "<topmostSubform/>");
    EXPECT_FALSE(vcl::FileExists(xml));
    // A kept copy is never replaced; a day that has its form gets none.
    WriteText(kept, "earlier");
    validate("");
    EXPECT_EQ(ReadText(kept), "earlier");
    std::filesystem::remove(kept);
    validate("2016-02-01\r\n");
    EXPECT_FALSE(vcl::FileExists(kept));
    EXPECT_FALSE(vcl::FileExists(xml));

    // A copy that fails leaves the XML, the only record of the answers, where it is.
    std::filesystem::create_directories(kept);
    CollectedFindings findings;
    validate("");
    EXPECT_TRUE(vcl::FileExists(xml));
    EXPECT_FALSE(findings.Findings().empty());
}

TEST_F(DiveValidation, LinkedDopplerNotesAreShownOnceAfterValidation) {
    ModuloImmersione f;
    f.SetFormFile(FormPath("2016-02-01 10-25-00"));
    f.Validate();
    EXPECT_TRUE(vcl::modal::Records().empty());
    // The first validation had empty notes and showed nothing. The answer is queued before the
    // call because the message is modal, and the notes are emptied after being shown, so they do
    // not appear again.
    DiveForms().LinkedDopplerNotes = "rec1.wav, rec2.wav";
    vcl::modal::Answer(vcl::mrOk);
    f.Validate();
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Note relative ai files doppler collegati a questa immersione: rec1.wav, rec2.wav.");
    EXPECT_EQ(DiveForms().LinkedDopplerNotes, "");
}

TEST_F(DiveValidation, ValidationMarkGoesToTheInstalledDiveList) {
    std::vector<std::pair<bool, bool>> marks;
    // The pair is (ticked, enabled). An open form gives an unticked, enabled item; a validated one
    // gives a ticked, disabled item.
    DiveList().SetSelectedDiveItem = [&](bool ticked, bool enabled) { marks.emplace_back(ticked, enabled); };
    ModuloImmersione f;
    f.ShowValidationMark();
    f.values[0] = "X";
    f.ShowValidationMark();
    EXPECT_EQ(marks, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
}

}  // namespace
