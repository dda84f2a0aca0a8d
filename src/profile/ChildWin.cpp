/*
 * Runs the window of one dive profile, with its view menu, its right-click choice of method or
 * comparison table, and its report. The constructor builds the menus, claims a stem for the
 * companion files, reads the profile and copies its choices into the variables below. The open
 * windows share those variables, so PopupMenu1Popup reloads them from its own Immersione. A menu
 * choice updates the marks and the profile, then ends in RefreshChildViews. Methods count from 1
 * in the menu arrays but from 0 in the profile, the method table and MethodDrawn.
 */
#include "profile/ChildWin.h"

#include <algorithm>
#include <vector>

#include "common/Language.h"
#include "common/Placeholders.h"
#include "common/SharedState.h"
#include "profile/ComputerForm1.h"
#include "profile/DecoLabels.h"
#include "profile/DecoMethods.h"
#include "profile/DiveReport.h"
#include "profile/GraficForm1.h"
#include "profile/GraficFormPerc.h"
#include "profile/GraficFormPress.h"
#include "profile/GraficFormRileva.h"
#include "profile/Immersione.h"
#include "profile/PreferencesForm.h"
#include "profile/ProfileServices.h"
#include "profile/ProfileState.h"
#include "profile/ReportForm1.h"
#include "profile/TabelForm1.h"
#include "profile/WatchForm.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Rtf.h"

bool TracingPlannedDive = false;
bool ShowComputerView = true;
bool ShowChartView = false;
bool ShowTablesView = false;
bool ShowPressureView = false;
bool ShowSurveyView = false;

// Both count from 0, as SelectedMethod does. The report file is built for DrawnMethod, the report
// memo for CurrentMethod.
std::int32_t CurrentMethod = 0, DrawnMethod = 0;
std::string CurrentMethodName;
// Slot k belongs to menu item k, from 1 to 16; the loops here leave slot 0 out.
std::array<std::uint8_t, 17> MethodShown{}, MethodItemEnabled{};
std::array<std::string, 17> MethodCaptions;
// The same method counted from 1 and from 0: item 3 gives number 3 and index 2. RefreshMethodMenu
// sets them to 0 and -1 when no method is marked, so check the index before using it on an array.
std::int32_t ShownMethodNumber = 0, ShownMethodIndex = 0;
std::array<std::int16_t, 16> MethodDrawn{};
std::string ShownMethodLabel;
std::int32_t CurrentComparisonTable = 0, DrawnComparisonTable = 0;
std::string ComparisonTableName;
std::array<std::string, 8> ComparisonCaptions;
std::uint8_t FullRedraw = 0, TracePainting = 0, BitmapPending = 0, AutoAscentEnabled = 0, AutoAscentActive = 0;
std::array<std::uint8_t, 16> MethodLimitReached{};
std::int16_t TracingStarted = 0;
std::uint8_t GasReserveWarned = 0, GasPressureWarned = 0, PopupPause = 0;
std::int32_t PopupPauseTicks = 0;
std::uint8_t SpeedStepperShown = 0;
std::int32_t StartBlinkCount = 0;
std::uint8_t AscentRateResetPending = 0;
std::uint8_t ExportXmlOnClose = 1;

namespace {

// The open profile windows, to keep the report and bitmap names of same-named profiles apart.
std::vector<TMDIChild*>& OpenWindows() {
    // The list does not own the windows: the constructor adds each one and the destructor takes it
    // out.
    static std::vector<TMDIChild*> windows;
    return windows;
}

vcl::TStringList& PrintLines() {
    static vcl::TStringList lines;
    return lines;
}

// The initializer runs at program start only to register the reset. A shared variable added above
// needs a line here too, or its value outlives a reset. OpenWindows is left alone, since the
// windows remove themselves from it.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] {
        TracingPlannedDive = false;
        ShowComputerView = true;
        ShowChartView = ShowTablesView = ShowPressureView = ShowSurveyView = false;
        CurrentMethod = DrawnMethod = 0;
        CurrentMethodName.clear();
        MethodShown.fill(0);
        MethodItemEnabled.fill(0);
        MethodCaptions.fill({});
        ShownMethodNumber = ShownMethodIndex = 0;
        MethodDrawn.fill(0);
        ShownMethodLabel.clear();
        CurrentComparisonTable = DrawnComparisonTable = 0;
        ComparisonTableName.clear();
        ComparisonCaptions.fill({});
        FullRedraw = TracePainting = BitmapPending = AutoAscentEnabled = AutoAscentActive = 0;
        MethodLimitReached.fill(0);
        TracingStarted = 0;
        GasReserveWarned = GasPressureWarned = PopupPause = 0;
        PopupPauseTicks = 0;
        SpeedStepperShown = 0;
        StartBlinkCount = 0;
        AscentRateResetPending = 0;
        ExportXmlOnClose = 1;
        FrameCommands() = {};
        PrintLines().Clear();
    });
    return true;
}();

