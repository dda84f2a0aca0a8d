#pragma once
// Where a dive's final ascent starts when nothing marks it: the start of the last rise that brings the diver
// from below the stop depths up to them, as the decompression tables count a dive (docs/profile.md).
#include <functional>

namespace profile {

// The depth (metres) the tables' shallowest stops lie at, 20 ft: a stop there or shallower is part of the ascent.
inline constexpr float kAscentStopDepthMetres = 6.0f;
// How far a depth sensor wanders about a steady depth: a rise dipping back by no more than this goes on.
inline constexpr float kDepthJitterMetres = 0.3f;

// The sample the final ascent starts from among the underwater samples first..last, whose depths `depthAt`
// gives: where the last uninterrupted rise begins that takes the diver from deeper than the stop depth to it or
// shallower (or to the surface after `last`). A level or a descent deeper than the stop depth interrupts a rise;
// a dip of the sensor's jitter from which the rise goes on at once does not. The start is the last sample still
// within the jitter of the depth the rise leaves. -1 when no sample lies deeper than the stop depth, or when
// `risen` asks for a rise already made and the diver is still below it at `last`.
int LastRiseStart(const std::function<float(int)>& depthAt, int first, int last, bool risen);

}  // namespace profile
