#pragma once
// The selection window's command "Importa": each selected dive of a file attached to a diver becomes one of his
// dive forms; then the diver's pending import list is merged, the window closes and the fillable forms made on
// the way are offered. With no attached-file kind set (File-Open's window) it decodes each selected dive and
// asks the window to close.

namespace imports {

class TSelectForm;

void ImportSelectedDives(TSelectForm& form);
// The steps after the last dive: pending import list, closing the window, fillable forms.
void CompleteSelectedImport(TSelectForm& form);

}  // namespace imports