std::string UserProfileFolder() {
    return shared::State().ProgramPaths.UserProgramFolder;
}

std::string Stem(const std::string& path) {
    return vcl::ChangeFileExt(vcl::ExtractFileName(path), "");
}

// The clamp keeps loops that run to this count inside the 17-slot menu arrays, whatever the table
// says.
int MethodCount() {
    return std::clamp<int>(DecoMethodTable.MethodCount, 0, 16);
}

// An index outside the table, such as the -1 of no method shown, gives an empty name instead of a
// read past the array.
std::string ShortMethodName(int m) {
    return m >= 0 && m < MethodCapacity ? DecoMethodTable.MethodCode[m] : std::string();
}

// Sample count of the record, never past the arrays.
int SampleCount(const Immersione& doc) {
    return std::clamp(doc.Record.Number_of_samplings, 0, GfsMaxSamples);
}

// A stem that no open window of a profile in another folder uses: the plain name first, then " (2)", " (3)"...
std::string FreeStem(const TMDIChild& self, const std::string& path) {
    const std::string base = Stem(path);
    // Stems are compared without regard to case. With Reef.gfs open from one folder, a Reef.gfs
    // from another folder finds "Reef" taken and gets "Reef (2)". A second window on the very same
    // path does not count as a clash, so the two share one stem and therefore one report file.
    for (int n = 1;; ++n) {
        const std::string stem = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        bool taken = false;
        for (const TMDIChild* w : OpenWindows())
            if (w != &self && vcl::LowerCase(w->CompanionStem) == vcl::LowerCase(stem) && w->Caption() != path)
                taken = true;
        if (!taken)
            return stem;
    }
}

void DeleteIfPresent(const std::string& file) {
    if (vcl::FileExists(file))
        vcl::DeleteFile(file);
}

}  // namespace

// Only table 0 can be found unfit; any other table passes at once. A finished profile is searched
// through its last sample, one still being traced up to TracedSample. With no samples in a
// finished record the last index is -1, the loop does not run and the table stays applicable.
bool ComparisonTableApplicable(const Immersione& doc, int table) {
    if (table != 0)
        return true;
    // A sample whose lookup found the dive beyond the first table's limits makes the table unfit for the profile;
    // the surface samples after it are looked up afresh and must not make it fit again.
    const int last = std::min(doc.TracingMode == 0 ? SampleCount(doc) - 1 : doc.TracedSample, GfsMaxSamples - 1);
    // The match is on the exact Italian wording with its line break, whatever the language in use.
    // If the text stored in SampleTableText is reworded, this search must change with it.
    for (int s = 0; s <= last; ++s)
        if (doc.SampleTableText[s].find("immersione oltre i limiti della tabella 0\n") != std::string::npos)
            return false;
    return true;
}

// The frame's callbacks may be unset, and are again after a reset, so each caller here tests a
// command before calling it.
ProfileFrameCommands& FrameCommands() {
    static ProfileFrameCommands commands;
    return commands;
}

vcl::TStringList& PrintReportLines() {
    return PrintLines();
}

// An open window on this path supplies its own stem, which may carry a number such as "Reef (2)".
// With no such window the plain file name is used, so the result can change once the window has
// closed.
std::string ProfileCompanionFile(const std::string& profilePath, const std::string& extension) {
    std::string stem = Stem(profilePath);
    for (const TMDIChild* w : OpenWindows())
        if (w->Caption() == profilePath && !w->CompanionStem.empty())
            stem = w->CompanionStem;
    return UserProfileFolder() + "/" + stem + extension;
}

