/*
 * Runs the window of one dive profile, whether read whole from its file or still being traced;
 * IsLoaded tells the two apart. The constructor opens the profile, wires menus and mouse, and
 * copies the profile's method and comparison table into WindowState(). That state is shared by the
 * profile windows, so handlers copy their own profile's choice into it before they draw or show
 * values. A method choice passes through ShowMethodTensions and RefreshMethodMenu, which derive
 * the shown index, the label and the menu marks; the next paint then reads them. The auxiliary
 * panels are shared too and are emptied before they serve another profile. Calls to the frame and
 * to the survey window go through tables of callbacks that are tested before use.
 */
#include "profile/windows/ChildWin.h"

#include <charconv>

#include <algorithm>
#include <vector>

#include "common/Language.h"
#include "common/Locations.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/ProfileXmlExport.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/MaxValuesFiles.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/DiveReport.h"
#include "profile/report/ProfileLabels.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/ReportForm1.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPerc.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "profile/windows/charts/ProfileChart.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/TracingEnd.h"
#include "profile/windows/tracing/WatchForm.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Rtf.h"
#include "vcl/SysUtils.h"
#include "vcl/TestTrace.h"

using namespace common;

namespace profile {

namespace {

// The value itself is of no interest: initialising it registers, at program start, a reset that
// empties the frame's callbacks again.
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { FrameCommands() = {}; });
    return true;
}();

// The upper bound matches the menu entries pop[1] to pop[16] and the loops over them, so a larger
// count in the table cannot lead past them.
int MethodCount() {
    return std::clamp<int>(DecoMethodTable.MethodCount, 0, 16);
}

// An index of -1, which ShownMethodIndex takes when no method is shown, gives an empty name
// instead of a read before the array.
std::string ShortMethodName(int m) {
    return m >= 0 && m < MethodCapacity ? DecoMethodTable.MethodCode[m] : std::string();
}

// Sample count of the record, never past the arrays.
int SampleCount(const Immersione& doc) {
    return std::clamp(doc.Record.Number_of_samplings, 0, GfsMaxSamples);
}

void DeleteIfPresent(const std::string& file) {
    if (vcl::FileExists(file))
        vcl::DeleteFile(file);
}

}  // namespace

// Only table 0 is tested against its limits; the others are reported as applicable whatever the
// profile holds.
bool ComparisonTableApplicable(const Immersione& doc, int table) {
    if (table != 0)
        return true;
    // A sample whose lookup found the dive beyond the first table's limits makes the table unfit for the profile;
    // the surface samples after it are looked up afresh and must not make it fit again.
    const int last = std::min(doc.TracingMode == 0 ? SampleCount(doc) - 1 : doc.TracedSample, GfsMaxSamples - 1);
    // A loaded profile without samples gives last = -1, so the loop is skipped and the table
    // counts as applicable. The search needs the exact text, final line break included, so a
    // change to the wording where the sample text is made must be repeated here.
    for (int s = 0; s <= last; ++s)
        if (doc.SampleTableText[s].find("immersione oltre i limiti della tabella 0\n") != std::string::npos)
            return false;
    return true;
}

// The table is created on first use and starts empty, so a callback must be tested before it is
// called.
ProfileFrameCommands& FrameCommands() {
    static ProfileFrameCommands commands;
    return commands;
}

