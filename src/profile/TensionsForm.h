#pragma once
// The initial tissue tensions editor. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TTensionsForm : public vcl::TForm {
public:
    TTensionsForm();
};
extern TTensionsForm* TensionsForm;
