#pragma once
// The notes of a survey. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TMemoForm : public vcl::TForm {
public:
    TMemoForm();
};
extern TMemoForm* MemoForm;
