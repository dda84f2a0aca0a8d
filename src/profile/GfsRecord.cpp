/*
 * Converts between a file's bytes and the fixed-layout GfsRecord, recognising three formats by
 * length alone. Decoding zeroes the record, copies the bytes to their places, fills per-sample
 * defaults for the shortest format and then checks the ranges. A failed check empties the record
 * again, so callers never receive half-valid data. Encoding is a plain view of the record in its
 * current layout.
 */
#include "profile/GfsRecord.h"

#include <cmath>
#include <cstring>

namespace {

// In a 23,666-byte file the per-sample arrays follow the 6,338-byte head directly.
constexpr std::size_t kArraysOffset = offsetof(GfsRecord, Running_number_of_the_gas_mixture);
// Ties the 23666 - 6338 = 17328 array bytes to the record's layout: they must end just where two
// floats and Initial_ValueM remain. A changed field that breaks this stops the build instead of
// shifting the data read.
static_assert(GfsVersionBSize - GfsVersionASize ==
              GfsRecordSize - kArraysOffset - 2 * sizeof(float) - sizeof(GfsRecord::Initial_ValueM));

void FillVersionADefaults(const std::array<float, GfsGasCount>& airFractions, GfsRecord& r) {
    for (int i = 0; i < r.Number_of_samplings; ++i) {
        r.Running_number_of_the_gas_mixture[i] = 0;
        for (int g = 0; g < GfsGasCount; ++g)
            r.Running_Percentage_in_volume[g][i] = airFractions[g];
        // Must follow the loop above, which has just put the air value in this slot; the inert
        // fraction from the file's head replaces it.
        r.Running_Percentage_in_volume[1][i] = r.Percentage_in_volume_of_inert_gas;  // nitrogen
        r.Running_inner_volume_of_bottles_liters[i] = r.Inner_volume_of_bottles_liters;
        r.Running_Latitude[i] = 0;
        r.Running_Longitude[i] = 0;
    }
}

// The sample count is checked before the loop that uses it as an array bound. The interval test is
// negated so that NaN fails too, and mixtures are checked only for the samples in use.
GfsDecoded Check(const GfsRecord& r) {
    GfsDecoded d;
    if (r.Number_of_sensors < 0 || r.Number_of_sensors > GfsSensorCount)
        return {GfsProblem::TooManySensors, d.Version, -1, r.Number_of_sensors};
    if (r.Number_of_samplings < 0 || r.Number_of_samplings > GfsMaxSamples)
        return {GfsProblem::TooManySamples, d.Version, -1, r.Number_of_samplings};
    if (r.Number_of_used_decompression_algorithm < 0 || r.Number_of_used_decompression_algorithm >= GfsMethodCount)
        return {GfsProblem::MethodOutOfRange, d.Version, -1, r.Number_of_used_decompression_algorithm};
    if (!(r.Interval_between_samplings_seconds > 0) || !std::isfinite(r.Interval_between_samplings_seconds))
        return {GfsProblem::BadInterval, d.Version, -1, 0};
    for (int i = 0; i < r.Number_of_samplings; ++i) {
        const std::int32_t mix = r.Running_number_of_the_gas_mixture[i];
        if (mix < 0 || mix > GfsHighestMixture)
            return {GfsProblem::MixtureOutOfRange, d.Version, i, mix};
    }
    return d;
}

}  // namespace

GfsDecoded DecodeGfs(std::string_view bytes, const std::array<float, GfsGasCount>& airFractions, GfsRecord& record) {
    record = GfsRecord{};
    // The copies below place raw bytes over the record, so its field order, padding and number
    // formats are the file format.
    auto* target = reinterpret_cast<char*>(&record);
    GfsVersion version;
    switch (bytes.size()) {
        case GfsRecordSize:
            std::memcpy(target, bytes.data(), GfsRecordSize);
            version = GfsVersion::Current;
            break;
        case GfsVersionBSize:
            // Two copies, because this format lacks the fields between the head and the arrays;
            // those fields and the ones after the arrays stay zero.
            std::memcpy(target, bytes.data(), GfsVersionASize);
            std::memcpy(target + kArraysOffset, bytes.data() + GfsVersionASize, GfsVersionBSize - GfsVersionASize);
            version = GfsVersion::VersionB;
            break;
        case GfsVersionASize:
            std::memcpy(target, bytes.data(), GfsVersionASize);
            version = GfsVersion::VersionA;
            break;
        default:
            return {GfsProblem::WrongSize, GfsVersion::Current, -1, static_cast<long long>(bytes.size())};
    }
    // The sample count bounds the defaults below, so it is checked before they are filled.
    if (version == GfsVersion::VersionA && record.Number_of_samplings >= 0 &&
        record.Number_of_samplings <= GfsMaxSamples)
        FillVersionADefaults(airFractions, record);
    GfsDecoded d = Check(record);
    // Check knows nothing of the format and returns the default version, so the real one is set
    // here, for failures as well.
    d.Version = version;
    if (d.Problem != GfsProblem::None)
        record = GfsRecord{};
    return d;
}

// The view borrows the record's memory, so the record must outlive it and stay unchanged while it
// is in use.
std::string_view GfsBytes(const GfsRecord& record) {
    return {reinterpret_cast<const char*>(&record), GfsRecordSize};
}
