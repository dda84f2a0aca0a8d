/*
 * Builds and runs the dive computer panel, a small tool window of 21 numbered readings in two
 * groups, the second lying below the edge of the window until it is enlarged. The constructor lays
 * out the controls, connects their events, records the reduced size and then has FormCreate fill
 * in the texts. The handlers do not trace the dive themselves: they leave raw values and request
 * flags in the shared window state. Pause is the shared MessageBoxShowing flag, which the pause,
 * step and tank change handlers all write. ApplySimulationConstants must run before the steppers
 * are used, because they multiply by the constants it stores.
 */
#include "profile/windows/tracing/ComputerForm1.h"

#include <algorithm>
#include <array>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/ComputerPanelRules.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/simulation/SimulationConstants.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/charts/ProfileChart.h"
#include "profile/windows/tracing/WatchForm.h"
#include "vcl/GlobalState.h"
#include "vcl/Graphics.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {
// Help topic of the window as a whole; a right click on a single reading goes through
// PanelMouseDown, which picks topics for that reading.
constexpr int kHelpTopic = 205;
// The design's heights (146 reduced, 257 enlarged) count the tool window's caption bar, which the form's
// Height here leaves out.
constexpr int kDesignCaptionBar = 26;

// The pause sign: two dark bars on the window's grey, shown blinking while the tracing is paused.
void DrawPauseSign(vcl::TBitmap& picture) {
    // The size matches the bounds given to ImagePausa in the constructor, 8 by 16.
    picture.SetSize(8, 16);
    vcl::TCanvas& c = picture.Canvas();
    c.Brush().SetColor(vcl::clSilver);
    c.FillRect(vcl::Rect(0, 0, 8, 16));
    // Rows 2 to 13 are painted in columns 1-2 and 5-6, which leaves a grey gap of two pixels
    // between the bars and a grey edge of one pixel at each side.
    for (int y = 2; y < 14; ++y)
        for (int x : {1, 2, 5, 6})
            c.SetPixels(x, y, vcl::clMaroon);
}
}  // namespace

vcl::LazyForm<TComputerForm1> ComputerForm1;

