/*
 * Gives the otherwise empty window its name when it is constructed.
 */
#include "profile/ConvertkForm.h"

TConvertkForm* ConvertkForm = nullptr;

TConvertkForm::TConvertkForm() {
    SetName("ConvertkForm");
}
