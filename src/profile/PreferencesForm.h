#pragma once
// The parameters of a new profile. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"

class TPreferencesForm : public vcl::TForm {
public:
    TPreferencesForm();
};
extern TPreferencesForm* PreferencesForm;
