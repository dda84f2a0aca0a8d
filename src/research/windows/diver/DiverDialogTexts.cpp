/*
 * Puts a table of three-language texts onto a tree of controls by name, and records the entries
 * that become translation rows. ApplyDialogTexts first indexes the controls and popup-menu items
 * under the root, then walks the entries in order, picks each target by the entry's kind and
 * collects the names it could not serve. Rows can also be recorded alone, without controls. Both
 * paths call Slots and then AddTranslationRow for a recording entry, so the rows come out in the
 * same order either way.
 */
#include "research/windows/diver/DiverDialogTexts.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/Controls.h"
#include "vcl/ListControls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

using namespace common;

namespace research {

namespace {

// The controls and popup-menu items under a root, by name. Popup menus are reached through the controls they
// are attached to, the way a right click reaches them.
struct NamedTargets {
    // The pointers are borrowed from the live tree, so an index is good only while those controls
    // and menus exist. emplace keeps the entry already there: of two controls with one name, the
    // first met, parent before child, gets the texts.
    std::unordered_map<std::string, vcl::TControl*> Controls;
    std::unordered_map<std::string, vcl::TMenuItem*> MenuItems;

    explicit NamedTargets(vcl::TControl& root) { AddControl(root); }

private:
    // A menu attached to several controls is walked once.
    std::unordered_set<const vcl::TPopupMenu*> menusSeen_;

    void AddControl(vcl::TControl& control) {
        if (!control.Name().empty())
            Controls.emplace(control.Name(), &control);
        if (vcl::TPopupMenu* menu = control.PopupMenu(); menu && menusSeen_.insert(menu).second)
            AddMenuItems(menu->Items());
        for (vcl::TControl* child : control.Controls())
            AddControl(*child);
    }

    void AddMenuItems(vcl::TMenuItem& item) {
        for (int i = 0; i < item.Count(); ++i) {
            vcl::TMenuItem* sub = item.Item(i);
            if (!sub->Name().empty())
                MenuItems.emplace(sub->Name(), sub);
            AddMenuItems(*sub);
        }
    }
};

// A null control gives null, since dynamic_cast passes a null pointer through, so the caller may
// ask before it checks that the control was found.
vcl::TStrings* ItemsOf(vcl::TControl* control) {
    if (auto* combo = dynamic_cast<vcl::TComboBox*>(control))
        return &combo->Items();
    if (auto* list = dynamic_cast<vcl::TListBox*>(control))
        return &list->Items();
    if (auto* group = dynamic_cast<vcl::TRadioGroup*>(control))
        return &group->Items();
    return nullptr;
}

void NoteMissing(std::vector<std::string>& missing, const std::string& name) {
    if (std::find(missing.begin(), missing.end(), name) == missing.end())
        missing.push_back(name);
}

}  // namespace

std::vector<std::string> ApplyDialogTexts(vcl::TControl& root, const std::vector<DialogText>& texts, int language,
                                          bool recordRows) {
    const NamedTargets targets(root);
    std::unordered_set<std::string> listsBegun;
    std::vector<std::string> missing;
    for (const DialogText& entry : texts) {
        const std::string shown = entry.Text.In(language);
        // Called for its effect, not its result: AddTranslationRow takes no argument, so the
        // entry's texts must have gone through here first.
        Slots(entry.Text);
        switch (entry.Kind) {
            case DialogTextKind::MenuCaption:
            case DialogTextKind::MenuHint: {
                const auto found = targets.MenuItems.find(entry.Control);
                if (found == targets.MenuItems.end())
                    NoteMissing(missing, entry.Control);
                else if (entry.Kind == DialogTextKind::MenuCaption)
                    found->second->SetCaption(shown);
                else
                    found->second->SetHint(shown);
                break;
            }
            case DialogTextKind::Row:
                break;
            default: {
                const auto found = targets.Controls.find(entry.Control);
                vcl::TControl* control = found == targets.Controls.end() ? nullptr : found->second;
                vcl::TStrings* items = ItemsOf(control);
                if (!control ||
                    ((entry.Kind == DialogTextKind::Item || entry.Kind == DialogTextKind::Replacement) && !items)) {
                    NoteMissing(missing, entry.Control);
                } else if (entry.Kind == DialogTextKind::Caption) {
                    control->SetCaption(shown);
                } else if (entry.Kind == DialogTextKind::Hint) {
                    control->SetHint(shown);
                } else if (entry.Kind == DialogTextKind::Item) {
                    // The items a list is designed with give way to the three-language ones.
                    if (listsBegun.insert(entry.Control).second)
                        items->Clear();
                    // With three Item entries for one list, the first clears it and adds, and the
                    // other two only add. listsBegun lives for one call, so applying the table
                    // again rebuilds the list instead of doubling it.
                    items->Add(shown);
                } else if (entry.Position >= 0 && entry.Position < items->Count()) {
                    items->Put(entry.Position, shown);
                } else {
                    // In a list of four items positions 0 to 3 are replaced, while 4, or the
                    // default -1, is reported with its number, as in "Name[4]".
                    NoteMissing(missing, entry.Control + "[" + std::to_string(entry.Position) + "]");
                }
            }
        }
        // The row goes in whether or not its control exists: the rows' order must not depend on the controls.
        if (recordRows && entry.RecordsRow)
            AddTranslationRow();
    }
    return missing;
}

// The filter and the order must stay the same as in ApplyDialogTexts, or the row numbers would
// differ between the two.
void RecordDialogTranslationRows(const std::vector<DialogText>& texts) {
    for (const DialogText& entry : texts) {
        if (!entry.RecordsRow)
            continue;
        Slots(entry.Text);
        AddTranslationRow();
    }
}

void RecordDiverDialogTranslationRows() {
    RecordDialogTranslationRows(DiverDialogTexts());
}

std::vector<std::string> ApplyDiverDialogTexts(TPagesDlgMod& dialog, int language) {
    // Its rows were recorded at start.
    return ApplyDialogTexts(dialog, DiverDialogTexts(), language, false);
}

// recordRows keeps its default of true here, so an activation entry marked RecordsRow adds its row
// on each call.
std::vector<std::string> ApplyDiverDialogActivationTexts(TPagesDlgMod& dialog, int language) {
    return ApplyDialogTexts(dialog, DiverDialogActivationTexts(), language);
}

}  // namespace research