// Order matters towards the end: the size is recorded while the window is still reduced, and
// FormCreate comes last because it writes captions and hints into controls that are set up by
// then.
TComputerForm1::TComputerForm1() {
    SetName("ComputerForm1");
    SetBorderStyle(vcl::bsToolWindow);
    SetClientWidth(220);
    SetClientHeight(120);
    SetCaption("Computer Subacqueo");
    // Its title, which names the method computed, is the panel's only label. Its values keep to the left: the
    // charts placed from the screen's right edge may cover the title's margin, never a value.
    SetTitleFit(true, TitleFitContent::Leading);
    SetHelpContext(kHelpTopic);

    GroupBox1.SetName("GroupBox1");
    GroupBox1.SetBounds(4, -1, 213, 105);
    const std::array<int, 3> rowY{11, 42, 72};
    // Readings 1 to 9 fill a grid of three by three, row by row. For n = 5 the row is 4 / 3 = 1
    // and the column 4 % 3 = 1, so the panel sits at x 71, y 42 and its label 18 pixels lower, at
    // y 60. The last row has its own x positions, one pixel further right in the second and third
    // columns.
    for (int n = 1; n <= 9; ++n) {
        const int row = (n - 1) / 3, column = (n - 1) % 3;
        const int x = row == 2 ? std::array<int, 3>{8, 72, 134}[column] : std::array<int, 3>{8, 71, 133}[column];
        PanelNo(n).SetBounds(x, rowY[row], 54, 18);
        LabelNo(n).SetBounds(x, rowY[row] + 18, 54, 12);
    }
    // The three steppers stand beside the right-hand column of the grid, each next to the reading
    // it changes: temperature by Panel3, speed by Panel6, ventilation by Panel9.
    PiuMenoTem.SetBounds(195, 8, 14, 26);
    PiuMenoVel.SetBounds(195, 38, 14, 26);
    // The position must be able to go below zero: positive positions mean ascent and negative ones
    // descent, as PiuMenoVelClick turns the sign round.
    PiuMenoVel.SetMin(-100);
    PiuMenoRes.SetBounds(195, 69, 14, 26);

    ImagePausa.SetBounds(2, 105, 8, 16);
    vcl::TBitmap pauseSign;
    DrawPauseSign(pauseSign);
    ImagePausa.SetPicture(pauseSign);
    ImagePausa.SetVisible(false);
    SpeedButtonPausa.SetBounds(12, 106, 54, 14);
    // A non-zero group makes a speed button stay down when clicked, and AllowAllUp lets a second
    // click release it. Pause and ascent have different groups so that pressing one does not
    // release the other.
    SpeedButtonPausa.SetGroupIndex(1);
    SpeedButtonPausa.SetAllowAllUp(true);
    SpeedButtonRisalita.SetBounds(75, 106, 54, 14);
    SpeedButtonRisalita.SetGroupIndex(2);
    SpeedButtonRisalita.SetAllowAllUp(true);
    SpeedButtonAllarga.SetBounds(138, 106, 54, 14);
    SpeedButtonStep.SetBounds(195, 105, 16, 16);
    SpeedButtonStep.SetCaption(">");
    // A right click on the step forward button offers the step back, Annulla1.
    SpeedButtonStep.SetPopupMenu(&PopupMenuFreccia);
    PopupMenuFreccia.Items().Add(&Annulla1);
    for (vcl::TSpeedButton* b : {&SpeedButtonPausa, &SpeedButtonRisalita, &SpeedButtonAllarga, &SpeedButtonStep}) {
        b->Font().SetName("MS Serif");
        b->Font().SetHeight(9);
        b->Font().SetStyle(vcl::fsBold);
    }

    GroupBox2.SetName("GroupBox2");
    // The second group starts at y 120, exactly the client height set above, so it is out of sight
    // until SpeedButtonAllargaClick makes the window taller.
    GroupBox2.SetBounds(4, 120, 213, 105);
    // Readings 10 to 21 fill three rows of four. For n = 14 the row is 4 / 4 = 1 and the column 0;
    // 14 and 18 open their rows with a wider panel, 50 pixels from x 6 instead of 46 from x 8.
    // Panel 10 opens the first row at the normal width.
    for (int n = 10; n <= 21; ++n) {
        const int row = (n - 10) / 4, column = (n - 10) % 4;
        const int y = std::array<int, 3>{11, 42, 73}[row];
        const int x = std::array<int, 4>{8, 59, 109, 160}[column];
        const bool wide = n == 14 || n == 18;
        PanelNo(n).SetBounds(wide ? 6 : x, y, wide ? 50 : 46, 17);
        LabelNo(n).SetBounds(wide ? 6 : x, y + 17, 46, 12);
    }
    Label_deco_comp.SetBounds(4, 231, 213, 12);

    // Both groups share this styling, so it runs after the two layout loops and covers all 21
    // readings.
    for (int n = 1; n <= 21; ++n) {
        PanelNo(n).SetName("Panel" + std::to_string(n));
        PanelNo(n).SetBevelOuter(vcl::bvLowered);
        PanelNo(n).Font().SetName("Arial");
        PanelNo(n).Font().SetHeight(10);
        // The number is captured by value, so each panel keeps its own n after the loop has moved
        // on; PanelMouseDown needs it to find the help topics.
        PanelNo(n).OnMouseDown = [this, n](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int, int) {
            PanelMouseDown(n, button);
        };
        vcl::TLabel& label = LabelNo(n);
        label.SetName("Label" + std::to_string(n));
        label.Font().SetName("MS Serif");
        label.Font().SetHeight(9);
    }
    // These are the three panels whose double click starts the tank change.
    for (vcl::TPanel* p : {&Panel10, &Panel14, &Panel18})
        p->SetShowHint(false);

    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    PiuMenoVel.OnClick = [this](vcl::TObject* Sender, vcl::TUDBtnType b) { PiuMenoVelClick(Sender, b); };
    PiuMenoTem.OnClick = [this](vcl::TObject* Sender, vcl::TUDBtnType b) { PiuMenoTemClick(Sender, b); };
    PiuMenoRes.OnClick = [this](vcl::TObject* Sender, vcl::TUDBtnType b) { PiuMenoResClick(Sender, b); };
    SpeedButtonPausa.OnClick = [this](vcl::TObject* Sender) { SpeedButtonPausaClick(Sender); };
    SpeedButtonRisalita.OnClick = [this](vcl::TObject* Sender) { SpeedButtonRisalitaClick(Sender); };
    SpeedButtonAllarga.OnClick = [this](vcl::TObject* Sender) { SpeedButtonAllargaClick(Sender); };
    SpeedButtonStep.OnClick = [this](vcl::TObject* Sender) { SpeedButtonStepClick(Sender); };
    Annulla1.OnClick = [this](vcl::TObject* Sender) { Annulla1Click(Sender); };
    Panel10.OnDblClick = [this](vcl::TObject* Sender) { Panel10DblClick(Sender); };
    Panel14.OnDblClick = [this](vcl::TObject* Sender) { Panel14DblClick(Sender); };
    Panel18.OnDblClick = [this](vcl::TObject* Sender) { Panel18DblClick(Sender); };

    // The size is stored with the caption bar counted in, the same measure SpeedButtonAllargaClick
    // passes for the current height. A client height of 120 corresponds to the design's 146.
    // Recording it after an enlargement would give the toggle the wrong reduced size.
    profile::WindowState().PanelDesignHeight = Height() + kDesignCaptionBar;
    profile::WindowState().PanelDesignWidth = Width();
    FormCreate(this);
}

