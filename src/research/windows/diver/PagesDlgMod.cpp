/*
 * Builds the diver dialog's frame and steers its six pages. Activation empties the pages and opens
 * page 1, or page 4 for a validated diver; leaving a page confirms pending input, and entering
 * pages 4 to 6 stores the personal pages and loads the lists needed there. Much of this goes
 * through PageHooks, so a hook has to be installed before the handler that uses it runs.
 * Acceptance lives in Accepted and is mirrored in DiverEntry().DialogAccepted. The current diver
 * is a key in shared state, and a Subacqueo built here stands for the diver whose key is there at
 * that moment.
 */
#include "research/windows/diver/PagesDlgMod.h"

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/StationFileLimit.h"
#include "common/UnsetHooks.h"
#include "common/Validators.h"
#include "import/roads/ImportState.h"
#include "import/windows/GraficFormDL7.h"
#include "profile/computation/ProfileState.h"
#include "research/diver/DiverDialogRules.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DiveListCommands.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "research/windows/diver/DivePagePictures.h"
#include "research/windows/diver/DiverDialogActivation.h"
#include "research/windows/diver/DiverDialogTexts.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"
#include "vcl/SystemInfo.h"

using namespace common;
using namespace imports;

namespace research {

vcl::LazyForm<TPagesDlgMod> PagesDlgMod;

namespace {

research::DiverState& Diver() {
    return research::State().Diver;
}

std::string& CurrentDiverKey() {
    return shared::State().CurrentDiverSlots.DiverKey;
}

}  // namespace

TPagesDlgMod::TPagesDlgMod() {
    SetName("PagesDlgMod");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    // Wide and high enough for the dive page's grid of captions and fields in every language.
    SetClientWidth(1000);
    SetClientHeight(640);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    PageControl1.SetName("PageControl1");
    PageControl1.SetBounds(0, 0, 1000, 602);
    vcl::TTabSheet* sheets[6] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6};
    for (int n = 0; n < 6; ++n)
        sheets[n]->SetName("TabSheet" + std::to_string(n + 1));
    PageControl1.SetActivePage(&TabSheet1);

