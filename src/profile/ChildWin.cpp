#include "profile/ChildWin.h"

#include "common/Placeholders.h"
#include "common/SharedState.h"
#include "vcl/FileUtils.h"
#include "vcl/GlobalState.h"

bool TracingPlannedDive = false;
bool ShowComputerView = true;
bool ShowChartView = false;
bool ShowTablesView = false;
bool ShowPressureView = false;
bool ShowSurveyView = false;

namespace {
const bool kResetRegistered = [] {
    vcl::RegisterReset([] {
        TracingPlannedDive = false;
        ShowComputerView = true;
        ShowChartView = ShowTablesView = ShowPressureView = ShowSurveyView = false;
    });
    return true;
}();
}  // namespace

TMDIChild::TMDIChild(const std::string& profilePath, vcl::TForm* frame) : vcl::TForm(vcl::fsMDIChild, frame) {
    SetName("MDIChild");
    SetCaption(profilePath);
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TMDIChild::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
    PlaceholderCalls().push_back("TMDIChild.FormClose " + Caption());
    Action = vcl::caFree;
}

void TMDIChild::MostraglielementiActionExecute(vcl::TObject*) {
    PlaceholderCalls().push_back("TMDIChild.MostraglielementiActionExecute " + Caption());
}

void TMDIChild::MostrailrapportoActionExecute(vcl::TObject*) {
    PlaceholderCalls().push_back("TMDIChild.MostrailrapportoActionExecute " + Caption());
}

void TMDIChild::MarkShownViews() {
    Mostrailcomputer1.SetChecked(ShowComputerView);
    Mostrailgrafico1.SetChecked(ShowChartView);
    Mostraletabelle1.SetChecked(ShowTablesView);
    Mostralepressioni1.SetChecked(ShowPressureView);
    Mostrairilevamenti1.SetChecked(ShowSurveyView);
}

void TraceStep(TMDIChild* Child) {
    PlaceholderCall("TraceStep " + Child->Caption());
}

bool LoadReportForPrinting(TMDIChild*, const std::string& caption) {
    PlaceholderCalls().push_back("LoadReportForPrinting " + caption);
    std::string report = vcl::ChangeFileExt(vcl::ExtractFileName(caption), ".rtf");
    return vcl::FileExists(shared::State().ProgramPaths.DataFolder + "/" + report);
}
