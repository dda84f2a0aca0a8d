/*
 * The constructor ties the close event to FormClose, which logs the call and leaves the close
 * action unchanged.
 */
#include "import/GraficFormDL7.h"

#include "common/Placeholders.h"

TGraficFormDL7* GraficFormDL7 = nullptr;

TGraficFormDL7::TGraficFormDL7() {
    SetName("GraficFormDL7");
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TGraficFormDL7::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TGraficFormDL7.FormClose");
}
