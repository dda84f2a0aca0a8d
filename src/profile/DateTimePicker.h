#pragma once
// Stand-in for the modal date-and-time picker window until it is built. It keeps what its callers rely on:
// it opens on the chosen date and time of the new dive where they differ from their defaults (else on the
// current moment) and, when it closes, writes its two pickers back into the chosen pair. It is created with
// the program's other windows.
#include <string>

#include "vcl/DateUtils.h"
#include "vcl/Forms.h"

class TDataTimePickerForm : public vcl::TForm {
public:
    TDataTimePickerForm();
    // Logs "TDataTimePickerForm.ShowModal <check key>" in PlaceholderCalls; shows nothing and answers mrOk.
    int ShowModal();
    // The field whose date is being checked, set by whoever opens the picker.
    std::string CheckKey;
    // Logs "TDataTimePickerForm.FormClose".
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
};

extern TDataTimePickerForm* DataTimePickerForm;

// The date and time the user picks at the next shows (tests); without them the picker closes unchanged.
void SetDataTimePickerChoiceForTests(vcl::TDateTime date, vcl::TDateTime time);
