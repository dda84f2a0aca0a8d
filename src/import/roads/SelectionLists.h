#pragma once
// The two list files the selection window reads: the pending-import list of a resumed session (one file path a
// line, the file name starting with the dive's start) and the list of a dive series ("DivesGfsSet.txt", one
// profile a line). Plain text in, plain values out.
#include <string>
#include <string_view>
#include <vector>

namespace imports {

// The dive start "dd/mm/yyyy hh:nn" that a pending-import line's file name holds at its fixed places
// (characters 1-4 year, 6-7 month, 9-10 day, 12-13 hour, 15-16 minute), "" when the name is too short.
std::string PendingDiveStart(std::string_view line);

// The dive starts of a pending-import list's lines (CR LF or LF ends), in order; a line too short is left out.
std::vector<std::string> PendingDiveStarts(std::string_view bytes);

// The lines of a list file, without their CR LF or LF ends.
std::vector<std::string> ListLines(std::string_view bytes);

// Whether a line of a dive series' list names a profile the series itself made: a file directly in the list's
// own folder, named "yyyy-mm-dd hh-nn-ss.gfs".
bool OwnSeriesProfile(std::string_view listFile, std::string_view line);

}  // namespace imports
