// The profile record reader: any bytes as a .gfs file of any of the three layouts (or of any other size), decoded
// as the profile document does. A record is accepted only within its arrays' limits, and what is accepted is the
// file's bytes in their place.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Check.h"
#include "profile/files/GfsRecord.h"

using namespace profile;

namespace {

constexpr std::size_t kArrays = offsetof(GfsRecord, Running_number_of_the_gas_mixture);
constexpr std::size_t kInitial = offsetof(GfsRecord, Initial_Value0);
const std::array<float, GfsGasCount> kAir = {0.2094f, 0.7809f, 0.0003f, 0, 0.0093f, 0.00002f, 0, 0};

// The first byte picks a layout whose size the rest is cut or zero-padded to (so short inputs reach every
// layout), or takes the rest as it is.
std::string FileFrom(const std::uint8_t* data, std::size_t size) {
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t sizes[] = {GfsRecordSize, GfsVersionASize, GfsVersionBSize};
    const unsigned pick = data[0] % 4;
    if (pick == 3)
        return rest;
    std::string file = rest.substr(0, sizes[pick]);
    file.resize(sizes[pick], '\0');
    return file;
}

bool AllZero(std::string_view bytes) {
    for (char c : bytes)
        if (c != 0)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string file = FileFrom(data, size);
    static GfsRecord record;
    const GfsDecoded d = DecodeGfs(file, kAir, record);
    const std::string_view bytes = GfsBytes(record);
    if (d.Problem != GfsProblem::None) {
        FUZZ_CHECK(AllZero(bytes));
        return 0;
    }
    FUZZ_CHECK(record.Number_of_samplings >= 0 && record.Number_of_samplings <= GfsMaxSamples);
    FUZZ_CHECK(record.Number_of_sensors >= 0 && record.Number_of_sensors <= GfsSensorCount);
    FUZZ_CHECK(record.Number_of_used_decompression_algorithm >= 0 &&
               record.Number_of_used_decompression_algorithm < GfsMethodCount);
    for (int i = 0; i < record.Number_of_samplings; ++i)
        FUZZ_CHECK(record.Running_number_of_the_gas_mixture[i] >= 0 &&
                   record.Running_number_of_the_gas_mixture[i] <= GfsHighestMixture);
    const std::string_view in(file);
    switch (d.Version) {
        case GfsVersion::Current:
            FUZZ_CHECK(in.size() == GfsRecordSize && bytes == in);
            break;
        case GfsVersion::VersionB:
            FUZZ_CHECK(in.size() == GfsVersionBSize);
            FUZZ_CHECK(bytes.substr(0, GfsVersionASize) == in.substr(0, GfsVersionASize));
            FUZZ_CHECK(AllZero(bytes.substr(GfsVersionASize, kArrays - GfsVersionASize)));
            FUZZ_CHECK(bytes.substr(kArrays, kInitial - kArrays) == in.substr(GfsVersionASize));
            FUZZ_CHECK(AllZero(bytes.substr(kInitial)));
            // A file of this size is taken only with whole mixtures at every sample.
            for (int i = 0; i < record.Number_of_samplings; ++i) {
                double sum = 0;
                for (int g = 0; g < GfsGasCount; ++g)
                    sum += record.Running_Percentage_in_volume[g][i];
                FUZZ_CHECK(sum > 0.9 && sum < 1.1);
            }
            break;
        case GfsVersion::VersionA: {
            FUZZ_CHECK(in.size() == GfsVersionASize);
            FUZZ_CHECK(bytes.substr(0, GfsVersionASize) == in);
            const int n = record.Number_of_samplings;
            for (int i = 0; i < n; ++i)
                FUZZ_CHECK(record.Flags[i] != 'B');  // one tank and one mixture: no change marked
            for (int i = 0; i < n; ++i)
                FUZZ_CHECK(record.Running_inner_volume_of_bottles_liters[i] == record.Inner_volume_of_bottles_liters ||
                           record.Inner_volume_of_bottles_liters != record.Inner_volume_of_bottles_liters);
            for (int i = n; i < GfsMaxSamples; ++i)
                FUZZ_CHECK(record.Running_number_of_the_gas_mixture[i] == 0 && record.Running_Latitude[i] == 0 &&
                           record.Running_Percentage_in_volume[0][i] == 0);
            FUZZ_CHECK(AllZero(bytes.substr(kInitial)));
            break;
        }
    }
    return 0;
}
