#pragma once
// The rewrite of a DL7 file after the Doppler rows of one of its dives were edited: the file is read again and
// only that dive's DOP and DP1 to DP8 lines change; every other line, sample blocks included, stays byte for
// byte. The first change of a file in place keeps its earlier content as ".bkp" beside it. Scrambled lines are
// read through the DL7 line unscrambler; the new lines are written plain, which every reader takes as they are.
#include <string>
#include <vector>

#include "dl7/ImportStaging.h"

namespace dl7 {

// A text as a DL7 field may hold it: field, component, repetition and subcomponent marks and line ends become
// blanks, so that what is written reads back as the one field it was meant to be.
std::string Dl7FieldText(const std::string& text);

// The DOP and DP lines of staged dive `diveIndex`, as the staging area holds them. The DOP sequence numbers
// follow the dive's trailer (the staging area keeps that change); a DP row with nothing in it gives no line.
std::vector<std::string> DopplerLines(StagedDive& dive);

// Writes the Doppler rows and comment of dive `diveIndex` (0-based) of `staging` into `fileName`. Refused, with
// a message and the file untouched, when the file holds more dives than were staged, when the dive's sample
// block is not where the staging area found it, or when the backup or the save fails. A missing file is left
// alone without a message. dl7::State().ImportArea.Dl7FileBeingRewritten names the file while this runs.
bool RewriteDl7Export(const std::string& fileName, int diveIndex, ImportStaging& staging);

}  // namespace dl7
