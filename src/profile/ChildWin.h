#pragma once
// Stand-in for the child window of one open dive profile until it is built: captioned with the profile's path,
// it frees itself when closed and logs the calls the frame makes to it in PlaceholderCalls.
#include <string>

#include "vcl/Forms.h"
#include "vcl/Menus.h"

class TMDIChild : public vcl::TForm {
public:
    // An MDI child of `frame` (the main form when null), captioned with the profile's path.
    explicit TMDIChild(const std::string& profilePath, vcl::TForm* frame = nullptr);

    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void MostraglielementiActionExecute(vcl::TObject* Sender);
    void MostrailrapportoActionExecute(vcl::TObject* Sender);
    // The view items checked as the profile windows show their auxiliary windows (the Show...View switches).
    void MarkShownViews();

    // The view menu: computer panel, chart, tables, pressures, surveys (checked by the main timer).
    vcl::TMenuItem Mostrailcomputer1, Mostrailgrafico1, Mostraletabelle1, Mostralepressioni1, Mostrairilevamenti1;
};

// One tick of the real-time tracing of a simulated profile. Stand-in: logs "TraceStep <caption>".
void TraceStep(TMDIChild* Child);

// Which auxiliary windows the profile windows show: computer panel, chart, tables, pressures, surveys.
extern bool ShowComputerView, ShowChartView, ShowTablesView, ShowPressureView, ShowSurveyView;

// Loads the profile's report into the text viewer for printing. Stand-in: logs "LoadReportForPrinting
// <caption>" and answers whether the report (the profile's name with ".rtf" in the data folder) exists.
bool LoadReportForPrinting(TMDIChild* child, const std::string& caption);

// The tracing step's planned-dive flag.
extern bool TracingPlannedDive;
