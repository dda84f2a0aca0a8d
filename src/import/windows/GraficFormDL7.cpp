/*
 * Shows the profile held by DL7Form as a chart and lets the user put gas-switch or survey
 * bookmarks on its samples, save or print the picture, or open a planned profile for comparison.
 * The window keeps no model of its own: a pointer move stores a sample number in DL7Form, the
 * popup menu's handlers act on that sample, and MarkChanged repaints and saves the file. DrawChart
 * serves both the window and the bitmaps. In picture mode, activation saves the thumbnail and
 * requests that the window be closed.
 */
#include "import/windows/GraficFormDL7.h"

#include "common/FileChecks.h"
#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/NumberConversion.h"
#include "common/NumberTexts.h"
#include "common/SharedState.h"
#include "import/dl7/Dl7ProfileChart.h"
#include "import/roads/ImportState.h"
#include "import/windows/DL7Form.h"
#include "profile/computation/ProfileState.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/charts/ChartFiles.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace imports {

vcl::LazyForm<TGraficFormDL7> GraficFormDL7;

namespace {

constexpr int kDesignClientWidth = 490;
constexpr int kDesignClientHeight = 89;
constexpr int kProfilePenWidth = 3;
// The read-out shows only when its caption is longer than this, counting its blanks and the "m".
constexpr int kReadoutMinLength = 8;
const std::string kDefaultTank = "15.0";

// The name a mark's gas code shows: the mixture table's, "O2" for oxygen and the short name of a trimix.
std::string MarkGasName(const std::string& code) {
    const GasCodeReading gas = ReadGasCode(code);
    if (gas.GasNumber == MixtureOxygen)
        return "O2";
    if (gas.GasNumber == MixtureTrimix)
        return gas.TrimixLabel;
    // Oxygen and trimix are answered above; any other number must index the name table, so one
    // outside 0 to MixtureCount - 1 gives an empty name instead of a read past the table.
    if (gas.GasNumber < 0 || gas.GasNumber >= MixtureCount)
        return {};
    return GasMixtureTable
        .MixtureNameTexts[static_cast<std::size_t>(CurrentLanguage())][static_cast<std::size_t>(gas.GasNumber)];
}

// The tank box of the new-profile parameters, given 15 litres when empty.
std::string TankBoxText() {
    if (!PreferencesForm)
        return kDefaultTank;
    // The box itself is changed, not just the result: SwitchGas calls this for that effect alone
    // and ignores the text, while the survey bookmark reads its tank volume from it.
    if (PreferencesForm->ComboBoxBomb.Text().empty())
        PreferencesForm->ComboBoxBomb.SetText(kDefaultTank);
    return PreferencesForm->ComboBoxBomb.Text();
}

// Stays true until FormCloseQuery clears the request; meanwhile pointer moves are ignored, so no
// sample can be picked.
bool PictureMode() {
    return imports::State().Requests.Dl7ChartForPrinting;
}

// Handlers test a sample number here before indexing the sample arrays. LoadProfile can empty the
// profile without resetting the numbers stored in DL7Form, so an old number may lie beyond the
// present samples.
bool Editable(int k) {
    return DL7Form && k >= 0 && k < DL7Form->Profile.SampleCount;
}

}  // namespace

