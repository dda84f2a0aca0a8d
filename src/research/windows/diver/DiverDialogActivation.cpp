/*
 * Connects the diver dialog's activation to the controls of its dive and day pages through
 * callbacks, so that the activation can empty the pages, set stepper ranges, fill the companion
 * list or change the layout without touching a control itself. InstallActivationHooks puts all of
 * them in place at once, and they do nothing until called. The two tank pressure edits also get
 * change and exit handlers. These check at each event whether typing has been switched on, which
 * one of the hooks does by making the edits writable and disabling their steppers.
 */
#include "research/windows/diver/DiverDialogActivation.h"

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "research/forms/DivePageState.h"
#include "research/forms/TypedTankPressure.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Colors.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace research {

namespace {

// Nothing of the previous diver or dive stays visible; a choice box keeps its items, a problem or equipment box
// is yellow until it is answered.
void EmptyPages(class DivePage& dive, DayPage& day) {
    // Controls are listed one by one, not found by walking the page, so a field added to either
    // page keeps the previous diver's value until it is added to the right list here.
    dive.CheckListBoxImmPers.Clear();
    dive.LabelData.SetCaption("");
    for (vcl::TSpeedButton* b : {&dive.SpeedButtonCoefIni, &dive.SpeedButtonCoefFin, &dive.SpeedButtonPPO2})
        b->SetCaption("");
    for (vcl::TEdit* e : {&dive.Edit63, &dive.Edit64,  &dive.Edit65,  &dive.Edit66, &dive.Edit67, &dive.Edit68,
                          &dive.Edit69, &dive.Edit70,  &dive.Edit71,  &dive.Edit72, &dive.Edit73, &dive.Edit74,
                          &dive.Edit75, &dive.Edit76,  &dive.Edit78,  &dive.Edit80, &dive.Edit81, &dive.Edit82,
                          &dive.Edit86, &dive.Edit107, &dive.Edit119, &day.Edit124, &day.Edit125})
        e->SetText("");
    // Only the text is emptied. The items must survive, because this routine does not fill them
    // again.
    for (vcl::TComboBox* c :
         {&dive.ComboBoxEdit77,  &dive.ComboBoxEdit79,  &dive.ComboBoxEdit83,  &dive.ComboBoxEdit84,
          &dive.ComboBoxEdit85,  &dive.ComboBoxEdit87,  &dive.ComboBoxEdit88,  &dive.ComboBoxEdit89,
          &dive.ComboBoxEdit90,  &dive.ComboBoxEdit91,  &dive.ComboBoxEdit92,  &dive.ComboBoxEdit93,
          &dive.ComboBoxEdit94,  &dive.ComboBoxEdit95,  &dive.ComboBoxEdit120, &dive.ComboBoxEdit121,
          &dive.ComboBoxEdit122, &dive.ComboBoxEdit123, &dive.ComboBoxEdit136, &dive.ComboBoxCompagno,
          &dive.ComboBoxTipo,    &dive.ComboBoxVento,   &dive.ComboBoxMare,    &day.ComboBoxEdit126,
          &day.ComboBoxEdit127,  &day.ComboBoxEdit128,  &day.ComboBoxEdit129,  &day.ComboBoxEdit130,
          &day.ComboBoxEdit131,  &day.ComboBoxEdit132,  &day.ComboBoxEdit133,  &day.ComboBoxEdit134})
        c->SetText("");
    for (vcl::TCheckBox* b :
         {&dive.CheckBox1,  &dive.CheckBox2,  &dive.CheckBox3,  &dive.CheckBox4,  &dive.CheckBox5,  &dive.CheckBox6,
          &dive.CheckBox7,  &dive.CheckBox8,  &dive.CheckBox9,  &dive.CheckBox10, &dive.CheckBox11, &dive.CheckBox12,
          &dive.CheckBox13, &dive.CheckBox14, &dive.CheckBox15, &dive.CheckBox16, &dive.CheckBox17, &dive.CheckBox18,
          &dive.CheckBox19, &dive.CheckBox20, &dive.CheckBox21, &dive.CheckBox22}) {
        // Unchecking alone would not do: a box answered for the previous dive may have lost its
        // yellow, and it must count as unanswered again.
        b->SetChecked(false);
        b->SetColor(vcl::clYellow);
    }
    dive.MemoCommento.Lines().Clear();
    day.LabelGiorno.SetCaption("");
    // The medication names and boxes; their colours stay.
    for (vcl::TEdit* e : {&day.Edit135, &day.Edit136, &day.Edit137, &day.Edit138, &day.Edit139, &day.Edit140,
                          &day.Edit141, &day.Edit142, &day.Edit143, &day.Edit144, &day.Edit145, &day.Edit146,
                          &day.Edit147, &day.Edit148, &day.Edit149, &day.Edit150})
        e->SetText("");
    for (vcl::TCheckBox* b : {&day.CheckBox23, &day.CheckBox24, &day.CheckBox25, &day.CheckBox26, &day.CheckBox27,
                              &day.CheckBox28, &day.CheckBox29, &day.CheckBox30, &day.CheckBox31, &day.CheckBox32,
                              &day.CheckBox33, &day.CheckBox34, &day.CheckBox35, &day.CheckBox36, &day.CheckBox37})
        b->SetChecked(false);
}

// Finds the stepper for a name carried by the activation's bounds. The match is exact, including
// case, and an unknown name gives null, which the caller must test.
vcl::TUpDown* StepperNamed(class DivePage& dive, const std::string& name) {
    // Built at each call and not static, because it holds addresses inside the page passed in; a
    // static table would keep pointing at the first page after that one was gone.
    const std::pair<const char*, vcl::TUpDown*> steppers[] = {
        {"UpDownIntervallo", &dive.UpDownIntervallo},     {"UpDownOraInizio", &dive.UpDownOraInizio},
        {"UpDownDurataTotale", &dive.UpDownDurataTotale}, {"UpDownProfondita", &dive.UpDownProfondita},
        {"UpDownTempoFondo", &dive.UpDownTempoFondo},     {"UpDownTempAria", &dive.UpDownTempAria},
        {"UpDownTempAcqua", &dive.UpDownTempAcqua},       {"UpDownPressIni", &dive.UpDownPressIni},
        {"UpDownPressFin", &dive.UpDownPressFin},         {"UpDownVolume", &dive.UpDownVolume},
        {"UpDownVentilazione", &dive.UpDownVentilazione}};
    for (const auto& [n, stepper] : steppers)
        if (name == n)
            return stepper;
    return nullptr;
}

// The typed pressures act only while the activation made the edit writable and its stepper disabled.
bool Typed(const vcl::TEdit& edit, const vcl::TUpDown& stepper) {
    // Both halves are needed: a writable edit with a live stepper, or a read-only edit, is left to
    // the stepper and its text is not checked here.
    return !edit.ReadOnly() && !stepper.Enabled();
}

// Filters the text after each change. The name serves only the diagnostic message.
void TypedPressureChange(vcl::TEdit& edit, const vcl::TUpDown& stepper, const char* name) {
    if (!Typed(edit, stepper))
        return;
    try {
        const std::string kept = TypedTankPressureText(edit.Text());
        // Written back only if the filter altered it, so text that is already acceptable is not
        // replaced while the user types.
        if (kept != edit.Text())
            edit.SetText(kept);
    } catch (const std::exception&) {
        // Text that the filter cannot handle empties the field, and the exception goes no further
        // than this handler. Only diagnostic mode reports it, for instance as "Edit73Change
        // Error".
        edit.SetText("");
        if (shared::State().DiagnosticMode)
            ShowInformation(std::string(name) + "Change Error");
    }
}

// Handles leaving either pressure edit; the flag tells which. Both texts go into the check because
// the two pressures are judged against each other, but only the edit being left is recoloured and
// rewritten.
void TypedPressureExit(class DivePage& dive, bool initial) {
    vcl::TEdit& edit = initial ? dive.Edit73 : dive.Edit74;
    if (Typed(edit, initial ? dive.UpDownPressIni : dive.UpDownPressFin)) {
        const TankPressureExit result = LeaveTypedTankPressure(dive.Edit73.Text(), dive.Edit74.Text(), initial);
        // The message does not stop the exit: the edit still takes the text that the check
        // returned.
        if (result.Inconsistent)
            ShowInformation(Slots("La pressione iniziale e finale delle bombole sono incongruenti.",
                                  "Tank bar in and tank bar out is inconsistent.",
                                  "La pression initiale e finale des bouteilles sont incongruentes."));
        // Yellow marks a field still to be answered, so leaving it turns it to the normal window
        // colour. An edit with another colour keeps it.
        if (edit.Color() == vcl::clYellow)
            edit.SetColor(vcl::clWindow);
        edit.SetText(initial ? result.Initial : result.Final);
    }
    // Outside the condition on purpose of both modes: leaving the edit marks the form as modified
    // with steppers as well as with typed pressures, even if the text is unchanged.
    dive.MarkDiveFormModified();
}

}  // namespace

