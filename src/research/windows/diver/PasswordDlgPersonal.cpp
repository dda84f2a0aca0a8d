/*
 * Asks for a diver's personal password, either to choose a new one or to have a stored one
 * checked, and leaves the answer in the shared diver state. The flags there select the mode and
 * the diver's key supplies the name shown. Activation empties the earlier answers and words the
 * dialog for its mode, a button's handler then records the outcome, and closing finishes the
 * choice of a new password. No comparison with a stored password is made here: the caller reads
 * the typed text and the cancelled flag.
 */
#include "research/windows/diver/PasswordDlgPersonal.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/records/ResearchState.h"
#include "vcl/Colors.h"

using namespace common;

namespace research {

vcl::LazyForm<TPasswordDlgPersonal> PasswordDlgPersonal;

namespace {

// The current diver's key less its blank and ten-character birth date.
std::string CurrentDisplayName() {
    const std::string& key = shared::State().CurrentDiverSlots.DiverKey;
    // The 11 characters cut are the blank and the date, so a key of 21 characters gives its first
    // 10. The size test also keeps the unsigned subtraction from wrapping on a shorter key; a key
    // of 11 characters or fewer gives an empty name.
    return key.size() > 11 ? key.substr(0, key.size() - 11) : std::string();
}

}  // namespace

TPasswordDlgPersonal::TPasswordDlgPersonal() {
    SetName("PasswordDlgPersonal");
    SetCaption("PasswordDlgPersonal");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(233);
    SetClientHeight(93);
    SetShowHint(true);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    Label1.SetName("Label1");
    Label1.SetBounds(8, 8, 217, 13);
    Label1.Font().SetStyle(vcl::fsBold);
    Label1.Font().SetColor(vcl::clBlue);
    Password.SetName("Password");
    Password.SetBounds(8, 28, 217, 21);
    Password.SetPasswordChar('*');
    OKBtn.SetName("OKBtn");
    OKBtn.SetCaption("OK");
    OKBtn.SetBounds(70, 60, 75, 25);
    OKBtn.SetDefault(true);
    // The modal result closes the dialog whatever the click handler does, so OK on an empty field
    // closes it too.
    OKBtn.SetModalResult(vcl::mrOk);
    CancelBtn.SetName("CancelBtn");
    CancelBtn.SetCaption(Pick(Text3{"Annulla", "Delete", "Annulez"}));
    CancelBtn.SetBounds(150, 60, 75, 25);
    CancelBtn.SetCancel(true);
    CancelBtn.SetModalResult(vcl::mrCancel);

    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OKBtn.OnClick = [this](vcl::TObject* Sender) { OKBtnClick(Sender); };
    CancelBtn.OnClick = [this](vcl::TObject* Sender) { CancelBtnClick(Sender); };
}

// ReenterStoredPassword overrides ChoosePasswordMode: with both set, the dialog asks for the
// existing password. Activation, OK and close each evaluate this afresh, so the two flags must
// stay unchanged while the dialog is open.
bool TPasswordDlgPersonal::ChooseMode() {
    const research::DiverState& diver = research::State().Diver;
    return diver.ChoosePasswordMode && !diver.ReenterStoredPassword;
}

void TPasswordDlgPersonal::FormActivate(vcl::TObject*) {
    research::DiverState& diver = research::State().Diver;
    // Answers from an earlier use are dropped first, so that a cancelled or empty entry cannot
    // pass for a typed one.
    Password.SetText("");
    diver.TypedPersonalPassword.clear();
    research::ClearTypedText(diver.EnteredPersonalPassword);
    if (ChooseMode()) {
        SetCaption(Slots("Scegli una password personale", "Choose a new personal password",
                         "Choisissez un mot de passe personnel"));
        // The VCL splits a hint at the bar: the part before it is the pop-up, the part after it
        // the longer text.
        SetHint(
            Slots("Scegli, se lo desideri, una tua password personale|Scegli una password personale per non "
                  "permettere ad altri di consultare i tuoi dati oppure premi il pulsante \"Annulla\"",
                  "Choose, if you want , a new personal password|Confirm it or delete with\"Delete\"",
                  "Choisissez, si vous le souhaitez, votre mot de passe personnel|Choississez un mot de passe "
                  "personnel afin d'empecher les autres de consulter vos données ou cliquez sur Annulez\""));
    } else {
        SetCaption(Slots("Digita la password personale", "Insert your personal password",
                         "Insérez votre mot de passe personnel"));
        SetHint(
            Slots("Digita qui la tua password personale|Digita la password personale che hai scelto all'inizio "
                  "della sessione di raccolta dati",
                  "Insert here your personal password|Insert the personal password",
                  "Insérez ici votre mot de passe personnel|Insérez le mot de passe personnel que vous avez "
                  "choisi au début de la session de récolte des données"));
    }
    const std::string name = CurrentDisplayName();
    Label1.SetCaption(Pick(Text3{"Sub " + name, "Diver " + name, "Plongeur " + name}));
    diver.PasswordDialogCancelled = false;
    // SetFocus raises an exception in the VCL on a disabled or hidden control.
    if (Password.Enabled() && Password.Visible() && !Password.ReadOnly())
        Password.SetFocus();
}

void TPasswordDlgPersonal::OKBtnClick(vcl::TObject*) {
    std::string typed = Password.Text();
    // Both answers stay empty as activation left them. When choosing, the close handler turns that
    // into no password.
    if (typed.empty())
        return;
    research::DiverState& diver = research::State().Diver;
    // A new password is kept only as its hash; a password to check waits, as typed, for its user's verification.
    if (ChooseMode()) {
        diver.TypedPersonalPassword = research::HashPersonalPassword(typed);
    } else {
        // The previous text is cleared before it is replaced, and the local copy once it has been
        // handed over.
        research::ClearTypedText(diver.EnteredPersonalPassword);
        diver.EnteredPersonalPassword = typed;
        research::ClearTypedText(typed);
    }
}

void TPasswordDlgPersonal::CancelBtnClick(vcl::TObject*) {
    // Escape arrives here as well, since the button is the dialog's cancel button. The flag lets
    // the caller tell a cancelled dialog from an OK with nothing typed.
    research::State().Diver.PasswordDialogCancelled = true;
}

void TPasswordDlgPersonal::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    research::DiverState& diver = research::State().Diver;
    if (ChooseMode()) {
        // The button's handler has already run, so a hash here means that OK accepted a new
        // password. Only then is the user warned that forgetting it means entering the data again,
        // and the password button hidden.
        if (!diver.TypedPersonalPassword.empty()) {
            const std::string name = CurrentDisplayName();
            ShowInformation(Slots(
                "I dati del sub " + name +
                    " potranno essere letti e modificati solo introducendo la password appena digitata!\n\nSe si "
                    "dimentica questa password occorrerà reinserire tutti i dati.",
                "The diver data's " + name +
                    " could be read and be modified if you introduce the password!\n\nIf you forget your password "
                    "you must introduce again all the data.",
                "Les données du plongeur " + name +
                    " pourront etre lues et modifiées seulement après avoir inséré le mot de passe!\n\nSi vous avez "
                    "oublié ce mot de passe il vous faudra réinsérer toutes les données."));
            if (research::DiverDialog().SetPasswordButtonVisible)
                research::DiverDialog().SetPasswordButtonVisible(false);
            else
                NoWindowInstalled("SpeedButtonPassword.Visible false");
        } else {
            // Reached after Cancel or an empty OK: the state then explicitly records that the
            // diver has no password.
            diver.TypedPersonalPassword = research::kNoPersonalPassword;
        }
    }
    // In both modes the edit field is emptied, so the typed password does not remain in the form
    // after it closes.
    Password.SetText("");
}

}  // namespace research
