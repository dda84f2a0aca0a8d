// The main window's controls as the imports reach them, with and without a main window that installed its own.
#include <gtest/gtest.h>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportFrame.h"
#include "support/fixture.h"
#include "vcl/Dialogs.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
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
    EXPECT_TRUE(UnsetHookCalls().empty());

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

// Without a frame the bar and the text window's lines are the imports' own, kept without a window, and the file
// dialogs are the platform's own, shown on the imports' settings.
TEST_F(ImportFrame, WithoutAFrameTheImportsKeepTheBarAndTheLinesAndShowThePlatformsDialogs) {
    ImportProgressBar& bar = MainProgressBar();
    bar.SetMax(20);
    bar.SetPosition(25);
    EXPECT_EQ(bar.Position(), 20);  // held within the range
    bar.SetStep(7);
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 7);  // past the end it starts over
    EXPECT_THROW(bar.SetMax(-1), vcl::Exception);
    EXPECT_FALSE(bar.CanFocus());
    EXPECT_TRUE(bar.Visible());
    bar.Hide();
    EXPECT_FALSE(bar.Visible());
    TextFormText().Lines().Add("echo");
    EXPECT_EQ(TextFormText().Lines().Count(), 1);

    MainSaveDialog().Title = "Registra";
    MainSaveDialog().FileName = "proposta.gfs";
    for (const std::string chosen : {"/dati/scelta.gfs", ""}) {
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            EXPECT_EQ(r.kind, vcl::ModalKind::SaveDialog);
            auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
            EXPECT_EQ(dialog->Title, "Registra");
            EXPECT_EQ(dialog->FileName, "proposta.gfs");
            if (chosen.empty())
                return vcl::mrCancel;
            dialog->FileName = chosen;
            return vcl::mrOk;
        });
        EXPECT_EQ(ExecuteMainSaveDialog(), !chosen.empty());
        EXPECT_EQ(MainSaveDialog().FileName, chosen.empty() ? "proposta.gfs" : chosen);
        MainSaveDialog().FileName = "proposta.gfs";
    }
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::OpenDialog);
        return vcl::mrCancel;
    });
    EXPECT_FALSE(ExecuteMainOpenDialog());
}

// An installed frame is read and set in place: a change of the imports leaves the rest of the window's bar as the
// window had it.
TEST_F(ImportFrame, AnInstalledFrameIsReadAndSetInPlace) {
    ImportProgressState window;
    window.Max = 50;
    window.Position = 7;
    window.Visible = false;
    int writes = 0;
    FrameHooks().ReadProgress = [&] { return window; };
    FrameHooks().WriteProgress = [&](const ImportProgressState& s) {
        window = s;
        ++writes;
    };
    FrameHooks().ProgressCanFocus = [] { return true; };
    ImportProgressBar& bar = MainProgressBar();
    bar.StepIt();
    EXPECT_EQ(window.Position, 17);
    EXPECT_FALSE(window.Visible);
    EXPECT_EQ(writes, 1);
    window.Position = 3;  // the window's own change is what the imports read next
    EXPECT_EQ(bar.Position(), 3);
    EXPECT_TRUE(bar.CanFocus());

    vcl::TStringList lines;
    FrameHooks().TextFormLines = [&]() -> vcl::TStrings* { return &lines; };
    TextFormText().Lines().Add("echo");
    EXPECT_EQ(lines.Count(), 1);

    vcl::FileDialogSettings open;
    int shown = 0;
    FrameHooks().OpenDialog = &open;
    FrameHooks().ExecuteOpenDialog = [&] {
        ++shown;
        open.FileName = "/dati/immersione.zxu";
        return true;
    };
    MainOpenDialog().Filter = "DL7|*.zxu";
    EXPECT_TRUE(ExecuteMainOpenDialog());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(open.Filter, "DL7|*.zxu");
    EXPECT_EQ(MainOpenDialog().FileName, "/dati/immersione.zxu");
    EXPECT_TRUE(vcl::modal::Records().empty());
}
