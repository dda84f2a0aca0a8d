/*
 * Keeps a function rather than a window pointer, so every lookup gets the window that is current
 * at that moment.
 */
#include "import/roads/SelectWindow.h"

namespace imports {

namespace {

using CurrentWindow = SelectWindow* (*)();

CurrentWindow& Slot() {
    static CurrentWindow current = nullptr;
    return current;
}

}  // namespace

SelectWindow* InstalledSelectWindow() {
    return Slot() ? Slot()() : nullptr;
}

void InstallSelectWindow(SelectWindow* (*current)()) {
    Slot() = current;
}

}  // namespace imports
