/*
 * Logs each call and gives a simple answer: the whole seconds as text, or the flag last set for
 * dates or hours. Both flags start as true and return to true at a reset, whatever a test has set.
 */
#include "common/ServicePlaceholders.h"

#include "app/Placeholders.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

namespace {

bool dateAnswer = true;
bool hourAnswer = true;

const bool kResetRegistered = [] {
    vcl::RegisterReset([] {
        dateAnswer = true;
        hourAnswer = true;
    });
    return true;
}();

}  // namespace

std::string FormatDuration(float seconds) {
    // The cast cuts toward zero: 59.9 gives "59".
    std::string text = vcl::IntToStr(static_cast<long long>(seconds));
    PlaceholderCalls().push_back("FormatDuration " + text);
    return text;
}

bool ValidateDateChars(const std::string& text) {
    PlaceholderCalls().push_back("ValidateDateChars " + text);
    return dateAnswer;
}

bool ValidateHourChars(const std::string& text) {
    PlaceholderCalls().push_back("ValidateHourChars " + text);
    return hourAnswer;
}

void SetValidatorAnswersForTests(bool dateAccepted, bool hourAccepted) {
    dateAnswer = dateAccepted;
    hourAnswer = hourAccepted;
}
