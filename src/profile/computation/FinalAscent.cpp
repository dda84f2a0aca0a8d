#include "profile/computation/FinalAscent.h"

namespace profile {

int LastRiseStart(const std::function<float(int)>& depthAt, int first, int last, bool risen) {
    // The last sample below the stop depth: the rise through it ends on the sample after it.
    int deep = last;
    while (deep >= first && depthAt(deep) <= kAscentStopDepthMetres + kDepthJitterMetres)
        --deep;
    if (deep < first || (risen && deep == last))
        return -1;
    int k = deep;
    while (k > first) {
        const float here = depthAt(k), before = depthAt(k - 1);
        if (before > here) {
            --k;
            continue;
        }
        // A dip no deeper than the jitter, the sample before it deeper than this one: the rise goes on.
        if (here - before <= kDepthJitterMetres && k - 2 >= first && depthAt(k - 2) > here) {
            k -= 2;
            continue;
        }
        break;
    }
    // The sensor's wandering on the level left: the rise starts at the last sample still at that level.
    const float level = depthAt(k);
    while (k < deep && depthAt(k + 1) >= level - kDepthJitterMetres)
        ++k;
    return k;
}

}  // namespace profile
