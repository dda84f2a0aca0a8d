/*
 * Builds a small dialog around one edit field and filters its text on every change. The
 * constructor sets the layout and ties the three handlers to their events; the button only closes
 * the form, and the text stays in Edit for the caller to read.
 */
#include "common/Introduction.h"

#include "common/FreeText.h"

namespace common {

vcl::LazyForm<TIntroductionForm> IntroductionForm;

TIntroductionForm::TIntroductionForm() {
    SetName("IntroductionForm");
    SetCaption("IntroductionForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(460);
    SetClientHeight(87);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    Edit.SetName("Edit");
    Edit.SetBounds(10, 8, 438, 21);
    Edit.SetText("Edit");
    Label1.SetName("Label1");
    Label1.SetLeft(12);
    Label1.SetTop(40);
    Label1.SetCaption("Label1");
    Label2.SetName("Label2");
    Label2.SetLeft(12);
    Label2.SetTop(61);
    Label2.SetCaption("Label2");
    Button.SetName("Button");
    Button.SetBounds(381, 54, 67, 25);
    Button.SetCaption("OK");

    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    Edit.OnChange = [this](vcl::TObject* Sender) { EditChange(Sender); };
    Button.OnClick = [this](vcl::TObject* Sender) { ButtonClick(Sender); };
}

void TIntroductionForm::FormActivate(vcl::TObject*) {
    if (Edit.Enabled() && Edit.Visible())
        Edit.SetFocus();
}

void TIntroductionForm::EditChange(vcl::TObject*) {
    const std::string text = Edit.Text();
    const std::string filtered = FilterFreeText(text);
    // Leaving here when nothing was filtered spares the caret and ends the round if SetText raises
    // OnChange again.
    if (filtered == text)
        return;
    // The caret stays after the characters that were before it.
    const int caret = static_cast<int>(FilterFreeText(text.substr(0, static_cast<size_t>(Edit.SelStart()))).size());
    // Setting the text can move the caret, so the caret comes second: from 5, with one refused
    // character before it, it goes to 4.
    Edit.SetText(filtered);
    Edit.SetSelStart(caret);
}

void TIntroductionForm::ButtonClick(vcl::TObject*) {
    Close();
}

}  // namespace common
