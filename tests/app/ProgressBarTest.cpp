/*
 * Checks the progress window's caption, first as a function of shared state, then on a real form.
 * The table test writes the opened file size, three work flags and the language into the global
 * states and compares ProgressCaption() with the expected text. The form test sets one flag before
 * showing the window and reads the caption from it.
 */
#include <gtest/gtest.h>

#include "app/AppState.h"
#include "app/ProgressBar.h"
#include "common/Language.h"
#include "support/fixture.h"

using namespace common;
using namespace app;

class ProgressWindow : public PelagorTest {};

TEST_F(ProgressWindow, CaptionTellsTheWorkInProgressTheLaterCaseWinning) {
    struct Case {
        int size;
        bool preparing, importing, reading;
        int language;
        std::string caption;
    };
    // The rows fix the precedence: preparing beats importing, importing beats reading, and reading
    // beats the file size. With no flag set, a size without a text of its own, such as 1000, gives
    // an empty caption.
    const Case cases[] = {
        {0, false, false, false, 0, ""},
        {1000, false, false, false, 1, ""},
        {24704, false, false, false, 0,
         "Apertura del file contenente il profilo dell'immersione in corso. Attendere ..."},
        {24704, false, false, false, 1,
         "Opening of the file containing the dive profile in progress. Please wait  ..."},
        {23666, false, false, false, 2,
         "Ouverture du fichier(v.b) contenant le profil de la plongée en cours. Patientez ..."},
        {6338, false, false, false, 1,
         "Opening of the file (v.a) containing the dive profile in progress. Please wait ..."},
        // A profile opened while a session is being closed: the later case wins.
        {24704, true, false, false, 0, "Preparazione dei dati per l'invio in corso. Attendere ..."},
        {0, true, true, true, 1, "Elaboration of the data in order to send them in progress. Please wait ..."},
        {0, false, true, true, 2, "Importation des plongées en cours ...."},
        {6338, false, false, true, 0, "Lettura del file contenente le immersioni in corso ..."},
        {0, false, false, true, 2, "Lecture des fichiers contenant les plongées en cours ..."},
    };
    for (const Case& c : cases) {
        // Each row writes all five inputs, so nothing carries over from the row before.
        app::ApplicationState& state = app::State();
        state.Profile.OpenedFileSize = c.size;
        state.Research.PreparingDataForSending = c.preparing;
        state.Import.ImportingDives = c.importing;
        state.Import.ReadingDiveFile = c.reading;
        shared::State().Language.LanguageIndex = c.language;
        // The failure message runs the values together: size 24704 while preparing prints
        // 24704100. The language is not in it.
        EXPECT_EQ(ProgressCaption(), c.caption) << c.size << c.preparing << c.importing << c.reading;
    }
}

TEST_F(ProgressWindow, CreatedWithAnEmptyBarAndCaptionedWhenShown) {
    TProgressBarForm* form = nullptr;
    vcl::Application().CreateForm(form);
    EXPECT_EQ(form->ProgressBar.Min(), 0);
    EXPECT_EQ(form->ProgressBar.Position(), 0);
    form->ProgressBar.StepIt();
    EXPECT_EQ(form->ProgressBar.Position(), 1);
    // Set before Show(), which must pick up the caption. The Italian text expected needs language
    // index 0, which this test leaves as it finds it.
    app::State().Import.ImportingDives = true;
    form->Show();
    EXPECT_EQ(form->Caption(), "Importazione delle immersioni in corso ...");
    form->Close();  // its close handlers let it close
    EXPECT_FALSE(form->Visible());
    // Close() only hides the form, which is still read after it, so the test frees it last.
    vcl::Free(form);
}