// Maps a reading's number to its panel. Numbers start at 1, so n must be from 1 to 21; the index
// is not checked.
vcl::TPanel& TComputerForm1::PanelNo(int n) {
    vcl::TPanel* panels[] = {&Panel1,  &Panel2,  &Panel3,  &Panel4,  &Panel5,  &Panel6,  &Panel7,
                             &Panel8,  &Panel9,  &Panel10, &Panel11, &Panel12, &Panel13, &Panel14,
                             &Panel15, &Panel16, &Panel17, &Panel18, &Panel19, &Panel20, &Panel21};
    return *panels[n - 1];
}

// The label that belongs to PanelNo(n), with the same range of 1 to 21. The two tables must keep
// the same order, or a value would stand over another reading's label.
vcl::TLabel& TComputerForm1::LabelNo(int n) {
    vcl::TLabel* labels[] = {&Label1,  &Label2,  &Label3,  &Label4,  &Label5,  &Label6,  &Label7,
                             &Label8,  &Label9,  &Label10, &Label11, &Label12, &Label13, &Label14,
                             &Label15, &Label16, &Label17, &Label18, &Label19, &Label20, &Label21};
    return *labels[n - 1];
}

// Chooses the texts for the current language, given in the order Italian, English, French. In a
// hint, the part before the bar is the short tooltip and the part after it the longer description.
// The size button gets its wording for the reduced window, so running this while the window is
// enlarged would leave the button offering an enlargement already made.
void TComputerForm1::FormCreate(vcl::TObject*) {
    profile::WindowState().PanelHint =
        Pick({"Mostra il computer|Mostra il computer subacqueo (scorrere col cursore del mouse sulle caselle "
              "per conoscerne il contenuto)",
              "Display the computer|Display the computer (flow the content with the cursor of the mouse on "
              "the boxes for to know the content)",
              "Montrezl'ordinateur|Montrez l'ordinateur de plongée (déplacez le curseur du mouse sur les "
              "différentes voix afin d en connaitre le contenu)"});
    SetHint(profile::WindowState().PanelHint);
    PiuMenoTem.SetHint(
        Pick({"Temperatura Ambientale|Modifica la temperatura ambientale in più (freccia in alto) o "
              "in meno (freccia in basso)",
              "Environment temperature|Modifies the environment temperature more or less",
              "Température environnementale|Modifie la température environnementale à la hausse "
              "(fleche vers le haut) ou à la baisse (fleche vers le bas)"}));
    profile::WindowState().SpeedStepperHint =
        Pick({"Velocità di Variazione di Quota|Modifica la velocità di discesa e risalita in più "
              "(freccia in basso ) o in meno (freccia in alto)",
              "Speed of Variation of depth|Modifies the speed of descent and ascent more or less",
              "Vitesse de variation de profondeur|Modifie la vitesse de descente et remontée à la "
              "hausse (fleche vers le bas) ou à la baisse (fleche vers le haut)"});
    PiuMenoVel.SetHint(profile::WindowState().SpeedStepperHint);
    PiuMenoRes.SetHint(
        Pick({"Ventilazione Istantanea|Modifica la ventilazione momentanea in più (freccia in alto) "
              "o in meno (freccia in basso)",
              "Current gas ventilation|Modifies the current gas ventilation more or less",
              "Ventilation instantanée|Modifie la ventilation instantanée à la hausse (fleche vers le "
              "haut) ou à la baisse (fleche vers le bas)"}));
    // Both captions are kept in the window state as well, so the button's two wordings can be
    // exchanged without choosing the language again. The button starts with the pause wording.
    profile::WindowState().PauseCaption = Pick({"Pausa", "Pause", "Pause"});
    profile::WindowState().RestartCaption = Pick({"Riavvio", "Restart", "Redémar."});
    SpeedButtonPausa.SetCaption(profile::WindowState().PauseCaption);
    SpeedButtonPausa.SetHint(
        Pick({"Pausa/Riavvio|Interrompe momentaneamente il tracciamento del profilo o lo riavvia",
              "Pause/Restart|It interrupts temporarily the tracing of the profile or it restart it",
              "Pause/Redémarrage|Interrompe le tracé du profil ou relance-le"}));
    ImagePausa.SetHint(
        Pick({"Computer in pausa - Premere il pulsante Riavvio per continuare|Mostra il computer "
              "subacqueo (scorrere col cursore del mouse sulle caselle per conoscerne il contenuto)",
              "Computer on pause - Press Restart to continue|Show the diving computer",
              "Ordinateur sur pause - Appuyez sur le bouton Redémarrage pour continuer|Montrez "
              "l'ordinateur de plongée (déplacez le curseur du mouse sur les différentes voix afin "
              "d'en connaitre le contenu)"}));
    SpeedButtonRisalita.SetCaption(Pick({"Risalita", "Ascent", "Remontée"}));
    SpeedButtonRisalita.SetHint(
        Pick({"Risalita Automatica|Determina l'inizio della Risalita Automatica e traccia la decompressione indicata "
              "dalle tabelle selezionate (se applicabili)",
              "Automatic ascent|Start with the Automatic ascent and mark the deco point indicated by the relative "
              "table (if  applicables)",
              "Remontée automatique|Détermine le début de la Remontée Automatique et trace la décompression "
              "indiquée dans les tables sélectionnées (si applicables)"}));
    SpeedButtonAllarga.SetCaption(Pick({"Allarga", "Enlarge", "Elargisse"}));
    SpeedButtonAllarga.SetHint(
        Pick({"Mostra i dati sull'Autonomia e sulla Miscela utilizzata|Ridimensiona la finestra allargandola per "
              "mostrare i dati sull'Autonomia e sulla Miscela utilizzata",
              "Show the data on the Autonomy and  the breathing gas mix used|Reduce the window in order to show the "
              "data on the Autonomy and breathing gas mix used",
              "Montrez les données sur l'Autonomie et le Mélange utilisé|Redimensionne la fenêtre afin de montrer "
              "les données sur l'Autonomie et sur le Mélange utilisé"}));
    SpeedButtonStep.SetCaption(">");
    SpeedButtonStep.SetHint(
        Pick({"Avanti di un intervallo|Avanza di un solo intervallo quando il computer è in pausa",
              "Ahead of an interval|It advance of an only interval when the computer is in pause",
              "Avance d'un intervalle|Avancez d'un seul intervalle lorsque l'orinateur est sur pause"}));
    Annulla1.SetCaption(Pick({"Indietro di un intervallo", "Back of an interval", "Recule d'un intervalle"}));
    Annulla1.SetHint(Pick({"Indietro di un intervallo|Indietreggia di un solo intervallo quando il computer è in pausa",
                           "Back of an interval|It step backwards of an only interval when the computer is in pause",
                           "Recule d'un intervalle|Recule d'un intervalle lorsque l'ordinateur est sur pause"}));
}