// The order of the steps matters: handlers and menus first, then the profile, then the shared
// state derived from it, and last the captions. Code that runs before the profile is created finds
// a null Profile.
TMDIChild::TMDIChild(const std::string& profilePath, vcl::TForm* frame) : vcl::TForm(vcl::fsMDIChild, frame) {
    SetName("MDIChild");
    SetCaption(profilePath);
    SetHelpContext(20);
    SetPosition(vcl::poDefault);
    // The handlers hold a plain pointer to this window, so they are valid only while it lives.
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OnPaint = [this](vcl::TObject* Sender) { FormPaint(Sender); };
    OnResize = [this](vcl::TObject* Sender) { FormResize(Sender); };
    OnMouseDown = [this](vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
        FormMouseDown(Sender, Button, Shift, X, Y);
    };
    OnMouseMove = [this](vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y) {
        FormMouseMove(Sender, Shift, X, Y);
    };
    OnMouseUp = [this](vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
        FormMouseUp(Sender, Button, Shift, X, Y);
    };
    OnDblClick = [this](vcl::TObject* Sender) { FormDblClick(Sender); };

    // The view menu, merged into the frame's menu bar.
    Mostra1.SetGroupIndex(5);
    MainMenu1.Items().Add(&Mostra1);
    // The order of this list is the order in the menu; N1 separates the report from the views
    // above it.
    for (vcl::TMenuItem* item : {&Mostraglielementi1, &Mostrailcomputer1, &Mostraletabelle1, &Mostrailgrafico1,
                                 &Mostralepressioni1, &Mostrairilevamenti1, &N1, &Mostrailrapporto1})
        Mostra1.Add(item);
    // A caption of a single dash turns a menu item into a separator line.
    N1.SetCaption("-");
    struct Binding {
        vcl::TAction* action;
        vcl::TMenuItem* item;
        const char* shortcut;
        void (TMDIChild::*run)(vcl::TObject*);
    };
    // One row ties an action to its menu item, its shortcut and the method that runs it, so a new
    // view command needs a row here as well as its place in the menu list above.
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
        // The member pointer is copied and captured by value because the bindings array is gone
        // once the constructor returns, while the action keeps the handler.
        auto run = b.run;
        b.action->OnExecute = [this, run](vcl::TObject* Sender) { (this->*run)(Sender); };
        b.item->SetAction(b.action);
    }
    SetMenu(&MainMenu1);

    // The right-click menu: the comparison tables, then the methods.
    PopupMenu1.Items().Add(&pop0);
    // The position k is captured by value so that an item keeps its own. It is a menu position,
    // not a table number; ComparisonTableOfItem translates one into the other.
    for (int k = 0; k < 8; ++k) {
        pop0.Add(&pop0sub[k]);
        pop0sub[k].OnClick = [this, k](vcl::TObject*) { pop0subClick(k); };
    }
    // Method entries count from 1 while the method table counts from 0: pop[3] stands for the
    // method at index 2.
    for (int k = 1; k <= 16; ++k) {
        PopupMenu1.Items().Add(&pop[k]);
        pop[k].OnClick = [this, k](vcl::TObject*) { popClick(k); };
    }
    PopupMenu1.OnPopup = [this](vcl::TObject* Sender) { PopupMenu1Popup(Sender); };
    PopupMenu1.SetAutoPopup(true);
    SetPopupMenu(&PopupMenu1);

    // A new window starts with no method's limits reached: its own computation sets them.
    profile::State().Main.StopTableOverflow.fill(0);
    Profile = std::make_unique<Immersione>(profilePath);
    Immersione& p = *Profile;
    Memo1.SetAlign(vcl::alClient);
    Memo1.SetReadOnly(true);
    Memo1.Hide();
    profile::WindowState().AutoAscentActive = 0;
    // Entries past the method count and methods not enabled in the table are hidden, not removed,
    // so menu numbers stay equal to method index plus one.
    for (int k = 1; k <= 16; ++k)
        pop[k].SetVisible(k <= MethodCount() && DecoMethodTable.MethodEnabled[k - 1] != 0);
    // The captions must be in place before EnableAllMethods below, whose menu refresh copies them
    // into the entries.
    for (int k = 1; k <= MethodCount(); ++k)
        profile::WindowState().MethodCaptions[k] = DecoMethodTable.MethodName[k - 1];
    pop0.SetChecked(true);
    pop[1].SetChecked(true);
    EnableAllMethods(*this);
    profile::WindowState().TracingStarted = 0;
    shared::State().Language.MessageBoxShowing = false;
    profile::WindowState().GasReserveWarned = profile::WindowState().GasPressureWarned = 0;
    // These events are connected only now, with the profile built; a drawing outside the tracing's
    // own repaint then asks for a full redraw.
    Canvas().OnChanging = [this](vcl::TObject* Sender) { ChartCanvasChanging(Sender); };
    Canvas().OnChange = [this](vcl::TObject* Sender) { ChartCanvasChanged(Sender); };
    // A refused file was reported by the reader; its window is dropped by the opener and changes nothing.
    if (FrameCommands().SetFileOpenEnabled && !p.OpenRefused)
        FrameCommands().SetFileOpenEnabled(IsLoaded());
    // SelectedMethod counts from 0 and ShowMethodTensions from 1, hence the added one in the next
    // call.
    profile::WindowState().CurrentMethod = profile::WindowState().DrawnMethod = p.SelectedMethod;
    ShowMethodTensions(*this, p.SelectedMethod + 1);
    // The name has to be set before ShowComputerPanelCaption, which puts it at the end of the
    // computer window's title.
    profile::WindowState().CurrentMethodName = ShortMethodName(profile::WindowState().CurrentMethod);
    ShowComputerPanelCaption();
    profile::WindowState().CurrentComparisonTable = profile::WindowState().DrawnComparisonTable = p.SelectedTableMethod;
    // The check mark is found by table number, since the menu order may differ from the order of
    // the tables.
    for (int k = 0; k < 8; ++k)
        pop0sub[k].SetChecked(ComparisonTableOfItem[k] == profile::WindowState().CurrentComparisonTable);
    // A loaded profile gets its report file at once, over all its samples. One about to be traced
    // has nothing to report yet, and only its automatic ascent is settled here.
    if (IsLoaded()) {
        WriteReportRtf(p, profilePath, SampleCount(p), profile::WindowState().DrawnMethod);
        profile::WindowState().BitmapPending = 1;
    } else if (!p.OpenRefused && p.Record.Interval_between_samplings_seconds > 60.0f) {
        // The comparison is strict: an interval of 60 seconds still goes to the next branch, while
        // 61 switches the automatic ascent off and tells the user why.
        profile::WindowState().AutoAscentEnabled = 0;
        ShowInformation(
            Slots("Il pulsante per la risalita automatica rimane disabilitato in quanto l'intervallo di "
                  "rilevazione scelto è troppo grande.",
                  "The automatic ascent button will be disabled, this tracking interval is too much large.",
                  "Le bouton de remontée automatique sera désactivé si l'intervalle d'enregistrement est "
                  "trop grand."));
    } else if (!p.OpenRefused) {
        // Without a callback the setting becomes -1. Only 0 and 1 are accepted, so any other value
        // leaves AutoAscentEnabled as it was.
        const int setting = FrameCommands().AscentTypeSetting ? FrameCommands().AscentTypeSetting() : -1;
        if (setting == 0 || setting == 1)
            profile::WindowState().AutoAscentEnabled = static_cast<std::uint8_t>(setting);
    }
    // The tag says what the chart shows: 1 for the comparison with a table, 0 for a method. A new
    // window starts on the comparison, in step with the check mark on pop0.
    SetTag(1);
    profile::WindowState().AscentRateResetPending = 0;
    // Called directly to fill in the captions and to store the table captions that the right-click
    // menu later builds upon.
    FormCreate(this);
}

