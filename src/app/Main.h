#pragma once
// The frame window of the program and the holder of the application state every subsystem shares. Exactly one
// exists; it is created first, before every other window, and lives until the program ends. It holds the state
// of every subsystem and registers each part with its owner; its own code reaches the parts by their owners'
// names (Shared, Profile, Import, Research, Observations, Frame).
#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "vcl/ActnList.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/Timer.h"

namespace app {

class TMainForm : public vcl::TForm {
public:
    app::ApplicationState AppState;
    common::shared::SharedState& Shared = AppState.Shared;
    profile::ProfileState& Profile = AppState.Profile;
    imports::ImportState& Import = AppState.Import;
    research::ResearchState& Research = AppState.Research;
    observations::ObservationState& Observations = AppState.Observations;
    app::FrameState& Frame = AppState.Frame;

    // `commandLine`: the program's name, then the words typed after it.
    explicit TMainForm(const std::vector<std::string>& commandLine = {});
    ~TMainForm() override;

    // Captions, hints and the first state of the frame, in the language read from the settings.
    void FormCreate(vcl::TObject* Sender);
    // The splash window and the first activation.
    void FormShow(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    // The scheduler of deferred requests.
    void TimerMainTimer(vcl::TObject* Sender);

    void FormDblClick(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(vcl::TObject* Sender);

    void FileNew1Execute(vcl::TObject* Sender);
    void FileOpen1Execute(vcl::TObject* Sender);
    void FileClose1Execute(vcl::TObject* Sender);
    void FilePrintExecute(vcl::TObject* Sender);
    void FilePrintSetupExecute(vcl::TObject* Sender);
    void FileMetodsExecute(vcl::TObject* Sender);
    void FileTablesExecute(vcl::TObject* Sender);
    void FileFormsExecute(vcl::TObject* Sender);
    void FileOptionsExecute(vcl::TObject* Sender);
    void FileExit1Execute(vcl::TObject* Sender);
    void Contents1Click(vcl::TObject* Sender);
    void TopicSearch1Click(vcl::TObject* Sender);
    void HelponHelp2Click(vcl::TObject* Sender);
    void GuidaRapida1Click(vcl::TObject* Sender);
    void HelpAbout1Execute(vcl::TObject* Sender);
    void ToolButton20Click(vcl::TObject* Sender);
    void ToolButton22Click(vcl::TObject* Sender);
    void ToolButton23Click(vcl::TObject* Sender);
    void ChiusuraForzata1Click(vcl::TObject* Sender);
    void Aggiornamenti1Click(vcl::TObject* Sender);
    void DomandeFrequenti1Click(vcl::TObject* Sender);
    void ProblemiRiscontrati1Click(vcl::TObject* Sender);
    void SitoWebSupporto1Click(vcl::TObject* Sender);
    void ModificaOperatoreClick(vcl::TObject* Sender);

    // Every help request goes on to the help system.
    bool ApplicationHelpHandler(int Command, int Data, bool& CallHelp);

    vcl::TMainMenu MainMenu1;
    vcl::TMenuItem File1, FileNewItem, FileOpenItem, FileCloseItem, N1, FilePrintItem, FilePrintSetupItem, N2,
        FileMetodsItem, FileTablesItem, FileFormsItem, FileOptionsItem, N3, FileExitItem;
    vcl::TMenuItem Edit1, EditCutItem, EditCopyItem, EditPasteItem;
    vcl::TMenuItem Window1, WindowCascadeItem, WindowTileHorizontalItem, WindowTileVerticalItem, WindowMinimizeAllItem,
        WindowArrangeAllItem;
    vcl::TMenuItem Help1, Contents1, TopicSearch1, HelponHelp2, GuidaRapida1, ModificaOperatore, ChiusuraForzata1,
        Aggiornamenti1, DomandeFrequenti1, ProblemiRiscontrati1, SitoWebSupporto1, HelpAboutItem;

    vcl::TActionList ActionList1{this};
    vcl::TAction FileNew1{&ActionList1}, FileOpen1{&ActionList1}, FileClose1{&ActionList1}, FilePrint{&ActionList1},
        FilePrintSetup{&ActionList1}, FileMetods{&ActionList1}, FileTables{&ActionList1}, FileForms{&ActionList1},
        FileOptions{&ActionList1}, FileExit1{&ActionList1};
    vcl::TEditCut EditCut1{&ActionList1};
    vcl::TEditCopy EditCopy1{&ActionList1};
    vcl::TEditPaste EditPaste1{&ActionList1};
    vcl::TWindowCascade WindowCascade1{&ActionList1};
    vcl::TWindowTileHorizontal WindowTileHorizontal1{&ActionList1};
    vcl::TWindowTileVertical WindowTileVertical1{&ActionList1};
    vcl::TWindowMinimizeAll WindowMinimizeAll1{&ActionList1};
    vcl::TWindowArrange WindowArrangeAll1{&ActionList1};
    vcl::THelpContents HelpContents1{&ActionList1};
    vcl::THelpTopicSearch HelpTopicSearch1{&ActionList1};
    vcl::THelpOnHelp HelpOnHelp1{&ActionList1};
    vcl::TAction HelpGuiRap1{&ActionList1}, HelpAbout1{&ActionList1};

    vcl::TImageList ImageList1;
    // Left to right as the bar shows them (the separators are ToolButton4, 6, 10, 14, 18, 19 and 21).
    vcl::TToolBar ToolBar2{this};
    vcl::TToolButton ToolButton1{&ToolBar2}, ToolButton2{&ToolBar2}, ToolButton3{&ToolBar2}, ToolButton4{&ToolBar2},
        ToolButton5{&ToolBar2}, ToolButton6{&ToolBar2}, ToolButton7{&ToolBar2}, ToolButton8{&ToolBar2},
        ToolButton9{&ToolBar2}, ToolButton10{&ToolBar2}, ToolButton11{&ToolBar2}, ToolButton12{&ToolBar2},
        ToolButton13{&ToolBar2}, ToolButton14{&ToolBar2}, ToolButton15{&ToolBar2}, ToolButton16{&ToolBar2},
        ToolButton18{&ToolBar2}, ToolButton17{&ToolBar2}, ToolButton19{&ToolBar2}, ToolButton20{&ToolBar2},
        ToolButton22{&ToolBar2}, ToolButton21{&ToolBar2}, ToolButton23{&ToolBar2};
    vcl::TStatusBar StatusBar{this};
    vcl::TProgressBar ProgressBar{this};
    vcl::TMemo Memo{this};
    vcl::TImage Image{this};

    vcl::TOpenDialog OpenDialog;
    vcl::TSaveDialog SaveDialog;
    vcl::TPrintDialog PrintDialog;
    vcl::TPrinterSetupDialog PrintSetupDialog;
    vcl::TTimer TimerMain;

private:
    void BuildMenus();
    void BuildToolBar();
    void SetCaptionsAndHints();
    void LinkButton(vcl::TToolButton& button, vcl::TAction& action);
    void OpenWebPage(int page);

    std::vector<std::unique_ptr<vcl::TActionLink>> buttonLinks_;

    // The main timer (MainTimer.cpp).
public:
    // Reloads the DL7 profile and shows its chart, beside the diver dialog or centred on the screen.
    void ShowDl7ProfileWindows();

private:
    // Set while the step's own boxes are open, so that the ticks running inside them do not start it again.
    bool sendingEmails_ = false;
    bool startingXmelda_ = false;
    // Set while the error box of a failed tick is open: the ticks inside it wait for it.
    bool tickErrorShowing_ = false;
    // On while the first activation runs: the activations its own modal windows cause do only what every
    // activation does.
    bool firstActivationRunning_ = false;
    void FirstActivation();
    // Shows the frame, its dialogs and the platform's words in the current language (chosen on the first start).
    void ShowLanguage();
    void OpenCommandLineFile();
};

extern TMainForm* MainForm;

}  // namespace app
