#pragma once
// The location chooser. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TLocalForm : public vcl::TForm {
public:
    TLocalForm();
};
extern TLocalForm* LocalForm;
