#pragma once
// The line scrambler of the diver, dive-form and day-form records, the session summaries, the survey records and
// the DL7 files: each byte of a line, plus a key of its position, becomes a group of four characters (blanks, an
// optional minus and digits), closed by the group of the terminating zero. The keys are the program's own fixed
// table, shipped in its program folder; a file scrambled with another table does not read back.
#include <cstdint>
#include <string>
#include <vector>

namespace research {

// The number of keys a table holds; positions past it use the key 127.
inline constexpr int kScrambleKeyCount = 3600;
// The table's file in the program folder.
inline constexpr const char* kScrambleKeyFileName = "ScrambleKeys.txt";

using ScrambleKeyTable = std::vector<std::int32_t>;

// Reads a key table: one integer a line, exactly kScrambleKeyCount of them. False, with `error` in English, on a
// missing, short, long or unreadable file.
bool LoadScrambleKeyTable(const std::string& path, ScrambleKeyTable& table, std::string& error);

// The program's table, read once from the program folder. Null, after one report, when it cannot be read: the
// scrambler then leaves every line as it is (as it does with a line it cannot scramble), so nothing is written
// with a table no reader has.
const ScrambleKeyTable* ProgramScrambleKeys();

// The key of position i: the table's entry clamped to 1..127; 127 past the table's end.
int ScrambleKey(const ScrambleKeyTable& table, std::size_t i);

// The scrambled form of a line (4 characters a byte, plus 4 for the terminator), or the line unchanged when it is
// empty or holds a zero byte.
std::string CriptoLinea(const std::string& line, const ScrambleKeyTable& table);
std::string CriptoLinea(const std::string& line);
// Scrambles a record line in place for storing. False, the line untouched, when it cannot be scrambled (no key
// table, a zero byte): a record kept scrambled is then not written at all rather than written plain.
bool ScrambleForStoring(std::string& line);

// The plain line of a scrambled one, or the text unchanged when it is not one: a group that is not blanks, an
// optional minus and digits, no zero among the decoded bytes, or a zero before the last whole group.
std::string DeCriptoLinea(const std::string& text, const ScrambleKeyTable& table);
std::string DeCriptoLinea(const std::string& text);

}  // namespace research
