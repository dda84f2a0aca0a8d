/*
 * Connects the diver dialog and the session window to windows of other layers through replaceable
 * callbacks. The personal pages call these to choose a stored diver and to show, read, fill and
 * recolour the diving centres' dialog, whose controls are reached through one ordered list. The
 * callbacks test their forms when called, so installing does not depend on the forms existing yet.
 */
#include "app/DiverDialogWiring.h"

#include <string>
#include <vector>

#include "observations/Chooser.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/DivingForm.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/Subacqueo.h"
#include "research/planning/DiverSelection.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PersonalPages.h"
#include "vcl/Colors.h"

using namespace research;
using namespace observations;

namespace app {

namespace {

// A diver stored in an earlier session is chosen in the general chooser.
std::string ChooseStoredDiver(const std::vector<std::string>& names, const std::string& caption,
                              const std::string& hint) {
    if (!ChoiseForm)
        return {};
    TChoiseForm& chooser = *ChoiseForm;
    chooser.ComboBox.SetCharCase(vcl::ecUpperCase);
    chooser.ComboBox.Items().Clear();
    for (const std::string& name : names)
        chooser.ComboBox.Items().Add(name);
    chooser.SetWidth(450);
    // (450 - 210) / 2 puts the group box 120 from the left, which centres a box 210 wide in the
    // width set above.
    chooser.GroupBox.SetLeft((450 - 210) / 2);
    chooser.SetPosition(vcl::poScreenCenter);
    chooser.Purpose = observations::ChooserPurpose::Diver;
    chooser.SetCaption(caption);
    chooser.SetHint(hint);
    chooser.ComboBox.SetText("");
    chooser.ShowModal();
    // The choice comes back through the chooser's shared state, not from the form, so it is read
    // after the modal call has returned.
    return observations::Chooser().ChoiceResult;
}

// The diving centres' fields 119 to 126 are the texts of TDivingForm's eight controls, in this order.
std::vector<vcl::TControl*> DivingCentreControls() {
    // Without the form the list is empty, and the loops that read, fill and recolour then do
    // nothing.
    if (!DivingForm)
        return {};
    return {&DivingForm->Edit1,     &DivingForm->Edit2, &DivingForm->Edit3,     &DivingForm->ComboBox4,
            &DivingForm->ComboBox5, &DivingForm->Edit6, &DivingForm->ComboBox7, &DivingForm->Edit8};
}

// Control i holds field 119 + i: Edit1 is 119, ComboBox4 is 122 and Edit8 is 126. Reordering the
// list above would move texts between fields.
constexpr std::size_t kFirstDivingCentreField = 119;

}  // namespace

bool CurrentDiverRecordAvailable() {
    // The folder test stands first, so the stored-diver test runs only with a session open.
    return !research::OpenSessionNames().Folder.empty() && research::CurrentDiverIsStored();
}

void InstallDiverDialogWiring() {
    InstallDiverDialogHooks();
    research::GroupServices().RefreshDiverList = [] {
        if (SubForm)
            SubForm->RefreshDiverList();
    };
    PersonalPagesWindows& windows = PersonalWindows();
    windows.ChooseStoredDiver = ChooseStoredDiver;
    windows.ShowDivingCentre = [] {
        if (DivingForm)
            DivingForm->ShowModal();
    };
    windows.ReadDivingCentre = [](research::DiverPageTexts& texts) {
        const std::vector<vcl::TControl*> controls = DivingCentreControls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            texts[kFirstDivingCentreField + i] = controls[i]->Text();
    };
    windows.FillDivingCentre = [](const research::DiverPageTexts& texts) {
        const std::vector<vcl::TControl*> controls = DivingCentreControls();
        for (std::size_t i = 0; i < controls.size(); ++i)
            controls[i]->SetCaption(texts[kFirstDivingCentreField + i]);
    };
    windows.ResetDivingCentreColours = [] {
        for (vcl::TControl* control : DivingCentreControls())
            control->SetColor(vcl::clWindow);
    };
}

void UninstallDiverDialogWiring() {
    research::DiverDialog() = research::DiverDialogHooks();
    // Only this one member is reset: the group services are not replaced as a whole, unlike the
    // two hook sets around it.
    research::GroupServices().RefreshDiverList = nullptr;
    PersonalWindows() = PersonalPagesWindows();
}

}  // namespace app
