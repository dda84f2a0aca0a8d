/*
 * Asks the user for one date and time in a modal window and hands the answer over through shared
 * state. The hook set by InstallDateTimePicker stores the key of the moment and shows the form;
 * activation loads the pickers from the chosen pair in NewDiveDateTime and picks the texts for the
 * key, and closing writes the pickers back. The same moment also goes, split into numbers and a
 * file-name base, to the main window's members, both on activation and on closing. The key and the
 * chosen pair must therefore be set before the form is shown. The calendar page is redrawn from
 * the date picker, while the clock is a fixed picture.
 */
#include "profile/windows/DateTimePicker.h"

#include <array>
#include <cmath>
#include <string>

#include "common/DateCheck.h"
#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "vcl/Graphics.h"

using namespace common;

namespace profile {

vcl::LazyForm<TDataTimePickerForm> DataTimePickerForm;

namespace {

// The texts of one moment the window asks for: caption, then the window's, the date picker's and the time
// picker's hints (long hints only, after the bar).
struct KeyTexts {
    // Matched against CheckKey character by character, case included, so it must be spelled
    // exactly as the callers pass it.
    const char* Key;
    // Each text holds its Italian, English and French wording in that order; Pick takes one of
    // them when the window is activated.
    Text3 Caption, WindowHint, DateHint, TimeHint;
};

// The row count is part of the type, here and on the table inside. Adding a moment means raising
// both: a count larger than the rows given would leave entries with a null Key, and comparing
// CheckKey with a null pointer is undefined.
const std::array<KeyTexts, 5>& Texts() {
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::array<KeyTexts, 5> texts{{
        {"DataDiInizioImmersione",
         {"Data e ora di inizio dell'immersione", "Date and time of the dive start",
          "Date et heure du début de la plongée"},
         {"|In questa finestra vanno fornite la data e l'ora di inizio dell'immersione ...",
          "|Enter in this window the date and the time of the dive start ...",
          "|Dans cette fenêtre vous devez renseigner la date etl'heure du début de la plongée ..."},
         {"|Introdurre la data d'inizio dell'immersione premendo la freccetta per scegliere il giorno ...",
          "|Enter the date of the dive start pressing the arrow for choose the day ...",
          "|Insérez la date du début de la plongée cliquant sur la fleche afin de choisir le jour ..."},
         {"|Introdurre l'ora di inizio dell'immersione selezionando ore, minuti o secondi e premendo le freccette ...",
          "|Enter the time of the dive start selecting hours, minutes or seconds and pressing the arrows ...",
          "|Insérez l'heure du début de la plongée; pour cela sélectionnez heures, minutes ou secondes cliquant sur "
          "les fleches ..."}},
        {"DataDiNascita",
         {"Controlla la correttezza della data di nascita", "Verify the correctness of the birth date",
          "Contrôlez l'exactitude de la date de naissance"},
         {"|In questa finestra va introdotta la sola data di nascita ...",
          "|Enter in this window only the birth date ...",
          "|Insérez dans cette fenêtre uniquement la date de naissance ..."},
         {"|Introdurre la data di nascita premendo la freccetta per scegliere il giorno ...",
          "|Enter the birth date pressing the arrow to choose the day ...",
          "|Insérez la date de naissance cliquant sur la fleche afin de choisir le jour ..."},
         {"|Introdurre l'ora di nascita selezionando ore, minuti o secondi e premendo le freccette ...",
          "|Enter the birth time selecting hours, minutes or seconds and pressing the arrows ...",
          "|Insérez l'heure de naissance; pour cela sélectionnez heures, minutes ou secondes cliquant sur les "
          "fleches ..."}},
        {"DataDiFineImmersione",
         {"Data e ora di fine dell'ultima immersione", "Date and time of the last dive end",
          "Date et heure de la fin de la dernière plongée"},
         {"|In questa finestra vanno introdotte la data e l'ora di fine dell'ultima immersione ...",
          "|Enter in this window the date and the time of the last dive end ...",
          "|Insérez la date et l'heure de la fin de la dernière plongée dans cette fenêtre ..."},
         {"|Introdurre la data premendo la freccetta per scegliere il giorno ...",
          "|Enter the date pressing the arrow for choose the day ...",
          "|Insérez la date cliquant sur la fleche afin de choisir le jour ..."},
         {"|Introdurre l'ora selezionando ore, minuti o secondi e premendo le freccette ...",
          "|Enter the time selecting hours, minutes or seconds and pressing the arrows ...",
          "|Insérez l'heure; pour cela sélectionnez heures, minutes ou secondes cliquant sur les fleches ..."}},
        {"DataDiFineEsposizione",
         {"Data e ora di fine dell'ultima esposizione", "Date and time of the last exposure end",
          "Date et heure de la fin de la dernière exposition"},
         {"|In questa finestra vanno introdotte la data e l'ora di fine dell'ultima esposizione ...",
          "|Enter in this window the date and the time of the last exposure end ...",
          "|Insérez dans cette fenêtre la date et l'heure de la fin de la dernière exposition ..."},
         {"|Introdurre la data premendo la freccetta per scegliere il giorno ...",
          "|Enter the date pressing the arrow for choose the day ...",
          "|Insérez la date cliquant sur la fleche afin de choisir le jour ..."},
         {"|Introdurre l'ora selezionando ore, minuti o secondi e premendo le freccette ...",
          "|Enter the time of the last exposure end selecting hours, minutes or seconds and pressing the arrows ...",
          "|Insérez l'heure; pour cela sélectionnez heures, minutes et secondes cliquant sur les fleches ..."}},
        {"DataDiInizioImmersioneSuccessiva",
         {"Data e ora di inizio successiva", "Date and time of the repetitive dive start",
          "Date et heure du début de la plongée successive"},
         {"|In questa finestra vanno fornite la data e l'ora di inizio dell'immersione successiva ...",
          "|Enter in this window the date and the time of the repetitive dive start ...",
          "|Dans cette fenêtre vous devez renseigner la date et l'heure du début de la plongée successive ..."},
         {"|Introdurre la data d'inizio dell'immersione premendo la freccetta per scegliere il giorno ...",
          "|Enter the date of the repetitive dive start pressing the arrow for choose the day ...",
          "|Insérez la date du début de la plongée successive; pour cela cliquez sur la fleche afin de choisir le "
          "jour ..."},
         {"|Introdurre l'ora di inizio dell'immersione selezionando ore, minuti o secondi e premendo le freccette ...",
          "|Enter the time to the repetitive dive start selecting hours, minutes or seconds and pressing the "
          "arrows ...",
          "|Insérez l'heure du début de la plongée successive; pour cela sélectionnez heures, minutes ou secondes "
          "cliquant sur les fleches ..."}},
    }};
    return texts;
}

}  // namespace

// The month of `date` as a calendar page, weeks from Monday, its day marked: the page follows the date picker.
void DrawCalendar(vcl::TBitmap& picture, vcl::TDateTime date) {
    // The page has the size of Image1 in the form's constructor, and the positions below are
    // pixels inside it. A change of size has to be made in both places.
    picture.SetSize(140, 120);
    vcl::TCanvas& c = picture.Canvas();
    c.Brush().SetColor(vcl::clWhite);
    c.FillRect(vcl::Rect(0, 0, 140, 120));
    int year = 0, month = 0, day = 0;
    vcl::DecodeDate(date, year, month, day);
    c.Brush().SetColor(vcl::clMaroon);
    c.FillRect(vcl::Rect(10, 10, 130, 30));
    c.Font().SetName("Arial");
    c.Font().SetSize(8);
    c.Font().SetStyle(vcl::fsBold);
    c.Font().SetColor(vcl::clWhite);
    // A clear brush lets the heading be written over the maroon band without a box of background
    // colour behind the letters.
    c.Brush().SetStyle(vcl::bsClear);
    // Centred on the point (70, 20), the middle of the band that runs from 10 to 130 across and
    // from 10 to 30 down.
    const std::string heading = vcl::FormatDateTime("mm/yyyy", date);
    c.TextOut(70 - c.TextWidth(heading) / 2, 20 - c.TextHeight(heading) / 2, heading);
    // Without a usable year the page ends here, with its white ground and its heading band but no
    // days.
    if (year < 1)
        return;
    // Receives the day number of the first of the month, which is negative before day 0. For
    // 1-12-1899 it is -29, whose remainder by 7 is -1 in C++; adding 7 and 5 gives 11, and 11 % 7
    // = 4, a Friday. Without the added 7 such early months could get a negative column.
    vcl::TDateTime first = 0;
    if (!vcl::TryEncodeDate(year, month, 1, first))
        return;
    // Day 0 (30-12-1899) was a Saturday, column 5 of a week from Monday.
    const int firstColumn = (static_cast<int>(std::floor(first)) % 7 + 7 + 5) % 7;
    // February asks the leap-year rule: 29 days in 2024, 28 in 2023 and in 1900.
    const int days = month == 2 ? (vcl::IsLeapYear(year) ? 29 : 28)
                                : (month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31);
    c.Font().SetStyle(0);
    c.Pen().SetColor(vcl::RGB(160, 160, 164));
    for (int d = 1; d <= days; ++d) {
        // Cells count from the Monday of the first week. January 2024 begins on a Monday, so
        // firstColumn is 0 and day 15 has cell 14: column 0, row 2, left 10, top 61. The longest
        // case, 31 days from a Sunday, ends in cell 36, row 5, whose box closes at 116 and still
        // fits the 120-pixel page.
        const int cell = firstColumn + d - 1;
        const int left = 10 + (cell % 7) * 17, top = 33 + (cell / 7) * 14;
        // The brush changes twice for each day: solid to fill the box, then clear so that the
        // number does not paint over the fill. The boxes are 16 by 13 on a step of 17 by 14, which
        // leaves a one-pixel gap between them.
        c.Brush().SetStyle(vcl::bsSolid);
        c.Brush().SetColor(d == day ? vcl::clNavy : vcl::clWhite);
        c.Rectangle(left, top, left + 16, top + 13);
        c.Brush().SetStyle(vcl::bsClear);
        c.Font().SetColor(d == day ? vcl::clWhite : vcl::clBlack);
        const std::string number = std::to_string(d);
        c.TextOut(left + 8 - c.TextWidth(number) / 2, top + 7 - c.TextHeight(number) / 2, number);
    }
}

namespace {

// Draws a fixed three o'clock, the long hand up and the short one to the right. It does not follow
// the time picker, so the constructor draws it once.
void DrawClock(vcl::TBitmap& picture) {
    picture.SetSize(60, 56);
    vcl::TCanvas& c = picture.Canvas();
    c.SetAntialiased(true);
    c.Brush().SetStyle(vcl::bsClear);
    c.Pen().SetColor(vcl::clBlack);
    c.Pen().SetWidth(2);
    c.Ellipse(6, 4, 55, 53);
    c.MoveTo(30, 28);
    c.LineTo(30, 10);
    c.MoveTo(30, 28);
    c.LineTo(43, 28);
}

}  // namespace

bool DateTimeDiffers(vcl::TDateTime a, vcl::TDateTime b) {
    // An exact comparison with no tolerance: a difference of a fraction of a second counts. A
    // chosen value passes for "nothing chosen" just when it equals its default exactly.
    return a != b;
}

// Year, month and day come from `date`, hour, minute and second from `time`; the time part of the
// first and the day part of the second are ignored. With 7 March 2024 and 09:05:00 the parts are
// 2024, 3, 7, 9, 5, 0 and the base is "2024-03-07 09-05-00".
PickedStart PickedStartOf(vcl::TDateTime date, vcl::TDateTime time) {
    const std::string yyyy = vcl::FormatDateTime("yyyy", date);
    const std::string mm = vcl::FormatDateTime("mm", date);
    const std::string dd = vcl::FormatDateTime("dd", date);
    const std::string hh = vcl::FormatDateTime("hh", time);
    // Minutes are "nn" because "mm" stands for the month. Formatting each part by itself also
    // keeps "mm" from being read as minutes next to an hour.
    const std::string nn = vcl::FormatDateTime("nn", time);
    const std::string ss = vcl::FormatDateTime("ss", time);
    PickedStart start;
    start.Year = TextToInt(yyyy, "");
    start.Month = TextToInt(mm, "");
    start.Day = TextToInt(dd, "");
    start.Hour = TextToInt(hh, "");
    start.Minute = TextToInt(nn, "");
    start.Second = TextToInt(ss, "");
    start.FileBase = DateStampText(start.Year, start.Month, start.Day, start.Hour, start.Minute, start.Second);
    return start;
}

TDataTimePickerForm::TDataTimePickerForm() {
    SetName("DataTimePickerForm");
    // A dialog border cannot be dragged to another size, so the controls below can stand at fixed
    // pixel positions.
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    // Its title says which date is asked: the window's only label.
    SetTitleFit(true);
    SetClientWidth(313);
    SetClientHeight(214);
    DatePicker.SetBounds(20, 19, 186, 21);
    DatePicker.SetKind(vcl::dtkDate);
    DatePicker.SetDateFormat(vcl::dfLong);
    TimePicker.SetBounds(217, 19, 75, 21);
    TimePicker.SetKind(vcl::dtkTime);
    OKbtn.SetBounds(217, 178, 75, 25);
    OKbtn.SetCaption("OK");
    GroupBox1.SetBounds(36, 46, 153, 144);
    GroupBox2.SetBounds(216, 65, 75, 75);
    Image1.SetBounds(6, 14, 140, 120);
    // Gives the image a page from the start; later pages come from activation and from changes of
    // the date.
    ShowCalendar();
    Image2.SetBounds(7, 14, 60, 56);
    vcl::TBitmap clock;
    DrawClock(clock);
    Image2.SetPicture(clock);
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OKbtn.OnClick = [this](vcl::TObject* Sender) { OKbtnClick(Sender); };
    // Connected for the date alone, since the page shows nothing of the time. A new time is picked
    // up when the window closes.
    DatePicker.OnChange = [this](vcl::TObject*) { ShowCalendar(); };
}

void TDataTimePickerForm::ShowCalendar() {
    vcl::TBitmap calendar;
    DrawCalendar(calendar, DatePicker.Date());
    Image1.SetPicture(calendar);
}

// Runs for whatever moment CheckKey names, so the start parts and the file-name base hold the last
// moment asked for, a birth date included. With the time picker hidden, the hour, minute and
// second still come from its value.
void TDataTimePickerForm::StoreStartParts() {
    const PickedStart start = PickedStartOf(DatePicker.Date(), TimePicker.Time());
    ProfileMainMembers& main = profile::State().Main;
    main.DiveStartParts = {start.Year, start.Month, start.Day, start.Hour, start.Minute, start.Second};
    main.NewDiveFileNameBase = start.FileBase;
}

void TDataTimePickerForm::FormActivate(vcl::TObject*) {
    // The long date names its weekday and month in the program's language, not the system's.
    for (vcl::TDateTimePicker* picker : {&DatePicker, &TimePicker})
        picker->SetNamesLanguage(CurrentLanguage());
    const shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    // Read once for both pickers, so that the date and the time belong to the same instant even
    // around midnight.
    const vcl::TDateTime now = vcl::Now();
    DatePicker.SetDateTime(now);
    TimePicker.SetDateTime(now);
    // The defaults stand for "nothing chosen": the pickers then offer today and now.
    if (DateTimeDiffers(chosen.ChosenStartDate, chosen.DefaultStartDate))
        DatePicker.SetDate(chosen.ChosenStartDate);
    // Date and time are judged separately: a chosen date with the default time is offered with the
    // current time of day.
    if (DateTimeDiffers(chosen.ChosenStartTime, chosen.DefaultStartTime))
        TimePicker.SetTime(chosen.ChosenStartTime);
    // The caller holds a valid start even before the user changes anything.
    StoreStartParts();
    ShowCalendar();

    // A key that matches no row leaves the caption, the hints and the visibility of the time
    // controls as the previous showing set them.
    for (const KeyTexts& t : Texts()) {
        if (CheckKey != t.Key)
            continue;
        SetCaption(Pick(t.Caption));
        SetHint(Pick(t.WindowHint));
        DatePicker.SetHint(Pick(t.DateHint));
        TimePicker.SetHint(Pick(t.TimeHint));
        DatePicker.Show();
        // A birth date has no time of day, so the time picker goes together with the box and the
        // clock around it. The other keys set them visible again, which is needed because the same
        // form is reused.
        const bool withTime = CheckKey != "DataDiNascita";
        TimePicker.SetVisible(withTime);
        GroupBox2.SetVisible(withTime);
        Image2.SetVisible(withTime);
    }
    // The date is typed at once, its day first, at every showing: shown again, the window would otherwise give
    // the keyboard back to the control that had it last (the OK button), and typing would go nowhere.
    DatePicker.SetFocus();
    DatePicker.SelectDaySection();
}

void TDataTimePickerForm::OKbtnClick(vcl::TObject*) {
    // Stores nothing itself: Close runs FormClose, where the answer is saved, so this button and
    // the window's own close button end the same way.
    Close();
}

// There is no way to cancel: what the pickers show becomes the chosen pair, and a later showing
// offers it again unless the pair has been reset to its defaults meanwhile.
void TDataTimePickerForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    StoreStartParts();
    shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    chosen.ChosenStartDate = DatePicker.Date();
    chosen.ChosenStartTime = TimePicker.Time();
}

