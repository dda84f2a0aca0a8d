#pragma once
// A diver's personal password is kept one-way: a salted PBKDF2-HMAC-SHA256 text of one ASCII line without TAB,
// quote or blank, stored in slot 3 of his data block and in his password file. Every test of a typed password
// goes through VerifyPersonalPassword; the typed text is cleared as soon as it is hashed or verified.
// Slot 3 reads: empty or kNoPersonalPassword, no password; anything else protects the diver (a text that is no
// hash this program writes then opens for no entry).
#include <string>

namespace research {

// How many PBKDF2 rounds a new hash takes.
inline constexpr unsigned kPersonalPasswordRounds = 600000;
// The prefix of every hash; the marker of no password begins otherwise, so no hash equals it.
inline constexpr const char* kPersonalPasswordScheme = "pbkdf2-sha256";

// The stored form of a typed password: "pbkdf2-sha256$rounds$salt$key" (salt 16 bytes, key 32 bytes, in lower
// case hex), with a fresh salt from the system's random source. `typed` is cleared. Empty when no random salt
// could be drawn or the text is empty: nothing is then stored as a password.
std::string HashPersonalPassword(std::string& typed);

// True when `stored` is a hash this program writes and `typed` gives it. An empty entry never matches; a stored
// text that is no such hash (the marker, an empty slot, a damaged line) matches nothing. `typed` is cleared.
bool VerifyPersonalPassword(const std::string& stored, std::string& typed);

// The stored text has the form of a hash this program writes (rounds within the accepted range). Computes nothing.
bool IsPersonalPasswordHash(const std::string& stored);

// Overwrites the text's characters before emptying it, so the typed password does not stay in freed memory.
void ClearTypedText(std::string& text);

// "Psw " + key + ".txt" in the data folder; empty without a key or a data folder.
std::string DiverPasswordFilePath(const std::string& diverKey);
// Writes the stored password as the file's one line (readable by the user only); false when it was not written.
bool WriteDiverPasswordFile(const std::string& diverKey, const std::string& stored);
// The file's first line, or empty when there is no such file.
std::string ReadDiverPasswordFile(const std::string& diverKey);

}  // namespace research
