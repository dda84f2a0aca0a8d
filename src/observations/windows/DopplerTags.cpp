// The Doppler window's two tag buttons: linking an experimental file in front of the comment, and the
// decompression-sickness report at its end.
#include "common/DialogFilters.h"
#include "common/FileChecks.h"
#include "common/Introduction.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "observations/DopplerReport.h"
#include "observations/ExperimentalLink.h"
#include "observations/windows/DopplerForm.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"

using namespace common;

namespace observations {

namespace {

// Shows the name without its folder, although the whole path is what was looked up in the list.
void TellAlreadyListed(const std::string& file) {
    const std::string name = vcl::ExtractFileName(file);
    ShowInformation(Pick({"Il file " + name + " è già compreso nell'elenco.",
                          "The file " + name + " already are included in the list.",
                          "Le fichier " + name + " est déjà compris dans la liste."}));
}

// Adds `file` to the current diver's list; true when it was added. Told when it was listed already.
bool AddToList(const std::string& listFile, const std::string& file) {
    const FileListAddition added = AddToDiverFileList(listFile, file);
    // Only AlreadyListed has a message here; whatever else is not Added comes back as a silent
    // false.
    if (added == FileListAddition::AlreadyListed)
        TellAlreadyListed(file);
    return added == FileListAddition::Added;
}

void RecordValidated(const std::string& file) {
    research::FileAggiunto(file).MarkCheckedAndSave();
}

// The exchange folder of experimental profiles, when it exists.
std::string ExchangeFolder() {
    std::string folder;
    // DrivePath fills `folder`, and DirectoryExists then tests what it filled, so the two
    // conditions must keep this order. An empty result means there is no exchange folder, which
    // callers test before joining a name to it.
    if (!vcl::DrivePath("C:\\Cartella Csv\\", folder) || !vcl::DirectoryExists(folder))
        return std::string();
    return vcl::IncludeTrailingPathDelimiter(folder);
}

// Copies `source` to `folder` + `name`, then, when that went well, into the exchange folder.
void CopyBesideAndToExchange(const std::string& source, const std::string& folder, const std::string& name) {
    // A failed first copy also stops the exchange copy, so the exchange folder does not receive a
    // file that is missing beside the DL7 file.
    if (!CopyFileChecked(source, folder + name))
        return;
    const std::string exchange = ExchangeFolder();
    if (!exchange.empty())
        CopyFileChecked(source, exchange + name);
}

}  // namespace

// The old text is read from Editor.Memo after the enter handler has run, not from the control.
// With "tired" held and "profil.csv" given, the memo is set to "profil.csv tired", which the exit
// handler then takes up as if typed.
void TDopplerForm::PutNameInFrontOfComment(const std::string& name) {
    MemoDopplerEnter(this);
    MemoDoppler.Lines().SetText(name + " " + Editor.Memo);
    MemoDopplerExit(this);
}

// Runs the report on the editor, not on the controls. What is on screen is read into the editor
// first, so that text still being typed is part of the comment the report works on, and the result
// is written back afterwards.
void TDopplerForm::SpeedButton10Click(vcl::TObject*) {
    // The report asks its questions and reads its inputs through these two hooks, which keeps the
    // windows and the choice of language on this side.
    DcsReportHooks hooks;
    hooks.Ask = [](const Text3& question) { return AskQuestion(Pick(question)); };
    hooks.Input = [](const Text3& caption, const Text3& label1, const Text3& label2) {
        // Without the input window the answer is an empty string. The window is tested again after
        // ShowModal, since the form may no longer exist when the call returns.
        if (!IntroductionForm)
            return std::string();
        IntroductionForm->SetCaption(Pick(caption));
        IntroductionForm->Label1.SetCaption(Pick(label1));
        IntroductionForm->Label2.SetCaption(Pick(label2));
        // The same window serves each input, so the previous answer is cleared before it is shown.
        IntroductionForm->Edit.SetText("");
        IntroductionForm->ShowModal();
        return IntroductionForm ? IntroductionForm->Edit.Text() : std::string();
    };
    std::string table;
    // The dive number is checked against the slots before it indexes the staging area. For a dive
    // form, or a number out of range, the table stays empty and is passed to the report like that.
    if (Dl7Editing && Dl7DiveNumber >= 0 && Dl7DiveNumber < dl7::kDiveSlots)
        table = Dl7DiveEvaluationTable(Dl7File, dl7::State().ImportArea.Staging.Dives[Dl7DiveNumber].LeaveSurface);
    ReadControls();
    RunDcsReport(Editor, hooks, imports::State().Main.RecordedDiveComputerModel, table);
    WriteControls();
}

void TDopplerForm::SpeedButton9Click(vcl::TObject*) {
    // A reference to the import window's dialog: the settings made here are the ones
    // ExecuteMainOpenDialog uses, and the chosen file comes back in the same object.
    vcl::FileDialogSettings& dialog = imports::MainOpenDialog();
    dialog.Title =
        Pick({"Seleziona un file \".csv\" o \".xls\" o \".mp4\" sperimentale associabile a questo rilevamento",
              "Select an experimental \".csv\" or \".xls\" or \".mp4\" file lynkable to this recording.",
              "Sélectionnez un fichier \".csv\" ou \".xls\" ou \".mp4\" expérimental que l'on peut associer "
              "à ce relevé."});
    dialog.InitialDir = shared::State().ProgramPaths.DesktopFolder;
    dialog.DefaultExt = "csv|xls|xlsx|mp4";
    dialog.Filter = Pick({"Files sperimentali (.csv;.xls;.xlsx;.mp4;)|*.csv;*.xls;*xlsx;*.mp4;",
                          "Experimental files (.csv;.xls;.xlsx;.mp4;)|*.csv;*.xls;*xlsx;*.mp4;",
                          "Fichiers expérimentaux (.csv;.xls;.xlsx;.mp4;)|*.csv;*.xls;*xlsx;*.mp4;"});
    if (imports::ExecuteMainOpenDialog())
        LinkExperimentalFile(dialog.FileName);
    // Runs after a cancelled choice too, because the dialog is shared and the filter above is
    // meant for this one use.
    SetOpenDialogFilter(imports::MainOpenDialog());
}

void TDopplerForm::LinkExperimentalFile(const std::string& file) {
    // Both parts are copied before anything else. When SpeedButton9Click calls, `file` refers to
    // the dialog's own FileName, which the profile branch overwrites with the companion; from that
    // point `file` no longer names the profile, but `name` still does.
    const std::string name = vcl::ExtractFileName(file);
    const std::string folder = vcl::ExtractFilePath(file);
    switch (ExperimentalFileKind(file)) {
        case ExperimentalKind::Video:
        case ExperimentalKind::Spreadsheet: {
            // Videos and spreadsheets are linked only to a dive form, through the diver's list;
            // while a DL7 file is edited this kind is left without a message.
            if (!vcl::FileExists(file) || Dl7Editing)
                return;
            const std::string listFile = research::Subacqueo().ComputerFilesListFile;
            if (listFile.empty() || !vcl::FileExists(listFile))
                return;
            // A file already in the list is neither recorded nor put in front of the comment, so
            // choosing it twice does not repeat its name there.
            if (AddToList(listFile, file)) {
                RecordValidated(file);
                PutNameInFrontOfComment(name);
            }
            return;
        }
        case ExperimentalKind::ProfilePair: {
            const std::string companion = ExperimentalCompanionName(file);
            if (!vcl::FileExists(file))
                return;
            // The companion's name is derived from the chosen one, so it is checked as a file name
            // before it is joined to the folder. Both files of the pair must be present before
            // either is copied or listed.
            if (!vcl::IsSafeFileName(companion) || !vcl::FileExists(folder + companion)) {
                ShowInformation(Pick(
                    {"Il file \"" + companion + "\" non è presente accanto al file profil corrispondente.",
                     "The file \"" + companion + "\" is not associated with the relative profil file.",
                     "Le fichier \"" + companion + "\" n'est pas présent à côté du fichier profil correspondant."}));
                return;
            }
            // For a DL7 dive both files go beside the DL7 file and the diver's list is not
            // touched. The comment receives the profile's name alone.
            if (Dl7Editing) {
                const std::string dl7Folder = vcl::ExtractFilePath(Dl7File);
                CopyBesideAndToExchange(file, dl7Folder, name);
                CopyBesideAndToExchange(folder + companion, dl7Folder, companion);
                PutNameInFrontOfComment(name);
                return;
            }
            // Without the diver's list the open dialog still names the profile, whose record is then made.
            std::string recorded = file;
            const std::string listFile = research::Subacqueo().ComputerFilesListFile;
            if (!listFile.empty() && vcl::FileExists(listFile)) {
                // A profile that is already listed does not end the linking; the companion
                // decides. With the profile listed and the companion new, the user is told about
                // the profile, and the companion is still added and the comment still changed.
                if (AddToList(listFile, file))
                    RecordValidated(file);
                recorded = folder + companion;
                imports::MainOpenDialog().FileName = recorded;
                // A companion that was not added ends the work here, leaving the comment as it
                // was.
                if (!AddToList(listFile, recorded))
                    return;
            }
            // `recorded` is the companion when the diver's list exists, the profile having been
            // recorded above if it was new, and the profile itself when there is no list.
            RecordValidated(recorded);
            PutNameInFrontOfComment(name);
            return;
        }
        case ExperimentalKind::None:
            ShowInformation(Pick({"Questo non è un file \"profil.csv\" sperimentale associabile a questo rilevamento.",
                                  "This not a experimental \"profil.csv\" file lynkable to this survey.",
                                  "Ceci n'est pas un fichier \"profil.csv\" expérimental que l'on peut associer à ce "
                                  "relevé."}));
            return;
    }
}

}  // namespace observations