TMDIChild::TMDIChild(const std::string& profilePath, vcl::TForm* frame) : vcl::TForm(vcl::fsMDIChild, frame) {
    SetName("MDIChild");
    // The caption is more than a title: FreeStem, ProfileCompanionFile and LoadReportForPrinting
    // compare it with the profile path to recognise the window. It must stay the full path and be
    // set before the window is registered.
    SetCaption(profilePath);
    SetHelpContext(20);
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };

    // The view menu, merged into the frame's menu bar.
    Mostra1.SetGroupIndex(5);
    MainMenu1.Items().Add(&Mostra1);
    for (vcl::TMenuItem* item : {&Mostraglielementi1, &Mostrailcomputer1, &Mostraletabelle1, &Mostrailgrafico1,
                                 &Mostralepressioni1, &Mostrairilevamenti1, &N1, &Mostrailrapporto1})
        Mostra1.Add(item);
    N1.SetCaption("-");
    struct Binding {
        vcl::TAction* action;
        vcl::TMenuItem* item;
        const char* shortcut;
        void (TMDIChild::*run)(vcl::TObject*);
    };
    const Binding bindings[] = {
        {&MostraglielementiAction, &Mostraglielementi1, "Ctrl+E", &TMDIChild::MostraglielementiActionExecute},
        {&MostrailcomputerAction, &Mostrailcomputer1, "Ctrl+S", &TMDIChild::MostrailcomputerActionExecute},
        {&MostraletabelleAction, &Mostraletabelle1, "Ctrl+T", &TMDIChild::MostraletabelleActionExecute},
        {&MostrailgraficoAction, &Mostrailgrafico1, "Ctrl+G", &TMDIChild::MostrailgraficoActionExecute},
        {&MostralepressioniAction, &Mostralepressioni1, "Ctrl+P", &TMDIChild::MostralepressioniActionExecute},
        {&MostrairilevamentiAction, &Mostrairilevamenti1, "Ctrl+B", &TMDIChild::MostrairilevamentiActionExecute},
        {&MostrailrapportoAction, &Mostrailrapporto1, "Ctrl+R", &TMDIChild::MostrailrapportoActionExecute},
    };
    for (const Binding& b : bindings) {
        b.action->SetShortCut(b.shortcut);
        // The member pointer is copied into the lambda because the bindings table is local and is
        // gone when the constructor returns, long before the action is run.
        auto run = b.run;
        b.action->OnExecute = [this, run](vcl::TObject* Sender) { (this->*run)(Sender); };
        b.item->SetAction(b.action);
    }
    SetMenu(&MainMenu1);

    // The right-click menu: the comparison tables, then the methods.
    PopupMenu1.Items().Add(&pop0);
    // The captured k is a menu position, not a table number; pop0subClick translates it through
    // ComparisonTableOfItem.
    for (int k = 0; k < 8; ++k) {
        pop0.Add(&pop0sub[k]);
        pop0sub[k].OnClick = [this, k](vcl::TObject*) { pop0subClick(k); };
    }
    for (int k = 1; k <= 16; ++k) {
        PopupMenu1.Items().Add(&pop[k]);
        pop[k].OnClick = [this, k](vcl::TObject*) { popClick(k); };
    }
    PopupMenu1.OnPopup = [this](vcl::TObject* Sender) { PopupMenu1Popup(Sender); };
    PopupMenu1.SetAutoPopup(true);
    SetPopupMenu(&PopupMenu1);

    // Register before the name is chosen, so that a second window of the same name sees this one.
    OpenWindows().push_back(this);
    CompanionStem = FreeStem(*this, profilePath);

    // Until this assignment IsLoaded answers false and the menu refresh has no profile to read, so
    // what depends on the dive's contents comes after it.
    Profile = std::make_unique<Immersione>(profilePath);
    Immersione& p = *Profile;
    Memo1.SetAlign(vcl::alClient);
    Memo1.SetReadOnly(true);
    Memo1.Hide();
    AutoAscentActive = 0;
    MethodLimitReached.fill(0);
    // Menu item k stands for table entry k - 1. An item is visible only if the table has that
    // entry and marks it as enabled.
    for (int k = 1; k <= 16; ++k)
        pop[k].SetVisible(k <= MethodCount() && DecoMethodTable.MethodEnabled[k - 1] != 0);
    // The captions must be filled before EnableAllMethods below, whose refresh copies them onto
    // the menu items.
    for (int k = 1; k <= MethodCount(); ++k)
        MethodCaptions[k] = DecoMethodTable.MethodName[k - 1];
    pop0.SetChecked(true);
    pop[1].SetChecked(true);
    EnableAllMethods(*this);
    TracingStarted = 0;
    MessageBoxShowing = false;
    GasReserveWarned = GasPressureWarned = 0;
    Canvas().OnChanging = [this](vcl::TObject* Sender) { ChartCanvasChanging(Sender); };
    Canvas().OnChange = [this](vcl::TObject* Sender) { ChartCanvasChanged(Sender); };
    // A refused file was reported by the reader; its window is dropped by the opener and changes nothing.
    if (FrameCommands().SetFileOpenEnabled && !p.OpenRefused)
        FrameCommands().SetFileOpenEnabled(IsLoaded());
    CurrentMethod = DrawnMethod = p.SelectedMethod;
    // SelectedMethod counts from 0 and the menu from 1, so a stored method 4 marks item 5.
    ShowMethodTensions(*this, p.SelectedMethod + 1);
    // ShowComputerPanelCaption builds its text from this name, so the name has to be set first.
    CurrentMethodName = ShortMethodName(CurrentMethod);
    ShowComputerPanelCaption();
    CurrentComparisonTable = DrawnComparisonTable = p.SelectedTableMethod;
    for (int k = 0; k < 8; ++k)
        pop0sub[k].SetChecked(ComparisonTableOfItem[k] == CurrentComparisonTable);
    // A finished profile gets its report file at once and a bitmap request. For a dive still to be
    // traced, an interval above 60 seconds turns automatic ascent off and tells the user; exactly
    // 60 still takes the frame's setting.
    if (IsLoaded()) {
        WriteReportRtf(*this, profilePath, SampleCount(p));
        BitmapPending = 1;
    } else if (!p.OpenRefused && p.Record.Interval_between_samplings_seconds > 60.0f) {
        AutoAscentEnabled = 0;
        ShowInformation(
            Slots("Il pulsante per la risalita automatica rimane disabilitato in quanto l'intervallo di "
                  "rilevazione scelto è troppo grande.",
                  "The automatic ascent button will be disabled, this tracking interval is too much large.",
                  "Le bouton de remontée automatique sera désactivé si l'intervalle d'enregistrement est "
                  "trop grand."));
    } else if (!p.OpenRefused) {
        // The -1 stands for a frame that supplies no setting. Any answer other than 0 or 1 leaves
        // AutoAscentEnabled as it was.
        const int setting = FrameCommands().AscentTypeSetting ? FrameCommands().AscentTypeSetting() : -1;
        if (setting == 0 || setting == 1)
            AutoAscentEnabled = static_cast<std::uint8_t>(setting);
    }
    // The tag tells which kind of choice came last: 1 for a comparison table, 0 for a method.
    // pop0subClick and popClick keep it up to date.
    SetTag(1);
    AscentRateResetPending = 0;
    FormCreate(this);
}

