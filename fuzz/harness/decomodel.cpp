// The user's decompression model: any bytes as the pointer file and as the model file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "profile/methods/DecoModelText.h"

using namespace profile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    bool refused = false;
    const std::string name = DecoModelFileName(bytes, refused);
    // Whatever the pointer says, the model is looked for beside it.
    FUZZ_CHECK(!refused || name.empty());
    FUZZ_CHECK(name.find_first_of(std::string_view("/\\:\r\n\0", 6)) == std::string::npos);
    FUZZ_CHECK(name != "." && name != "..");

    // The model read under a fixed name, and under the first line of the input as its name.
    for (std::string_view modelName : {std::string_view("DATA_DECK_004.txt"), std::string_view(name)}) {
        const DecoModelValues v = ParseDecoModel(bytes, modelName);
        if (v.Problem != DecoModelProblem::None)
            continue;
        FUZZ_CHECK(v.Count >= 1 && v.Count <= DecoModelRowCapacity);
        for (int c = 0; c < v.Count; ++c) {
            FUZZ_CHECK(v.HalfTime[c] > 0 && std::isfinite(v.HalfTime[c]));
            FUZZ_CHECK(v.K[c] >= 0 && std::isfinite(v.K[c]));
            FUZZ_CHECK(v.DM[c] > 0 && std::isfinite(v.DM[c]));
            FUZZ_CHECK(std::isfinite(v.M0[c]));
        }
    }
    return 0;
}