TMDIChild::~TMDIChild() = default;

void TMDIChild::ChartCanvasChanging(vcl::TObject*) {}

void TMDIChild::ChartCanvasChanged(vcl::TObject*) {
    // Any drawing but the tracing's own repaint makes the next paint start again from the first sample.
    if (!profile::WindowState().TracePainting)
        profile::WindowState().FullRedraw = 1;
}

namespace {
// The names of the decompression tables the chart can compare with.
std::array<std::string, 8> TableNames() {
    // Built anew at each call, so a display name changed in the shared choices reaches the next
    // paint.
    std::array<std::string, 8> names;
    const auto& tables = profile::State().DecoTableChoices;
    for (int t = 0; t < 8; ++t)
        names[t] = tables[t].DisplayName;
    return names;
}
}  // namespace

void TMDIChild::FormPaint(vcl::TObject*) {
    // A paint may arrive while the constructor has not yet created the profile, and a refused file
    // has nothing to draw.
    if (!Profile || Profile->OpenRefused)
        return;
    // Another window may have left its own method in the shared state; this puts back the one of
    // this profile before anything is drawn.
    ShowMethodTensions(*this, Profile->SelectedMethod + 1);
    // Only the tracing step's own repaint adds the newest segment to what the window shows; every other paint
    // (exposure, resize, a change of method or table) draws the whole chart again.
    if (!profile::WindowState().TracePainting)
        profile::WindowState().FullRedraw = 1;
    PaintProfileWindow(*this, *Profile, Tag(), !IsLoaded(), Profile->SelectedTableMethod, TableNames());
}

// Rewrites the report and the chart picture from the method and table selected now, since the
// report written at opening holds the method of that moment. A profile still being traced is left
// out.
void TMDIChild::WritePrintedFiles() {
    if (!IsLoaded() || Profile->OpenRefused)
        return;
    Immersione& p = *Profile;
    WriteReportRtf(p, Caption(), SampleCount(p), p.SelectedMethod);
    // The picture is drawn from the shared method state, so this window's method must be put there
    // first.
    ShowMethodTensions(*this, p.SelectedMethod + 1);
    // Without this the picture could receive only the newest part of the chart instead of the
    // whole.
    profile::WindowState().FullRedraw = 1;
    SaveProfileChartPicture(*this, p, ProfileWindowTarget(*this, Tag(), false, p.SelectedTableMethod, TableNames()));
    // The next paint of the window starts from its first sample again.
    profile::WindowState().FullRedraw = 1;
}

void TMDIChild::FormResize(vcl::TObject*) {
    // A new size changes the scale, so what was drawn before cannot be continued and the chart
    // starts again from its first sample.
    profile::WindowState().FullRedraw = 1;
    Invalidate();
}

namespace {
// The X walk reads how many of the shared panels' values the profile shows after each road that shows them;
// nothing is written unless a test run asks for its trace.
void TracePanelValues(const TMDIChild& window, const char* road) {
    if (!vcl::TestTraceOn())
        return;
    int shown = 0;
    // Counts the panels that hold text; the computer panels are numbered from 1 to 21.
    if (ComputerForm1)
        for (int n = 1; n <= 21; ++n)
            shown += ComputerForm1->PanelNo(n).Caption().empty() ? 0 : 1;
    if (TabelForm1)
        for (const vcl::TPanel* panel : TabelForm1->Panels())
            shown += panel->Caption().empty() ? 0 : 1;
    vcl::TestTrace("panel values: " + window.Caption() + " | " + road + " | " + std::to_string(shown));
}
}  // namespace

void TMDIChild::FormMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
    // While a profile is being traced a press does nothing, so the pointer does not replace the
    // values the tracing puts in the panels.
    if (Button != vcl::TMouseButton::mbLeft || !IsLoaded())
        return;
    PointerHeld = true;
    Immersione& p = *Profile;
    profile::WindowState().CurrentMethod = p.SelectedMethod;
    profile::WindowState().CurrentMethodName = ShortMethodName(profile::WindowState().CurrentMethod);
    // The selected number is used as an index into the eight table choices, so it is brought into
    // 0 to 7 first: -1 reads table 0 and 9 reads table 7.
    const int table = std::clamp(p.SelectedTableMethod, 0, 7);
    profile::WindowState().ComparisonTableName = profile::State().DecoTableChoices[table].DisplayName;
    // The panels must be emptied and shown before the move handler is called, because that call
    // fills them. The five flags are plain booleans in the order computer, chart, tables,
    // pressures, survey, and the compiler would not notice two of them swapped.
    ClearAuxiliaryPanels(profile::WindowState().ShowComputerView, profile::WindowState().ShowChartView,
                         profile::WindowState().ShowTablesView, profile::WindowState().ShowPressureView,
                         profile::WindowState().ShowSurveyView);
    // The panels open on the sample under the pointer, not on what the last sample or the tracing left there.
    FormMouseMove(Sender, Shift, X, Y);
    TracePanelValues(*this, "press");
}

void TMDIChild::FormMouseMove(vcl::TObject*, vcl::TShiftState, int X, int) {
    // The button is not tested: the pointed sample follows the pointer whether it is held or not.
    // A profile whose chart cannot be drawn has no scale to turn a position into a sample.
    if (!IsLoaded() || !ChartDrawable(*Profile))
        return;
    // The geometry is worked out from the present client size, so the pixel is read on the same
    // scale as the chart after a resize. The result is kept because FormDblClick has no position
    // of its own to work from.
    PointedSampleIndex =
        PointedSample(X, ProfileChartGeometry(*Profile, ClientWidth(), ClientHeight()), SampleCount(*Profile));
    UpdateComputerPanel(*this, PointedSampleIndex);
    SurveyPointedSample(*this, PointedSampleIndex);
}

