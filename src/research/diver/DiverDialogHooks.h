#pragma once
// What a diver record asks of the windows that show a diver: the diver dialog (its pages, caption, tabs and
// password button), the diving centres' window and the survey window's researcher folder. The record says what
// to do as plain values; the windows install these hooks. Unset, each reports that no window is installed, so a
// record built without windows (a test, a loop over the session's divers) still has its data.
#include <functional>
#include <string>
#include <vector>

namespace research {

// How one control is bound to its field: its hint (the field's caption text, "caption|hint"), tab order and
// visibility; edits and combo boxes type in upper case; some get the window colour back, one is disabled.
struct ControlBinding {
    std::string Control;
    int Field = 0;
    std::string Hint;
    int TabOrder = 0;
    bool Visible = true;
    bool UpperCase = false;
    bool WindowColour = false;
    bool Disabled = false;
};

// The diver dialog's normal, non-private state: the privacy notes hidden, the data labels (and the edits of last
// name, first name and birth date) shown, then each control of pages 1 to 3 bound to its field in field order.
struct DiverDialogDressing {
    std::vector<std::string> HiddenLabels;
    std::vector<std::string> ShownControls;
    std::vector<ControlBinding> Controls;
};

struct DiverDialogHooks {
    std::function<void(const DiverDialogDressing&)> Dress;
    // TDivingForm's controls of fields 119 to 126.
    std::function<void(const std::vector<ControlBinding>&)> DressDivingCentre;
    std::function<void(const std::string& caption)> SetCaption;
    // Shows or hides the tabs of pages 2 to 6.
    std::function<void(bool visible)> ShowTabsExceptPage1;
    // Hides the personal, last-48-hours and medical data and shows the privacy notes.
    std::function<void()> HidePersonalDataForPrivacy;
    std::function<void(bool visible)> SetPasswordButtonVisible;
    // The survey window's researcher folder named after the diver key.
    std::function<void(const std::string& key)> CreateResearcherFolder;
};
DiverDialogHooks& DiverDialog();

// The dressing every diver record gives the diver dialog, with `captions` the record's caption texts.
DiverDialogDressing DiverDialogBinding(const std::vector<std::string>& captions);
// The binding of the diving centres' window (fields 119 to 126).
std::vector<ControlBinding> DivingCentreBinding(const std::vector<std::string>& captions);

}  // namespace research
