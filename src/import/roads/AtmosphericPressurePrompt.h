#pragma once
// The correction of the atmospheric pressure at the start of an imported dive, offered in diagnostic mode only:
// the user sees and types bar, the program keeps kg/cm².
#include <functional>
#include <optional>
#include <string>

namespace imports {

// What the one-line text input dialog shows: its caption, its two labels and the proposed text.
struct TextLineRequest {
    std::string Caption;
    std::string Label1;
    std::string Label2;
    std::string Text;
};
// Shows the dialog modally and gives the text as the user left it, or nothing when the dialog is gone. The import
// windows install it; while it is empty nothing is asked.
std::function<std::optional<std::string>(const TextLineRequest&)>& AskTextLineHook();

}  // namespace imports

// The pressure in kg/cm² to use: `pressure` unless the user, asked in diagnostic mode, typed another value in bar
// that lies strictly between 0.61 and 1.033 kg/cm².
float AskAtmosphericPressure(float pressure);
