/*
 * Shows the gradient chart of a profile in a small window and exports its data to a workbook.
 * ShowGradientChart is the way in: it opens the window if needed, draws the chart into the `Chart`
 * bitmap and, on opening, may write the gradient files of the methods. The paint handler copies
 * that bitmap back whenever the window is repainted. The export later looks for those files in the
 * folder of the last dialog, so they must have been written before it has anything to offer. The
 * shown flag and the profile's caption live in the shared window state and link these steps.
 */
#include "profile/windows/charts/GraficFormPerc.h"

#include <set>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GradientChart.h"
#include "profile/windows/charts/GraficForm1.h"
#include "profile/windows/charts/GraficFormPress.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/PaintBox.h"

using namespace common;

namespace profile {

vcl::LazyForm<TGraficFormPerc> GraficFormPerc;

namespace {

constexpr int kClientSize = 220;
const std::string kQuote = "\"";

// The workbooks this run's exports wrote: the only existing workbooks the export opens without a dialog.
std::set<std::string>& ExportedWorkbooks() {
    // Created on first use, so it exists whenever the reset or an export asks for it. The entries
    // are full paths as the save dialog returned them, and a later lookup needs exactly the same
    // text.
    static std::set<std::string> files;
    return files;
}

// The initialiser runs for its side effect: it registers a reset that forgets the exported paths,
// and the comma operator then yields true for the constant.
const bool kResetRegistered = (vcl::RegisterReset([] { ExportedWorkbooks().clear(); }), true);

std::string ExtensionOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot that stands before the last slash belongs to a folder: "/a.b/c" has no extension,
    // while "/a.b/c.xls" gives ".xls". The dot is part of the result.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot);
}

std::string WithExtension(const std::string& name, const std::string& extension) {
    // Replaces just the last extension: "reef.abc" with ".xlsx" becomes "reef.xlsx", and a name
    // without one gets it appended.
    const std::string old = ExtensionOf(name);
    return name.substr(0, name.size() - old.size()) + extension;
}

// Linux has no add-in to install: the exporter is there exactly when its workbook is.
bool GradientExporterInstalled() {
    // The name is joined on directly, so the program folder has to end with its separator.
    return vcl::FileExists(shared::State().ProgramPaths.ProgramFolder + "Gradimetro.xlsx");
}

}  // namespace

TGraficFormPerc::TGraficFormPerc() {
    (void)kResetRegistered;
    SetName("GraficFormPerc");
    SetBorderStyle(vcl::bsSizeToolWin);
    SetClientWidth(kClientSize);
    SetClientHeight(kClientSize);
    // The menu refers to the form's own members; their order here is the order in which they are
    // shown.
    for (vcl::TMenuItem* item :
         {&Esportainformatoxls1, &Registraquestografico1, &StampaquestoGrafico1, &Formatodistampa1})
        PopupMenuPerc.Items().Add(item);
    Formatodistampa1.SetVisible(false);
    // The menu hangs on the window itself, since the chart is painted straight on its client area
    // and not on a paint box.
    SetPopupMenu(&PopupMenuPerc);
    Esportainformatoxls1.OnClick = [this](vcl::TObject* Sender) { Esportainformatoxls1Click(Sender); };
    Registraquestografico1.OnClick = [this](vcl::TObject* Sender) { Registraquestografico1Click(Sender); };
    StampaquestoGrafico1.OnClick = [this](vcl::TObject* Sender) { StampaquestoGrafico1Click(Sender); };
    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
    OnPaint = [this](vcl::TObject*) {
        // The bitmap is empty until ShowGradientChart first fills it. It is drawn at the left edge
        // of the chart square, which centres it in a window widened for its title.
        if (!Chart.Empty())
            Canvas().Draw(ChartSquare(*this).Left, 0, Chart);
    };
}

void TGraficFormPerc::FormCreate(vcl::TObject*) {
    SetCaption(Pick({"Grafico delle frazioni dei gradienti critici", "Graph of the gradient factor",
                     "Graphique des fractions des gradients critiques"}));
    Esportainformatoxls1.SetCaption(Pick({"Esporta in formato Microsoft Excel", "Export in Microsoft Excel Format",
                                          "Exporte au format Microsoft Excel"}));
    Registraquestografico1.SetCaption(Pick({"Registra questo grafico", "Save", "Enregistre ce graphique"}));
    StampaquestoGrafico1.SetCaption(Pick({"Stampa questo grafico", "Print", "Imprime ce graphique"}));
    Formatodistampa1.SetCaption(Pick({"Formato di stampa", "Print setup", "Format d'impression"}));
    SetHint(
        Pick({"Mostra il grafico delle frazioni dei gradienti critici|Mostra il grafico delle frazioni dei "
              "gradienti critici per il metodo decompressivo selezionato",
              "Show the graph of critical gradient|Show the graph of the critacal gradient of the selected "
              "algorithm",
              "Montrez le graphique des fractions des gradients critiques|Montrez le graphique des fractions "
              "des gradients critiques pour la méthode décompressive sélectionnée"}));
}

