#pragma once
// The reader of XML dive files: a list pass (dive index 0) lists the dives of the file, a fill pass (dive n)
// decodes dive n. Four dialects, told apart by the file's third line.
#include <string>

namespace vcl {
class TStrings;
}

namespace imports {

// `kindKey` must be "DiveXml". Returns the dives counted: in a list pass the file's dive count, in a fill pass
// that stopped at the wanted dive its number; 0 for an unreadable, too short or unknown file.
// The dialect of the file read last ("ZeviVaz", "DiveMares", "DiveSmartPro", "DiveToStrokes" or "") is kept in
// FileState().ImportXmlDialect.
int ImportDiveXmlFile(const std::string& fileName, const std::string& kindKey, int diveIndex);

// "&amp;", "&lt;" and "&gt;" of the program's own files back to their characters.
std::string DecodeOwnXmlEntities(const std::string& value);

// The windows the imports write into, reached through these so that the readers stay free of the window layer
// (XmlImportFrame.cpp). The dive list's items and its decoded-dive text: null while the list window does
// not exist.
vcl::TStrings* SelectListLines();
vcl::TStrings* SelectTextLines();
// The main progress bar: its position 0 and maximum `lines`, and, in a list pass, shown; one step per file line
// while it can take the focus. Neither while a batch conversion runs.
void StartXmlProgress(int lines, bool listPass);
void StepXmlProgress();

// The file's bytes as program text: UTF-8 when they are valid UTF-8, else taken as Windows-1252.
std::string XmlFileText(std::string bytes);

}  // namespace imports
