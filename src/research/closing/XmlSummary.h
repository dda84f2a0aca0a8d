#pragma once
// The session's XML summary "Riepilogo dati delle immersioni xml.txt": one record of 81 lines for each exported dive,
// the dive's identifier, the diver's personal data, the dive form's values, the day form's answers, the Doppler
// files, the operator and the diver's key, with element names in the language of the interface. A fragment
// without declaration or root, in ANSI bytes; the closing merges it into the station's dive register.
#include <array>
#include <string>
#include <vector>

#include "research/records/RecordLine.h"

namespace research {

inline constexpr int kXmlSummaryRecordLines = 81;
// The day texts a dive carries: platform, boat name, environment, programme, purpose, dive plan, tables used,
// rented equipment, services requested, additional notes.
using DayTexts = std::array<std::string, 10>;

// What a record takes of the diver.
struct XmlSummaryDiver {
    RecordValues Values{};
    std::string BirthDate;  // yyyy-mm-dd
    std::string DiverKey;
};

// The element name of record row `row` (1 to 81) in the language (0 Italian, 1 English, 2 French).
std::string XmlSummaryElementName(int row, int language);
// The dive line (the quoted key, TAB, the dive form's record line) cut into its fields, each unquoted: field 0
// the key, field n dive value n-1. At most 127 fields; further ones are dropped.
std::vector<std::string> XmlSummaryFields(const std::string& diveLine);
// The identifier: date "T" start time ":00 ", latitude, longitude and key.
std::string XmlSummaryIdentifier(const std::vector<std::string>& fields);
// The 81 lines of one dive's record, in the language of LanguageIndex; `dopplerFiles` is written as it is given.
std::vector<std::string> XmlSummaryRecord(const std::string& diveLine, const DayTexts& day,
                                          const XmlSummaryDiver& diver, const std::string& dopplerFiles);
// The records of a diver's exported dives, one after the other; only the first lists his Doppler files.
std::vector<std::string> XmlSummaryRecords(const std::vector<std::string>& diveLines, const std::vector<DayTexts>& days,
                                           const XmlSummaryDiver& diver, std::string dopplerFiles);
// Appends those records to the summary file; nothing when the file does not exist. Inside an open summary batch
// (SummaryFiles.h) they join the batch's copy of the file, written with the batch; with none open the file is read
// and written back whole at once. False when the file could not be read or written.
bool AppendXmlSummary(const std::string& path, const std::vector<std::string>& diveLines,
                      const std::vector<DayTexts>& days, const XmlSummaryDiver& diver, std::string dopplerFiles);

}  // namespace research
