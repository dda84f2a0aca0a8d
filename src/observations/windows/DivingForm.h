#pragma once
// The extra diver data of diving centres. The diver record fills the eight input controls when it loads a diver
// and reads them back when it stores him; the dialog itself stores nothing: it cleans what is typed, marks the
// empty mandatory values and asks for the vCard's rewrite when the fax number was visited.
#include "vcl/Forms.h"
#include "vcl/LazyForm.h"
#include "vcl/ListControls.h"
#include "vcl/StdCtrls.h"

namespace observations {

class TDivingForm : public vcl::TForm {
public:
    TDivingForm();

    void FormCreate(vcl::TObject* Sender);
    void OKbtnClick(vcl::TObject* Sender);
    void Edit1Change(vcl::TObject* Sender);
    void Edit2Change(vcl::TObject* Sender);
    void Edit3Change(vcl::TObject* Sender);
    void Edit3Exit(vcl::TObject* Sender);
    void ComboBox4Change(vcl::TObject* Sender);
    void ComboBox5Change(vcl::TObject* Sender);
    void Edit6Change(vcl::TObject* Sender);
    void ComboBox7Change(vcl::TObject* Sender);
    void ComboBox7Exit(vcl::TObject* Sender);
    void Edit8Change(vcl::TObject* Sender);

    vcl::TGroupBox GroupBox1{this}, GroupBox2{this}, GroupBox3{this}, GroupBox4{this}, GroupBox5{this}, GroupBox6{this},
        GroupBox7{this}, GroupBox8{this};
    vcl::TEdit Edit1{&GroupBox1};
    vcl::TEdit Edit2{&GroupBox2};
    vcl::TEdit Edit3{&GroupBox3};
    vcl::TComboBox ComboBox4{&GroupBox4};
    vcl::TComboBox ComboBox5{&GroupBox5};
    vcl::TEdit Edit6{&GroupBox6};
    vcl::TComboBox ComboBox7{&GroupBox7};
    vcl::TEdit Edit8{&GroupBox8};
    vcl::TButton OKbtn{this};

private:
    // The control's text cleaned; a mandatory one turns yellow while empty.
    void Clean(vcl::TControl& control, bool mandatory);
};
extern vcl::LazyForm<TDivingForm> DivingForm;

}  // namespace observations
