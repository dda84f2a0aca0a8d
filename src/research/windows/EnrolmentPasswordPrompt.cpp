/*
 * Borrows the personal password window for one question. The diver asked about becomes the current
 * diver and both special modes go off for one modal showing; then the earlier values return and
 * the typed text is handed over.
 */
#include "research/windows/EnrolmentPasswordPrompt.h"

#include <utility>

#include "common/Reporter.h"
#include "common/SharedState.h"
#include "research/diver/PersonalPassword.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/PasswordDlgPersonal.h"

using namespace common;

namespace research {

std::string EnterPersonalPasswordInWindow(const std::string& diverKey) {
    if (PasswordDlgPersonal == nullptr) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the personal password."));
        return std::string();
    }
    research::DiverState& diver = research::State().Diver;
    std::string& currentKey = shared::State().CurrentDiverSlots.DiverKey;
    // The window names the current diver: for the question it is the diver being imported.
    const std::string keptKey = std::exchange(currentKey, diverKey);
    // Both modes are switched off so the window asks for an existing password; their earlier
    // values return after the showing.
    const bool keptChoose = std::exchange(diver.ChoosePasswordMode, false);
    const bool keptReenter = std::exchange(diver.ReenterStoredPassword, false);
    PasswordDlgPersonal->ShowModal();
    currentKey = keptKey;
    diver.ChoosePasswordMode = keptChoose;
    diver.ReenterStoredPassword = keptReenter;
    // The text is moved out and its shared field cleared, so the password does not stay in the
    // state.
    std::string typed = std::move(diver.EnteredPersonalPassword);
    research::ClearTypedText(diver.EnteredPersonalPassword);
    if (diver.PasswordDialogCancelled)
        research::ClearTypedText(typed);
    return typed;
}

}  // namespace research
