#pragma once
// The eight air-table ascent methods: classic air decompression tables compiled into the program, each a fixed
// list of table rows with an ascent rate, a surface-interval table and a residual-nitrogen table. Read-only.
#include <cstdint>

namespace profile {

constexpr int kAirTableMethodCount = 8;
constexpr int kAirTableRecordCount = 278;
constexpr int kAirTableGroupCount = 16;
// A field of a table row whose value is not publicly known (see AirTableRecordAvailable).
constexpr std::int32_t kAirTableUnknown = -1;

#pragma pack(push, 1)
// One table row. Stops in minutes at 50, 40, 30, 20 and 10 ft (0 = no stop); group is the character code of
// 'A'..'O' or 'Z'. A row stands for every bottom time above the previous row's at the same depth.
struct AirTableRecord {
    std::int32_t depthFt;
    std::int32_t bottomMin;
    std::int32_t stop50;
    std::int32_t stop40;
    std::int32_t stop30;
    std::int32_t stop20;
    std::int32_t stop10;
    std::int32_t group;
};
static_assert(sizeof(AirTableRecord) == 32);

// Surface intervals: row = group index before the interval, column c = new group 'P' - c, cell = longest
// interval (min) that still leaves that group, 0 where never reached.
// Residual nitrogen: row = group index, column j = depth column j, cell = minutes.
struct AirTableSet {
    float ascentRate;    // m/min
    float pressureStep;  // 3 m of sea water, kg/cm²
    AirTableRecord records[kAirTableRecordCount];
    std::int32_t surfaceIntervals[kAirTableGroupCount][kAirTableGroupCount];
    std::int32_t residualNitrogen[kAirTableGroupCount][kAirTableGroupCount];
};
static_assert(sizeof(AirTableSet) == 8 + 32 * kAirTableRecordCount + 2 * 4 * kAirTableGroupCount * kAirTableGroupCount);
#pragma pack(pop)

// The three data sets the eight methods are made of.
enum class AirTableData { UsNavy, Marlesco, UsNavyRev6 };

// Method t (0..7); out-of-range t is a programming error.
const AirTableSet& AirTable(int t);
AirTableData AirTableDataOf(int t);
// False for a row of which only the depth is known: its other fields hold kAirTableUnknown (never zeros), apart
// from the 10 ft stop of the revision-6 set, which that table never has.
bool AirTableRecordAvailable(int t, int i);

// Group letter code to index (A..O = 0..14, Z = 15) and back.
int AirTableGroupIndex(std::int32_t groupCode);
std::int32_t AirTableGroupCode(int index);

// Depth in metres of a row depth in feet of method t (every conversion truncates toward zero).
int AirTableRecordDepthMetres(int t, int depthFt);
// Depth column j (0..15) of the residual-nitrogen table, in metres and as shown in feet.
int AirTableColumnDepthMetres(int t, int j);
int AirTableColumnDepthFeet(int t, int j);

}  // namespace profile
