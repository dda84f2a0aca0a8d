#pragma once
// The windows that the check of the method constants opens, reached only through these: the constant-k and the
// chart windows of this folder, and the frame's text window through the parts the frame hands over.
#include <functional>
#include <string>

namespace vcl {
class TForm;
class TRichEdit;
class TProgressBar;
}  // namespace vcl

namespace profile {

// Finds the rate constants of a non-Haldanian method: shows the constant-k window for the method being computed
// (ConstantsMethod and HaldanianK set) and returns when the user has closed it, with NonHaldanianK as its last
// drawing left it.
void ShowMethodConstantKWindow();
// Shows the chart of the method just computed (ConstantsMethod) modally, in normal state with this caption and
// hint, and returns when the user has closed it. ChartFileName is set before.
void ShowMethodConstantsChart(const std::string& caption, const std::string& hint);

// The frame's text window as the check uses it: first as a progress window, then for the summary.
struct ConstantsTextWindowParts {
    vcl::TForm* Form = nullptr;
    vcl::TRichEdit* Text = nullptr;
    vcl::TProgressBar* Progress = nullptr;
    // The default file name of the window's save command.
    std::string* SaveName = nullptr;
};
// Installed by the frame when it creates its windows; while it is missing the check shows no text window.
extern std::function<ConstantsTextWindowParts()> ConstantsTextWindow;

}  // namespace profile
