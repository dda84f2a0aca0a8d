#pragma once
// The diver dialog's fixed wording in Italian, English and French, kept as data: the texts its creation applies
// once (captions, popup-menu captions, a menu hint, the choice lists and their translation rows) and the texts
// every activation applies again (the labels of the dive and day pages, button captions and hints). Each text
// is applied to the control of the dialog that has its name, so a page built later picks up its texts by name.
#include <string>
#include <vector>

#include "common/Language.h"

namespace vcl {
class TControl;
}

namespace research {

class TPagesDlgMod;

enum class DialogTextKind {
    Caption,      // the Caption of a label, check box, button, group box, tab sheet or the dialog; an edit's Text
    MenuCaption,  // the Caption of a popup-menu item
    MenuHint,     // the Hint of a popup-menu item
    Item,         // appended to a choice box's items; the list is cleared before its first item
    Replacement,  // the choice box's item at Position is replaced; the list keeps its other items
    Row,          // a translation row recorded without a control
    Hint,         // the Hint of a control
};

struct DialogText {
    std::string Control;  // the control's name in the dialog; empty for a row without a control
    DialogTextKind Kind = DialogTextKind::Caption;
    common::Text3 Text;
    int Position = -1;        // the item replaced by a Replacement
    bool RecordsRow = false;  // the three texts become a row of the translation table
};

// The texts the dialog's creation applies, in the order they are applied (the order fixes the table's rows).
const std::vector<DialogText>& DiverDialogTexts();
// The texts every activation of the dialog applies, in their order.
const std::vector<DialogText>& DiverDialogActivationTexts();

// Applies `texts` in `language` (0 Italian, 1 English, 2 French) to the controls under `root` (the root
// included), finding controls and popup-menu items by name; records the rows of the entries that record one,
// whether or not their control exists, so the row numbers never depend on which controls are built. Each
// entry's three texts pass through LanguageSlots. Returns the names of the controls not found (and
// "<list>[<n>]" for a replaced item the list does not have), each once, in the order first met.
std::vector<std::string> ApplyDialogTexts(vcl::TControl& root, const std::vector<DialogText>& texts, int language,
                                          bool recordRows = true);
// Records the rows of `texts`' entries that record one, in their order, as applying them would.
void RecordDialogTranslationRows(const std::vector<DialogText>& texts);
// The diver dialog's rows. The program records them at start, after the main window's, whether or not the dialog
// is ever built: values stored in the language shown translate through them when a session is exported.
void RecordDiverDialogTranslationRows();

// The dialog's creation texts (without their rows, which start records) and its activation texts.
std::vector<std::string> ApplyDiverDialogTexts(TPagesDlgMod& dialog, int language);
std::vector<std::string> ApplyDiverDialogActivationTexts(TPagesDlgMod& dialog, int language);

}  // namespace research