// Places the panel at its usual left edge of 561, or further right if the tables window reaches
// that far. Tables at left 300 with a width of 280 give 300 + 280 + 4 = 584, which wins; at left
// 10 and width 200 they give 214, and 561 stays. A null pointer means there are no tables to
// avoid.
void TComputerForm1::KeepClearOfTables(const vcl::TForm* tables) {
    // The window manager's border between two neighbours.
    constexpr int kGap = 4;
    int left = 561;
    if (tables)
        left = std::max(left, tables->Left() + tables->Width() + kGap);
    SetLeft(left);
    SetTop(107);
}

// Runs at each showing, so the position follows the tables window as it stands at that moment, and
// a move made earlier by the user is not kept.
void TComputerForm1::FormShow(vcl::TObject*) {
    const TTabelForm1* tables = TabelForm1.IfBuilt();
    // A tables window that exists but is hidden takes no room, so it is treated like one not
    // built.
    KeepClearOfTables(tables && tables->Visible() ? tables : nullptr);
    ShowComputerPanelCaption();
    // The panel opens without the step button and with no step pending, so a request left over
    // from an earlier showing is not carried into this one.
    SpeedButtonStep.SetVisible(false);
    profile::WindowState().StepRequested = 0;
    // The clock shows with the panel once it has a moment to show (ComputerPanel sets it), never empty.
    if (WatchForm && !WatchForm->Panel1.Caption().empty())
        WatchForm->Show();
}

