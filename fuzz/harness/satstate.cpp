// The saturation-state reader and the set-list reader: any bytes as a state file of a chained dive and as a
// "DivesGfsSet.txt". A refused state is all zero; an accepted one has a positive, finite site pressure and water
// density and tensions that are finite and either 0 or beyond the writer's rounding. The set list keeps at most
// 51 lines, none holding a line end, and reports every line it saw.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "profile/files/SaturationStateFile.h"

using namespace profile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const satstate::StateParse p = satstate::ParseSaturationState(bytes);
    if (p.Problem != satstate::StateProblem::None) {
        FUZZ_CHECK(p.Line >= 1);
        FUZZ_CHECK(p.State.SitePressure == 0 && p.State.WaterDensity == 0);
        for (const auto& row : p.State.Tensions)
            for (float v : row)
                FUZZ_CHECK(v == 0);
    } else {
        FUZZ_CHECK(std::isfinite(p.State.SitePressure) && p.State.SitePressure > 0);
        FUZZ_CHECK(std::isfinite(p.State.WaterDensity) && p.State.WaterDensity > 0);
        for (const auto& row : p.State.Tensions)
            for (float v : row)
                FUZZ_CHECK(std::isfinite(v) && (v == 0 || std::fabs(v) > 0.0009f));
    }

    const satstate::DiveSetList list = satstate::ParseDiveSetList(bytes);
    FUZZ_CHECK(list.Entries.size() <= satstate::kMaxSetEntries);
    FUZZ_CHECK(list.Entries.size() == std::min(list.LineCount, satstate::kMaxSetEntries));
    for (const auto& e : list.Entries)
        FUZZ_CHECK(e.find('\r') == std::string::npos && e.find('\n') == std::string::npos);
    return 0;
}
