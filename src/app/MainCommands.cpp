// The commands of the frame's menus, tool bar and action list, and its close.
#include "app/About.h"
#include "app/ChartPens.h"
#include "app/DecompressionTables.h"
#include "app/FrameSettings.h"
#include "app/Main.h"
#include "app/Options.h"
#include "app/Shutdown.h"
#include "app/TextForm.h"
#include "common/Introduction.h"
#include "common/Language.h"
#include "common/PressureUnits.h"
#include "common/UnsetHooks.h"
#include "profile/methods/DecoMethods.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/MethodConstantsCheck.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/tracing/CameraForm.h"
#include "research/session/ResearchServices.h"
#include "research/windows/SubForm.h"
#include "vcl/Clipbrd.h"
#include "vcl/Exceptions.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Printers.h"

using namespace common;
using namespace profile;
using namespace research;

namespace app {

namespace {

// While fast help is on, a command shows its help topic instead of running (and fast help goes off).
bool FastHelpShown(const app::ApplicationState& s, int topic) {
    if (!s.Shared.OptionFlags.FastHelpOn)
        return false;
    ShowFastHelp(topic);
    return true;
}

// Runs `work` when the scope ends, however it ends.
template <class F>
struct AtExit {
    F work;
    ~AtExit() { work(); }
};
template <class F>
AtExit(F) -> AtExit<F>;

TMDIChild* ActiveProfileWindow(const vcl::TForm& frame) {
    return dynamic_cast<TMDIChild*>(frame.ActiveMDIChild());
}

// The one-line input dialog with the caller's texts and proposal; gives what is in the field when it closes.
std::string AskOneLine(const std::string& caption, const std::string& label1, const std::string& label2,
                       const std::string& proposal) {
    if (!IntroductionForm)
        return proposal;
    TIntroductionForm& form = *IntroductionForm;
    form.SetCaption(caption);
    form.Label1.SetCaption(label1);
    form.Label2.SetCaption(label2);
    form.Edit.SetText(proposal);
    form.ShowModal();
    return IntroductionForm ? IntroductionForm->Edit.Text() : proposal;
}

}  // namespace

void TMainForm::FileExit1Execute(vcl::TObject*) {
    if (FastHelpShown(AppState, 18))
        return;
    Close();
}

void TMainForm::Contents1Click(vcl::TObject*) {
    if (FastHelpShown(AppState, 31))
        return;
    vcl::Application().HelpCommand(vcl::HELP_CONTENTS, 0);
}

void TMainForm::TopicSearch1Click(vcl::TObject*) {
    if (FastHelpShown(AppState, 32))
        return;
    vcl::Application().HelpCommand(vcl::HELP_CONTENTS, 0);
}

void TMainForm::HelponHelp2Click(vcl::TObject*) {
    if (FastHelpShown(AppState, 33))
        return;
    vcl::Application().HelpCommand(vcl::HELP_CONTENTS, 0);
}

void TMainForm::GuidaRapida1Click(vcl::TObject*) {
    Shared.OptionFlags.FastHelpOn = !Shared.OptionFlags.FastHelpOn;
    if (Shared.OptionFlags.FastHelpOn) {
        ToolButton16.SetHint(Slots("Disabilita la Guida Rapida|Disabilita la modalità Guida Rapida",
                                   "Disable Fast Help|Disable Fast Help",
                                   "Désactivez le Guide Rapide|Désactivez le mode Guide Rapide"));
    } else {
        ToolButton16.SetHint(Slots("Abilita la Guida Rapida", "Enable Fast Help", "Activez la Guide Rapide"));
    }
    ToolButton16.SetDown(Shared.OptionFlags.FastHelpOn);
}

void TMainForm::HelpAbout1Execute(vcl::TObject*) {
    // The About command makes its own fast-help test (topic 34).
    AboutCommand();
}

void TMainForm::Aggiornamenti1Click(vcl::TObject*) {
    OfferProgramUpdate();
}

void TMainForm::FilePrintExecute(vcl::TObject*) {
    if (FastHelpShown(AppState, 14))
        return;
    TMDIChild* child = ActiveProfileWindow(*this);
    if (!child || !TextForm)
        return;
    // The preview may run ticks that close the profile window: only its caption is used afterwards.
    const std::string caption = child->Caption();
    child->WritePrintedFiles();
    // The report view loads the report (written again when it is missing) into the text viewer.
    // Only a loaded profile's report can be written again; a new one has none until its tracing saves it.
    if (!LoadReportForPrinting(child->IsLoaded() ? child->Profile.get() : nullptr, caption))
        return;
    // The preview shows the lines as the page takes them, none running off at the right.
    vcl::TStringList onPage;
    for (const std::string& line : ReportPageLines(TextForm->RichEditText))
        onPage.Add(line);
    TextForm->RichEditText.Lines().Assign(onPage);
    // The preview offers no save or print of its own.
    TextForm->PopupMenuText.SetAutoPopup(false);
    AtExit popupBack{[] {
        if (TextForm)
            TextForm->PopupMenuText.SetAutoPopup(true);
    }};
    TextForm->SetCaption(Slots("Anteprima del testo pronto per essere stampato", "Preview report, ready to print",
                               "Apperçu du texte avant impression"));
    TextForm->ShowModal();
    if (!TextForm)
        return;
    const std::string& printFile = Shared.ProgramPaths.PrintTextFile;
    if (!TextForm->RichEditText.SaveToFile(printFile))
        throw vcl::Exception("Cannot create file \"" + printFile + "\"");
    if (!PrintDialog.Execute())
        return;
    if (Shared.OptionFlags.PrintThroughShell) {
        // The report and its chart are one print: into a file chosen in the print dialog both go, one after the
        // other, and without a printer the file is asked for once.
        vcl::PrintJobScope job;
        vcl::GetLauncher().PrintFile(Shared.ProgramPaths.PrintTextFile);
        // The profile window names its bitmap apart from a same-named profile's of another folder.
        const std::string chart =
            Shared.OptionFlags.PerUserStorage
                ? ProfileBitmapPath(caption)
                : Shared.ProgramPaths.ProgramFolder + vcl::ExtractFileName(vcl::ChangeFileExt(caption, ".bmp"));
        if (vcl::FileExists(chart))
            vcl::GetLauncher().PrintFile(chart);
        job.End();
    } else {
        PrintReportText(TextForm->RichEditText);
    }
}

void TMainForm::FilePrintSetupExecute(vcl::TObject*) {
    if (FastHelpShown(AppState, 15))
        return;
    PrintSetupDialog.Execute();
}

void TMainForm::ToolButton20Click(vcl::TObject* Sender) {
    if (TMDIChild* child = ActiveProfileWindow(*this))
        child->MostraglielementiActionExecute(Sender);
}

void TMainForm::ToolButton22Click(vcl::TObject* Sender) {
    if (TMDIChild* child = ActiveProfileWindow(*this))
        child->MostrailrapportoActionExecute(Sender);
}

void TMainForm::FileClose1Execute(vcl::TObject*) {
    if (FastHelpShown(AppState, 13))
        return;
    TMDIChild* child = ActiveProfileWindow(*this);
    if (!child)
        return;
    child->Close();
    if (Shared.OptionFlags.PreviousDiveSet)
        ResetPreviousDive(PreferencesForm);
    Profile.PlannedDiveMode = false;
}

void TMainForm::FileMetodsExecute(vcl::TObject*) {
    if (FastHelpShown(AppState, 16))
        return;
    ApplyPressureUnit();
    AskCheckMethodConstants(this);
}

void TMainForm::FileOptionsExecute(vcl::TObject*) {
    if (FastHelpShown(AppState, 17))
        return;
    if (OptionsForm)
        OptionsForm->Show();
}

void TMainForm::FileTablesExecute(vcl::TObject*) {
    if (FastHelpShown(AppState, 54))
        return;
    ShowDecompressionTables(this);
}

void TMainForm::FileFormsExecute(vcl::TObject*) {
    if (FastHelpShown(AppState, 55))
        return;
    Research.ResumedSessionName.clear();
    ElencoAltreSessioni others;
    others.OfferResume();
    Research.FormsCommandRunning = true;
    AtExit notRunning{[this] { Research.FormsCommandRunning = false; }};
    GestisciModuli(this);
}

void TMainForm::FormDblClick(vcl::TObject*) {
    if (Shared.DiagnosticMode && CameraForm)
        CameraForm->ShowModal();
}

void TMainForm::ToolButton23Click(vcl::TObject*) {
    SendDataToCentre(this);
}

void TMainForm::ChiusuraForzata1Click(vcl::TObject*) {
    if (FastHelpShown(AppState, 36))
        return;
    DeleteSessionForAssistance(SubForm);
}

void TMainForm::DomandeFrequenti1Click(vcl::TObject*) {
    OpenWebPage(static_cast<int>(app::WebPage::FrequentQuestions));
}

void TMainForm::ProblemiRiscontrati1Click(vcl::TObject*) {
    OpenWebPage(static_cast<int>(app::WebPage::ProblemReport));
}

void TMainForm::SitoWebSupporto1Click(vcl::TObject*) {
    OpenWebPage(static_cast<int>(app::WebPage::SupportSite));
}

void TMainForm::OpenWebPage(int page) {
    if (!AskQuestion(Slots("Sei connesso ad internet?", "Are you online?", "Etes-vous connecté à internet?")))
        return;
    const std::string address = app::WebPageAddress(static_cast<app::WebPage>(page));
    Frame.Requests.ExternalPageOpened = true;
    vcl::GetLauncher().OpenUrl(address);
    // Where the browser may not come up by itself, the address is offered on the clipboard.
    const shared::WindowsVersionFlags& w = Shared.WindowsVersionFlags;
    if (w.OnWindows10 || w.OnWindows81 || w.OnWindows8) {
        vcl::Clipboard().SetAsText(address);
        ShowInformation(
            Slots("Se la pagina internet non comparirà entro pochi secondi puoi inserire nel browser "
                  "l'indirizzo:\n\n" +
                      address + " (Questo indirizzo è stato copiato negli appunti).",
                  "If the Web page will not appear within a few seconds you can enter in the browser "
                  "the address :\n\n" +
                      address + " (This address has been copied in the notes).",
                  "Si la page Web n'apparaîtra pas dans quelques secondes vous pouvez entrer dans le "
                  "navigateur l'adresse :\n\n" +
                      address + "(L'adresse a été copié dans le bloc notes)."));
        Frame.Requests.CloseRequested = true;
    }
}

void TMainForm::ModificaOperatoreClick(vcl::TObject*) {
    const std::string old = Research.OperatorCode;
    if (AskQuestion(Slots("Il codice identificativo dell'operatore \"" + old + "\" è corretto?",
                          "The operator code \"" + old + "\" is correct?",
                          "Le code de l'operateur \"" + old + "\" est il correct?")))
        return;
    const std::string caption = Slots("Modifica del codice identificativo dell'operatore", "Change the researcher code",
                                      "Modification du code du chercheur");
    const std::string label1 = Slots("Modifica il codice identificativo dell'operatore", "Change the researcher code",
                                     "Modifie le code du chercheur");
    const std::string label2 = Slots("e poi premi il pulsante.", "and press the button.", "et cliquez sur le bouton.");
    const std::string code = app::CleanOperatorCode(AskOneLine(caption, label1, label2, old));
    if (code == old)
        return;
    if (!app::IsValidOperatorCode(code)) {
        ShowInformation(Slots("Il nuovo codice identificativo digitato \"" + code + "\" non è corretto.",
                              "The new operator code \"" + code + "\" is not correct.",
                              "Le nouveau code de l'operateur \"" + code + "\" ce n'est pas correct."));
        return;
    }
    if (!AskQuestion(Slots("Il nuovo codice identificativo digitato \"" + code + "\" è corretto?",
                           "The new operator code \"" + code + "\" is correct?",
                           "Le nouveau code de l'operateur \"" + code + "\" c'est correct?")))
        return;
    // A code that did not reach the settings would be lost at the restart: keep the old one and go on.
    if (!app::SaveOperatorCode(AppState, code)) {
        ShowInformation(Slots("Non è stato possibile registrare il nuovo codice identificativo \"" + code +
                                  "\": il programma continua con il codice \"" + old + "\".",
                              "The new operator code \"" + code +
                                  "\" could not be saved: the program goes on with "
                                  "the code \"" +
                                  old + "\".",
                              "Le nouveau code de l'operateur \"" + code +
                                  "\" n'a pas pu être enregistré: le "
                                  "programme continue avec le code \"" +
                                  old + "\"."));
        return;
    }
    Research.OperatorCode = code;
    ShowInformation(Slots("Il programma verrà ora chiuso automaticamente.\n\nOccorrerà poi riavviarlo.",
                          "The program will be closed.\n\nIt will be necessary restart it.",
                          "Le programme se fermera automatiquement.\n\nIl faudra ensuite le redémarrer."));
    Frame.Requests.CloseRequested = true;
}

void TMainForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    app::DeleteListedTempFiles(AppState);
    app::DeletePrintTempFiles(AppState);
    // Last first; each profile window deletes its own report and chart files.
    for (int i = MDIChildCount() - 1; i >= 0; --i) {
        if (auto* child = dynamic_cast<TMDIChild*>(MDIChildren(i)))
            child->Close();
    }
    app::DeleteSaturationStateFile(AppState);
    app::ClearReopenList(AppState);
    app::DeleteSeriesStateFile(AppState);
}

void TMainForm::FormDestroy(vcl::TObject*) {
    FreeChartPens();
}

}  // namespace app