void InstallDateTimePicker() {
    // The hook looks the form up at each call instead of holding on to it, and a call made while
    // there is no form returns without touching the chosen pair.
    ShowDateTimePicker = [](const std::string& key, bool closeAtOnce) {
        if (!DataTimePickerForm)
            return;
        // Set before ShowModal, which does not return until the window is closed. A call with
        // closeAtOnce false leaves a request already pending as it is.
        if (closeAtOnce)
            profile::State().Requests.CloseDatePickerRequested = true;
        // Must precede ShowModal, since FormActivate reads the key to choose the texts and to show
        // or hide the time.
        DataTimePickerForm->CheckKey = key;
        // A birth date is typed rather than paged to through decades of calendar: its picker shows digits only,
        // set before the window shows so that the day is the section selected for typing.
        DataTimePickerForm->DatePicker.SetDateFormat(key == "DataDiNascita" ? vcl::dfShort : vcl::dfLong);
        DataTimePickerForm->ShowModal();
        // Closed, the window hands the activation back to the frame, whose activation forgets the chosen moment
        // for the next new dive; the caller reads this answer after that, so it is put back here.
        if (DataTimePickerForm) {
            // The pickers keep their values after the form closes, so they can restore the pair
            // that FormClose wrote. The form is tested again first because it may have been
            // destroyed while the modal window was running.
            shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
            chosen.ChosenStartDate = DataTimePickerForm->DatePicker.Date();
            chosen.ChosenStartTime = DataTimePickerForm->TimePicker.Time();
        }
    };
}

}  // namespace profile
