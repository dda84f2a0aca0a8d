/*
 * Names an empty window; the constructor leaves the global pointer unassigned.
 */
#include "research/PasswordDlgPersonal.h"

TPasswordDlgPersonal* PasswordDlgPersonal = nullptr;

TPasswordDlgPersonal::TPasswordDlgPersonal() {
    SetName("PasswordDlgPersonal");
}
