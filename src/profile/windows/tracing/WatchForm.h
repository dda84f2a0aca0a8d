#pragma once
// The clock window: the day, date and time of the sample being shown, written by the tracing and the panel.
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace profile {

class TWatchForm : public vcl::TForm {
public:
    TWatchForm();

    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);

    vcl::TGroupBox GroupBox1{this};
    vcl::TPanel Panel1{&GroupBox1};
};
extern vcl::LazyForm<TWatchForm> WatchForm;

// Where the clock places itself in a frame of the given outer size: its lower right corner.
struct WatchPlace {
    int Left, Top;
};
WatchPlace WatchPosition(int frameWidth, int frameHeight, int ownWidth, int ownHeight);

}  // namespace profile
