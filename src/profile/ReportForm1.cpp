/*
 * Names the report window; the global pointer stays null until its creator sets it.
 */
#include "profile/ReportForm1.h"

TReportForm1* ReportForm1 = nullptr;

TReportForm1::TReportForm1() {
    SetName("ReportForm1");
}
