#pragma once
// The writer of a diver's enrolment data set from the enrolment fields of a level-5 DL7 file the dive-log import
// has staged: the header's ZPD, ZPA and ADA, the first dive's ZSR and ADM, and the values the import prepared
// before asking for the update. Values are written byte for byte as staged (the form program takes them so).
#include <string>
#include <vector>

#include "dl7/ImportStaging.h"

namespace research {

// What the writer reads besides the staging area.
struct EnrollmentPrepared {
    std::string SenderCode;     // the FSH Universal ID
    std::string ComputerModel;  // make and model of the recording dive computer
    std::string HeightCm, WeightKg;
};

// The element value for the sender code ("MARw22", "DVSw01", anything else).
std::string EnrollmentInterfaceText(const std::string& senderCode);
// The certification text of a DL7 level code; any other code unchanged.
std::string EnrollmentLevelText(const std::string& levelCode);

// The data set's lines, declaration to closing root, without line ends.
std::vector<std::string> EnrollmentXmlLines(const dl7::ImportStaging& staging, const dl7::StagedDive& dive,
                                            const EnrollmentPrepared& prepared);

// The file the data set goes to: beside `given`, named after the diver's key when his last name, first name and
// birth date are staged (characters a file name cannot hold made blanks), else `given` itself.
std::string EnrollmentXmlFileName(const std::string& given, const dl7::ImportStaging& staging);

// Writes the data set of the staged file's first dive through the XML buffer; an empty name writes nothing.
// False, after a message naming the file, when it could not be written.
bool WriteEnrollmentXml(const std::string& fileName);

}  // namespace research