// Every callback below holds references to the dialog's pages, so none may be called once the
// dialog has been destroyed. Calling this again simply replaces the callbacks.
void InstallActivationHooks(TPagesDlgMod& dialog) {
    // The word class is needed: research::DivePage is also the name of a function, called further
    // down, and that function hides the type when the plain name is used.
    class DivePage& dive = dialog.Dive;
    DayPage& day = dialog.Day;
    dialog.PageHooks.EmptyForActivation = [&dive, &day] { EmptyPages(dive, day); };
    dialog.PageHooks.SetSteppers = [&dive](const std::vector<StepperBounds>& bounds) {
        for (const StepperBounds& b : bounds) {
            // Bounds name their stepper by text. A name without a match is skipped and the
            // remaining bounds are still applied.
            vcl::TUpDown* stepper = StepperNamed(dive, b.UpDown);
            if (!stepper)
                continue;
            // The range goes in before the position, so the position is set under the new limits
            // and not those of an earlier activation.
            stepper->SetMin(b.Min);
            stepper->SetMax(b.Max);
            // At 0 even where 0 lies below the range (the tank volume): the edits show nothing until a form does.
            stepper->SetPosition(0);
            stepper->SetIncrement(b.Increment);
        }
    };
    dialog.PageHooks.SetCompanionItems = [&dive](const std::vector<std::string>& items, int dropDownCount) {
        // The old companions are removed first, so each call replaces the list instead of
        // extending it.
        dive.ComboBoxCompagno.Items().Clear();
        for (const std::string& item : items)
            dive.ComboBoxCompagno.Items().Add(item);
        dive.ComboBoxCompagno.SetDropDownCount(dropDownCount);
    };
    // Makes Typed true for both edits, which brings their change and exit handlers to life. Edit
    // and stepper must change together, and nothing in this function switches them back.
    dialog.PageHooks.TypeTankPressures = [&dive] {
        dive.Edit73.SetReadOnly(false);
        dive.Edit74.SetReadOnly(false);
        dive.UpDownPressIni.SetEnabled(false);
        dive.UpDownPressFin.SetEnabled(false);
    };
    // Widens one edit and hides three labels with their three choice boxes. A braced list in a for
    // loop needs a single element type, hence the casts of label and box pointers to their common
    // base.
    dialog.PageHooks.KelOperatorLayout = [&dive] {
        dive.Edit86.SetWidth(228);
        for (vcl::TControl* c :
             {static_cast<vcl::TControl*>(&dive.Label22), static_cast<vcl::TControl*>(&dive.Label23),
              static_cast<vcl::TControl*>(&dive.Label24), static_cast<vcl::TControl*>(&dive.ComboBoxEdit87),
              static_cast<vcl::TControl*>(&dive.ComboBoxEdit88), static_cast<vcl::TControl*>(&dive.ComboBoxEdit89)})
            c->Hide();
    };
    // This callback goes into the state returned by research::DivePage(), not into the dialog's
    // hooks, so code that does not know the dialog can enable the button. It still refers to this
    // dialog's page.
    research::DivePage().EnableProfileButton = [&dive] { dive.SpeedButtonProfile.SetEnabled(true); };
    // Installed for good, whatever the mode: each event asks Typed again, so switching to typed
    // pressures later needs no new handlers.
    dive.Edit73.OnChange = [&dive](vcl::TObject*) { TypedPressureChange(dive.Edit73, dive.UpDownPressIni, "Edit73"); };
    dive.Edit74.OnChange = [&dive](vcl::TObject*) { TypedPressureChange(dive.Edit74, dive.UpDownPressFin, "Edit74"); };
    dive.Edit73.OnExit = [&dive](vcl::TObject*) { TypedPressureExit(dive, true); };
    dive.Edit74.OnExit = [&dive](vcl::TObject*) { TypedPressureExit(dive, false); };
}

}  // namespace research