    Panel2.SetName("Panel2");
    Panel2.SetBounds(0, 602, 400, 38);
    const std::pair<vcl::TSpeedButton*, const char*> buttons[] = {{&SpeedButtonDop, "SpeedButtonDop"},
                                                                  {&SpeedButtonProfile, "SpeedButtonProfile"},
                                                                  {&SpeedButtonOss, "SpeedButtonOss"},
                                                                  {&SpeedButtonReb, "SpeedButtonReb"}};
    // With a width of 90 and a step of 96 the four buttons start at 8, 104, 200 and 296. The last
    // ends at 386, inside the panel's 400; a fifth would need a wider panel.
    int left = 8;
    for (const auto& [button, name] : buttons) {
        button->SetName(name);
        button->SetBounds(left, 6, 90, 25);
        button->Hide();
        left += 96;
    }
    DressCompanionButtons(SpeedButtonDop, SpeedButtonProfile, SpeedButtonOss, SpeedButtonReb);
    UpDownSub.SetName("UpDownSub");
    UpDownSub.SetBounds(628, 608, 17, 25);
    // The stepper rests at 10, the middle of 0 to 20, so that a click can move it either way.
    // UpDownSubClick reads the direction from the side it moved to and sets it back to 10.
    UpDownSub.SetMin(0);
    UpDownSub.SetMax(20);
    UpDownSub.SetPosition(10);
    ProgressBar.SetName("ProgressBar");
    ProgressBar.SetBounds(420, 510, 360, 17);
    ProgressBar.SetStep(1);
    ProgressBar.Hide();
    OKBtn.SetName("OKBtn");
    OKBtn.SetCaption("OK");
    OKBtn.SetBounds(756, 608, 75, 25);
    OKBtn.SetDefault(true);
    OKBtn.SetModalResult(vcl::mrOk);
    CancelBtn.SetName("CancelBtn");
    CancelBtn.SetCaption("Cancel");
    CancelBtn.SetBounds(836, 608, 75, 25);
    CancelBtn.SetCancel(true);
    CancelBtn.SetModalResult(vcl::mrCancel);
    HelpBtn.SetName("HelpBtn");
    HelpBtn.SetCaption("&?");
    HelpBtn.SetBounds(916, 608, 75, 25);

    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OnCloseQuery = [this](vcl::TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OKBtn.OnClick = [this](vcl::TObject* Sender) { OKBtnClick(Sender); };
    CancelBtn.OnClick = [this](vcl::TObject* Sender) { CancelBtnClick(Sender); };
    HelpBtn.OnClick = [this](vcl::TObject* Sender) { HelpBtnClick(Sender); };
    PageControl1.OnChanging = [this](vcl::TObject* Sender, bool& Allow) { PageControl1Changing(Sender, Allow); };
    PageControl1.OnChange = [this](vcl::TObject* Sender) { PageControl1Change(Sender); };
    UpDownSub.OnClick = [this](vcl::TObject* Sender, vcl::TUDBtnType Button) { UpDownSubClick(Sender, Button); };
    TabSheet1.OnShow = [this](vcl::TObject* Sender) { TabSheet1Show(Sender); };
    TabSheet2.OnShow = [this](vcl::TObject* Sender) { TabSheet2Show(Sender); };
    TabSheet3.OnShow = [this](vcl::TObject* Sender) { TabSheet3Show(Sender); };
    TabSheet4.OnShow = [this](vcl::TObject* Sender) { TabSheet4Show(Sender); };
    TabSheet5.OnShow = [this](vcl::TObject* Sender) { TabSheet5Show(Sender); };
    TabSheet6.OnShow = [this](vcl::TObject* Sender) { TabSheet6Show(Sender); };

    // What the frame asks of the dive and day pages.
    PageHooks.ConfirmDiveForm = [this] { Dive.SpeedButtonOkModificheImmClick(this); };
    PageHooks.ConfirmDayForm = [this] { Day.SpeedButtonOkModificheGioClick(this); };
    PageHooks.ResetDiveAndDayPages = [this] {
        Dive.ShowNoDivePlanned();
        Day.ShowNoDayForm();
    };
    PageHooks.ClearPreviousDiveFormValues = [this] { Dive.ClearPreviousDiveFormValues(); };
    PageHooks.LoadDiveList = [this] { Dive.LoadDiveList(); };
    PageHooks.LoadDayList = [this] { Day.LoadDayList(); };
    InstallActivationHooks(*this);

    ApplyDiverDialogTexts(*this, CurrentLanguage());
    Personal.JoinSplitCaptions();
}

// Calling an empty std::function throws, so a hook that nobody installed is reported by its name
// instead and the dialog carries on.
void TPagesDlgMod::Call(const std::function<void()>& hook, const char* name) {
    if (hook)
        hook();
    else
        NoWindowInstalled(std::string("TPagesDlgMod.") + name);
}

// The pages mark their own changes (the page flags); the frame's flags stand for changes made without them.
bool TPagesDlgMod::DiveFormPending() const {
    return DiveFormChanged || research::DivePageFlags().DiveFormModified;
}

bool TPagesDlgMod::DayFormPending() const {
    return DayFormChanged || research::DivePageFlags().DayFormModified;
}

int TPagesDlgMod::ActivePageNumber() const {
    return PageControl1.ActivePageIndex() + 1;
}

// A walk may start while the bar of another still shows. The stepper is hidden by then, so its
// visibility is noted only when no walk is running; otherwise false would be stored and
// EndListWalk would leave the stepper hidden.
void TPagesDlgMod::BeginListWalk(int count) {
    if (!ProgressBar.Visible())
        upDownSubWanted_ = UpDownSub.Visible();
    ProgressBar.SetPosition(0);
    ProgressBar.SetMax(count);
    ProgressBar.Show();
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(&OKBtn), static_cast<vcl::TControl*>(&UpDownSub),
                             static_cast<vcl::TControl*>(&CancelBtn), static_cast<vcl::TControl*>(&HelpBtn)})
        c->Hide();
}

void TPagesDlgMod::StepListWalk() {
    ProgressBar.StepIt();
}

void TPagesDlgMod::EndListWalk() {
    ProgressBar.Hide();
    // The stepper shows only when the session has another diver to step to.
    UpDownSub.SetVisible(upDownSubWanted_);
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(&OKBtn), static_cast<vcl::TControl*>(&CancelBtn),
                             static_cast<vcl::TControl*>(&HelpBtn)})
        c->Show();
}

void TPagesDlgMod::FormShow(vcl::TObject*) {
    Diver().DiverDialogShowing = true;
}

