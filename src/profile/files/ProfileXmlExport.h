#pragma once
// The ZeviVaz XML document of a profile and the end of a profile's saving: the document is written beside the
// profile, a dive-set run's intermediate .gfs goes, and the saturation-state companion is made when missing.
#include <string>
#include <vector>

namespace profile {

class Immersione;

// The neutral position text that stands for a position of the wrong length.
inline constexpr const char* NeutralPositionText = "Lat 0  0  0.00 N-Lon  0  0  0.00 E";

// The document's 72 lines (no line ends) for the first `sampleCount` samples, clamped to 0 and the record's
// count; Windows-1252 text with "&", "<" and ">" of element content escaped.
std::vector<std::string> ProfileXmlLines(const Immersione& doc, int sampleCount);
// The bytes of the file: the lines as UTF-8, each ended by CR LF, no byte-order mark.
std::string ProfileXmlBytes(const std::vector<std::string>& lines);
// The position text as the document writes it: the neutral text for one of another length, and blanks in place
// of the degree, minute and second marks when any of "*", "'" or a double quote is present.
std::string XmlPositionText(const std::string& position);

// Writes the document of `doc` named after `fileName` (extension ".xml") when the option to translate profiles
// is on, no dive-set run is going on and the name lies in a folder the program may write; during a run it
// deletes the intermediate .gfs instead. Then saves the saturation state when the ".txt" companion is missing.
void ExportProfileXml(const Immersione& doc, const std::string& fileName, int sampleCount);

}  // namespace profile