TMDIChild::~TMDIChild() {
    // Without this, FreeStem and ProfileCompanionFile would follow a pointer to a destroyed
    // window.
    std::erase(OpenWindows(), this);
}

void TMDIChild::ChartCanvasChanging(vcl::TObject*) {}

void TMDIChild::ChartCanvasChanged(vcl::TObject*) {
    // Any drawing but the tracing's own repaint makes the next paint start again from the first sample.
    if (!TracePainting)
        FullRedraw = 1;
}

// TracingMode 0 marks a finished profile; any other mode is a dive still being traced. The answer
// is also false while Profile has not been created.
bool TMDIChild::IsLoaded() const {
    return Profile && Profile->TracingMode == 0;
}

// The name rests on CompanionStem and not on the caption, so profiles of the same name from
// different folders do not overwrite each other's report.
std::string TMDIChild::ReportFile() const {
    return UserProfileFolder() + "/" + CompanionStem + ".rtf";
}

std::string TMDIChild::BitmapFile() const {
    return UserProfileFolder() + "/" + CompanionStem + ".bmp";
}

void TMDIChild::FormCreate(vcl::TObject*) {
    struct Caption {
        vcl::TMenuItem* item;
        Text3 caption;
        Text3 hint;
    };
    // Each triple is in the order Italian, English, French, and Pick takes one of them. In a hint,
    // the part before the bar is the short tip and the part after it the longer text, as is usual
    // in the VCL.
    const Caption captions[] = {
        {&Mostra1,
         {"&Mostra", "&Display", "&Ecran"},
         {"Comandi relativi alle finestre visualizzabili", "Related commands to the windows",
          "Comandi relativi alle finestre visualizzabili"}},
        {&Mostraglielementi1,
         {"Mostra il profilo e le fin&estre selezionate", "Display the profile and windows selecteds",
          "Montrez le profil et les fenêtres sélectionnées"},
         {"Mostra il profilo dell'immersione e le finestre selezionate|Mostra il profilo dell'immersione contenuta "
          "nella finestra attiva e tutte le finestre già selezionate nel menu Mostra",
          "Show the profile and the  windows selected|Show windows selected on the menu Display",
          "Mostra il profilo dell'immersione e le finestre selezionate|Mostra il profilo dell'immersione contenuta "
          "nella finestra attiva e tutte le finestre già selezionate nel menu Mostra"}},
        {&Mostrailcomputer1,
         {"Mostra il computer &subacqueo", "Show the dive computer", "Montrez l'ordinateur de plongée"},
         {"Mostra il computer subacqueo|Mostra in una finestra il computer subacqueo funzionante col metodo "
          "decompressivo selezionato",
          "Show the dive computer|Show in a window the dive computer and the relative algorithm selected",
          "Mostra il computer subacqueo|Mostra in una finestra il computer subacqueo funzionante col metodo "
          "decompressivo selezionato"}},
        {&Mostraletabelle1,
         {"Mostra le &tabelle di decompressione", "Show the decompression tables",
          "Montrez les tables de décompression"},
         {"Mostra le tabelle di decompressione|Mostra in una finestra le tabelle di decompressione selezionate",
          "Show the decompression tables|Show in a window the decompression tables",
          "Mostra le tabelle di decompressione|Mostra in una finestra le tabelle di decompressione selezionate"}},
        {&Mostrailgrafico1,
         {"Mostra il &grafico delle tensioni", "Show the graph of tensions", "Montrez la courbe des tensions"},
         {"Mostra il grafico delle tensioni|Mostra in una finestra il grafico delle tensioni per il metodo "
          "decompressivo selezionato",
          "Show the graph of tensions|Show in a window the graph of tensions",
          "Mostra il grafico delle tensioni|Mostra in una finestra il grafico delle tensioni per il metodo "
          "decompressivo selezionato"}},
        {&Mostralepressioni1,
         {"Mostra il grafico delle &pressioni", "Show the graph of the pressures", "Montrez la courbe des pressions"},
         {"Mostra il grafico delle pressioni|Mostra in una finestra il grafico delle pressioni per il metodo "
          "decompressivo selezionato",
          "Show the graph of pressures|Show in a window the graph of pressures",
          "Mostra il grafico delle pressioni|Mostra in una finestra il grafico delle pressioni per il metodo "
          "decompressivo selezionato"}},
        {&Mostrairilevamenti1,
         {"Mostra il grafico dei rilevamenti am&bientali", "Show the graph of the biological tracking’s",
          "Montrez la courbe des relevés environnementaux"},
         {"Mostra il grafico dei rilevamenti ambientali (nessun rilevamento registrato)|Mostra in una finestra il "
          "grafico dei rilevamenti ambientali (se precedentemente registrati)",
          "Show the graph of the biological tracking’s|Show in a window the graph of the biological tracking’s",
          "Montrez la courbe des relevés environnementaux (aucun relevé enregistré)|Montrez dans une fenêtre la "
          "courbe des relevés environnementaux (si enregistrée précédement)"}},
        {&Mostrailrapporto1,
         {"Mostra il &rapporto sull'immersione", "Display the report of dive", "Montrez le rapport de plongée"},
         {"Mostra il rapporto sull'immersione|Mostra il rapporto sull'immersione contenuta nella finestra attiva",
          "Show the dive report|Show in a window the dive report",
          "Mostra il rapporto sull'immersione|Mostra il rapporto sull'immersione contenuta nella finestra attiva"}},
    };
    for (const Caption& c : captions) {
        c.item->SetCaption(Pick(c.caption));
        c.item->SetHint(Pick(c.hint));
    }
    pop0.SetCaption(Pick({"Profilo confrontato con ... ", "Profile compared with ... ", "Profil comparé avec ... "}));
    const std::string prefix = Pick({"tabelle ", "tables ", "tables "});
    const auto& tables = profile::State().DecoTableChoices;
    for (int k = 0; k < 8; ++k) {
        pop0sub[k].SetCaption(prefix + tables[ComparisonTableOfItem[k]].DisplayName);
        // The plain caption is kept by menu position so that PopupMenu1Popup can rebuild the item
        // from it. Adding the suffix to the item's current caption would lengthen it at each
        // opening.
        ComparisonCaptions[k] = pop0sub[k].Caption();
    }
    // The frame's tool buttons reuse the hints of two menu items, so this comes after the loop
    // that fills them.
    if (FrameCommands().SetToolButtonHints)
        FrameCommands().SetToolButtonHints(Mostraglielementi1.Hint(), Mostrailrapporto1.Hint());
}