TGraficFormDL7::TGraficFormDL7() {
    SetName("GraficFormDL7");
    SetBorderStyle(vcl::bsSizeToolWin);
    SetColor(vcl::clWhite);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    SetClientWidth(kDesignClientWidth);
    SetClientHeight(kDesignClientHeight);
    Grafico.SetAlign(vcl::alClient);
    Grafico.SetShowHint(true);
    Label1.SetColor(vcl::clYellow);
    Label1.Font().SetStyle(vcl::fsBold);
    Label1.SetVisible(false);
    for (vcl::TMenuItem* item :
         {&Registraquestografico1, &StampaquestoGrafico1, &ConfrontaCon, &CambiaMiscela1, &EliminaCambio1, &Esci1})
        PopupMenuDL7.Items().Add(item);
    CambiaMiscela1.Add(&Cambiodimiscela);
    CambiaMiscela1.Add(&Rilevamentoambientale);
    for (vcl::TMenuItem* item : {&Aria, &Nitrox, &Trimix, &Ossigeno})
        Cambiodimiscela.Add(item);
    // These two names are the same in the three languages; the other captions are set in
    // FormCreate.
    Nitrox.SetCaption("Nitrox");
    Trimix.SetCaption("Trimix");
    // Grafico fills the client area and so receives the right clicks there; the form and the paint
    // area share one menu.
    SetPopupMenu(&PopupMenuDL7);
    Grafico.SetPopupMenu(&PopupMenuDL7);

    using vcl::TObject;
    PopupMenuDL7.OnPopup = [this](TObject* Sender) { PopupMenuDL7Popup(Sender); };
    Registraquestografico1.OnClick = [this](TObject* Sender) { Registraquestografico1Click(Sender); };
    StampaquestoGrafico1.OnClick = [this](TObject* Sender) { StampaquestoGrafico1Click(Sender); };
    ConfrontaCon.OnClick = [this](TObject* Sender) { ConfrontaConClick(Sender); };
    Aria.OnClick = [this](TObject* Sender) { AriaClick(Sender); };
    Nitrox.OnClick = [this](TObject* Sender) { NitroxClick(Sender); };
    Trimix.OnClick = [this](TObject* Sender) { TrimixClick(Sender); };
    Ossigeno.OnClick = [this](TObject* Sender) { OssigenoClick(Sender); };
    Rilevamentoambientale.OnClick = [this](TObject* Sender) { RilevamentoambientaleClick(Sender); };
    EliminaCambio1.OnClick = [this](TObject* Sender) { EliminaCambio1Click(Sender); };
    Esci1.OnClick = [this](TObject* Sender) { Esci1Click(Sender); };
    Grafico.OnPaint = [this](TObject* Sender) { FormPaint(Sender); };
    Grafico.OnMouseMove = [this](TObject* Sender, vcl::TShiftState Shift, int X, int Y) {
        GraficoMouseMove(Sender, Shift, X, Y);
    };
    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnResize = [this](TObject* Sender) { FormResize(Sender); };
    OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
}

// Each Pick lists its texts in the order Italian, English, French. The captions for inserting and
// deleting a bookmark set here are replaced at each popup by ones that include the pointer's time.
void TGraficFormDL7::FormCreate(vcl::TObject*) {
    SetCaption(Pick({"Profilo dell'immersione", "Dive profile graph", "Pofil de la plongée"}));
    Registraquestografico1.SetCaption(Pick({"Registra questo grafico", "Save", "Enregistrez ce profil"}));
    StampaquestoGrafico1.SetCaption(Pick({"Stampa questo grafico", "Print", "Imprimez ce profil"}));
    ConfrontaCon.SetCaption(
        Pick({"Confronta questo grafico con ...", "Compare with ...", "Comparez ce graphique avec"}));
    CambiaMiscela1.SetCaption(Pick({"Inserisci un indicatore", "Insert bookmark", "Insérez un indicateur"}));
    Cambiodimiscela.SetCaption(Pick({"Cambio di miscela", "Gas switch", "Changement de mélange"}));
    Aria.SetCaption(Pick({"Aria", "Air", "Air"}));
    Ossigeno.SetCaption(Pick({"Ossigeno", "Oxygen", "Oxygene"}));
    Rilevamentoambientale.SetCaption(
        Pick({"Rilevamento ambientale", "Environmental survey", "Relevé environnemental"}));
    EliminaCambio1.SetCaption(Pick({"Elimina l'indicatore", "Delete the bookmark", "Elimine l'indicateur"}));
    Esci1.SetCaption(Pick({"Esci", "Exit", "Quittez"}));
    // In a VCL hint the part before the bar is the pop-up text and the part after it the long
    // hint; starting with the bar leaves the pop-up part empty.
    SetHint(Pick({"|Fai click in un punto del profilo per descrivere eventuali cambi di gas ...",
                  "|Click on dive profile to be describe eventuals gas mixtures switchs ...",
                  "|Cliquez sur un point du profil afin de décrire d'éventuels changements de gaz ..."}));
}

void TGraficFormDL7::FormActivate(vcl::TObject*) {
    if (!PictureMode())
        return;
    // The chart is only being turned into a picture, so the commands that save, print or edit are
    // switched off before the thumbnail is made.
    for (vcl::TMenuItem* item : {&Registraquestografico1, &StampaquestoGrafico1, &CambiaMiscela1, &EliminaCambio1})
        item->SetEnabled(false);
    SaveProfileGraphBitmap(ClientWidth(), ClientHeight());
}