// The position is a multiple of the speed step, with its sign reversed: position 3 with a step of
// 10 gives -30, an ascent, and position -3 gives 30, a descent. Position 0 holds the depth.
void TComputerForm1::PiuMenoVelClick(vcl::TObject*, vcl::TUDBtnType) {
    // The up arrow raises the position and means ascent: the ambient pressure falls.
    profile::WindowState().SpeedRaw =
        vcl::SaturatedTrunc<std::int32_t>(-PiuMenoVel.Position() * profile::State().Simulation.SpeedStepRaw);
}

// The position is the whole temperature, not a change to it: the result replaces the raw value set
// by ApplySimulationConstants. At 8 raw steps per unit, position 20 gives 160. Index 2 is the
// temperature's place in the channel order used there.
void TComputerForm1::PiuMenoTemClick(vcl::TObject*, vcl::TUDBtnType) {
    profile::WindowState().TemperatureRaw =
        vcl::SaturatedTrunc<std::int32_t>(PiuMenoTem.Position() * profile::State().Simulation.RawStepsPerUnit[2]);
}

// Works like the temperature stepper, with index 3, the ventilation's place in the channel order.
void TComputerForm1::PiuMenoResClick(vcl::TObject*, vcl::TUDBtnType) {
    profile::WindowState().VentilationRaw =
        vcl::SaturatedTrunc<std::int32_t>(PiuMenoRes.Position() * profile::State().Simulation.RawStepsPerUnit[3]);
}

// Pausing and restarting are the same click: the flag is simply inverted. Because message boxes
// share this flag, code that opens one while the tracing is paused must set the pause again if it
// is to last.
void TComputerForm1::SpeedButtonPausaClick(vcl::TObject*) {
    shared::State().Language.MessageBoxShowing = !shared::State().Language.MessageBoxShowing;
}

void TComputerForm1::SpeedButtonRisalitaClick(vcl::TObject*) {
    RequestAutomaticAscent();
}

// Does nothing unless the automatic ascent is enabled, so callers need not check first. Otherwise
// it leaves the request, marks the ascent as active and greys the button so that it cannot be
// clicked again meanwhile.
void TComputerForm1::RequestAutomaticAscent() {
    if (!profile::WindowState().AutoAscentEnabled)
        return;
    profile::WindowState().AscentRequested = 1;
    profile::WindowState().AutoAscentActive = 1;
    if (SpeedButtonRisalita.Enabled())
        SpeedButtonRisalita.SetEnabled(false);
}