void TMDIChild::FormActivate(vcl::TObject*) {
    ExportXmlOnClose = 1;
    const bool tracing = !IsLoaded();
    // The flag describes the window activated last, and FormClose reads it to decide whether the
    // frame's commands must be given back.
    profile::State().Requests.LiveProfileActive = tracing;
    if (tracing && FrameCommands().SetTracingCommandsEnabled)
        FrameCommands().SetTracingCommandsEnabled(false);
    pop0sub[3].SetEnabled(true);
    if (WatchForm)
        WatchForm->Panel1.SetCaption("");
    StartBlinkCount = 0;
}

// With caFree the form is released after closing, and its destructor then removes it from
// OpenWindows.
void TMDIChild::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
    Action = vcl::caFree;
    // Activating a window still being traced disabled the frame's tracing commands; this enables
    // them again, along with opening files.
    if (profile::State().Requests.LiveProfileActive) {
        if (FrameCommands().SetFileOpenEnabled)
            FrameCommands().SetFileOpenEnabled(true);
        if (FrameCommands().SetTracingCommandsEnabled)
            FrameCommands().SetTracingCommandsEnabled(true);
    }
    if (shared::State().OptionFlags.PreviousDiveSet)
        ResetPreviousDive(PreferencesForm);
    // The report and the bitmap last only as long as the window. Where another window on the same
    // path shares the stem, LoadReportForPrinting writes the report again when it finds it gone.
    DeleteIfPresent(ReportFile());
    DeleteIfPresent(BitmapFile());
    if (IsLoaded()) {
        // The profile export on close is not built yet; the flag still follows its rule.
        ExportXmlOnClose = 1;
    }
}

