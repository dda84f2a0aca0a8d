#pragma once
// What the main window keeps of the current diver for the diver record, the diver dialog and their neighbours:
// his list entry, dive computer, validation, consent and password state, the completeness report of the diver
// loaded last, the diver dialog's two caption texts and the switches the storing of a diver reads.
#include <string>

namespace research {

struct DiverState {
    // Group number, a blank and the DiverKey of the current diver.
    std::string CurrentListEntry;
    // Value 3 of the diver loaded last.
    std::string CurrentDiverComputer;
    // Data block slot 4 of the diver loaded last is set.
    bool CurrentDiverValidated = false;
    // The current diver has not refused consent (slot 5 empty).
    bool CurrentDiverConsent = false;
    // The current diver has a personal password of his own: the privacy view is then not applied.
    bool CurrentDiverHasPassword = false;
    // The personal password window's result in choose mode: the new password's hash, kNoPersonalPassword, or
    // empty. Never the typed text.
    std::string TypedPersonalPassword;
    // The text typed in enter and re-enter mode, kept only until its user passes it to VerifyPersonalPassword
    // (which clears it); empty when nothing was typed or the window was cancelled.
    std::string EnteredPersonalPassword;
    // The personal password window is shown to choose a new password (also known as DiverEntryMode).
    bool ChoosePasswordMode = false;
    // ... or to re-enter the password kept from an earlier session (also known as PasswordRecheckMode).
    bool ReenterStoredPassword = false;
    // The window's Cancel button was used (its close box leaves it off).
    bool PasswordDialogCancelled = false;
    // The completeness report of the diver loaded last, in the current language; empty when complete.
    std::string DiverCompletenessReport;
    // The diver's folder in the shared-dives folder, or empty; and that folder, ending in a separator.
    std::string DiverSharedFolder;
    std::string SharedDivesFolder;
    // Value 126 of the diver saved last.
    std::string LastDivingSchool;
    // A last name equal to it marks a diver known by a pseudonym; set at the first activation.
    std::string PseudonymWord;
    bool DiverDialogShowing = false;
    bool ValidationDeclined = false;
    bool VCardDataChanged = false;
    // From the first confirmed group-dive planning, a diver without a sex is not stored and the program closes.
    bool GroupDivePlanningStarted = false;
    // On while the session export stores the date and end time of a diver's last dive.
    bool LastDiveStoring = false;
    bool ClosedSessionUnpacking = false;
    // The diver dialog's caption is always the head followed by the tail.
    std::string DiverCaptionHead;
    std::string DiverCaptionTail;
    // The session's creation moment, yyyymmddhhnnss, for the DL7 file header.
    std::string Dl7SessionDateTime;
    // The names of the diver's dive-computer files and Doppler recordings, each followed by a blank, and the
    // first dive-computer file's name.
    std::string ComputerFileNamesText;
    std::string FirstComputerFileName;
    std::string DopplerFileNamesText;
    // The display name and dd-mm-yyyy birth date of a stored record taken over under its full key.
    std::string StoredDiverHint;
};

}  // namespace research
