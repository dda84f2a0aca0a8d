#include "profile/ChainingServices.h"

#include "common/Placeholders.h"

void DeleteSaturationStateFile(const std::string& profileFile) {
    PlaceholderCall("DeleteSaturationStateFile " + profileFile);
}

bool LoadSaturationState(const std::string& profileFile) {
    PlaceholderCall("LoadSaturationState " + profileFile);
    return false;
}

void ReadDecoModelFile(int m) {
    PlaceholderCall("ReadDecoModelFile " + std::to_string(m));
}
