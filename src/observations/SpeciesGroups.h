#pragma once
// The tree of taxonomic groups of the checklist's popup menu: submenus and leaves with their captions in the
// three languages, and for each leaf the Latin group name it filters by and the list it re-opens.
#include <string>
#include <vector>

#include "common/Language.h"

namespace observations {

struct GroupMenuItem {
    std::string Name;    // "R1P1C1"
    std::string Parent;  // empty for the tree's root "PopupSeleziona"
    common::Text3 Caption;
    std::string GroupName;  // empty for a submenu
    bool Fauna = false;     // the list a leaf re-opens: fauna, else flora

    bool IsLeaf() const { return !GroupName.empty(); }
};

// Every item in menu order: each item directly after its parent's earlier children and their subtrees.
const std::vector<GroupMenuItem>& GroupMenuItems();
const GroupMenuItem* FindGroupMenuItem(const std::string& name);

}  // namespace observations