void TMDIChild::FormMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    // Any button's release ends the press and closes the five value windows, which a press with
    // the left button had opened.
    PointerHeld = false;
    for (vcl::TForm* window :
         std::initializer_list<vcl::TForm*>{ComputerForm1, TabelForm1, GraficForm1, GraficFormPress, GraficFormRileva})
        if (window)
            window->Close();
    // The files (and the box they may bring) of the press that has just ended.
    if (MaxValuesExportPending) {
        // Cleared before the export, so that another release handled while the export is under way
        // does not start it a second time.
        MaxValuesExportPending = false;
        ExportMaxValuesAndSpeeds(*this);
    }
}

void TMDIChild::FormDblClick(vcl::TObject*) {
    // Uses the sample stored by the latest pointer move, which the first press of the double click
    // has already updated.
    if (IsLoaded())
        SurveyFromProfileChart(*this, PointedSampleIndex);
}

bool TMDIChild::IsLoaded() const {
    // False both for a profile being traced and for a window without a profile, so a false result
    // alone does not allow Profile to be used.
    return Profile && Profile->TracingMode == 0;
}

std::string TMDIChild::ReportFile() const {
    // The path is derived from the caption, which holds the profile's path. Changing the caption
    // therefore also changes which report and picture FormClose deletes.
    return ReportFilePath(Caption());
}

std::string TMDIChild::BitmapFile() const {
    return ProfileBitmapPath(Caption());
}

void TMDIChild::FormCreate(vcl::TObject*) {
    // Texts are given in the order Italian, English, French, and Pick takes the one for the
    // language in use. An ampersand marks the access key; in a hint the bar separates the short
    // text from the long one.
    struct Caption {
        vcl::TMenuItem* item;
        Text3 caption;
        Text3 hint;
    };
    const Caption captions[] = {
        {&Mostra1,
         {"&Mostra", "&Display", "&Ecran"},
         {"Comandi relativi alle finestre visualizzabili", "Related commands to the windows",
          "Commandes relatives aux fenêtres affichables"}},
        {&Mostraglielementi1,
         {"Mostra il profilo e le fin&estre selezionate", "Display the profile and windows selecteds",
          "Montrez le profil et les fenêtres sélectionnées"},
         {"Mostra il profilo dell'immersione e le finestre selezionate|Mostra il profilo dell'immersione contenuta "
          "nella finestra attiva e tutte le finestre già selezionate nel menu Mostra",
          "Show the profile and the  windows selected|Show windows selected on the menu Display",
          "Montrez le profil de la plongée et les fenêtres sélectionnées|Montrez le profil de la plongée de la "
          "fenêtre active et toutes les fenêtres déjà sélectionnées dans le menu Ecran"}},
        {&Mostrailcomputer1,
         {"Mostra il computer &subacqueo", "Show the dive computer", "Montrez l'ordinateur de plongée"},
         {"Mostra il computer subacqueo|Mostra in una finestra il computer subacqueo funzionante col metodo "
          "decompressivo selezionato",
          "Show the dive computer|Show in a window the dive computer and the relative algorithm selected",
          "Montrez l'ordinateur de plongée|Montrez dans une fenêtre l'ordinateur de plongée qui calcule avec la "
          "méthode de décompression sélectionnée"}},
        {&Mostraletabelle1,
         {"Mostra le &tabelle di decompressione", "Show the decompression tables",
          "Montrez les tables de décompression"},
         {"Mostra le tabelle di decompressione|Mostra in una finestra le tabelle di decompressione selezionate",
          "Show the decompression tables|Show in a window the decompression tables",
          "Montrez les tables de décompression|Montrez dans une fenêtre les tables de décompression "
          "sélectionnées"}},
        {&Mostrailgrafico1,
         {"Mostra il &grafico delle tensioni", "Show the graph of tensions", "Montrez la courbe des tensions"},
         {"Mostra il grafico delle tensioni|Mostra in una finestra il grafico delle tensioni per il metodo "
          "decompressivo selezionato",
          "Show the graph of tensions|Show in a window the graph of tensions",
          "Montrez la courbe des tensions|Montrez dans une fenêtre la courbe des tensions de la méthode de "
          "décompression sélectionnée"}},
        {&Mostralepressioni1,
         {"Mostra il grafico delle &pressioni", "Show the graph of the pressures", "Montrez la courbe des pressions"},
         {"Mostra il grafico delle pressioni|Mostra in una finestra il grafico delle pressioni per il metodo "
          "decompressivo selezionato",
          "Show the graph of pressures|Show in a window the graph of pressures",
          "Montrez la courbe des pressions|Montrez dans une fenêtre la courbe des pressions de la méthode de "
          "décompression sélectionnée"}},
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
          "Montrez le rapport de plongée|Montrez le rapport de la plongée de la fenêtre active"}},
    };
    for (const Caption& c : captions) {
        c.item->SetCaption(Pick(c.caption));
        c.item->SetHint(Pick(c.hint));
    }
    pop0.SetCaption(Pick({"Profilo confrontato con ... ", "Profile compared with ... ", "Profil comparé avec ... "}));
    const std::string prefix = Pick({"tabelle ", "tables ", "tables "});
    const auto& tables = profile::State().DecoTableChoices;
    for (int k = 0; k < 8; ++k) {
        // Position k in the menu is translated to its table number before the name is looked up,
        // so names and clicks refer to the same table.
        pop0sub[k].SetCaption(prefix + tables[ComparisonTableOfItem[k]].DisplayName);
        // The plain caption is kept so that PopupMenu1Popup can add its remark to a fresh copy
        // each time instead of lengthening the previous text.
        profile::WindowState().ComparisonCaptions[k] = pop0sub[k].Caption();
    }
    // Passed on only after the loop above, which gives the two items their hints in the right
    // language.
    if (FrameCommands().SetToolButtonHints)
        FrameCommands().SetToolButtonHints(Mostraglielementi1.Hint(), Mostrailrapporto1.Hint());
}