void TGraficFormDL7::FormShow(vcl::TObject*) {
    // Inside the frame's client area, clear of its menu and tool bars.
    vcl::MoveInto(*this, vcl::MainFormClientArea(this));
    // While this is set, LoadProfile closes the chart before it replaces the profile being drawn;
    // FormCloseQuery clears it.
    imports::State().Dl7ChartShown = true;
    Label1.SetVisible(false);
}

void TGraficFormDL7::FormPaint(vcl::TObject*) {
    DrawChart(Grafico.Canvas(), ClientWidth(), ClientHeight());
}

void TGraficFormDL7::FormResize(vcl::TObject*) {
    // The layout is computed from the client size, so a new size moves every line and label and
    // the whole area must be repainted.
    Grafico.Invalidate();
}

void TGraficFormDL7::FormCloseQuery(vcl::TObject*, bool& CanClose) {
    imports::State().Dl7ChartShown = false;
    if (PictureMode()) {
        imports::ImportRequests& r = imports::State().Requests;
        // A picture request lasts for one showing; with it cleared, the next showing is an
        // ordinary chart that can be edited.
        r.Dl7ChartForPrinting = false;
        // This sets CloseDl7ChartRequested as a side effect, so the resets below must come after
        // it.
        SaveProfileGraphBitmap(ClientWidth(), ClientHeight());
        // The window is closing already: the saved picture must not make the timer close the next chart shown.
        r.CloseDl7ChartRequested = false;
        r.Dl7ChartCloseCount = 0;
    }
    CanClose = true;
}