// Switches between the reduced and the enlarged window. ToggledPanelSize works with heights that
// include the caption bar, so 26 is added to the current height going in and taken off the result:
// 120 goes in as 146, and the enlarged 257 comes back as a Height of 231. Both corrections must
// stay together, or the window would be off by a caption bar after a click.
void TComputerForm1::SpeedButtonAllargaClick(vcl::TObject*) {
    const PanelSize size = ToggledPanelSize(profile::WindowState().PanelDesignHeight,
                                            profile::WindowState().PanelDesignWidth, Height() + kDesignCaptionBar);
    SetHeight(size.Height - kDesignCaptionBar);
    SetWidth(size.Width);
    // The button names what the next click will do, not the present state, so the enlarged window
    // offers the reduction.
    if (size.Enlarged) {
        SpeedButtonAllarga.SetCaption(Pick({"Restringi", "Reduce", "Réduisez"}));
        SpeedButtonAllarga.SetHint(
            Pick({"Nasconde i dati sull'Autonomia e sulla Miscela utilizzata|Ridimensiona la finestra restringendola "
                  "per nascondere i dati sull'Autonomia e sulla Miscela utilizzata",
                  "It hide the data on the Autonomy and on the breathing gas|Reduce the window in order to hide the "
                  "data on the Autonomy and on the breathng gas mix",
                  "Cache les données sur l'Autonomie et sur le Mélange utilisé|Redimensionne la fenêtre afin de "
                  "cacher les données sur l'Autonomie et sur le Mélange utilisé"}));
    } else {
        SpeedButtonAllarga.SetCaption(Pick({"Allarga", "Enlarge", "Elargisse"}));
        SpeedButtonAllarga.SetHint(
            Pick({"Mostra  i dati sull'Autonomia e sulla Miscela utilizzata|Ridimensiona la finestra allargandola "
                  "per mostrare i dati sull'Autonomia e sulla Miscela utilizzata",
                  "Show the data on the Autonomy and the breathing gas mix used|Reduce the window in order to show "
                  "the data on the Autonomy and the breathing gas mix",
                  "Montrez les données sur l'Autonomie et le Mélange utilisé|Redimensionne la fenêtre afin de "
                  "montrer les données sur l'Autonomie et sur le Mélange utilisé"}));
    }
}

// Stepping forward lifts the pause as well as leaving the request; the pause is not set again
// here.
void TComputerForm1::SpeedButtonStepClick(vcl::TObject*) {
    shared::State().Language.MessageBoxShowing = false;
    profile::WindowState().StepRequested = 1;
}

// Unlike the step forward, this leaves the pause flag as it is and only records the request.
void TComputerForm1::Annulla1Click(vcl::TObject*) {
    profile::WindowState().StepBackRequested = 1;
}

// Changes the tanks in mid-dive, and only while the tracing is paused. After the question is
// confirmed, the preferences dialog is borrowed in a special mode, and TankChangeRequested is set
// only if that dialog was not cancelled. The tracing runs on afterwards in either case.
void TComputerForm1::Panel10DblClick(vcl::TObject*) {
    if (!shared::State().Language.MessageBoxShowing)
        return;
    // The question box clears the pause as it closes: after Cancel the tracing runs on.
    if (!AskQuestion(Pick({"Vuoi effettuare la sostituzione delle bombole attualmente utilizzate con delle nuove "
                           "bombole? ",
                           "Do you want to change your thank? ",
                           "Voulez-vous substituer les bouteilles actuellement utilisées par de nouvelles "
                           "bouteilles? "})))
        return;
    // This is a reference, so both assignments below write the shared flag itself. It must be on
    // before the dialog opens and off again once it has closed, or later uses of the dialog would
    // still be taken for a tank change.
    bool& tankChangeMode = shared::State().OptionFlags.ParametersFromPanel;
    tankChangeMode = true;
    // The question box has just cleared the pause, so it is set again to hold the tracing while
    // the dialog is open.
    shared::State().Language.MessageBoxShowing = true;
    // Starts as true so that no tank change is requested when there is no preferences dialog to
    // show.
    bool cancelled = true;
    if (TPreferencesForm* dialog = PreferencesForm) {
        // The dialog also serves outside the tank change, so its caption is saved here and put
        // back after ShowModal, together with the three controls disabled for this use.
        const std::string caption = dialog->Caption();
        dialog->SetCaption(Pick({"Sostituzione delle bombole utilizzate con delle nuove bombole", "Change your thank",
                                 "Substitution des bouteilles utilisées par de nouvelles bouteilles"}));
        // The breathing volume is not changed with the tanks.
        dialog->LabelVolVent.SetEnabled(false);
        dialog->EditVolRes.SetEnabled(false);
        dialog->UpDownVolRes.SetEnabled(false);
        dialog->ShowModal();
        dialog->UpDownVolRes.SetEnabled(true);
        dialog->EditVolRes.SetEnabled(true);
        dialog->LabelVolVent.SetEnabled(true);
        dialog->SetCaption(caption);
        // Read after ShowModal returns, when the user's choice is known.
        cancelled = dialog->DialogCancelled == 1;
    }
    shared::State().Language.MessageBoxShowing = false;
    tankChangeMode = false;
    // The request is left last, after the shared mode flag is off and the dialog has its usual
    // look again.
    if (!cancelled)
        profile::WindowState().TankChangeRequested = 1;
}

