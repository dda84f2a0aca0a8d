/*
 * Shows a longer text in a read-only editor and lets the user save or print it from a context
 * menu. The constructor wires the handlers; at showing, FormShow fits the window to the text, and
 * FormActivate, which also serves resizing, places the editor, the button and the progress bar
 * inside it. Saving and printing both write the editor to a file first. The direct print and the
 * list of page lines take their page and font from one helper, so they agree while printer and
 * font stay the same.
 */
#include "app/TextForm.h"

#include <algorithm>

#include "app/AppState.h"
#include "common/Locations.h"
#include "vcl/Clipping.h"
#include "vcl/Exceptions.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Printers.h"

using namespace common;

namespace app {

vcl::LazyForm<TTextForm> TextForm;

namespace {

// The client size at construction, and the lower limit when FormShow fits the window to its text.
constexpr int kDesignWidth = 452;
constexpr int kDesignHeight = 326;
// The editor's own distance between tab stops, and the least room between two columns of a tabbed table.
constexpr int kTabWidth = 80;
constexpr int kColumnGap = 10;

// Turns a failed write into an exception, so the calling command stops there instead of going on
// with a file that was not written.
void SaveOrRaise(const vcl::TRichEdit& edit, const std::string& path) {
    if (!edit.SaveToFile(path))
        throw vcl::Exception("Cannot create file \"" + path + "\"");
}

}  // namespace

TTextForm::TTextForm() {
    SetName("TextForm");
    SetCaption("Finestra visualizzatrice di testo");
    // In a VCL hint the part before the bar is the pop-up and the part after it the longer status
    // text; here only the latter is given.
    SetHint("|Premi il pulsante di chiusura di questa finestra per continuare  ...");
    SetShowHint(true);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(kDesignWidth);
    SetClientHeight(kDesignHeight);

    ApplyMenuTexts();
    // Printing through the shell needs no printer set-up of the program's own.
    Formato1.SetVisible(!app::State().Shared.OptionFlags.PrintThroughShell);
    // The menu is given the addresses of member items; they are declared ahead of it in the class
    // and so are destroyed after it.
    PopupMenuText.Items().Add(&Registra1);
    PopupMenuText.Items().Add(&Stampa1);
    PopupMenuText.Items().Add(&Formato1);
    Registra1.OnClick = [this](vcl::TObject* Sender) { Registra1Click(Sender); };
    Stampa1.OnClick = [this](vcl::TObject* Sender) { Stampa1Click(Sender); };
    Formato1.OnClick = [this](vcl::TObject* Sender) { Formato1Click(Sender); };

    RichEditText.SetName("RichEditText");
    RichEditText.SetAlign(vcl::alTop);
    // This height and the bounds below are starting values: FormActivate works them out again from
    // the client size.
    RichEditText.SetHeight(293);
    RichEditText.SetReadOnly(true);
    RichEditText.SetScrollBars(vcl::ssBoth);
    RichEditText.SetWordWrap(false);
    RichEditText.SetPopupMenu(&PopupMenuText);

    BitBtnText.SetName("BitBtnText");
    BitBtnText.SetKind(vcl::bkOK);
    BitBtnText.SetCaption("OK");
    BitBtnText.SetBounds(189, 298, 75, 25);
    ProgressBarText.SetName("ProgressBarText");
    ProgressBarText.SetBounds(126, 302, 200, 16);
    ProgressBarText.SetVisible(false);

    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnActivate = [this](vcl::TObject* Sender) { FormActivate(Sender); };
    OnResize = [this](vcl::TObject* Sender) { FormActivate(Sender); };
}

// The viewer shows reports in the language of the program: its context menu speaks it too.
void TTextForm::ApplyMenuTexts() {
    const int lang = CurrentLanguage();
    Registra1.SetCaption(Text3{"Registra questo testo", "Save this text", "Enregistre ce texte"}.In(lang));
    Registra1.SetHint(Text3{"Registra in archivio il testo visualizzato nella finestra in formato .rtf",
                            "Saves the text shown in the window as an .rtf file",
                            "Enregistre le texte affiché dans la fenêtre au format .rtf"}
                          .In(lang));
    Stampa1.SetCaption(Text3{"Stampa questo testo", "Print this text", "Imprime ce texte"}.In(lang));
    Stampa1.SetHint(Text3{"Stampa il testo visualizzato nella finestra", "Prints the text shown in the window",
                          "Imprime le texte affiché dans la fenêtre"}
                        .In(lang));
    Formato1.SetCaption(Text3{"Formato di stampa", "Print setup", "Format d'impression"}.In(lang));
    Formato1.SetHint(Text3{"Imposta la stampante ed il formato del foglio da usare",
                           "Set up the parameters of the print and the format of the sheet",
                           "Réglez les paramètres de l'imprimante et le format de la feuille"}
                         .In(lang));
}

// Reports have long unwrapped lines: the viewer opens large enough to show them, within nine tenths of the
// screen and never smaller than its design size, centred as before.
void TTextForm::FormShow(vcl::TObject*) {
    // Repeated at every showing, because the language may have changed since the form was made.
    ApplyMenuTexts();
    // A tabbed table (the decompression tables) keeps its columns in line and as narrow as its widest cell
    // allows, so that all of them show; never farther apart than the editor's own stops.
    const int cell = vcl::WidestTabCell(RichEditText);
    // A widest cell of 50 puts the stops 60 apart; one of 75 would need 85 and is held at 80, as
    // is a text for which no cell width is found.
    RichEditText.SetTabWidth(cell > 0 ? std::min(kTabWidth, cell + kColumnGap) : kTabWidth);
    // Measured after the tab stops are set, so that the size can take them into account.
    const vcl::TextSize text = vcl::MemoTextSize(RichEditText);
    const int strip = BitBtnText.Height() + 4;
    const int screenWidth = vcl::Screen().WorkAreaWidth();
    const int screenHeight = vcl::Screen().WorkAreaHeight();
    // The upper limit is itself kept from falling below the design size, since std::clamp is
    // undefined when its limits cross. A work area 1000 wide allows 900; one 480 wide would give
    // 432, so both limits become 452.
    SetClientWidth(std::clamp(text.Width, kDesignWidth, std::max(kDesignWidth, screenWidth * 9 / 10)));
    SetClientHeight(std::clamp(text.Height + strip, kDesignHeight, std::max(kDesignHeight, screenHeight * 9 / 10)));
    // Without a known work area the position is left alone. The lower bound of 0 keeps the title
    // bar reachable when the framed window is larger than the screen.
    if (screenWidth > 0 && screenHeight > 0) {
        SetLeft(std::max(0, (screenWidth - Width()) / 2));
        SetTop(std::max(0, (screenHeight - Height()) / 2));
    }
}

void TTextForm::FormActivate(vcl::TObject*) {
    const int strip = BitBtnText.Height() + 4;
    const int width = ClientWidth();
    const int height = ClientHeight();
    RichEditText.SetHeight(height - strip);
    // Centres a control across the window and within the bottom strip. With a client height of 326
    // and a strip of 29, the button of height 25 gets top 299 and the bar of height 16 gets top
    // 304.
    auto centre = [&](vcl::TControl& control) {
        control.SetLeft((width - control.Width()) / 2);
        control.SetTop(height - (strip - control.Height()) / 2 - control.Height());
    };
    centre(BitBtnText);
    centre(ProgressBarText);
    // Button and bar share the strip, so exactly one is visible. A flag changed while the window
    // is up takes effect at the next activation or resize.
    const bool progress = app::State().Shared.OptionFlags.TextViewerProgressMode;
    BitBtnText.SetVisible(!progress);
    ProgressBarText.SetVisible(progress);
    RichEditText.Repaint();
}

void TTextForm::Registra1Click(vcl::TObject*) {
    app::ApplicationState& state = app::State();
    SaveDialog->FileName = state.Frame.ViewerSaveName;
    SaveDialog->Title = Pick({"Registra un file rtf contenente questo testo", "Save an rtf file holding this text",
                              "Enregistre un fichier rtf contenant ce texte"});
    SaveDialog->FilterIndex = 2;
    SaveDialog->DefaultExt = "rtf";
    SaveDialog->InitialDir = state.Shared.ProgramPaths.LastSaveFolder;
    // The fallback is tried only after the user has accepted a name; when either step gives false,
    // nothing is written and the remembered folder stays as it was.
    if (!SaveDialog->Execute() || !SaveWithDesktopFallback(*SaveDialog, *OpenDialog))
        return;
    const std::string path = SaveDialog->FileName;
    // Remembered before the write, so the next save starts in this folder even if this one fails.
    state.Shared.ProgramPaths.LastSaveFolder = vcl::ExtractFilePath(path);
    SetCaption(path);
    SaveOrRaise(RichEditText, path);
}

void TTextForm::Stampa1Click(vcl::TObject*) {
    // The preview's caption speaks the language of the report it shows.
    SetCaption(Pick({"Anteprima del testo pronto per essere stampato", "Preview report, ready to print",
                     "Apperçu du texte avant impression"}));
    const app::ApplicationState& state = app::State();
    const std::string& printFile = state.Shared.ProgramPaths.PrintTextFile;
    // Written before the dialog opens: a failed write raises and no dialog appears, while a
    // cancelled dialog leaves the file behind.
    SaveOrRaise(RichEditText, printFile);
    if (!PrintDialog->Execute())
        return;
    // The shell prints the file just saved; the other way draws the editor's lines directly and
    // does not read that file.
    if (state.Shared.OptionFlags.PrintThroughShell)
        vcl::GetLauncher().PrintFile(printFile);  // its result is not examined
    else
        PrintReportText(RichEditText);
}

void TTextForm::Formato1Click(vcl::TObject*) {
    PrintSetupDialog->Execute();
}

vcl::TRect ReportPageRect() {
    const int width = vcl::Printer().PageWidth();
    const int height = vcl::Printer().PageHeight();
    // The multiplication comes first because 216 / 3000 is 0 in whole numbers. A page of 4960 x
    // 7016 gives left 357 and top 245, hence right 4603 and bottom 6771.
    const int left = 216 * width / 3000;
    const int top = 175 * height / 5000;
    return vcl::TRect{left, top, width - left, height - top};
}

namespace {

// Built anew for each call, so a printer or font changed in between is taken into account.
vcl::ParagraphPrintOptions ReportOptions(const vcl::TRichEdit& edit) {
    vcl::ParagraphPrintOptions options;
    options.PageRect = ReportPageRect();
    options.Font.Assign(edit.Font());
    return options;
}

}  // namespace

bool PrintReportText(const vcl::TRichEdit& edit) {
    return vcl::PrintParagraphs("Relazione", edit.Lines(), ReportOptions(edit));
}

// Must keep the same options as PrintReportText, or the preview would break lines differently from
// the print.
std::vector<std::string> ReportPageLines(const vcl::TRichEdit& edit) {
    return vcl::PrintedParagraphLines(edit.Lines(), ReportOptions(edit));
}

}  // namespace app
