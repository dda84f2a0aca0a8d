/*
 * Turns a typed personal password into one line of text, made of scheme, rounds, salt and key
 * joined by $, and checks typed text against such a line. Hashing draws a random salt and derives
 * the key with PBKDF2-HMAC-SHA256; checking parses the line and repeats the derivation with the
 * salt and rounds found in it. Both wipe the caller's typed text whatever the outcome. The line is
 * kept in a text file per diver key in the data folder, and neither writing nor reading that file
 * checks its form.
 */
#include "research/diver/PersonalPassword.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/SharedState.h"
#include "research/records/RecordLine.h"

using namespace common;

namespace research {

namespace {

// Parse demands exactly these sizes (32 and 64 hex digits), so changing either makes lines stored
// earlier unreadable.
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;
// A stored hash names its rounds; outside this range it is not taken, so a hand-made line cannot make a check
// run for minutes.
constexpr unsigned long kFewestRounds = 10000;
constexpr unsigned long kMostRounds = 10000000;

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Takes lower case only, as Hex writes it; 'A' gives -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool FromHex(const std::string& text, std::size_t count, std::vector<unsigned char>& bytes) {
    if (text.size() != 2 * count)
        return false;
    bytes.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // The high digit comes first, as in Hex: "3a" gives 3 * 16 + 10 = 58.
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return true;
}

struct ParsedHash {
    unsigned long rounds = 0;
    std::vector<unsigned char> salt, key;
};

// Use out only after true: a failure in the salt or key leaves it partly filled. A further $ lands
// in the key text and fails there as a non-hex digit.
bool Parse(const std::string& stored, ParsedHash& out) {
    const std::string scheme = std::string(kPersonalPasswordScheme) + "$";
    if (stored.compare(0, scheme.size(), scheme) != 0)
        return false;
    const std::size_t roundsEnd = stored.find('$', scheme.size());
    if (roundsEnd == std::string::npos)
        return false;
    const std::size_t saltEnd = stored.find('$', roundsEnd + 1);
    if (saltEnd == std::string::npos)
        return false;
    const std::string rounds = stored.substr(scheme.size(), roundsEnd - scheme.size());
    // Eight digits hold kMostRounds and keep n at or below 99999999, so the sum cannot overflow
    // before the range check.
    if (rounds.empty() || rounds.size() > 8)
        return false;
    unsigned long n = 0;
    for (char c : rounds) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + static_cast<unsigned long>(c - '0');
    }
    if (n < kFewestRounds || n > kMostRounds)
        return false;
    out.rounds = n;
    return FromHex(stored.substr(roundsEnd + 1, saltEnd - roundsEnd - 1), kSaltBytes, out.salt) &&
           FromHex(stored.substr(saltEnd + 1), kKeyBytes, out.key);
}

// The cast of the text's size to int holds because both callers first limit it to 1 << 20 bytes.
bool Derive(const std::string& typed, const unsigned char* salt, unsigned long rounds,
            std::array<unsigned char, kKeyBytes>& key) {
    return PKCS5_PBKDF2_HMAC(typed.data(), static_cast<int>(typed.size()), salt, static_cast<int>(kSaltBytes),
                             static_cast<int>(rounds), EVP_sha256(), static_cast<int>(key.size()), key.data()) == 1;
}

}  // namespace

// Overwrites the characters before clearing, since clear() alone may leave them in memory.
void ClearTypedText(std::string& text) {
    if (!text.empty())
        OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

// Empty means no hash was made: the text was empty or too long, or the random source or derivation
// failed. The salt is new on each call, so hashing one password twice gives different lines;
// compare through VerifyPersonalPassword.
std::string HashPersonalPassword(std::string& typed) {
    std::string stored;
    std::array<unsigned char, kSaltBytes> salt{};
    std::array<unsigned char, kKeyBytes> key{};
    if (!typed.empty() && typed.size() <= 1u << 20 && RAND_bytes(salt.data(), static_cast<int>(salt.size())) == 1 &&
        Derive(typed, salt.data(), kPersonalPasswordRounds, key))
        stored = std::string(kPersonalPasswordScheme) + "$" + std::to_string(kPersonalPasswordRounds) + "$" +
                 Hex(salt.data(), salt.size()) + "$" + Hex(key.data(), key.size());
    OPENSSL_cleanse(key.data(), key.size());
    ClearTypedText(typed);
    return stored;
}

bool IsPersonalPasswordHash(const std::string& stored) {
    ParsedHash parsed;
    return Parse(stored, parsed);
}

// False covers a wrong password and an unparsable line alike. As typed is emptied even then,
// another attempt needs the text entered again.
bool VerifyPersonalPassword(const std::string& stored, std::string& typed) {
    bool match = false;
    ParsedHash parsed;
    if (!typed.empty() && typed.size() <= 1u << 20 && Parse(stored, parsed)) {
        std::array<unsigned char, kKeyBytes> key{};
        // CRYPTO_memcmp takes the same time wherever the keys differ, and a failed derivation is
        // never compared.
        match = Derive(typed, parsed.salt.data(), parsed.rounds, key) &&
                CRYPTO_memcmp(key.data(), parsed.key.data(), key.size()) == 0;
        OPENSSL_cleanse(key.data(), key.size());
    }
    ClearTypedText(typed);
    return match;
}

// An empty key or data folder gives an empty path, on which the two functions below skip the file
// access.
std::string DiverPasswordFilePath(const std::string& diverKey) {
    const std::string& data = shared::State().ProgramPaths.DataFolder;
    if (diverKey.empty() || data.empty())
        return {};
    return data + "/Psw " + diverKey + ".txt";
}

bool WriteDiverPasswordFile(const std::string& diverKey, const std::string& stored) {
    const std::string path = DiverPasswordFilePath(diverKey);
    return !path.empty() && WriteRecordFile(path, RecordSafeValue(stored), true);
}

// Gives an empty line when there is no path; VerifyPersonalPassword then returns false.
std::string ReadDiverPasswordFile(const std::string& diverKey) {
    const std::string path = DiverPasswordFilePath(diverKey);
    std::string line;
    if (!path.empty())
        ReadRecordText(path, RecordTake::FirstLine, line);
    return line;
}

}  // namespace research
