/*
 * Edits the list of photo and video files attached to a survey, in a window with a check list and
 * a popup menu. The list lives as one text in the survey window's PhotoListText: activation splits
 * it into entries, the menu adds, removes or opens entries in the control alone, and closing joins
 * them back. Nothing reaches the survey before the window closes, and then only when the current
 * diver has given consent. Files are chosen through the import window's open dialog, which is
 * shared and gets its filter set again after each use.
 */
#include "observations/windows/FotoForm.h"

#include <string>
#include <vector>

#include "common/DialogFilters.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/XmlSafeText.h"
#include "import/roads/ImportFrame.h"
#include "observations/ObservationState.h"
#include "observations/SurveyChoices.h"
#include "research/records/ResearchState.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"

using namespace common;

namespace observations {

vcl::LazyForm<TFotoForm> FotoForm;

// Sets up what does not depend on the language: sizes, menu order and handlers. The captions are
// left to FormActivate.
TFotoForm::TFotoForm() {
    SetName("FotoForm");
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(492);
    SetClientHeight(214);
    CheckListBoxFoto.SetName("CheckListBoxFoto");
    CheckListBoxFoto.SetAlign(vcl::alClient);
    // A sorted list places each new entry itself, so an entry's index does not tell when it was
    // added, and closing stores the entries in sorted order.
    CheckListBoxFoto.SetSorted(true);
    CheckListBoxFoto.SetPopupMenu(&PopupMenuFilesFoto);
    struct Item {
        vcl::TMenuItem& item;
        int image;
    };
    // The order here is the order of the menu. An image index of -1 gives the exit item no
    // picture.
    for (const Item& i :
         {Item{Aggiungiunfile, 48}, Item{Cancellailfile, 45}, Item{Apriilfile, 46}, Item{EsciOra, -1}}) {
        i.item.SetImageIndex(i.image);
        PopupMenuFilesFoto.Items().Add(&i.item);
    }
    Aggiungiunfile.OnClick = [this](vcl::TObject* s) { AggiungiunfileClick(s); };
    Cancellailfile.OnClick = [this](vcl::TObject* s) { CancellailfileClick(s); };
    Apriilfile.OnClick = [this](vcl::TObject* s) { ApriilfileClick(s); };
    EsciOra.OnClick = [this](vcl::TObject* s) { OrgFormEsciClick(s); };
    CheckListBoxFoto.OnClick = [this](vcl::TObject* s) { CheckListBoxFotoClick(s); };
    CheckListBoxFoto.OnDblClick = [this](vcl::TObject* s) { CheckListBoxFotoDblClick(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

// Captions are picked on activation rather than at construction, so they follow the language in
// force when the window is shown.
void TFotoForm::FormActivate(vcl::TObject*) {
    SetCaption(Pick({"Files foto e video", "Photo and video files", "Fichiers photo et vidéo"}));
    Aggiungiunfile.SetCaption(Pick({"Introduci un nuovo file foto o video", "Introduce new photo or video files",
                                    "Insérez un nouveau fichier photo ou vidéo"}));
    Cancellailfile.SetCaption(Pick({"Elimina il file", "Delete the file", "Eliminez le fichier"}));
    Apriilfile.SetCaption(Pick({"Apri il file con l'apposito programma", "Open the file with the program",
                                "Ouvrez le fichier avec le programme approprié"}));
    EsciOra.SetCaption(Pick({"Esci", "Exit", "Quittez"}));
    // Refilling the list leaves no entry selected, so the two commands that need one start
    // disabled until CheckListBoxFotoClick finds a selection.
    Cancellailfile.SetEnabled(false);
    Apriilfile.SetEnabled(false);
    // The form object outlives a closing and can be shown again, so the old entries are removed
    // before the stored ones are added; otherwise they would appear twice.
    CheckListBoxFoto.Items().Clear();
    for (const std::string& entry : observations::SplitPhotoList(observations::SurveyWindow().PhotoListText))
        CheckListBoxFoto.Items().Add(entry);
}

void TFotoForm::AggiungiunfileClick(vcl::TObject*) {
    // A reference to the shared dialog, so the title, folder and filter set below are what the
    // user sees, and FileName is filled in the same object.
    vcl::FileDialogSettings& dialog = imports::MainOpenDialog();
    dialog.Title =
        Pick({"Seleziona un file contenente una foto o una ripresa video", "Selects a file containing photo or video",
              "Sélectionnez un fichier contenant une photo ou un film vidéo"});
    dialog.InitialDir = shared::State().ProgramPaths.ProgramFolder;
    dialog.DefaultExt = "wav";
    dialog.Filter =
        Pick({"Files foto e video (.jpg;.gif;.png;.wav;.mpg;.mpeg;.mp3)|*.jpg;*.gif;*.png;*.wav;*.mpg;"
              "*.mpeg;*.mp3",
              "Files photo and video (.jpg;.gif;.png;.wav;.mpg;.mpeg;.mp3)|*.jpg;*.gif;*.png;*.wav;*.mpg;"
              "*.mpeg;*.mp3",
              "Fichiers photo et vidéo (.jpg;.gif;.png;.wav;.mpg;.mpeg;.mp3)|*.jpg;*.gif;*.png;*.wav;"
              "*.mpg;*.mpeg;*.mp3"});
    if (imports::ExecuteMainOpenDialog() && !dialog.FileName.empty()) {
        const std::string path = dialog.FileName;
        const std::string name = vcl::ExtractFileName(path);
        // A name is accepted only if MakeXmlSafeText gives it back unchanged. One that it would
        // alter is refused rather than altered, since the entry must go on naming the real file on
        // disk.
        if (MakeXmlSafeText(name) != name) {
            ShowInformation(Pick({"Il nome del file contiene caratteri non consentiti, rinominalo.",
                                  "The file name contains characters not accept, please rename it.",
                                  "Le nom du fichier contient des caractères non autorisés, renommez-le."}));
        } else if (CheckListBoxFoto.Items().IndexOf(path) >= 0) {
            ShowInformation(
                Pick({"Questo file è già compreso nell'elenco.", "This file is already inlcuded in the list.",
                      "Ce fichier est déjà compris dans cette liste"}));
        } else {
            CheckListBoxFoto.Items().Add(path);
        }
    }
    // Placed after the whole choice so that it runs on a cancelled dialog and a refused name as
    // well.
    SetOpenDialogFilter(dialog);
}

void TFotoForm::CancellailfileClick(vcl::TObject*) {
    // ItemIndex is -1 when nothing is selected; the question is then not asked and Delete is not
    // called with a negative index.
    const int i = CheckListBoxFoto.ItemIndex();
    if (i < 0)
        return;
    if (!AskQuestion(Slots("Vuoi veramente eliminare da questo elenco il file selezionato?\n\nL'eliminazione è "
                           "irreversibile.",
                           "Do you want to delete from this list the file selected?\n\nThe cancellation is "
                           "irreversible.",
                           "Voulez-vous vraiment éliminer le fichier sélectionné de cette liste?\n\nL'élimination est "
                           "définitive")))
        return;
    // Only the entry goes; the file itself stays on disk. The survey's text still holds it until
    // FormClose rewrites the list.
    CheckListBoxFoto.Items().Delete(i);
}

// Goes through the double click's handler, so the menu and the mouse treat sound files and an
// empty selection alike.
void TFotoForm::ApriilfileClick(vcl::TObject* Sender) {
    CheckListBoxFotoDblClick(Sender);
}

void TFotoForm::CheckListBoxFotoDblClick(vcl::TObject*) {
    const int i = CheckListBoxFoto.ItemIndex();
    if (i < 0)
        return;
    const std::string entry = CheckListBoxFoto.Items()[i];
    const std::string ext = vcl::ExtractFileExt(entry);
    // Sound files are opened from the program that made them; the check respects case, as the list's users do.
    if (ext == ".wav" || ext == ".WAV" || ext == ".mp3" || ext == ".MP3") {
        ShowInformation(
            Pick({"Questo file non può essere aperto direttamente ma solo avviando il programma con cui "
                  "è stato creato ed usando l'apposita funzione \"Apri...\".",
                  "In order to open this file please start the original programm that it has been "
                  "created using function \"Open...\".",
                  "Ce fichier ne peut pas être ouvert directement mais seulement lançant le programme "
                  "avec lequel il a été crée et utilisant la fonction appropriée \"Ouvrez...\"."}));
        return;
    }
    vcl::GetLauncher().OpenDocument(entry);
}

// The commands depend on the selected line, not on the ticks in the boxes. Ticks are not read on
// closing either: FormClose stores the entries whether ticked or not.
void TFotoForm::CheckListBoxFotoClick(vcl::TObject*) {
    const bool selected = CheckListBoxFoto.ItemIndex() >= 0;
    Cancellailfile.SetEnabled(selected);
    Apriilfile.SetEnabled(selected);
}

// Leaves through Close, so the menu's exit stores the list by the same FormClose as the window's
// own close button.
void TFotoForm::OrgFormEsciClick(vcl::TObject*) {
    Close();
}

void TFotoForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    // A reference, so clearing it empties the survey's text at once. It is cleared before the
    // tests below so that an emptied list, or a diver without consent, leaves no earlier entries
    // behind.
    std::string& list = observations::SurveyWindow().PhotoListText;
    list.clear();
    if (CheckListBoxFoto.Items().Count() == 0)
        return;
    // Consent is tested only when there is something to store, so closing an empty list brings no
    // message. Without consent the text stays empty, the user is told why, and the next activation
    // starts with an empty list.
    if (research::State().Diver.CurrentDiverConsent) {
        list = observations::JoinPhotoList(CheckListBoxFoto.Items().Lines());
        return;
    }
    ShowInformation(Pick({"Il subacqueo " + shared::State().CurrentDiverSlots.DiverKey +
                              " non ha autorizzato il trattamento dei suoi dati personali.\n\nNon è possibile inviare "
                              "a terzi suoi files foto e video.",
                          "The diver " + shared::State().CurrentDiverSlots.DiverKey +
                              " has not authorized the treatment of the personal data.\n\nIt is not possible to send "
                              "these photo and video files.",
                          "Le plongeur " + shared::State().CurrentDiverSlots.DiverKey +
                              " n'a pas donné son autorisation au traitement de ses données personnelles.\n\n Il est "
                              "impossible envoyer à un tiers ses photos et vidéo."}));
}

}  // namespace observations