void TPagesDlgMod::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // An unfinished registration keeps the flag until the session window opens the next diver.
    if (!CurrentDiverKey().empty())
        Diver().DiverDialogShowing = false;
    if (DiveCompanions().DiverDialogClosed)
        DiveCompanions().DiverDialogClosed();
    if (GraficFormDL7 && GraficFormDL7->Visible())
        GraficFormDL7->Close();
}

// Vetoes one closing at most: keepOpen_ is cleared whatever the outcome, and only a close through
// OK is stopped, so Cancel gets out even right after a refused name.
void TPagesDlgMod::FormCloseQuery(vcl::TObject*, bool& CanClose) {
    if (keepOpen_ && ModalResult() == vcl::mrOk)
        CanClose = false;
    keepOpen_ = false;
}

// Runs for the OK button and also, with the dialog as Sender, when PageControl1Changing,
// UpDownSubClick and FormActivate want the input confirmed. A refused name leaves Accepted false
// and returns before a dive or day form is confirmed.
void TPagesDlgMod::OKBtnClick(vcl::TObject* Sender) {
    // Checked before anything is stored: the name makes the diver's key and the names of all his files. A
    // character the key refuses is named by its box, and the cursor goes to the name that holds it.
    const bool typedName = ActivePageNumber() <= 3 && !Personal.Edit6.ReadOnly();
    if (typedName) {
        for (vcl::TEdit* name : {&Personal.Edit6, &Personal.Edit7}) {
            if (ValidateCodeChars(name->Text()))
                continue;
            Accepted = false;
            research::DiverEntry().DialogAccepted = false;
            name->SetFocus();
            // Set only when the button itself was pressed, because its mrOk is what would close
            // the dialog. Set during a page change, it would linger until some later close.
            keepOpen_ = Sender == &OKBtn;
            return;
        }
    }
    if (typedName && !research::TypedDiverNameFits(Personal.Edit6.Text(), Personal.Edit7.Text())) {
        Accepted = false;
        research::DiverEntry().DialogAccepted = false;
        ShowInformation(research::DiverNameTooLongMessage().In(CurrentLanguage()));
        keepOpen_ = Sender == &OKBtn;
        return;
    }
    Accepted = true;
    research::DiverEntry().DialogAccepted = true;
    const int page = ActivePageNumber();
    // Page 4 is confirmed only when something changed on it, page 5 each time this runs with that
    // page open.
    if (page == 4 && DiveFormPending())
        Call(PageHooks.ConfirmDiveForm, "SpeedButtonOkModificheImmClick");
    if (page == 5)
        Call(PageHooks.ConfirmDayForm, "SpeedButtonOkModificheGioClick");
}

void TPagesDlgMod::CancelBtnClick(vcl::TObject*) {
    keepOpen_ = false;
    Accepted = false;
    research::DiverEntry().DialogAccepted = false;
    DiveFormChanged = false;
    DayFormChanged = false;
}

void TPagesDlgMod::HelpBtnClick(vcl::TObject*) {
    SetHelpContext(research::DiverDialogHelpTopic(ActivePageNumber(), CurrentLanguage()));
    vcl::Application().HelpCommand(vcl::HELP_CONTEXT, HelpContext());
    SetHelpContext(0);
}

// Runs before the switch, so ActivePageNumber() is still the page being left. The second argument
// is unnamed and untouched: a refused name does not hold the user on the page, it only leaves
// Accepted false for PageControl1Change to pass on.
void TPagesDlgMod::PageControl1Changing(vcl::TObject*, bool&) {
    if (research::SessionWindow().CommentEditing)
        return;
    const int page = ActivePageNumber();
    if (page <= 3)
        OKBtnClick(this);
    else
        SetCaption(Diver().DiverCaptionHead + Diver().DiverCaptionTail);
    // OKBtnClick confirms only the form of the page it runs on, so changes flagged elsewhere, say
    // a pending dive form while page 2 is being left, are confirmed here.
    if (DiveFormPending())
        Call(PageHooks.ConfirmDiveForm, "SpeedButtonOkModificheImmClick");
    if (DayFormPending())
        Call(PageHooks.ConfirmDayForm, "SpeedButtonOkModificheGioClick");
}

