/*
 * Checks how a diver's personal password becomes one line of salted hash text, how that line is
 * verified, and how it is kept in a file of its own. Hashing and verifying both empty the string
 * they are given, so the two helpers pass on copies and let the tests use literals. A stored line
 * carries its own iteration count and salt, and verification works from these; a line in any other
 * form is refused. The file test points the shared data folder at scratch space before it asks for
 * a path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/SharedState.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "support/fixture.h"

using namespace common;
using namespace research;

namespace {

class PersonalPassword : public PelagorTest {};

std::string Hash(std::string typed) {
    return HashPersonalPassword(typed);
}

bool Verify(const std::string& stored, std::string typed) {
    return VerifyPersonalPassword(stored, typed);
}

}  // namespace

TEST_F(PersonalPassword, AHashIsOneSaltedAsciiLineThatOnlyItsPasswordOpens) {
    std::string typed = "Sesamo apriti è";
    const std::string stored = HashPersonalPassword(typed);
    EXPECT_EQ(typed, "");
    ASSERT_TRUE(IsPersonalPasswordHash(stored)) << stored;
    // A search that may only match at position 0 makes this a prefix test. New hashes use 600000
    // iterations, while the next test shows that a line with 10000 still verifies.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$600000$", 0), 0u) << stored;
    for (const char c : stored) {
        const unsigned char u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u > 0x20 && u < 0x7F && c != '"') << stored;
    }
    EXPECT_NE(stored, kNoPersonalPassword);
    EXPECT_TRUE(SlotHoldsPassword(stored));
    // A fresh salt each time: the same password never gives the same line.
    EXPECT_NE(Hash("Sesamo apriti è"), stored);

    EXPECT_TRUE(Verify(stored, "Sesamo apriti è"));
    // One accent or one capital is enough to fail: the typed text is not folded in any way.
    EXPECT_FALSE(Verify(stored, "Sesamo apriti e"));
    EXPECT_FALSE(Verify(stored, "sesamo apriti è"));
    std::string entered = "Sesamo apriti è";
    EXPECT_TRUE(VerifyPersonalPassword(stored, entered));
    EXPECT_EQ(entered, "");
    // Nothing typed gives no hash, and opens nothing.
    EXPECT_EQ(Hash(""), "");
    EXPECT_FALSE(Verify(stored, ""));
}

// The standard PBKDF2-HMAC-SHA256 (a value computed apart, with a fixed salt), so that any other reader of the
// data block can check a password.
TEST_F(PersonalPassword, TheHashIsStandardPbkdf2HmacSha256) {
    const std::string stored =
        "pbkdf2-sha256$10000$0102030405060708090a0b0c0d0e0f10$"
        "7dcce1e81e0990482bbe7db0e3f82df57abd6aa67c8f83d24581356a4a9e3e36";
    EXPECT_TRUE(Verify(stored, "Sesamo apriti"));
    EXPECT_FALSE(Verify(stored, "Sesamo aprit"));
}

// Slot 3 holding no hash this program writes opens for no entry at all, and costs no computation.
TEST_F(PersonalPassword, TheMarkerAnEmptySlotAndDamagedLinesOpenNothing) {
    const std::string good =
        "pbkdf2-sha256$10000$0102030405060708090a0b0c0d0e0f10$"
        "7dcce1e81e0990482bbe7db0e3f82df57abd6aa67c8f83d24581356a4a9e3e36";
    // The long entries are the good line with one thing changed: 9999 iterations where 10000
    // passes, a count far too high, capital hex digits, one digit less or more, another hash name.
    const std::string damaged[] = {
        "",
        kNoPersonalPassword,
        "ALFA BETA",
        "pbkdf2-sha256$600000$c2FsdA$aGFzaA",
        "pbkdf2-sha256$9999$0102030405060708090a0b0c0d0e0f10$"
        "7dcce1e81e0990482bbe7db0e3f82df57abd6aa67c8f83d24581356a4a9e3e36",
        "pbkdf2-sha256$99999999$0102030405060708090a0b0c0d0e0f10$"
        "7dcce1e81e0990482bbe7db0e3f82df57abd6aa67c8f83d24581356a4a9e3e36",
        "pbkdf2-sha256$10000$0102030405060708090A0B0C0D0E0F10$"
        "7dcce1e81e0990482bbe7db0e3f82df57abd6aa67c8f83d24581356a4a9e3e36",
        good.substr(0, good.size() - 1),
        good + "0",
        "pbkdf2-sha1$10000$0102030405060708090a0b0c0d0e0f10$"
        "7dcce1e81e0990482bbe7db0e3f82df57abd6aa67c8f83d24581356a4a9e3e36",
    };
    for (const std::string& stored : damaged) {
        EXPECT_FALSE(IsPersonalPasswordHash(stored)) << stored;
        EXPECT_FALSE(Verify(stored, "Sesamo apriti")) << stored;
        // Typing the stored text itself would open the slot if the two were simply compared, as
        // would an empty entry against an empty slot.
        EXPECT_FALSE(Verify(stored, stored)) << stored;
        EXPECT_FALSE(Verify(stored, "")) << stored;
    }
}

TEST_F(PersonalPassword, ThePasswordFileHoldsTheStoredLineForTheUserOnly) {
    shared::State().ProgramPaths.DataFolder = Scratch("data");
    std::filesystem::create_directories(Scratch("data"));
    const std::string key = "ALFA BETA 1970-05-31";
    EXPECT_EQ(DiverPasswordFilePath(key), Scratch("data") + "/Psw ALFA BETA 1970-05-31.txt");
    EXPECT_EQ(DiverPasswordFilePath(""), "");
    EXPECT_EQ(ReadDiverPasswordFile(key), "");
    const std::string stored = Hash("segreto");
    ASSERT_TRUE(WriteDiverPasswordFile(key, stored));
    EXPECT_EQ(ReadText(DiverPasswordFilePath(key)), stored + "\r\n");
    EXPECT_EQ(ReadDiverPasswordFile(key), stored);
    // The mask leaves only the permission bits, and equality demands exactly read and write for
    // the owner: one bit for group or others fails the test.
    EXPECT_EQ(std::filesystem::status(DiverPasswordFilePath(key)).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(Verify(ReadDiverPasswordFile(key), "segreto"));
}
