#pragma once
// Stand-ins for the duration formatter and the date and hour validators until their own units exist: each logs
// its call in PlaceholderCalls and gives the least answer its callers need.
#include <string>

// Logs "FormatDuration <seconds>" and gives the whole seconds as a decimal text.
std::string FormatDuration(float seconds);

// Log "ValidateDateChars <text>" / "ValidateHourChars <text>" and accept the text unless a test said otherwise.
bool ValidateDateChars(const std::string& text);
bool ValidateHourChars(const std::string& text);
void SetValidatorAnswersForTests(bool dateAccepted, bool hourAccepted);
