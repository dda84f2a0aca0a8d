#pragma once
// The reader of XML dive files: a list pass (dive index 0) lists the dives of the file, a fill pass (dive n)
// decodes dive n. Four dialects, told apart by the file's third line.
#include <string>

namespace imports {

int ImportDiveXmlFile(const std::string& fileName, const std::string& kindKey, int diveIndex);

// The dialect of the XML file read last ("ZeviVaz", "DiveMares", "DiveSmartPro", "DiveToStrokes" or "").
// Kept in FileState().ImportXmlDialect.

}  // namespace imports
