// The enrolment data set's reader: any bytes as a data set in the documents folder. Unless the text names the
// root and the interface element nothing is read; otherwise a key, when there is one, is the last name, the first
// name and a birth date of digits joined by blanks, and no value of a diver with a key holds a TAB, a double quote
// or a line end (each goes between double quotes into one TAB-separated line). Cleaned values keep to 255 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "LanguageStandIn.h"
#include "research/pdfforms/EnrolmentReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const research::EnrolmentReading r = research::ReadEnrolmentText(text);
    if (!research::IsEnrolmentDataSet(text)) {
        FUZZ_CHECK(r.Result == research::EnrolmentReading::Outcome::NotADataSet);
        FUZZ_CHECK(r.DiverKey.empty());
        return 0;
    }
    FUZZ_CHECK(r.Result == research::EnrolmentReading::Outcome::Read);
    // Positions taken as read (cleaned to 255 bytes, a "_" in front at most) or fixed texts.
    for (int p : {4, 5, 7, 8, 9, 11, 13, 14, 16, 17, 18, 20, 22, 23, 24, 25, 26, 30, 32, 89, 120, 122, 123, 127})
        FUZZ_CHECK(r.Values[static_cast<std::size_t>(p - 1)].size() <= 256);
    if (r.DiverKey.empty())
        return 0;
    FUZZ_CHECK(r.DiverKey == r.Values[6] + " " + r.Values[7] + " " + r.BirthDateKey);
    FUZZ_CHECK(r.BirthDateKey.size() == 10);
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        FUZZ_CHECK(r.BirthDateKey[i] >= '0' && r.BirthDateKey[i] <= '9');
    for (const std::string& value : r.Values)
        FUZZ_CHECK(value.find_first_of("\t\"\r\n") == std::string::npos);
    return 0;
}