// Runs with the new page already active. ActivatePage only selects a sheet, which is why
// FormActivate and AutomaticImport call this themselves. Pages 4 to 6 store the personal pages
// before they load anything; while a password is being chosen nothing is stored or loaded.
void TPagesDlgMod::PageControl1Change(vcl::TObject*) {
    const research::SessionWindowState& window = research::SessionWindow();
    if (window.CommentEditing || window.FileProfilesShowing)
        return;
    Call(PageHooks.ResetDiveAndDayPages, "ResetDiveAndDayPages");
    const int page = ActivePageNumber();
    if (page >= 4) {
        if (Diver().ChoosePasswordMode)
            return;
        research::DiverEntry().DialogAccepted = Accepted;
        research::Subacqueo diver;
        diver.StorePersonalPages();
    }
    if (page == 4) {
        research::Subacqueo diver;
        const bool allForms =
            diver.FormComplete[0] && diver.FormComplete[1] && diver.FormComplete[2] && diver.FormComplete[3];
        if (!allForms && !Diver().CurrentDiverValidated)
            ShowInformation(Diver().DiverCompletenessReport);
        // A complete diver gets his dive list; an incomplete one is sent back to page 1. The file
        // check below runs in both cases, so a diver whose list file is empty ends on page 6 even
        // if he was just sent to page 1.
        if (diver.Complete) {
            diver.AskValidation();
            Call(PageHooks.ClearPreviousDiveFormValues, "ClearPreviousDiveFormValues");
            Call(PageHooks.LoadDiveList, "LoadDiveList");
        } else {
            ActivatePage(this, 1);
        }
        if (FileSizeOf(diver.ComputerFilesListFile) <= 0) {
            ShowInformation(Slots(
                "Devi introdurre un file di computer sub nella pagina \"Cartella dei files\" ed importare i profili ed "
                "i dati d'immersione.\n\nPremi il pulsante \"OK\" per aprire la pagina \"Cartella dei files\".",
                "Supply a dive computer file in the \"Files folder\" page and import profiles and data.\n\nPress the "
                "\"OK\" button to open the \"Files folder\" page.",
                "Vous devez insérer un fichier produit par un ordinateur de plongée dans la page \"Dossier des "
                "fichiers\" et importer les profils et les données de plongée.\n\nCliquez sur le bouton \"OK\" pour "
                "ouvrir la page \"Dossier des fichiers\"."));
            // The message promises the files page: it is opened as entering it would, folders and lists included.
            ActivatePage(this, 6);
            // Called directly because page keeps the number read at the start, 4, so the test for
            // 6 at the end does not match and the lists are loaded just once.
            EnterFilesPage();
        }
    }
    // Reads the active page again instead of using page, which may be out of date by now: the code
    // above can have moved the dialog from 4 to 1 or 6.
    if (ActivePageNumber() != 4)
        for (vcl::TSpeedButton* b : {&SpeedButtonDop, &SpeedButtonProfile, &SpeedButtonOss, &SpeedButtonReb})
            b->Hide();
    if (page == 5) {
        Call(PageHooks.ClearPreviousDiveFormValues, "ClearPreviousDiveFormValues");
        Call(PageHooks.LoadDayList, "LoadDayList");
    }
    if (page == 6)
        EnterFilesPage();
}

// Prepares the diver's shared folder, puts a blank dive form in it and then has the file lists
// loaded. The folder work is skipped as a whole when the shared root is missing, so an unreachable
// share does not lead to a new folder tree, and the lists load all the same.
void TPagesDlgMod::EnterFilesPage() {
    research::Subacqueo diver;
    const research::DiverState& state = Diver();
    const std::string& shared = state.SharedDivesFolder;
    if (!shared.empty() && vcl::DirectoryExists(shared) && !state.DiverSharedFolder.empty()) {
        const std::string& folder = state.DiverSharedFolder;
        const std::string pdfFolder = folder + "/Personal Pdf Forms";
        if (!vcl::DirectoryExists(folder)) {
            vcl::ForceDirectories(folder);
            // CreateDir makes a single level, so a nested entry in DiverFolderTree has to come
            // after its parent.
            for (const std::string& sub : research::DiverFolderTree())
                vcl::CreateDir(folder + "/" + sub);
            ShowInformation(
                Slots("Sono state create la cartella \"" + folder +
                          "\"\ne tutte le relative sotto-cartelle in cui possono essere inseriti i files di "
                          "computer subacqueo e di rilevatore doppler relativi a questo sub.",
                      "The \"" + folder + "\" folder and all sub-folders you are been created.",
                      "Le fichier \"" + folder + "\" e tous le sub-fichiers ils ont été créés."));
        } else if (!vcl::DirectoryExists(pdfFolder)) {
            vcl::CreateDir(pdfFolder);
        }
        const std::string& documents = shared::State().ProgramPaths.DocumentsFolder;
        const std::string italian = shared::State().ProgramPaths.DiveFormName.empty()
                                        ? std::string("DiveFormIT.pdf")
                                        : shared::State().ProgramPaths.DiveFormName;
        // The form folder is tested again because creating it may have failed.
        if (vcl::FileExists(documents + "/" + italian) && vcl::DirectoryExists(pdfFolder)) {
            const std::string form = research::BlankDiveFormFor(
                diver.values[11], italian,
                [&documents](const std::string& name) { return vcl::FileExists(documents + "/" + name); });
            research::SessionWindow().BlankDiveFormPath = documents + "/" + form;
            CopyFileChecked(research::SessionWindow().BlankDiveFormPath,
                            pdfFolder + "/DiveForm " + diver.DiverKey + ".pdf");
        }
    }
    const std::string folder = diver.DiverFolder;
    if (PageHooks.LoadFileLists)
        PageHooks.LoadFileLists(folder);
    else
        NoWindowInstalled("TPagesDlgMod.LoadFileLists " + folder);
}

