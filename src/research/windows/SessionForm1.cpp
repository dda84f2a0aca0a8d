/*
 * Builds the session dialog in code and exchanges its values with a SessionDialogData.
 * ShowSessionDialog fills the controls, runs the modal loop and reads them back with the Accepted
 * flag. OK first looks for missing fields and then for refused characters; a refusal is remembered
 * in keepOpen_ until FormCloseQuery has stopped the close. The locality is composed by an
 * installed chooser.
 */
#include "research/windows/SessionForm1.h"

#include <utility>

#include "common/Language.h"
#include "common/QuestionHooks.h"
#include "common/Validators.h"
#include "vcl/DateUtils.h"
#include "vcl/ShortenedEdit.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

vcl::LazyForm<TSessionForm1> SessionForm1;

namespace {

// Fixed width with leading zeros, so TextDate can cut it by position: 7 March 2005 gives
// "2005-03-07".
std::string DateText(vcl::TDateTime date) {
    int y = 0, m = 0, d = 0;
    vcl::DecodeDate(date, y, m, d);
    return vcl::Sprintf("%04d-%02d-%02d", y, m, d);
}

// Reads year, month and day at positions 0, 5 and 8 of a ten-character text; the two separators
// are not compared. A wrong length, a part that is no number or an impossible day such as
// "2005-02-30" gives today's date.
vcl::TDateTime TextDate(const std::string& text) {
    vcl::TDateTime date = 0;
    int y = 0, m = 0, d = 0;
    if (text.size() == 10 && vcl::TryStrToInt(text.substr(0, 4), y) && vcl::TryStrToInt(text.substr(5, 2), m) &&
        vcl::TryStrToInt(text.substr(8, 2), d) && vcl::TryEncodeDate(y, m, d, date))
        return date;
    return vcl::Date();
}

}  // namespace

TSessionForm1::TSessionForm1() {
    SetName("SessionForm1");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(659);
    SetClientHeight(95);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    const std::pair<vcl::TLabel*, int> labels[] = {{&Label0, 10}, {&Label1, 110}, {&Label2, 409}, {&Label3, 526}};
    for (int n = 0; n < 4; ++n) {
        labels[n].first->SetName("Label" + std::to_string(n));
        labels[n].first->SetBounds(labels[n].second, 2, 120, 13);
        labels[n].first->Font().SetStyle(vcl::fsBold);
        labels[n].first->SetTransparent(true);
    }
    DataEdit0.SetName("DataEdit0");
    DataEdit0.SetBounds(9, 24, 97, 21);
    Edit1.SetName("Edit1");
    Edit1.SetBounds(109, 24, 296, 21);
    Edit1.SetCharCase(vcl::ecUpperCase);
    Edit1.SetReadOnly(true);
    // A locality of five names is often wider than the field: its middle names give way; the chooser shows them.
    vcl::ShortenLongText(Edit1, '-');
    Edit1.Font().SetColor(vcl::clBlue);
    Edit1.OnClick = [this](vcl::TObject* Sender) { Edit1Click(Sender); };
    // The field is read-only, so both a click and keyboard entry lead to the chooser.
    Edit1.OnEnter = [this](vcl::TObject* Sender) { Edit1Click(Sender); };
    ComboBoxEdit2.SetName("ComboBoxEdit2");
    ComboBoxEdit2.SetBounds(409, 24, 54, 21);
    ComboBoxEdit2.SetCharCase(vcl::ecUpperCase);
    ComboBoxEdit2.SetDropDownCount(20);
    // Offers the 51 codes "F000" to "F050".
    for (int code = 0; code <= 50; ++code)
        ComboBoxEdit2.Items().Add(vcl::Sprintf("F%03d", code));
    Edit3.SetName("Edit3");
    Edit3.SetBounds(466, 24, 184, 21);
    Edit3.SetCharCase(vcl::ecUpperCase);
    Edit3.Font().SetColor(vcl::clBlue);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{&DataEdit0, &Edit1, &ComboBoxEdit2, &Edit3})
        c->Font().SetStyle(vcl::fsBold);
    OKBtn.SetName("OKBtn");
    OKBtn.SetCaption("OK");
    OKBtn.SetBounds(203, 62, 75, 25);
    OKBtn.SetDefault(true);
    // The modal result starts the close by itself, so a refusal in OKBtnClick takes effect through
    // FormCloseQuery.
    OKBtn.SetModalResult(vcl::mrOk);
    CancelBtn.SetName("CancelBtn");
    CancelBtn.SetBounds(283, 62, 75, 25);
    CancelBtn.SetCancel(true);
    CancelBtn.SetModalResult(vcl::mrCancel);
    HelpBtn.SetName("HelpBtn");
    HelpBtn.SetBounds(363, 62, 75, 25);

    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OnCloseQuery = [this](vcl::TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OKBtn.OnClick = [this](vcl::TObject* Sender) { OKBtnClick(Sender); };
    CancelBtn.OnClick = [this](vcl::TObject* Sender) { CancelBtnClick(Sender); };
    HelpBtn.OnClick = [this](vcl::TObject* Sender) { HelpBtnClick(Sender); };
    Edit3.OnExit = [this](vcl::TObject* Sender) { Edit3Exit(Sender); };
    // Called by hand at the end, when the captioned buttons exist.
    FormCreate(this);
}

void TSessionForm1::FormCreate(vcl::TObject*) {
    SetCaption(Slots("Dati identificativi della sessione di raccolta dei dati e dei profili d'immersione",
                     "Identify data of the data collection session and the profiles dives",
                     "Données identificatrices de la session de récolte des données et des profils de plongée"));
    CancelBtn.SetCaption(Slots("Annulla", "Cancel", "Annulez"));
    HelpBtn.SetCaption("&?");
}

