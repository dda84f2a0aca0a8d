// The main window's controls as the imports reach them, when no main window has installed its own.
#include <gtest/gtest.h>

#include "common/Language.h"
#include "common/Placeholders.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "import/ImportFrame.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace imports;

class ImportFrame : public PelagorTest {};

// No stand-in runs: the user is told that the window is missing, in the current language.
TEST_F(ImportFrame, WithoutAFrameTheProgressWindowAndFileOpenSayThatNoWindowIsInstalled) {
    FrameHooks() = ImportFrameHooks{};
    const std::string file = Scratch("Diario.txt");
    MainOpenDialog().FileName = file;
    {
        CollectedFindings found;
        ShowProgressWindow();
        RunFileOpen();
        ASSERT_EQ(found.Findings().size(), 2u);
        EXPECT_EQ(found.Findings()[0].Text,
                  (Text3{"Nessuna finestra di avanzamento è installata.", "No progress window is installed.",
                         "Aucune fenêtre de progression n'est installée."}));
        EXPECT_EQ(found.Findings()[1].Text.It,
                  "Nessuna finestra principale è installata: il file " + file + " non può essere aperto.");
        EXPECT_EQ(found.Findings()[1].Text.En, "No main window is installed: the file " + file + " cannot be opened.");
        EXPECT_EQ(found.Findings()[0].Kind, FindingKind::FailedOperation);
    }
    EXPECT_TRUE(PlaceholderCalls().empty());

    shared::State().Language.LanguageIndex = 2;
    vcl::modal::Answer(vcl::mrOk);
    ShowProgressWindow();
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Aucune fenêtre de progression n'est installée.");

    // Installed, the frame's own run.
    int shown = 0, opened = 0;
    FrameHooks().ShowProgressWindow = [&] { ++shown; };
    FrameHooks().RunFileOpen = [&] { ++opened; };
    ShowProgressWindow();
    RunFileOpen();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(vcl::modal::Records().size(), 1u);
}