// Confirms the page, works out the direction, looks for the neighbour through the list functions,
// selects him and closes. The dialog does not switch divers in place: when the move asks for it,
// ReopenDiverRequest is left set for the next opening.
void TPagesDlgMod::UpDownSubClick(vcl::TObject*, vcl::TUDBtnType Button) {
    OKBtnClick(this);
    const int position = UpDownSub.Position();
    // Position 11 means up and 9 means down. A position still at 10 tells nothing, so there the
    // button decides. The stepper is centred again before the list is checked, so the early return
    // leaves it centred too.
    const bool up = position > 10 || (position == 10 && Button == vcl::btNext);
    UpDownSub.SetPosition(10);
    const DiverListAccess& list = DiverDialogDiverList();
    if (!list.Count || !list.Selected || !list.Item || !list.Select) {
        NoWindowInstalled("TPagesDlgMod.UpDownSubClick");
        return;
    }
    const std::string shownKey = CurrentDiverKey();
    // An item carries four characters before the key: "1234ABC" gives "ABC", and an item of four
    // or fewer gives an empty key and false. The key is written to the shared state because
    // Subacqueo takes its diver from there, so after the search the state may name a candidate.
    const auto hasPassword = [&list](int index) {
        const std::string item = list.Item(index);
        CurrentDiverKey() = item.size() > 4 ? item.substr(4) : std::string();
        if (CurrentDiverKey().empty())
            return false;
        research::Subacqueo candidate;
        return candidate.PasswordProtected;
    };
    const research::StepperMove move = research::StepToNeighbourDiver(list.Selected(), list.Count(), up, hasPassword);
    list.Select(move.Selected);
    // The pages still show the diver being left: his own record and state stand again when the dialog closes
    // and stores them, never a candidate's the stepper examined.
    if (CurrentDiverKey() != shownKey) {
        CurrentDiverKey() = shownKey;
        // Not read again: it is built for what constructing it does to the state.
        research::Subacqueo shown;
    }
    Close();
    if (move.Reopen)
        research::SessionWindow().ReopenDiverRequest = true;
}

void TPagesDlgMod::TabSheet1Show(vcl::TObject*) {
    if (SpeedButtonOss.Visible())
        SpeedButtonOss.Hide();
    Personal.SpeedButtonDiving.Show();
}

void TPagesDlgMod::TabSheet2Show(vcl::TObject*) {
    if (SpeedButtonOss.Visible())
        SpeedButtonOss.Hide();
    // Focusing a hidden or disabled control raises an error in the VCL, so each condition is
    // checked first, the dialog's own visibility included.
    if (PageControl1.ActivePage() == &TabSheet2 && Personal.Edit21.Enabled() && Personal.Edit21.Visible() &&
        !Personal.Edit21.ReadOnly() && Visible())
        Personal.Edit21.SetFocus();
}

void TPagesDlgMod::TabSheet3Show(vcl::TObject*) {
    if (SpeedButtonOss.Visible())
        SpeedButtonOss.Hide();
}

