#pragma once
// The parameters of a new profile. An empty window, created at start with the others, until it is built.
#include "vcl/Forms.h"
#include "vcl/ListControls.h"

class TPreferencesForm : public vcl::TForm {
public:
    TPreferencesForm();

    // The breathing mixtures a new profile can start with, in the order of the mixture table.
    vcl::TComboBox ComboBoxMisc{this};
    // The total volume of the connected tanks, in litres; the mixture window starts from its text.
    vcl::TComboBox ComboBoxBomb{this};
};
extern TPreferencesForm* PreferencesForm;
