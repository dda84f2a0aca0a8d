#pragma once
// The diver dialog's first three pages and the diving centres' window as the diver record sees them: the texts
// it shows and reads back, the colours and visibility it decides, and the state of entering a diver (accepted
// dialog, confirmed birth date, a stored record taken over, the kept password). The windows install the hooks;
// unset, showing logs its call and nothing is read back, so a record built without windows keeps its data.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/QuestionHooks.h"
#include "research/diver/DiverFields.h"

namespace research {

// One text per field: an edit's or combo box's text, "X" or "" for a check box.
using DiverPageTexts = std::array<std::string, kDiverFieldCount>;

// What the pages show of a diver.
struct DiverPagesView {
    DiverPageTexts Texts{};
    // Fields whose box is painted yellow (a missing value the paper forms need); every other box keeps its colour.
    std::vector<int> Yellow;
    // Visibility of each companion box (altitude, date of onset, medication name), by the companion's field.
    std::array<bool, kDiverFieldCount> CompanionVisible{};
    // The card number box: hidden for a diver who is not a registered user.
    bool Edit4Visible = true;
    // Boxes of last name, first name and birth date: read-only for a stored diver, typed for a new one.
    bool KeyBoxesReadOnly = true;
};

struct DiverPagesHooks {
    // Puts the texts, colours and visibility into the pages.
    std::function<void(const DiverPagesView&)> Fill;
    // The visibility pass alone, while the dialog is on the screen.
    std::function<void(const std::array<bool, kDiverFieldCount>&)> SetCompanionsVisible;
    // The pages read back.
    std::function<DiverPageTexts()> Read;
    // Shows the diver dialog modally; true when it was closed with OK.
    std::function<bool()> ShowModal;
    std::function<void(const std::string& key)> SetEdit1;
    std::function<void(bool visible)> SetUpDownSubVisible;
    // TPasswordDlgPersonal, modally, in the mode the caller set.
    std::function<void()> ShowPasswordDialog;
    // The privacy window; true only on the diver's explicit consent.
    std::function<bool()> AskPrivacyConsent;
    std::function<void(bool visible)> SetDivingButtonVisible;
    // Ticks the three altitude-exposure boxes (aircraft pressurised, land, aircraft not pressurised) as a click would.
    std::function<void(bool pressurised, bool land, bool unpressurised)> SetAltitudeBoxes;
    common::QuestionHook Ask;
    common::MessageHook Tell;
};
DiverPagesHooks& DiverPages();

struct DiverEntryState {
    // The diver dialog was closed with OK (or the caller stores the pages as if it had been).
    bool DialogAccepted = false;
    // The birth date of the new diver being entered was confirmed once; the session window clears it.
    bool BirthDateConfirmed = false;
    // A returning diver's stored record was taken over; cleared when the dialog is activated.
    bool StoredDataReused = false;
    // A returning diver's password is checked before his stored data are taken over (on from the first
    // activation of the main window).
    bool PrivacyRestricted = true;
    bool ClosedSessionEditMode = false;
    bool ClosedSessionUpdateActive = false;
    bool PrivacyConsentGiven = false;
    bool DivingButtonVisible = true;
    std::string DivingCentreName;
    // The stored hash a returning diver chose to keep, from its check to the takeover.
    std::string KeptPersonalPassword;
    // The pages stored last enrolled a diver into the session (listed him); a refused or cancelled entry
    // leaves it off, so that the caller puts nobody into a group.
    bool DiverEnrolled = false;
};
DiverEntryState& DiverEntry();

// The first three pages' texts as stored: times of eight characters cut to hh:mm, medication names cleaned.
DiverPageTexts StoredPageTexts(DiverPageTexts texts);
// A stored time of five characters shown with seconds: "12:39" gives "12-39-00".
std::string ShownTime(const std::string& value);

}  // namespace research
