/*
 * Turns a memory log's bytes into selection lines: the scan, run against today's day number, gives
 * the listed dives, and each becomes a text of date, time and position.
 */
#include "import/computers/MemoryLogList.h"

#include "common/DateTexts.h"
#include "common/SharedState.h"
#include "import/roads/ImportState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace imports {

const Text3 LogListerPrefix{"Imm. ", "Dive ", "Plon."};
const Text3 LogFileOpenPrefix{"Imm. ", "Dive ", "Plon "};

int TodayDayNumber() {
    // Must come first: the stamp read below could otherwise still hold an earlier day.
    NowTexts();
    return DateTextToDayNumber(shared::State().DateTimeTexts.FileNameStamp);
}

std::string LogListLine(const LogDiveHead& head, int listPosition, const std::string& prefix) {
    const std::string date =
        DayNumberToDateParts(static_cast<std::uint32_t>(LogDayNumberBase + head.DiveDate)).PartSlashDate;
    // DiveTime counts minutes, each 6000 hundredths of a second: 630 gives 3780000, which reads
    // 10:30.
    const std::string time = HundredthsToTimeText(static_cast<std::int64_t>(head.DiveTime) * 6000).substr(0, 5);
    return date + " " + time + "  " + prefix + vcl::IntToStr(listPosition);
}

MemoryLogListing ListMemoryLog(std::string_view bytes, const Text3& prefix) {
    const MemoryLogScan scan = ScanMemoryLog(bytes, TodayDayNumber(), FileState());
    MemoryLogListing listing;
    listing.Accepted = scan.Accepted;
    State().ImportFileAccepted = scan.Accepted;
    const std::string word = Pick(prefix);
    // Numbers follow the place in Listed, from 1, so they run without gaps.
    for (std::size_t i = 0; i < scan.Listed.size(); ++i)
        listing.Lines.push_back(LogListLine(scan.Listed[i].Head, static_cast<int>(i) + 1, word));
    return listing;
}

}  // namespace imports