// The first panel of each row in the second group acts alike, so this one and Panel18 hand over to
// Panel10DblClick with its pause check and question.
void TComputerForm1::Panel14DblClick(vcl::TObject* Sender) {
    Panel10DblClick(Sender);
}

void TComputerForm1::Panel18DblClick(vcl::TObject* Sender) {
    Panel10DblClick(Sender);
}

// A right click opens help for the reading. The topics depend on the three display flags as well
// as on the number, since the same panel can show different values during a dive. Several topics
// are opened one after another, and an empty list opens nothing.
void TComputerForm1::PanelMouseDown(int n, vcl::TMouseButton Button) {
    if (Button != vcl::TMouseButton::mbRight)
        return;
    const auto& main = profile::State().Main;
    for (int topic : PanelHelpTopics(n, main.PanelInDive, main.PanelNoDecoTimeShown, main.PanelNoFlyShown))
        vcl::Application().HelpCommand(vcl::HELP_CONTEXT, topic);
}

// Takes text that is already formatted and fills the right-hand column of the first group, the
// readings that have steppers beside them.
void TComputerForm1::ShowReadings(const std::string& speed, const std::string& breathing,
                                  const std::string& temperature) {
    Panel6.SetCaption(speed);
    Panel9.SetCaption(breathing);
    Panel3.SetCaption(temperature);
}

// Loads a set of constants and resets the values derived from it: the tolerances used by the
// chart, the speed, and the raw temperature and ventilation. The speed starts at 0, neither
// descending nor ascending. Only the stored values change; the steppers keep their positions, and
// their next click overwrites the value set here.
void ApplySimulationConstants(const SimulationConstants& c) {
    profile::State().Simulation = c;
    profile::DiveState().SpeedZeroPressure = c.SpeedZeroPressure;
    ChartState().SpeedTolerance = c.SpeedTolerance;
    ChartState().StopTolerance = c.StopTolerance;
    profile::WindowState().SpeedRaw = 0;
    profile::WindowState().TemperatureRaw = c.TemperatureRaw;
    profile::WindowState().VentilationRaw = c.VentilationRaw;
    // The order is the channel order: 0 tank, 1 depth, 2 temperature, 3 ventilation. The steppers
    // use the same indices 2 and 3 in RawStepsPerUnit, so reordering this list means changing them
    // too.
    const std::array<std::int32_t, SensorCount> first{c.StartTankRaw, c.CurrentDepthRaw, c.TemperatureRaw,
                                                      c.VentilationRaw};
    profile::DiveState().SensorChannels.FirstRawSample = first;
    // The live samples start equal to the first ones, so a reading taken before any new sample
    // arrives shows the starting values. LiveRawSample needs room for at least SensorCount
    // entries.
    for (std::size_t k = 0; k < first.size(); ++k)
        profile::State().Main.LiveRawSample[k] = first[k];
}

}  // namespace profile