namespace {
// With fast help on, a view command only opens its help topic.
bool FastHelpTaken(int topic) {
    // True means the click was used up by the help, and the caller must return before it changes a
    // flag or a window.
    if (!shared::State().OptionFlags.FastHelpOn)
        return false;
    ShowFastHelp(topic);
    return true;
}

void ShowViews() {
    // The five arguments are all bool, so a swapped pair would compile and open the wrong window.
    // Keep them in the order computer, chart, tables, pressures, survey.
    ClearAuxiliaryPanels(ShowComputerView, ShowChartView, ShowTablesView, ShowPressureView, ShowSurveyView);
}
}  // namespace

void TMDIChild::MostraglielementiActionExecute(vcl::TObject*) {
    if (FastHelpTaken(46))
        return;
    // No flag is toggled here: the views already chosen are shown again. Hiding the memo, which
    // fills the whole client area, uncovers the profile drawing.
    ShowViews();
    if (Memo1.Visible())
        Memo1.Hide();
}

void TMDIChild::MostrailcomputerActionExecute(vcl::TObject*) {
    if (FastHelpTaken(41))
        return;
    // The flag is shared by the profile windows, so a view chosen in one is also chosen for the
    // others.
    ShowComputerView = !ShowComputerView;
    ShowViews();
}

void TMDIChild::MostraletabelleActionExecute(vcl::TObject*) {
    if (FastHelpTaken(43))
        return;
    ShowTablesView = !ShowTablesView;
    ShowViews();
}

void TMDIChild::MostrailgraficoActionExecute(vcl::TObject*) {
    if (FastHelpTaken(42))
        return;
    ShowChartView = !ShowChartView;
    ShowViews();
    if (GraficFormPerc)
        GraficFormPerc->Close();
}

void TMDIChild::MostralepressioniActionExecute(vcl::TObject*) {
    if (FastHelpTaken(45))
        return;
    ShowPressureView = !ShowPressureView;
    ShowViews();
}

void TMDIChild::MostrairilevamentiActionExecute(vcl::TObject*) {
    ShowSurveyView = !ShowSurveyView;
    ShowViews();
}

void TMDIChild::MostrailrapportoActionExecute(vcl::TObject*) {
    if (FastHelpTaken(44))
        return;
    // A finished dive is reported over all its samples, one being traced only as far as it has
    // got. At sample 0 ShowReportInMemo returns early and the memo appears with the text it
    // already had.
    ShowReportInMemo(*this, IsLoaded() ? SampleCount(*Profile) : Profile->TracedSample);
    if (ReportForm1)
        ReportForm1->SetCaption(Caption());
    Memo1.Show();
    if (GraficFormPerc)
        GraficFormPerc->Close();
}

void TMDIChild::PopupMenu1Popup(vcl::TObject*) {
    Immersione& p = *Profile;
    // While a dive is being traced, opening the menu raises the pause flags. RefreshChildViews
    // lowers them once an item has been chosen.
    if (!IsLoaded()) {
        PopupPause = 1;
        PopupPauseTicks = 0;
        MessageBoxShowing = true;
    }
    // Another window may have changed the shared variables since, so the method and the table are
    // read again from this window's profile before the menu appears.
    CurrentMethod = p.SelectedMethod;
    ShowMethodTensions(*this, CurrentMethod + 1);
    CurrentMethodName = ShortMethodName(CurrentMethod);
    CurrentComparisonTable = p.SelectedTableMethod;
    const auto& tables = profile::State().DecoTableChoices;
    const std::string suffix = Pick({" (non applicabili) ", " (not applicables) ", " (pas applicables) "});
    for (int k = 0; k < 8; ++k) {
        const int v = ComparisonTableOfItem[k];
        // A table that does not suit the dive is only labelled so. Whether it can be clicked
        // depends on Available alone.
        pop0sub[k].SetCaption(ComparisonCaptions[k] + (ComparisonTableApplicable(p, v) ? "" : suffix));
        pop0sub[k].SetEnabled(tables[v].Available);
        pop0sub[k].SetChecked(false);
    }
    for (int k = 0; k < 8; ++k)
        if (ComparisonTableOfItem[k] == CurrentComparisonTable)
            pop0sub[k].SetChecked(true);
    // The range test protects the table lookup: a number outside 0 to 7 gives an empty name.
    ComparisonTableName = CurrentComparisonTable >= 0 && CurrentComparisonTable < 8
                              ? tables[CurrentComparisonTable].DisplayName
                              : std::string();
}

