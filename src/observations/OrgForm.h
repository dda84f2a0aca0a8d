#pragma once
// The organism checklist. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TOrgForm : public vcl::TForm {
public:
    TOrgForm();
};
extern TOrgForm* OrgForm;
