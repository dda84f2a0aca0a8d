#include "observations/ObservationWindows.h"

TLocalForm* LocalForm = nullptr;

TLocalForm::TLocalForm() {
    SetName("LocalForm");
}

TDopplerForm* DopplerForm = nullptr;

TDopplerForm::TDopplerForm() {
    SetName("DopplerForm");
}

TChoiseForm* ChoiseForm = nullptr;

TChoiseForm::TChoiseForm() {
    SetName("ChoiseForm");
}

TRelievForm* RelievForm = nullptr;

TRelievForm::TRelievForm() {
    SetName("RelievForm");
}

TMemoForm* MemoForm = nullptr;

TMemoForm::TMemoForm() {
    SetName("MemoForm");
}

TDivingForm* DivingForm = nullptr;

TDivingForm::TDivingForm() {
    SetName("DivingForm");
}

TOrgForm* OrgForm = nullptr;

TOrgForm::TOrgForm() {
    SetName("OrgForm");
}

TImageForm1* ImageForm1 = nullptr;

TImageForm1::TImageForm1() {
    SetName("ImageForm1");
}

TFotoForm* FotoForm = nullptr;

TFotoForm::TFotoForm() {
    SetName("FotoForm");
}

TLegendForm* LegendForm = nullptr;

TLegendForm::TLegendForm() {
    SetName("LegendForm");
}
