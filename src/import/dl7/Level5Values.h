#pragma once
// The level-5 values of a chosen dive as a DL7 file states them (belt, ventilation, mouthpiece, problems,
// malfunctions, medication classes) taken into the dive form's texts, and the diver's enrolment marker: read from
// a file's staged texts, which anything may have written.
#include <string>

#include "dl7/ImportStaging.h"

namespace imports {

// Family name, given name and birth date (yyyy-mm-dd) of the file's diver, as the marker names them.
std::string DiverKey(const dl7::ImportStaging& staging);

// The marker of a diver's enrolment update in `dataFolder`: "Upd " + family name, given name and birth date
// (yyyy-mm-dd) + ".txt". Empty when the names of the file would make it leave the folder (a separator or "..").
std::string EnrolmentMarkerPath(const dl7::ImportStaging& staging, const std::string& dataFolder);

// Whether the staged file carries level-5 data from a sender whose data the program takes.
bool IsAcceptedLevel5File(const dl7::ImportStaging& staging);

// The dive's level-5 answers into the current-dive texts and the DL7 writers' dive details.
void CopyLevel5Values(const dl7::ImportStaging& staging, const dl7::StagedDive& dive);

// The date of the file's enrolment data as dd/mm/yyyy (the anamnesis change, else the file's creation).
std::string Level5FileDate(const dl7::ImportStaging& staging);

// Whether the marker's stored text (as the buffer holds the file, line end kept) says the update from the file's
// anamnesis change was made: the line end sorts before every digit, so an equal stamp is not older.
bool EnrolmentMarkerIsCurrent(const std::string& stored, const std::string& anamnesisModification);

}  // namespace imports
