#pragma once
// The windows of Doppler recordings, diver utilities, surveys and species that the program creates at start,
// standing in with an empty body until each is built in its own unit.
#include "vcl/Forms.h"

// The location chooser.
class TLocalForm : public vcl::TForm {
public:
    TLocalForm();
};
extern TLocalForm* LocalForm;

// The Doppler recordings of a dive.
class TDopplerForm : public vcl::TForm {
public:
    TDopplerForm();
};
extern TDopplerForm* DopplerForm;

// The general chooser.
class TChoiseForm : public vcl::TForm {
public:
    TChoiseForm();
};
extern TChoiseForm* ChoiseForm;

// The survey form.
class TRelievForm : public vcl::TForm {
public:
    TRelievForm();
};
extern TRelievForm* RelievForm;

// The notes of a survey.
class TMemoForm : public vcl::TForm {
public:
    TMemoForm();
};
extern TMemoForm* MemoForm;

// The extra diver data of diving centres.
class TDivingForm : public vcl::TForm {
public:
    TDivingForm();
};
extern TDivingForm* DivingForm;

// The organism checklist.
class TOrgForm : public vcl::TForm {
public:
    TOrgForm();
};
extern TOrgForm* OrgForm;

// The species photo viewer.
class TImageForm1 : public vcl::TForm {
public:
    TImageForm1();
};
extern TImageForm1* ImageForm1;

// The photo and video files of a survey.
class TFotoForm : public vcl::TForm {
public:
    TFotoForm();
};
extern TFotoForm* FotoForm;

// The species legend.
class TLegendForm : public vcl::TForm {
public:
    TLegendForm();
};
extern TLegendForm* LegendForm;
