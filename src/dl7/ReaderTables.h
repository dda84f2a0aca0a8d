#pragma once
// The tables the DL7 reader fills for the writers of a recorded dive.

namespace dl7 {

struct Dl7ReaderTables {};

}  // namespace dl7
