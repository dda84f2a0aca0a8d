#pragma once
// The window of one open dive profile: it owns the profile's document, shows its chart or its report, and holds
// the right-click menu that chooses the comparison table or the method whose tensions are drawn. The state the
// chart, the panel, the tables and the tracing work from is held once for the program (the window last created,
// repainted or right-clicked).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "vcl/ActnList.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

class Immersione;

class TMDIChild : public vcl::TForm {
public:
    // An MDI child of `frame` (the main form when null) for the profile `profilePath`: an existing file is read and
    // computed at once, any other name starts a new simulated profile. Captioned with the path.
    explicit TMDIChild(const std::string& profilePath, vcl::TForm* frame = nullptr);
    ~TMDIChild() override;

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

    void MostraglielementiActionExecute(vcl::TObject* Sender);
    void MostrailcomputerActionExecute(vcl::TObject* Sender);
    void MostraletabelleActionExecute(vcl::TObject* Sender);
    void MostrailgraficoActionExecute(vcl::TObject* Sender);
    void MostralepressioniActionExecute(vcl::TObject* Sender);
    void MostrairilevamentiActionExecute(vcl::TObject* Sender);
    void MostrailrapportoActionExecute(vcl::TObject* Sender);

    // Bound to the window's drawing surface: a change made outside the tracing's repaint asks for a full redraw.
    void ChartCanvasChanging(vcl::TObject* Sender);
    void ChartCanvasChanged(vcl::TObject* Sender);

    void PopupMenu1Popup(vcl::TObject* Sender);
    // Comparison item k (0 to 7) and method item k (1 to 16).
    void pop0subClick(int k);
    void popClick(int k);

    // The view items checked as the profile windows show their auxiliary windows (the Show...View switches).
    void MarkShownViews();

    // A loaded profile (read from its file) rather than a new one traced in real time.
    bool IsLoaded() const;
    // The report (".rtf") and chart bitmap (".bmp") of this window in the per-user profile folder.
    std::string ReportFile() const;
    std::string BitmapFile() const;

    vcl::TMemo Memo1{this};
    vcl::TMainMenu MainMenu1;
    vcl::TMenuItem Mostra1, Mostraglielementi1, Mostrailcomputer1, Mostraletabelle1, Mostrailgrafico1,
        Mostralepressioni1, Mostrairilevamenti1, N1, Mostrailrapporto1;
    vcl::TPopupMenu PopupMenu1{this};
    vcl::TMenuItem pop0;
    std::array<vcl::TMenuItem, 8> pop0sub;
    // pop[1] to pop[16]; pop[0] is not used.
    std::array<vcl::TMenuItem, 17> pop;
    vcl::TActionList ActionList1{this};
    vcl::TAction MostraglielementiAction{&ActionList1}, MostrailcomputerAction{&ActionList1},
        MostraletabelleAction{&ActionList1}, MostrailgraficoAction{&ActionList1}, MostralepressioniAction{&ActionList1},
        MostrairilevamentiAction{&ActionList1}, MostrailrapportoAction{&ActionList1};

    // The profile, built with the window and kept for its life.
    std::unique_ptr<Immersione> Profile;
    // The name (without extension) the report and bitmap carry: the profile's file name, with " (n)" added when
    // another open window of a profile of the same name in another folder holds it already.
    std::string CompanionStem;
};

// Comparison item k of the popup stands for table ComparisonTableOfItem[k].
inline constexpr std::array<int, 8> ComparisonTableOfItem{2, 1, 0, 3, 6, 5, 4, 7};

