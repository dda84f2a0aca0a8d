#pragma once
// The dive report of a profile where it is seen and kept: the profile window's text view, the report window
// (a copy of the same text), the report file in the per-user profile folder, and the text viewer that File-Print
// fills from that file.
#include <string>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace vcl {
class TStrings;
}

namespace profile {

class Immersione;

class TReportForm1 : public vcl::TForm {
public:
    TReportForm1();

    // Losing the focus empties the window: it only ever holds a copy of the report last shown.
    void FormDeactivate(vcl::TObject* Sender);

    vcl::TRichEdit RichEditText{this};
};
extern vcl::LazyForm<TReportForm1> ReportForm1;

// The report file of a profile: the profile's file name with ".rtf", in the per-user profile folder. The name
// carries a tag of the profile's folder, so that profiles of the same file name kept in different folders never
// share (nor, on closing, delete) each other's report.
std::string ReportFilePath(const std::string& profileFileName);
// Any other file kept for a profile in the per-user profile folder (the chart bitmap: ".bmp"), named likewise.
std::string ProfileCompanionPath(const std::string& profileFileName, const std::string& extension);

// Puts the report of the document's working method up to `lastSample` into the report window and into `memo`
// (the profile window's text view), line 1 first. Nothing when lastSample is 0. The caller makes the working
// method its current one and shows the memo.
void ShowReportInMemo(Immersione& doc, int lastSample, vcl::TStrings& memo);

// Writes the report of `method` up to lastSample (held to 0 .. the sample count) as the report file of
// `fileName`, through the text viewer when the frame has one. Nothing (and true) for an empty name. A file that cannot
// be written is shown as the platform's file error and gives false.
bool WriteReportRtf(Immersione& doc, const std::string& fileName, int lastSample, int method);

// Loads the report file of `fileName` into the text viewer and the report window for File-Print; false for an
// empty name or one that does not end in "gfs" (any case). A report file that is missing (its window was
// closed) is written again from `doc` when one is given; otherwise, or when that fails, a box says so and the
// result is false.
bool LoadReportForPrinting(Immersione* doc, const std::string& fileName);

}  // namespace profile
