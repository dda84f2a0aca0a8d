#pragma once
// The four dialect branches of the XML import. Each scans the XML buffer with ScanXmlLines and its own tag
// table, adds its list line per dive in the list pass and decodes the wanted dive in the fill pass. A branch
// returns true when it scanned to the end (the frame then makes the common end) and false when it stopped early
// after its own closing actions.
#include <string>

#include "import/XmlScanner.h"

namespace imports {

bool RunZeviVazBranch(const vcl::TStrings& lines, XmlScanState& state);
// `fileName` names the file read, for the SmartTrak text the second reading of the strokes offers.
bool RunDiveToStrokesBranch(const vcl::TStrings& lines, XmlScanState& state, const std::string& fileName);
bool RunDiveMaresBranch(const vcl::TStrings& lines, XmlScanState& state);
bool RunDiveSmartProBranch(const vcl::TStrings& lines, XmlScanState& state);

}  // namespace imports
