#include "observations/LocalForm.h"

TLocalForm* LocalForm = nullptr;

TLocalForm::TLocalForm() {
    SetName("LocalForm");
}
