#pragma once
// A debug window with six labels and four edit fields, created at start. The decompression computation writes
// into its first two labels when a stop or no-decompression search runs to its limit; it is shown only in
// diagnostic mode.
#include <string>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace app {

class TDebugForm : public vcl::TForm {
public:
    TDebugForm();
    // The method number and tension difference, or "nloop1" and the count, of the search that reached its limit.
    void ShowStopSearchFigures(const std::string& method, const std::string& value);

    vcl::TLabel Label1{this};
    vcl::TLabel Label2{this};
    vcl::TLabel Label3{this};
    vcl::TLabel Label4{this};
    vcl::TLabel Label5{this};
    vcl::TLabel Label6{this};
    vcl::TEdit Edit1{this};
    vcl::TEdit Edit2{this};
    vcl::TEdit Edit3{this};
    vcl::TEdit Edit4{this};
};
extern vcl::LazyForm<TDebugForm> DebugForm;

}  // namespace app
