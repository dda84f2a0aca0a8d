// The storage of the program's gas table for the xmldialects harness. clang 14 crashes while it builds the
// table type's constructor, so the table is laid out here as zeroed bytes of its size (the harness checks the
// size and writes the air row through the real type; the readers touch only its numbers). Global variables
// are not name-mangled, so the harness's declaration of the table names this storage.
#include <cstddef>

alignas(16) unsigned char GasMixtureTable[XMLDIALECTS_GAS_TABLE_SIZE];
