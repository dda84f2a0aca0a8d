#include "app/AllWindows.h"

#include <functional>
#include <utility>

#include "app/About.h"
#include "app/Activation.h"
#include "app/AppState.h"
#include "app/ChartPens.h"
#include "app/DebugForm.h"
#include "app/DivePageWindows.h"
#include "app/DiverDialogWiring.h"
#include "app/FileNew.h"
#include "app/Languages.h"
#include "app/Main.h"
#include "app/Options.h"
#include "app/Privacy.h"
#include "app/ProgramPathFile.h"
#include "app/ProgressBar.h"
#include "app/SessionCommandHooks.h"
#include "app/StartBox.h"
#include "app/SurveyHooks.h"
#include "app/SystemSurvey.h"
#include "app/TextForm.h"
#include "app/WaitForm.h"
#include "common/BufferForms.h"
#include "common/DateCheck.h"
#include "common/DialogFilters.h"
#include "common/Introduction.h"
#include "common/Language.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7Header.h"
#include "import/divelog/DiveLogImport.h"
#include "import/profiles/SmartTrakConversion.h"
#include "import/roads/AtmosphericPressurePrompt.h"
#include "import/roads/DiveFormServices.h"
#include "import/roads/EnrolmentServices.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/windows/DL7Form.h"
#include "import/windows/GraficFormDL7.h"
#include "import/windows/SelectForm.h"
#include "import/windows/SmartTrakTextWriter.h"
#include "import/windows/TextLineDialog.h"
#include "import/xml/XmlDialects.h"
#include "observations/Checklist.h"
#include "observations/Chooser.h"
#include "observations/DivingCentre.h"
#include "observations/Location.h"
#include "observations/ObservationState.h"
#include "observations/SurveyState.h"
#include "observations/SurveyXml.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DivingForm.h"
#include "observations/windows/DopplerForm.h"
#include "observations/windows/FotoForm.h"
#include "observations/windows/ImageForm1.h"
#include "observations/windows/LegendForm.h"
#include "observations/windows/LocalForm.h"
#include "observations/windows/MemoForm.h"
#include "observations/windows/OrgForm.h"
#include "observations/windows/RelievForm.h"
#include "printing/Declarations.h"
#include "printing/DiveSite.h"
#include "printing/PaperForms.h"
#include "printing/SavedSites.h"
#include "printing/windows/PageDrawer.h"
#include "printing/windows/PointForm.h"
#include "profile/computation/DecoStops.h"
#include "profile/methods/InitialTensionsEditor.h"
#include "profile/windows/CalCosForm.h"
#include "profile/windows/ConvertkForm.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/MethodConstantsWindows.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "profile/windows/charts/TensionsForm.h"
#include "profile/windows/tracing/CameraForm.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/WatchForm.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/SessionExport.h"
#include "research/closing/SessionMaintenance.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DayFormState.h"
#include "research/forms/DiveListHooks.h"
#include "research/forms/DiveSiteDialogs.h"
#include "research/forms/ModuloImmersione.h"
#include "research/pdfforms/EnrolmentImport.h"
#include "research/pdfforms/EnrolmentWriter.h"
#include "research/planning/DiverSelection.h"
#include "research/planning/SessionPlanning.h"
#include "research/records/LineScrambler.h"
#include "research/records/ResearchState.h"
#include "research/session/ElencoAltreSessioni.h"
#include "research/session/MaintenanceCommands.h"
#include "research/session/ResearchServices.h"
#include "research/session/SessionCheck.h"
#include "research/session/Sessione.h"
#include "research/windows/EmailClientDialogForm.h"
#include "research/windows/EnrolmentPasswordPrompt.h"
#include "research/windows/SessionForm1.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/DiverDialogTexts.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/PasswordDlgPersonal.h"
#include "research/windows/diver/RebForm.h"
#include "vcl/Colors.h"
#include "vcl/Rtf.h"

using namespace common;
using namespace profile;
using namespace imports;
using namespace research;
using namespace observations;
using namespace printing;

