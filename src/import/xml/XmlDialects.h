#pragma once
// The four dialect branches of the XML import. Each scans the XML buffer with ScanXmlLines and its own tag
// table, adds its list line per dive in the list pass and decodes the wanted dive in the fill pass. A branch
// returns true when it scanned to the end (the frame then makes the common end) and false when it stopped early
// after its own closing actions.
#include <functional>
#include <string>

#include "import/xml/XmlScanner.h"

namespace imports {

bool RunZeviVazBranch(const vcl::TStrings& lines, XmlScanState& state);
// `fileName` names the file read, for the SmartTrak text the second reading of the strokes offers.
bool RunDiveToStrokesBranch(const vcl::TStrings& lines, XmlScanState& state, const std::string& fileName);
// Writes the SmartTrak text of the strokes read and offers to save it as a profile (`fileName` proposes the name).
// The import windows install it; without it the second reading writes nothing.
std::function<void(const std::string& fileName)>& SmartTrakTextWriterHook();
bool RunDiveMaresBranch(const vcl::TStrings& lines, XmlScanState& state);
bool RunDiveSmartProBranch(const vcl::TStrings& lines, XmlScanState& state);

}  // namespace imports
