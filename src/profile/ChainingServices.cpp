#include "profile/ChainingServices.h"

#include "common/Placeholders.h"

void DeleteSaturationStateFile(const std::string& profileFile) {
    PlaceholderCall("DeleteSaturationStateFile " + profileFile);
}

bool LoadSaturationState(const std::string& profileFile) {
    PlaceholderCall("LoadSaturationState " + profileFile);
    return false;
}
