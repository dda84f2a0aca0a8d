#pragma once
// The local names window: the Italian local name, group path and information of the species last looked up,
// shown under the photo viewer or, with the hint to add a photo, under the checklist. Never modal.
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/StdCtrls.h"

namespace observations {

class TLegendForm : public vcl::TForm {
public:
    TLegendForm();

    void FormCreate(vcl::TObject* Sender);
    void FormClick(vcl::TObject* Sender);
    // Opens the insertion of a photo when the memo shows the hint to add one.
    void MemoDblClick(vcl::TObject* Sender);

    vcl::TMemo Memo{this};
};
extern vcl::LazyForm<TLegendForm> LegendForm;

}  // namespace observations
