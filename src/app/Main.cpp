/*
 * Builds the main window with its menus, toolbar and the callbacks through which other windows
 * reach it. The constructor publishes the application state, prepares paths and tables, reads the
 * settings, then builds the controls and ties the form's events. FormCreate follows as the
 * OnCreate event and sets captions, dialog filters, the first enabled states and the translation
 * rows. Many commands are actions shared by a menu item and a tool button, so a change to the
 * action reaches both. The callbacks capture this frame and are usable only while it lives.
 */
#include "app/Main.h"

#include "app/ChartPens.h"
#include "app/FileNew.h"
#include "app/FrameSettings.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/ToolPictures.h"
#include "common/FileChecks.h"
#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/tracing/SmartTrakSave.h"
#include "profile/windows/tracing/TracingEnd.h"
#include "vcl/Help.h"
#include "vcl/PlatformLanguage.h"
#include "vcl/Printers.h"
#include "vcl/Registry.h"

using namespace common;
using namespace profile;

namespace app {

TMainForm* MainForm = nullptr;

namespace {

// The help of the interface language; with none installed, a message in that language says so.
void ShowApplicationHelp(int command, int data) {
    // Only a HELP_CONTEXT command carries a topic number in data; every other command opens the
    // contents page. The language is asked for at each call, so help follows a change of language.
    vcl::HelpResult result = command == vcl::HELP_CONTEXT ? vcl::ShowHelpTopic(data, CurrentLanguage())
                                                          : vcl::ShowHelpContents(CurrentLanguage());
    if (!result.shown)
        ShowInformation(result.message);
}

}  // namespace

TMainForm::TMainForm(const std::vector<std::string>& commandLine) : vcl::TForm(vcl::fsMDIForm) {
    app::ApplicationState& s = AppState;
    // Makes the state reachable through app::State() for code that has no frame at hand, such as
    // the language window when it closes. It must come before the set-up calls below; the
    // destructor withdraws it.
    app::SetState(&AppState);
    SetName("MainForm");
    // Known by the marker the first activation leaves, not by the settings key this constructor makes.
    Frame.FirstStart = app::IsFirstStart();

    app::ClearFileList(s);
    shared::State().ProgramVersion = "1.0.5.5M";
    // While this is on, a command shows its fast help instead of running, as File-Open does, so
    // the program has to start with it off.
    Shared.OptionFlags.FastHelpOn = false;
    TimerMain.SetInterval(app::MainTimerInterval);
    // The handler captures this frame, so the timer must not outlive it.
    TimerMain.OnTimer = [this](vcl::TObject* Sender) { TimerMainTimer(Sender); };
    // The parameters of new profiles start from mixture 0, whatever the frame builds.
    StartDiveParameters(GasMixtureTable.MixtureFraction[0][static_cast<size_t>(GasMixtureTable.InertComponent)],
                        GasMixtureTable.MixtureDensity[0]);
    app::ComputeSensorChannelFactors();

    // The paths come before the steps that work with files: RemoveStaleSaveFiles is handed
    // ProgramPaths directly, and the others receive the whole state that holds them.
    app::BuildProgramPaths(s);
    if (Shared.OptionFlags.PerUserStorage)
        app::CopySampleFiles(s);
    app::BuildListFiles(s);
    app::RemoveStaleSaveFiles(Shared.ProgramPaths);
    app::FillDecoTableChoices(s);
    app::FillRepetitiveGroupTable(s);
    // This has to stay ahead of ReadSettings and ReadFrameSettings, which take the values as they
    // find them at that moment.
    if (Shared.OptionFlags.PerUserStorage)
        app::FirstUseCopyOfSettings(s);
    app::ReadSettings(s);
    // May create the settings key, when it has to store a newly drawn installation code. That is
    // one reason why FirstStart is taken further up.
    app::ReadFrameSettings(s);
    // The language index is used only after both settings readers have run, and the platform layer
    // is given the same index, so the program's texts and the platform's own agree.
    app::SetLanguageDependentState(s, shared::State().Language.LanguageIndex);
    vcl::SetPlatformLanguage(shared::State().Language.LanguageIndex);
    // Without a printer the printed document becomes a PDF file, whose name the user is asked for.
    vcl::SetPrintFileDialogTitle([] {
        return Slots("Registra in un file PDF il documento da stampare", "Save the document to print as a PDF file",
                     "Enregistrez dans un fichier PDF le document à imprimer");
    });

    // Help requests pass through two steps: OnHelp decides whether help is to be called, and
    // HelpViewer then shows it.
    vcl::Application().OnHelp = [this](int Command, int Data, bool& CallHelp) {
        return ApplicationHelpHandler(Command, Data, CallHelp);
    };
    // The help file's name is ignored, because ShowApplicationHelp finds the help by language.
    vcl::Application().HelpViewer = [](const std::string&, int command, int data) {
        ShowApplicationHelp(command, data);
    };
    Shared.CurrentDiverSlots.DiverKey.clear();
    app::TakeCommandLineFile(s, commandLine);

    BuildMenus();
    BuildToolBar();
    StatusBar.SetSimplePanel(true);
    StatusBar.SetAutoHint(true);
    ProgressBar.SetAlign(vcl::alBottom);
    Memo.SetVisible(false);
    Image.SetVisible(false);
    Image.SetStretch(true);
    Image.SetAlign(vcl::alClient);
    SetShowHint(true);
    SetBounds(0, 0, 1000, 700);
    // Maximised when it is shown (showing it here would run its show before its creation is done).
    SetInitialWindowState(vcl::wsMaximized);

    // The events are tied last, so nothing in the set-up above can start a handler on a half-built
    // frame.
    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OnDblClick = [this](vcl::TObject* Sender) { FormDblClick(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OnDestroy = [this](vcl::TObject* Sender) { FormDestroy(Sender); };
    // Lets code outside the frame release the fast-help button and give it a new hint when fast
    // help ends.
    FastHelpButtonReset = [this](const std::string& hint) {
        ToolButton16.SetHint(hint);
        ToolButton16.SetDown(false);
    };
}

// Takes back what was lent out. The hooks cleared here point at this frame's dialogs or capture
// the frame itself, and a call through one of them after this would reach a destroyed object.
TMainForm::~TMainForm() {
    FastHelpButtonReset = nullptr;
    SmartTrakFrameHooks() = {};
    TracingEndHooks() = {};
    vcl::Application().OnHelp = nullptr;
    vcl::Application().HelpViewer = nullptr;
    app::SetState(nullptr);
    // Another frame may have taken the global pointer in the meantime, so it is cleared only when
    // it still names this one.
    if (MainForm == this)
        MainForm = nullptr;
}

bool TMainForm::ApplicationHelpHandler(int, int, bool& CallHelp) {
    // Neither the command nor its data is looked at: setting CallHelp lets each request go on to
    // the viewer.
    CallHelp = true;
    return true;
}

// Puts the menus together in three steps: items into their menus, actions onto the items, handlers
// onto the actions. Only the separators get a caption here; the other texts depend on the language
// and come later.
void TMainForm::BuildMenus() {
    auto add = [](vcl::TMenuItem& parent, std::initializer_list<vcl::TMenuItem*> items) {
        for (vcl::TMenuItem* item : items)
            parent.Add(item);
    };
    for (vcl::TMenuItem* line : {&N1, &N2, &N3})
        line->SetCaption("-");
    add(File1, {&FileNewItem, &FileOpenItem, &FileCloseItem, &N1, &FilePrintItem, &FilePrintSetupItem, &N2,
                &FileMetodsItem, &FileTablesItem, &FileFormsItem, &FileOptionsItem, &N3, &FileExitItem});
    add(Edit1, {&EditCutItem, &EditCopyItem, &EditPasteItem});
    add(Window1, {&WindowCascadeItem, &WindowTileHorizontalItem, &WindowTileVerticalItem, &WindowMinimizeAllItem,
                  &WindowArrangeAllItem});
    add(Help1, {&Contents1, &TopicSearch1, &HelponHelp2, &GuidaRapida1, &ModificaOperatore, &ChiusuraForzata1,
                &Aggiornamenti1, &DomandeFrequenti1, &ProblemiRiscontrati1, &SitoWebSupporto1, &HelpAboutItem});
    add(MainMenu1.Items(), {&File1, &Edit1, &Window1, &Help1});
    // The order of the profile windows' menus merged between these.
    File1.SetGroupIndex(0);
    // The VCL merges a child window's menus by group index. The gap between 1 and 9 leaves room
    // for them: a child menu with index 5 lands between Edit and Window, while one with index 1
    // would take the place of Edit.
    Edit1.SetGroupIndex(1);
    Window1.SetGroupIndex(9);
    Help1.SetGroupIndex(10);

    // Shortcuts are set on the actions, not on the items, so each reaches its item through the
    // link made below.
    FileNew1.SetShortCut("Ctrl+N");
    FileOpen1.SetShortCut("Ctrl+O");
    FileClose1.SetShortCut("Ctrl+Q");
    FileMetods.SetShortCut("Ctrl+M");
    FileTables.SetShortCut("Ctrl+T");
    FileForms.SetShortCut("Ctrl+L");
    EditCut1.SetShortCut("Ctrl+X");
    EditCopy1.SetShortCut("Ctrl+C");
    EditPaste1.SetShortCut("Ctrl+V");
    HelpContents1.SetShortCut("F1");
    HelpGuiRap1.SetShortCut("Shift+F1");

    // Six Help items are absent from this list, from ModificaOperatore to SitoWebSupporto1. They
    // have no action and get their OnClick directly further down.
    std::pair<vcl::TMenuItem*, vcl::TAction*> links[] = {
        {&FileNewItem, &FileNew1},
        {&FileOpenItem, &FileOpen1},
        {&FileCloseItem, &FileClose1},
        {&FilePrintItem, &FilePrint},
        {&FilePrintSetupItem, &FilePrintSetup},
        {&FileMetodsItem, &FileMetods},
        {&FileTablesItem, &FileTables},
        {&FileFormsItem, &FileForms},
        {&FileOptionsItem, &FileOptions},
        {&FileExitItem, &FileExit1},
        {&EditCutItem, &EditCut1},
        {&EditCopyItem, &EditCopy1},
        {&EditPasteItem, &EditPaste1},
        {&WindowCascadeItem, &WindowCascade1},
        {&WindowTileHorizontalItem, &WindowTileHorizontal1},
        {&WindowTileVerticalItem, &WindowTileVertical1},
        {&WindowMinimizeAllItem, &WindowMinimizeAll1},
        {&WindowArrangeAllItem, &WindowArrangeAll1},
        {&Contents1, &HelpContents1},
        {&TopicSearch1, &HelpTopicSearch1},
        {&HelponHelp2, &HelpOnHelp1},
        {&GuidaRapida1, &HelpGuiRap1},
        {&HelpAboutItem, &HelpAbout1},
    };
    for (auto& [item, action] : links)
        item->SetAction(action);
    // The window actions need to know whose child windows they arrange. They get no OnExecute
    // below, and neither do cut, copy and paste.
    for (vcl::TWindowAction* action : std::initializer_list<vcl::TWindowAction*>{
             &WindowCascade1, &WindowTileHorizontal1, &WindowTileVertical1, &WindowMinimizeAll1, &WindowArrangeAll1})
        action->SetForm(this);

    // Turns a member function into an event handler bound to this frame, so each line below needs
    // only the method's name.
    auto handler = [this](void (TMainForm::*method)(vcl::TObject*)) {
        return [this, method](vcl::TObject* Sender) { (this->*method)(Sender); };
    };
    FileNew1.OnExecute = handler(&TMainForm::FileNew1Execute);
    FileOpen1.OnExecute = handler(&TMainForm::FileOpen1Execute);
    FileClose1.OnExecute = handler(&TMainForm::FileClose1Execute);
    FilePrint.OnExecute = handler(&TMainForm::FilePrintExecute);
    FilePrintSetup.OnExecute = handler(&TMainForm::FilePrintSetupExecute);
    FileMetods.OnExecute = handler(&TMainForm::FileMetodsExecute);
    FileTables.OnExecute = handler(&TMainForm::FileTablesExecute);
    FileForms.OnExecute = handler(&TMainForm::FileFormsExecute);
    FileOptions.OnExecute = handler(&TMainForm::FileOptionsExecute);
    FileExit1.OnExecute = handler(&TMainForm::FileExit1Execute);
    // The method names here follow the menu items, not the actions, but the action is what calls
    // them; the items reach them through their links.
    HelpContents1.OnExecute = handler(&TMainForm::Contents1Click);
    HelpTopicSearch1.OnExecute = handler(&TMainForm::TopicSearch1Click);
    HelpOnHelp1.OnExecute = handler(&TMainForm::HelponHelp2Click);
    HelpGuiRap1.OnExecute = handler(&TMainForm::GuidaRapida1Click);
    HelpAbout1.OnExecute = handler(&TMainForm::HelpAbout1Execute);
    ModificaOperatore.OnClick = handler(&TMainForm::ModificaOperatoreClick);
    ChiusuraForzata1.OnClick = handler(&TMainForm::ChiusuraForzata1Click);
    Aggiornamenti1.OnClick = handler(&TMainForm::Aggiornamenti1Click);
    DomandeFrequenti1.OnClick = handler(&TMainForm::DomandeFrequenti1Click);
    ProblemiRiscontrati1.OnClick = handler(&TMainForm::ProblemiRiscontrati1Click);
    SitoWebSupporto1.OnClick = handler(&TMainForm::SitoWebSupporto1Click);

    SetMenu(&MainMenu1);
    SetWindowMenu(&Window1);
}

// Ties a tool button to an action in both directions: the client's functions carry the action's
// caption, hint, state and picture to the button, and a click on the button executes the action.
// The button is held by reference, so it must live as long as the link.
void TMainForm::LinkButton(vcl::TToolButton& button, vcl::TAction& action) {
    vcl::TActionLink::Client client;
    client.caption = [&button](const std::string& caption) { button.SetCaption(caption); };
    client.hint = [&button](const std::string& hint) { button.SetHint(hint); };
    client.enabled = [&button](bool on) { button.SetEnabled(on); };
    client.visible = [&button](bool on) { button.SetVisible(on); };
    client.imageIndex = [&button](int index) { button.SetImageIndex(index); };
    buttonLinks_.push_back(std::make_unique<vcl::TActionLink>(&action, std::move(client)));
    // The plain pointer stays valid when buttonLinks_ grows, because the vector moves only the
    // owning pointers and not the links themselves. Removing a link from the vector would leave
    // the button's OnClick dangling.
    vcl::TActionLink* link = buttonLinks_.back().get();
    button.OnClick = [link](vcl::TObject*) { link->Execute(); };
}

void TMainForm::BuildToolBar() {
    // The pictures go in by ascending Picture value, because that value is used as the image index
    // below. A picture added out of turn would shift the icons that follow it.
    for (int i = 0; i < picCount; ++i)
        AddToolPicture(ImageList1, static_cast<Picture>(i));
    std::pair<vcl::TAction*, Picture> pictures[] = {
        {&FileNew1, picNew},
        {&FileOpen1, picOpen},
        {&FileClose1, picClose},
        {&FileExit1, picExit},
        {&EditCut1, picCut},
        {&EditCopy1, picCopy},
        {&EditPaste1, picPaste},
        {&WindowCascade1, picCascade},
        {&WindowTileHorizontal1, picTileHorizontal},
        {&WindowTileVertical1, picTileVertical},
        {&HelpContents1, picContents},
        {&HelpGuiRap1, picFastHelp},
        {&HelpAbout1, picAbout},
    };
    // The picture belongs to the action, so a linked button receives it through imageIndex in
    // LinkButton.
    for (auto& [action, picture] : pictures)
        action->SetImageIndex(picture);

    ToolBar2.SetAlign(vcl::alTop);
    ToolBar2.SetFlat(true);
    ToolBar2.SetImages(&ImageList1);
    ToolBar2.SetShowHint(true);
    for (vcl::TToolButton* gap :
         {&ToolButton4, &ToolButton6, &ToolButton10, &ToolButton14, &ToolButton18, &ToolButton19, &ToolButton21})
        gap->SetStyle(vcl::tbsSeparator);
    std::pair<vcl::TToolButton*, vcl::TAction*> links[] = {
        {&ToolButton1, &FileNew1},
        {&ToolButton2, &FileOpen1},
        {&ToolButton3, &FileClose1},
        {&ToolButton5, &FileExit1},
        {&ToolButton7, &EditCut1},
        {&ToolButton8, &EditCopy1},
        {&ToolButton9, &EditPaste1},
        {&ToolButton11, &WindowCascade1},
        {&ToolButton12, &WindowTileHorizontal1},
        {&ToolButton13, &WindowTileVertical1},
        {&ToolButton15, &HelpContents1},
        {&ToolButton16, &HelpGuiRap1},
        {&ToolButton17, &HelpAbout1},
    };
    for (auto& [button, action] : links)
        LinkButton(*button, *action);
    // These three buttons have no action behind them, so picture, click handler, visibility and
    // enabled state are set on the buttons themselves.
    ToolButton20.SetImageIndex(picElements);
    ToolButton22.SetImageIndex(picReport);
    ToolButton23.SetImageIndex(picSend);
    ToolButton20.OnClick = [this](vcl::TObject* Sender) { ToolButton20Click(Sender); };
    ToolButton22.OnClick = [this](vcl::TObject* Sender) { ToolButton22Click(Sender); };
    ToolButton23.OnClick = [this](vcl::TObject* Sender) { ToolButton23Click(Sender); };
    ToolButton23.SetVisible(false);
    // Called once the separators, links and visibility are settled, since the layout depends on
    // them.
    ToolBar2.Arrange();

    // The profile windows enable and disable these commands as they are built, activated and closed.
    FrameCommands().SetFileOpenEnabled = [this](bool on) { FileOpen1.SetEnabled(on); };
    // Covers the commands for new profiles, methods and options. File-Open has its own switch
    // above, so a window can block one without the other.
    FrameCommands().SetTracingCommandsEnabled = [this](bool on) {
        FileNew1.SetEnabled(on);
        FileMetods.SetEnabled(on);
        FileOptions.SetEnabled(on);
        FileOptionsItem.SetEnabled(on);
    };
    FrameCommands().SetToolButtonHints = [this](const std::string& elements, const std::string& report) {
        ToolButton20.SetHint(elements);
        ToolButton22.SetHint(report);
    };
    // Hides and disables both buttons; FormCreate puts them in the same state at the start.
    FrameCommands().HideProfileToolButtons = [this] {
        for (vcl::TToolButton* button : {&ToolButton20, &ToolButton22}) {
            button->SetVisible(false);
            button->SetEnabled(false);
        }
    };
    // Captures nothing and reads AscentType at each call, so the caller gets the current value and
    // not the one at start-up.
    FrameCommands().AscentTypeSetting = [] { return app::AscentType; };
    // The segmented profile's text is saved through the frame's dialog and opened by File-Open.
    SmartTrakFrameHooks() = {&SaveDialog, &OpenDialog, [this] { FileOpen1Execute(this); }};
    // A traced profile is saved through the frame's dialogs; a planned dive's goes to the session records.
    TracingEndHooks() = {&SaveDialog, &OpenDialog, [](int number) { SessionRecords().AttachProfile(number); },
                         [](int number) { SessionRecords().DistributeToDivers(number); }};
}

void TMainForm::FormCreate(vcl::TObject*) {
    // Set to zero before the rows are added at the end of this method; otherwise a second run
    // would append the seven rows again.
    shared::State().Language.TranslationRowCount = 0;
    // Together these give 1 January of year 1 at 01:01:01.001 as the starting date and time.
    Shared.NewDiveDateTime.DefaultStartDate = vcl::EncodeDate(1, 1, 1);
    Shared.NewDiveDateTime.DefaultStartTime = vcl::EncodeTime(1, 1, 1, 1);
    // Reaches the linked menu items and tool buttons too, so it must run after BuildMenus and
    // BuildToolBar have made the links.
    SetCaptionsAndHints();

    FileNew1.SetEnabled(true);
    FileMetods.SetEnabled(true);
    FileOptions.SetEnabled(true);
    FileOptionsItem.SetEnabled(true);
    // The main timer enables them while the active profile window holds a ".gfs" profile.
    FilePrintItem.SetEnabled(false);
    FilePrintSetupItem.SetEnabled(false);
    SetOpenDialogFilter(OpenDialog);
    SetSaveDialogFilter(SaveDialog);
    // The shared save dialog asks before it lets a file be replaced.
    SaveDialog.OverwritePrompt = true;
    // Shown and enabled by the main timer while a profile window is active.
    for (vcl::TToolButton* button : {&ToolButton20, &ToolButton22}) {
        button->SetVisible(false);
        button->SetEnabled(false);
    }
    Frame.FirstActivationPending = true;
    SetUpChartPens();

    // Each pair adds one row: Slots leaves the three language texts in place and
    // AddTranslationRow, which takes no arguments, picks them up. The two calls must stay
    // together. The order of the pairs fixes the rows, with "nessuno" first and "Acqua di mare"
    // seventh, so a new text belongs at the end.
    Slots("nessuno", "none", "aucun");
    AddTranslationRow();
    Slots("In curva", "No stop", "Dans la courbe");
    AddTranslationRow();
    Slots("Decompressione", "Decompression", "Décompression");
    AddTranslationRow();
    Slots("Risalita unica", "Single ascent", "Remontée unique");
    AddTranslationRow();
    Slots("Risalite multiple", "Multiple ascent", "Remontées multiples");
    AddTranslationRow();
    Slots("Acqua dolce", "Fresh water", "Eau douce");
    AddTranslationRow();
    Slots("Acqua di mare", "Sea water", "Eau de mer");
    AddTranslationRow();

    // The bar counts in single steps from zero and stays hidden until some task shows it.
    ProgressBar.SetMin(0);
    ProgressBar.SetPosition(0);
    ProgressBar.SetStep(1);
    ProgressBar.SetVisible(false);
    SetAlign(vcl::alClient);
}

}  // namespace app
