#include "profile/ProfileServices.h"
#include "common/SharedState.h"
#include "profile/ProfileState.h"

#include "common/Placeholders.h"
#include "profile/DiveParameters.h"

void ShowDecompressionTables(TMainForm*) {
    PlaceholderCalls().push_back("ShowDecompressionTables");
}

void AskCheckMethodConstants(TMainForm*) {
    PlaceholderCalls().push_back("AskCheckMethodConstants");
}

void ResetPreviousDive(TPreferencesForm*) {
    PlaceholderCalls().push_back("ResetPreviousDive");
    DiveParameters.PreviousGroup = '0';
    shared::State().OptionFlags.PreviousDiveSet = false;
}

void WriteTensionReports(TMainForm*, const std::string& Profile) {
    PlaceholderCall("WriteTensionReports " + Profile);
}
