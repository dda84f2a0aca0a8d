// The tension and M-value companions of a profile: any bytes as a companion file, and any text as one value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "profile/files/DecimalField.h"
#include "profile/methods/TensionCompanionText.h"

using namespace profile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    float value = 12345;
    if (ReadDecimalField(bytes, value)) {
        FUZZ_CHECK(std::isfinite(value));
        // A number is read the same with either decimal mark.
        std::string other(bytes);
        for (char& c : other)
            c = c == ',' ? '.' : c == '.' ? ',' : c;
        float again = 0;
        FUZZ_CHECK(ReadDecimalField(other, again) && again == value);
    } else {
        FUZZ_CHECK(value == 12345);
    }

    static TensionCompanionValues v;
    v = ParseTensionCompanion(bytes);
    FUZZ_CHECK(v.Present == !bytes.empty());
    FUZZ_CHECK(v.ProblemCount >= 0 && v.ProblemCount <= CompanionSampleCount * CompanionCompartmentCount);
    FUZZ_CHECK(v.FirstProblem.has_value() == (v.ProblemCount > 0));
    if (v.FirstProblem) {
        FUZZ_CHECK(v.FirstProblem->Line >= 0 && v.FirstProblem->Line < CompanionSampleCount);
        FUZZ_CHECK(v.FirstProblem->LineText.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(v.FirstProblem->LineText.find(v.FirstProblem->Field) != std::string::npos);
        FUZZ_CHECK(bytes.find(v.FirstProblem->LineText) != std::string_view::npos);
    }
    for (const auto& sample : v.Values)
        for (float x : sample)
            FUZZ_CHECK(std::isfinite(x));
    // Past the file's lines every sample repeats the last one.
    const std::size_t lines = SplitTextLines(bytes, CompanionSampleCount).size();
    for (std::size_t s = lines; s < CompanionSampleCount && lines > 0; ++s)
        FUZZ_CHECK(v.Values[s] == v.Values[lines - 1]);
    return 0;
}
