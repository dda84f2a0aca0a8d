#pragma once
// The windows of Doppler recordings, diver utilities, surveys and species that the program creates at start,
// standing in with an empty body until each is built in its own unit. What the main timer uses of them logs its
// call in PlaceholderCalls.
#include <string>

#include "vcl/Forms.h"
#include "vcl/ListControls.h"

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

// Asks whether to play the chosen recording and plays it. Stand-in: logs "PlayDopplerRecording".
void PlayDopplerRecording(TDopplerForm* Form);

// The general chooser.
class TChoiseForm : public vcl::TForm {
public:
    TChoiseForm();
    // The chooser confirms its current choice; logs its name.
    void ButtonSiClick(vcl::TObject* Sender);
};
extern TChoiseForm* ChoiseForm;

// The survey form.
class TRelievForm : public vcl::TForm {
public:
    TRelievForm();
    // Logs "TRelievForm.ShowModal"; shows nothing and answers mrCancel.
    int ShowModal();
    // Applies the depth of ComboBoxProf to the survey; logs "TRelievForm.ComboBoxProfChange <depth>" and empties
    // PendingSurveyDepth.
    void ComboBoxProfChange(vcl::TObject* Sender);
    // The plant and the animal checklists; log their names.
    void SpeedButtonFloraClick(vcl::TObject* Sender);
    void SpeedButtonFaunaClick(vcl::TObject* Sender);

    vcl::TComboBox ComboBoxProf{this};
    vcl::TComboBox ComboBoxTemp{this};

    // Requests of the survey window to the main timer.
    bool ReopenSurveyWithTemperature = false;
    std::string PendingSurveyTemperature;
    bool ReopenSurveyForNew = false;
    bool PrepareSurveyRequested = false;
    bool FloraRequested = false;
    bool FaunaRequested = false;
    // The survey belongs to the profile or dive-computer file named here, while SurveyEntryOpen is set.
    std::string LinkedProfileFile;
    bool SurveyEntryOpen = false;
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
