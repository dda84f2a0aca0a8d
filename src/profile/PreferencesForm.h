#pragma once
// The parameters of a new profile. An empty window, created at start with the others, until it is built.
#include <cstdint>

#include "vcl/Forms.h"
#include "vcl/ListControls.h"

class TPreferencesForm : public vcl::TForm {
public:
    TPreferencesForm();

    // The breathing mixtures a new profile can start with, in the order of the mixture table.
    vcl::TComboBox ComboBoxMisc{this};
    // The total volume of the connected tanks, in litres; the mixture window starts from its text.
    vcl::TComboBox ComboBoxBomb{this};
    // 1 after Cancel, 0 after each activation.
    std::uint8_t DialogCancelled = 0;
    // Sets every entry of the initial-tension matrix to 0 (File-New, before a new profile).
    void ClearInitialTensionMatrix();
};
extern TPreferencesForm* PreferencesForm;
