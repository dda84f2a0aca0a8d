// enrolment-dump FILE: prints what the enrolment import would store of a data set (an "EnrollmentIT.xml" written
// by the DL7 import, or exported from the filled PDF form), in UTF-8:
//     key<TAB>the diver key
//     software<TAB>the download software named in the closing message
//     position<TAB>value          for the record positions 1 to 127
// Exit status 0 when the file is read and has a key; 1 with a one-line message when it cannot be read, is no data
// set or names no diver (no last name, first name or birth date of two, two and four digits); 2 for a wrong
// command line. A reviewer's tool, built with the tests; not installed.
#include <cstdio>
#include <string>

#include "research/pdfforms/EnrolmentReader.h"
#include "vcl/Charset.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: enrolment-dump FILE\n");
        return 2;
    }
    using Outcome = research::EnrolmentReading::Outcome;
    const research::EnrolmentReading r = research::ReadEnrolmentFile(vcl::Utf8ToCp1252(argv[1]));
    const char* refusal = nullptr;
    switch (r.Result) {
        case Outcome::NoFile:
        case Outcome::Unreadable:
        case Outcome::BufferBusy:
            refusal = "cannot be read";
            break;
        case Outcome::NotADataSet:
            refusal = "is no enrolment data set (no \"TopmostSubform\" or no \"COMPUTER_INTERFACCIA\")";
            break;
        case Outcome::Read:
            if (r.DiverKey.empty())
                refusal = "names no diver: a last name, a first name and a birth date dd/mm/yyyy are needed";
            break;
    }
    if (refusal != nullptr) {
        std::fprintf(stderr, "enrolment-dump: %s: %s\n", argv[1], refusal);
        return 1;
    }
    std::printf("key\t%s\n", vcl::Cp1252ToUtf8(r.DiverKey).c_str());
    std::printf("software\t%s\n", vcl::Cp1252ToUtf8(r.Software).c_str());
    for (std::size_t i = 0; i < r.Values.size(); ++i)
        std::printf("%zu\t%s\n", i + 1, vcl::Cp1252ToUtf8(r.Values[i]).c_str());
    return 0;
}
