#include "common/DialogFilters.h"

#include "common/Language.h"

namespace common {

void SetOpenDialogFilter(vcl::FileDialogSettings& OpenDialog) {
    OpenDialog.DefaultExt = "gfs|log|txt|zxl|zxu|CSV|xml";
    OpenDialog.Filter =
        Slots("Profili d'immersione (.gfs;.log;.txt;.zxl;.zxu;.CSV;.xml)|*.gfs;*.log;*.txt;*.zxl;*.zxu;*.CSV;*.xml",
              "Dive profiles (.gfs;.log;.txt;.zxl;.zxu;.CSV;.xml)|*.gfs;*.log;*.txt;*.zxl;*.zxu;*.CSV;*.xml",
              "Profils de plong\xE9"
              "e (.gfs;.log;.txt;.zxl;.zxu;.CSV;.xml)|*.gfs;*.log;*.txt;*.zxl;*.zxu;*.CSV;*.xml");
    // Options back to "hide read-only" alone: the dialogs never offer a read-only box, so of the options this
    // clears the overwrite prompt and the choice of several files, the only others they have.
    OpenDialog.OverwritePrompt = false;
    OpenDialog.AllowMultiSelect = false;
}

void SetSaveDialogFilter(vcl::FileDialogSettings& SaveDialog) {
    SaveDialog.DefaultExt = "gfs";
    SaveDialog.Filter =
        Slots("Profili d'immersione|*.gfs|Testo in formato Rich Text|*.rtf|Grafici in formato BitMap|*.bmp",
              "Profiles of dive|*.gfs|Text format Rich Text|*.rtf|Graphics format BitMap|*.bmp",
              "Profils de plong\xE9"
              "e|*.gfs|Texte au format Rich Text|*.rtf|Graphiques au fomat BitMap|*.bmp");
}

}  // namespace common
