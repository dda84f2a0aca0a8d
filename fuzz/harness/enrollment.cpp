// The enrolment data set's scan: any bytes as "Enrollment.xml". The codes are both empty, or a base code of 4 and
// an operator code of 6 characters that both stand in the text, found only in a text naming the form's elements.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Check.h"
#include "research/pdfforms/EnrollmentScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const research::EnrollmentCodes codes = research::ScanEnrollmentText(text);
    if (codes.BaseCode.empty()) {
        FUZZ_CHECK(codes.Operator.empty());
        return 0;
    }
    FUZZ_CHECK(codes.BaseCode.size() == 4);
    FUZZ_CHECK(codes.Operator.size() == 6);
    FUZZ_CHECK(text.find(codes.BaseCode) != std::string::npos);
    FUZZ_CHECK(text.find(codes.Operator) != std::string::npos);
    FUZZ_CHECK(text.find("COMPUTER_INTERFACCIA") != std::string::npos);
    FUZZ_CHECK(text.find("</MEMBRO_KEL") != std::string::npos);
    return 0;
}
