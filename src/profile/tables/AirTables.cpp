/*
 * Builds the eight methods' tables at compile time from three shared data sets, then answers
 * lookups from those constants. A method is a data set paired with an ascent rate, so several
 * methods share rows but differ in speed. Conversions between feet and metres depend on the data
 * set, because the Marlesco rows do not follow the rule used for the others.
 */
#include "profile/tables/AirTables.h"

#include <array>
#include <cassert>

#include "common/Units.h"

using namespace common;

namespace profile {

namespace {

// The values live in the generated file so that the table rows stay exactly as the TSV sources give them.
#include "profile/tables/AirTablesData.inc"

// 3 m of sea water in kg/cm², the same in every set.
constexpr float kPressureStep = 0.3083130121f;

struct MethodData {
    AirTableData data;
    float ascentRate;
};
// The position in this list is the method number used by each lookup, so reordering entries
// changes what a number means.
constexpr std::array<MethodData, kAirTableMethodCount> kMethods{{
    {AirTableData::UsNavy, 18},
    {AirTableData::UsNavy, 10},
    {AirTableData::UsNavy, 9},
    {AirTableData::Marlesco, 9},
    {AirTableData::UsNavy, 18},
    {AirTableData::UsNavy, 10},
    {AirTableData::UsNavyRev6, 9},
    {AirTableData::Marlesco, 9},
}};

struct DataSource {
    const AirTableRecord* records;
    const bool* available;
    const std::int32_t (*surface)[kAirTableGroupCount];
    const std::int32_t (*residual)[kAirTableGroupCount];
};

constexpr DataSource Source(AirTableData d) {
    switch (d) {
        case AirTableData::UsNavy:
            return {kRecordsA, kAvailableA, kSurfaceIntervalsA, kResidualNitrogenA};
        case AirTableData::Marlesco:
            return {kRecordsB, kAvailableB, kSurfaceIntervalsB, kResidualNitrogenB};
        case AirTableData::UsNavyRev6:
            break;
    }
    // Reached by the revision-6 case; standing after the switch, it also gives every path a return
    // value.
    return {kRecordsC, kAvailableC, kSurfaceIntervalsC, kResidualNitrogenC};
}

constexpr AirTableSet MakeSet(const MethodData& m) {
    AirTableSet set{};
    set.ascentRate = m.ascentRate;
    set.pressureStep = kPressureStep;
    const DataSource src = Source(m.data);
    for (int i = 0; i < kAirTableRecordCount; ++i)
        set.records[i] = src.records[i];
    for (int r = 0; r < kAirTableGroupCount; ++r) {
        for (int c = 0; c < kAirTableGroupCount; ++c) {
            set.surfaceIntervals[r][c] = src.surface[r][c];
            set.residualNitrogen[r][c] = src.residual[r][c];
        }
    }
    return set;
}

// Each method gets a full copy of its rows, even where the data set is shared, so callers can hold
// one reference for everything.
constexpr std::array<AirTableSet, kAirTableMethodCount> kSets{
    MakeSet(kMethods[0]), MakeSet(kMethods[1]), MakeSet(kMethods[2]), MakeSet(kMethods[3]),
    MakeSet(kMethods[4]), MakeSet(kMethods[5]), MakeSet(kMethods[6]), MakeSet(kMethods[7])};

// The Marlesco rows below 110 ft are at whole metres; their depths in feet and metres.
struct FeetMetres {
    int ft;
    int m;
};
constexpr std::array<FeetMetres, 8> kMarlescoDeep{
    {{122, 37}, {132, 40}, {142, 43}, {151, 46}, {161, 49}, {171, 52}, {181, 55}, {191, 58}}};

// The 0.1 keeps a product just below a whole number from losing a metre: 50 ft gives 15.1, cut to
// 15.
int UsNavyMetres(int ft) {
    return static_cast<int>(0.3 * ft + 0.1);
}

}  // namespace

const AirTableSet& AirTable(int t) {
    // The assertion works in debug builds only; with NDEBUG a bad number would index past the
    // array.
    assert(t >= 0 && t < kAirTableMethodCount);
    return kSets[t];
}

AirTableData AirTableDataOf(int t) {
    assert(t >= 0 && t < kAirTableMethodCount);
    return kMethods[t].data;
}

bool AirTableRecordAvailable(int t, int i) {
    assert(i >= 0 && i < kAirTableRecordCount);
    return Source(AirTableDataOf(t)).available[i];
}

// Z takes the place of P, right after O, which makes the indices contiguous: Z becomes 'P' - 'A' =
// 15.
int AirTableGroupIndex(std::int32_t groupCode) {
    return (groupCode == 'Z' ? 'P' : groupCode) - 'A';
}

std::int32_t AirTableGroupCode(int index) {
    return index == 'P' - 'A' ? 'Z' : 'A' + index;
}

int AirTableRecordDepthMetres(int t, int depthFt) {
    if (AirTableDataOf(t) == AirTableData::Marlesco) {
        // Only an exact depth in feet matches; other Marlesco depths fall through to the common
        // rule.
        for (const FeetMetres& fm : kMarlescoDeep)
            if (fm.ft == depthFt)
                return fm.m;
    }
    return UsNavyMetres(depthFt);
}

int AirTableColumnDepthMetres(int t, int j) {
    if (AirTableDataOf(t) == AirTableData::Marlesco)
        return static_cast<int>(units::MetresPerFoot * (20 + 10 * j) + 0.47);
    return UsNavyMetres(40 + 10 * j);
}

int AirTableColumnDepthFeet(int t, int j) {
    if (AirTableDataOf(t) != AirTableData::Marlesco)
        return 40 + 10 * j;
    // Shown as the row depth of the same metres: 37 m is 122 ft, not 120.
    const int m = AirTableColumnDepthMetres(t, j);
    // Columns 10 to 15 find their metres here; column 9 gives 33 m, finds none and stays at 110
    // ft.
    for (const FeetMetres& fm : kMarlescoDeep)
        if (fm.m == m)
            return fm.ft;
    return 20 + 10 * j;
}

}  // namespace profile
