#pragma once
// The reader of an enrolment data set, the XML data of the programme's fillable PDF enrolment form (written by
// the DL7 import's enrolment writer, or exported from a filled form): no XML parser, the text is taken line by
// line and each element found by its closing tag. It gives the 127 values of the diver record line it feeds,
// the diver key and the diver's download software.
#include <array>
#include <string>

namespace research {

inline constexpr int kEnrolmentRecordValues = 127;

struct EnrolmentReading {
    enum class Outcome {
        Read,         // a data set, read to its end
        NoFile,       // the file does not exist
        BufferBusy,   // the XML buffer held lines of another user
        Unreadable,   // the file could not be read
        NotADataSet,  // empty, or without the root's name or "COMPUTER_INTERFACCIA"
    };
    Outcome Result = Outcome::NotADataSet;
    // Record positions 1 to 127 at 0 to 126.
    std::array<std::string, kEnrolmentRecordValues> Values{};
    // Last name, first name and birth date (yyyy-mm-dd) joined by blanks; empty when the data set lacks a name
    // or a well-formed birth date, so that nothing is imported from it.
    std::string DiverKey;
    std::string BirthDateKey;  // yyyy-mm-dd as read, empty without a birth date
    std::string Province;
    // COMPUTER_INTERFACCIA as it stands in the file (entities decoded), empty when missing.
    std::string Software;
};

// Whether the text is an enrolment data set: it names the root ("TopmostSubform" or "topmostSubform") and
// "COMPUTER_INTERFACCIA" anywhere.
bool IsEnrolmentDataSet(const std::string& text);

// Reads the whole text of a data set (CR, LF or CR LF line ends). Result is Read or NotADataSet.
EnrolmentReading ReadEnrolmentText(const std::string& text);

// Reads the file through the program's XML buffer, which it uses only when the buffer is empty and leaves empty.
EnrolmentReading ReadEnrolmentFile(const std::string& fileName);

}  // namespace research
