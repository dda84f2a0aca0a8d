/*
 * Asks the operator for an e-mail address and an SMTP host to send the collected data with. The
 * constructor lays out the controls and connects the events, FormShow fills the fields from the
 * stored settings, and closing hands the entered texts to FinishSenderSettings. The OK button only
 * closes the window, so every way of closing takes the same path and there is no separate cancel.
 */
#include "research/windows/EmailClientDialogForm.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/closing/EmailJobs.h"
#include "research/records/ResearchState.h"

using namespace common;

namespace research {

vcl::LazyForm<TEmailClientDialogForm> EmailClientDialogForm;

TEmailClientDialogForm::TEmailClientDialogForm() {
    const research::SessionClosingState& c = research::State().Closing;
    SetName("EmailClientDialogForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(472);
    SetClientHeight(93);
    SetShowHint(true);
    Font().SetName("Tahoma");
    Font().SetSize(8);
    SetCaption(Pick(Text3{"Informazioni per l'invio automatico via internet dei dati",
                          "Informations about to send the data by internet",
                          "Informations concernantl'envoi des données par internet"}));
    SetHint(
        Pick(Text3{"Inserire le informazioni necessarie per l'invio automatico via internet dei dati raccolti",
                   "Insert the necessary informations in order to  send automatically the data by internet",
                   "Insérer les informations nécessaires à l'envoi automatique des données récoltées par internet"}));

    Label1.SetName("Label1");
    Label1.SetBounds(24, 8, 200, 13);
    Label1.SetCaption(
        Pick(Text3{"Proprio indirizzo di posta elettronica", "Your e-mail address", "Votre adresse e-mail"}));
    Edit1.SetName("Edit1");
    Edit1.SetBounds(22, 29, 206, 21);
    Edit1.SetShowHint(true);
    Edit1.SetHint(
        Pick(Text3{"Indirizzo di posta elettronica|Digitare il proprio indirizzo di posta elettronica "
                   "(comparirà come mittente nel messaggio che verrà inviato)",
                   "E-mail address|Insert here your e-mail address (it will appear as address of the sender)",
                   "Adresse e-mail|Insérez votre adresse e-mail (elle apparaitra comme expéditeur dans le "
                   "message qui sera envoyé)"}));
    Label2.SetName("Label2");
    Label2.SetBounds(250, 8, 200, 13);
    Label2.SetCaption(Pick(
        Text3{"Server Host SMTP del proprio ISP", "Server Host SMTP of your ISP", "Server Host SMTP de votre FAI"}));
    ComboBox1.SetName("ComboBox1");
    ComboBox1.SetBounds(250, 29, 206, 21);
    // This style allows free typing, so the two hosts added below are suggestions and do not limit
    // the entry.
    ComboBox1.SetStyle(vcl::csDropDown);
    ComboBox1.SetShowHint(true);
    ComboBox1.Items().Add(c.SmtpHostA);
    ComboBox1.Items().Add(c.SmtpHostB);
    // The example hosts are copied into the hint here, so a later change of the closing state does
    // not alter it. The French text quotes its own example host.
    ComboBox1.SetHint(Pick(Text3{
        "Nome del server Host SMTP|Digitare o selezionare il corretto nome del server Host SMTP del proprio Internet "
        "Service Provider (esempio: " +
            c.SmtpHostA + ")",
        "Server Host SMTP of your ISP|Insert the name of the Host SMTP server of your Internet Service Provider (for "
        "instance: " +
            c.SmtpHostA + ")",
        "Nom du serveur Host SMTP|Insérer ou sélectionner le nom correct du serveur Host SMTP de votre Fournisseur "
        "d'Accés Internet (exemple: " +
            c.SmtpHostFrench + ")"}));
    OKButton.SetName("OKButton");
    OKButton.SetCaption("OK");
    OKButton.SetBounds(199, 61, 75, 25);

    // The handlers capture this form, so they are valid only as long as it lives.
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OKButton.OnClick = [this](vcl::TObject* Sender) { OKButtonClick(Sender); };
}

// Filled when shown, not at every activation: what the operator typed survives a visit to another window.
void TEmailClientDialogForm::FormShow(vcl::TObject*) {
    // The settings are read into the closing state first; the fields below are then filled from
    // that state.
    research::ReadEmailInfo();
    const research::SessionClosingState& c = research::State().Closing;
    // In VCL an edit's caption and text are the same content, so what is set here is what Text
    // returns in FormClose.
    Edit1.SetCaption(c.SenderAddress);
    ComboBox1.SetCaption(c.SenderSmtpHost);
    // The upload program needs no SMTP host.
    const bool upload = shared::State().OptionFlags.FtpUploadSending;
    Label2.SetEnabled(!upload);
    // A disabled box still holds the stored host, so closing passes it on unchanged in upload
    // mode.
    ComboBox1.SetEnabled(!upload);
}

void TEmailClientDialogForm::OKButtonClick(vcl::TObject*) {
    // Nothing is stored here; Close raises OnClose, and FormClose does the work.
    Close();
}

void TEmailClientDialogForm::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
    // Hiding instead of freeing keeps the form and its controls alive, so their texts can still be
    // read below and the form can be shown again.
    Action = vcl::caHide;
    Hide();
    research::FinishSenderSettings(Edit1.Text(), ComboBox1.Text());
}

}  // namespace research
