#pragma once
// The electronic form exchange's routines the dive-log import calls for a diver's enrolment data. Stand-ins
// until that exchange is built: they log their calls.
#include <string>

namespace imports {

// Writes the diver's enrolment data set, made from the staged file header and its first dive, as `fileName`
// (or beside it under the diver's key); an empty name writes nothing.
void WriteEnrollmentXml(const std::string& fileName);
// Reads an enrolment data set and updates the diver after the user's confirmation.
void ImportDiverFormXml(const std::string& fileName);

}  // namespace imports
