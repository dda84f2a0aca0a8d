#pragma once
// The survey window: a researcher enters one environmental and biological survey of a dive, identified by its
// instant and depth, classifies the place, opens the species checklists, the photo list and the notes, and stores,
// validates or deletes it. Created once at start; always shown modally. The survey state it holds for the run is
// observations::SurveyWindow(): the window mirrors the texts and states of its boxes there before each survey
// operation and shows what the operation left there afterwards.
#include <string>

#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace observations {

class TRelievForm : public vcl::TForm {
public:
    TRelievForm();

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void ComboBoxTempChange(vcl::TObject* Sender);
    void ComboBoxProfChange(vcl::TObject* Sender);
    void OKbtnClick(vcl::TObject* Sender);
    void BitBtn0Click(vcl::TObject* Sender);
    void BitBtn1Click(vcl::TObject* Sender);
    void BitBtn2Click(vcl::TObject* Sender);
    void SpeedButtonFloraClick(vcl::TObject* Sender);
    void SpeedButtonFaunaClick(vcl::TObject* Sender);
    void SpeedButtonImmaginiClick(vcl::TObject* Sender);
    void SpeedButtonNoteClick(vcl::TObject* Sender);
    void UpDownTempClick(vcl::TObject* Sender, vcl::TUDBtnType Button);

    // What the main timer serves: the depth handed over while the depth box waits for it, the survey shown again
    // at SurveyTimeToOpen, a new survey.
    bool AwaitsDepth() const;
    void EnterDepth(const std::string& depth, vcl::TObject* Sender);
    int ReopenAtSurveyTime();
    int ReopenForNewSurvey();
    // The survey entry no longer belongs to its profile once another profile is the active one.
    void UnlinkFromOtherProfile(const std::string& activeProfile);

    vcl::TGroupBox GroupBoxProf{this};
    vcl::TComboBox ComboBoxProf{&GroupBoxProf};
    vcl::TGroupBox GroupBoxTemp{this};
    vcl::TComboBox ComboBoxTemp{&GroupBoxTemp};
    vcl::TBitBtn BitBtn0{this};
    vcl::TGroupBox GroupBoxTipoFondo{this};
    vcl::TComboBox ComboBox9{&GroupBoxTipoFondo};
    vcl::TGroupBox GroupBoxElementiNaturali{this};
    vcl::TComboBox ComboBox10{&GroupBoxElementiNaturali};
    vcl::TGroupBox GroupBoxReperti{this};
    vcl::TComboBox ComboBox12{&GroupBoxReperti};
    vcl::TSpeedButton SpeedButtonFlora{this};
    vcl::TSpeedButton SpeedButtonFauna{this};
    vcl::TSpeedButton SpeedButtonImmagini{this};
    vcl::TUpDown UpDownTemp{&GroupBoxTemp};
    vcl::TSpeedButton SpeedButtonNote{this};
    vcl::TGroupBox GroupBoxRil{this};
    vcl::TButton OKbtn{&GroupBoxRil};
    vcl::TButton Button1{&GroupBoxRil};
    vcl::TComboBox ComboBox9a{&GroupBoxTipoFondo};
    vcl::TComboBox ComboBox11{&GroupBoxElementiNaturali};
    vcl::TBitBtn BitBtn1{this};
    vcl::TBitBtn BitBtn2{this};
    vcl::TMemo MemoReliev{this};
    vcl::TSpeedButton SpeedButtonMVS{this};

    // Requests of the survey window to the main timer.
    bool ReopenSurveyRequest = false;
    bool NewSurveyRequest = false;
    bool ReprepareSurveyRequest = false;
    bool RefillFloraRequest = false;
    bool RefillFaunaRequest = false;
    std::string SurveyTimeToOpen;
    // Surveys of the diver dialog's current dive are being entered; they belong to the profile or dive-computer
    // file LinkedProfileFile (the survey state's own text).
    bool SurveyEntryOpen = false;
    std::string& LinkedProfileFile;

private:
    // The boxes into the survey state before a survey operation, and what the operation left there back into the
    // boxes, the caption, the hints and the position.
    void PushToState();
    void PullFromState();
    void SetSurveyButtonsShown(bool shown);
    void SetClassificationEnabled(bool on);
    // The stepper (and with it the new-survey button) is usable only for a survey identified by both boxes.
    bool Identified() const;
    double maxDepth_ = 0;
    // Shown and not closed since: the window is active again after its own notes, photo or checklist windows,
    // which is no new showing.
    bool shown_ = false;
};
extern vcl::LazyForm<TRelievForm> RelievForm;

}  // namespace observations
