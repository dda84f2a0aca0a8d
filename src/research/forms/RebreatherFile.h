#pragma once
// "Rebreather.xml": the rebreather description of the dive being edited, written by the rebreather window when it
// closes. No part of the program reads it back.
#include <string>

namespace research {

// The file's text (Windows-1252) around the REB element `rebXml` (Reb::BuildRebXml): the declaration,
// "<dataroot>", the element, an empty REB element and "</dataroot>", each ending with CR LF (the element's own
// lines end with LF).
std::string RebreatherXmlText(const std::string& rebXml);
// Writes that text whole, as the UTF-8 its declaration names, as "Rebreather.xml" in `folder`, replacing the file
// there. False when it could not be written.
bool WriteRebreatherXml(const std::string& folder, const std::string& rebXml);

}  // namespace research
