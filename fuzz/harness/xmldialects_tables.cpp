// The storage of the program's gas table for the xmldialects harness and the profile builders' harnesses. clang
// 14 crashes while it builds the table type's constructor, so the table is laid out here as zeroed bytes of its
// size (a harness checks the size and writes the rows it needs through the real type, its texts made in place;
// the code touches only those). A variable's mangled name holds its namespace and name but not its type, so the
// harness's declaration of the table names this storage.
#include <cstddef>

namespace common {
alignas(16) unsigned char GasMixtureTable[XMLDIALECTS_GAS_TABLE_SIZE];
}  // namespace common
