#pragma once
// The fuzzer's input read as a stream of choices: past its end every read gives 0.
#include <cstddef>
#include <cstdint>

struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    unsigned Next() { return at < size ? data[at++] : 0u; }
    unsigned Next16() { return Next() | Next() << 8; }
    // A value from `low` to `high` in 256 steps.
    float Between(float low, float high) { return low + (high - low) * static_cast<float>(Next()) / 255.0f; }
};
