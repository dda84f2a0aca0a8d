#pragma once
// The diver's personal data password. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TPasswordDlgPersonal : public vcl::TForm {
public:
    TPasswordDlgPersonal();
};
extern TPasswordDlgPersonal* PasswordDlgPersonal;
