#pragma once
// The splash window shown modally at start; it closes itself on the third tick of its one-second timer.
#include <string>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/Timer.h"

namespace app {

class TStartBox : public vcl::TForm {
public:
    TStartBox();

    void FormShow(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);

    vcl::TImage Image{this};
    vcl::TTimer Timer1;

    // Ticks since the window was last shown.
    int TickCount = 0;
};
extern vcl::LazyForm<TStartBox> StartBox;

// The version line of the splash picture ("Versione " and the version), in the language of the run.
std::string SplashVersionText();

}  // namespace app
