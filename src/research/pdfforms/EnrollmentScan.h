#pragma once
// The base and operator codes of the enrolment data set a fillable PDF enrolment form saves ("Enrollment.xml"):
// a plain search on the file's bytes, no XML parser.
#include <string>

namespace research {

struct EnrollmentCodes {
    std::string BaseCode;  // "F001"
    std::string Operator;  // the six characters after the base code and a blank
};

// The codes of the last "MEMBRO_KEL" element whose content is exactly 11 characters, from the file's whole text;
// nothing when the text is not the data set of the enrolment form.
EnrollmentCodes ScanEnrollmentText(const std::string& text);

}  // namespace research
