/*
 * Provides a small window with a progress bar and works out its title from the application state.
 * The window takes the title when it is shown, so the code that starts the work has to set the
 * file size or the work flags first. The bar is only prepared here; moving it is left to the code
 * doing the work.
 */
#include "app/ProgressBar.h"

#include "app/AppState.h"
#include "common/Language.h"

using namespace common;

namespace app {

vcl::LazyForm<TProgressBarForm> ProgressBarForm;

TProgressBarForm::TProgressBarForm() {
    SetName("ProgressBarForm");
    SetBorderStyle(vcl::bsSingle);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(578);
    SetClientHeight(32);
    ProgressBar.SetName("ProgressBar");
    ProgressBar.SetBounds(99, 10, 400, 10);

    OnCreate = [this](vcl::TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](vcl::TObject* Sender) { FormShow(Sender); };
    OnCloseQuery = [this](vcl::TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

// Starts the bar at 0 with steps of 1; the maximum is not set here, as it depends on the work.
void TProgressBarForm::FormCreate(vcl::TObject*) {
    ProgressBar.SetMin(0);
    ProgressBar.SetPosition(0);
    ProgressBar.SetStep(1);
}

// Read once per showing: a flag that changes while the window is open does not alter the title by
// itself.
void TProgressBarForm::FormShow(vcl::TObject*) {
    SetCaption(ProgressCaption());
}

void TProgressBarForm::FormCloseQuery(vcl::TObject*, bool&) {}

void TProgressBarForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {}

std::string ProgressCaption() {
    const app::ApplicationState& state = app::State();
    std::string italian, english, french;
    // Replaces the three languages together, so texts of two different cases can never mix.
    auto set = [&](const char* it, const char* en, const char* fr) {
        italian = it;
        english = en;
        french = fr;
    };
    // Each matching case overwrites the texts, so the later one wins.
    if (state.Profile.OpenedFileSize == 24704)
        set("Apertura del file contenente il profilo dell'immersione in corso. Attendere ...",
            "Opening of the file containing the dive profile in progress. Please wait  ...",
            "Ouverture du fichier contenant le profil de la plongée en cours. Patientez ...");
    // The sizes are compared exactly, so at most one of the three tests matches; 23667, for
    // example, sets no text.
    if (state.Profile.OpenedFileSize == 23666)
        set("Apertura del file (v.b) contenente il profilo dell'immersione in corso. Attendere ...",
            "Opening of the file (v.b) containing the dive profile in progress. Please wait  ...",
            "Ouverture du fichier(v.b) contenant le profil de la plongée en cours. Patientez ...");
    if (state.Profile.OpenedFileSize == 6338)
        set("Apertura del file (v.a) contenente il profilo dell'immersione in corso. Attendere ...",
            "Opening of the file (v.a) containing the dive profile in progress. Please wait ...",
            "Ouverture du fichier (v.a) contenant le profil de la plongée en cours. Patientez ...");
    // Among the flags the first one on wins: preparing, then importing, then reading. Being tested
    // after the sizes, a flag also replaces their text: a size of 24704 with ImportingDives on
    // gives the import caption.
    if (state.Research.PreparingDataForSending)
        set("Preparazione dei dati per l'invio in corso. Attendere ...",
            "Elaboration of the data in order to send them in progress. Please wait ...",
            "Préparation des données pour l'envoi en cours. Patientez ...");
    else if (state.Import.ImportingDives)
        set("Importazione delle immersioni in corso ...", "Importation of the dives in progress ...",
            "Importation des plongées en cours ....");
    else if (state.Import.ReadingDiveFile)
        set("Lettura del file contenente le immersioni in corso ...",
            "Reading of the files containing the dives in progress ...",
            "Lecture des fichiers contenant les plongées en cours ...");
    return Slots(italian, english, french);
}

}  // namespace app
