#pragma once
// The gradient tables of the decompression methods ("Metodo 00.txt" ...), the summary of their largest gradients
// (".csv") and the table of vertical speeds ("Velocità.txt") of a profile, written into one folder.
#include <string>

namespace profile {

class Immersione;

// The short name of method m in the summary ("Hld1" ... "Bh16").
std::string MaxValuesMethodName(int m);

// Writes the files of `doc` into `folder` (with its trailing separator). The summary is named after
// MaxValuesFileBase and written only for the program's own DL7 data; otherwise the user is warned. A file that
// cannot be written raises vcl::Exception.
void ExportMaxValuesAndSpeeds(const Immersione& doc, const std::string& folder);

}  // namespace profile
