/*
 * Holds two separate things: a small window whose chart is painted by other code, and the
 * functions that store a profile window's picture as a bitmap file. The window supplies the paint
 * box and a menu; its save and print commands capture the window into a bitmap and pass that to
 * the shared chart functions. SaveProfileBitmap captures a window and hands over to
 * SaveProfileBitmapPicture, which writes the file and, for a planned dive, a copy entered in the
 * print list.
 */
#include "profile/windows/charts/GraficForm1.h"

#include "profile/windows/ReportForm1.h"

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/computation/ProfileState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/StringList.h"

using namespace common;

namespace profile {

vcl::LazyForm<TGraficForm1> GraficForm1;

namespace {

constexpr int kClientSize = 220;
// Sixteen characters long, the length that both comparisons below pass; a change of this text must
// change them too.
constexpr const char* kNewProfilePrefix = "Nuova immersione";

// The name part of a profile path, whichever separator the caption carries.
std::string NamePart(const std::string& path) {
    // Cuts at the last separator of either kind, so "a/b\\c.bmp" gives "c.bmp"; a path with no
    // separator is returned whole.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

TGraficForm1::TGraficForm1() {
    SetName("GraficForm1");
    SetBorderStyle(vcl::bsSizeToolWin);
    SetColor(vcl::clBtnFace);
    SetClientHeight(kClientSize);
    SetClientWidth(kClientSize);
    // The menu holds the addresses of this object's own members, and the order here is the order
    // shown.
    for (vcl::TMenuItem* item : {&Registraquestografico1, &StampaquestoGrafico1, &Formatodistampa1})
        PopupMenuTens.Items().Add(item);
    // The item stays in the menu but out of sight, and no handler is attached to it.
    Formatodistampa1.SetVisible(false);
    Grafico.SetName("Grafico");
    Grafico.SetBounds(0, 0, kClientSize, kClientSize);
    Grafico.SetColor(vcl::clSilver);
    Grafico.SetPopupMenu(&PopupMenuTens);
    Registraquestografico1.OnClick = [this](vcl::TObject* Sender) { Registraquestografico1Click(Sender); };
    StampaquestoGrafico1.OnClick = [this](vcl::TObject* Sender) { StampaquestoGrafico1Click(Sender); };
    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    // The chart keeps its square in a window widened for its title.
    OnResize = [this](vcl::TObject*) {
        // Runs after each change of size, so the paint box follows the centred square while the
        // rest of the client area stays outside it.
        const vcl::TRect square = ChartSquare(*this);
        Grafico.SetBounds(square.Left, square.Top, square.Width(), square.Height());
    };
}

void TGraficForm1::FormCreate(vcl::TObject*) {
    // The texts are picked when the form is created. A later save replaces this caption with the
    // path of the saved file.
    SetCaption(Pick({"Grafico delle tensioni e dei valori M", "Graph of tensions and M values",
                     "Graphique des tensions et des valeurs M"}));
    SetHint(
        Pick({"Mostra il grafico delle tensioni e dei valori M|Mostra il grafico delle tensioni e dei valori M "
              "per il metodo decompressivo selezionato",
              "Show the graph of tensions and M values|Show the graph of tension and M value of the selected "
              "algorithm",
              "Montrez le graphique des tensions et des valeurs M|Montrez le graphique des tensions et des "
              "valeurs M pour la méthode décompressive sélectionnée"}));
    Registraquestografico1.SetCaption(Pick({"Registra questo grafico", "Save", "Enregistre ce graphique"}));
    StampaquestoGrafico1.SetCaption(Pick({"Stampa questo grafico", "Print", "Imprime ce graphique"}));
    Formatodistampa1.SetCaption(Pick({"Formato di stampa", "Print setup", "Format d'impression"}));
}

void TGraficForm1::FormShow(vcl::TObject*) {
    // The width must be settled before the window is placed, because PlaceChartWindow reckons with
    // the width including the title.
    FitChartWindowToTitle(*this, kClientSize);
    // This chart opens the row, so there are no earlier neighbours to keep clear of.
    PlaceChartWindow(*this, kChartRowLeft, kChartRowTop, {});
}

void TGraficForm1::Registraquestografico1Click(vcl::TObject*) {
    vcl::TBitmap bitmap;
    // The picture is taken before any dialog opens, so it shows the chart as it stood when the
    // command was chosen.
    CaptureChart(*this, bitmap);
    SaveChartBitmap(*this, bitmap, *SaveDialog, *OpenDialog, "Grafico delle tensioni.bmp",
                    Pick({"Registra un file bmp contenente questo grafico", "Save a bmp file containing this graph",
                          "Enregistre un fichier bmp contenant ce graphique"}),
                    true);
}

// The picture goes to the layer's printer (or PDF): a bitmap is never handed to a print command.
void TGraficForm1::StampaquestoGrafico1Click(vcl::TObject*) {
    vcl::TBitmap bitmap;
    CaptureChart(*this, bitmap);
    // With false the shell route stays closed even when the option for it is set.
    PrintChartBitmap(bitmap, *PrintDialog, false);
}

std::string ProfileBitmapPath(const std::string& fileName) {
    return ProfileCompanionPath(fileName, ".bmp");
}

void SaveProfileBitmap(vcl::TControl& window, const std::string& fileName) {
    // Tested before the capture, so that no picture is made for a profile without a file.
    if (fileName.empty() || fileName.compare(0, 16, kNewProfilePrefix) == 0)
        return;
    vcl::TBitmap bitmap;
    vcl::CaptureClient(window, bitmap);
    SaveProfileBitmapPicture(bitmap, fileName);
}

void SaveProfileBitmapPicture(const vcl::TBitmap& bitmap, const std::string& fileName) {
    // Repeated here because callers with a finished picture come in directly, without passing
    // through SaveProfileBitmap.
    if (fileName.empty() || fileName.compare(0, 16, kNewProfilePrefix) == 0)
        return;
    const std::string target = ProfileBitmapPath(fileName);
    bitmap.SaveToFile(target);
    const shared::ProgramPaths& paths = shared::State().ProgramPaths;
    // The profile's own bitmap is already written at this point; the copy below is made just for a
    // planned dive, and when a print list exists.
    if (!profile::State().PlannedDiveMode || !vcl::FileExists(paths.PrintListFile))
        return;
    // Takes the name from the finished target path, so both bitmaps bear the same file name.
    const std::string copy = paths.PrintFolder + "/" + NamePart(target);
    bitmap.SaveToFile(copy);
    vcl::TStringList list;
    // The list is read, extended and written back whole, which keeps the entries already in it.
    // The picture is saved first, so the new entry names a file that was written beforehand.
    list.LoadFromFile(paths.PrintListFile);
    list.Add(copy);
    list.SaveToFile(paths.PrintListFile);
}

}  // namespace profile