// Choosing a comparison table takes the marks off the methods, which leaves ShownMethodNumber at 0
// and ShownMethodIndex at -1. The profile keeps its SelectedMethod, so the next opening of the
// menu marks that method again.
void TMDIChild::pop0subClick(int k) {
    if (k < 0 || k >= 8)
        return;
    const int v = ComparisonTableOfItem[k];
    SetTag(1);
    pop0.SetChecked(true);
    ClearMethodSelection(*this);
    for (int i = 0; i < 8; ++i)
        pop0sub[i].SetChecked(i == k);
    CurrentComparisonTable = v;
    // The choice is stored in the profile as well, because PopupMenu1Popup reloads the shared
    // variable from there.
    Profile->SelectedTableMethod = v;
    FullRedraw = 1;
    RefreshChildViews(*this);
}

void TMDIChild::popClick(int k) {
    SetTag(0);
    pop0.SetChecked(false);
    // This call must come before the next two lines, which read the ShownMethodIndex it works out.
    // Clicking item 3 marks slot 3, gives index 2, and 2 is stored as SelectedMethod.
    ShowMethodTensions(*this, k);
    Profile->SelectedMethod = ShownMethodIndex;
    CurrentMethodName = ShortMethodName(ShownMethodIndex);
    RefreshChildViews(*this);
}

// The ticks follow the shared flags, not whether the windows are really open.
void TMDIChild::MarkShownViews() {
    Mostrailcomputer1.SetChecked(ShowComputerView);
    Mostrailgrafico1.SetChecked(ShowChartView);
    Mostraletabelle1.SetChecked(ShowTablesView);
    Mostralepressioni1.SetChecked(ShowPressureView);
    Mostrairilevamenti1.SetChecked(ShowSurveyView);
}

// Marks exactly one method, since the earlier marks are cleared first, and returns its number. A
// number outside 1 to MethodCount returns 0 and leaves the present selection untouched.
int ShowMethodTensions(TMDIChild& window, int n) {
    if (n < 1 || n > MethodCount())
        return 0;
    ClearMethodSelection(window);
    MethodShown[n] = 1;
    return RefreshMethodMenu(window);
}

// Returns 0, because the refresh finds no mark left. The fill starts at slot 1, where the menu
// items begin.
int ClearMethodSelection(TMDIChild& window) {
    std::fill(MethodShown.begin() + 1, MethodShown.end(), 0);
    MethodDrawn.fill(0);
    return RefreshMethodMenu(window);
}

int EnableOnlyCurrentMethod(TMDIChild& window) {
    std::fill(MethodItemEnabled.begin() + 1, MethodItemEnabled.end(), 0);
    // With no method shown the index is -1, the sum is 0 and the test fails, so all sixteen items
    // stay disabled.
    if (ShownMethodIndex + 1 >= 1 && ShownMethodIndex + 1 <= 16)
        MethodItemEnabled[ShownMethodIndex + 1] = 1;
    return RefreshMethodMenu(window);
}

int EnableAllMethods(TMDIChild& window) {
    // Enabling does not reveal an item: visibility was settled in the constructor from the method
    // table.
    std::fill(MethodItemEnabled.begin() + 1, MethodItemEnabled.end(), 1);
    return RefreshMethodMenu(window);
}

// The single place where the marks reach the menu and the shown method is worked out from them.
// Code that changes MethodShown, MethodItemEnabled or MethodCaptions has to call it, or the menu
// and ShownMethodIndex stay behind.
int RefreshMethodMenu(TMDIChild& window) {
    for (int k = 1; k <= 16; ++k) {
        window.pop[k].SetChecked(MethodShown[k] != 0);
        window.pop[k].SetEnabled(MethodItemEnabled[k] != 0);
        window.pop[k].SetCaption(MethodCaptions[k]);
    }
    ShownMethodNumber = 0;
    // Should several slots be marked, the highest number wins. Slots beyond MethodCount are not
    // looked at.
    for (int k = 1; k <= MethodCount(); ++k)
        if (MethodShown[k])
            ShownMethodNumber = k;
    ShownMethodIndex = ShownMethodNumber - 1;
    MethodDrawn.fill(0);
    if (ShownMethodIndex >= 0 && ShownMethodIndex < MethodCount()) {
        // MethodDrawn counts from 0, unlike MethodShown: method number 5 sets MethodShown[5] but
        // MethodDrawn[4].
        MethodDrawn[ShownMethodIndex] = 1;
        ShownMethodLabel = MethodCaptions[ShownMethodNumber];
        if (window.Profile) {
            const Immersione& p = *window.Profile;
            // At 100 percent the label is the plain method caption. A lower percentage adds a
            // dash, the value and its short code, first for the M value and then for its gradient,
            // so both can appear in one label.
            if (p.Record.Percentage_of_value_M < 100)
                ShownMethodLabel += "-" + FormatPersonalMValuePercentValue(p, 2, 0, ModeValue) +
                                    FormatPersonalMValuePercentValue(p, 2, 0, ModeShortCode);
            if (p.Record.Percentage_of_the_gradient_of_value_M < 100)
                ShownMethodLabel += "-" + FormatPersonalGradientPercentValue(p, 2, 0, ModeValue) +
                                    FormatPersonalGradientPercentValue(p, 2, 0, ModeShortCode);
        }
    }
    return ShownMethodNumber;
}

