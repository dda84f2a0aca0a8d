#pragma once
// The readers the attached-file front-ends hand a file to (the list pass, dive index 0): the dive-log import and
// the XML import. Kept as replaceable calls so that tests can stand a reader in that reports dives.
#include <functional>
#include <string>

namespace imports {

using ListPassReader = std::function<int(const std::string& fileName, const std::string& kindKey, int diveIndex)>;

struct AttachedListReaders {
    ListPassReader DiveLog;  // ImportDiveLogFile
    ListPassReader Xml;      // ImportDiveXmlFile
};
// The readers in use: the real ones until a test installs others; the global reset puts them back.
AttachedListReaders& ListingReaders();

}  // namespace imports
