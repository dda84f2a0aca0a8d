#pragma once
// The segmented dive-profile designer. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TCameraForm : public vcl::TForm {
public:
    TCameraForm();
    // Logs "TCameraForm.ShowModal" in PlaceholderCalls; shows nothing and answers mrCancel.
    int ShowModal() override;
};
extern TCameraForm* CameraForm;
