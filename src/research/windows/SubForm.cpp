#include "research/windows/SubForm.h"

#include "common/Placeholders.h"

TSubForm* SubForm = nullptr;

TSubForm::TSubForm() {
    SetName("SubForm");
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TSubForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TSubForm.FormClose");
}
