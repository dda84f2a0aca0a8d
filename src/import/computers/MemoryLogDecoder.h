#pragma once
// The decoder of one dive record of a dive computer's memory log (".log"), read strictly from front to back:
// the header (date, start time, place and site, altitude class, surface interval, weather, temperatures, suit,
// tank, depth, dive time, air consumption, dive-type and gas bits), the activities, partners and observations
// texts, the alarms, the dive number, the computer model, and the profile block with the computer's initial
// tensions and the depth samples. Words are little-endian and signed, except the depth samples, which are
// big-endian; a 16-bit value of 32767 means unknown.
//
// The decoder takes the record's bytes and writes into the targets it is given, so that it can be fuzzed and
// tested without the windows; ShowSelectedDive hands it the program's own state. It never reads past the
// record: a record too short for its next field ends the decoding at that field.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Units.h"
#include "dl7/DiveDetails.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportMain.h"
#include "profile/methods/DiveComputerTensions.h"

namespace imports {

inline constexpr std::int16_t LogUnknownWord = 32767;
// Depth samples: the top 10 bits of a big-endian word, in units of 10/64 m.
inline constexpr double LogDepthUnit = 10 * 0.015625;
// The computer's tensions are counts of this scale, in kg/cm² of nitrogen at the surface.
inline constexpr float LogTensionScale = 0.78f * common::units::SeaLevelKgCm2F / 2928.0f;
// Minute blocks of three samples; the model with an oxygen sensor has a longer status field and profile head.
inline constexpr int LogMinuteBlock = 7;
inline constexpr int LogMinuteBlockOxygen = 8;
inline constexpr int LogOxygenModel = 164;

// A byte as texts: "165", "0xa5", "10100101" (bit 7 first) and the byte itself as a character.
struct ByteTexts {
    std::string DecimalText;
    std::string HexText;
    std::string BitsText;
    std::string CharText;
};
ByteTexts ByteToBinaryText(std::uint8_t byte);

// A little-endian word of two bytes as a signed 16-bit value.
std::int16_t WordOfBytes(std::uint8_t low, std::uint8_t high);

// The bytes of one dive record and the decoder's cursor in them. A read that would pass the end of the
// record throws RecordEnd and leaves the cursor where it was.
struct RecordEnd {};
class DiveBytes {
public:
    explicit DiveBytes(std::string_view bytes) : bytes_(bytes) {}
    std::int32_t DecoderCursor = 0;

    std::size_t Size() const { return bytes_.size(); }
    // Whether `count` bytes from `position` lie inside the record.
    bool Holds(long long position, long long count) const;
    std::uint8_t At(long long position) const;  // throws RecordEnd outside the record
    // The byte at the cursor; the cursor moves on by 1.
    std::uint8_t ReadByteAtCursor();
    // The word at the cursor (low byte first) as a signed value; the cursor moves on by 2.
    std::int16_t ReadWordAtCursor();
    // A length byte and that many characters; a zero character ends the text early, the cursor still passes
    // all of them.
    std::string ReadCountedText();
    void Skip(int count);

private:
    std::string_view bytes_;
};

// Where the decoding of one dive goes: the summary lines of the selection window, the current dive's texts
// and start, its DL7 detail texts, the decoded values, the samples and table A of the computer tensions.
struct MemoryLogTargets {
    std::vector<std::string>& Lines;
    CurrentDiveTexts& Current;
    std::array<int, 6>& StartDateTime;
    std::string& StartStamp;
    dl7::DiveDetailsDl7Data& Details;
    DecodedDiveValues& Decoded;
    ProfileSampleArrays& Samples;
    profile::DiveComputerTensions& Tensions;
};

struct MemoryLogOptions {
    // Cuts the observations to 128 characters.
    bool DiagnosticMode = false;
    // The mixture density (g/nl) taken when the record's gas is air.
    float AirMixtureDensity = 0;
};

enum class MemoryLogDecoding {
    Complete,
    // The record ended before its last field: what was decoded up to there stays, the rest is not written.
    CutShort,
};

MemoryLogDecoding DecodeMemoryLogDive(std::string_view record, const MemoryLogOptions& options,
                                      MemoryLogTargets& targets);

}  // namespace imports
