#pragma once
// The composition of a mixture. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TMixtureForm : public vcl::TForm {
public:
    TMixtureForm();
};
extern TMixtureForm* MixtureForm;
