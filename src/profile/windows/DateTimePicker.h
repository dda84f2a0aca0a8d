#pragma once
// The modal window in which the user gives one date and time: the start of a new dive, and the other moments the
// date check asks for (end of the last dive or exposure, start of the next dive, birth date). The caller names the
// moment with CheckKey, leaves the proposed date and time in NewDiveDateTime's chosen pair (the defaults there
// mean "today, now") and reads the choice back from the same pair, the main window's start parts and its new-dive
// file-name base. Created once at start and reused; closing it by any road stores what it shows.
#include <string>

#include "vcl/DateTimeCtrls.h"
#include "vcl/DateUtils.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace profile {

class TDataTimePickerForm : public vcl::TForm {
public:
    TDataTimePickerForm();

    void FormActivate(vcl::TObject* Sender);
    void OKbtnClick(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

    // The moment being asked for ("DataDiInizioImmersione", "DataDiNascita", ...), set by whoever opens the window.
    std::string CheckKey;

    vcl::TDateTimePicker DatePicker{this};
    vcl::TDateTimePicker TimePicker{this};
    vcl::TButton OKbtn{this};
    vcl::TGroupBox GroupBox1{this};
    vcl::TGroupBox GroupBox2{this};
    vcl::TImage Image1{&GroupBox1};
    vcl::TImage Image2{&GroupBox2};

private:
    // The pickers' moment into the start parts and the file-name base of a new dive.
    void StoreStartParts();
    // The calendar page of the picked date.
    void ShowCalendar();
};

extern vcl::LazyForm<TDataTimePickerForm> DataTimePickerForm;

// Lets the model open this window through its date-time hook (while the window exists).
void InstallDateTimePicker();

// True when the two moments differ.
bool DateTimeDiffers(vcl::TDateTime a, vcl::TDateTime b);

// What the window stores: the six start parts and the base "yyyy-mm-dd hh-nn-ss" of a date and a time.
struct PickedStart {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
    std::string FileBase;
};
PickedStart PickedStartOf(vcl::TDateTime date, vcl::TDateTime time);

// The calendar page the window shows beside the date picker: the month of `date`, its day marked.
void DrawCalendar(vcl::TBitmap& picture, vcl::TDateTime date);

}  // namespace profile
