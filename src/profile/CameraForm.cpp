/*
 * Names an empty window whose ShowModal logs the call and answers mrCancel.
 */
#include "profile/CameraForm.h"

#include "common/Placeholders.h"

TCameraForm* CameraForm = nullptr;

TCameraForm::TCameraForm() {
    SetName("CameraForm");
}

int TCameraForm::ShowModal() {
    PlaceholderCalls().push_back("TCameraForm.ShowModal");
    return vcl::mrCancel;
}
