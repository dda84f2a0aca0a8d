/*
 * Defines the organism checklist window, whose constructor only sets its name.
 */
#include "observations/OrgForm.h"

TOrgForm* OrgForm = nullptr;

TOrgForm::TOrgForm() {
    SetName("OrgForm");
}
