#pragma once
// The summary of a method's constants that the check shows after simulating it: how the values were computed,
// the largest errors of the iterative tensions, a table of the constants per compartment and a table of the
// no-decompression limits per stop depth, built line by line into the constants line buffer.
#include <string>

#include "profile/report/LabelledValues.h"

namespace profile {

// Empties all ConstantsLines and fills them with the summary of method m (ConstantsMethod); returns the index
// of the last line of the summary. Sets the described mixture and gas of the mixture percentage on the way.
int BuildConstantsSummary(int m);

// One line of the compartment table of method m (compartment c), or its heading (mode -3) or units (mode -2).
std::string CompartmentTableLine(int m, int c, LabelMode mode);
// One line of the depth table of method m (stop number i), or its heading (mode -3) or units (mode -2).
std::string DepthTableLine(int m, int i, LabelMode mode);
// The number of stop rows of the depth table: stops 0, 1, ... down to the method's deepest table depth.
int DepthTableRowCount(int m);

}  // namespace profile
