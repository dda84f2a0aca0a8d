/*
 * Each writer makes one log entry; only the first drops the separating space for an empty name.
 */
#include "profile/NewProfileWriters.h"

#include "common/Placeholders.h"

void CreaUnFileTxtSmartTrak(const std::string& fileName) {
    PlaceholderCall(fileName.empty() ? std::string("CreaUnFileTxtSmartTrak") : "CreaUnFileTxtSmartTrak " + fileName);
}

void WriteProfileXml(const std::string& fileName) {
    PlaceholderCall("WriteProfileXml " + fileName);
}
