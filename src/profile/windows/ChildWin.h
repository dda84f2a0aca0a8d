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

#include "profile/files/ProfileXmlExport.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/tracing/ComputerPanel.h"
#include "profile/windows/tracing/TraceStep.h"
#include "vcl/ActnList.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace profile {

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

    // The chart of the window's Tag on its client area; the pointer selects a sample of a loaded profile.
    void FormPaint(vcl::TObject* Sender);
    void FormResize(vcl::TObject* Sender);
    void FormMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void FormMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FormMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void FormDblClick(vcl::TObject* Sender);
    // The sample the pointer last selected.
    int PointedSampleIndex = 0;
    // The left button is held on the chart: a box the panel would open waits for its release.
    bool PointerHeld = false;
    // The gradient files of this profile have been written (once for the window, not at every press), and the
    // maxima and speed files wait for the release of the button.
    bool GradientFilesWritten = false;
    bool MaxValuesExportPending = false;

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
};

// Comparison item k of the popup stands for table ComparisonTableOfItem[k].
inline constexpr std::array<int, 8> ComparisonTableOfItem{2, 1, 0, 3, 6, 5, 4, 7};

// --- Method-menu routines of a window; each answers ShownMethodNumber ---
int ShowMethodTensions(TMDIChild& window, int n);
int ClearMethodSelection(TMDIChild& window);
int EnableOnlyCurrentMethod(TMDIChild& window);
int EnableAllMethods(TMDIChild& window);
int RefreshMethodMenu(TMDIChild& window);
// Repaints the window; for a new profile it also ends the popup's hold of the tracing and shows the views.
void RefreshChildViews(TMDIChild& window);
// The panel's call for a window: the max-values and speeds files go to the last folder confirmed in a file
// dialog, when there is one and it may be used; the summary is named after the window's caption.
void ExportMaxValuesAndSpeeds(TMDIChild& window);
// The XML copy of a window's profile and its saturation state (see ExportProfileXml of the document).
void ExportProfileXml(TMDIChild& window, const std::string& fileName, int sampleCount);
// Empties the 21 value panels of the computer window and the 15 of the tables window, and their lookup lines;
// a profile window does so when it becomes the active one.
void EmptyAuxiliaryPanels();
// Empties them, then shows the windows whose flag is set (never hides one).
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
    // Hides and disables the two profile tool buttons (the main timer shows them while a profile is active).
    std::function<void()> HideProfileToolButtons;
    // The automatic-ascent setting ("AscentType": 0 off, 1 on, other values leave the state as it is).
    std::function<int()> AscentTypeSetting;
};
ProfileFrameCommands& FrameCommands();

// ==== routines of the other profile windows (declared here until their windows provide them) ====
// The panel's caption: "Computer Subacqueo " and the current method's short name.
void ShowComputerPanelCaption();
// The sample under the pointer as the survey window takes it: its number, its instant from the dive's start
// ("hh:mm:ss") and the depth the dive-computer panel shows for it.
struct SurveyPointer {
    int Sample = 0;
    std::string Instant;
    std::string Depth;
    // The sample's position in decimal degrees; empty where the profile records none (0).
    std::string Latitude;
    std::string Longitude;
};
// The survey window is above the profile windows: app installs what the pointer, a double click and the closing
// of a profile window do for it. Unset (a profile test), the first two log "SurveyPointedSample <s>" and
// "SurveyFromProfileChart <s>" and the closing does nothing.
struct ProfileSurveyHooks {
    std::function<void(const SurveyPointer&)> Pointed;
    std::function<void(const SurveyPointer&)> Open;
    std::function<void()> ProfileClosed;
};
ProfileSurveyHooks& SurveyHooks();
// The survey of the pointed sample (its texts, and the survey recorded there described in the survey chart) and
// the survey entry window opened on a double click.
void SurveyPointedSample(TMDIChild& window, int s);
void SurveyFromProfileChart(TMDIChild& window, int s);
// ==== end of the routines of the other profile windows ====

}  // namespace profile
