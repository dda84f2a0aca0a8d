#pragma once
// The keys of the divers and the names of the dives the research tests store.
#include <string>

// The diver most tests register, "ALFA BETA" born on 31 May 1970.
const std::string kKey = "ALFA BETA 1970-05-31";
// The diver of the stored summaries and records tables.
const std::string kRossiKey = "ROSSI MARIO 1970-05-31";

// Three divers of a session, the first of them the diver most tests register.
const std::string kA = kKey;
const std::string kB = "GAMMA DELTA 1980-01-02";
const std::string kC = "EPSILON ZETA 1990-12-24";

// Three dives of a diver's list, in their order.
const char* const kDive1 = "2016-02-01 10-25-00";
const char* const kDive2 = "2016-02-01 14-00-00";
const char* const kDive3 = "2016-02-02 09-00-00";