void TGraficFormPerc::FormShow(vcl::TObject*) {
    // ShowGradientChart reads this flag to tell an opening from a mere redraw; FormClose takes it
    // back.
    profile::WindowState().GradientChartShown = 1;
    // A "?" in front of the caption tells that the gradients are not taken over the partial pressure.
    const std::string caption = Caption();
    // The mark is looked for in the present caption, so showing the window again neither doubles
    // the \"?\" nor strips a second character; the caption changes just when the option and the
    // mark disagree.
    const bool marked = !caption.empty() && caption[0] == '?';
    const bool partial = shared::State().OptionFlags.GradientsOnPartialPressure;
    if (!partial && !marked)
        SetCaption("?" + caption);
    else if (partial && marked)
        SetCaption(caption.substr(1));
    // Follows the caption change, as the width of the window depends on its title, and precedes
    // the placing, which depends on that width.
    FitChartWindowToTitle(*this, kClientSize);
    // The three charts that come before this one in the row; PlaceChartWindow passes over null
    // entries and hidden windows.
    PlaceChartWindow(*this, kChartRowLeft, kChartRowTop,
                     {GraficForm1.IfBuilt(), GraficFormPress.IfBuilt(), GraficFormRileva.IfBuilt()});
}

void TGraficFormPerc::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // After this the next ShowGradientChart counts as an opening again: it shows the window and
    // may write the gradient files anew.
    profile::WindowState().GradientChartShown = 0;
}

void TGraficFormPerc::Registraquestografico1Click(vcl::TObject*) {
    vcl::TBitmap bitmap;
    // Captured ahead of the dialog, so the saved picture is the chart as it was when the command
    // was chosen.
    CaptureChart(*this, bitmap);
    SaveChartBitmap(*this, bitmap, *SaveDialog, *OpenDialog, "Grafico delle percentuali.bmp",
                    Pick({"Registra un file bmp contenente questo grafico", "Save file bmp",
                          "Enregistre un fichier bmp contenant ce graphique"}),
                    true);
}

void TGraficFormPerc::StampaquestoGrafico1Click(vcl::TObject*) {
    vcl::TBitmap bitmap;
    CaptureChart(*this, bitmap);
    // Unlike the tensions chart, this one lets the picture go through the shell when the print
    // option asks for it.
    PrintChartBitmap(bitmap, *PrintDialog, true);
}