// The dive page is the one sheet that does not hide SpeedButtonOss when shown; the button's click
// is passed on to that page.
void TPagesDlgMod::TabSheet4Show(vcl::TObject*) {}

void TPagesDlgMod::TabSheet5Show(vcl::TObject*) {
    if (SpeedButtonOss.Visible())
        SpeedButtonOss.Hide();
}

void TPagesDlgMod::TabSheet6Show(vcl::TObject*) {
    if (SpeedButtonOss.Visible())
        SpeedButtonOss.Hide();
}

void TPagesDlgMod::SpeedButtonOssClick(vcl::TObject* Sender) {
    Dive.SpeedButtonOssClick(Sender);
}

void TPagesDlgMod::HidePPO2CaptionWithoutButton() {
    if (!Dive.SpeedButtonPPO2.Visible())
        Dive.Label13.Hide();
}

void TPagesDlgMod::HideTabsExceptPage1() {
    for (vcl::TTabSheet* s : {&TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6})
        s->SetTabVisible(false);
}

void TPagesDlgMod::ShowTabsExceptPage1() {
    for (vcl::TTabSheet* s : {&TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6})
        s->SetTabVisible(true);
}

void TPagesDlgMod::HideTabsExceptPage4() {
    for (vcl::TTabSheet* s : {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet5, &TabSheet6})
        s->SetTabVisible(false);
}

void TPagesDlgMod::ShowTabsExceptPage4() {
    for (vcl::TTabSheet* s : {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet5, &TabSheet6})
        s->SetTabVisible(true);
}

// The order counts: the pages are emptied first, then given their texts, template names, stepper
// bounds and companions, and only then is page 4 entered for a validated diver. The automatic
// import comes after that, because it moves the dialog to page 6.
void TPagesDlgMod::FormActivate(vcl::TObject*) {
    // A window the dialog opened over itself (the mixture, the Doppler recordings, a dive site) gives it back as
    // it was left: the pages keep what was typed on them and not yet confirmed. Every other activation brings
    // the dialog back to its opening state for the current diver.
    if (ReturningFromModal() || showingAgain_)
        return;
    Call(PageHooks.EmptyForActivation, "EmptyForActivation");
    Accepted = false;
    research::DiverEntry().DialogAccepted = false;
    research::DiverEntry().StoredDataReused = false;
    for (vcl::TSpeedButton* b : {&SpeedButtonDop, &SpeedButtonProfile, &SpeedButtonOss, &SpeedButtonReb})
        b->Hide();
    ActivatePage(this, 1);
    // A window opened from a page handler (the birth-date picker) reactivates the dialog when it closes: moving
    // the focus then would leave that field again and reopen the same window.
    if (Personal.HandlerWindowDepth == 0 && Visible() && Personal.Edit6.Enabled() && Personal.Edit6.Visible() &&
        !Personal.Edit6.ReadOnly())
        Personal.Edit6.SetFocus();
    Personal.UnlockIdentityEdits();
    imports::State().ImportingDives = false;
    if (shared::State().DiagnosticMode)
        Call(PageHooks.TypeTankPressures, "TypeTankPressures");

    ApplyDiverDialogActivationTexts(*this, CurrentLanguage());
    const std::string& dives = shared::State().ProgramPaths.UserProgramFolder;
    const std::vector<std::string> templates =
        research::ProfileTemplateItems(CurrentLanguage(), [&dives](const std::string& name) {
            return !dives.empty() && vcl::FileExists(dives + "/Dive " + name + ".gfs");
        });
    if (PageHooks.SetTemplateItems)
        PageHooks.SetTemplateItems(templates);
    const std::vector<research::StepperBounds> steppers =
        research::DivePageStepperBounds(profile::State().Dive.DiveParameters);
    if (PageHooks.SetSteppers)
        PageHooks.SetSteppers(steppers);

    const std::string& diversList = shared::State().ProgramPaths.DiverListFile;
    if (vcl::FileExists(diversList)) {
        vcl::TStringList lines;
        common::LoadStationLines(diversList, lines);
        std::vector<std::string> keys;
        for (int i = 0; i < lines.Count(); ++i)
            keys.push_back(lines[i]);
        if (PageHooks.SetCompanionItems)
            PageHooks.SetCompanionItems(research::CompanionItems(keys, CurrentDiverKey()), lines.Count());
    }
    // Selecting the sheet loads nothing, so the change handler is called too. It may move the
    // dialog on to page 6 or back to 1.
    if (Diver().CurrentDiverValidated) {
        ActivatePage(this, 4);
        PageControl1Change(this);
    }
    Personal.SpeedButtonDiving.Show();
    if (shared::State().OptionFlags.KelProgrammeMode)
        Call(PageHooks.KelOperatorLayout, "KelOperatorLayout");
    AutomaticImport();
    // The marker file makes this a one-time step: when it is missing it is created empty, the
    // dialog is confirmed and its closing requested; while it exists nothing happens.
    if (research::State().UpdateListedSessionsMode) {
        const std::string& marker = shared::State().ProgramPaths.SessionActionFiles[1];
        if (!marker.empty() && !vcl::FileExists(marker)) {
            vcl::TStringList empty;
            empty.SaveToFile(marker);
            OKBtnClick(this);
            research::State().Requests.CloseDiverDialogRequested = true;
        }
    }
    Personal.SpeedButtonvCard.SetVisible(research::SessionWindow().WriteVCards &&
                                         vcl::DefaultMailClient() == "Microsoft Outlook");
}

