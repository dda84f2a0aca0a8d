#pragma once
// The dive page of the diver dialog (its fourth page) as the dive form sees it: the main-window state of the
// page, what ShowOnDivePage puts on it (DivePageView) and what StoreFromDivePage reads back
// (DivePageContents). The page installs the hooks; unset, showing logs its call and storing reads nothing, so a
// dive form built without the window (a test, a walk over a diver's dives) keeps its data.
#include <array>
#include <functional>
#include <optional>
#include <string>

namespace research {

// The text of a hand-over entry whose control was not changed since its window was opened for the dive.
inline constexpr const char* kNotChanged = "non modificato";
// The values of fields 0 to 68 the page shows; 69 to 90 have no control on it.
inline constexpr int kDivePageFieldCount = 69;

struct DivePageState {
    // True only while the page walks the dive list: changes made by the walk do not mark the page changed.
    bool DiveListWalkActive = false;
    // A control of the page changed since the shown form was loaded or confirmed.
    bool DiveFormModified = false;
    // The same two flags of the day page.
    bool DayListWalkActive = false;
    bool DayFormModified = false;
    // The surface interval was changed on the page: the next store empties fields 69 and 70.
    bool ResidualCoefficientStale = false;
};
DivePageState& DivePageFlags();
// Every rebreather entry (research::State().Rebreather.RebreatherValues) back to kNotChanged: at start, after each
// hand-over and at each dive selection, so a choice made for one dive never reaches another.
void ResetRebreatherValues();

// The operator of the research programme's staff ("KEL " and at least eight characters): the page hides the
// deep and safety stops for him and widens the point edit.
bool StaffOperator();

// The value controls of the page: the texts of fields 3 to 68 (check boxes "X" or ""), index = field.
using DivePageTexts = std::array<std::string, kDivePageFieldCount>;

// The companion buttons (Doppler, profile, survey): shown, hidden, or left as they are.
enum class ButtonChange { Keep, Show, Hide };

struct DivePageView {
    std::string Title;     // LabelData
    std::string ListHint;  // the hint of the dive list
    bool StaffLayout = false;
    bool Panel3Visible = false;
    ButtonChange CompanionButtons = ButtonChange::Keep;
    bool RebreatherButtonVisible = false;
    // The note after the dialog caption's base, when the form decides it (forms not carried out).
    std::optional<std::string> CaptionNote;
    // The check mark of the selected item: checked and disabled once validated.
    bool Validated = false;
    DivePageTexts Texts{};
    // The stepper positions of fields 4 to 16 that differ from none: nullopt keeps the stepper where it is (an
    // unreadable stored value, whose zero text then stands in Texts).
    std::array<std::optional<int>, 17> StepperPositions{};
    // Bottom time, initial and final pressure, tank volume not yet confirmed: their edits are yellow.
    std::array<bool, 4> Unconfirmed{};
    bool Ppo2Visible = false;
    std::string LocalityHint, PointHint;
    std::string TimeZoneText;
};

// What the page gives back to be stored: the texts, the time zone and which confirmable edits are still yellow.
struct DivePageContents {
    DivePageTexts Texts{};
    std::string TimeZoneText;
    std::array<bool, 4> Unconfirmed{};
};

struct DivePageHooks {
    std::function<void(const DivePageView&)> Show;
    std::function<DivePageContents()> Read;
    // Whether the dialog shows the dive page.
    std::function<bool()> DivePageShowing;
    // The ppO2 caption and button after a store, for the stored bottom mix.
    std::function<void(bool visible)> ShowPpo2;
    // A taken rebreather entry shown in its box of the rebreather window (box 1 to 15).
    std::function<void(int box, const std::string& text)> SetRebreatherBox;
    // The text of the rebreather window's circuit box (ComboBox4).
    std::function<std::string()> RebreatherCircuit;
    // The profile button again, once a changed tank volume or bottom mix reached the dive's profile.
    std::function<void()> EnableProfileButton;
};
DivePageHooks& DivePage();

// The bottom mix shows the ppO2 controls unless it begins with "Aria" or "Air".
bool MixShowsPpo2(const std::string& mix);

class ModuloImmersione;
// What ShowOnDivePage puts on the page for `form`; an unreadable stepper value becomes its zero text in the
// form (in memory only).
DivePageView DivePageViewOf(ModuloImmersione& form);
// StoreFromDivePage's work on the page's contents: the values, confirmations, time zone and rebreather entries
// taken into the form, the data block written when it changed; false (with the message) when the water
// temperature is empty and nothing else may be saved.
bool TakeDivePageContents(ModuloImmersione& form, const DivePageContents& page);
// The rebreather window's boxes set from a dive form as it is built: for a stored form its description (slots
// 46 to 54, then 55 to 60 or 61 to 65 by the circuit of box 4); for every form the first two mix boxes from the
// dive's bottom and decompression mixes (fields 17 and 19).
void FillRebreatherWindow(const ModuloImmersione& form, bool stored);

}  // namespace research
