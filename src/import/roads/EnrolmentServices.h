#pragma once
// The electronic form exchange's routines the dive-log import calls for a diver's enrolment data. They make
// diver records, so they live in the research layer above; the application installs them here.
#include <functional>
#include <string>

namespace imports {

struct EnrolmentServiceHooks {
    std::function<void(const std::string& fileName)> WriteEnrollmentXml;
    std::function<void(const std::string& fileName)> ImportDiverFormXml;
};
EnrolmentServiceHooks& EnrolmentServices();

// Writes the diver's enrolment data set, made from the staged file header and its first dive, as `fileName`
// (or beside it under the diver's key); an empty name writes nothing. Without the service installed it reports so.
void WriteEnrollmentXml(const std::string& fileName);
// Reads an enrolment data set and adds or updates the diver it names. Without the service installed it reports so.
void ImportDiverFormXml(const std::string& fileName);

}  // namespace imports
