#pragma once
// The digital clock. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TWatchForm : public vcl::TForm {
public:
    TWatchForm();
};
extern TWatchForm* WatchForm;
