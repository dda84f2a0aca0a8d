#pragma once
// The selection list of a memory log: one line per usable dive ("31/01/2016 10:30  Dive 3"), built from the
// scan of MemoryLogFile against today's date.
#include <string>
#include <string_view>
#include <vector>

#include "common/Language.h"
#include "import/computers/MemoryLogFile.h"

namespace imports {

// The word before a line's number: the diver dialog's lister and File-Open differ in the French one.
extern const common::Text3 LogListerPrefix;    // "Imm. " / "Dive " / "Plon."
extern const common::Text3 LogFileOpenPrefix;  // "Imm. " / "Dive " / "Plon "

// The day number of today, from the date-time texts renewed from the clock.
int TodayDayNumber();

// The dive's date dd/mm/yyyy, a blank, its start time as a duration text cut to 5 characters, two blanks,
// the prefix and the list position.
std::string LogListLine(const LogDiveHead& head, int listPosition, const std::string& prefix);

struct MemoryLogListing {
    std::vector<std::string> Lines;
    bool Accepted = false;
};

// Scans the file's bytes into FileState() against today's date (renewed first), sets the file's acceptance
// in imports::State() and gives the list lines with the current language's prefix.
MemoryLogListing ListMemoryLog(std::string_view bytes, const common::Text3& prefix);

}  // namespace imports
