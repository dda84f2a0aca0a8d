// The session window's print, instruction and maintenance commands that end in an operation of the research
// records (research/session/SessionPrintCommands.h, MaintenanceCommands.h, SessionDeletion.h, SessionSending.h).
#include "research/closing/SessionSending.h"
#include "research/session/MaintenanceCommands.h"
#include "research/session/ResearchServices.h"
#include "research/session/SessionDeletion.h"
#include "research/session/SessionPrintCommands.h"
#include "research/windows/EmailClientDialogForm.h"
#include "research/windows/SubForm.h"

namespace research {

// Every closure stored here holds this window and a pointer to one of its member functions, so the
// menu items must not fire once the window is gone. A new command handled in this file needs its
// own line in the list below.
void TSubForm::WireCommands() {
    const auto wire = [this](vcl::TMenuItem& item, void (TSubForm::*handler)(vcl::TObject*)) {
        // The handler is captured by value, so the stored closure does not depend on the local
        // helper after this method returns.
        item.OnClick = [this, handler](vcl::TObject* Sender) { (this->*handler)(Sender); };
    };
    wire(Elencodeiprofilidimmersione1, &TSubForm::Elencodeiprofilidimmersione1Click);
    wire(Installazionedelconvertitore1, &TSubForm::Installazionedelconvertitore1Click);
    wire(InvioAutomatico, &TSubForm::InvioAutomaticoClick);
    wire(Eliminazionedellasessioneincorso1, &TSubForm::Eliminazionedellasessioneincorso1Click);
    wire(Recuperodatitramiteassistenza1, &TSubForm::Recuperodatitramiteassistenza1Click);
    wire(KELBenthica1, &TSubForm::KELBenthica1Click);
    wire(Modulipericentridimmersione1, &TSubForm::Modulipericentridimmersione1Click);
    wire(NORVEMModulidEsame1, &TSubForm::NORVEMModulidEsame1Click);
    wire(NORVEMlibrettodellepelagor1, &TSubForm::NORVEMlibrettodellepelagor1Click);
    wire(CompilareModuli, &TSubForm::CompilareModuliClick);
    wire(ProgrammareImmersione, &TSubForm::ProgrammareImmersioneClick);
    wire(IntrodurreFiles, &TSubForm::IntrodurreFilesClick);
    wire(IstruzioniKEL, &TSubForm::IstruzioniKELClick);
    wire(Modificadeltitolaredeidati1, &TSubForm::Modificadeltitolaredeidati1Click);
}

// A true result goes straight on to Esci2Click with the same Sender, as if that item had been
// clicked; false leaves the window as it is.
void TSubForm::Elencodeiprofilidimmersione1Click(vcl::TObject* Sender) {
    if (research::AskRestoreStandardProfiles())
        Esci2Click(Sender);
}

void TSubForm::Installazionedelconvertitore1Click(vcl::TObject*) {
    research::InstallConverter();
}

// The question comes first and the pointer test second, so the answer is asked for even when the
// settings window does not exist; then there is simply nothing to show.
void TSubForm::InvioAutomaticoClick(vcl::TObject*) {
    // The settings window is shown without waiting for it.
    if (research::AskEnableAutomaticSending() && EmailClientDialogForm)
        EmailClientDialogForm->Show();
}

// A false result stops here, before the window is closed or the program asked to quit, so a
// deletion that did not happen leaves the user where he was.
void TSubForm::Eliminazionedellasessioneincorso1Click(vcl::TObject*) {
    if (!research::DeleteCurrentSession())
        return;
    Close();
    // The hook may be unset, and then only the window closes.
    if (QuitProgramHook())
        QuitProgramHook()();
}

// Unlike the deletion above, nothing follows the call, so any closing of the window is left to the
// function that receives it.
void TSubForm::Recuperodatitramiteassistenza1Click(vcl::TObject*) {
    DeleteSessionForAssistance(this);
}

// The index is negative when no diver is selected. With row 2 selected the call gets true and the
// text of the third row; without a selection it gets false and no name. The next three print
// commands follow the same rule and differ only in the set of forms.
void TSubForm::KELBenthica1Click(vcl::TObject*) {
    const int i = CheckListBoxSub.ItemIndex();
    // The sign of the index is tested before the list is read, since a negative index names no
    // row.
    research::PrintPaperForms(research::PaperForms::ResearchForm, i >= 0, i >= 0 ? CheckListBoxSub.Items()[i] : "");
}

void TSubForm::Modulipericentridimmersione1Click(vcl::TObject*) {
    const int i = CheckListBoxSub.ItemIndex();
    research::PrintPaperForms(research::PaperForms::DiveCentreForms, i >= 0, i >= 0 ? CheckListBoxSub.Items()[i] : "");
}

void TSubForm::NORVEMModulidEsame1Click(vcl::TObject*) {
    const int i = CheckListBoxSub.ItemIndex();
    research::PrintPaperForms(research::PaperForms::OldFederationForms, i >= 0,
                              i >= 0 ? CheckListBoxSub.Items()[i] : "");
}

void TSubForm::NORVEMlibrettodellepelagor1Click(vcl::TObject*) {
    const int i = CheckListBoxSub.ItemIndex();
    research::PrintPaperForms(research::PaperForms::FederationForms2005, i >= 0,
                              i >= 0 ? CheckListBoxSub.Items()[i] : "");
}

// The four instruction commands differ only in their topic and do not look at the selected diver.
void TSubForm::CompilareModuliClick(vcl::TObject*) {
    research::ShowInstructions(research::InstructionTopic::FillingTheForms);
}

void TSubForm::ProgrammareImmersioneClick(vcl::TObject*) {
    research::ShowInstructions(research::InstructionTopic::ValidatingADive);
}

void TSubForm::IntrodurreFilesClick(vcl::TObject*) {
    research::ShowInstructions(research::InstructionTopic::ComputerAndDopplerFiles);
}

void TSubForm::IstruzioniKELClick(vcl::TObject*) {
    research::ShowInstructions(research::InstructionTopic::KelInstructions);
}

void TSubForm::Modificadeltitolaredeidati1Click(vcl::TObject*) {
    research::EditDataController();
}

}  // namespace research
