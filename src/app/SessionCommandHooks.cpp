/*
 * Connects the session window's commands to the printers, windows and settings of the application
 * by filling hook objects that the research code owns, so that code need not know the application.
 * Installation has to come before the commands are used. The controller's text goes out through
 * EditControllerInModulForm for correction, and a block handed to SetControllerBlock lands in the
 * same state field that BuildPrivacyControllerBlock fills.
 */
#include "app/SessionCommandHooks.h"

#include "app/AppState.h"
#include "app/FrameSettings.h"
#include "app/Main.h"
#include "app/Privacy.h"
#include "app/SystemSurvey.h"
#include "common/Language.h"
#include "printing/Declarations.h"
#include "printing/PaperForms.h"
#include "research/closing/ClosingHooks.h"
#include "research/session/SessionDeletion.h"
#include "research/session/SessionPrintCommands.h"
#include "research/windows/SubForm.h"
#include "vcl/Clipbrd.h"
#include "vcl/StdCtrls.h"

using namespace common;
using namespace research;

namespace app {

// There is no way to cancel: however the window is closed, the text it then holds is returned.
// Without the window the paragraphs come back unchanged.
std::vector<std::string> EditControllerInModulForm(const std::vector<std::string>& paragraphs) {
    if (!ModulForm)
        return paragraphs;
    TModulForm& form = *ModulForm;
    vcl::TRichEdit& edit = form.RichEditText;
    // The width and font are remembered before the changes below, since the same window serves
    // other texts too.
    const int width = form.Width();
    const std::string fontName = edit.Font().Name();
    const int fontSize = edit.Font().Size();
    form.SetWidth(770);
    form.SetPosition(vcl::poScreenCenter);
    edit.SetWordWrap(false);
    edit.Lines().Clear();
    for (const std::string& p : paragraphs)
        edit.Lines().Add(p);
    edit.Font().SetName("Times New Roman");
    edit.Font().SetSize(10);
    edit.SetWordWrap(true);
    form.SetCaption(Slots("Anteprima dei dati identificativi del titolare del trattamento dei dati personali",
                          "Preview of the data identified you of the holder of the treatment of the personal data",
                          "Aperçu des données identificatives du titulaire du traitement des données personnelles"));
    // Has to be set before ShowModal, because the window copies it to its button when it is
    // activated.
    app::State().Frame.ModulButtonCaption =
        Slots("Conferma questi dati solo dopo averli attentamente verificati e corretti",
              "Confirmation these data only after to have carefully verified them and correct",
              "Confirmez ces données seulement après les avoir attentivement vérifiées et corrigées");
    form.ShowModal();
    // The text is taken while the editing layout still stands; word wrap, width and font are
    // changed only afterwards.
    std::vector<std::string> edited = edit.Lines().Lines();
    edit.SetWordWrap(false);
    form.SetWidth(width);
    edit.Font().SetName(fontName);
    edit.Font().SetSize(fontSize);
    return edited;
}

void InstallSessionCommandHooks() {
    research::SessionPrintHooks& print = research::PrintHooks();
    print.PrintResearchForm = printing::PrintResearchForm;
    print.PrintDiveCentreForms = printing::PrintDiveCentreForms;
    print.PrintFederationDiveForms2005 = printing::PrintFederationDiveForms2005;
    print.PrintOldFederationDiveForms = printing::PrintOldFederationDiveForms;
    print.SetPreprintedForms = [](bool preprinted) { printing::PrintRun().PrintOnPreprintedForms = preprinted; };
    print.EditControllerText = EditControllerInModulForm;
    print.SetControllerBlock = [](const std::array<std::string, 4>& block) {
        app::State().Frame.DataControllerBlock = block;
    };
    research::ClosingHooks().FindLogbookConverter = app::FindLogbookConverter;
    research::ClosingHooks().SetClipboardText = [](const std::string& text) { vcl::Clipboard().SetAsText(text); };
    // The address is looked up once, at installation.
    research::DeletionSettings().SupportSite = app::WebPageAddress(app::WebPage::SupportSite);
    // The main toolbar's send button shows while closed sessions wait to be sent, as the session window decides.
    SendButtonHook() = [](bool visible) {
        // Tested at each call, so the hook can be installed before the main window exists; a call
        // made without the window is dropped, not remembered.
        if (MainForm)
            MainForm->ToolButton23.SetVisible(visible);
    };
}

// Assigning newly built objects clears the print hooks and returns the deletion settings to their
// defaults in one step, so a member added to either type needs no line here.
void UninstallSessionCommandHooks() {
    research::PrintHooks() = research::SessionPrintHooks();
    research::DeletionSettings() = research::SessionDeletionSettings();
    SendButtonHook() = nullptr;
}

}  // namespace app
