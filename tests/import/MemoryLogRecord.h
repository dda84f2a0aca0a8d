#pragma once
// Hand-made memory-log dive records for the decoder's and the selected-dive tests.
#include <string>
#include <vector>

namespace logtest {

inline std::string Word(int value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}
inline std::string Byte(int value) {
    return std::string(1, static_cast<char>(value));
}
inline std::string Counted(const std::string& text) {
    return Byte(static_cast<int>(text.size())) + text;
}

// One dive record of a memory log, written field by field; the defaults are an ordinary dive.
struct LogRecord {
    int Day = 15000;  // 7 December 1999
    int Start = 630;  // 10:30
    std::string Place = "Elba";
    std::string Site = "Secca";
    int Altitude = 1;
    int Interval = 150;
    int Weather = 1;
    int Air = 2345;
    int Suit = 3;
    int Tank = 1500;
    int Depth = 2345;
    int DiveTime = 45;
    int Water = 1850;
    int Consumption = 15000;
    int DiveType = 0x54;
    int Gas = 0x01;
    std::string Activities = "Foto";
    std::string Partners = "Ugo";
    std::string Comments = "Bella";
    int Alarms = 0;
    int Number = 12;
    int Model = 28;
    std::string Profile;     // the profile block
    int ProfileLength = -1;  // -1: the block's own length

    std::string Bytes() const {
        std::string b = Word(0x5AA5) + Word(Day) + Word(7) + Word(Start) + Counted(Place) + Counted(Site);
        b += Byte(Altitude) + Word(Interval) + Byte(Weather) + Word(Air) + Byte(Suit) + Word(Tank) + Word(Depth);
        b += Word(DiveTime) + Word(Water) + Word(Consumption) + Byte(DiveType) + Byte(Gas) + Word(0);
        b += Counted(Activities) + Counted(Partners) + Counted(Comments);
        b += Byte(Alarms) + Byte(0) + Word(Number) + Word(0) + Word(0) + Byte(Model) + std::string(7, '\0');
        b += Word(ProfileLength < 0 ? static_cast<int>(Profile.size()) : ProfileLength) + Profile;
        return b;
    }
};

// A profile block: start temperature, eight tensions, the head's unused bytes (head - 17), then minute blocks
// of three big-endian samples (depth in 10/64 m in the top 10 bits) and `status` status bytes.
inline std::string ProfileBlock(int head, int status, const std::vector<int>& depthUnits, int tension = 2928) {
    std::string b = Byte(80);
    for (int i = 0; i < 8; ++i)
        b += Word(tension + i);
    b += std::string(static_cast<std::size_t>(head - 17), '\0');
    for (std::size_t i = 0; i < depthUnits.size(); ++i) {
        const int w = depthUnits[i] << 6 | 0x15;  // low bits carry noise the decoder drops
        b += Byte(w >> 8) + Byte(w & 0xFF);
        if (i % 3 == 2)
            b += std::string(static_cast<std::size_t>(status), '\x7F');
    }
    return b;
}

}  // namespace logtest