void TGraficFormDL7::DrawChart(vcl::TCanvas& canvas, int width, int height) {
    if (!DL7Form)
        return;
    TDL7Form& f = *DL7Form;
    const imports::Dl7ProfileModel& m = f.Profile;
    // The layout returns plain coordinates for the given size and calls back with a sample number
    // when it needs the name of a mark's gas.
    const imports::Dl7ChartDrawing d = imports::LayOutDl7Chart(
        m, width, height, [&m](int k) { return MarkGasName(m.SampleGases[static_cast<std::size_t>(k)]); });
    // The scale of the latest drawing is left in DL7Form, whether it went to the window or to a
    // bitmap.
    f.PixelsPerSample = d.PixelsPerSample;
    f.ChartHeight = d.ChartHeight;
    for (const imports::Dl7ChartLine& line : d.Lines) {
        canvas.Pen().SetColor(line.Pen == imports::Dl7ChartPen::Mark ? vcl::clAqua : vcl::clBlack);
        canvas.Pen().SetWidth(line.Pen == imports::Dl7ChartPen::Profile ? kProfilePenWidth : 1);
        canvas.MoveTo(line.X1, line.Y1);
        canvas.LineTo(line.X2, line.Y2);
    }
    // Lines come first and labels last: TextOut fills the text's background with the brush, so a
    // label stays readable where it crosses the profile.
    canvas.Pen().SetColor(vcl::clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(vcl::clWhite);
    for (const imports::Dl7ChartLabel& label : d.Labels)
        canvas.TextOut(label.X, label.Y, label.Text);
}

// Draws the chart afresh instead of grabbing the screen, so a covered window or the yellow
// read-out cannot spoil the picture. The white fill is needed because DrawChart adds only lines
// and labels and never clears the canvas, and the font is copied so that labels keep their size.
void TGraficFormDL7::CopyChart(vcl::TBitmap& bitmap) {
    const int w = ClientWidth();
    const int h = ClientHeight();
    bitmap.SetSize(w, h);
    bitmap.Canvas().Brush().SetColor(vcl::clWhite);
    bitmap.Canvas().FillRect(vcl::Rect(0, 0, w, h));
    bitmap.Canvas().Font().SetName(Font().Name());
    bitmap.Canvas().Font().SetSize(Font().Size());
    DrawChart(bitmap.Canvas(), w, h);
}

// Sets the client size first because CopyChart takes the bitmap's size from the window. The
// thumbnail file is overwritten, and the closing is only requested here, not done.
void TGraficFormDL7::SaveProfileGraphBitmap(int ClientW, int ClientH) {
    SetClientWidth(ClientW);
    SetClientHeight(ClientH);
    Grafico.Invalidate();
    vcl::TBitmap bitmap;
    CopyChart(bitmap);
    bitmap.SaveToFile(shared::State().ProgramPaths.ThumbnailFile);
    imports::State().Requests.CloseDl7ChartRequested = true;
}

void TGraficFormDL7::GraficoMouseMove(vcl::TObject*, vcl::TShiftState, int X, int Y) {
    if (PictureMode() || !DL7Form || DL7Form->Profile.SampleCount <= 0)
        return;
    TDL7Form& f = *DL7Form;
    const imports::Dl7ProfileModel& m = f.Profile;
    const int W = ClientWidth();
    // From here on p indexes the sample arrays directly, which is why an empty profile has to
    // return above.
    f.PointerSample = imports::Dl7PointerSample(X, m.SampleCount, W);
    const auto p = static_cast<std::size_t>(f.PointerSample);
    // Sample times are in minutes, so 2.5 becomes 150 seconds. A sample without a time leaves the
    // previous time text in place, and the menu captions and the survey start use that text too.
    if (!m.SampleTimes[p].empty())
        f.PointerTimeText = FormatDuration(imports::Dl7ChartNumber(m.SampleTimes[p]) * 60) + "\"";
    Label1.SetCaption(" " + f.PointerTimeText + m.SampleDepths[p] + "m ");
    // A depth with no time yet stays hidden: a blank, "12.3" and "m " make 7 characters, and more
    // than 8 are needed.
    if (Label1.Caption().size() > kReadoutMinLength) {
        Label1.SetTop(Y);
        // The read-out goes to the right of the pointer while it fits, otherwise to the left. In a
        // window 490 wide, a label of 60 sits at 415 for X = 400, since 75 is below 90, but at 355
        // for X = 420, since 75 is not below 70.
        Label1.SetLeft(Label1.Width() + 15 < W - X ? X + 15 : X - Label1.Width() - 5);
        Label1.SetVisible(true);
    } else {
        Label1.SetVisible(false);
    }
    f.EditSample = f.PointerSample;
    // The first sample takes no bookmark from the menu: both commands are disabled there.
    // LoadProfile reads that sample's gas as the current mixture.
    if (f.PointerSample <= 0) {
        CambiaMiscela1.SetEnabled(false);
        EliminaCambio1.SetEnabled(false);
        return;
    }
    const bool marked = m.HasMark(f.PointerSample);
    // A sample holds at most one bookmark, so inserting and deleting are never enabled together;
    // to change a bookmark the user deletes it and inserts another.
    CambiaMiscela1.SetEnabled(!marked);
    EliminaCambio1.SetEnabled(marked);
    Label1.SetColor(marked ? vcl::clAqua : vcl::clYellow);
    f.DeleteSample = marked ? f.PointerSample : 0;
}

void TGraficFormDL7::PopupMenuDL7Popup(vcl::TObject*) {
    Label1.SetVisible(false);
    // The time is that of the last pointer move over the chart, the same move that chose the
    // sample the commands will act on.
    const std::string time = DL7Form ? DL7Form->PointerTimeText : std::string();
    CambiaMiscela1.SetCaption(
        Pick({"Inserisci un indicatore a ", "Insert a bookmark at ", "Insérez un indicateur à "}) + time);
    EliminaCambio1.SetCaption(Pick({"Elimina l'indicatore a ", "Delete the bookmark at ", "Eliminez l'indicateur à "}) +
                              time);
}

// Ends every bookmark edit, after the gas and tank texts are set. The modified flag must be set
// before saving, because SaveProfileChanges writes only when a sample is modified. The file is
// rewritten at once, so there is no separate save step. Callers must have checked EditSample with
// Editable and so know that DL7Form exists.
void TGraficFormDL7::MarkChanged() {
    TDL7Form& f = *DL7Form;
    f.Profile.SampleModified[static_cast<std::size_t>(f.EditSample)] = 1;
    Grafico.Invalidate();
    f.SaveProfileChanges(f.ProfileFileName);
}

// Puts a gas switch on EditSample. The preset is only the mixture window's starting choice: the
// gas stored is whatever SelectedMixtureNumber holds once that window closes, or the preset itself
// when the window does not exist.
void TGraficFormDL7::SwitchGas(int presetGas) {
    if (!Editable(DL7Form ? DL7Form->EditSample : -1))
        return;
    TankBoxText();
    ProfileMainMembers& main = profile::State().Main;
    const bool nitrox = presetGas > 0 && presetGas < MixtureOxygen;
    // Nitrox keeps an earlier choice from 1 to 99, so 36 stays 36 while 0 becomes the preset 32.
    // Air, oxygen and trimix replace the earlier choice.
    if (!nitrox || main.SelectedMixtureNumber < 1 || main.SelectedMixtureNumber > 99)
        main.SelectedMixtureNumber = presetGas;
    if (MixtureForm)
        MixtureForm->ShowModal();
    TDL7Form& f = *DL7Form;
    const auto k = static_cast<std::size_t>(f.EditSample);
    const int gas = main.SelectedMixtureNumber;
    // Only trimix needs its oxygen and helium fractions to form the code; for the other gases the
    // number is enough.
    f.Profile.SampleGases[k] = gas == MixtureTrimix
                                   ? GasNumberToCode(gas, main.TrimixOxygenFraction, main.TrimixHeliumFraction)
                                   : GasNumberToCode(gas, 0, 0);
    // Two decimals are kept because the second one carries the difference between a gas switch and
    // a survey bookmark: 15.00 here, 15.01 for a survey.
    f.Profile.SampleTanks[k] = FormatNumberText(vcl::FloatToStr(vcl::GivenDecimal(main.ChosenTankVolume)), 5, 2, ".");
    MarkChanged();
}

void TGraficFormDL7::AriaClick(vcl::TObject*) {
    SwitchGas(0);
}

void TGraficFormDL7::NitroxClick(vcl::TObject*) {
    SwitchGas(32);
}

void TGraficFormDL7::TrimixClick(vcl::TObject*) {
    SwitchGas(MixtureTrimix);
}

void TGraficFormDL7::OssigenoClick(vcl::TObject*) {
    SwitchGas(MixtureOxygen);
}

// Puts a survey bookmark on the sample and opens the survey. The start depth and time are stored
// first, so they stay set even when the depth check below ends the work without a bookmark.
void TGraficFormDL7::RilevamentoambientaleClick(vcl::TObject*) {
    if (!DL7Form || !Editable(DL7Form->PointerSample))
        return;
    TDL7Form& f = *DL7Form;
    imports::ImportState& s = imports::State();
    s.SurveyStartDepthText = f.Profile.SampleDepths[static_cast<std::size_t>(f.PointerSample)] + " mt";
    // Minutes and seconds of the read-out become hours, minutes and seconds.
    std::string time = f.PointerTimeText.substr(0, f.PointerTimeText.find('"'));
    // Without hours the text is shorter than 8 characters: 12:30 becomes 00:12:30, while 01:05:10
    // is left as it is. When there is no quote mark, the whole text is taken.
    if (time.size() < 8)
        time = "00:" + time;
    s.SurveyStartTimeText = time;
    // The check runs only when a depth source is installed; a text containing " 0.00" is reported
    // and leaves the profile and its file untouched.
    if (SurveyDepthText && SurveyDepthText().find(" 0.00") != std::string::npos) {
        ShowInformation("Depth= 0.00");
        return;
    }
    if (!Editable(f.EditSample))
        return;
    ProfileMainMembers& main = profile::State().Main;
    // Unlike a gas switch, which uses the volume already chosen, a survey takes it from the tank
    // box, 15.0 when that is empty.
    main.ChosenTankVolume = TextToFloat(TankBoxText());
    const auto k = static_cast<std::size_t>(f.EditSample);
    f.Profile.SampleGases[k] = GasNumberToCode(main.SelectedMixtureNumber, 0, 0);
    // A hundredth of a litre over the tank volume tells a survey bookmark from a gas switch.
    f.Profile.SampleTanks[k] =
        FormatNumberText(vcl::FloatToStr(vcl::GivenDecimal(main.ChosenTankVolume + 0.01f)), 5, 2, ".");
    MarkChanged();
    // The survey opens after the bookmark has been written to the file.
    if (OpenSurvey)
        OpenSurvey();
}

void TGraficFormDL7::EliminaCambio1Click(vcl::TObject*) {
    // Both numbers are needed: DeleteSample is the one cleared and EditSample the one MarkChanged
    // flags as modified. A pointer move over a bookmark sets them to the same sample.
    if (!DL7Form || !Editable(DL7Form->DeleteSample) || !Editable(DL7Form->EditSample))
        return;
    TDL7Form& f = *DL7Form;
    const auto k = static_cast<std::size_t>(f.DeleteSample);
    if (f.Profile.SampleGases[k].empty())
        return;
    if (!AskQuestion(Pick({"Vuoi veramente eliminare questo indicatore?", "Do you want to delete this bookmark?",
                           "Voulez-vous vraiment éliminer cet indicateur?"})))
        return;
    f.Profile.SampleGases[k].clear();
    f.Profile.SampleTanks[k].clear();
    MarkChanged();
}

void TGraficFormDL7::ConfrontaConClick(vcl::TObject*) {
    vcl::TOpenDialog& dialog = *OpenDialog;
    // A planned profile named in the dive form's comment, between "(" and ")]".
    const std::string comment = DiveFormComment ? DiveFormComment() : std::string();
    const std::size_t open = comment.find('(');
    const std::size_t close = comment.find(")]");
    const std::size_t a = open == std::string::npos ? 0 : open + 1;
    const std::size_t b = close == std::string::npos ? 0 : close + 1;
    std::string proposed;
    // For "Plan (deep1)]" the bracket is at 5 and the closing pair at 11, so a = 6 and b = 12, and
    // the 5 characters "deep1" are taken. Without the closing pair b is 0 and nothing is proposed.
    if (a < b)
        proposed = shared::State().ProgramPaths.UserProgramFolder + "/" + comment.substr(a, b - a - 1) + ".gfs";
    dialog.Title =
        Pick({"Seleziona un file contenente un Profilo d'Immersione", "Select a file containing a Dive Profile",
              "Sélectionnez un fichier contenant un Profil de Plongée"});
    dialog.DefaultExt = "gfs|";
    dialog.Filter = Pick(
        {"Profili d'immersione (.gfs;)|*.gfs;", "Dive profiles (.gfs;)|*.gfs;", "Profils de plongée (.gfs;)|*.gfs;"});
    // The proposal comes from free comment text, so it is offered only when such a file exists.
    if (!proposed.empty() && vcl::FileExists(proposed))
        dialog.FileName = proposed;
    if (dialog.Execute() && dialog.FileName.find(".gfs") != std::string::npos) {
        const std::string chosen = dialog.FileName;
        if (AskQuestion(Pick({"Vuoi confrontare questo profilo d'immersione reale con quello teorico contenuto "
                              "nel file ",
                              "Do you want to compare this real dive profile with that theorist contained in the "
                              "file ",
                              "Voulez-vous comparer ce profil de plongée réel à celui théorique contenu dans le "
                              "fichier "}) +
                        "\"" + vcl::ExtractFileName(chosen) + "\"?")) {
            profile::State().Main.ComparisonPresent = 1;
            if (vcl::FileExists(chosen)) {
                // FileOpen takes no argument, so the path has to be stored before the call.
                imports::State().PendingOpenFile = chosen;
                if (FileOpen)
                    FileOpen();
            }
            profile::State().Requests.CompareCloseRequested = true;
        }
    }
    // The dialog is shared with other commands, so its filter is set back on every path, including
    // a cancelled or refused choice.
    SetOpenDialogFilter(dialog);
}

void TGraficFormDL7::Registraquestografico1Click(vcl::TObject*) {
    vcl::TBitmap bitmap;
    Grafico.Invalidate();
    // The picture is taken before the dialog opens, so what is saved is the chart as it stood at
    // the click.
    CopyChart(bitmap);
    vcl::TSaveDialog& dialog = *SaveDialog;
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    SetSaveDialogFilter(dialog);
    dialog.FileName = "Profilo dell'immersione.bmp";
    dialog.Title = Pick({"Registra un file bmp contenente questo grafico", "Save a bmp file containing this graph",
                         "Enregistre un fichier bmp contenant ce graphique"});
    // These settings follow SetSaveDialogFilter so that they override what it sets; FilterIndex
    // counts from 1.
    dialog.FilterIndex = 3;
    dialog.DefaultExt = "bmp";
    dialog.InitialDir = paths.LastSaveFolder;
    if (!dialog.Execute() || !SaveWithDesktopFallback(dialog, *OpenDialog))
        return;
    // The folder is read after the fallback step and remembered only for an accepted save, so a
    // cancelled dialog keeps the earlier one.
    paths.LastSaveFolder = vcl::ExtractFilePath(dialog.FileName);
    bitmap.SaveToFile(dialog.FileName);
}

void TGraficFormDL7::StampaquestoGrafico1Click(vcl::TObject*) {
    vcl::TBitmap bitmap;
    Grafico.Invalidate();
    // The printed picture has the window's current client size, so resizing the window changes its
    // proportions.
    CopyChart(bitmap);
    PrintChartBitmap(bitmap, *PrintDialog, true);
}

void TGraficFormDL7::Esci1Click(vcl::TObject*) {
    // Close runs FormCloseQuery, which clears the shown state and finishes a pending picture
    // request.
    Close();
}

}  // namespace imports
