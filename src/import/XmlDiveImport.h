#pragma once
// The reader of XML dive files: a list pass (dive index 0) lists the dives of the file, a fill pass (dive n)
// decodes dive n. Four dialects, told apart by the file's third line.
#include <string>

namespace imports {

// `kindKey` must be "DiveXml". Returns the dives counted: in a list pass the file's dive count, in a fill pass
// that stopped at the wanted dive its number; 0 for an unreadable, too short or unknown file.
// The dialect of the file read last ("ZeviVaz", "DiveMares", "DiveSmartPro", "DiveToStrokes" or "") is kept in
// FileState().ImportXmlDialect.
int ImportDiveXmlFile(const std::string& fileName, const std::string& kindKey, int diveIndex);

// What the dialect branches share with the frame: one step of the main progress bar per file line (not while a
// batch conversion runs, nor while the bar cannot take the focus), and "&amp;", "&lt;" and "&gt;" of the
// program's own files back to their characters.
void StepXmlProgress();
std::string DecodeOwnXmlEntities(const std::string& value);

// The file's bytes as program text: UTF-8 when they are valid UTF-8, else taken as Windows-1252.
std::string XmlFileText(const std::string& bytes);

}  // namespace imports