// FormActivate returns at once while showingAgain_ is on, so the pages keep what they show. The
// small guard turns the flag off when Show() returns or throws; left on, it would stop later
// activations from resetting the dialog.
void TPagesDlgMod::ShowAgain() {
    struct Again {
        bool& on;
        explicit Again(bool& flag) : on(flag) { on = true; }
        ~Again() { on = false; }
    } again(showingAgain_);
    Show();
}

// Works from a file of exactly two lines, the first being the list entry of the logbook to import;
// a file of another length is deleted unused. The files page is entered first, because that has
// the lists loaded from which ComputerFileItems answers. When no item matches, the file stays.
void TPagesDlgMod::AutomaticImport() {
    const std::string& file = shared::State().ProgramPaths.AutomaticActionsFile;
    if (file.empty() || !vcl::FileExists(file) || research::SessionWindow().AutomaticActionsWritten)
        return;
    vcl::TStringList buffer;
    common::LoadStationLines(file, buffer);
    if (buffer.Count() != 2) {
        vcl::DeleteFile(file);
        return;
    }
    ActivatePage(this, 6);
    PageControl1Change(this);
    if (!PageHooks.ComputerFileItems || !PageHooks.ImportComputerFile) {
        NoWindowInstalled("TPagesDlgMod.CheckListBoxFileCoDblClick");
        return;
    }
    const std::vector<std::string> items = PageHooks.ComputerFileItems();
    for (std::size_t i = 0; i < items.size() && buffer.Count() > 0; ++i) {
        // The file names the logbook by its whole line: only the item that reads exactly so is imported.
        if (items[i] != buffer[0])
            continue;
        // The line leaves the file before the import starts. If the import is cut short, the next
        // run finds one line instead of two and deletes the file, so the same logbook is not
        // started again. The loop tests Count() because a second match would take the last line,
        // and buffer[0] would then not exist.
        buffer.Delete(0);
        buffer.SaveToFile(file);
        PageHooks.ImportComputerFile(static_cast<int>(i));
        vcl::DeleteFile(file);
    }
}

// Selects the sheet and nothing else; loading is left to the caller. Pages count from 1, so 6
// gives index 5, and a number outside 1 to 6, such as 0 or 7, falls to index 3, which is page 4.
void ActivatePage(TPagesDlgMod* Dialog, int Page) {
    if (!Dialog)
        return;
    vcl::TTabSheet* sheets[6] = {&Dialog->TabSheet1, &Dialog->TabSheet2, &Dialog->TabSheet3,
                                 &Dialog->TabSheet4, &Dialog->TabSheet5, &Dialog->TabSheet6};
    const int index = (Page >= 1 && Page <= 6) ? Page - 1 : 3;
    Dialog->PageControl1.SetActivePage(sheets[index]);
}

// One object for the whole program, made at the first call. Its functions are assigned through
// this reference, and UpDownSubClick tests the four it needs because they may still be empty.
DiverListAccess& DiverDialogDiverList() {
    static DiverListAccess access;
    return access;
}

// Starts with a function that reports the missing window, so it can be called before a real one is
// installed; assigning through the reference replaces it.
std::function<void(const std::string&)>& ShowDopplerWindowHook() {
    static std::function<void(const std::string&)> hook = [](const std::string&) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the Doppler recordings."));
    };
    return hook;
}

}  // namespace research
