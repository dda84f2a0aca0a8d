// The frame's show and its activations: the splash and the revision tables, then the steps every activation
// repeats and, once, the first activation's.
#include "app/About.h"
#include "app/Activation.h"
#include "app/FlagScope.h"
#include "app/Main.h"
#include "app/Privacy.h"
#include "app/Settings.h"
#include "app/StartBox.h"
#include "app/StartUp.h"
#include "app/SystemSurvey.h"
#include "app/TextForm.h"
#include "common/BufferForms.h"
#include "common/DialogFilters.h"
#include "common/FileChecks.h"
#include "common/Language.h"
#include "common/Locations.h"
#include "common/PressureUnits.h"
#include "import/windows/ImportServices.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "profile/windows/tracing/CameraForm.h"
#include "research/session/ResearchServices.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/PlatformLanguage.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace app {

namespace {

constexpr int kMethodCount = 16;

}  // namespace

void TMainForm::FormShow(vcl::TObject*) {
    if (StartBox)
        StartBox->ShowModal();
    const std::string& revision = Shared.ProgramPaths.UsNavyRevision;
    if (revision.empty())
        return;
    if (revision != "6") {
        ShowInformation("Cos_file UsNavyRevision inconnue error.");
        return;
    }
    CopyRevision6Tables();
}

void TMainForm::FormActivate(vcl::TObject*) {
    app::ApplicationState& s = AppState;
    if (Frame.StartUpSettings.UserKeysNotCopied)
        ShowInformation("Not current user keys \"Software\\Quorvatek\\Pelagor\\1.01\" copied.");
    app::SetLogbookFiles(s);
    vcl::TStringList scratch;
    app::LoadFieldDefaults(s, FineSessioneForm.IfBuilt() ? FineSessioneForm->Memo.Lines() : scratch);
    if (TGraficFormRileva* chart = GraficFormRileva.IfBuilt())
        chart->ShowPictureNotMemo();
    ApplyPressureUnit();
    for (int m = 0; m < kMethodCount; ++m)
        ConvertMValuesToAB(m);
    for (int m = 0; m < kMethodCount; ++m)
        LocaliseMethodNames(m);
    // The defaults stand for "nothing chosen": a new dive starts without a chosen moment.
    Shared.NewDiveDateTime.ChosenStartDate = Shared.NewDiveDateTime.DefaultStartDate;
    Shared.NewDiveDateTime.ChosenStartTime = Shared.NewDiveDateTime.DefaultStartTime;

    if (Frame.FirstActivationPending && !firstActivationRunning_) {
        FlagScope running(firstActivationRunning_);
        FirstActivation();
    }

    BuildPrivacyControllerBlock();
    SetAlign(vcl::alNone);
    ChiusuraForzata1.SetEnabled(vcl::FileExists(Shared.ProgramPaths.SessionFile));
    Shared.OptionFlags.CustomMethodName.clear();
}

void TMainForm::FirstActivation() {
    app::ApplicationState& s = AppState;
    FillMixtureList();
    // The language just chosen shows at once, not from the next start on, and already in the frame behind the
    // agreement.
    if (Frame.FirstStart)
        ShowFirstStartWindows([this] { ShowLanguage(); });
    // After the first-start windows, so that the user reads it in the language just chosen.
    app::ReportStartUpRefusals(s);
    app::BuildSystemReport();
    Shared.OptionFlags.MoreLanguagesOffered = true;
    Shared.OptionFlags.HighestLanguageIndex = 2;

    const std::string role = app::DecideOperatorRole(s);
    if (!role.empty()) {
        if (Shared.OptionFlags.KelProgrammeMode)
            research::ReadResearchEventName(this);
        SetCaption(Caption() +
                   app::OperatorCaptionSuffix(role, Research.OperatorCode, Shared.ProgramPaths.ResearchEventName));
    }
    Research.SessionModeText.clear();
    // The last name that marks a diver known by a pseudonym, in the language of this first activation.
    Research.Diver.PseudonymWord = Pick(Text3{"PSEUDONIMO", "NICKNAME", "PSEUDONYME"});
    Frame.OwnerName = app::ReadOwnerName();
    if (TAboutBox* box = AboutBox.IfBuilt())
        app::FillAboutBox(*box, s);
    Frame.StartupDone = true;
    app::ArmAboutAutoClose(s);

    vcl::TStringList scratch;
    app::ReadSensorRanges(TextForm.IfBuilt() ? TextForm->RichEditText.Lines() : scratch);
    OpenCommandLineFile();
    Frame.FirstActivationPending = false;
    app::MarkFirstStartDone();
    app::RequestSessionResumption(s);
}

void TMainForm::ShowLanguage() {
    app::SetLanguageDependentState(AppState, CurrentLanguage());
    vcl::SetPlatformLanguage(CurrentLanguage());
    SetCaptionsAndHints();
    SetOpenDialogFilter(OpenDialog);
    SetSaveDialogFilter(SaveDialog);
    SaveDialog.OverwritePrompt = true;
    // What this activation has already named in the start-up language.
    app::SetLogbookFiles(AppState);
    for (int m = 0; m < kMethodCount; ++m)
        LocaliseMethodNames(m);
    // The tables and windows built before the choice, in the start's language.
    FillMixtureList();
    LocaliseCameraForm();
}

void TMainForm::OpenCommandLineFile() {
    std::string file = Frame.StartUpSettings.CommandLineFile;
    const std::string extension = vcl::LowerCase(vcl::ExtractFileExt(file));
    // A converted file is never written into a protected folder; the check has said why.
    if (!file.empty() && (extension == ".zxl" || extension == ".zxu") &&
        !CheckConvertLocation(vcl::ExtractFileDir(file)))
        file.clear();
    if (file.empty())
        return;
    vcl::TStringList scratch;
    app::NoteLastWorkFolder(AppState, file, XmlForm ? XmlForm->Memo.Lines() : scratch);
    OpenDialog.FileName = file;
    Profile.OpenedFileSize = static_cast<int>(FileSizeOf(file));
    if (extension != ".gfs") {
        Import.PendingOpenFile = file;
        FileOpen1Execute(this);
    } else {
        Import.PendingOpenFile.clear();
        vcl::TWaitCursor wait(*this);
        OpenGfsDocument(this, file);
    }
    Frame.StartUpSettings.CommandLineFile.clear();
    OpenDialog.FileName.clear();
}

}  // namespace app
