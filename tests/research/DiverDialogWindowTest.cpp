/*
 * Drives the diver dialog, the session window and the session identification dialog as a user
 * would, on real forms with nobody at the screen. A test queues answers or a script with
 * vcl::modal, then triggers the action; the script is run when the dialog opens, fills its fields,
 * presses OK and returns the modal result, and the boxes shown meanwhile are read back as texts.
 * The order inside a test matters: answers are queued before the action that needs them, and the
 * records are read or cleared before the next check. The forms are reached through global
 * pointers, and language, current diver and confirmation flags live in shared state, so many tests
 * set these first. Effects on disk are checked by reading records and lists back or by comparing
 * byte snapshots of the data folder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "DiverKeys.h"
#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverDialogRules.h"
#include "research/diver/DiverFields.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "research/session/Sessione.h"
#include "research/windows/SessionForm1.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/Colors.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace fs = std::filesystem;

namespace {

// Gives each test a session window and a diver dialog of its own. The forms live in the globals
// SubForm and PagesDlgMod, which the program's own handlers use too, so a test must not leave them
// pointing at a deleted form.
class DiverDialogWindowTest : public ResearchTest {
protected:
    void SetUp() override {
        // The base fixture comes up before the forms are created and goes down after they are
        // deleted, so the forms exist only while it is in place.
        ResearchTest::SetUp();
        vcl::Application().CreateForm(SubForm);
        vcl::Application().CreateForm(PagesDlgMod);
        // Installed for each test anew, because TearDown replaces the hooks with default ones.
        InstallDiverDialogHooks();
        dialog = PagesDlgMod;
        // Points inside the dialog, so it dies with it: a test that rebuilds PagesDlgMod has to
        // set both dialog and pages again.
        pages = &PagesDlgMod->Personal;
    }
    void TearDown() override {
        // Both hook sets go back to their default state before the forms are deleted, so no
        // installed hook outlives the form it would work on.
        research::DiverDialog() = research::DiverDialogHooks();
        research::DiverPages() = research::DiverPagesHooks();
        delete PagesDlgMod;
        // The global is nulled along with the delete, so nothing later finds a stale pointer in
        // it.
        PagesDlgMod = nullptr;
        delete SubForm;
        SubForm = nullptr;
        ResearchTest::TearDown();
    }

    // The texts of the boxes shown since the last call.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        // Drops the records of every kind, the scripted dialogs included, so a second call
        // straight after gives an empty vector. Some tests call Boxes() just for this, to discard
        // what came before.
        vcl::modal::ClearRecords();
        return texts;
    }

    // Returns the file as a vector so that one comparison checks the texts, their number and their
    // order together.
    std::vector<std::string> Lines(const std::string& file) {
        vcl::TStringList l;
        l.LoadFromFile(file);
        std::vector<std::string> out;
        for (int i = 0; i < l.Count(); ++i)
            out.push_back(l[i]);
        return out;
    }

    // Registers ALFA BETA from the session window: the dialog is filled and confirmed, the birth date too.
    void RegisterDiver() {
        // The session has to exist before the window's command can add a diver to it. A failed
        // ASSERT leaves only this helper, not the test that called it.
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        // The script is queued before the answer because the dialog opens first; the birth date
        // question comes up only once the fields are filled and OK is pressed.
        vcl::modal::Script([this](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, PagesDlgMod);
            pages->Edit6.SetText("ALFA");
            pages->Edit7.SetText("BETA");
            pages->Edit14.SetText("31-05-1970");
            dialog->OKBtnClick(&dialog->OKBtn);
            return static_cast<int>(vcl::mrOk);
        });
        vcl::modal::Answer(vcl::mrOk);  // the birth date is confirmed
        SubForm->Inserisciunnuovosub1Click(SubForm);
        // The caller starts with no records, so its own Boxes() does not return the birth date
        // question asked here.
        vcl::modal::ClearRecords();
    }

    // Neither pointer owns anything: the dialog belongs to the global PagesDlgMod, which TearDown
    // deletes.
    TPagesDlgMod* dialog = nullptr;
    PersonalPages* pages = nullptr;
};

}  // namespace

TEST_F(DiverDialogWindowTest, ActivatePageGivesPageFourForAnyOtherNumber) {
    // Page 4 has no case of its own to tell it from the fallback: 0, below the range, and 7, above
    // it, end on TabSheet4 just as 4 does.
    const std::pair<int, vcl::TTabSheet*> cases[] = {
        {1, &dialog->TabSheet1}, {2, &dialog->TabSheet2}, {3, &dialog->TabSheet3}, {5, &dialog->TabSheet5},
        {6, &dialog->TabSheet6}, {0, &dialog->TabSheet4}, {4, &dialog->TabSheet4}, {7, &dialog->TabSheet4}};
    for (const auto& [page, sheet] : cases) {
        ActivatePage(dialog, page);
        EXPECT_EQ(dialog->PageControl1.ActivePage(), sheet) << page;
    }
}

TEST_F(DiverDialogWindowTest, MedicalExclusionsAndCompanionFields) {
    // Checking the box shows Edit26 with 2440 already in it; unchecking hides and empties it. The
    // second check proves that the value is filled in again each time and not just at the first.
    pages->CheckBox26b.SetChecked(true);
    EXPECT_TRUE(pages->Edit26.Visible());
    EXPECT_EQ(pages->Edit26.Text(), "2440");
    pages->CheckBox26b.SetChecked(false);
    EXPECT_FALSE(pages->Edit26.Visible());
    EXPECT_EQ(pages->Edit26.Text(), "");
    pages->CheckBox26b.SetChecked(true);
    EXPECT_EQ(pages->Edit26.Text(), "2440");

    // Edit31 has no starting value, unlike Edit26: the date typed is dropped when the field is
    // hidden, and the field comes back empty.
    pages->CheckBox31a.SetChecked(true);
    pages->Edit31.SetText("01-01-2000");
    pages->CheckBox31a.SetChecked(false);
    EXPECT_EQ(pages->Edit31.Text(), "");
    pages->CheckBox31a.SetChecked(true);
    EXPECT_TRUE(pages->Edit31.Visible());
    EXPECT_EQ(pages->Edit31.Text(), "");

    // The exclusion runs both ways: checking 29b clears 30b, 35b and 47b, set here beforehand, and
    // checking 40b afterwards clears 29b while staying checked itself.
    for (vcl::TCheckBox* b : {&pages->CheckBox30b, &pages->CheckBox35b, &pages->CheckBox47b})
        b->SetChecked(true);
    pages->CheckBox29b.SetChecked(true);
    EXPECT_FALSE(pages->CheckBox30b.Checked());
    EXPECT_FALSE(pages->CheckBox35b.Checked());
    EXPECT_FALSE(pages->CheckBox47b.Checked());
    pages->CheckBox40b.SetChecked(true);
    EXPECT_FALSE(pages->CheckBox29b.Checked());
    EXPECT_TRUE(pages->CheckBox40b.Checked());

    // The "a" boxes do not exclude each other: 30a stays checked when 29a is checked, where the
    // "b" boxes of the same numbers would clear.
    pages->CheckBox30a.SetChecked(true);
    pages->CheckBox29a.SetChecked(true);
    EXPECT_TRUE(pages->CheckBox30a.Checked());
}

TEST_F(DiverDialogWindowTest, HoursAltitudesAndDatesOfPageTwo) {
    // One value typed into one field: what must be left in it after the exit, and how many boxes
    // the exit must show. An accepted value gives 0 boxes, a refused one leaves the field empty
    // and gives 1.
    struct Case {
        vcl::TEdit* edit;
        const char* typed;
        const char* left;
        int boxes;
    };
    // The limits are met from both sides: 48 hours stay and 49 go, while 0 and an empty field are
    // accepted. The number fields take digits alone, so "4.5", "1.500" and " 15" with its leading
    // blank are refused, and so is the eleven-digit number, too large for 32 bits. A two-digit
    // year is completed, 01-05-24 becoming 01-05-2024, but one-digit days and months are not.
    const Case cases[] = {
        {&pages->Edit25, "48", "48", 0},
        {&pages->Edit25, "", "", 0},
        {&pages->Edit25, "0", "0", 0},
        {&pages->Edit25, "49", "", 1},
        {&pages->Edit25, "4.5", "", 1},
        {&pages->Edit25, "12345678901", "", 1},
        {&pages->Edit27, "1500", "1500", 0},
        {&pages->Edit27, "1.500", "", 1},
        {&pages->Edit28, " 15", "", 1},
        {&pages->Edit21, "01-05-24", "01-05-2024", 0},
        {&pages->Edit21, "01-05-2024", "01-05-2024", 0},
        {&pages->Edit21, "", "", 0},
        {&pages->Edit23, "32-13-2024", "", 1},
        {&pages->Edit23, "1-5-2024", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        vcl::modal::ClearRecords();
        // As many answers as boxes expected, so that none is left over to answer a box of the next
        // case.
        for (int i = 0; i < c.boxes; ++i)
            vcl::modal::Answer(vcl::mrOk);
        c.edit->SetText(c.typed);
        // The check belongs to leaving the field, and no focus moves here, so the event is raised
        // by hand. Going through OnExit also proves that a handler is attached to it.
        c.edit->OnExit(c.edit);
        EXPECT_EQ(c.edit->Text(), c.left);
        EXPECT_EQ(static_cast<int>(Boxes().size()), c.boxes);
    }
    vcl::modal::Answer(vcl::mrOk);
    pages->Edit25.SetText("49");
    // Calls the handler itself and checks the whole text for 49, which the table above only counts
    // as one box.
    pages->Edit25Exit(&pages->Edit25);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"E' stato digitato un tempo superiore alle 48 ore.\n\nDigita un tempo "
                                                "inferiore oppure non digitare nulla."});
}

// Every typed field of the table on pages 1 and 2 refuses a wrong value as it is left, naming the field and the
// value, and keeps a right one. The birth date (its own messages), the disabled cabin altitude and the diving
// centres' depth (its own window) are tested beside their windows.
TEST_F(DiverDialogWindowTest, EveryTypedFieldOfThePersonalPagesIsRefusedNamingIt) {
    // The field number is the one used by the table of typed fields and need not match the
    // control's: 29 belongs to Edit27 and 31 to Edit28.
    struct Case {
        int field;
        vcl::TControl* control;
        const char* wrong;
        const char* right;
    };
    // Each wrong value is close to a right one. "7O" ends in a letter, not a zero; 2025 has no 29
    // February while 2024 has; 24-00-00 is one second past 23-59-59, the last time of the day.
    // Edit22 takes a time, so a date is wrong there whatever its day.
    const Case cases[] = {
        {16, &pages->ComboBoxEdit16, "ABC", "180"},
        {17, &pages->ComboBoxEdit17, "7O", "72"},
        {19, &pages->ComboBoxEdit19, "19X5", "1995"},
        {21, &pages->Edit21, "31-02-2026", "28-02-2026"},
        {22, &pages->Edit22, "31-02-2026", "12-39-45"},
        {23, &pages->Edit23, "29-02-2025", "29-02-2024"},
        {24, &pages->Edit24, "24-00-00", "23-59-59"},
        {25, &pages->Edit25, "ABC", "12"},
        {29, &pages->Edit27, "ABC", "1500"},
        {31, &pages->Edit28, "1,5", "900"},
    };
    // Starts with the three fields that have no case here, so the loop after the cases fails for a
    // typed field that is neither listed nor excused. Whoever adds a field to the table must add a
    // case too.
    std::vector<int> covered{14, 27, 125};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        covered.push_back(c.field);
        const std::optional<FieldKind> kind = KindOf(DiverTypedFields(), c.field);
        ASSERT_TRUE(kind.has_value());
        // Throws away records left from before, so the one box counted below is this case's own.
        Boxes();
        vcl::modal::Answer(vcl::mrOk);
        c.control->SetText(c.wrong);
        c.control->OnExit(c.control);
        EXPECT_EQ(c.control->Text(), "");
        const std::vector<std::string> said = Boxes();
        ASSERT_EQ(said.size(), 1u);
        // The caption is taken in Italian because the language index is 0 at this point. Only the
        // start of the message is compared, as its end depends on the kind of value the field
        // takes.
        const std::string caption = CaptionPart(DiverField(c.field).It);
        EXPECT_NE(said[0].find("Il campo \"" + caption + "\" contiene \"" + c.wrong + "\""), std::string::npos)
            << said[0];
        // No answer is queued for the right value: it must pass without a box and stay exactly as
        // typed.
        c.control->SetText(c.right);
        c.control->OnExit(c.control);
        EXPECT_EQ(c.control->Text(), c.right);
        EXPECT_EQ(Boxes().size(), 0u);
    }
    for (const TypedField& f : DiverTypedFields())
        EXPECT_NE(std::find(covered.begin(), covered.end(), f.Field), covered.end()) << f.Field;
    // The message says what the field takes, in the language of the run.
    shared::State().Language.LanguageIndex = 2;
    vcl::modal::Answer(vcl::mrOk);
    pages->Edit22.SetText("ABC");
    pages->Edit22.OnExit(&pages->Edit22);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "Le champ \"" + CaptionPart(DiverField(22).Fr) +
                           "\" contient \"ABC\", qui n'est pas une heure : tapez une heure au format hh-mm-ss (ex. "
                           "12-39-45)."});
    // The language is shared state, so it goes back to 0, the index under which the Italian
    // messages were checked.
    shared::State().Language.LanguageIndex = 0;
}

TEST_F(DiverDialogWindowTest, ChoiceBoxesMarkCopyAndShowTheCardNumber) {
    // An empty choice is marked yellow and a filled one gets the normal window colour back; in
    // both cases Edit17 receives the same text as the box, since that is the field that holds the
    // value.
    pages->ComboBoxEdit17.SetText("");
    pages->ComboBoxEdit17Change(&pages->ComboBoxEdit17);
    EXPECT_EQ(pages->ComboBoxEdit17.Color(), vcl::clYellow);
    EXPECT_EQ(pages->Edit17.Text(), "");
    pages->ComboBoxEdit17.SetText("72");
    pages->ComboBoxEdit17Change(&pages->ComboBoxEdit17);
    EXPECT_EQ(pages->ComboBoxEdit17.Color(), vcl::clWindow);
    EXPECT_EQ(pages->Edit17.Text(), "72");
    // Letters in a number field are refused as it is left, naming the field, in each of the three.
    const std::pair<vcl::TComboBox*, vcl::TEdit*> numbers[] = {{&pages->ComboBoxEdit16, &pages->Edit16},
                                                               {&pages->ComboBoxEdit17, &pages->Edit17},
                                                               {&pages->ComboBoxEdit19, &pages->Edit19}};
    // Declared outside the loop because the full message checked after it is that of the last
    // pair, ComboBoxEdit19.
    std::vector<std::string> said;
    for (const auto& [box, value] : numbers) {
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        box->SetText("ABC");
        box->OnExit(box);
        // A refusal has to clear both halves, the box and the edit that copies it: a value left in
        // the edit would no longer match what the user sees.
        EXPECT_EQ(box->Text(), "");
        EXPECT_EQ(value->Text(), "");
        EXPECT_EQ(box->Color(), vcl::clYellow);
        said = Boxes();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("\"ABC\", che non è un numero"), std::string::npos) << said[0];
    }
    EXPECT_EQ(said[0],
              "Il campo \"Anno di conseguimento del primo brevetto sub\" contiene \"ABC\", che non è un "
              "numero: digita un numero.");
    // After a refusal the field takes a right value again, and leaving it is enough to bring the
    // value into Edit17.
    pages->ComboBoxEdit17.SetText("72");
    pages->ComboBoxEdit17.OnExit(&pages->ComboBoxEdit17);
    EXPECT_EQ(pages->Edit17.Text(), "72");

    // The hex escape ends at the "s", which is no hex digit. The lone byte 0xE8 is not valid UTF-8
    // here, so it must be copied as a byte, without any conversion.
    pages->ComboBoxEdit3.SetText("Mar\xE8s");
    pages->ComboBoxEdit3Exit(&pages->ComboBoxEdit3);
    EXPECT_EQ(pages->Edit3.Text(), "Mar\xE8s");

    // Either word for no hides the card number and empties it, so 123 is gone by the first pass.
    // OUI shows the field again but empty: the old number does not return.
    pages->Edit4.SetText("123");
    for (const char* no : {"NON", "NO"}) {
        pages->ComboBoxEdit5.SetText(no);
        pages->ComboBoxEdit5Change(&pages->ComboBoxEdit5);
        EXPECT_FALSE(pages->Edit4.Visible());
        EXPECT_EQ(pages->Edit4.Text(), "");
    }
    pages->ComboBoxEdit5.SetText("OUI");
    pages->ComboBoxEdit5Change(&pages->ComboBoxEdit5);
    EXPECT_TRUE(pages->Edit4.Visible());
    EXPECT_EQ(pages->Edit4.Text(), "");

    // The flag is cleared first, so the exit alone must have set it; the text of the box was not
    // touched.
    research::State().Diver.VCardDataChanged = false;
    pages->ComboBoxEdit11Exit(&pages->ComboBoxEdit11);
    EXPECT_TRUE(research::State().Diver.VCardDataChanged);

    // Edit18 is checked as its text is set, with no exit: a second "@" empties it at once and no
    // box is expected.
    pages->Edit18.SetText("a@b@c");
    EXPECT_EQ(pages->Edit18.Text(), "");
    pages->Edit18.SetText("alfa@beta.it");
    EXPECT_EQ(pages->Edit18.Text(), "alfa@beta.it");
}

// The birth date goes through up to three stages: its length, a question naming the diver, and the
// flag BirthDateConfirmed. The steps below share the same fields, so each one starts from what the
// one before left.
TEST_F(DiverDialogWindowTest, BirthDateIsCheckedAndConfirmedOnlyForANewDiver) {
    // An Edit14 that can be written stands for a new diver; the end of this test sets it read-only
    // to stand for a stored one.
    pages->Edit14.SetReadOnly(false);
    pages->Edit6.SetText("ALFA");
    pages->Edit7.SetText("BETA");
    // With the flag already set the question would not be needed, so it is cleared before each
    // step that expects to be asked.
    research::DiverEntry().BirthDateConfirmed = false;

    // Entering the field shows its hint in place of the caption's tail, however often it is entered.
    research::State().Diver.DiverCaptionHead = "Dati del sub";
    research::State().Diver.DiverCaptionTail = " (coda)";
    // Twice, because the caption must be built from the stored head each time. Adding the hint to
    // the caption as it stands would show it twice on the second entry.
    for (int entered = 0; entered < 2; ++entered) {
        pages->Edit14Enter(&pages->Edit14);
        EXPECT_EQ(dialog->Caption(),
                  "Dati del sub (inserisci la data di nascita e convalida subito i dati premendo "
                  "il pulsante \"OK\")");
    }

    // Eight characters: the format message, the field emptied.
    vcl::modal::Answer(vcl::mrOk);
    pages->Edit14.SetText("1-5-1970");
    pages->Edit14Exit(&pages->Edit14);
    EXPECT_EQ(pages->Edit14.Text(), "");
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Digita la corretta data di nascita nel formato gg-mm-aaaa (es. 01-01-2003)."});

    // A date of ten characters is asked for confirmation; OK confirms it.
    vcl::modal::Answer(vcl::mrOk);
    pages->Edit14.SetText("31-05-1970");
    pages->Edit14Exit(&pages->Edit14);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Confermi che il sub ALFA BETA è nato esattamente il 31-05-1970?"});
    EXPECT_TRUE(research::DiverEntry().BirthDateConfirmed);
    EXPECT_EQ(pages->Edit14.Text(), "31-05-1970");

    // Cancel refuses it with the format message.
    research::DiverEntry().BirthDateConfirmed = false;
    // Two answers for two boxes: Cancel goes to the question, OK to the format message that
    // follows it. The date is still in the field from the step above, so a click is enough to ask
    // again.
    vcl::modal::Answer(vcl::mrCancel);
    vcl::modal::Answer(vcl::mrOk);
    pages->Edit14Click(&pages->Edit14);
    EXPECT_EQ(pages->Edit14.Text(), "");
    EXPECT_FALSE(research::DiverEntry().BirthDateConfirmed);
    EXPECT_EQ(Boxes().size(), 2u);

    // Without a first name nothing is asked; a stored diver's date cannot be touched.
    pages->Edit7.SetText("");
    pages->Edit14.SetText("31-05-1970");
    // With the first name empty the question could not name the diver, so the date is dropped
    // without a word.
    pages->Edit14Click(&pages->Edit14);
    EXPECT_EQ(pages->Edit14.Text(), "");
    pages->Edit14.SetReadOnly(true);
    pages->Edit14.SetText("31-05-1970");
    pages->Edit14Click(&pages->Edit14);
    EXPECT_EQ(pages->Edit14.Text(), "31-05-1970");
    // Covers both clicks above, the one without a first name and the one on the read-only date:
    // neither may show a box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DiverDialogWindowTest, ABirthDateThatNamesNoDayIsRefusedAsTyped) {
    pages->Edit14.SetReadOnly(false);
    pages->Edit6.SetText("ALFA");
    pages->Edit7.SetText("BETA");
    research::DiverEntry().BirthDateConfirmed = false;
    // Each of these has ten characters and so passes the length check; the calendar is what
    // refuses it. February 1980 ends on the 29th and that of 1981 on the 28th, April has 30 days,
    // and 10-13-1990 asks for month 13.
    for (const std::string typed : {"31-02-1980", "29/02/1981", "31-04-1990", "10-13-1990"}) {
        vcl::modal::Answer(vcl::mrOk);
        pages->Edit14.SetText(typed);
        pages->Edit14Exit(&pages->Edit14);
        EXPECT_EQ(pages->Edit14.Text(), "") << typed;
        // The box must be the message made for this very text, so the date is quoted as typed,
        // slashes included. The comparison also shows that the confirmation question is not asked
        // for an impossible date.
        EXPECT_EQ(Boxes(), std::vector<std::string>{research::ImpossibleBirthDateMessage(typed).It});
        EXPECT_FALSE(research::DiverEntry().BirthDateConfirmed) << typed;
    }
    EXPECT_EQ(research::ImpossibleBirthDateMessage("31-02-1980").En,
              "The birth date 31-02-1980 does not exist.\n\nInsert the birthdate in the correct format dd-mm-yyyy "
              "(es. 01-01-2003).");
    // A leap day is a day; once confirmed, a date changed to one that is none is refused all the same.
    vcl::modal::Answer(vcl::mrOk);
    pages->Edit14.SetText("29-02-1980");
    pages->Edit14Exit(&pages->Edit14);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Confermi che il sub ALFA BETA è nato esattamente il 29-02-1980?"});
    EXPECT_TRUE(research::DiverEntry().BirthDateConfirmed);
    // The flag is still true from 29-02-1980. Were the calendar checked only for dates not yet
    // confirmed, 30-02-1980 would get through here.
    vcl::modal::Answer(vcl::mrOk);
    pages->Edit14.SetText("30-02-1980");
    pages->Edit14Exit(&pages->Edit14);
    EXPECT_EQ(pages->Edit14.Text(), "");
    EXPECT_EQ(Boxes().size(), 1u);
}

// Every file and folder below the data folder, with its bytes.
static std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    // Folders are entered too, with empty bytes, so a folder created or removed changes the
    // snapshot just as a file does. Keys are full paths, which makes two snapshots of the same
    // folder directly comparable.
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        std::string bytes;
        if (e.is_regular_file())
            vcl::ReadFileBytes(e.path().string(), bytes);
        files[e.path().string()] = bytes;
    }
    return files;
}

// The name makes the names of all his files: one that the file system cannot hold is refused by the dialog's OK
// before anything is written, and the dialog stays open with what was typed.
TEST_F(DiverDialogWindowTest, ASurnameTooLongForHisFilesIsRefusedBeforeAnythingIsWritten) {
    {
        // Made and released in a block of its own before the snapshot, so what creating the
        // session writes is already in it and any difference later comes from the refused diver.
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
    }
    const std::map<std::string, std::string> before = Snapshot(Paths().DataFolder);
    const std::string surname(300, 'L');
    bool keptOpen = false;
    // Capturing by reference is sound because the script runs inside the call to
    // Inserisciunnuovosub1Click below, while these locals still exist.
    vcl::modal::Script([&](vcl::ModalRequest&) {
        pages->Edit6.SetText(surname);
        pages->Edit7.SetText("BETA");
        pages->Edit14.SetText("31-05-1970");
        dialog->OKBtn.Click();
        bool canClose = true;
        // A modal form asks this before it closes: canClose turned to false is what keeps the
        // dialog open after the refused OK.
        dialog->FormCloseQuery(dialog, canClose);
        keptOpen = !canClose;
        // The script returns mrOk even though the dialog refused, so the empty list checked below
        // shows that this result alone adds nobody.
        return static_cast<int>(vcl::mrOk);
    });
    vcl::modal::Answer(vcl::mrOk);  // the refusal
    SubForm->Inserisciunnuovosub1Click(SubForm);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Il cognome e il nome sono troppo lunghi per i nomi dei files del "
                                                "sub: abbreviali."});
    EXPECT_EQ(pages->Edit6.Text(), surname);
    EXPECT_EQ(Snapshot(Paths().DataFolder), before);
    EXPECT_EQ(SubForm->CheckListBoxSub.Items().Count(), 0);

    // The longest name that fits: "<key> yyyy-mm-dd_dati.xml" of 255 bytes.
    EXPECT_TRUE(research::TypedDiverNameFits(std::string(219, 'L'), "BETA"));
    EXPECT_FALSE(research::TypedDiverNameFits(std::string(220, 'L'), "BETA"));
}

// A letter the diver's key refuses is told as a too-long name is: the box names it, the dialog stays open with
// what was typed and the cursor on the name that holds it; the name corrected, the same dialog adds him.
TEST_F(DiverDialogWindowTest, ARefusedLetterInTheNameKeepsTheDialogOpenOnThatName) {
    {
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
    }
    const std::map<std::string, std::string> before = Snapshot(Paths().DataFolder);
    // Refusal, correction and second OK all happen in one script, because the point is that the
    // same open dialog serves for both attempts.
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, PagesDlgMod);
        pages->Edit6.SetText("ROSSI");
        pages->Edit7.SetText("NICCOLÒ MARIA");
        pages->Edit14.SetText("31-05-1970");
        // Queued here, right before the click that raises the box, so the answer cannot be taken
        // by something earlier.
        vcl::modal::Answer(vcl::mrOk);  // the refusal
        dialog->OKBtn.Click();
        bool canClose = true;
        dialog->FormCloseQuery(dialog, canClose);
        EXPECT_FALSE(canClose);
        // Reading the boxes here also clears them, so the check after the command sees just those
        // of the second attempt.
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Il carattere \"Ò\" non è consentito."});
        EXPECT_EQ(pages->Edit6.Text(), "ROSSI");
        EXPECT_EQ(pages->Edit7.Text(), "NICCOLÒ MARIA");
        EXPECT_EQ(pages->Edit14.Text(), "31-05-1970");
        // Qt's focusWidget gives the child that last asked for the focus in its window, even if
        // the window is not active, so this holds on a machine where no window gets activated.
        EXPECT_EQ(dialog->Window()->focusWidget(), pages->Edit7.Widget());
        EXPECT_EQ(Snapshot(Paths().DataFolder), before);
        pages->Edit7.SetText("NICCOLO MARIA");
        vcl::modal::Answer(vcl::mrOk);  // the birth date is confirmed
        dialog->OKBtn.Click();
        return static_cast<int>(vcl::mrOk);
    });
    SubForm->Inserisciunnuovosub1Click(SubForm);
    ASSERT_EQ(SubForm->CheckListBoxSub.Items().Count(), 1);
    // Searched and not compared whole, as the list entry also carries the group number in front
    // and the birth date behind.
    EXPECT_NE(SubForm->CheckListBoxSub.Items()[0].find("ROSSI NICCOLO MARIA"), std::string::npos);
    // The corrected name may still bring up the birth date question, so boxes are allowed here as
    // long as none complains about a letter.
    for (const std::string& box : Boxes())
        EXPECT_EQ(box.find("Il carattere"), std::string::npos) << box;
}

// The diver is already listed: the screen says so, and no file changes (his group lists him once).
TEST_F(DiverDialogWindowTest, ADiverAddedTwiceChangesNoFile) {
    RegisterDiver();
    // Taken after the first registration, so it holds the diver's files and the lists that name
    // him; the second attempt must leave each byte as it is.
    const std::map<std::string, std::string> before = Snapshot(Paths().DataFolder);
    vcl::modal::Script([this](vcl::ModalRequest&) {
        pages->Edit6.SetText("ALFA");
        pages->Edit7.SetText("BETA");
        pages->Edit14.SetText("31-05-1970");
        dialog->OKBtn.Click();
        return static_cast<int>(vcl::mrOk);
    });
    vcl::modal::Answer(vcl::mrOk);
    SubForm->Inserisciunnuovosub1Click(SubForm);
    // The exact list shows that this is the one box of the second attempt: the birth date is not
    // asked about again.
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Il sub ALFA BETA è già compreso nell'elenco."});
    EXPECT_EQ(Snapshot(Paths().DataFolder), before);
    EXPECT_EQ(SubForm->CheckListBoxSub.Items().Count(), 1);
}

// OK on an incomplete session says what is missing and keeps the dialog; what was chosen stays in it.
TEST_F(DiverDialogWindowTest, TheSessionDialogSaysWhatIsMissingAndStaysOpen) {
    // The fixture does not make this form, so the test creates it and has to delete it and null
    // the global at the end.
    vcl::Application().CreateForm(SessionForm1);
    TSessionForm1& form = *SessionForm1;
    struct Case {
        const char *locality, *base, *op, *box;
    };
    // One, two and three missing items check how the sentence joins them: alone, with "e", and
    // with a comma followed by "e". The operator of two blanks counts as missing.
    const Case cases[] = {
        {"ITALIA-SARDEGNA", "", "ROSSI MARIO", "Per creare la sessione occorre inserire il codice della base."},
        {"", "F001", "  ",
         "Per creare la sessione occorre inserire la località d'inizio delle immersioni e l'operatore."},
        {"", "", "",
         "Per creare la sessione occorre inserire la località d'inizio delle immersioni, il codice della base e "
         "l'operatore."},
    };
    for (const Case& c : cases) {
        // The same form goes through the three cases, so each must set all three fields; a value
        // left from the case before would change the message.
        form.Edit1.SetText(c.locality);
        form.ComboBoxEdit2.SetText(c.base);
        form.Edit3.SetText(c.op);
        vcl::modal::Answer(vcl::mrOk);
        form.OKBtn.Click();
        bool canClose = true;
        form.FormCloseQuery(&form, canClose);
        EXPECT_FALSE(canClose) << c.box;
        EXPECT_FALSE(form.Accepted) << c.box;
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        // The refused OK must not clear or alter what was typed.
        EXPECT_EQ(form.Edit1.Text(), c.locality);
    }
    // The main timer's confirmation is refused the same way; Cancel then closes.
    vcl::modal::Answer(vcl::mrOk);
    form.ConfirmAndClose();
    EXPECT_FALSE(form.Accepted);
    EXPECT_EQ(Boxes().size(), 1u);
    form.CancelBtn.Click();
    bool canClose = true;
    form.FormCloseQuery(&form, canClose);
    // The fields are still as incomplete as before; it is Cancel that lets the form close now, not
    // a completed entry.
    EXPECT_TRUE(canClose);

    // Through the session record: a refused OK creates nothing, a complete one the session.
    research::SessionDialogHook() = ShowSessionDialog;
    const auto step = [](const char* base) {
        // Captures base by value, since the parameter of the outer lambda is gone by the time the
        // script runs. Edit1 is left alone: the form opens with a locality, so an empty base code
        // gives the message of the first case, where only the code is missing.
        return [base](vcl::ModalRequest& r) {
            auto* f = dynamic_cast<TSessionForm1*>(r.subject);
            if (!f)
                return static_cast<int>(vcl::mrCancel);
            f->ComboBoxEdit2.SetText(base);
            f->Edit3.SetText("ROSSI MARIO");
            f->OKBtn.Click();
            return static_cast<int>(vcl::mrOk);
        };
    };
    vcl::modal::Script(step(""));
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(research::Sessione().Loaded);
    EXPECT_EQ(Boxes(), std::vector<std::string>{cases[0].box});
    // No file may be left behind by the refused OK, otherwise the next Sessione would find a
    // session and not open the dialog.
    EXPECT_FALSE(fs::exists(Paths().SessionFile));
    vcl::modal::Script(step("F001"));
    EXPECT_TRUE(research::Sessione().Loaded);
    EXPECT_TRUE(Boxes().empty());
    delete SessionForm1;
    SessionForm1 = nullptr;
}

// A refused letter in any of the session's names keeps the dialog as it was typed, the cursor on that name; the
// name corrected, the same dialog makes the session. The main timer's confirmation is refused the same way.
TEST_F(DiverDialogWindowTest, TheSessionDialogNamesARefusedLetterAndStaysOnItsField) {
    vcl::Application().CreateForm(SessionForm1);
    research::SessionDialogHook() = ShowSessionDialog;
    // What is typed in the dialog, the box it must raise and the field that must then hold the
    // cursor.
    struct Case {
        const char *locality, *base, *op, *box;
        int field;  // 1 locality, 3 operator
    };
    const Case cases[] = {
        {"ITALIA-LIGURIA", "F001", "GIULIA FERRÈ", "Il carattere \"È\" non è consentito.", 3},
        {"FRANCE-CÔTE D'AZUR", "F001", "ROSSI", "Il carattere \"Ô\" non è consentito.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The first case ends with a session made, and with its file in place the dialog would not
        // open for the second. When the file is not there, remove just returns false.
        fs::remove(Paths().SessionFile);
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            auto* f = dynamic_cast<TSessionForm1*>(r.subject);
            if (!f)
                return static_cast<int>(vcl::mrCancel);
            f->Edit1.SetText(c.locality);
            f->ComboBoxEdit2.SetText(c.base);
            f->Edit3.SetText(c.op);
            vcl::modal::Answer(vcl::mrOk);
            f->OKBtn.Click();
            bool canClose = true;
            f->FormCloseQuery(f, canClose);
            EXPECT_FALSE(canClose);
            EXPECT_FALSE(f->Accepted);
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
            EXPECT_EQ(f->Edit1.Text(), c.locality);
            EXPECT_EQ(f->ComboBoxEdit2.Text(), c.base);
            EXPECT_EQ(f->Edit3.Text(), c.op);
            // Slot 0 is empty so that the field number of a case can be used as the index: 1 is
            // the locality, 2 the base code, 3 the operator.
            const vcl::TControl* fields[] = {nullptr, &f->Edit1, &f->ComboBoxEdit2, &f->Edit3};
            EXPECT_EQ(f->Window()->focusWidget(), fields[c.field]->Widget());
            // A second answer, because ConfirmAndClose runs the same check and shows the same box
            // again.
            vcl::modal::Answer(vcl::mrOk);
            f->ConfirmAndClose();
            EXPECT_FALSE(f->Accepted);
            EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
            // Sets the three fields to the same values in either case, so the session checked
            // after the script is the same for both.
            f->Edit1.SetText("ITALIA-LIGURIA");
            f->ComboBoxEdit2.SetText("F001");
            f->Edit3.SetText("GIULIA FERRE");
            f->OKBtn.Click();
            return static_cast<int>(vcl::mrOk);
        });
        const research::Sessione s;
        ASSERT_TRUE(s.Loaded);
        EXPECT_EQ(s.Operator, "GIULIA FERRE");
        EXPECT_EQ(s.StartLocality, "ITALIA-LIGURIA");
        EXPECT_TRUE(Boxes().empty());
    }
    delete SessionForm1;
    SessionForm1 = nullptr;
}

// HidePersonalDataForPrivacy gives two nearly opposite views. With NewDiverEntry false the
// identity is hidden and ComboBoxEdit3 stays; with it true the names and birth date stay, as they
// have to be typed, and ComboBoxEdit3 goes.
TEST_F(DiverDialogWindowTest, PrivacyViewOfAValidatedDiverAndOfANewOne) {
    research::State().Diver.CurrentDiverHasPassword = false;
    research::SessionWindow().NewDiverEntry = false;
    pages->HidePersonalDataForPrivacy();
    EXPECT_TRUE(pages->LabelPrivacy1.Visible());
    EXPECT_TRUE(pages->LabelPrivacy3.Visible());
    EXPECT_FALSE(pages->Edit6.Visible());
    EXPECT_FALSE(pages->Edit21.Visible());
    EXPECT_FALSE(pages->CheckBox33b.Visible());
    EXPECT_TRUE(pages->ComboBoxEdit3.Visible());
    EXPECT_TRUE(pages->LabelEdit3.Visible());

    // A second dialog, because the first one already has controls hidden by the call above and
    // could not show what the new-diver view hides by itself.
    TPagesDlgMod other;
    PersonalPages& fresh = other.Personal;
    research::SessionWindow().NewDiverEntry = true;
    fresh.HidePersonalDataForPrivacy();
    EXPECT_TRUE(fresh.Edit6.Visible());
    EXPECT_TRUE(fresh.Edit7.Visible());
    EXPECT_TRUE(fresh.Edit14.Visible());
    EXPECT_FALSE(fresh.ComboBoxEdit3.Visible());
    EXPECT_FALSE(fresh.LabelEdit3.Visible());
    EXPECT_FALSE(fresh.Edit8.Visible());
    // The identity edits of a new diver stay enabled even with validated data.
    research::State().Diver.CurrentDiverValidated = true;
    // Edit6 being read-only or not decides, even with CurrentDiverValidated set: writable leaves
    // Edit14 enabled, read-only disables it. So UnlockIdentityEdits can also lock, despite its
    // name.
    fresh.Edit6.SetReadOnly(false);
    fresh.UnlockIdentityEdits();
    EXPECT_TRUE(fresh.Edit14.Enabled());
    fresh.Edit6.SetReadOnly(true);
    fresh.UnlockIdentityEdits();
    EXPECT_FALSE(fresh.Edit14.Enabled());
}

// Follows one diver through the places that must agree on him: the general list holds his bare
// key, while the session's group list and the window put the group number "001 " in front of it.
TEST_F(DiverDialogWindowTest, ADiverIsRegisteredListedAndReopened) {
    RegisterDiver();
    EXPECT_EQ(Lines(Paths().DiverListFile), std::vector<std::string>{kKey});
    const research::Sessione session{research::Sessione::OpenOnly{}};
    EXPECT_EQ(Lines(session.GroupsListFile), std::vector<std::string>{std::string("001 ") + kKey});
    EXPECT_TRUE(vcl::FileExists(session.SessionFolder + "/Gruppo 001.txt"));
    ASSERT_EQ(SubForm->CheckListBoxSub.Items().Count(), 1);
    EXPECT_EQ(SubForm->CheckListBoxSub.Items()[0], std::string("001 ") + kKey);
    // Adding a diver selects nobody, so the test has to pick the entry itself before reopening it.
    EXPECT_EQ(SubForm->CheckListBoxSub.ItemIndex(), -1);
    EXPECT_EQ(SubForm->Caption(), "Elenco dei sub");
    EXPECT_FALSE(research::SessionWindow().NewDiverEntry);
    EXPECT_FALSE(research::State().Diver.ChoosePasswordMode);

    // Reopened from the list: the dialog shows him.
    SubForm->CheckListBoxSub.SetItemIndex(0);
    // Counts the runs of the script: if the dialog never opened, the checks inside it would be
    // skipped without failing.
    int shown = 0;
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, PagesDlgMod);
        EXPECT_EQ(pages->Edit6.Text(), "ALFA");
        // Once stored, the surname is part of his key and file names, so the reopened dialog shows
        // it read-only.
        EXPECT_TRUE(pages->Edit6.ReadOnly());
        ++shown;
        return static_cast<int>(vcl::mrCancel);
    });
    SubForm->Mostraidatidelsubselezionato1Click(SubForm);
    EXPECT_EQ(shown, 1);
    // Reopening takes the key from the list entry without the "001 " in front.
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, kKey);
}

TEST_F(DiverDialogWindowTest, LeavingPageTwoForPageFiveStoresThePersonalPages) {
    RegisterDiver();
    SubForm->CheckListBoxSub.SetItemIndex(0);
    // Plays a tab click by hand in its proper order: the changing event while page 2 is still
    // active, then the switch, then the changed event. The typed 12 has to be taken in the first
    // step.
    vcl::modal::Script([this](vcl::ModalRequest&) {
        ActivatePage(dialog, 2);
        pages->Edit25.SetText("12");
        bool allow = true;
        dialog->PageControl1Changing(&dialog->PageControl1, allow);
        EXPECT_TRUE(dialog->Accepted);
        ActivatePage(dialog, 5);
        dialog->PageControl1Change(&dialog->PageControl1);
        // Ends with mrCancel on purpose: the 12 found below was stored by the page change and not
        // by an OK.
        return static_cast<int>(vcl::mrCancel);
    });
    SubForm->CheckListBoxSubDblClick(SubForm);
    // Subacqueo is told which diver to load through this shared key, so it is set before the
    // object is made.
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    research::State().Diver.DiverDialogShowing = true;
    research::Subacqueo stored;
    EXPECT_EQ(stored.values[25], "12");
}

// Three entries with the middle one selected leave room to move either way. The stepper does not
// load the next diver itself: it moves the selection, accepts the dialog and leaves a request for
// the session window.
TEST_F(DiverDialogWindowTest, StepperMovesTheSelectionAndAsksTheSessionWindowToReopen) {
    SubForm->CheckListBoxSub.Items().Add("001 ALFA BETA 1970-05-31");
    SubForm->CheckListBoxSub.Items().Add("001 CHARLIE DELTA 1980-01-01");
    SubForm->CheckListBoxSub.Items().Add("001 ECHO FOXTROT 1990-01-01");
    SubForm->CheckListBoxSub.SetItemIndex(1);
    // These divers have no records here: examining one must not open the dialog to register him.
    research::DiverPages().ShowModal = nullptr;
    shared::State().CurrentDiverSlots.DiverKey = "CHARLIE DELTA 1980-01-01";
    research::State().Diver.DiverDialogShowing = true;
    dialog->UpDownSub.SetPosition(9);
    dialog->UpDownSubClick(&dialog->UpDownSub, vcl::btPrev);
    // btPrev goes down the list, from index 1 to 2.
    EXPECT_EQ(SubForm->CheckListBoxSub.ItemIndex(), 2);
    EXPECT_TRUE(research::SessionWindow().ReopenDiverRequest);
    // Set to 9 before the click and back at 10 after it, so the stepper's position says nothing
    // about the place in the list; the list's ItemIndex does.
    EXPECT_EQ(dialog->UpDownSub.Position(), 10);
    EXPECT_TRUE(dialog->Accepted);
    // The diver shown stays the current one until the dialog has stored his pages.
    EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, "CHARLIE DELTA 1980-01-01");
}

// No diver is added, so the commands that act on a selected one must be off, in each language. The
// flora and fauna list needs no diver and stays on.
TEST_F(DiverDialogWindowTest, MenuStatesWithoutASelection) {
    const research::Sessione session;
    ASSERT_TRUE(session.Loaded);
    for (int language = 0; language <= 2; ++language) {
        shared::State().Language.LanguageIndex = language;
        SubForm->RefreshDiverList();
        SubForm->PopupMenuSubPopup(SubForm);
        EXPECT_FALSE(SubForm->Mostraidatidelsubselezionato1.Enabled());
        EXPECT_FALSE(SubForm->Cancellailsubselezionato1.Enabled());
        EXPECT_FALSE(SubForm->KELBenthica1.Enabled());
        EXPECT_FALSE(SubForm->Stampaimoduli1.Enabled());
        EXPECT_TRUE(SubForm->Elencodifloraefauna1.Enabled());
        // The one command that depends on the language: it is enabled with index 0 and disabled
        // with 1 and 2.
        EXPECT_EQ(SubForm->Modificadeltitolaredeidati1.Enabled(), language == 0);
    }
}

// The three flags are set by hand first, so that finding them false proves Cancel cleared them.
TEST_F(DiverDialogWindowTest, CancelClearsTheChangedFlagsAndHelpRestoresTheContext) {
    dialog->Accepted = true;
    dialog->DiveFormChanged = true;
    dialog->DayFormChanged = true;
    dialog->CancelBtnClick(&dialog->CancelBtn);
    EXPECT_FALSE(dialog->Accepted);
    EXPECT_FALSE(dialog->DiveFormChanged);
    EXPECT_FALSE(dialog->DayFormChanged);
    ActivatePage(dialog, 4);
    dialog->HelpBtnClick(&dialog->HelpBtn);
    // Opening the help for page 4 must not leave a context behind on the dialog, or a later
    // request for help would start from it.
    EXPECT_EQ(dialog->HelpContext(), 0);
}

// The pictures are for a person to look at: the checks here prove only that each was made and
// saved, not what it shows.
TEST_F(DiverDialogWindowTest, ScreenshotsOfTheSessionWindowTheIdentificationAndTheSixPages) {
    RegisterDiver();
    const auto save = [this](vcl::TForm& form, const std::string& name) {
        form.Show();
        // Lets Qt carry out the pending layout and paint events, so the picture is taken of the
        // finished window.
        QApplication::processEvents();
        EXPECT_TRUE(form.Window()->grab().toImage().save(vcl::ToQString(ArtifactDir() + "/" + name + ".png")));
        form.Hide();
    };
    save(*SubForm, "session-window");
    // A local form, separate from the global SessionForm1, that goes away by itself at the end of
    // the test.
    TSessionForm1 identification;
    save(identification, "session-identification");
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    research::State().Diver.DiverDialogShowing = false;
    { research::Subacqueo shown; }
    for (int page = 1; page <= 6; ++page) {
        dialog->Show();
        ActivatePage(dialog, page);
        QApplication::processEvents();
        EXPECT_TRUE(dialog->Window()->grab().toImage().save(
            vcl::ToQString(ArtifactDir() + "/diver-dialog-page" + std::to_string(page) + ".png")));
        dialog->Hide();
    }
    vcl::modal::ClearRecords();
}

// Each caption of the personal page stands on the rows of its own field and ends before it, in every language
// (the certification's, the longest, wraps beside its box).
TEST_F(DiverDialogWindowTest, EachPersonalCaptionStandsBesideItsOwnField) {
    RegisterDiver();
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        // The language is set before the dialog is built again, so its captions are laid out for
        // that language from the start. The old dialog is gone, so dialog and pages are pointed at
        // the new one.
        delete PagesDlgMod;
        vcl::Application().CreateForm(PagesDlgMod);
        dialog = PagesDlgMod;
        pages = &PagesDlgMod->Personal;
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        research::State().Diver.DiverDialogShowing = false;
        { research::Subacqueo shown; }
        dialog->Show();
        ActivatePage(dialog, 1);
        QApplication::processEvents();
        for (int n = 0; n <= 20; ++n) {
            const std::string number = std::to_string(n);
            // The combo box is looked for first, because numbers such as 17 have both a
            // ComboBoxEdit and an Edit that holds its value, and the caption stands beside the
            // box.
            vcl::TControl* field = pages->FindControl("ComboBoxEdit" + number);
            if (!field)
                field = pages->FindControl("Edit" + number);
            ASSERT_NE(field, nullptr) << n;
            // A caption is either one label or split in two, with "a" and "b" at the end of the
            // name. A name that does not exist gives null and is passed over with the hidden and
            // the empty ones.
            for (const char* half : {"", "a", "b"}) {
                auto* label = dynamic_cast<vcl::TLabel*>(pages->FindControl("LabelEdit" + number + half));
                if (!label || !label->Visible() || label->Caption().empty())
                    continue;
                const std::string what = std::to_string(language) + " \"" + label->Caption() + "\"";
                // For a field at top 100 and 24 high, a label may start from 100 to 123; one
                // starting at 124 would stand on the next row. Its right edge may touch the
                // field's left edge but not pass it.
                EXPECT_GE(label->Top(), field->Top()) << what;
                EXPECT_LT(label->Top(), field->Top() + field->Height()) << what;
                EXPECT_LE(label->Left() + label->Width(), field->Left()) << what;
            }
        }
        dialog->Hide();
    }
    vcl::modal::ClearRecords();
}

// The longest locality the location lists give, with a port, in the session dialog and on the dive page: shown
// shortened within each field, kept whole.
TEST_F(DiverDialogWindowTest, ALocalityOfFiveLongNamesShowsWithinItsFields) {
    const std::string place = "ITALIA-EMILIA ROMAGNA-FORLI' CESENA-CASTROCARO TERME E TERRA DEL SOLE-PORTO";
    const std::string point = "SECCA DEL FARO SOTTO LA PUNTA DEL MOLO DI LEVANTE";
    // The controls that cut the place or the point.
    const auto cut = [&](const vcl::TForm& form) {
        std::string names;
        for (const vcl::ClippedControl& c : vcl::ClippedControls(form))
            if (c.text == place || c.text == point)
                names += c.name + " ";
        return names;
    };
    // Each text is wider than its field: drawn whole, it would be cut.
    const auto wider = [](const vcl::TEdit& edit) {
        return edit.Editor()->fontMetrics().horizontalAdvance(vcl::ToQString(edit.Text())) > edit.Width();
    };
    TSessionForm1 identification;
    identification.Edit1.SetText(place);
    identification.Show();
    QApplication::processEvents();
    EXPECT_TRUE(wider(identification.Edit1));
    EXPECT_EQ(cut(identification), "");
    // The shortening is for display alone: the text read from the field, which is what gets
    // stored, must still be the whole name.
    EXPECT_EQ(identification.Edit1.Text(), place);
    identification.Hide();

    RegisterDiver();
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    research::State().Diver.DiverDialogShowing = false;
    { research::Subacqueo shown; }
    dialog->Show();
    ActivatePage(dialog, 4);
    dialog->Dive.Edit80.SetText(place);
    dialog->Dive.Edit86.SetText(point);
    QApplication::processEvents();
    // Both fields are measured after the page is shown and its events are handled, so their widths
    // are the final ones.
    EXPECT_TRUE(wider(dialog->Dive.Edit80) && wider(dialog->Dive.Edit86));
    EXPECT_EQ(cut(*dialog), "");
    EXPECT_EQ(dialog->Dive.Edit80.Text(), place);
    dialog->Hide();
    vcl::modal::ClearRecords();
}

// The constructor of Sessione, further down, opens the dialog through the hook; the script fills
// it in before the constructor returns, so the object can be const and already hold what was
// typed.
TEST_F(DiverDialogWindowTest, AFirstSessionIsIdentifiedInTheDialog) {
    vcl::Application().CreateForm(SessionForm1);
    research::SessionDialogHook() = ShowSessionDialog;
    vcl::modal::Script([](vcl::ModalRequest& r) {
        auto* form = dynamic_cast<TSessionForm1*>(r.subject);
        // Checked with EXPECT and a return, as ASSERT needs a function returning void and this
        // script returns the modal result.
        EXPECT_NE(form, nullptr);
        if (!form)
            return static_cast<int>(vcl::mrCancel);
        EXPECT_EQ(form->Edit1.Text(), "ITALIA");
        EXPECT_FALSE(form->Accepted);
        form->ComboBoxEdit2.SetText("F001");
        // Leaving the operator field cuts the trailing blanks, so they do not reach the session.
        form->Edit3.SetText("ROSSI MARIO  ");
        form->Edit3Exit(&form->Edit3);
        EXPECT_EQ(form->Edit3.Text(), "ROSSI MARIO");
        form->OKBtnClick(&form->OKBtn);
        return static_cast<int>(vcl::mrOk);
    });
    const research::Sessione session;
    EXPECT_TRUE(session.Loaded);
    EXPECT_EQ(session.StartLocality, "ITALIA");
    EXPECT_EQ(session.BaseCode, "F001");
    EXPECT_EQ(session.Operator, "ROSSI MARIO");
    delete SessionForm1;
    SessionForm1 = nullptr;
}

// Reopening a registered diver puts his key into the box of value 1, so his record's RD code is his key.
TEST_F(DiverDialogWindowTest, AReopenedDiverStoresHisKeyAsHisRdCode) {
    RegisterDiver();
    SubForm->CheckListBoxSub.SetItemIndex(0);
    // The second round reopens a record that already holds the code, to show that storing it again
    // leaves it unchanged.
    for (int round = 0; round < 2; ++round) {
        vcl::modal::Script([&](vcl::ModalRequest&) {
            EXPECT_EQ(pages->Edit1.Text(), kKey);
            dialog->OKBtnClick(&dialog->OKBtn);
            return static_cast<int>(vcl::mrOk);
        });
        SubForm->Mostraidatidelsubselezionato1Click(SubForm);
        vcl::modal::ClearRecords();
        shared::State().CurrentDiverSlots.DiverKey = kKey;
        const research::Subacqueo stored;
        EXPECT_EQ(stored.values[1], kKey);
    }
}

// Every command of the session window's menu shows a picture beside its caption, the group numbers included.
TEST_F(DiverDialogWindowTest, EveryItemOfTheSessionMenuHasAPicture) {
    std::vector<vcl::TMenuItem*> pending{&SubForm->PopupMenuSub.Items()};
    int seen = 0;
    while (!pending.empty()) {
        vcl::TMenuItem* item = pending.back();
        pending.pop_back();
        // Children are pushed before the item itself is judged, so the root, which is skipped as
        // no command, still leads to the whole tree. Items that open a submenu are counted and
        // need a picture as well.
        for (int i = 0; i < item->Count(); ++i)
            pending.push_back(item->Item(i));
        if (item == &SubForm->PopupMenuSub.Items() || item->IsLine())
            continue;
        ++seen;
        EXPECT_TRUE(item->HasPicture()) << item->Name() << " " << item->Caption();
    }
    // Keeps the test from passing on a menu that is empty or whose submenus were not reached,
    // where the loop would have little or nothing to check.
    EXPECT_GT(seen, 35);
    // A picture of the menu as it opens, to look at.
    if (QMenu* menu = SubForm->PopupMenuSub.Items().QtMenu()) {
        // The menu is never opened, so its style and size have to be settled by hand before it is
        // drawn into the picture.
        menu->ensurePolished();
        menu->adjustSize();
        const std::string dir = ArtifactDir() + "/diver-dialog";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(menu->grab().save(vcl::ToQString(dir + "/session-menu.png")));
    }
}