// A finished profile is only repainted. For a dive being traced this also ends the pause begun by
// PopupMenu1Popup and shows the chosen views again.
void RefreshChildViews(TMDIChild& window) {
    window.Invalidate();
    if (!window.IsLoaded()) {
        PopupPause = 0;
        MessageBoxShowing = false;
        ShowViews();
    }
}

// A true flag shows its window if that window exists; a false one leaves it as it is and does not
// close it. The three computer panels are blanked whatever the flags say.
void ClearAuxiliaryPanels(bool computer, bool chart, bool tables, bool pressures, bool survey) {
    if (ComputerForm1)
        for (vcl::TPanel* panel : {&ComputerForm1->Panel3, &ComputerForm1->Panel6, &ComputerForm1->Panel9})
            panel->SetCaption("");
    if (tables && TabelForm1)
        TabelForm1->Show();
    if (chart && GraficForm1)
        GraficForm1->Show();
    if (computer && ComputerForm1)
        ComputerForm1->Show();
    if (pressures && GraficFormPress)
        GraficFormPress->Show();
    if (survey && GraficFormRileva)
        GraficFormRileva->Show();
}

void TraceStep(TMDIChild* Child) {
    PlaceholderCall("TraceStep " + Child->Caption());
}

bool LoadReportForPrinting(TMDIChild* child, const std::string& caption) {
    // The length is tested first, as the subtraction would wrap round on a caption shorter than
    // three characters. The ending is compared without regard to case, so "GFS" passes too.
    if (caption.size() < 3 || vcl::LowerCase(caption.substr(caption.size() - 3)) != "gfs")
        return false;
    const std::string report = ProfileCompanionFile(caption, ".rtf");
    // A report that is gone (its window closed, or never written) is made again from the window's profile.
    if (!vcl::FileExists(report) && child && child->Profile && child->Caption() == caption && child->IsLoaded())
        WriteReportRtf(*child, caption, SampleCount(*child->Profile));
    // The list is shared and kept between calls, so it is emptied first; otherwise lines of the
    // report printed before could remain.
    PrintLines().Clear();
    return vcl::LoadRtfFile(report, PrintLines());
}

// ==== routines of the other profile windows ====
void WriteReportRtf(TMDIChild& window, const std::string& fileName, int lastSample) {
    // The file name is only tested for being empty. The report goes to window.ReportFile(),
    // whatever path was passed.
    if (fileName.empty() || !window.Profile)
        return;
    Immersione& p = *window.Profile;
    const int limit = std::clamp(lastSample, 0, SampleCount(p));
    const int last = BuildDiveReport(p, DrawnMethod, limit);
    vcl::TStringList lines;
    for (int i = 1; i < last && i < ReportLineCapacity; ++i)
        lines.Add(p.ReportLines[i]);
    vcl::SaveRtfFile(window.ReportFile(), lines, vcl::RtfFont{"MS Sans Serif", 16});
}

void ShowReportInMemo(TMDIChild& window, int lastSample) {
    // Returning before Clear keeps the memo's present text when there is no sample to report on
    // yet.
    if (lastSample == 0 || !window.Profile)
        return;
    Immersione& p = *window.Profile;
    CurrentMethod = p.SelectedMethod;
    window.Memo1.Clear();
    // The clamp turns a negative sample into 0 and one beyond the record into its sample count, so
    // the report is not asked for more than was recorded.
    const int last = BuildDiveReport(p, CurrentMethod, std::clamp(lastSample, 0, SampleCount(p)));
    for (int i = 1; i < last && i < ReportLineCapacity; ++i)
        window.Memo1.Lines().Add(p.ReportLines[i]);
}

void ShowComputerPanelCaption() {
    // Each title ends in a space because the method name follows it directly. Callers must set
    // CurrentMethodName beforehand; nothing happens while the computer window does not exist.
    if (ComputerForm1)
        ComputerForm1->SetCaption(Pick({"Computer Subacqueo ", "Dive computer ", "Ordinateur de plongée "}) +
                                  CurrentMethodName);
}
