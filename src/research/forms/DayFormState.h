#pragma once
// What the main window keeps for the day forms, and what a day form asks of the day page of the diver dialog
// (the fifth page). The day page installs the hooks; unset, each reports that no window is installed, so a day form
// built without the window (a test, a walk over a diver's days) still has its data.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "research/diver/DiverDialogHooks.h"
#include "research/records/RecordLine.h"

namespace research {

struct DayFormState {
    // The day-form file the next ModuloGiorno is built for.
    std::string CurrentDayFormFile;
    // The values of the form shown last, indexed like its fields; the dive form uses the same table.
    RecordValues PreviousFormValues{};
    // Set once the answers of another day were carried into an open form; the day page clears it.
    bool DayDefaultsApplied = false;
    // On while the day form being created belongs to the first line of the diver's list of dives carried out.
    bool DayFormFromFirstDive = false;
    // Set by the readers of a filled electronic form's data; the dive import reports it and clears it.
    bool XmlFormImported = false;
    // The dive form a day form was filled from last.
    std::string CurrentDiveFormFile;
};
DayFormState& DayForms();

// A day form on the day page: fields 1 to 12 as texts, the fifteen medications as ticks and names.
struct DayPageContents {
    std::array<std::string, 13> Texts{};  // index 1 to 12; 0 unused
    std::array<bool, 15> MedicationTicked{};
    std::array<std::string, 15> MedicationNames{};
};

// What ShowOnDayPage puts on the page, decided by the day form.
struct DayPageView {
    std::string Title;                // LabelGiorno
    std::string LongDate;             // the hint of the day list
    DayPageContents Contents;         // the medication names shown only where their box is ticked
    std::array<bool, 13> Yellow{};    // the empty fields 3 to 12 are coloured
    bool TablesVisible = false;       // Label49 and ComboBoxEdit134
    bool OtherTablesVisible = false;  // Label50 and Edit135
};

struct DayPageHooks {
    // The controls of fields 0 to 42 bound to their captions, tab positions and visibility.
    std::function<void(const std::vector<ControlBinding>&)> Bind;
    // True for a validated form: the page hides its personal answers; false shows them.
    std::function<void(bool hidden)> ApplyPrivacy;
    // The tables combo box and the other-tables edit with their labels.
    std::function<void(bool tables, bool otherTables)> ShowTablesControls;
    // The check mark and enabled state of the selected day of the list; nothing when no day is selected.
    std::function<void(bool ticked, bool enabled)> SetSelectedDayItem;
    // Whether the dialog shows the day page.
    std::function<bool()> DayPageShowing;
    std::function<void(const DayPageView&)> Show;
    // The page's fields, and the emptying of its other-tables edit.
    std::function<DayPageContents()> Read;
    std::function<void()> ClearOtherTables;
};
DayPageHooks& DayPage();

}  // namespace research
