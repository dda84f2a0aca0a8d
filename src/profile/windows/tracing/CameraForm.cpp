#include "profile/windows/tracing/CameraForm.h"

#include <algorithm>
#include <cstddef>

#include "common/GasMixtures.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/NewProfileWriters.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/simulation/CameraDesign.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/simulation/ProfileStrokeTable.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/tracing/SmartTrakSave.h"
#include "vcl/Colors.h"
#include "vcl/Exceptions.h"
#include "vcl/Graphics.h"

using namespace common;

namespace profile {

vcl::LazyForm<TCameraForm> CameraForm;

namespace {

constexpr int kHelpTopic = 493;
constexpr float kDefaultDurationMinutes = 180;
constexpr float kDefaultMaxDepthMetres = 52;
// The axes' marks: every 10 minutes and every 10 m, 5 pixels long.
constexpr int kTickStep = 10;
constexpr int kTickLength = 5;

Text3 WindowCaption() {
    return {
        "Profilo d'immersione con soli tratti a profondità costante e con soli tratti a velocità di variazione "
        "di quota costante",
        "Dive profile with depth constant rates and with constant variation of rates of ascent",
        "Profil de plongée composé de segments uniquement à profondeur constante et de segments uniquement à "
        "vitesse de variation de profondeur constante"};
}

// A setting the program wrote itself; an unreadable one counts as 0, which the callers treat as unusable.
float SettingValue(const std::string& text) {
    try {
        return TextToFloat(text);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

// The tank volume typed in the new-profile parameters; an empty box counts as the 15 litres the mixture window
// also shows for it.
float PreferencesTankVolume() {
    std::string text = PreferencesForm != nullptr ? PreferencesForm->ComboBoxBomb.Text() : std::string();
    if (text.empty())
        text = "15.0";
    return SettingValue(text);
}

vcl::TColor NoteColourValue(NoteColour colour) {
    switch (colour) {
        case NoteColour::Aqua:
            return vcl::clAqua;
        case NoteColour::ButtonFace:
            return vcl::clBtnFace;
        case NoteColour::Yellow:
            break;
    }
    return vcl::clYellow;
}

}  // namespace

TCameraForm::TCameraForm() {
    SetName("CameraForm");
    SetCaption(Pick(WindowCaption()));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(739);
    SetClientHeight(299);

    Grafico.SetName("Grafico");
    Grafico.SetBounds(9, 8, 720, 255);
    Grafico.SetPopupMenu(&PopupMenu1);
    Grafico.OnMouseMove = [this](vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y) {
        GraficoMouseMove(Sender, Shift, X, Y);
    };
    Grafico.OnClick = [this](vcl::TObject* Sender) { GraficoClick(Sender); };
    // The paint box starts each paint on a cleared picture: the chart is drawn there, so that it shows at once
    // and survives being covered.
    Grafico.OnPaint = [this](vcl::TObject*) { DrawChart(pointerSeen_); };

    Label1.SetName("Label1");
    Label1.SetBounds(8, 266, 480, 13);
    Label2.SetName("Label2");
    Label2.SetBounds(9, 283, 480, 13);

    Button1.SetName("Button1");
    Button1.SetBounds(494, 269, 75, 25);
    Button1.SetCaption("OK");
    Button1.SetDefault(true);
    Button1.OnClick = [this](vcl::TObject* Sender) { Button1Click(Sender); };
    Button2.SetName("Button2");
    Button2.SetBounds(574, 269, 75, 25);
    Button2.SetCancel(true);
    Button2.OnClick = [this](vcl::TObject* Sender) { Button2Click(Sender); };
    Button3.SetName("Button3");
    Button3.SetBounds(654, 269, 75, 25);
    Button3.SetCaption("?");
    Button3.OnClick = [this](vcl::TObject* Sender) { Button3Click(Sender); };

    Edit.SetName("Edit");
    Edit.SetBounds(300, 136, 150, 11);
    Edit.SetColor(vcl::clYellow);
    Edit.Font().SetSize(6);
    Edit.Font().SetStyle(vcl::fsBold);

    Nitrox.SetCaption("Nitrox");
    Trimix.SetCaption("Trimix");
    SetCameraFormTexts(*this);
    PopupMenu1.Items().Add(&Aria);
    PopupMenu1.Items().Add(&Nitrox);
    PopupMenu1.Items().Add(&Trimix);
    PopupMenu1.Items().Add(&Ossigeno);
    Aria.OnClick = [this](vcl::TObject* Sender) { AriaClick(Sender); };
    Nitrox.OnClick = [this](vcl::TObject* Sender) { NitroxClick(Sender); };
    Trimix.OnClick = [this](vcl::TObject* Sender) { TrimixClick(Sender); };
    Ossigeno.OnClick = [this](vcl::TObject* Sender) { OssigenoClick(Sender); };

    OnShow = [this](vcl::TObject*) { newDrawingDue_ = true; };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OnPaint = [this](vcl::TObject* Sender) { FormPaint(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TCameraForm::FormActivate(vcl::TObject*) {
    if (!newDrawingDue_)
        return;
    newDrawingDue_ = false;
    CameraDesignerState& s = profile::State().CameraDesigner;
    ProfileMainMembers& main = profile::State().Main;
    // The note box keeps the note of the last drawing; before any note there is nothing to show in it, and an
    // empty yellow box on the chart reads as a fault.
    Edit.SetVisible(!Edit.Text().empty());
    SetCaption(Pick(WindowCaption()));

    if (profile::DiveState().NewProfileMaxDepth == 0)
        profile::DiveState().NewProfileMaxDepth = kDefaultMaxDepthMetres;
    if (profile::DiveState().WaterTemperatureText.empty())
        profile::DiveState().WaterTemperatureText = "14.00";
    if (profile::DiveState().PlannedDurationText.empty())
        profile::DiveState().PlannedDurationText = "180.00";

    ClearStrokesForDesigner(profile::State().ProfileStrokeTable);
    s.StrokeX.fill(0);
    s.StrokeY.fill(0);

    s.CurrentStroke = 0;
    // The dive starts on the mixture chosen in the new-profile parameters, not on air: the parameters limit the
    // chart's depth to that mixture's operating depth, and the written profile is computed on what it names.
    const int mixture = std::clamp<int>(profile::DiveState().CurrentMixture, 0, MixtureCount - 1);
    DescribeMixture(mixture);
    profile::State().ProfileStrokeTable.Gas_breathed[0] =
        StartGasName(mixture) + " " + main.MixtureDescriptionText + TankVolumeText(PreferencesTankVolume()) + " lt";
    s.CurrentGas = profile::State().ProfileStrokeTable.Gas_breathed[0];
    s.CurrentStroke = 1;

    s.LastPointX = 0;
    s.LastPointY = 0;
    // A duration or depth that gives no usable scale is drawn on the default chart of 180 minutes and 52 m.
    if (!SetChartScales(s, Grafico.Width(), Grafico.Height(), SettingValue(profile::DiveState().PlannedDurationText),
                        profile::DiveState().NewProfileMaxDepth))
        SetChartScales(s, Grafico.Width(), Grafico.Height(), kDefaultDurationMinutes, kDefaultMaxDepthMetres);

    s.DepthUnit = " mt";
    s.SpeedUnit = " mt/'";
    Grafico.Canvas().Pen().SetWidth(2);
    s.BottomTimeText.clear();
    s.MaxDepthText.clear();
    // Drawn at once: waiting for the first pointer move left a blank grey box.
    pointerSeen_ = false;
    DrawChart(false);
}

std::string TCameraForm::StartGasName(int mixture) const {
    switch (mixture) {
        case MixtureAir:
            return Aria.Caption();
        case MixtureOxygen:
            return Ossigeno.Caption();
        case MixtureTrimix:
            return Trimix.Caption();
        default:
            return GasMixtureTable
                .MixtureNameTexts[static_cast<std::size_t>(CurrentLanguage())][static_cast<std::size_t>(mixture)];
    }
}

void TCameraForm::DrawChart(bool rubberBand) {
    const CameraDesignerState& s = profile::State().CameraDesigner;
    vcl::TCanvas& canvas = Grafico.Canvas();
    const int width = Grafico.Width(), height = Grafico.Height();
    // White all over: the paint box hands its canvas the window's grey at each paint.
    canvas.Pen().SetColor(vcl::clWhite);
    canvas.Brush().SetColor(vcl::clWhite);
    canvas.Rectangle(0, 0, width, height);
    // The axes: the surface along the top row and the start down the left edge, marked every 10 minutes and
    // every 10 m.
    canvas.Pen().SetColor(vcl::clBlack);
    canvas.MoveTo(0, 0);
    canvas.LineTo(width, 0);
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, height);
    for (int minutes = kTickStep; s.PixelsPerMinute > 0; minutes += kTickStep) {
        const float x = static_cast<float>(minutes) * s.PixelsPerMinute;
        if (!(x < static_cast<float>(width)))
            break;
        canvas.MoveTo(static_cast<int>(x), 0);
        canvas.LineTo(static_cast<int>(x), kTickLength);
    }
    for (int metres = kTickStep; s.PixelsPerMetre > 0; metres += kTickStep) {
        const float y = static_cast<float>(metres) * s.PixelsPerMetre;
        if (!(y < static_cast<float>(height)))
            break;
        canvas.MoveTo(0, static_cast<int>(y));
        canvas.LineTo(kTickLength, static_cast<int>(y));
    }
    canvas.Pen().SetColor(vcl::clTeal);
    for (int i = 1; i < StrokeEntryCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (s.StrokeX[at] <= 0)
            continue;
        canvas.MoveTo(s.StrokeX[at - 1], s.StrokeY[at - 1]);
        canvas.LineTo(s.StrokeX[at], s.StrokeY[at]);
    }
    if (!rubberBand)
        return;
    canvas.MoveTo(s.LastPointX, s.LastPointY);
    canvas.LineTo(s.PointerX, s.PointerY);
}

void TCameraForm::GraficoMouseMove(vcl::TObject*, vcl::TShiftState, int X, int Y) {
    const PointerView view = MovePointer(profile::State().CameraDesigner, X, Y);
    pointerSeen_ = true;
    DrawChart(true);
    if (view.TextsComputed) {
        Label1.SetCaption(view.Label1);
        Label2.SetCaption(view.Label2);
        Edit.SetColor(NoteColourValue(view.Colour));
    }
    Edit.SetText(view.Note);
    Edit.SetVisible(!view.Note.empty());
    Edit.SetWidth(5 * static_cast<int>(view.Note.size()));
    Edit.SetLeft(NoteLeft(X, Edit.Width(), ClientWidth()));
    Edit.SetTop(NoteTop(Y, Edit.Height(), Grafico.Top() + Grafico.Height()));
}

void TCameraForm::GraficoClick(vcl::TObject*) {
    CameraDesignerState& s = profile::State().CameraDesigner;
    // Strokes go forward in time, by one step of the written profile at least; before the first activation there
    // is no stroke to fill.
    if (s.PointerX <= s.LastPointX || PointSeconds(s, s.PointerX) <= PointSeconds(s, s.LastPointX) ||
        s.CurrentStroke < 1)
        return;
    const int n = s.CurrentStroke;
    s.RepaintWhileAsking = true;
    const std::string question = PrepareStrokeQuestion(s, profile::State().ProfileStrokeTable);
    if (AskQuestion(question)) {
        StoreStroke(s, profile::State().ProfileStrokeTable);
        if (ReachedSurface(s)) {
            Button1Click(this);
            s.RepaintWhileAsking = false;
            return;
        }
        // Past the last entry each confirmed click stores its stroke again as the last one.
        if (n < LastStroke)
            s.CurrentStroke = n + 1;
    }
    s.RepaintWhileAsking = false;
}

void TCameraForm::ChooseGas(int mixture, bool nitrox, const std::string& caption) {
    CameraDesignerState& s = profile::State().CameraDesigner;
    ProfileMainMembers& main = profile::State().Main;
    main.SelectedMixtureNumber = mixture;
    if (MixtureForm != nullptr)
        MixtureForm->ShowModal();
    std::string name = caption;
    if (nitrox && main.SelectedMixtureNumber >= 0 && main.SelectedMixtureNumber < MixtureCount)
        name = GasMixtureTable.MixtureNameTexts[static_cast<std::size_t>(CurrentLanguage())]
                                               [static_cast<std::size_t>(main.SelectedMixtureNumber)];
    std::string& gas = profile::State().ProfileStrokeTable.Gas_breathed[static_cast<std::size_t>(s.CurrentStroke)];
    gas = GasChoiceText(name, main.MixtureDescriptionText, main.ChosenTankVolume);
    s.CurrentGas = gas;
}

void TCameraForm::AriaClick(vcl::TObject*) {
    ChooseGas(MixtureAir, false, Aria.Caption());
}

void TCameraForm::NitroxClick(vcl::TObject*) {
    ChooseGas(NitroxStartNumber(profile::State().Main.SelectedMixtureNumber), true, Nitrox.Caption());
}

void TCameraForm::TrimixClick(vcl::TObject*) {
    ChooseGas(MixtureTrimix, false, Trimix.Caption());
}

void TCameraForm::OssigenoClick(vcl::TObject*) {
    ChooseGas(MixtureOxygen, false, Ossigeno.Caption());
}

void TCameraForm::Button1Click(vcl::TObject*) {
    if (!ReachedSurface(profile::State().CameraDesigner)) {
        ShowInformation(Pick({"Il profilo d'immersione non è stato completato e quindi non può essere memorizzato.",
                              "The dive profile was not completed and therefore cannot be stored.",
                              "Le profile de plongée n'a pas été complété et donc il ne peut pas etre mémorisé."}));
    } else {
        Edit.Hide();
        // Out of the way of the writer's save dialog. Not shown again before it closes: showing it would
        // activate it, and activation starts a new drawing on a cleared table.
        Hide();
        CreaUnFileTxtSmartTrak("");
    }
    Close();
}

void TCameraForm::Button2Click(vcl::TObject*) {
    Close();
}

void TCameraForm::Button3Click(vcl::TObject*) {
    vcl::Application().HelpCommand(vcl::HELP_CONTEXT, kHelpTopic);
}

void TCameraForm::FormPaint(vcl::TObject*) {
    if (profile::State().CameraDesigner.RepaintWhileAsking)
        DrawChart(true);
}

void TCameraForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    Grafico.Canvas().Pen().SetWidth(1);
    profile::State().CameraDesigner.RepaintWhileAsking = false;
}

void SetCameraFormTexts(TCameraForm& form) {
    form.Button2.SetCaption(Pick({"Annulla", "Cancel", "Annulez"}));
    form.Aria.SetCaption(Pick({"Aria", "Air", "Air"}));
    form.Ossigeno.SetCaption(Pick({"Ossigeno", "Oxygen", "Oxigène"}));
}

void LocaliseCameraForm() {
    if (TCameraForm* form = CameraForm.IfBuilt())
        SetCameraFormTexts(*form);
}

}  // namespace profile