void TMDIChild::FormActivate(vcl::TObject*) {
    profile::WindowState().ExportXmlOnClose = 1;
    const bool tracing = !IsLoaded();
    // Tells the shared state whether the active window is tracing. FormClose reads this flag, not
    // its own profile, to decide whether the frame's commands have to be given back.
    profile::State().Requests.LiveProfileActive = tracing;
    // Activation only switches the tracing commands off, so a second tracing cannot be started
    // beside this one; FormClose switches them on again.
    if (tracing && FrameCommands().SetTracingCommandsEnabled)
        FrameCommands().SetTracingCommandsEnabled(false);
    // The panel's tracing controls belong to a new profile only; the tracing step restores the speed stepper's
    // visibility noted here once the profile has started.
    if (ComputerForm1) {
        // A loaded profile hides the pause, ascent and stepper controls, as there is no running
        // dive for them to act on.
        for (vcl::TControl* control : std::initializer_list<vcl::TControl*>{
                 &ComputerForm1->SpeedButtonPausa, &ComputerForm1->SpeedButtonRisalita, &ComputerForm1->PiuMenoVel,
                 &ComputerForm1->PiuMenoRes, &ComputerForm1->PiuMenoTem})
            control->SetVisible(tracing);
        profile::WindowState().SpeedStepperShown = ComputerForm1->PiuMenoVel.Visible() ? 1 : 0;
    }
    pop0sub[3].SetEnabled(true);
    // The panels may still hold the values of the window that was active before, which would read
    // as belonging to this dive.
    EmptyAuxiliaryPanels();
    if (WatchForm)
        WatchForm->Panel1.SetCaption("");
    profile::WindowState().StartBlinkCount = 0;
    TracePanelValues(*this, "activation");
}

namespace {
// The panels, charts and clock show the values of the profile under the pointer: with it closed they would show
// a dive that is no longer there. Only built windows are closed; none is built for it.
void CloseProfilePanels() {
    for (vcl::TForm* panel : std::initializer_list<vcl::TForm*>{
             ComputerForm1.IfBuilt(), TabelForm1.IfBuilt(), GraficForm1.IfBuilt(), GraficFormPress.IfBuilt(),
             GraficFormRileva.IfBuilt(), GraficFormPerc.IfBuilt(), WatchForm.IfBuilt()}) {
        // A window built but hidden is skipped, so that its close handling does not run without
        // need.
        if (panel && panel->Visible())
            panel->Close();
    }
}
}  // namespace

void TMDIChild::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
    // Asks the form library to free the window once closing is done, so this method may still use
    // the profile down to its end.
    Action = vcl::caFree;
    // Closed by any road while its trace runs, the dive is not dropped without the question its end asks.
    OfferSaveOfRunningTrace(*this);
    CloseProfilePanels();
    // Only the end of a tracing gives the frame its commands back; closing a loaded profile leaves
    // them as they are.
    if (profile::State().Requests.LiveProfileActive) {
        if (FrameCommands().SetFileOpenEnabled)
            FrameCommands().SetFileOpenEnabled(true);
        if (FrameCommands().SetTracingCommandsEnabled)
            FrameCommands().SetTracingCommandsEnabled(true);
    }
    if (FrameCommands().HideProfileToolButtons)
        FrameCommands().HideProfileToolButtons();
    if (shared::State().OptionFlags.PreviousDiveSet)
        ResetPreviousDive(PreferencesForm);
    // The report and the picture are working files beside an open profile: they are written while
    // the window lives and removed with it. A file that was never made is simply skipped.
    DeleteIfPresent(ReportFile());
    DeleteIfPresent(BitmapFile());
    if (SurveyHooks().ProfileClosed)
        SurveyHooks().ProfileClosed();
    // A profile still in tracing mode at this point is not exported. For a loaded one the file
    // named by the caption must exist; otherwise nothing is written and the flag is set again for
    // the next close.
    if (IsLoaded()) {
        // The end of a tracing clears the flag for the one close that follows its own save.
        if (profile::WindowState().ExportXmlOnClose && vcl::FileExists(Caption()))
            ExportProfileXml(*this, Caption(), SampleCount(*Profile));
        else
            profile::WindowState().ExportXmlOnClose = 1;
    }
}

namespace {
// With fast help on, a view command only opens its help topic.
bool FastHelpTaken(int topic) {
    // A true result means the command has been answered by its help topic, so the caller must
    // return before it changes any view flag.
    if (!shared::State().OptionFlags.FastHelpOn)
        return false;
    ShowFastHelp(topic);
    return true;
}

// Opens the panels according to the shared flags, in the argument order of ClearAuxiliaryPanels.
void ShowViews() {
    ClearAuxiliaryPanels(profile::WindowState().ShowComputerView, profile::WindowState().ShowChartView,
                         profile::WindowState().ShowTablesView, profile::WindowState().ShowPressureView,
                         profile::WindowState().ShowSurveyView);
}
}  // namespace

