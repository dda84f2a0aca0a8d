#pragma once
// The constant-k window: while a non-Haldanian method's constants are worked out, it searches the rate constant of
// each peripheral compartment and draws the search, one curve per compartment with its number at the zero, and
// lists the half-times and the constants found. The constants of its last painting are the ones the check uses.
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"

namespace profile {

class TConvertkForm : public vcl::TForm {
public:
    TConvertkForm();

    void FormPaint(vcl::TObject* Sender);
    void FormResize(vcl::TObject* Sender);
};
extern vcl::LazyForm<TConvertkForm> ConvertkForm;

// Sets the window's caption and hint in the current language and shows it modally; the user closes it.
// Gives 0 (also when the window does not exist).
int ShowConstantKWindow();

}  // namespace profile
