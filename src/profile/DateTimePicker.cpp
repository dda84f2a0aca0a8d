#include "profile/DateTimePicker.h"

#include <cmath>
#include <optional>

#include "common/Placeholders.h"
#include "common/SharedState.h"
#include "vcl/GlobalState.h"
#include "vcl/Modal.h"

namespace {

struct Choice {
    vcl::TDateTime date;
    vcl::TDateTime time;
};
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
    vcl::TDateTime now = vcl::Now();
    vcl::TDateTime pickedDate = std::trunc(now);
    vcl::TDateTime pickedTime = now - pickedDate;
    if (chosen.ChosenStartDate != chosen.DefaultStartDate)
        pickedDate = chosen.ChosenStartDate;
    if (chosen.ChosenStartTime != chosen.DefaultStartTime)
        pickedTime = chosen.ChosenStartTime;
    if (choice) {
        pickedDate = choice->date;
        pickedTime = choice->time;
    }
    chosen.ChosenStartDate = pickedDate;
    chosen.ChosenStartTime = pickedTime;
    return vcl::mrOk;
}

void SetDataTimePickerChoiceForTests(vcl::TDateTime date, vcl::TDateTime time) {
    choice = Choice{date, time};
}
