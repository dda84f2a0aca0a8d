#pragma once
// The data-collection workflow of the station: it opens (or lets the operator create) the current session,
// installs the standard lists that are missing, shows the session window and, when the operator leaves it,
// plans the next dive or offers to close the session.
namespace research {

// One run of the workflow. A run asked for while another run, the forms command or a closing is under way (a
// nested main-timer tick) does nothing.
void GestisciModuli();
// Installs "Elenco dei punti.txt" of the data folder from the program folder's standard list, else the data
// folder's, else the old data folder's "Elenco dei punti.txt" (deleted only when it was the source).
void InstallSavedSiteList();
// Moves the stored divers of an older installation (the old data folder's names list, records and password
// files) into the data folder. An old file whose copy failed stays.
void RestoreDiversData();

}  // namespace research
