// The decoder of one memory-log dive record: any bytes as the record (the first byte picks the language and
// the diagnostic mode). No read passes the record; a record either decodes whole, with all its summary lines,
// or stops short with no more; the samples stay within the arrays, their count is never negative and the maximum
// depth is the greatest of them; the clock texts keep their widths; the same bytes decode the same again.
// The date services stand in here: their unit holds its month and weekday names in Windows-1252.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "LanguageStandIn.h"
#include "common/DateTexts.h"
#include "import/computers/MemoryLogDecoder.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace common {

DateParts DayNumberToDateParts(std::uint32_t dayNumber) {
    DateParts p;
    p.PartYear = 1958 + static_cast<int>(dayNumber % 100);
    p.PartMonth = 1 + static_cast<int>(dayNumber % 12);
    p.PartDay = 1 + static_cast<int>(dayNumber % 28);
    p.PartIsoDate = vcl::Sprintf("%04d-%02d-%02d", p.PartYear, p.PartMonth, p.PartDay);
    return p;
}
std::string DayNumberToDateText(std::uint32_t dayNumber, int) {
    return vcl::IntToStr(dayNumber);
}
std::string HundredthsToTimeText(std::int64_t hundredths) {
    const std::int64_t s = hundredths / 100;
    if (s <= 0)
        return "00";
    const std::int64_t d = s / 86400, h = s / 3600 % 24, m = s / 60 % 60, sec = s % 60;
    std::string text = d ? vcl::Sprintf("%01d:", static_cast<int>(d)) : std::string();
    if (d || h)
        text += vcl::Sprintf("%02d:", static_cast<int>(h));
    return text + vcl::Sprintf("%02d:%02d", static_cast<int>(m), static_cast<int>(sec));
}
std::string FormatDateTimeLong(int year, int month, int day, int hour, int minute, int) {
    return vcl::Sprintf("%2d %d %4d %02d:%02d", day, month, year, hour, minute);
}

}  // namespace common

namespace {

struct Targets {
    std::vector<std::string> Lines;
    CurrentDiveTexts Current;
    std::array<int, 6> Start{};
    std::string Stamp;
    dl7::DiveDetailsDl7Data Details;
    DecodedDiveValues Decoded;
    ProfileSampleArrays Samples;
    DiveComputerTensions Tensions;
    MemoryLogTargets Refs{Lines, Current, Start, Stamp, Details, Decoded, Samples, Tensions};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const auto t = std::make_unique<Targets>();
    static const auto again = std::make_unique<Targets>();
    shared::State().Language.LanguageIndex = data[0] % 3;
    const MemoryLogOptions options{(data[0] & 4) != 0, 1.25f};
    // The record is copied to a buffer of its own size, so that the sanitizer sees any read past it.
    const std::vector<char> buffer(data + 1, data + size);
    const std::string_view record(buffer.data(), buffer.size());

    t->Lines.clear();
    const MemoryLogDecoding result = DecodeMemoryLogDive(record, options, t->Refs);
    if (result == MemoryLogDecoding::Complete)
        FUZZ_CHECK(t->Lines.size() == 19);
    else
        FUZZ_CHECK(t->Lines.size() <= 19);  // a record may end after its model, before its profile

    const ProfileSampleArrays& s = t->Samples;
    FUZZ_CHECK(s.SampleCount >= 0 && s.SampleCount <= ImportedSampleCapacity);
    float greatest = 0;
    for (int i = 0; i < s.SampleCount; ++i) {
        const float d = s.SampleDepths[static_cast<std::size_t>(i)];
        FUZZ_CHECK(d >= 0 && d <= 1023 * 0.15625f);
        greatest = std::max(greatest, d);
    }
    FUZZ_CHECK(s.MaxDepth == greatest);
    for (const float v : t->Tensions.Table8)
        FUZZ_CHECK(std::isfinite(v));
    for (const int n : {ImmCorStrOraEntrata, ImmCorStrOraUscita, ImmCorStrTempoTotale, ImmCorStrTempoDiFondo})
        FUZZ_CHECK(t->Current[n].size() == 5);
    FUZZ_CHECK(t->Current[ImmCorStrVolumeBomboleInLt].size() == 2);
    FUZZ_CHECK(t->Details.Text(dl7::ActivityText).size() <= 255);

    // The same bytes from other starting state give the same lines and texts.
    again->Lines.clear();
    FUZZ_CHECK(DecodeMemoryLogDive(record, options, again->Refs) == result);
    FUZZ_CHECK(again->Lines == t->Lines);
    FUZZ_CHECK(again->Current.Text == t->Current.Text);
    FUZZ_CHECK(again->Details.Text(dl7::DiveCommentText) == t->Details.Text(dl7::DiveCommentText));
    return 0;
}
