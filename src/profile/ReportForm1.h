#pragma once
// The dive report window. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TReportForm1 : public vcl::TForm {
public:
    TReportForm1();
};
extern TReportForm1* ReportForm1;