void TMDIChild::MostraglielementiActionExecute(vcl::TObject*) {
    if (FastHelpTaken(46))
        return;
    ShowViews();
    // The report memo fills the whole client area, so it has to go before the chart can be seen.
    if (Memo1.Visible())
        Memo1.Hide();
    TracePanelValues(*this, "display");
}

void TMDIChild::MostrailcomputerActionExecute(vcl::TObject*) {
    if (FastHelpTaken(41))
        return;
    // The flag is shared, so switching a view here also holds for the other profile windows.
    profile::WindowState().ShowComputerView = !profile::WindowState().ShowComputerView;
    ShowViews();
}

void TMDIChild::MostraletabelleActionExecute(vcl::TObject*) {
    if (FastHelpTaken(43))
        return;
    profile::WindowState().ShowTablesView = !profile::WindowState().ShowTablesView;
    ShowViews();
}

void TMDIChild::MostrailgraficoActionExecute(vcl::TObject*) {
    if (FastHelpTaken(42))
        return;
    profile::WindowState().ShowChartView = !profile::WindowState().ShowChartView;
    ShowViews();
    // The percentage chart is closed whichever way the flag has turned, so it does not stay open
    // over the new choice of views.
    if (GraficFormPerc)
        GraficFormPerc->Close();
}

void TMDIChild::MostralepressioniActionExecute(vcl::TObject*) {
    if (FastHelpTaken(45))
        return;
    profile::WindowState().ShowPressureView = !profile::WindowState().ShowPressureView;
    ShowViews();
}

void TMDIChild::MostrairilevamentiActionExecute(vcl::TObject*) {
    profile::WindowState().ShowSurveyView = !profile::WindowState().ShowSurveyView;
    ShowViews();
}

void TMDIChild::MostrailrapportoActionExecute(vcl::TObject*) {
    if (FastHelpTaken(44))
        return;
    // Sets the shared method to this profile's own before the report text is made, in case another
    // window changed it last.
    profile::WindowState().CurrentMethod = Profile->SelectedMethod;
    // A loaded profile is reported over all its samples, one being traced only up to the sample
    // reached so far.
    ShowReportInMemo(*Profile, IsLoaded() ? SampleCount(*Profile) : Profile->TracedSample, Memo1.Lines());
    if (ReportForm1)
        ReportForm1->SetCaption(Caption());
    Memo1.Show();
    if (GraficFormPerc)
        GraficFormPerc->Close();
}

void TMDIChild::PopupMenu1Popup(vcl::TObject*) {
    Immersione& p = *Profile;
    // While the menu is open the tracing is held: the pause is set, its tick count restarts and
    // the message box flag goes up. RefreshChildViews lowers the pause and the box flag after a
    // choice.
    if (!IsLoaded()) {
        profile::WindowState().PopupPause = 1;
        profile::WindowState().PopupPauseTicks = 0;
        shared::State().Language.MessageBoxShowing = true;
    }
    // The right-click menu marks and names come from shared state, so this profile's method and
    // table are copied there before the entries are prepared.
    profile::WindowState().CurrentMethod = p.SelectedMethod;
    ShowMethodTensions(*this, profile::WindowState().CurrentMethod + 1);
    profile::WindowState().CurrentMethodName = ShortMethodName(profile::WindowState().CurrentMethod);
    profile::WindowState().CurrentComparisonTable = p.SelectedTableMethod;
    const auto& tables = profile::State().DecoTableChoices;
    const std::string suffix = Pick({" (non applicabili) ", " (not applicables) ", " (pas applicables) "});
    for (int k = 0; k < 8; ++k) {
        const int v = ComparisonTableOfItem[k];
        // A table that does not suit the dive is only labelled as such; whether it can be chosen
        // depends on its Available flag alone.
        pop0sub[k].SetCaption(profile::WindowState().ComparisonCaptions[k] +
                              (ComparisonTableApplicable(p, v) ? "" : suffix));
        pop0sub[k].SetEnabled(tables[v].Available);
        pop0sub[k].SetChecked(false);
    }
    for (int k = 0; k < 8; ++k)
        if (ComparisonTableOfItem[k] == profile::WindowState().CurrentComparisonTable)
            pop0sub[k].SetChecked(true);
    // A number outside 0 to 7 gives an empty name instead of a read past the table choices.
    profile::WindowState().ComparisonTableName =
        profile::WindowState().CurrentComparisonTable >= 0 && profile::WindowState().CurrentComparisonTable < 8
            ? tables[profile::WindowState().CurrentComparisonTable].DisplayName
            : std::string();
}

void TMDIChild::pop0subClick(int k) {
    if (k < 0 || k >= 8)
        return;
    const int v = ComparisonTableOfItem[k];
    // Switches the chart to the comparison with a table; popClick sets 0 to go back to a method.
    SetTag(1);
    pop0.SetChecked(true);
    // Removes the method marks from the menu for the moment. SelectedMethod is untouched, and the
    // next paint marks that method again through ShowMethodTensions.
    ClearMethodSelection(*this);
    for (int i = 0; i < 8; ++i)
        pop0sub[i].SetChecked(i == k);
    profile::WindowState().CurrentComparisonTable = v;
    // The choice is stored twice: in the shared state for the common routines, and in the profile
    // so that it survives a visit to another window.
    Profile->SelectedTableMethod = v;
    profile::WindowState().FullRedraw = 1;
    RefreshChildViews(*this);
}