// --- The profile-window state, one for the program ---
extern std::int32_t CurrentMethod, DrawnMethod;
extern std::string CurrentMethodName;
extern std::array<std::uint8_t, 17> MethodShown, MethodItemEnabled;
extern std::array<std::string, 17> MethodCaptions;
extern std::int32_t ShownMethodNumber, ShownMethodIndex;
extern std::array<std::int16_t, 16> MethodDrawn;
extern std::string ShownMethodLabel;
extern std::int32_t CurrentComparisonTable, DrawnComparisonTable;
extern std::string ComparisonTableName;
extern std::array<std::string, 8> ComparisonCaptions;
extern std::uint8_t FullRedraw, TracePainting, BitmapPending, AutoAscentEnabled, AutoAscentActive;
extern std::array<std::uint8_t, 16> MethodLimitReached;
extern std::int16_t TracingStarted;
extern std::uint8_t GasReserveWarned, GasPressureWarned, PopupPause;
extern std::int32_t PopupPauseTicks;
extern std::uint8_t SpeedStepperShown;
extern std::int32_t StartBlinkCount;
extern std::uint8_t AscentRateResetPending;
// A loaded profile's window exports its profile when it closes, unless the end of a tracing cleared this.
extern std::uint8_t ExportXmlOnClose;

// Which auxiliary windows the profile windows show: computer panel, chart, tables, pressures, surveys.
extern bool ShowComputerView, ShowChartView, ShowTablesView, ShowPressureView, ShowSurveyView;

// --- Method-menu routines of a window; each answers ShownMethodNumber ---
int ShowMethodTensions(TMDIChild& window, int n);
int ClearMethodSelection(TMDIChild& window);
int EnableOnlyCurrentMethod(TMDIChild& window);
int EnableAllMethods(TMDIChild& window);
int RefreshMethodMenu(TMDIChild& window);
// Repaints the window; for a new profile it also ends the popup's hold of the tracing and shows the views.
void RefreshChildViews(TMDIChild& window);
// Empties the value panels of the computer and tables windows, then shows the windows whose flag is set (never
// hides one).
void ClearAuxiliaryPanels(bool computer, bool chart, bool tables, bool pressures, bool survey);

// Whether the profile may be compared with the table: only the first table (US Navy at 18 m/min) is judged,
// unfit once any computed sample's lookup found the dive beyond its limits.
bool ComparisonTableApplicable(const Immersione& doc, int table);

// The frame's commands a profile window enables and disables (installed by the main window).
struct ProfileFrameCommands {
    std::function<void(bool enabled)> SetFileOpenEnabled;
    // File-New, the methods and options commands.
    std::function<void(bool enabled)> SetTracingCommandsEnabled;
    std::function<void(const std::string& elementsHint, const std::string& reportHint)> SetToolButtonHints;
    // The automatic-ascent setting ("AscentType": 0 off, 1 on, other values leave the state as it is).
    std::function<int()> AscentTypeSetting;
};
ProfileFrameCommands& FrameCommands();

// The report (".rtf") or bitmap (".bmp") of the profile `profilePath` in the per-user profile folder, as the
// open window of that profile names it (or by the plain file name when none is open).
std::string ProfileCompanionFile(const std::string& profilePath, const std::string& extension);

// One tick of the real-time tracing of a simulated profile. Stand-in: logs "TraceStep <caption>".
void TraceStep(TMDIChild* Child);

// Loads the profile's report into the text viewer's lines for printing; false for a name that does not end in
// "gfs" or a report that cannot be found or rebuilt.
bool LoadReportForPrinting(TMDIChild* child, const std::string& caption);
// The lines File-Print shows and prints (the text viewer's buffer).
vcl::TStringList& PrintReportLines();

// The tracing step's planned-dive flag.
extern bool TracingPlannedDive;

// ==== routines of the other profile windows (declared here until their windows provide them) ====
// Writes the report of `window`'s profile up to `lastSample` into its report file.
void WriteReportRtf(TMDIChild& window, const std::string& fileName, int lastSample);
// Copies the report up to `lastSample` into the window's Memo1.
void ShowReportInMemo(TMDIChild& window, int lastSample);
// The panel's caption: "Computer Subacqueo " and the current method's short name.
void ShowComputerPanelCaption();
// ==== end of the routines of the other profile windows ====
