/*
 * Answers a date request without showing a window. ShowModal works out an opening moment, lets a
 * preset choice replace it, and writes the result into the shared new-dive pair.
 */
#include "profile/DateTimePicker.h"

#include <optional>

#include "common/DateCheck.h"
#include "common/Placeholders.h"
#include "common/SharedState.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"

namespace {

struct Choice {
    vcl::TDateTime date;
    vcl::TDateTime time;
};
// Empty means no preset; a set value survives each ShowModal, so repeated shows give the same date
// and time until the reset.
std::optional<Choice> choice;

const bool kResetRegistered = [] {
    vcl::RegisterReset([] { choice.reset(); });
    return true;
}();

}  // namespace

TDataTimePickerForm* DataTimePickerForm = nullptr;

TDataTimePickerForm::TDataTimePickerForm() {
    SetName("DataTimePickerForm");
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TDataTimePickerForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TDataTimePickerForm.FormClose");
}

int TDataTimePickerForm::ShowModal() {
    PlaceholderCalls().push_back("TDataTimePickerForm.ShowModal " + CheckKey);
    shared::NewDiveDateTime& chosen = shared::State().NewDiveDateTime;
    const PickerMoment opening = PickerOpeningMoment(chosen, vcl::Now());
    vcl::TDateTime pickedDate = opening.Date;
    vcl::TDateTime pickedTime = opening.Time;
    if (choice) {
        pickedDate = choice->date;
        pickedTime = choice->time;
    }
    // Written on every call, so even without a preset the shared pair takes on the opening moment.
    chosen.ChosenStartDate = pickedDate;
    chosen.ChosenStartTime = pickedTime;
    return vcl::mrOk;
}

void SetDataTimePickerChoiceForTests(vcl::TDateTime date, vcl::TDateTime time) {
    choice = Choice{date, time};
}
