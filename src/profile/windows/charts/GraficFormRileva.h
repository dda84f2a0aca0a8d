#pragma once
// The environmental surveys chart: a small square tool window beside the profile window that shows a picture,
// or, in its memo, the description of the survey recorded at the sample under the pointer. Its memo is also one
// of the program's shared line buffers while the window is hidden.
#include <cstdint>

#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace profile {

class TGraficFormRileva : public vcl::TForm {
public:
    TGraficFormRileva();

    void FormCreate(vcl::TObject* Sender);
    void FormResize(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void ImmagineClick(vcl::TObject* Sender);
    // The picture shown, the memo hidden.
    void ShowPictureNotMemo() {
        Memo.SetVisible(false);
        Immagine.SetVisible(true);
    }

    // A line buffer while hidden; the main window shows the picture instead at every activation.
    vcl::TMemo Memo{this};
    vcl::TImage Immagine{this};
};
extern vcl::LazyForm<TGraficFormRileva> GraficFormRileva;

// Lends the chart's memo to the model as the surveys chart's shared buffer (while the chart exists).
void InstallSurveysChartBuffer();

}  // namespace profile