// Copies the template workbook to a place the user picks, together with the gradient files, and
// opens the copy. The checks come first, in this order: the template exists, its extension is
// known, an earlier export may be reused, and there are gradient files to export. Each failed
// check tells the user and ends the command before a file is written.
void TGraficFormPerc::Esportainformatoxls1Click(vcl::TObject*) {
    shared::SharedState& state = shared::State();
    // A reference into the shared state, so the change of extension below lasts for later exports
    // too.
    std::string& workbook = state.ProgramPaths.GradientsWorkbook;
    // Turns a name ending in \".xls\" into \".xlsx\" when the newer workbook is installed. The
    // search for \".xlsx\" keeps a second export from adding another x.
    if (GradientExporterInstalled() && workbook.find(".xlsx") == std::string::npos)
        workbook += "x";
    const std::string n = vcl::ExtractFileName(workbook);
    if (!vcl::FileExists(workbook)) {
        ShowInformation(Slots("Il file " + kQuote + n + kQuote +
                                  " non è presente.\n\nImpossibile effettuare l'esportazione dei grafici in formato "
                                  "Microsoft Excel.",
                              "The file " + kQuote + n + kQuote +
                                  " don't exist.\n\nYou can't export this graph in the Microsoft Excel format.",
                              "Le fichier " + kQuote + n + kQuote +
                                  " n'existe pas.\n\nL'exportation des graphiques au format Microsoft Excel est "
                                  "impossible."));
        return;
    }
    const std::string e = ExtensionOf(workbook);
    // The comparison is exact, capitals included. The extension decides the proposed name, the
    // filter and the default extension of the dialog further down.
    if (e != ".xls" && e != ".xlsx") {
        ShowInformation(Slots("L' estensione del file " + kQuote + n + kQuote +
                                  " non è corretta.\n\nImpossibile effettuare l'esportazione dei grafici in formato "
                                  "Microsoft Excel.",
                              "The file " + kQuote + n + kQuote +
                                  " extension don't is correct.\n\nYou can't export this graph in the Microsoft "
                                  "Excel format.",
                              "L' extension du fichier " + kQuote + n + kQuote +
                                  " ce n'est pas correcte.\n\nL'exportation des graphiques au format Microsoft "
                                  "Excel est impossible."));
        return;
    }
    // The gradient files lie in the current folder: the folder of the last confirmed file dialog, taken before
    // this export's own dialog moves it.
    const std::string folder = vcl::LastDialogFolder();
    // With no known folder there is nowhere to look, so this counts as having no gradient files.
    const bool available = !folder.empty() && AnyMethodGradientFile(folder);
    // The proposed name comes from the profile behind the chart, with the template's extension: a
    // caption \"/dives/reef.abc\" and a template in \".xlsx\" give \"reef.xlsx\".
    const std::string p = WithExtension(vcl::ExtractFileName(profile::WindowState().ChartSourceCaption), e);
    SaveDialog->FileName = p;

    // An earlier export of this run left the workbook there: offer it instead of a new one.
    const std::string existing = folder + p;
    // All three must hold. A workbook of the same name that this run did not write is not opened
    // here; the export goes on to the save dialog.
    if (!folder.empty() && vcl::FileExists(existing) && ExportedWorkbooks().count(existing)) {
        // There is no data to refresh the workbook with, so it is opened as it is, without a
        // question.
        if (!available) {
            vcl::GetLauncher().OpenDocument(existing);
            return;
        }
        const bool replace = AskQuestion(Slots(
            "Il file " + kQuote + p + kQuote +
                " è gia stato precedentemente generato.\n\nVuoi aggiornarne i dati sostituendolo con un nuovo file "
                "avente lo stesso nome?",
            "The file " + kQuote + p + kQuote +
                " it has been created.\n\nDo you want to update the data replacing them  with new file?",
            "Le fichier " + kQuote + p + kQuote +
                " a déjà été crée.\n\nVoulez-vous mettre à jour les données, les remplaçant par un nouveau fichier?"));
        // Keeping the old workbook means the waiting gradient files are not wanted, so they are
        // deleted before it opens. A yes carries on to the save dialog like a first export.
        if (!replace) {
            DeleteMethodGradientFiles(folder);
            vcl::GetLauncher().OpenDocument(existing);
            return;
        }
    }
    // Reached without a reusable workbook; with no gradient files the copy would have nothing to
    // read.
    if (!available) {
        ShowInformation(Slots(
            "Nessun grafico è attualmente disponibile.\n\nApri nuovamente questa stessa immersione, mostra il grafico "
            "delle pressioni ed infine entra nella finestra \"Grafico delle frazioni dei gradienti...\" per generare "
            "nuovi grafici da esportare.",
            "No graph is available.\n\nOpen this dive again, show the graph of the pression and open \"Graph of "
            "gradient factor...\" in order to create new graph to export.",
            "Aucun graphique n'est disponible pour le moment.\n\nOuvrez de nouveau cette meme plongée, montrez le "
            "graphique des pressions puis \"Graphique des fractions des gradients...\" afin de créer de nouveaux "
            "graphiques à exporter."));
        return;
    }

    const bool x = e == ".xlsx";
    SaveDialog->Title = x ? "Salva un file xlsx contenente i grafici nei vari possibili metodi di calcolo"
                          : "Salva un file xls contenente i grafici nei vari possibili metodi di calcolo";
    // These settings overwrite those of a dialog that may be the main window's own, which is why
    // each way out from here on sets the usual filter again.
    SaveDialog->Filter = x ? Pick({"Cartella di lavoro Microsoft Office Excel(*.xlsx)|*.xlsx",
                                   "Microsoft Office Excel folder(*.xlsx)|*.xlsx",
                                   "Dossier de travail Microsoft Office Excel(*.xlsx)|*.xlsx"})
                           : Pick({"Cartella di lavoro Microsoft Office Excel(*.xls)|*.xls",
                                   "Microsoft Office Excel folder(*.xls)|*.xls",
                                   "Dossier de travail Microsoft Office Excel(*.xls)|*.xls"});
    SaveDialog->FilterIndex = 1;
    SaveDialog->DefaultExt = x ? "xlsx" : "xls";
    SaveDialog->InitialDir = folder;
    // The second call runs only after the dialog was confirmed. When either one fails, the
    // gradient files are deleted, so a new attempt needs them written again by reopening the
    // chart.
    if (!SaveDialog->Execute() || !SaveWithDesktopFallback(*SaveDialog, *OpenDialog)) {
        DeleteMethodGradientFiles(folder);
        SetSaveDialogFilter(*SaveDialog);
        return;
    }
    const std::string c = SaveDialog->FileName;
    if (state.DiagnosticMode) {
        const vcl::TForm* main = vcl::Application().MainForm();
        const std::string mainCaption = main ? main->Caption() : std::string();
        // The leading space makes the mark match at the start of a word in the main caption;
        // substr(1) drops it for the message, so \" Bh16DN2\" is shown as \"Bh16DN2\". This loop
        // informs the user and alters no data.
        for (const char* mark : {" Pmrc16", " Bh16DN2", " Bh16DHe"}) {
            if (mainCaption.find(mark) == std::string::npos)
                continue;
            const std::string method = std::string(mark).substr(1);
            ShowInformation(
                Slots("Le frazioni dei gradienti del solo metodo Bh16 verranno sostituite con quelle del metodo " +
                          method + ".",
                      "Gradient factors in only Bh16 method will be replaced with those of the " + method + " method.",
                      "Les fractions de gradients de seulement Bh16 méthode seront remplacées par ceux de la méthode " +
                          method + "."));
        }
    }
    // Both folders are used as plain prefixes for file names, so they must carry their closing
    // separator, and the comparison with `folder` below relies on that same form.
    const std::string target = vcl::ExtractFilePath(c);
    state.ProgramPaths.LastSaveFolder = target;
    // No add-in is copied on Linux: the workbook, and beside it the gradient files it reads.
    bool copied = CopyFileChecked(workbook, c);
    // When the workbook goes into the folder of the gradient files, they already lie beside it and
    // must not be copied onto themselves.
    if (target != folder) {
        // One possible file for each method number from 0 to 15; a method without a file is passed
        // over.
        for (int m = 0; m < 16; ++m) {
            const std::string name = MethodGradientFileName(m);
            if (vcl::FileExists(folder + name))
                copied = CopyFileChecked(folder + name, target + name);
        }
    }
    if (copied) {
        // Recording the path lets a later export in this run find the workbook and offer to
        // refresh it.
        ExportedWorkbooks().insert(c);
        vcl::GetLauncher().OpenDocument(c);
    }
    // Puts the usual filter back after a completed export, as the cancelled path does.
    SetSaveDialogFilter(*SaveDialog);
}

