#pragma once
// The rebreather window: manufacturer, model, control type, circuit, classification, gas adding, known
// percentages and, in three rows laid out for the closed or the semi-closed circuit, mixes, flows and ppO2 of the
// rebreather used on the selected dive. Created once at start; the dive page empties it (ClearRebForm), the dive
// form fills its boxes, and its closing hands the changed choices to the dive form and writes "Rebreather.xml".
// The choice between events is the selection line of research::State().Rebreather; each handler builds the
// catalogue from it, applies one change and keeps the new line.
#include <array>
#include <string>

#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace research {

class TRebForm : public vcl::TForm {
public:
    TRebForm();

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void Button1Click(vcl::TObject* Sender);

    void ComboBox1Change(vcl::TObject* Sender);
    void ComboBox2Change(vcl::TObject* Sender);
    void ComboBox3Change(vcl::TObject* Sender);
    void ComboBox4Change(vcl::TObject* Sender);
    void ComboBox5Change(vcl::TObject* Sender);
    void ComboBox6Change(vcl::TObject* Sender);
    void ComboBox7Change(vcl::TObject* Sender);
    void ComboBox8Change(vcl::TObject* Sender);
    void ComboBox9Change(vcl::TObject* Sender);
    // ComboBox10Change to ComboBox15Change: each only records the six mix texts.
    void MixBoxChange(vcl::TObject* Sender);

    void SetupScrRows();
    void SetupCcrRows();
    void ApplyMixes();

    // Box k (1 to 15), as the dive form and the tests reach them by number.
    vcl::TComboBox& Box(int k) { return *boxes_[k - 1]; }

    vcl::TGroupBox GroupBox1{this};
    vcl::TGroupBox GroupBox2{this};
    vcl::TGroupBox GroupBox3{this};
    vcl::TGroupBox GroupBox4{this};
    vcl::TGroupBox GroupBox5{this};
    vcl::TGroupBox GroupBox6{this};
    vcl::TComboBox ComboBox1{&GroupBox1};
    vcl::TComboBox ComboBox2{&GroupBox1};
    vcl::TComboBox ComboBox3{&GroupBox1};
    vcl::TComboBox ComboBox4{&GroupBox2};
    vcl::TComboBox ComboBox5{&GroupBox2};
    vcl::TComboBox ComboBox6{&GroupBox2};
    vcl::TComboBox ComboBox7{&GroupBox3};
    vcl::TComboBox ComboBox8{&GroupBox3};
    vcl::TComboBox ComboBox9{&GroupBox3};
    vcl::TComboBox ComboBox10{&GroupBox4};
    vcl::TLabel Label4{&GroupBox4};
    vcl::TComboBox ComboBox11{&GroupBox4};
    vcl::TComboBox ComboBox12{&GroupBox5};
    vcl::TLabel Label5{&GroupBox5};
    vcl::TComboBox ComboBox13{&GroupBox5};
    vcl::TComboBox ComboBox14{&GroupBox6};
    vcl::TLabel Label6{&GroupBox6};
    vcl::TComboBox ComboBox15{&GroupBox6};
    vcl::TButton Button1{this};

private:
    // The text of box k with any "|" dropped (it would shift every later field of the selection line); the box
    // shows the cleaned text.
    std::string BoxText(int k);
    // The box's slot of RebreatherValues takes its text, and the window counts as changed.
    void Record(int k);
    std::array<vcl::TComboBox*, 15> boxes_{};
};
extern vcl::LazyForm<TRebForm> RebForm;

// Empties the texts of the window's fifteen boxes; lists, enabled states and visibility stay.
void ClearRebForm(TRebForm& form);

}  // namespace research
