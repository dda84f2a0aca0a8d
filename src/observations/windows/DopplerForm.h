#pragma once
// The Doppler window of a dive: eight rows of recording, grade and value, and the researcher's comment, over
// the Doppler model. Shown modally for a dive form from the dive page, or in diagnostic mode for a dive of a
// DL7 file being edited from the dive chooser; closing stores what changed.
#include <array>
#include <string>
#include <vector>

#include "observations/Doppler.h"
#include "observations/DopplerForm.h"
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace observations {

class TDopplerForm : public vcl::TForm {
public:
    TDopplerForm();

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void OKbtnClick(vcl::TObject* Sender);
    // The row handlers; `row` from 0 stands for the design's eight handlers of each kind.
    void ComboBoxWavChange(int row);
    void ComboBoxBolChange(int row);
    void EditOggEnter(int row);
    void EditOggExit(int row);
    void MemoDopplerEnter(vcl::TObject* Sender);
    void MemoDopplerExit(vcl::TObject* Sender);
    // A row's double click and its play button: the row's recording is copied for the main timer to play.
    void ComboBoxWavDblClick(int row);
    // Copies the named recording of the recordings folder to the playback work file and leaves the request;
    // false, with its message where there is one, when nothing was copied.
    bool CopyDopplerRecordingForPlayback(const std::string& name);
    // Links an experimental file (video, spreadsheet or profile pair) to the dive, in front of the comment.
    void SpeedButton9Click(vcl::TObject* Sender);
    // The decompression-sickness report into the comment.
    void SpeedButton10Click(vcl::TObject* Sender);
    // The link of a chosen experimental file (SpeedButton9's work once the file is chosen).
    void LinkExperimentalFile(const std::string& file);

    // Shows the window modally on the dive form in `diveFormFile` (empty: no dive selected, nothing stored).
    void ShowForDiveForm(const std::string& diveFormFile);
    // Puts the stored values of that dive form into the rows and the comment, as the form's loading does.
    void FillFromDiveForm(const std::string& diveFormFile);
    // Shows the window modally on staged dive `diveIndex` of the DL7 file `dl7File` being edited; true when the
    // closing stored a change into the staging area.
    bool ShowForDl7Dive(int diveIndex, const std::string& dl7File);

    vcl::TGroupBox GroupBox15{this}, GroupBox30{this}, GroupBox45{this}, GroupBox60{this}, GroupBox75{this},
        GroupBox90{this}, GroupBox105{this}, GroupBox120{this};
    std::array<vcl::TGroupBox*, observations::kDopplerRowCount> GroupBoxes{
        &GroupBox15, &GroupBox30, &GroupBox45, &GroupBox60, &GroupBox75, &GroupBox90, &GroupBox105, &GroupBox120};
    vcl::TComboBox ComboBoxWav15{&GroupBox15}, ComboBoxWav30{&GroupBox30}, ComboBoxWav45{&GroupBox45},
        ComboBoxWav60{&GroupBox60}, ComboBoxWav75{&GroupBox75}, ComboBoxWav90{&GroupBox90},
        ComboBoxWav105{&GroupBox105}, ComboBoxWav120{&GroupBox120};
    std::array<vcl::TComboBox*, observations::kDopplerRowCount> FileFields{
        &ComboBoxWav15, &ComboBoxWav30, &ComboBoxWav45,  &ComboBoxWav60,
        &ComboBoxWav75, &ComboBoxWav90, &ComboBoxWav105, &ComboBoxWav120};
    vcl::TSpeedButton SpeedButton1{&GroupBox15}, SpeedButton2{&GroupBox30}, SpeedButton3{&GroupBox45},
        SpeedButton4{&GroupBox60}, SpeedButton5{&GroupBox75}, SpeedButton6{&GroupBox90}, SpeedButton7{&GroupBox105},
        SpeedButton8{&GroupBox120};
    std::array<vcl::TSpeedButton*, observations::kDopplerRowCount> PlayButtons{
        &SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4,
        &SpeedButton5, &SpeedButton6, &SpeedButton7, &SpeedButton8};
    vcl::TComboBox ComboBoxBol15{&GroupBox15}, ComboBoxBol30{&GroupBox30}, ComboBoxBol45{&GroupBox45},
        ComboBoxBol60{&GroupBox60}, ComboBoxBol75{&GroupBox75}, ComboBoxBol90{&GroupBox90},
        ComboBoxBol105{&GroupBox105}, ComboBoxBol120{&GroupBox120};
    std::array<vcl::TComboBox*, observations::kDopplerRowCount> GradeFields{
        &ComboBoxBol15, &ComboBoxBol30, &ComboBoxBol45,  &ComboBoxBol60,
        &ComboBoxBol75, &ComboBoxBol90, &ComboBoxBol105, &ComboBoxBol120};
    vcl::TEdit EditOgg15{&GroupBox15}, EditOgg30{&GroupBox30}, EditOgg45{&GroupBox45}, EditOgg60{&GroupBox60},
        EditOgg75{&GroupBox75}, EditOgg90{&GroupBox90}, EditOgg105{&GroupBox105}, EditOgg120{&GroupBox120};
    std::array<vcl::TEdit*, observations::kDopplerRowCount> ValueFields{
        &EditOgg15, &EditOgg30, &EditOgg45, &EditOgg60, &EditOgg75, &EditOgg90, &EditOgg105, &EditOgg120};
    vcl::TMemo MemoDoppler{this};
    vcl::TSpeedButton SpeedButton9{this}, SpeedButton10{this};
    vcl::TButton OKbtn{this};

    // The dive form being edited; empty when the dive page had no dive selected.
    std::string DiveFormFile;
    // The DL7-editing case: the staged dive and the file it came from.
    bool Dl7Editing = false;
    int Dl7DiveNumber = 0;
    std::string Dl7File;
    bool Dl7Stored = false;
    // The full paths of the offered recordings, in the order offered.
    std::vector<std::string> OfferedRecordings;
    // The folder of the offered recordings, with its final delimiter; the play buttons join it with a row's name.
    std::string RecordingsFolder;
    observations::DopplerEditor Editor{observations::Recordings()};

private:
    // The editor's rows and comment from the controls and back.
    void ReadControls();
    void WriteControls();
    void FillFromDl7Dive();
    void LinkExperimentalData();
    // The comment becomes `name`, a blank and what it held, through the memo's enter and exit rules.
    void PutNameInFrontOfComment(const std::string& name);
    // The buttons without text get their pictures (DopplerPictures.cpp).
    void DrawButtonPictures();
    // Each showing fills the window once, however often it is activated again (after a nested dialog).
    bool opened_ = false;
    // The value field (or 8 for the comment) entered and not yet left, -1 for none.
    int entered_ = -1;
};
extern vcl::LazyForm<TDopplerForm> DopplerForm;

// Asks whether to play the recording last copied for playback, hands the work copy to the desktop's player,
// waits for the user's word that it has ended, plays the closing sound and deletes the work copy. The main
// timer calls it a tick after the copy.
void PlayDopplerRecording(TDopplerForm* Form);

}  // namespace observations