namespace app {

namespace {

// The dive-centre declarations in the preview window: the user reads and corrects them, then the text is saved
// as rich text in the font it showed (size 8 on paper for a release set small).
bool ShowDeclarationPreview(const std::vector<std::string>& lines, printing::PreviewFont font, bool smallOnPaper,
                            const std::string& rtfPath) {
    if (!ModulForm)
        return false;
    TModulForm& form = *ModulForm;
    form.SetCaption("Anteprima del testo pronto per essere stampato");
    app::State().Frame.ModulButtonCaption = "Stampa questo testo solo dopo averlo attentamente verificato e corretto";
    const int width = form.Width();
    form.SetWidth(770);
    form.SetPosition(vcl::poScreenCenter);
    vcl::TRichEdit& edit = form.RichEditText;
    edit.Lines().Clear();
    edit.SetWordWrap(true);
    for (const std::string& line : lines)
        edit.Lines().Add(line);
    if (font != printing::PreviewFont::Unchanged) {
        edit.Font().SetName("Times New Roman");
        edit.Font().SetSize(10);
        edit.Font().SetStyle(
            font == printing::PreviewFont::ConsentTimesBold10 ? static_cast<vcl::TFontStyles>(vcl::fsBold) : 0u);
    }
    form.ShowModal();
    if (smallOnPaper)
        edit.Font().SetSize(8);
    const bool saved =
        vcl::SaveRtfFile(rtfPath, edit.Lines(), vcl::RtfFont{edit.Font().Name(), 2 * edit.Font().Size()});
    edit.SetWordWrap(false);
    form.SetWidth(width);
    return saved;
}

// The general chooser dressed as the open-sessions list asks, for a parked session to resume.
std::string ChooseParkedSession(const research::SessionChooserRequest& request) {
    if (!ChoiseForm)
        return {};
    TChoiseForm& chooser = *ChoiseForm;
    chooser.ComboBox.Items().Clear();
    for (const std::string& item : request.Items)
        chooser.ComboBox.Items().Add(item);
    chooser.ComboBox.SetCharCase(vcl::ecUpperCase);
    chooser.SetWidth(request.Width);
    chooser.GroupBox.SetLeft(request.ButtonsLeft);
    chooser.SetPosition(vcl::poScreenCenter);
    chooser.Purpose = observations::ChooserPurpose::Session;
    chooser.SetCaption(request.Caption);
    chooser.SetHint(request.Hint);
    chooser.ComboBox.SetText(request.Text);
    chooser.ShowModal();
    return observations::Chooser().ChoiceResult;
}

// A saved dive site is chosen, refused or marked for deletion in the general chooser.
printing::SiteChooserAnswer ChooseSavedSite(const printing::SiteChooserRequest& request) {
    printing::SiteChooserAnswer answer;
    if (!ChoiseForm)
        return answer;
    TChoiseForm& chooser = *ChoiseForm;
    chooser.ComboBox.Items().Clear();
    for (const std::string& entry : request.Entries)
        chooser.ComboBox.Items().Add(entry);
    chooser.ComboBox.SetCharCase(vcl::ecNormal);
    chooser.SetWidth(request.Width);
    chooser.GroupBox.SetLeft(request.ButtonsLeft);
    chooser.SetPosition(vcl::poScreenCenter);
    chooser.Purpose = observations::ChooserPurpose::DiveSite;
    chooser.SetCaption(request.Caption);
    chooser.SetHint(request.Hint);
    chooser.ComboBox.SetText(request.Text);
    // Only OK takes a site: Escape and the close box refuse the saved sites as the refuse button does.
    observations::Chooser().SiteChoiceRefused = true;
    chooser.ShowModal();
    const observations::ChooserSlots& slots = observations::Chooser();
    answer.Result = slots.ChoiceResult;
    answer.Refused = slots.SiteChoiceRefused;
    // The chooser sorts its entries by their text: its position names the request's entry of the same text.
    if (slots.SiteToDelete >= 0 && slots.SiteToDelete < chooser.ComboBox.Items().Count()) {
        const std::string deleted = chooser.ComboBox.Items()[slots.SiteToDelete];
        for (std::size_t i = 0; i < request.Entries.size() && answer.DeletedEntry < 0; ++i)
            if (request.Entries[i] == deleted)
                answer.DeletedEntry = static_cast<int>(i);
    }
    return answer;
}

// The dive-site dialog's place is composed in the location chooser.
std::string ChooseDiveSitePlace() {
    if (!LocalForm)
        return {};
    observations::Location().ChooserMode = "FinestraPunto";
    observations::Location().LocationText.clear();
    LocalForm->ShowModal();
    return observations::Location().LocationText;
}

// The diver record binds the diving centres' window's eight controls to fields 119 to 126.
void DressDivingCentre(const std::vector<research::ControlBinding>& bindings) {
    if (!DivingForm)
        return;
    for (const research::ControlBinding& b : bindings) {
        vcl::TControl* control = nullptr;
        for (vcl::TControl* group : DivingForm->Controls())
            for (vcl::TControl* child : group->Controls())
                if (child->Name() == b.Control)
                    control = child;
        if (!control)
            continue;
        control->SetHint(b.Hint);
        control->SetShowHint(true);
        control->SetVisible(b.Visible);
        control->SetEnabled(!b.Disabled);
        if (b.WindowColour)
            control->SetColor(vcl::clWindow);
        if (auto* edit = dynamic_cast<vcl::TEdit*>(control))
            edit->SetCharCase(b.UpperCase ? vcl::ecUpperCase : vcl::ecNormal);
        else if (auto* combo = dynamic_cast<vcl::TComboBox*>(control))
            combo->SetCharCase(b.UpperCase ? vcl::ecUpperCase : vcl::ecNormal);
    }
}

// Windows that work through the frame's dialogs and commands are joined to them when they are built: they save,
// open and print (and set up the printer, those that can) through the frame's dialogs.
template <class T>
bool JoinFrameDialogs(T& form) {
    if (!MainForm)
        return false;
    form.SaveDialog = &MainForm->SaveDialog;
    form.OpenDialog = &MainForm->OpenDialog;
    form.PrintDialog = &MainForm->PrintDialog;
    if constexpr (requires { form.PrintSetupDialog; })
        form.PrintSetupDialog = &MainForm->PrintSetupDialog;
    return true;
}

void WireGraficFormPerc(TGraficFormPerc& form) {
    JoinFrameDialogs(form);
}

// The DL7 chart compares through File-Open, and reaches the survey window and the diver dialog through the frame.
void WireGraficFormDL7(TGraficFormDL7& form) {
    if (!JoinFrameDialogs(form))
        return;
    form.FileOpen = [] {
        if (MainForm)
            MainForm->FileOpen1Execute(MainForm);
    };
    form.SurveyDepthText = [] { return RelievForm ? RelievForm->ComboBoxProf.Text() : std::string(); };
    form.OpenSurvey = [] {
        if (PagesDlgMod)
            PagesDlgMod->SpeedButtonOssClick(PagesDlgMod);
    };
    form.DiveFormComment = [] { return PagesDlgMod ? PagesDlgMod->Dive.MemoCommento.Lines().Text() : std::string(); };
}

void WireTextForm(TTextForm& form) {
    JoinFrameDialogs(form);
}

// The method-constants chart starts from its second pen.
void WireCalCosForm(TCalCosForm& form) {
    if (JoinFrameDialogs(form) && ChartPens[1])
        form.StartPen = ChartPens[1].get();
}

// The survey chart shows its picture, not its memo, as every activation of the frame leaves it.
void WireGraficFormRileva(TGraficFormRileva& form) {
    form.ShowPictureNotMemo();
}

// The mixture box lists the mixtures; the About box, built after the start, shows what the start filled in.
void WirePreferencesForm(TPreferencesForm& form) {
    FillMixtureBox(form);
}

void WireAboutBox(TAboutBox& form) {
    if (app::Frame().StartupDone)
        FillAboutBox(form, app::State());
}

// The diver dialog's pages install their hooks when the dialog is built. Until then a dive or day form built
// elsewhere (an import) has no list mark, caption or control of the dialog to set: the dialog shows each form's
// state when it shows the form.
void QuietDiverDialogHooksUntilBuilt() {
    research::DiveList().SetSelectedDiveItem = [](bool, bool) {};
    research::DiveList().SetStartGroupCaption = [](const std::string&) {};
    research::DayPage().Bind = [](const std::vector<research::ControlBinding>&) {};
    research::DayPage().ShowTablesControls = [](bool, bool) {};
    research::DayPage().SetSelectedDayItem = [](bool, bool) {};
}

struct Slot {
    std::function<void()> create;
    std::function<void()> disarm;
    std::function<void()> free;
    std::function<void()> forget;
};

// A window is built when the program first uses it; freeing frees only the windows built.
template <class T, void (*Wire)(T&) = nullptr>
Slot SlotOf(vcl::LazyForm<T>& pointer) {
    return Slot{[&pointer] {
                    pointer.BuildOnFirstUse([](vcl::LazyForm<T>& form) {
                        T* built = vcl::Application().CreateForm(form);
                        if constexpr (Wire != nullptr)
                            Wire(*built);
                    });
                },
                [&pointer] { pointer.BuildOnFirstUse(nullptr); },
                [&pointer] {
                    vcl::Free(pointer.IfBuilt());
                    pointer = nullptr;
                },
                [&pointer] { pointer = nullptr; }};
}

// The order of creation; the frame's constructor runs before any other window exists.
std::vector<Slot> OtherWindows() {
    return {
        SlotOf<TAboutBox, WireAboutBox>(AboutBox),
        SlotOf(ComputerForm1),
        SlotOf<TPreferencesForm, WirePreferencesForm>(PreferencesForm),
        SlotOf<TTextForm, WireTextForm>(TextForm),
        SlotOf(ReportForm1),
        SlotOf(TabelForm1),
        SlotOf(GraficFormPress),
        SlotOf(GraficForm1),
        SlotOf<TCalCosForm, WireCalCosForm>(CalCosForm),
        SlotOf(ConvertkForm),
        SlotOf(DebugForm),
        SlotOf(OptionsForm),
        SlotOf(ProgressBarForm),
        SlotOf(SelectForm),
        SlotOf<TGraficFormRileva, WireGraficFormRileva>(GraficFormRileva),
        SlotOf(DataTimePickerForm),
        SlotOf(PointForm),
        SlotOf(SubForm),
        SlotOf(PagesDlgMod),
        SlotOf(SessionForm1),
        SlotOf(PasswordDlgPersonal),
        SlotOf(LocalForm),
        SlotOf(XmlForm),
        SlotOf(DopplerForm),
        SlotOf(ChoiseForm),
        SlotOf(RelievForm),
        SlotOf(MemoForm),
        SlotOf(DivingForm),
        SlotOf(OrgForm),
        SlotOf(ImageForm1),
        SlotOf(FotoForm),
        SlotOf(LegendForm),
        SlotOf(IntroductionForm),
        SlotOf(PrivacyForm),
        SlotOf<TGraficFormPerc, WireGraficFormPerc>(GraficFormPerc),
        SlotOf(ModulForm),
        SlotOf(TensionsForm),
        SlotOf(WatchForm),
        SlotOf(CameraForm),
        SlotOf(FineSessioneForm),
        SlotOf(MixtureForm),
        SlotOf(DL7Form),
        SlotOf<TGraficFormDL7, WireGraficFormDL7>(GraficFormDL7),
        SlotOf(StartBox),
        SlotOf(OKBottomDlg),
        SlotOf(MultiMemoForm),
        SlotOf(WaitForm),
        SlotOf(RebForm),
        SlotOf(TempForm),
        SlotOf(EmailClientDialogForm),
        SlotOf(LanguagesForm),
    };
}

// The session workflow and closing reach the session window's commands, the completeness report in the text
// viewer, the profile windows and File-New's planning, the survey window and the location chooser: with these the
// Forms command runs from a session to its closing in the running program.
void InstallSessionRoadHooks() {
    research::SessionClosingHooks& h = research::ClosingHooks();
    h.RefreshDiverList = [] {
        if (SubForm)
            SubForm->RefreshDiverList();
    };
    h.ChangeResearchEvent = [] {
        if (SubForm)
            SubForm->Modificadelleventodiricerca1Click(SubForm);
    };
    h.CheckCompleteness = [] {
        if (SubForm)
            SubForm->Verificalacompletezzadeidati1Click(SubForm);
    };
    research::SessionCheckViewer() = [](const research::SessionCheckReport& report) {
        if (!TextForm)
            return;
        std::string& saveName = app::State().Frame.ViewerSaveName;
        const std::string otherName = saveName;
        TextForm->RichEditText.Lines().Clear();
        for (const std::string& line : report.Lines)
            TextForm->RichEditText.Lines().Add(line);
        TextForm->SetCaption(report.Caption);
        saveName = report.SaveName;
        TextForm->ShowModal();
        // The viewer's other callers offer their own name.
        saveName = otherName;
    };
    h.CloseProfileWindows = [] {
        if (!MainForm)
            return;
        for (int i = MainForm->MDIChildCount() - 1; i >= 0; --i)
            if (i < MainForm->MDIChildCount())
                MainForm->MDIChildren(i)->Close();
    };
    // The planning pass: File-New for the first planned dive without a profile that the operator accepts.
    h.PlanDiveProfile = [] {
        if (MainForm)
            PlanDiveProfile(*MainForm);
    };
    h.FindLogbookConverter = [] { return app::FindLogbookConverter(); };
    h.FillNationsFromSiteList = [] {
        if (LocalForm)
            LocalForm->FillNationsFromSiteList();
    };
    h.EmptyChooserResults = [] {
        observations::ChooserSlots& slots = observations::Chooser();
        slots.ChoiceResult.clear();
        slots.PresetChoice.clear();
        slots.ProfileToDelete.clear();
        slots.SiteToDelete = -1;
    };
    h.SurveyEntryOpen = [] { return RelievForm != nullptr && RelievForm->SurveyEntryOpen; };
    h.CancelSurveyEntry = [] {
        if (!RelievForm)
            return;
        RelievForm->SurveyEntryOpen = false;
        RelievForm->LinkedProfileFile.clear();
    };
    h.OpenSurveySessionXml = [] { observations::OpenSurveySessionXml(); };
    h.CloseSurveySessionXml = [] { observations::CloseSurveySessionXml(); };
    // The maintenance mode's choice of a closed session's diver summary, in the frame's open dialog; a name left
    // there by an earlier use is never taken for a choice.
    h.ChooseSessionSummary = [](const std::string& initialFolder) {
        if (!MainForm)
            return std::string();
        vcl::TOpenDialog& dialog = MainForm->OpenDialog;
        dialog.Title = Slots("Seleziona un file Riepilogo dati dei sub", "Select a file Diver data's",
                             "Sélectionner un fichier Récapitulatif données des plongeurs");
        dialog.InitialDir = initialFolder;
        dialog.FileName.clear();
        dialog.DefaultExt = "txt";
        dialog.Filter = Slots("Files Riepilogo dati dei sub (.txt;)|*.txt;", "File Diver data's (.txt;)|*.txt;",
                              "Fichier récapitulatif données des plongeurs(.txt;)|*.txt;");
        const std::string chosen = dialog.Execute() ? dialog.FileName : std::string();
        SetOpenDialogFilter(dialog);
        return chosen;
    };
    h.EnableDiverDialogCancel = [](bool enabled) {
        if (PagesDlgMod)
            PagesDlgMod->CancelBtn.SetEnabled(enabled);
    };
}

// The shared windows serve the frame: the text viewer takes the frame's dialogs and is the About box's viewer.
// The date check of the services opens the picker through its hook.
// The session workflow, closing and maintenance mode reach the frame, the session window and the import.
void InstallClosingHooks() {
    research::SessionClosingHooks& h = research::ClosingHooks();
    h.ReadProgramPathFile = [](const std::string& pathFile, std::string& program) {
        return app::ReadProgramPathFile(pathFile, program);
    };
    h.SetMainCaption = [](const std::string& caption) {
        if (MainForm)
            MainForm->SetCaption(caption);
    };
    h.MainCaption = [] { return MainForm ? MainForm->Caption() : std::string(); };
    h.SetSessionWindowHint = [](const std::string& hint) {
        if (SubForm)
            SubForm->SetHint(hint);
    };
    h.ShowSessionWindow = [] {
        if (SubForm)
            SubForm->ShowModal();
    };
    h.CloseSessionWindow = [] {
        if (SubForm)
            SubForm->Close();
    };
    // The converter's path file, checked afresh each time the workflow or a logbook import asks.
    h.FindLogbookConverter = [] { return app::FindLogbookConverter(); };
    imports::SessionSummaryUnpacker() = [](const std::string& file) { research::UnpackSessionSummary(file); };
    InstallSessionRoadHooks();
    // The session window's planning, and the dive-site dialog it opens for each new planned dive.
    h.PlanNewDive = [] {
        if (SubForm)
            SubForm->Programmaunanuovaimmersione1Click(SubForm);
    };
    research::PlanningDialogs().ResetDiveSite = [] {
        printing::SiteState().SiteChoiceRefused = false;
        printing::ResetDiveSiteFields();
    };
    research::PlanningDialogs().ShowDiveSite = [] {
        if (PointForm)
            PointForm->ShowModal();
    };
}

void WireWindows() {
    // Hooks that reach windows built at their first use.
    InstallSelectForm();
    InstallOrgFormChecklist();
    InstallMemoFormNotes();
    research::InstallDiverDialogDiverList();
    QuietDiverDialogHooksUntilBuilt();
    InstallDateTimePicker();
    InstallSurveyHooks();
    InstallDivePageWindows();
    // DL7 lines are scrambled with the research records' own routines (the DL7 layer lies below them).
    dl7::Dl7LineScrambler() = [](const std::string& line) { return research::CriptoLinea(line); };
    dl7::Dl7LineUnscrambler() = [](const std::string& line) { return research::DeCriptoLinea(line); };
    // The import of dives into dive forms finds the current diver's folder through his record; outside a session
    // there is none, and no session is started for it; a diver without a stored record has none either (building
    // his record would open the dialog to register him).
    imports::DiverFolderHook() = [] {
        if (!CurrentDiverRecordAvailable())
            return std::string();
        research::Subacqueo diver;
        return diver.DiverFolder;
    };
    // An imported dive counts in the current diver's record and lists its DL7 copy there.
    imports::DiverRecordHooks().IncrementDiveCount = [] {
        if (!CurrentDiverRecordAvailable())
            return;
        research::Subacqueo diver;
        diver.IncrementDiveCount();
    };
    imports::DiverRecordHooks().AddDl7File = [](const std::string& path) {
        if (!CurrentDiverRecordAvailable())
            return;
        research::Subacqueo diver;
        diver.AddDl7File(path);
    };
    // The import builds the dive form of the dive it imports, and records the logbook the dive came from.
    imports::DiveFormHooks().Build = [] { return research::ModuloImmersione(research::kCurrentDiveForm).values[4]; };
    imports::DiveFormHooks().SetSourceLogbookFile = [](const std::string& entry) {
        research::ModuloImmersione(research::kCurrentDiveForm).SetSourceLogbookFile(entry);
    };
    // A dive form takes its diver's key, birth date and e-mail address from his record.
    research::DiveFormDiverSource() = [] {
        if (!research::CurrentDiverIsStored())
            return research::DiveFormDiverFromKey(shared::State().CurrentDiverSlots.DiverKey);
        research::Subacqueo diver;
        return research::DiveFormDiver{diver.DiverKey, diver.BirthDate, diver.ExportEmail, std::string()};
    };
    // The DL7 file header of a diver's first exported dive names this installation.
    research::DiveFormHeaderInputsSource() = [] {
        return research::DiveFormHeaderInputs{app::Frame().InstallationCode};
    };
    // A DL7 file read for a diver's import is checked against his record; his record fills a DL7 header.
    imports::DiverRecordHooks().CheckImportedDiverData = [] {
        if (!CurrentDiverRecordAvailable())
            return;
        research::Subacqueo diver;
        diver.CheckImportedDiverData();
    };
    dl7::CopyCurrentDiverToDl7Header() = [](dl7::ImportStaging& header) {
        if (!CurrentDiverRecordAvailable())
            return false;
        research::Subacqueo diver;
        diver.StampSessionTimeForDl7();
        diver.CopyToDl7Fields(header);
        return true;
    };
    // A new session is asked for in the session dialog.
    research::SessionDialogHook() = ShowSessionDialog;
    // The session export shows its progress in the main window's caption.
    research::ExportFrame().ReadCaption = [] {
        return MainForm ? MainForm->Caption() : research::State().Export.MainCaption;
    };
    research::ExportFrame().ShowCaption = [](const std::string& caption) {
        if (MainForm)
            MainForm->SetCaption(caption);
    };
    // The dive-log import writes and reads enrolment data sets through the research layer, which makes divers;
    // a protected diver gives his personal password in its window before his record is replaced.
    imports::EnrolmentServices().WriteEnrollmentXml = [](const std::string& f) { research::WriteEnrollmentXml(f); };
    imports::EnrolmentServices().ImportDiverFormXml = [](const std::string& f) { research::ImportDiverFormXml(f); };
    research::EnrolmentHooks().EnterPersonalPassword = EnterPersonalPasswordInWindow;
    // The import reaches the open session's name and folder through the session record. An import outside a
    // session (File-Open of a dive file) has no pending list of a session to merge: it starts no session.
    imports::CurrentSessionHook() = [] {
        const research::SessionNames names = research::OpenSessionNames();
        return imports::SessionRecordValues{names.Name, names.Folder};
    };
    SelectHooks().SessionFolderName = [] { return research::OpenSessionNames().Name; };
    // Dives added by the chooser show in the diver dialog's dive list when it is open on that page.
    // After an import the dialog shows the diver's dive list, reloaded, whatever page the import started from.
    SelectHooks().RefreshDiverDialog = [](bool reloadDiveForms) {
        if (!PagesDlgMod || !PagesDlgMod->Visible())
            return;
        TPagesDlgMod& dialog = *PagesDlgMod;
        const auto hideButtons = [&dialog] {
            for (vcl::TSpeedButton* b :
                 {&dialog.SpeedButtonDop, &dialog.SpeedButtonProfile, &dialog.SpeedButtonOss, &dialog.SpeedButtonReb})
                b->Hide();
        };
        dialog.PageControl1.Hide();
        hideButtons();
        if (reloadDiveForms) {
            ActivatePage(&dialog, 4);
            dialog.PageControl1Change(SelectForm);
        }
        dialog.PageControl1.Show();
        hideButtons();
    };
    // The Doppler window edits a staged dive of the listed DL7 file, then the chooser shows the dive again and
    // closes; from the dive page it edits the selected dive form.
    SelectHooks().ShowDopplerWindow = [](int dive) {
        if (!DopplerForm)
            return;
        if (DopplerForm->ShowForDl7Dive(dive, imports::MainOpenDialog().FileName) && SelectForm) {
            SelectForm->ListBoxClick(DopplerForm);
            SelectForm->CloseWithChoice();
        }
    };
    ShowDopplerWindowHook() = [](const std::string& diveFormFile) {
        if (DopplerForm)
            DopplerForm->ShowForDiveForm(diveFormFile);
    };
    OrganismArchiveHook() = [] { return observations::State().Species.OrganismArchiveFile; };
    QuitProgramHook() = [] { app::State().Frame.Requests.CloseRequested = true; };
    SendDataHook() = [] { SendDataToCentre(MainForm); };
    // A parked session to resume is chosen in the general chooser.
    research::SessionChooserHook() = ChooseParkedSession;
    research::DiverDialog().DressDivingCentre = DressDivingCentre;
    InstallDiverDialogWiring();
    // The dive-site dialog follows the coordinate setting and chooses in the general and the location chooser;
    // it takes the dive page's point name and empties its position.
    printing::SiteHooks().CoordinateFormat = [] { return app::CoordinatesFormat; };
    // A planned dive's site goes among the saved dive sites.
    research::GroupServices().StoreDiveSite = printing::StoreDiveSite;
    printing::SiteHooks().ChooseSite = ChooseSavedSite;
    // The session dialog's locality is composed in the location chooser, in its session mode.
    SessionLocalityChooserHook() = [](const std::string& locality) {
        if (!LocalForm)
            return locality;
        observations::Location().ChooserMode.clear();
        observations::Location().LocationText = locality;
        LocalForm->ShowModal();
        std::string composed = observations::Location().LocationText;
        observations::Location().LocationText.clear();
        return composed;
    };
    // The species checklist's photo search tells the frame that it opened a web page.
    observations::Hooks().PageOpened = [] { app::State().Frame.Requests.ExternalPageOpened = true; };
    printing::SiteHooks().ChooseLocation = ChooseDiveSitePlace;
    printing::SiteHooks().DiveFormPointName = [] {
        return PagesDlgMod ? PagesDlgMod->Dive.Edit86.Text() : std::string();
    };
    printing::SiteHooks().ClearDiveFormPosition = [] {
        if (!PagesDlgMod)
            return;
        PagesDlgMod->Dive.Edit81.SetText("");
        PagesDlgMod->Dive.Edit82.SetText("");
        PagesDlgMod->Dive.ComboBoxEdit84.SetText("0");
    };
    // The dive page's site fields compose the dive's place in the location chooser and edit its start point in
    // the dive-site dialog.
    research::DiveSiteDialogHooks& siteDialogs = research::DiveSiteDialogs();
    siteDialogs.LocationNations = [] {
        return LocalForm ? LocalForm->ComboBoxNazione.Items().Lines() : std::vector<std::string>();
    };
    siteDialogs.ChooseLocation = [](const std::string& location) {
        if (!LocalForm)
            return location;
        observations::Location().ChooserMode = printing::kStartPointCaller;
        observations::Location().LocationText = location;
        LocalForm->ShowModal();
        std::string composed = observations::Location().LocationText;
        observations::Location().LocationText.clear();
        return composed;
    };
    siteDialogs.EditStartPoint = [] {
        if (!PointForm)
            return;
        printing::SiteState().CallerMarker = printing::kStartPointCaller;
        PointForm->ShowModal();
    };
    siteDialogs.TakeSiteRefusal = [] { return std::exchange(printing::SiteState().SiteChoiceRefused, false); };
    siteDialogs.ResetSiteResult = printing::ResetDiveSiteFields;
    // The paper forms draw their pages on bitmaps, print after the main window's print dialog and take a dive's
    // profile picture from the DL7 chart shown in capture mode (the main timer closes it once it is written).
    printing::InstallPageDrawer();
    printing::DeclarationWindows().Controller = [] {
        BuildPrivacyControllerBlock();
        const std::array<std::string, 4>& block = app::State().Frame.DataControllerBlock;
        return std::array<std::string, 2>{block[0], block[1]};
    };
    printing::DeclarationWindows().Preview = ShowDeclarationPreview;
    printing::FormHooks().ConfirmPrint = [] { return MainForm != nullptr && MainForm->PrintDialog.Execute(); };
    printing::FormHooks().CaptureProfile = [](const std::string& dl7File) {
        if (!DL7Form || !GraficFormDL7)
            return;
        imports::State().Requests.Dl7ChartForPrinting = true;
        DL7Form->ProfileFileName = dl7File;
        DL7Form->LoadProfile(dl7File);
        DL7Form->PlaceProfileGraph(0, 0, 458, 180, true);
        GraficFormDL7->ShowModal();
    };
    // The computation asks for the initial tensions through its hook.
    profile::InitialTensionsEditorHook() = ShowTensionsEditor;
    // A diver gives his consent only in the privacy window, in every language; his password in its own window.
    research::DiverPages().AskPrivacyConsent = AskPrivacyConsent;
    research::DiverPages().ShowPasswordDialog = [] {
        if (PasswordDlgPersonal)
            PasswordDlgPersonal->ShowModal();
    };
    // The decompression computation writes a search that ran to its limit into the debug window.
    ShowStopSearchFigures = [](const std::string& method, const std::string& value) {
        if (DebugForm)
            DebugForm->ShowStopSearchFigures(method, value);
    };
    // The imports ask for a line of text (the atmospheric pressure of a dive) through the text input dialog.
    imports::InstallTextLineDialog();
    // The strokes read back from their XML go to the SmartTrak text writer.
    imports::InstallSmartTrakTextWriter();
    // The shared line buffers of the hidden windows and of the surveys chart.
    InstallBufferForms();
    InstallSurveysChartBuffer();
    // The imports reach the frame's dialogs, progress bar, text window, progress window and File-Open.
    if (MainForm) {
        imports::ImportFrameHooks& hooks = imports::FrameHooks();
        hooks.OpenDialog = &MainForm->OpenDialog;
        hooks.SaveDialog = &MainForm->SaveDialog;
        hooks.ExecuteOpenDialog = [] { return MainForm && MainForm->OpenDialog.Execute(); };
        hooks.ExecuteSaveDialog = [] { return MainForm && MainForm->SaveDialog.Execute(); };
        hooks.ReadProgress = [] {
            imports::ImportProgressState state;
            if (MainForm) {
                const vcl::TProgressBar& bar = MainForm->ProgressBar;
                state = {bar.Min(), bar.Max(), bar.Position(), bar.Step(), bar.Visible()};
            }
            return state;
        };
        hooks.WriteProgress = [](const imports::ImportProgressState& state) {
            if (!MainForm)
                return;
            vcl::TProgressBar& bar = MainForm->ProgressBar;
            bar.SetMax(state.Max);
            bar.SetPosition(state.Position);
            bar.SetStep(state.Step);
            if (bar.Visible() != state.Visible)
                bar.SetVisible(state.Visible);
        };
        hooks.ProgressCanFocus = [] { return MainForm && MainForm->ProgressBar.CanFocus(); };
        hooks.TextFormLines = []() -> vcl::TStrings* { return TextForm ? &TextForm->RichEditText.Lines() : nullptr; };
        hooks.SetTextFormCaption = [](const std::string& caption) {
            if (TextForm)
                TextForm->SetCaption(caption);
        };
        hooks.ShowProgressWindow = [] {
            if (ProgressBarForm)
                ProgressBarForm->Show();
        };
        hooks.RunFileOpen = [] {
            if (MainForm)
                MainForm->FileOpen1Execute(MainForm);
        };
    }
    if (!MainForm || !TextForm)
        return;
    TextViewer = [] { return TextForm ? TextViewerParts{TextForm, &TextForm->RichEditText} : TextViewerParts{}; };
    ConstantsTextWindow = [] {
        if (!TextForm)
            return ConstantsTextWindowParts{};
        return ConstantsTextWindowParts{TextForm, &TextForm->RichEditText, &TextForm->ProgressBarText,
                                        &app::State().Frame.ViewerSaveName};
    };
    // The parameters dialog shows its summary in the text viewer, which offers the summary file's name to save;
    // its limits follow File-New's state.
    app::State().Frame.ViewerSaveName = app::State().Shared.ProgramPaths.PreliminaryDataFileName;
    ParametersFrame().NewCommandEnabled = [] { return MainForm == nullptr || MainForm->FileNew1.Enabled(); };
    ParametersFrame().ShowSummary = [](const std::string& caption, const std::vector<std::string>& lines,
                                       int helpContext) {
        if (!TextForm)
            return;
        TextForm->RichEditText.Lines().Clear();
        for (const std::string& line : lines)
            TextForm->RichEditText.Lines().Add(line);
        TextForm->SetCaption(caption);
        TextForm->SetHelpContext(helpContext);
        TextForm->ShowModal();
    };
    // The import roads and the SmartTrak conversion reach the session workflow, the diver dialog, the session
    // window and the progress window; the segmented-profile designer picks SmartTrak texts through them.
    imports::RoadHooks().SessionWorkflowRunning = [] { return research::State().FormsCommandRunning; };
    imports::SmartTrakConversionFrame& conversion = imports::ConversionFrame();
    conversion.DiverDialogCaption = [] { return PagesDlgMod ? PagesDlgMod->Caption() : std::string(); };
    conversion.SetDiverDialogCaption = [](const std::string& caption) {
        if (PagesDlgMod)
            PagesDlgMod->SetCaption(caption);
    };
    // The batch conversion opens every dive's profile: the dialog's pages and buttons are out of reach meanwhile.
    conversion.ShowDiverPanel = [](bool shown) {
        if (!PagesDlgMod)
            return;
        for (vcl::TControl* c :
             {static_cast<vcl::TControl*>(&PagesDlgMod->Panel2), static_cast<vcl::TControl*>(&PagesDlgMod->OKBtn),
              static_cast<vcl::TControl*>(&PagesDlgMod->CancelBtn), static_cast<vcl::TControl*>(&PagesDlgMod->HelpBtn)})
            c->SetVisible(shown);
    };
    conversion.ShowDiverPages = [](bool shown) {
        if (PagesDlgMod)
            PagesDlgMod->PageControl1.SetVisible(shown);
    };
    conversion.CloseDiverDialogAndSessionWindow = [] {
        for (vcl::TForm* form : {static_cast<vcl::TForm*>(PagesDlgMod), static_cast<vcl::TForm*>(SubForm)})
            if (form) {
                form->Hide();
                form->Close();
            }
        research::State().Requests.SkipSessionClosing = true;
    };
    conversion.SetProgressBar = [](int position, int maximum) {
        if (ProgressBarForm) {
            ProgressBarForm->ProgressBar.SetMax(maximum);
            ProgressBarForm->ProgressBar.SetPosition(position);
        }
    };
    conversion.StepProgressBar = [] {
        if (!ProgressBarForm || !ProgressBarForm->CanFocus())
            return false;
        ProgressBarForm->ProgressBar.StepIt();
        return true;
    };
    conversion.SetProgressCaption = [](const std::string& caption) {
        if (ProgressBarForm)
            ProgressBarForm->SetCaption(caption);
    };
    ParametersFrame().SelectSmartTrakTextFile = [] { return imports::SelectSmartTrakTextFile(); };
    InstallClosingHooks();
    InstallSessionCommandHooks();
}

}  // namespace

void StartApplication(const std::vector<std::string>& commandLine) {
    vcl::Application().HelpFile.clear();
    vcl::Application().SetTitle("Pelagor");
    CreateAllWindows(commandLine);
}

void CreateAllWindows(const std::vector<std::string>& commandLine) {
    vcl::Application().CreateForm(MainForm, commandLine);
    // The translation table's rows of windows built later: rows 7 to 144 the diver dialog's, then the diving
    // centres' professions.
    research::RecordDiverDialogTranslationRows();
    observations::RecordProfessionTranslationRows();
    // What the building of windows put in the state before: the parameters window's limits, the surveys' names.
    profile::PutPartialPressureLimitsAtTheBarsTops();
    observations::NameSurveyFiles();
    for (const Slot& slot : OtherWindows())
        slot.create();
    WireWindows();
}

void FreeAllWindows() {
    research::ClosingHooks() = research::SessionClosingHooks();
    research::SessionCheckViewer() = nullptr;
    research::PlanningDialogs() = research::PlanningDialogHooks();
    imports::SessionSummaryUnpacker() = nullptr;
    imports::DiverFolderHook() = nullptr;
    imports::DiverRecordHooks() = imports::DiverCountHooks();
    imports::DiveFormHooks() = imports::DiveFormRecordHooks();
    research::DiveFormDiverSource() = nullptr;
    research::DiveFormHeaderInputsSource() = nullptr;
    research::ExportFrame() = {};
    imports::FrameHooks() = imports::ImportFrameHooks();
    imports::RoadHooks() = imports::ImportRoadHooks();
    imports::ConversionFrame() = imports::SmartTrakConversionFrame();
    TextViewer = nullptr;
    ConstantsTextWindow = nullptr;
    ShowStopSearchFigures = nullptr;
    ShowDateTimePicker = nullptr;
    imports::AskTextLineHook() = nullptr;
    imports::SmartTrakTextWriterHook() = nullptr;
    BufferHooks() = SharedBufferHooks();
    profile::InitialTensionsEditorHook() = nullptr;
    research::DiverPages() = research::DiverPagesHooks();
    UninstallSurveyHooks();
    UninstallDiverDialogWiring();
    UninstallSessionCommandHooks();
    UninstallDivePageWindows();
    OrganismArchiveHook() = nullptr;
    QuitProgramHook() = nullptr;
    SendDataHook() = nullptr;
    std::vector<Slot> slots = OtherWindows();
    // None is built any more while the others are freed.
    for (const Slot& slot : slots)
        slot.disarm();
    for (auto it = slots.rbegin(); it != slots.rend(); ++it)
        it->free();
    vcl::Free(MainForm);
    MainForm = nullptr;
}

void ForgetAllWindows() {
    research::ClosingHooks() = research::SessionClosingHooks();
    research::SessionCheckViewer() = nullptr;
    research::PlanningDialogs() = research::PlanningDialogHooks();
    imports::SessionSummaryUnpacker() = nullptr;
    imports::DiverFolderHook() = nullptr;
    imports::DiverRecordHooks() = imports::DiverCountHooks();
    imports::DiveFormHooks() = imports::DiveFormRecordHooks();
    research::DiveFormDiverSource() = nullptr;
    research::DiveFormHeaderInputsSource() = nullptr;
    imports::FrameHooks() = imports::ImportFrameHooks();
    imports::RoadHooks() = imports::ImportRoadHooks();
    imports::ConversionFrame() = imports::SmartTrakConversionFrame();
    TextViewer = nullptr;
    ConstantsTextWindow = nullptr;
    ShowStopSearchFigures = nullptr;
    ShowDateTimePicker = nullptr;
    imports::AskTextLineHook() = nullptr;
    imports::SmartTrakTextWriterHook() = nullptr;
    BufferHooks() = SharedBufferHooks();
    profile::InitialTensionsEditorHook() = nullptr;
    research::DiverPages() = research::DiverPagesHooks();
    UninstallSurveyHooks();
    UninstallDiverDialogWiring();
    UninstallSessionCommandHooks();
    UninstallDivePageWindows();
    for (const Slot& slot : OtherWindows())
        slot.forget();
    MainForm = nullptr;
}

}  // namespace app
