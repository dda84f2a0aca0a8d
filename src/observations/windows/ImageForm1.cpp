/*
 * Shows the photos of a species one after another in a modal viewer, with a window of local names
 * beneath it. ShowSpeciesPhotos looks the species up, stores its legend for the viewer, fills the
 * names window and hands each file to ShowSpeciesPhoto, which returns once the viewer is closed.
 * The viewer's menu handlers steer nothing themselves: they leave requests and positions in the
 * Photos part of the observation state and close the window. When no photo was shown, a
 * placeholder is copied into the organism folder or a hint to add a photo appears under the
 * checklist.
 */
#include "observations/windows/ImageForm1.h"

#include <algorithm>
#include <vector>

#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/SpeciesPhotos.h"
#include "observations/windows/LegendForm.h"
#include "observations/windows/OrgForm.h"
#include "vcl/Clipbrd.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"

using namespace common;

namespace observations {

vcl::LazyForm<TImageForm1> ImageForm1;

namespace {

constexpr int kLabelHeight = 29;
// Room kept around a viewer as large as the screen for its frame and title bar.
constexpr int kScreenMargin = 64;

// The legend of the species last looked up: the viewer's caption suffix and label.
observations::SpeciesLegend& CurrentLegend() {
    // One instance lives for the whole run: ShowSpeciesPhotos replaces it for each species found,
    // and ShowSpeciesPhoto reads it, so a photo shown on its own carries the legend of the last
    // successful lookup.
    static observations::SpeciesLegend legend;
    return legend;
}

void PutOnClipboard(const std::string& text) {
    vcl::Clipboard().SetAsText(text);
}

}  // namespace

// Wires the handlers before calling FormCreate, which sets the menu captions once, in the language
// current at construction. The popup is attached to the form and to the image, so a right click
// reaches it on the photo as well as beside it.
TImageForm1::TImageForm1() {
    SetName("ImageForm1");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    Scroll.SetName("Scroll");
    Scroll.SetAlign(vcl::alClient);
    Image.SetName("Image");
    Image.OnClick = [this](vcl::TObject* s) { ImageClick(s); };
    Label.SetName("Label");
    Label.SetAlignment(vcl::taCenter);
    Label.SetWordWrap(true);
    Label.SetTransparent(true);
    Label.Font().SetColor(vcl::clWhite);
    Label.Font().SetStyle(vcl::fsBold);
    Label.Font().SetHeight(24);
    Precedente.OnClick = [this](vcl::TObject* s) { PrecedenteClick(s); };
    Successiva.OnClick = [this](vcl::TObject* s) { SuccessivaClick(s); };
    Inserisci.OnClick = [this](vcl::TObject* s) { InserisciClick(s); };
    Esci.OnClick = [this](vcl::TObject* s) { EsciClick(s); };
    for (vcl::TMenuItem* item : {&Precedente, &Successiva, &Inserisci, &Esci})
        PopupMenuImage.Items().Add(item);
    SetPopupMenu(&PopupMenuImage);
    Image.SetPopupMenu(&PopupMenuImage);
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

void TImageForm1::FormCreate(vcl::TObject*) {
    Precedente.SetCaption(Pick({"Foto precedente", "Previous photo", "Photo précédente"}));
    Successiva.SetCaption(Pick({"Foto successiva", "Successive photo", "Photo successive"}));
    Inserisci.SetCaption(Pick({"Inserisci una nuova foto", "Insert one new photo", "Insérez une nouvelle photo"}));
    Esci.SetCaption(Pick({"Esci", "Exit", "Quittez"}));
}

// Refreshes the menu on each activation, because one viewer serves both uses: during a tour the
// previous and next items work and insertion is off, outside a tour it is the reverse.
void TImageForm1::FormActivate(vcl::TObject*) {
    const bool tour = observations::State().Species.Photos.TourOn;
    Precedente.SetEnabled(tour);
    Successiva.SetEnabled(tour);
    Inserisci.SetEnabled(!tour);
    SetHint(
        Pick({"Per continuare fai click col tasto sinistro del mouse al centro dell'immagine oppure premi il "
              "tasto destro",
              "Press the right button of the mouse to continue",
              "Pour continuer cliquez avec le bouton gauche du mouse au centre de l'image ou cliquez sur le "
              "bouton droit"}));
}

void TImageForm1::ImageClick(vcl::TObject*) {
    Close();
}

// Runs however the viewer is closed, so the names window goes away with it and the old species
// name does not linger on the next photo.
void TImageForm1::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    if (LegendForm)
        LegendForm->Close();
    Label.SetCaption("");
}

// Moves the tour back by changing its position and closing the viewer. From position 5 it stores
// 3, and the step forward makes it 4; from 1 it stores -1, which becomes 0. At 0 or below nothing
// happens and the photo stays open.
void TImageForm1::PrecedenteClick(vcl::TObject* Sender) {
    auto& photos = observations::State().Species.Photos;
    if (photos.TourPosition <= 0)
        return;
    // The tour's own step of one forward then leads to the line before.
    photos.TourPosition -= 2;
    ImageClick(Sender);
}

// Closing is enough here: the position is left alone, so the tour's own step leads to the next
// line.
void TImageForm1::SuccessivaClick(vcl::TObject* Sender) {
    ImageClick(Sender);
}

// The request is set before the viewer closes, so it is already in the state when ShowModal
// returns to the caller.
void TImageForm1::InserisciClick(vcl::TObject* Sender) {
    observations::State().Species.Photos.InsertRequest = true;
    EsciClick(Sender);
}

// Unlike a click on the photo, which merely closes it and lets a tour go on, this also asks a
// running tour to stop. Outside a tour the flag stays untouched.
void TImageForm1::EsciClick(vcl::TObject*) {
    Close();
    auto& photos = observations::State().Species.Photos;
    if (photos.TourOn)
        photos.TourStop = true;
}

namespace {

void ReportUnreadablePhoto(const std::string& path) {
    Report(MakeFinding(FindingKind::FailedOperation,
                       Text3{"La foto " + path + " non è leggibile.", "The photo " + path + " cannot be read.",
                             "La photo " + path + " n'est pas lisible."}));
}

}  // namespace

// Loads the picture first, since the window's size is taken from it, then places the label and the
// names window around that size and blocks in ShowModal until the user closes the viewer. An empty
// path gives false without a message.
bool ShowSpeciesPhoto(const std::string& path) {
    if (path.empty() || !ImageForm1)
        return false;
    TImageForm1& viewer = *ImageForm1;
    viewer.SetCaption(observations::ViewerCaption(path, CurrentLegend().FamilySuffix));
    // A file that is no picture is said so; the caller goes on with the next photo.
    if (!viewer.Image.LoadPicture(path)) {
        ReportUnreadablePhoto(path);
        return false;
    }
    // Unscaled; a photo larger than the screen scrolls in a viewer that fits the screen, its title bar and
    // the legend window below it left on screen, so that the viewer can always be closed.
    const int width = viewer.Image.PictureWidth(), height = viewer.Image.PictureHeight();
    viewer.Image.SetBounds(0, 0, width, height);
    viewer.Scroll.FitContent();
    // On a work area 1920 wide a photo of 3000 gets 1920 - 64 = 1856 and scrolls, while one of 800
    // keeps its 800. The height also gives up the names window: 1040 - 64 - 60 = 916 when that
    // window is 60 high.
    viewer.SetClientWidth(std::min(width, vcl::Screen().WorkAreaWidth() - kScreenMargin));
    viewer.SetClientHeight(
        std::min(height, vcl::Screen().WorkAreaHeight() - kScreenMargin - (LegendForm ? LegendForm->Height() : 0)));
    // The label covers the lowest 29 pixels of the client area, so it can only be placed after the
    // client size is set: a height of 600 puts its top at 571. It has to be brought to the front
    // or the photo would cover it.
    viewer.Label.SetBounds(0, viewer.ClientHeight() - kLabelHeight, viewer.ClientWidth(), kLabelHeight);
    viewer.Label.BringToFront();
    if (LegendForm) {
        // Placed and shown before ShowModal, because no line after that call runs until the viewer
        // is closed.
        LegendForm->SetBounds(viewer.Left(), viewer.Top() + viewer.Height(), viewer.Width(), LegendForm->Height());
        LegendForm->Show();
    }
    viewer.Label.SetCaption(CurrentLegend().ItalianLocalName);
    viewer.ShowModal();
    return true;
}

// Returns the row even when no photo could be shown; the caller tells the two cases apart by
// `shown`. An unknown name returns 0 before the stored legend, the names window or the clipboard
// is touched.
int ShowSpeciesPhotos(const std::string& species, bool& shown) {
    auto& s = observations::State().Species;
    shown = false;
    const observations::SpeciesLegend legend = observations::LegendOf(s.Species, species);
    if (legend.Row == 0)
        return 0;
    CurrentLegend() = legend;
    if (LegendForm) {
        LegendForm->Memo.Lines().Clear();
        for (const std::string& line : legend.MemoLines)
            LegendForm->Memo.Lines().Add(line);
    }
    s.Photos.CurrentPhotoPath = observations::MainPhotoPath(s.OrganismFolder, species);
    const std::vector<std::string> photos = observations::SpeciesPhotoFiles(s.OrganismFolder, species);
    // The call stands left of the || so that it runs for each file; the other way round, the first
    // photo shown would suppress the rest. One readable photo among several is enough to make
    // `shown` true.
    for (const std::string& photo : photos)
        shown = ShowSpeciesPhoto(photo) || shown;
    if (shown)
        return legend.Row;
    // Reached only when nothing was shown: the species name is then ready to be pasted.
    PutOnClipboard(species);
    // Photos of the species that cannot be read were each said so; they are the user's and stay.
    if (s.Photos.TourOn || !photos.empty())
        return legend.Row;
    const std::string placeholder = shared::State().ProgramPaths.ProgramFolder + "Foto.JPG";
    if (vcl::FileExists(placeholder)) {
        const std::string target = s.Photos.CurrentPhotoPath;
        // Only a path inside the organism folder is written, and only with a placeholder that can be shown.
        if (target.empty() || placeholder == target || !observations::LiesInFolder(target, s.OrganismFolder))
            return legend.Row;
        // Loading into the viewer's own image serves as the test that the placeholder is a
        // readable picture; the window is not opened here.
        if (!ImageForm1 || !ImageForm1->Image.LoadPicture(placeholder)) {
            ReportUnreadablePhoto(placeholder);
            return legend.Row;
        }
        // The copy now stands under the species' main photo path, so a repeated lookup can find
        // it. The repeat is requested through the state, not done here, and only if the copy
        // succeeded.
        if (CopyFileChecked(placeholder, target))
            s.Photos.ShowAgainRequest = true;
        return legend.Row;
    }
    if (OrgForm && LegendForm) {
        // Restored before its bounds are read, since the names window is placed by them directly
        // under the checklist.
        if (OrgForm->WindowState() != vcl::wsNormal)
            OrgForm->SetWindowState(vcl::wsNormal);
        LegendForm->Memo.Lines().Add("");
        // TLegendForm::MemoDblClick recognises this hint by its opening words in each language, so
        // a change to those words must be made there too.
        LegendForm->Memo.Lines().Add(
            Pick({"Fai doppio click qui per inserire una foto in formato .jpg di questa "
                  "specie ...",
                  "Double click here in order to add one photo in .jpg format of this "
                  "species ...",
                  "Double-cliquez ici pour insérer une photo au format .jpg de cette "
                  "espèce ..."}));
        LegendForm->SetBounds(OrgForm->Left(), OrgForm->Top() + OrgForm->Height(), OrgForm->Width(),
                              LegendForm->Height());
        LegendForm->Show();
    }
    return legend.Row;
}

}  // namespace observations