void TSessionForm1::FormClose(vcl::TObject*, vcl::TCloseAction&) {}

void TSessionForm1::FormActivate(vcl::TObject*) {
    // The window is reused, so a confirmation from an earlier showing must not count for this one.
    Accepted = false;
    if (Edit1.Text().empty())
        Edit1.SetText("ITALIA");
}

void TSessionForm1::HelpBtnClick(vcl::TObject*) {
    vcl::Application().HelpCommand(vcl::HELP_CONTEXT, 55);
}

void TSessionForm1::FormCloseQuery(vcl::TObject*, bool& CanClose) {
    // Just an OK close is vetoed, and the flag is cleared either way. After a refused OK the
    // dialog can therefore still be left with Cancel or the window's close button.
    if (keepOpen_ && ModalResult() == vcl::mrOk)
        CanClose = false;
    keepOpen_ = false;
}

bool TSessionForm1::RefuseMissingFields() {
    const Text3 missing = MissingSessionFieldsMessage(Edit1.Text(), ComboBoxEdit2.Text(), Edit3.Text());
    // The Italian text stands for the whole message: empty means that nothing is missing.
    if (missing.It.empty())
        return false;
    ShowInformation(missing.In(CurrentLanguage()));
    return true;
}

bool TSessionForm1::RefuseCharacters() {
    // The blanks are stripped before the texts are copied below; otherwise the check would see the
    // old operator text.
    Edit3Exit(&Edit3);
    const std::pair<std::string, vcl::TControl*> fields[] = {
        {Edit1.Text(), &Edit1}, {ComboBoxEdit2.Text(), &ComboBoxEdit2}, {Edit3.Text(), &Edit3}};
    for (const auto& [text, field] : fields) {
        // The loop stops at the first refused field, in the order locality, base code, operator,
        // so the cursor lands there.
        if (ValidateCodeChars(text))
            continue;
        field->SetFocus();
        return true;
    }
    return false;
}

void TSessionForm1::OKBtnClick(vcl::TObject*) {
    // An incomplete session, or one whose names hold a character they cannot, is never created: the dialog says
    // what is missing or refused and keeps what was typed.
    keepOpen_ = RefuseMissingFields() || RefuseCharacters();
    Accepted = !keepOpen_;
}

void TSessionForm1::CancelBtnClick(vcl::TObject*) {
    keepOpen_ = false;
    Accepted = false;
}

void TSessionForm1::Edit3Exit(vcl::TObject*) {
    std::string text = Edit3.Text();
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    Edit3.SetText(text);
}

void TSessionForm1::ConfirmAndClose() {
    // Refusal returns before any close has started, so keepOpen_ is not needed on this path.
    if (RefuseMissingFields() || RefuseCharacters())
        return;
    Accepted = true;
    Close();
}

namespace {
// An empty tag type that gives this hook its own instance of the InstalledHook template.
struct LocalityChooserTag;
}  // namespace

std::function<std::string(const std::string&)>& SessionLocalityChooserHook() {
    return InstalledHook<LocalityChooserTag, std::function<std::string(const std::string&)>>();
}

void TSessionForm1::Edit1Click(vcl::TObject*) {
    // The chooser's result replaces the whole text; without a chooser the field stays unchanged.
    if (SessionLocalityChooserHook())
        Edit1.SetText(SessionLocalityChooserHook()(Edit1.Text()));
}

void ShowSessionDialog(research::SessionDialogData& data) {
    // Cleared before the window is looked for, so an early return leaves the data unconfirmed.
    data.Confirmed = false;
    if (!SessionForm1)
        return;
    TSessionForm1& f = *SessionForm1;
    vcl::TControl* controls[4] = {&f.DataEdit0, &f.Edit1, &f.ComboBoxEdit2, &f.Edit3};
    vcl::TLabel* labels[4] = {&f.Label0, &f.Label1, &f.Label2, &f.Label3};
    for (int n = 0; n < 4; ++n) {
        controls[n]->SetHint(data.Hints[n]);
        controls[n]->SetTabOrder(data.TabOrders[n]);
        controls[n]->SetShowHint(true);
        controls[n]->SetVisible(data.Shown[n]);
        labels[n]->SetCaption(data.Labels[n]);
    }
    f.DataEdit0.SetDate(TextDate(data.StartDate));
    f.DataEdit0.SetEnabled(data.DateEnabled);
    f.Edit1.SetText(data.Locality);
    f.Edit1.SetEnabled(data.LocalityEnabled);
    // With a list the user must pick a code and starts with none selected; a code already known is
    // selected further down. Without a list the given code is shown but cannot be changed.
    if (data.BaseCodeFromList) {
        f.ComboBoxEdit2.SetStyle(vcl::csDropDownList);
        f.ComboBoxEdit2.SetItemIndex(-1);
        f.ComboBoxEdit2.SetEnabled(true);
    } else {
        f.ComboBoxEdit2.SetStyle(vcl::csDropDown);
        f.ComboBoxEdit2.SetText(data.BaseCode);
        f.ComboBoxEdit2.SetEnabled(false);
    }
    if (data.BaseCodeFromList && !data.BaseCode.empty())
        f.ComboBoxEdit2.SetText(data.BaseCode);
    f.Edit3.SetText(data.Operator);
    f.ShowModal();
    // The window may have gone during the modal loop, and the reference f with it, so it is tested
    // again before the controls are read.
    if (!SessionForm1)
        return;
    // The values are copied back after a cancel too; the caller must look at Confirmed before
    // using them.
    data.StartDate = DateText(f.DataEdit0.Date());
    data.Locality = f.Edit1.Text();
    data.BaseCode = f.ComboBoxEdit2.Text();
    data.Operator = f.Edit3.Text();
    data.Confirmed = f.Accepted;
}

}  // namespace research
