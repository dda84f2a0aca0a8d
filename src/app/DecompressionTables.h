#pragma once
// The frame's Tables command: the air decompression tables the program compares profiles with, one report per
// table in the text viewer.

namespace app {

class TMainForm;

// Asks whether to verify the decompression tables and, on OK, shows the report of every table flagged for it,
// one after the other, each modally in the text viewer.
void ShowDecompressionTables(TMainForm* Form);

}  // namespace app
