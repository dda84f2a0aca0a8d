/*
 * Holds the window's global pointer, null until other code sets it, and methods that only log
 * their name and arguments through PlaceholderCall, without loading or drawing anything.
 */
#include "import/DL7Form.h"

#include "common/Placeholders.h"
#include "vcl/SysUtils.h"

TDL7Form* DL7Form = nullptr;

TDL7Form::TDL7Form() {
    SetName("DL7Form");
}

void TDL7Form::LoadProfile(const std::string& FileName) {
    PlaceholderCall("TDL7Form.LoadProfile " + FileName);
}

void TDL7Form::PlaceProfileGraph(int Left, int Top, int Width, int Height, bool Centre) {
    PlaceholderCall("TDL7Form.PlaceProfileGraph " + vcl::IntToStr(Left) + " " + vcl::IntToStr(Top) + " " +
                    vcl::IntToStr(Width) + " " + vcl::IntToStr(Height) + (Centre ? " centred" : " placed"));
}
