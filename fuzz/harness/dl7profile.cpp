// The DL7 profile file of the chart: any bytes as its lines (cut at LF, a CR before it dropped), the first byte
// choosing the interval of the previous load. A file of more than 4 lines is loaded: at most 632 samples held,
// every per-sample member of that length, a depth scale that is a multiple of 3 and not negative, finite depth
// ratios, no depth above the greatest depth text. Rewriting every sample keeps the line count, rebuilds each
// sample line with 16 separators and the model's marks, and rewriting again changes nothing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Check.h"
#include "HarnessText.h"
#include "import/dl7/Dl7Profile.h"
#include "vcl/SysUtils.h"

using namespace imports;

namespace {

Dl7ProfileConversions Conversions() {
    Dl7ProfileConversions c;
    // The program's lenient reading reports and may raise; here a text that is no number reads as 0.
    c.TextToFloat = [](const std::string& text) {
        float value = 0;
        return vcl::TryStrToFloat(text, value) ? value : 0.0f;
    };
    c.StrictNumber = [](const std::string& text, double& value) { return vcl::TryStrToFloat(text, value); };
    c.FormatNumber = [](const std::string& text, unsigned, unsigned, const std::string&) { return text; };
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Dl7ProfileConversions conversions = Conversions();
    if (size < 1)
        return 0;
    const float previous = static_cast<float>(data[0]);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> lines = SplitLines(bytes);

    const Dl7ProfileReading r = ReadDl7Profile(lines, previous, conversions);
    FUZZ_CHECK(r.Loaded == (lines.size() > 4));
    if (!r.Loaded) {
        FUZZ_CHECK(r.IntervalSeconds == previous);
        return 0;
    }
    const Dl7ProfileModel& m = r.Model;
    const auto n = static_cast<std::size_t>(m.SampleCount);
    FUZZ_CHECK(r.LineSampleCount == static_cast<int>(lines.size()) - 4);
    FUZZ_CHECK(m.SampleCount == std::min(r.LineSampleCount, Dl7ProfileMaxSamples));
    FUZZ_CHECK(m.SampleTimes.size() == n && m.SampleDepths.size() == n && m.SampleGases.size() == n &&
               m.SampleTanks.size() == n && m.SampleDepthRatios.size() == n && m.SampleModified.size() == n &&
               r.DepthTexts.size() == n);
    FUZZ_CHECK(m.DepthScale >= 0 && (m.DepthScale > 1e6f || std::fmod(m.DepthScale, 3.0f) == 0));
    FUZZ_CHECK(std::isfinite(r.IntervalSeconds));
    FUZZ_CHECK(m.SamplesPerMinute >= 0 && std::isfinite(m.SamplesPerMinute));
    for (std::size_t k = 0; k < n; ++k) {
        FUZZ_CHECK(std::isfinite(m.SampleDepthRatios[k]));
        FUZZ_CHECK(!(m.SampleDepths[k] > m.MaxDepthText));
    }

    Dl7ProfileModel all = m;
    all.SampleModified.assign(n, 1);
    bool changed = false;
    const std::vector<std::string> out = RewriteDl7ProfileLines(lines, all, changed);
    FUZZ_CHECK(changed == (n > 0));
    FUZZ_CHECK(out.size() == lines.size());
    for (std::size_t k = 0; k < n; ++k) {
        const std::string& line = out[k + 2];
        FUZZ_CHECK(std::count(line.begin(), line.end(), '|') == 16);
        const Dl7LineFields f = SplitDl7LineFields(line);
        FUZZ_CHECK(f[3] == all.SampleGases[k] && f[15] == all.SampleTanks[k]);
    }
    FUZZ_CHECK(RewriteDl7ProfileLines(out, all, changed) == out);
    return 0;
}
