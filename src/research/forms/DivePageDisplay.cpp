// The dive form on the dive page: what ShowOnDivePage shows and what StoreFromDivePage takes back.
#include <cstdint>

#include "common/DateTexts.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "common/XmlSafeText.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/forms/DivePageFields.h"
#include "research/forms/DivePageState.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/NumberFields.h"
#include "research/records/ResearchState.h"

using namespace common;

namespace research {

DivePageState& DivePageFlags() {
    // One state shared by all callers for the life of the program. TakeDivePageContents reads its
    // stale mark and clears it.
    static DivePageState state;
    return state;
}

void ResetRebreatherValues() {
    // kNotChanged marks an entry the user has not touched; TakeDivePageContents skips such entries
    // and leaves their block slots as they are.
    research::State().Rebreather.RebreatherValues.fill(kNotChanged);
}

void FillRebreatherWindow(const ModuloImmersione& form, bool stored) {
    const auto& set = DivePage().SetRebreatherBox;
    if (!set)
        return;
    const auto& block = form.DiveDataBlock;
    if (stored && shared::State().OptionFlags.RebreatherFeature) {
        // Boxes 1 to 9 show slots 46 to 54, so box 4 is slot 49, the circuit. TakeDivePageContents
        // writes back by the same offsets; the two must be changed together.
        for (int box = 1; box <= 9; ++box)
            set(box, block[static_cast<std::size_t>(45 + box)]);
        const std::string& circuit = block[49];
        // The circuit decides which slots boxes 10 and up stand for: slots 55 to 60 for SCR, slots
        // 61 to 65 for CCR. CCR has one value fewer, so box 15 is emptied to remove what an
        // earlier dive left there.
        if (circuit.find("SCR") != std::string::npos) {
            for (int box = 10; box <= 15; ++box)
                set(box, block[static_cast<std::size_t>(45 + box)]);
        } else if (circuit.find("CCR") != std::string::npos) {
            for (int box = 10; box <= 14; ++box)
                set(box, block[static_cast<std::size_t>(51 + box)]);
            set(15, "");
        }
    }
    set(10, form.values[17]);
    set(11, form.values[19]);
}

bool StaffOperator() {
    const std::string& code = State().OperatorCode;
    // The length test comes with the prefix: a code that is "KEL " followed by fewer than four
    // characters does not count.
    return code.size() >= 8 && code.compare(0, 4, "KEL ") == 0;
}

DivePageHooks& DivePage() {
    static DivePageHooks hooks;
    return hooks;
}

bool MixShowsPpo2(const std::string& mix) {
    // Only the beginning is compared, with case, so "Aria" followed by more text also hides the
    // value. An empty mix matches neither word and answers true.
    return mix.compare(0, 4, "Aria") != 0 && mix.compare(0, 3, "Air") != 0;
}

namespace {

// The fields driven by a stepper, in field order.
constexpr int kStepperFields[] = {4, 5, 7, 9, 10, 11, 12, 13, 14, 15, 16};
// The confirmable edits (bottom time, initial and final pressure, tank volume): their fields and block slots.
constexpr int kConfirmFields[] = {10, 13, 14, 15};
// Paired by index with kConfirmFields: field 10 with slot 16, 13 with 17, 14 with 18 and 15 with
// 19. The Unconfirmed flags of the view and of the page contents use the same index, so the order
// must stay equal in all of them.
constexpr int kConfirmSlots[] = {16, 17, 18, 19};

// Caption, ": ", value, then the caption's hint part from "|".
std::string LocationHint(const std::string& caption, const std::string& value) {
    // A VCL hint has its short text before the bar and its long text after it, so the value goes
    // before the bar. "Place|Help" with "Elba" becomes "Place: Elba|Help".
    const std::size_t bar = caption.find('|');
    if (bar == std::string::npos)
        return caption + ": " + value;
    return caption.substr(0, bar) + ": " + value + caption.substr(bar);
}

bool DivePageShowing() {
    // The hook is tested first because calling an unset std::function throws; without a window the
    // page counts as not showing.
    return DivePage().DivePageShowing && DivePage().DivePageShowing();
}

}  // namespace

// Builds everything the page shows without touching a window. The form is not const because
// stepper values that cannot be read are replaced in the record itself. A non-empty value 0 marks
// a dive carried out and decides between the two branches below.
DivePageView DivePageViewOf(ModuloImmersione& form) {
    RecordValues& v = form.values;
    DivePageView view;
    view.Title = Pick({"Immersione programmata per il giorno ", "Dive planned for the day ",
                       "Plongée programmée pour la journée "}) +
                 v[2];
    // A date damaged on disk gives no long date rather than the platform's conversion error.
    const std::string date = v[1].substr(0, 10);
    // Day 0 stands for "no valid date" and leaves the long date out of the hint, while the rest of
    // the hint is still built.
    const int day = HoldsKind(FieldKind::YearFirstDate, date) ? DateTextToDayNumber(date) : 0;
    view.ListHint = (day > 0 ? DayNumberToDateText(static_cast<std::uint32_t>(day), 3) : std::string()) + " " + v[2];
    if (!v[26].empty())
        view.ListHint += " " + v[26];
    if (!v[20].empty())
        view.ListHint += " (" + v[20] + ")";
    view.StaffLayout = StaffOperator();
    const bool carriedOut = !v[0].empty();
    DiverState& diver = State().Diver;
    if (carriedOut) {
        view.Panel3Visible = !view.StaffLayout;
        const std::string dayFormNote =
            Pick({" (una scheda giornaliera non è stata ancora convalidata)", " (a daily log still was not confirmed)",
                  " (une fiche journalière n'a pas été encore validée)"});
        const std::string caption = diver.DiverCaptionHead + diver.DiverCaptionTail;
        // In survey project mode the buttons are left as they are while the caption still carries
        // the note about an unconfirmed daily log. The note is searched in the current language,
        // so it must match the text that was put into the caption.
        const bool keep =
            shared::State().OptionFlags.SurveyProjectMode && caption.find(dayFormNote) != std::string::npos;
        view.CompanionButtons = keep ? ButtonChange::Keep : ButtonChange::Show;
        view.RebreatherButtonVisible = v[32] == "Rebreather";
    } else {
        view.CompanionButtons = ButtonChange::Hide;
        // The note is set even when it is empty, which makes ShowOnDivePage clear the caption's
        // tail. For a dive carried out it is not set here, and the caption is then left alone.
        view.CaptionNote = form.CheckedOnReading && DivePageShowing()
                               ? Pick({" (convalidabili col click sulla casella di controllo)",
                                       " (that they confirm with a click on the check box)",
                                       " (qui l'on peut valider avec un click sur la case de contrôle)"})
                               : std::string();
    }
    // A named diving centre brings the panel back even where the staff layout has just hidden it.
    if (!view.Panel3Visible && !DiverEntry().DivingCentreName.empty())
        view.Panel3Visible = true;
    view.Validated = carriedOut;
    // This must run before the texts are copied below, so that the page shows the replacement. For
    // example "12,5" in field 9 has four characters instead of five, gives no position and becomes
    // "000,0".
    for (int field : kStepperFields) {
        const auto position = StepperPositionOf(field, v[field]);
        if (position || field == 15)
            view.StepperPositions[static_cast<std::size_t>(field)] = position.value_or(0);
        else
            v[field] = StepperZeroText(field);
    }
    for (int field = 3; field < kDivePageFieldCount; ++field)
        view.Texts[static_cast<std::size_t>(field)] = v[field];
    // An empty slot means that the value has never been confirmed; TakeDivePageContents fills it
    // when the mark is gone.
    for (int i = 0; i < 4; ++i)
        view.Unconfirmed[static_cast<std::size_t>(i)] =
            form.DiveDataBlock[static_cast<std::size_t>(kConfirmSlots[i])].empty();
    view.Ppo2Visible = MixShowsPpo2(v[17]);
    view.LocalityHint = LocationHint(form.captions[20], v[20]);
    view.PointHint = LocationHint(form.captions[26], v[26]);
    view.TimeZoneText = TimeZoneBoxText(form.DiveDataBlock[69]);
    return view;
}

void ModuloImmersione::ShowOnDivePage() {
    const DivePageView view = DivePageViewOf(*this);
    // Tests whether a note was set, not whether it has text. The tail is stored in the diver state
    // first, because later code reads the caption from there, with or without a window.
    if (view.CaptionNote) {
        DiverState& diver = State().Diver;
        diver.DiverCaptionTail = *view.CaptionNote;
        const std::string caption = diver.DiverCaptionHead + diver.DiverCaptionTail;
        if (DiverDialog().SetCaption)
            DiverDialog().SetCaption(caption);
        else
            NoWindowInstalled("TPagesDlgMod.Caption " + caption);
    }
    ShowValidationMark();
    if (DivePage().Show)
        DivePage().Show(view);
    else
        NoWindowInstalled("TPagesDlgMod.ShowDiveForm " + values[1]);
}

// Moves the page's values into the record and the data block in memory and writes the block. It
// answers false when the water temperature, value 12, is empty; the values in memory are already
// replaced by then, but the block has not been written.
bool TakeDivePageContents(ModuloImmersione& form, const DivePageContents& page) {
    RecordValues& v = form.values;
    auto& block = form.DiveDataBlock;
    // A confirmable edit without its yellow mark confirms the stored value, once, before the edit's text
    // replaces it.
    for (int i = 0; i < 4; ++i) {
        // If the stored initial pressure is 200 and the edit now says 210 without its mark, slot
        // 17 receives 200 and value 13 becomes 210 afterwards. A filled slot is never overwritten
        // here, so the first confirmed value stays.
        auto& slot = block[static_cast<std::size_t>(kConfirmSlots[i])];
        if (!page.Unconfirmed[static_cast<std::size_t>(i)] && slot.empty()) {
            slot = v[kConfirmFields[i]];
            form.DataBlockChanged = true;
        }
    }
    for (int field = 3; field <= 63; ++field)
        v[field] = page.Texts[static_cast<std::size_t>(field)];
    if (DivePage().ShowPpo2)
        DivePage().ShowPpo2(MixShowsPpo2(v[17]));
    block[69] = TimeZoneSlotFromBox(page.TimeZoneText);
    // The time zone slot is written without comparing it with the old one, so the block counts as
    // changed on every call.
    form.DataBlockChanged = true;
    // The conversion comes before the cut, so the limit of 255 applies to the converted text and
    // not to what the user typed.
    v[64] = MakeXmlSafeText(page.Texts[64]);
    if (v[64].size() > 255)
        v[64].resize(255);
    for (int field = 65; field <= 68; ++field)
        v[field] = page.Texts[static_cast<std::size_t>(field)];
    DivePageState& flags = DivePageFlags();
    // The flag is lowered once the two values are cleared, so a coefficient stored later is not
    // wiped by the next call.
    if (flags.ResidualCoefficientStale) {
        v[69].clear();
        v[70].clear();
        flags.ResidualCoefficientStale = false;
    }
    // The rebreather window's changes: entries 1 to 9 always, 10 to 15 by the circuit its box 4 shows.
    auto& reb = research::State().Rebreather.RebreatherValues;
    // Copies one entry, counted from 1, into its block slot and shows it in the window. It returns
    // true only when the entry held a change, which the circuit entry below relies on.
    auto take = [&](int entry, int slot) {
        const std::string& text = reb[static_cast<std::size_t>(entry - 1)];
        if (text == kNotChanged)
            return false;
        block[static_cast<std::size_t>(slot)] = text;
        form.DataBlockChanged = true;
        if (DivePage().SetRebreatherBox)
            DivePage().SetRebreatherBox(entry, text);
        return true;
    };
    for (int entry = 1; entry <= 3; ++entry)
        take(entry, 45 + entry);
    // The circuit comes from the window, or from the stored slot when no hook is set. A change in
    // entry 4 overrides both.
    std::string circuit = DivePage().RebreatherCircuit ? DivePage().RebreatherCircuit() : block[49];
    if (take(4, 49)) {
        circuit = block[49];
        const bool semiClosed = circuit.find("SCR") != std::string::npos;
        // A new circuit empties the slots of the other one: SCR clears 61 to 65, CCR clears 55 to
        // 60. This happens before entries 10 to 15 are taken, and those go into the range that was
        // not cleared.
        const int first = semiClosed ? 61 : 55, last = semiClosed ? 65 : 60;
        if (semiClosed || circuit.find("CCR") != std::string::npos)
            for (int slot = first; slot <= last; ++slot)
                block[static_cast<std::size_t>(slot)].clear();
    }
    for (int entry = 5; entry <= 9; ++entry)
        take(entry, 45 + entry);
    if (circuit.find("SCR") != std::string::npos) {
        for (int entry = 10; entry <= 15; ++entry)
            take(entry, 45 + entry);
    } else if (circuit.find("CCR") != std::string::npos) {
        for (int entry = 10; entry <= 14; ++entry)
            take(entry, 51 + entry);
    }
    if (form.DataBlockChanged) {
        // The water temperature is checked before the block is written, so that a refused store leaves the block
        // and the record in step.
        if (v[12].empty())
            return false;
        form.SaveDataBlock();
    }
    if (v[85].size() > 255)
        v[85].resize(255);
    form.SplitLocation();
    return !v[12].empty();
}

void ModuloImmersione::StoreFromDivePage() {
    if (!DivePage().Read) {
        NoWindowInstalled("TPagesDlgMod.ReadDiveForm " + values[1]);
        return;
    }
    // A refusal returns before anything is saved and before the rebreather entries are reset, so
    // they are still there when the user confirms again.
    if (!TakeDivePageContents(*this, DivePage().Read())) {
        ShowInformation(
            Slots("Premi il pulsante \"OK\" in questa finestra e poi nella finestra sottostante per "
                  "completare la registrazione dei dati.",
                  "You press the button \"OK\" in this window and then in the below window in order to "
                  "complete the recording of the data.",
                  "Cliquer sur \"OK\" dans cette fenetre et ensuite dans la fenetre successive afin de "
                  "terminer l’enregistrement des données."));
        return;
    }
    Save();
    SaveDataBlock();
    // The rebreather window's choices were handed over to this dive; none may reach another.
    ResetRebreatherValues();
}

}  // namespace research