void TMDIChild::popClick(int k) {
    SetTag(0);
    pop0.SetChecked(false);
    // Must come before the next two lines, which read the index it derives. Clicking pop[3] sets
    // mark 3, the refresh yields number 3 and index 2, and 2 becomes the selected method.
    ShowMethodTensions(*this, k);
    Profile->SelectedMethod = profile::WindowState().ShownMethodIndex;
    profile::WindowState().CurrentMethodName = ShortMethodName(profile::WindowState().ShownMethodIndex);
    RefreshChildViews(*this);
}

void TMDIChild::MarkShownViews() {
    // Brings the menu's check marks in line with the shared view flags; the flags themselves are
    // not touched.
    Mostrailcomputer1.SetChecked(profile::WindowState().ShowComputerView);
    Mostrailgrafico1.SetChecked(profile::WindowState().ShowChartView);
    Mostraletabelle1.SetChecked(profile::WindowState().ShowTablesView);
    Mostralepressioni1.SetChecked(profile::WindowState().ShowPressureView);
    Mostrairilevamenti1.SetChecked(profile::WindowState().ShowSurveyView);
}

int ShowMethodTensions(TMDIChild& window, int n) {
    // A number outside 1 to the method count changes nothing: the earlier selection stays, and 0
    // is returned.
    if (n < 1 || n > MethodCount())
        return 0;
    // Clearing first keeps at most one method marked. It refreshes the menu too, but before the
    // new mark is set, so the refresh at the end is still needed.
    ClearMethodSelection(window);
    profile::WindowState().MethodShown[n] = 1;
    return RefreshMethodMenu(window);
}

int ClearMethodSelection(TMDIChild& window) {
    // Marks are numbered from 1, so slot 0 is passed over, while MethodDrawn counts from 0 and is
    // cleared whole. With no mark left the refresh returns 0 and the shown index becomes -1.
    std::fill(profile::WindowState().MethodShown.begin() + 1, profile::WindowState().MethodShown.end(), 0);
    profile::WindowState().MethodDrawn.fill(0);
    return RefreshMethodMenu(window);
}

int EnableOnlyCurrentMethod(TMDIChild& window) {
    std::fill(profile::WindowState().MethodItemEnabled.begin() + 1, profile::WindowState().MethodItemEnabled.end(), 0);
    // With no method shown the index is -1 and the sum 0, which fails the test, and every entry
    // stays disabled. An index of 4 enables entry 5.
    if (profile::WindowState().ShownMethodIndex + 1 >= 1 && profile::WindowState().ShownMethodIndex + 1 <= 16)
        profile::WindowState().MethodItemEnabled[profile::WindowState().ShownMethodIndex + 1] = 1;
    return RefreshMethodMenu(window);
}

int EnableAllMethods(TMDIChild& window) {
    // Enabling says nothing about visibility: entries hidden by the constructor stay hidden.
    std::fill(profile::WindowState().MethodItemEnabled.begin() + 1, profile::WindowState().MethodItemEnabled.end(), 1);
    return RefreshMethodMenu(window);
}

// Copies marks, enabled flags and captions from shared state to this window's menu, then derives
// the shown number, index, drawn flag and label from the marks. Code that changes those arrays has
// to call it, or the menu and the chart disagree.
int RefreshMethodMenu(TMDIChild& window) {
    for (int k = 1; k <= 16; ++k) {
        window.pop[k].SetChecked(profile::WindowState().MethodShown[k] != 0);
        window.pop[k].SetEnabled(profile::WindowState().MethodItemEnabled[k] != 0);
        window.pop[k].SetCaption(profile::WindowState().MethodCaptions[k]);
    }
    profile::WindowState().ShownMethodNumber = 0;
    // Should several methods be marked, the highest number wins; with none marked the number stays
    // 0.
    for (int k = 1; k <= MethodCount(); ++k)
        if (profile::WindowState().MethodShown[k])
            profile::WindowState().ShownMethodNumber = k;
    // The number counts from 1 and serves the marks and captions; the index counts from 0 and
    // serves MethodDrawn and the method table. Number 3 gives index 2, number 0 gives -1.
    profile::WindowState().ShownMethodIndex = profile::WindowState().ShownMethodNumber - 1;
    profile::WindowState().MethodDrawn.fill(0);
    if (profile::WindowState().ShownMethodIndex >= 0 && profile::WindowState().ShownMethodIndex < MethodCount()) {
        profile::WindowState().MethodDrawn[profile::WindowState().ShownMethodIndex] = 1;
        profile::WindowState().ShownMethodLabel =
            profile::WindowState().MethodCaptions[profile::WindowState().ShownMethodNumber];
        if (window.Profile) {
            const Immersione& p = *window.Profile;
            // Only a percentage below 100 is added to the label, as a dash, the value and its
            // short code. At 100 the limits are unreduced and the caption stands alone; with both
            // values below 100 the M value part comes before the gradient part.
            if (p.Record.Percentage_of_value_M < 100)
                profile::WindowState().ShownMethodLabel += "-" + FormatPersonalMValuePercentValue(p, 2, 0, ModeValue) +
                                                           FormatPersonalMValuePercentValue(p, 2, 0, ModeShortCode);
            if (p.Record.Percentage_of_the_gradient_of_value_M < 100)
                profile::WindowState().ShownMethodLabel += "-" +
                                                           FormatPersonalGradientPercentValue(p, 2, 0, ModeValue) +
                                                           FormatPersonalGradientPercentValue(p, 2, 0, ModeShortCode);
        }
    }
    return profile::WindowState().ShownMethodNumber;
}