// Draws the chart for sample `s` and can be called again for each new sample: the first call opens
// the window, later ones replace the picture. Nothing happens while the form is unavailable, or
// when both the display option and diagnostic mode are off.
void ShowGradientChart(const Immersione& doc, int s, const std::string& profileCaption, bool writeFiles) {
    const shared::SharedState& state = shared::State();
    if (!GraficFormPerc || (!state.OptionFlags.GradientFactorDisplay && !state.DiagnosticMode))
        return;
    // Kept for the export, which builds the workbook's proposed name from it.
    profile::WindowState().ChartSourceCaption = profileCaption;
    // Drawn on a picture that the window paints again after every erasure of its client area.
    const bool firstShow = !profile::WindowState().GradientChartShown;
    if (firstShow)
        GraficFormPerc->Show();
    // Measured after Show, since FormShow may change the size of the client area.
    const vcl::TRect square = ChartSquare(*GraficFormPerc);
    const int width = square.Width();
    const int height = square.Height();
    // The picture takes the size of the square at each call, so a resized window gets a chart
    // drawn to fit instead of a stretched one.
    GraficFormPerc->Chart.SetSize(width, height);
    DrawGradientChart(doc, doc.SelectedMethod, s, GraficFormPerc->Chart.Canvas(), width, height);
    GraficFormPerc->Repaint();
    // Also puts the new picture on the window directly, at the same place the paint handler uses.
    GraficFormPerc->Canvas().Draw(square.Left, 0, GraficFormPerc->Chart);
    const std::string folder = vcl::LastDialogFolder();
    // The files are written just at the opening, so they hold the sample shown then; moving on to
    // other samples redraws the chart but leaves them alone. The location is checked last, once
    // the cheaper conditions hold.
    if (firstShow && writeFiles && !folder.empty() && CheckUseLocation(folder))
        WriteMethodGradientFiles(doc, s, folder);
}

}  // namespace profile
