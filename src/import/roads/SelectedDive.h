#pragma once
// The decoding of the dive chosen in the selection window (list position n) of the file named in the open
// dialog, by the road of its kind; its summary goes to the selection window's text.
namespace imports {

// Nothing while no file is listed. Text, DL7 and ".csv" logbooks go to the dive-log import and XML files to
// the XML import (both return 0 here); a memory log ("log"/"LOG") is decoded here and gives its dive number, a
// CSV export ("CSV") gives its decoder's result. A dive beyond its file, or a memory-log record shorter than
// its fields, is reported and gives 0, as does a file that can no longer be read.
int ShowSelectedDive(int n);

}  // namespace imports