void RefreshChildViews(TMDIChild& window) {
    // This only asks for a repaint; the new method or table is drawn when the paint event arrives.
    window.Invalidate();
    // During a tracing the menu had paused the dive, so the pause ends here and the panels are
    // opened again, emptied until they are next filled.
    if (!window.IsLoaded()) {
        profile::WindowState().PopupPause = 0;
        shared::State().Language.MessageBoxShowing = false;
        ShowViews();
    }
}

void EmptyAuxiliaryPanels() {
    // The windows are shared by every profile window: what they hold belongs to whichever profile filled them
    // last, so they are emptied until this profile's own sample is shown.
    if (ComputerForm1) {
        // Hints are emptied along with the captions, since they too may belong to the profile
        // shown before.
        for (int n = 1; n <= 21; ++n) {
            ComputerForm1->PanelNo(n).SetCaption("");
            ComputerForm1->PanelNo(n).SetHint("");
        }
        ComputerForm1->Label_deco_comp.SetCaption("");
    }
    if (TabelForm1) {
        for (vcl::TPanel* panel : TabelForm1->Panels())
            panel->SetCaption("");
        TabelForm1->Label_deco.SetCaption("");
    }
}

void ClearAuxiliaryPanels(bool computer, bool chart, bool tables, bool pressures, bool survey) {
    // Emptying comes before showing, so a window does not appear with another dive's values. A
    // false flag only means that the window is not opened here; one already open is not closed.
    EmptyAuxiliaryPanels();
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

// ==== routines of the other profile windows ====
ProfileSurveyHooks& SurveyHooks() {
    // Created on first use and empty until a survey window installs its callbacks.
    static ProfileSurveyHooks hooks;
    return hooks;
}

namespace {

// A stored coordinate in decimal degrees: the float's own shortest digits (45.1, not 45.0999985), with the
// separator in force.
std::string CoordinateText(float degrees) {
    char digits[32];
    // The text is written without a closing null, so written.ptr is the only mark of its end and
    // is passed on to the reading below.
    const auto written = std::to_chars(digits, digits + sizeof digits, degrees);
    double value = 0;
    std::from_chars(digits, written.ptr, value);
    // Reading the short digits back as a double avoids the tail a direct conversion of the float
    // would show; FloatToStr then writes the decimal separator in force.
    return vcl::FloatToStr(value);
}

SurveyPointer PointerAt(const TMDIChild& window, int s) {
    SurveyPointer p;
    p.Sample = s;
    // Without a profile, or with a sample outside the arrays, the result carries only the sample
    // number and its texts stay empty.
    if (!window.Profile || s < 0 || s >= ProfileSamples)
        return p;
    p.Instant = FormatDuration(static_cast<float>(SampleTimeSeconds(*window.Profile, s)));
    // A duration shorter than eight characters gets an hour field in front: 12:30 becomes
    // 00:12:30.
    if (p.Instant.size() < 8)
        p.Instant = "00:" + p.Instant;
    p.Depth = FormatDepthValue(*window.Profile, s, 5, 2, ModeValueUnit);
    const float latitude = window.Profile->Record.Running_Latitude[s];
    const float longitude = window.Profile->Record.Running_Longitude[s];
    // Zero counts as no stored coordinate and leaves the text empty; latitude and longitude are
    // judged separately.
    if (latitude != 0)
        p.Latitude = CoordinateText(latitude);
    if (longitude != 0)
        p.Longitude = CoordinateText(longitude);
    return p;
}

}  // namespace

void SurveyPointedSample(TMDIChild& window, int s) {
    // With no survey window installed the call is reported with its sample number and otherwise
    // has no effect.
    if (!SurveyHooks().Pointed) {
        NoWindowInstalled("SurveyPointedSample " + std::to_string(s));
        return;
    }
    SurveyHooks().Pointed(PointerAt(window, s));
}

void SurveyFromProfileChart(TMDIChild& window, int s) {
    // Follows the same rule as SurveyPointedSample, but through the callback that opens the survey
    // instead of the one that follows the pointer.
    if (!SurveyHooks().Open) {
        NoWindowInstalled("SurveyFromProfileChart " + std::to_string(s));
        return;
    }
    SurveyHooks().Open(PointerAt(window, s));
}

void ShowComputerPanelCaption() {
    // The title takes CurrentMethodName as it stands, so callers must set the name first.
    if (ComputerForm1)
        ComputerForm1->SetCaption(Pick({"Computer Subacqueo ", "Dive computer ", "Ordinateur de plongée "}) +
                                  profile::WindowState().CurrentMethodName);
}

void ExportMaxValuesAndSpeeds(TMDIChild& window) {
    const std::string folder = vcl::LastDialogFolder();
    // Nothing is written without a profile, without a folder from the last dialog, or when
    // CheckUseLocation declines that folder.
    if (!window.Profile || folder.empty() || !CheckUseLocation(folder))
        return;
    // Set before the export because the call below receives only the profile and the folder; the
    // name for its files has to come from this shared field.
    profile::State().Main.MaxValuesFileBase = window.Caption();
    // The argument types pick the overload that takes an Immersione, so this is not a call to
    // itself.
    ExportMaxValuesAndSpeeds(*window.Profile, folder);
}

void ExportProfileXml(TMDIChild& window, const std::string& fileName, int sampleCount) {
    // Hands over to the overload working on the profile itself; a window without a profile exports
    // nothing.
    if (window.Profile)
        ExportProfileXml(*window.Profile, fileName, sampleCount);
}

}  // namespace profile
