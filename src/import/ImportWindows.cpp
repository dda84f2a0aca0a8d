/*
 * Gives the import windows their names and logs the calls made on them instead of doing the work.
 * The global window pointers start null, so a caller must wait until they are assigned.
 */
#include "import/ImportWindows.h"

#include "common/Placeholders.h"
#include "vcl/SysUtils.h"

TSelectForm* SelectForm = nullptr;

TSelectForm::TSelectForm() {
    SetName("SelectForm");
}

void TSelectForm::Importa1Click(vcl::TObject*) {
    PlaceholderCall("TSelectForm.Importa1Click");
}

TDL7Form* DL7Form = nullptr;

TDL7Form::TDL7Form() {
    SetName("DL7Form");
}

void TDL7Form::LoadProfile(const std::string& FileName) {
    PlaceholderCall("TDL7Form.LoadProfile " + FileName);
}

void TDL7Form::PlaceProfileGraph(int Left, int Top, int Width, int Height, bool Centre) {
    // Called with 10, 20, 300, 200 and true, this logs "TDL7Form.PlaceProfileGraph 10 20 300 200
    // centred".
    PlaceholderCall("TDL7Form.PlaceProfileGraph " + vcl::IntToStr(Left) + " " + vcl::IntToStr(Top) + " " +
                    vcl::IntToStr(Width) + " " + vcl::IntToStr(Height) + (Centre ? " centred" : " placed"));
}

TGraficFormDL7* GraficFormDL7 = nullptr;

TGraficFormDL7::TGraficFormDL7() {
    SetName("GraficFormDL7");
    // Connects the close event to the method; without it closing the window would log nothing.
    OnClose = [this](vcl::TObject* Sender, vcl::TCloseAction& Action) { FormClose(Sender, Action); };
}

void TGraficFormDL7::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    PlaceholderCall("TGraficFormDL7.FormClose");
}
