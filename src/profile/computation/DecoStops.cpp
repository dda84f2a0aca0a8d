#include "profile/computation/DecoStops.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/MethodLimits.h"
#include "profile/methods/DecoMethods.h"
#include "vcl/GlobalState.h"
#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

std::function<void(const std::string& method, const std::string& value)> ShowStopSearchFigures;

namespace {

const bool kHookResetRegistered = [] {
    vcl::RegisterReset([] { ShowStopSearchFigures = nullptr; });
    return true;
}();

constexpr long double kSeaLevel = units::SeaLevelKgCm2L;
constexpr int kStopIterationLimit = 5000;
// The no-decompression search ends by itself on a sound method table; a table with a zero rate constant
// would never let it end, so it gives up after this many rounds (about a year at 30 s a round).
constexpr long kNoDecoRoundGuard = 1000000;

bool Enabled(int m) {
    return m < DecoMethodTable.MethodCount && DecoMethodTable.MethodEnabled[m] != 0;
}

using Tensions = std::array<float, CompartmentCapacity>;

// The decay exp(-k t) of a compartment over a trial time. The same few times recur at every level, sample and
// method, so each decay worked out is kept, keyed by exactly the rate and the time it was worked from (the
// computation runs on the main thread only).
struct KeptDecay {
    std::uint32_t rate = 0;
    bool used = false;
    std::uint64_t seconds = 0;
    long double value = 0;
};
constexpr std::size_t kKeptDecays = 8192;
std::array<KeptDecay, kKeptDecays> keptDecays;
const bool kResetRegistered = [] {
    vcl::RegisterReset([] { keptDecays.fill(KeptDecay{}); });
    return true;
}();

long double Decay(float k, long double seconds) {
    const double shortSeconds = static_cast<double>(seconds);
    if (!(static_cast<long double>(shortSeconds) == seconds))
        return std::exp(-static_cast<long double>(k) * seconds);
    std::uint32_t rate;
    std::uint64_t time;
    std::memcpy(&rate, &k, sizeof rate);
    std::memcpy(&time, &shortSeconds, sizeof time);
    const std::uint64_t hash =
        (time ^ (time >> 29) ^ (static_cast<std::uint64_t>(rate) * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    KeptDecay& kept = keptDecays[(hash >> 40) & (kKeptDecays - 1)];
    if (kept.used && kept.rate == rate && kept.seconds == time)
        return kept.value;
    kept.value = std::exp(-static_cast<long double>(k) * seconds);
    kept.rate = rate;
    kept.seconds = time;
    kept.used = true;
    return kept.value;
}

// The decays of one method's compartments at whole multiples of half its stop increment: the trial times of the
// stop and no-decompression searches are such multiples, and a level's rounds visit them in order, so they are
// kept in rows, one per time, with no hashing (the kept decays above take the other times). Each value is worked
// out exactly as there; the rows are dropped when the method's rates, compartments or increment change.
struct MethodDecays {
    // The unit and the time past the last row kept, in seconds (whole numbers, held exactly by a double).
    double unit = 0, perUnit = 0, end = 0;
    int n = 0;
    std::array<std::uint32_t, CompartmentCapacity> rates{};
    // [time in units][compartment]; -1 where not worked out yet (a decay is never negative).
    std::vector<long double> values;
};
constexpr int kKeptUnits = 1 << 11;
std::array<MethodDecays, MethodCapacity> methodDecays;
const bool kRowsResetRegistered = [] {
    vcl::RegisterReset([] { methodDecays.fill(MethodDecays{}); });
    return true;
}();

void PrepareDecays(int m, int n) {
    MethodDecays& d = methodDecays[m];
    const int half = DecoMethodTable.StopTimeIncrement[m] / 2;
    const double unit = half > 0 ? half : 0;
    std::array<std::uint32_t, CompartmentCapacity> rates{};
    std::memcpy(rates.data(), DecoMethodTable.K[m].data(), sizeof(float) * static_cast<std::size_t>(n));
    if (d.unit == unit && d.n == n && d.rates == rates)
        return;
    d.values.clear();
    d.unit = unit;
    d.perUnit = unit > 0 ? 1 / unit : 0;
    d.end = unit * kKeptUnits;
    d.n = n;
    d.rates = rates;
}

long double DecayOf(int m, int c, long double seconds) {
    MethodDecays& d = methodDecays[m];
    const double shortSeconds = static_cast<double>(seconds);
    if (c < d.n && shortSeconds >= 0 && shortSeconds < d.end && static_cast<long double>(shortSeconds) == seconds) {
        const auto index = static_cast<std::size_t>(shortSeconds * d.perUnit + 0.5);
        if (static_cast<double>(index) * d.unit == shortSeconds) {
            const std::size_t at = index * static_cast<std::size_t>(d.n) + static_cast<std::size_t>(c);
            if (at >= d.values.size())
                d.values.resize((index + 1) * static_cast<std::size_t>(d.n), -1.0L);
            long double& value = d.values[at];
            if (value < 0)
                value = std::exp(-static_cast<long double>(DecoMethodTable.K[m][c]) * seconds);
            return value;
        }
    }
    return Decay(DecoMethodTable.K[m][c], seconds);
}

// Room for the rows up to `size` values, the new ones not worked out yet; kept out of the searches' rounds, which
// seldom need it.
[[gnu::noinline]] void GrowDecayRows(MethodDecays& d, std::size_t size) {
    d.values.resize(size, -1.0L);
}

// The row of method m's decays at `seconds`, entries not worked out yet holding -1, or nullptr where the time has
// no row: a round reads all its compartments' decays from one row instead of finding the time again for each. The
// pointer holds until the rows grow (the next DecayOf or DecayRow).
inline long double* DecayRow(int m, long double seconds) {
    MethodDecays& d = methodDecays[m];
    const double shortSeconds = static_cast<double>(seconds);
    if (!(shortSeconds >= 0 && shortSeconds < d.end && static_cast<long double>(shortSeconds) == seconds))
        return nullptr;
    const auto index = static_cast<std::size_t>(shortSeconds * d.perUnit + 0.5);
    if (!(static_cast<double>(index) * d.unit == shortSeconds))
        return nullptr;
    const std::size_t at = index * static_cast<std::size_t>(d.n);
    if (at + static_cast<std::size_t>(d.n) > d.values.size())
        GrowDecayRows(d, (index + 1) * static_cast<std::size_t>(d.n));
    return d.values.data() + at;
}

// Compartment c's decay from a row given by DecayRow, worked out as DecayOf works it.
long double WorkRowDecay(long double* row, int m, int c, long double seconds) {
    if (row == nullptr || c >= methodDecays[m].n)
        return DecayOf(m, c, seconds);
    long double& value = row[c];
    if (value < 0)
        value = std::exp(-static_cast<long double>(DecoMethodTable.K[m][c]) * seconds);
    return value;
}

// The same, a decay already in the row read inline.
inline long double RowDecay(long double* row, int m, int c, long double seconds) {
    if (row != nullptr && c < methodDecays[m].n && row[c] >= 0)
        return row[c];
    return WorkRowDecay(row, m, c, seconds);
}

// The tension of compartment c after `seconds` at constant inspired pressure (the exponential solution). A
// non-Haldanian method's compartments after the first are fed by the first one, whose decay over its own time
// is e0. The value before it is rounded to a float, from the compartment's own decay e over that time.
inline long double SaturatedFrom(int m, int c, float inspired, const Tensions& start, long double e, long double e0) {
    const auto& k = DecoMethodTable.K[m];
    long double value = inspired - (static_cast<long double>(inspired) - start[c]) * e;
    if (c >= 1 && DecoMethodTable.NonHaldanian[m] == 1)
        value += static_cast<long double>(k[c]) / (static_cast<long double>(k[c]) - k[0]) *
                 (static_cast<long double>(inspired) - start[0]) * (e - e0);
    return value;
}

// The same, the compartment's decay found for `seconds`.
long double SaturatedWide(int m, int c, float inspired, const Tensions& start, long double seconds, long double e0) {
    return SaturatedFrom(m, c, inspired, start, c == 0 ? e0 : DecayOf(m, c, seconds), e0);
}

// The parts of the exponential solution that stay the same while the inspired pressure and the start tensions do
// (a level of the stops' search, a no-decompression search), worked out once as SaturatedFrom works them.
struct SolutionParts {
    float inspired = 0;
    bool coupled = false;
    // Only the method's compartments are filled (fed only for a coupled method): a level makes one of these, and
    // zeroing the rest cost more than the level's rounds.
    std::array<long double, CompartmentCapacity> drop, fed;

    SolutionParts(int m, int n, float inspiredPressure, const Tensions& start) : inspired(inspiredPressure) {
        const auto& k = DecoMethodTable.K[m];
        coupled = DecoMethodTable.NonHaldanian[m] == 1;
        for (int c = 0; c < n; ++c) {
            drop[c] = static_cast<long double>(inspired) - start[c];
            if (c >= 1 && coupled)
                fed[c] = static_cast<long double>(k[c]) / (static_cast<long double>(k[c]) - k[0]) *
                         (static_cast<long double>(inspired) - start[0]);
        }
    }
    // SaturatedFrom's value from these parts: the same operations in the same order.
    long double At(int c, long double e, long double e0) const {
        long double value = inspired - drop[c] * e;
        if (c >= 1 && coupled)
            value += fed[c] * (e - e0);
        return value;
    }
};

float Saturated(int m, int c, float inspired, const Tensions& start, long double seconds, long double e0) {
    return static_cast<float>(SaturatedWide(m, c, inspired, start, seconds, e0));
}

// The compartment's tension moves steadily from its start towards the inspired pressure (not one fed by the
// first compartment).
bool Monotone(int m, int c) {
    return c == 0 || DecoMethodTable.NonHaldanian[m] != 1;
}

long double FirstDecay(int m, long double seconds) {
    return DecayOf(m, 0, seconds);
}

void RecordDebug(Immersione& doc, const std::string& method, const std::string& value) {
    doc.Main.DebugMethodText = method;
    doc.Main.DebugValueText = value;
    if (ShowStopSearchFigures)
        ShowStopSearchFigures(method, value);
}

// The tolerated tensions of one method at its stop levels, kept from one sample to the next: they depend only on the
// level, the inert fraction, the site and the diver's reductions, which change seldom along a profile. Everything
// they are worked from is compared at every sample; anything that differs drops them.
struct LevelLimitKey {
    float f = 0, patm = 0, step = 0;
    MethodLimitKey method;
};
struct LevelLimits {
    LevelLimitKey key;
    // At the level's own pressure (the ceiling's search), filled upwards per compartment as far as asked.
    std::array<std::array<float, StopLevels>, CompartmentCapacity> at{};
    std::array<int, CompartmentCapacity> atCount{};
    // A level up from each stop (the stops' search), whole levels at a time.
    std::array<Tensions, StopLevels> above{};
    std::array<bool, StopLevels> aboveDone{};
};
std::array<LevelLimits, MethodCapacity> levelLimits;
const bool kLimitsResetRegistered = [] {
    vcl::RegisterReset([] { levelLimits.fill(LevelLimits{}); });
    return true;
}();

LevelLimits& PrepareLevelLimits(const Immersione& doc, int m, int n, float f) {
    const DecoMethodTableData& t = DecoMethodTable;
    LevelLimitKey key;
    key.f = f;
    key.patm = doc.SiteAtmosphericPressure;
    key.step = t.StopPressureStep[m];
    key.method = MethodLimitKeyOf(doc, m, n);
    LevelLimits& limits = levelLimits[m];
    // Compared bit for bit, so that a NaN or a signed zero never passes for an equal value.
    if (std::memcmp(&limits.key, &key, sizeof key) != 0) {
        limits.key = key;
        limits.atCount.fill(0);
        limits.aboveDone.fill(false);
    }
    return limits;
}

// The deepest level at which every compartment's tension is tolerated. A ceiling at or past the method's stop
// table flags the method (the tracing warns the diver and ascends); one past it leaves levels the walk of the stops
// skips, and the sample's schedule is marked as cut short. Levels deeper than the stop levels kept are worked at
// the deepest one kept and flagged.
int FindCeiling(Immersione& doc, int m, int s, int n, float patm, float f, const Tensions& w, LevelLimits& limits) {
    const float step = DecoMethodTable.StopPressureStep[m];
    int deepest = 0;
    for (int c = 0; c < n; ++c) {
        auto& at = limits.at[c];
        int& count = limits.atCount[c];
        int j = 0;
        while (j < StopLevels) {
            if (j == count) {
                at[j] =
                    PersonalReducedMValue(doc, m, c, static_cast<float>(patm + static_cast<long double>(j) * step), f);
                ++count;
            }
            if (at[j] > w[c])
                break;
            ++j;
        }
        deepest = std::max(deepest, j);
    }
    if (deepest > 0 && deepest >= DecoMethodTable.MaxStopCount[m])
        doc.Main.StopTableOverflow[m] = 1;
    // At the table's last level the walk still works every level up to the surface.
    if (deepest > DecoMethodTable.MaxStopCount[m])
        doc.ScheduleBeyondTable[m][s] = 1;
    if (deepest >= StopLevels) {
        doc.StopLevelClamped[m] = 1;
        deepest = StopLevels - 1;
    }
    return deepest;
}

// The tension of compartment c of a method without coupling after `seconds`.
float SaturatedAlone(int m, int c, float inspired, const Tensions& start, long double seconds) {
    return Saturated(m, c, inspired, start, seconds, c == 0 ? FirstDecay(m, seconds) : 0);
}

// Where a leap from `at`, by steps of `step`, must end before the turning point of A e^(-k t) + B e^(-k0 t) (a
// coupled compartment's tension less the inspired pressure; `fed` and `drop` the terms A and B are made of):
// infinity when the turning point lies behind, NaN when no leap may be tried near it.
long double LeapEndBeforeTurn(long double a, long double b, long double fed, long double drop, long double k,
                              long double k0, long double at, long double step) {
    constexpr long double kNoLeap = std::numeric_limits<long double>::quiet_NaN();
    if (!(std::fabs(a) > 1e-9L * (std::fabs(fed) + std::fabs(drop))))
        return kNoLeap;
    const long double turning = std::log(-k0 * b / (k * a)) / (k0 - k);
    if (!std::isfinite(turning))
        return kNoLeap;
    const long double margin = 2 * step + 1e-6L * std::fabs(turning);
    if (at < turning + margin)
        return at > turning - margin ? kNoLeap : turning - margin;
    return std::numeric_limits<long double>::infinity();
}

// A compartment fed by the first one moves as A e^(-k t) + B e^(-k0 t) about the inspired pressure: it has at
// most one turning point. Unless that point is a lowest one lying between two times, the compartment's tension
// between them is at least the smaller of its two ends, so when it fails at both ends, clearly enough for the
// rounding of the values worked in between not to matter, it fails at every round between: those rounds add one
// increment each and are counted without being worked. The leap grows by doubling while it holds. Returns the
// rounds leapt (at most `roundsLeft`); `seconds` is the time of the round after the failing one, whose value
// before rounding was `failedWide`.
int LeapOverCoupledFailingRounds(int m, int c, float inspired, const Tensions& w, float limit, long double failedWide,
                                 long double& seconds, long double increment, int roundsLeft) {
    const DecoMethodTableData& t = DecoMethodTable;
    const long double k = t.K[m][c], k0 = t.K[m][0];
    if (c < 1 || !(k > 0) || !(k0 > 0) || !(increment > 0) || roundsLeft < 1 || !std::isfinite(limit) ||
        !(std::fabs(k - k0) > 1e-3L * std::max(k, k0)))
        return 0;
    // Far above the error of the worked values (long double), far below a float's step.
    constexpr long double kClearly = 1e-12L;
    const long double needed =
        (static_cast<long double>(limit) + std::nextafter(limit, std::numeric_limits<float>::infinity())) / 2 +
        kClearly;
    auto clearlyFails = [&](long double time) {
        return SaturatedWide(m, c, inspired, w, time, FirstDecay(m, time)) > needed;
    };
    const long double failedAt = seconds - increment;
    if (!(failedWide > needed))
        return 0;
    // The tension less the inspired pressure is A e^(-k t) + B e^(-k0 t), with the coefficients the worked
    // values use.
    const long double drop = static_cast<long double>(inspired) - w[c];
    const long double fed = k / (k - k0) * (static_cast<long double>(inspired) - w[0]);
    const long double a = fed - drop, b = -fed;
    long double latest = std::numeric_limits<long double>::infinity();
    // The turning point; only a lowest one (A (k - k0) > 0) bounds the leap.
    if (((a > 0 && b < 0) || (a < 0 && b > 0)) && a * (k - k0) > 0) {
        latest = LeapEndBeforeTurn(a, b, fed, drop, k, k0, failedAt, increment);
        if (std::isnan(latest))
            return 0;
    }
    int leapt = 0;
    for (long rounds = 1; rounds <= roundsLeft; rounds *= 2) {
        const long double candidate = seconds + rounds * increment;
        if (candidate > latest || !clearlyFails(candidate))
            break;
        leapt = static_cast<int>(rounds);
    }
    seconds += leapt * increment;
    return leapt;
}

// A failing compartment that gives off gas fails at every earlier time too, so the rounds up to a later time
// at which it still fails would each add one increment and nothing else: they are counted without being
// worked; one that takes up gas fails at every later time. The time is foreseen from the exponential and then checked,
// halving the leap until it holds. Returns the rounds leapt (at most `roundsLeft`, so that the round limit itself is
// always worked).
int LeapOverFailingRounds(int m, int c, float inspired, const Tensions& w, float limit, long double& seconds,
                          long double increment, int roundsLeft, long double& passes, bool& passesKnown) {
    const long double k = DecoMethodTable.K[m][c];
    if (!Monotone(m, c) || !(k >= 0) || !(increment > 0) || roundsLeft < 1)
        return 0;
    // Taking up gas (or holding), it only moves further from its limit: every round up to the limit fails.
    if (w[c] <= inspired) {
        seconds += static_cast<long double>(roundsLeft) * increment;
        return roundsLeft;
    }
    if (!(k > 0))
        return 0;
    long leap = roundsLeft;
    if (limit > inspired) {
        // The same at every round of the level: worked out once.
        if (!passesKnown) {
            passes =
                std::log((static_cast<long double>(w[c]) - inspired) / (static_cast<long double>(limit) - inspired)) /
                k;
            passesKnown = true;
        }
        // Under two increments away no round can be leapt: that answer needs no rounding to a whole number.
        const long double increments = (passes - seconds) / increment;
        if (increments < 2)
            return 0;
        // The floor less one where it is the smaller (never for a NaN): the floor is under leap + 1 exactly when
        // the value is.
        if (increments < static_cast<long double>(leap + 1))
            leap = WholePart(increments) - 1;
    }
    for (long rounds = leap; rounds >= 1; rounds /= 2) {
        const long double candidate = seconds + rounds * increment;
        if (limit < SaturatedAlone(m, c, inspired, w, candidate)) {
            seconds = candidate;
            return static_cast<int>(rounds);
        }
    }
    return 0;
}

// While no compartment has reached its limit, a round adds half an increment to every one. Compartments that
// take up gas reach their limits for good, so when none has reached it at a later time none had before: the
// rounds up to then are counted without being worked (methods without coupling only). The time is foreseen
// from the exponential and checked, halving the leap until it holds. Returns the rounds leapt.
// `reaches` keeps the time each compartment reaches its limit, worked out at the first call of a search (its
// tensions, limits and inspired pressure stay the same throughout); `reachesKnown` says which are.
long LeapOverSearchRounds(int m, int n, float inspired, const Tensions& w, const Tensions& limit,
                          const std::array<bool, CompartmentCapacity>& never, long double elapsed, long double half,
                          long roundsLeft, std::array<long double, CompartmentCapacity>& reaches,
                          std::array<bool, CompartmentCapacity>& reachesKnown) {
    if (!Monotone(m, 1) || !(half > 0) || roundsLeft < 1)
        return 0;
    long leap = roundsLeft;
    for (int c = 0; c < n; ++c) {
        if (never[c])
            continue;
        const long double k = DecoMethodTable.K[m][c];
        if (!(w[c] < inspired) || !(k > 0))
            return 0;
        if (limit[c] < inspired) {
            if (!reachesKnown[c]) {
                reaches[c] = std::log((static_cast<long double>(inspired) - w[c]) /
                                      (static_cast<long double>(inspired) - limit[c])) /
                             k;
                reachesKnown[c] = true;
            }
            // Under two half increments away no round can be leapt, whatever the other compartments give.
            const long double halves = (reaches[c] - elapsed) / half;
            if (halves < 2)
                return 0;
            // As in the stops' leap: the floor less one where it is the smaller.
            if (halves < static_cast<long double>(leap + 1))
                leap = WholePart(halves) - 1;
        }
    }
    for (long rounds = leap; rounds >= 1; rounds /= 2) {
        const long double candidate = elapsed + rounds * half;
        bool noneReached = true;
        for (int c = 0; c < n && noneReached; ++c)
            noneReached = never[c] || limit[c] > SaturatedAlone(m, c, inspired, w, candidate);
        if (noneReached)
            return rounds;
    }
    return 0;
}

// The same for a method whose compartments after the first are fed by the first one. The first compartment's
// tension moves steadily; each other one's less the inspired pressure is A e^(-k t) + B e^(-k0 t) (see
// LeapOverCoupledFailingRounds), with at most one turning point. Unless a highest point lies between two times, a
// compartment's tension between them is at most the larger of its two ends, so when every compartment stays under
// its limit at both ends, clearly enough for the rounding of the values worked in between not to matter, none
// reaches it at any round between: those rounds are counted without being worked. The leap grows by doubling while
// it holds. Returns the rounds leapt (at most `roundsLeft`); `elapsed` is the time of the next round.
long LeapOverCoupledSearchRounds(int m, int n, const SolutionParts& parts, const Tensions& limit,
                                 const std::array<bool, CompartmentCapacity>& never, long double elapsed,
                                 long double half, long roundsLeft) {
    const DecoMethodTableData& t = DecoMethodTable;
    const long double k0 = t.K[m][0];
    if (!parts.coupled || !(half > 0) || roundsLeft < 1 || !(k0 > 0))
        return 0;
    // Far above the error of the worked values (long double), far below a float's step.
    constexpr long double kClearly = 1e-12L;
    // A worked value under this one rounds to a float under the limit.
    std::array<long double, CompartmentCapacity> under;
    long double latest = std::numeric_limits<long double>::infinity();
    for (int c = 0; c < n; ++c) {
        if (never[c])
            continue;
        if (!std::isfinite(limit[c]))
            return 0;
        under[c] =
            (static_cast<long double>(limit[c]) + std::nextafter(limit[c], -std::numeric_limits<float>::infinity())) /
                2 -
            kClearly;
        if (c == 0)
            continue;
        const long double k = t.K[m][c];
        if (!(k > 0) || !(std::fabs(k - k0) > 1e-3L * std::max(k, k0)))
            return 0;
        // The coefficients the worked values use: value = inspired + a e^(-k t) + b e^(-k0 t).
        const long double a = parts.fed[c] - parts.drop[c], b = -parts.fed[c];
        if (((a > 0 && b < 0) || (a < 0 && b > 0)) && a * (k - k0) < 0) {
            // A highest point: the leap stops short of it, or is not tried near it.
            const long double end = LeapEndBeforeTurn(a, b, parts.fed[c], parts.drop[c], k, k0, elapsed, half);
            if (std::isnan(end))
                return 0;
            latest = std::min(latest, end);
        }
    }
    auto clearlyUnder = [&](long double time) {
        const long double e0 = DecayOf(m, 0, time);
        for (int c = 0; c < n; ++c) {
            if (!never[c] && !(parts.At(c, c == 0 ? e0 : DecayOf(m, c, time), e0) < under[c]))
                return false;
        }
        return true;
    };
    if (!clearlyUnder(elapsed))
        return 0;
    long leapt = 0;
    for (long rounds = 1; rounds <= roundsLeft; rounds *= 2) {
        const long double candidate = elapsed + rounds * half;
        if (candidate > latest || !clearlyUnder(candidate))
            break;
        leapt = rounds;
    }
    return leapt;
}

// The stops of method m from the ceiling up, each long enough for every compartment to be tolerated at the
// next level up.
void WorkStops(Immersione& doc, int m, int s, int n, int deepest, float f, Tensions& w, LevelLimits& limits) {
    const DecoMethodTableData& t = DecoMethodTable;
    const float patm = doc.SiteAtmosphericPressure;
    const float step = t.StopPressureStep[m];
    const long double increment = t.StopTimeIncrement[m];
    const long double temperatureFactor = TemperatureFactor(doc.SampleTemperature[s]);
    for (int i = deepest; i > 0 && (i == deepest || i < t.MaxStopCount[m]); --i) {
        const float pressure = static_cast<float>(patm + static_cast<long double>(i) * step);
        const float above = static_cast<float>(static_cast<long double>(pressure) - step);
        const float inspired = static_cast<float>(static_cast<long double>(f) * pressure);
        long double seconds = std::max<long double>(doc.StopTime[m][s][i] - increment, increment);
        if (!limits.aboveDone[i]) {
            limits.above[i] = Tensions{};
            for (int c = 0; c < n; ++c)
                limits.above[i][c] = PersonalReducedMValue(doc, m, c, above, f);
            limits.aboveDone[i] = true;
        }
        const Tensions& limit = limits.above[i];
        // A compartment that cannot fail at any later time is not worked out again until the level ends: one
        // whose tension stays under its limit whichever way it moves, or one that passed while giving off gas.
        std::array<bool, CompartmentCapacity> settled{};
        for (int c = 0; c < n; ++c)
            settled[c] = Monotone(m, c) && std::max(w[c], inspired) <= limit[c];
        Tensions next{};
        // The time each compartment's tension in `next` was worked out for.
        std::array<long double, CompartmentCapacity> workedFor;
        std::fill_n(workedFor.begin(), n, -1.0L);
        long double tried = seconds;
        int previousFailing = -1;
        const SolutionParts parts(m, n, inspired, w);
        // The time at which each compartment giving off gas reaches its limit, once foreseen.
        std::array<long double, CompartmentCapacity> passes;
        std::array<bool, CompartmentCapacity> passesKnown{};
        bool gaveUp = false;
        for (int round = 1;; ++round) {
            // The compartments are tried in order; the first one not tolerated a level up ends the round.
            tried = seconds;
            // The first compartment's decay is needed while it is tried, and always by a coupled method.
            long double* row = DecayRow(m, tried);
            const long double e0 = settled[0] && Monotone(m, 1) ? 0 : RowDecay(row, m, 0, tried);
            int failing = -1;
            long double failingWide = 0;
            for (int c = 0; c < n && failing < 0; ++c) {
                if (settled[c])
                    continue;
                const long double wide = parts.At(c, c == 0 ? e0 : RowDecay(row, m, c, tried), e0);
                next[c] = static_cast<float>(wide);
                workedFor[c] = tried;
                if (limit[c] < next[c]) {
                    failing = c;
                    failingWide = wide;
                } else if (Monotone(m, c) && w[c] >= inspired)
                    settled[c] = true;
            }
            if (failing < 0)
                break;
            seconds += increment;
            if (round >= kStopIterationLimit) {
                for (int c = failing + 1; c < n; ++c) {
                    if (settled[c])
                        continue;
                    next[c] = Saturated(m, c, inspired, w, tried, e0);
                    if (limit[c] < next[c])
                        seconds += increment;
                }
                RecordDebug(doc, vcl::IntToStr(m), vcl::FloatToStr(next[failing] - limit[failing]));
                gaveUp = true;
                break;
            }
            // A coupled compartment is leapt over only once it failed two rounds running: a stop it holds
            // for a round or two is cheaper worked than foreseen.
            if (Monotone(m, failing))
                round += LeapOverFailingRounds(m, failing, inspired, w, limit[failing], seconds, increment,
                                               kStopIterationLimit - 1 - round, passes[failing], passesKnown[failing]);
            else if (failing == previousFailing)
                round += LeapOverCoupledFailingRounds(m, failing, inspired, w, limit[failing], failingWide, seconds,
                                                      increment, kStopIterationLimit - 1 - round);
            previousFailing = failing;
        }
        long double e0 = -1;
        long double* row = nullptr;
        for (int c = 0; c < n; ++c) {
            if (workedFor[c] == tried)
                continue;
            if (e0 < 0) {
                row = DecayRow(m, tried);
                e0 = RowDecay(row, m, 0, tried);
            }
            next[c] = static_cast<float>(parts.At(c, c == 0 ? e0 : RowDecay(row, m, c, tried), e0));
        }
        w = next;
        doc.StopTime[m][s][i] = static_cast<float>(seconds);
        // The round limit is no stop time: the stop is marked as one the method cannot clear and adds nothing to
        // the ascent's totals.
        if (gaveUp) {
            doc.UnclearedStopLevels[m][s] |= std::uint64_t{1} << i;
        } else {
            doc.TotalAscentTime[m][s] = static_cast<float>(doc.TotalAscentTime[m][s] + seconds / 60);
            doc.TotalAscentGas[m][s] =
                static_cast<float>(doc.TotalAscentGas[m][s] + temperatureFactor * pressure * seconds);
        }
        if (i == deepest)
            doc.FirstStopTime[m][s] = static_cast<float>(seconds);
    }
}

// Compartment c's tolerated tension at the site's pressure: the ceiling's search worked it out as its first level
// for every compartment, where that level's pressure is the site's bit for bit.
float SurfaceLimit(const Immersione& doc, int m, int c, float f, const LevelLimits& limits) {
    const float patm = doc.SiteAtmosphericPressure;
    const float first = static_cast<float>(patm + static_cast<long double>(0) * DecoMethodTable.StopPressureStep[m]);
    if (limits.atCount[c] > 0 && std::memcmp(&first, &patm, sizeof first) == 0)
        return limits.at[c][0];
    return PersonalReducedMValue(doc, m, c, patm, f);
}

// Seconds the diver may still stay at the sample's pressure with every compartment still tolerated at the
// surface: the last step of half an increment before the first one at which a compartment reaches its limit, 0
// when that is the first step, so that staying that long never needs a stop.
float NoDecoSeconds(Immersione& doc, int m, int s, int n, float f, const Tensions& w, const LevelLimits& limits) {
    const long double half = DecoMethodTable.StopTimeIncrement[m] / 2;
    const float inspired = static_cast<float>(static_cast<long double>(f) * doc.SampleAmbientPressure[s]);
    std::array<long double, CompartmentCapacity> times;
    times.fill(half);
    Tensions limit{};
    for (int c = 0; c < n; ++c)
        limit[c] = SurfaceLimit(doc, m, c, f, limits);
    // A compartment whose tension stays under its limit whichever way it moves never ends the search.
    std::array<bool, CompartmentCapacity> never{};
    for (int c = 0; c < n; ++c)
        never[c] = Monotone(m, c) && std::max(w[c], inspired) < limit[c];
    long increments = 0;
    const SolutionParts parts(m, n, inspired, w);
    std::array<long double, CompartmentCapacity> reaches;
    std::array<bool, CompartmentCapacity> reachesKnown{};
    for (long round = 0; round < kNoDecoRoundGuard; ++round) {
        // Every compartment's time is the first one's when the round starts (they grow together).
        const long double roundTime = times[0];
        long double* row = DecayRow(m, roundTime);
        const long double e0 = never[0] && Monotone(m, 1) ? 0 : RowDecay(row, m, 0, roundTime);
        bool reached = false;
        for (int c = 0; c < n; ++c) {
            // A compartment at another time reads its decay apart (and may grow the rows under the row).
            if (!(times[c] == roundTime))
                row = nullptr;
            if (never[c] ||
                limit[c] > static_cast<float>(parts.At(c, c == 0 ? e0 : RowDecay(row, m, c, times[c]), e0))) {
                times[c] += half;
                if (++increments == kStopIterationLimit)
                    RecordDebug(doc, "nloop1", vcl::IntToStr(increments));
            } else {
                reached = true;
            }
        }
        if (reached)
            break;
        const long leap = parts.coupled ? LeapOverCoupledSearchRounds(m, n, parts, limit, never, times[0], half,
                                                                      kNoDecoRoundGuard - 1 - round)
                                        : LeapOverSearchRounds(m, n, inspired, w, limit, never, times[0], half,
                                                               kNoDecoRoundGuard - 1 - round, reaches, reachesKnown);
        if (leap > 0) {
            for (int c = 0; c < n; ++c)
                times[c] += leap * half;
            const long before = increments;
            increments += leap * n;
            if (before < kStopIterationLimit && increments >= kStopIterationLimit)
                RecordDebug(doc, "nloop1", vcl::IntToStr(kStopIterationLimit));
            round += leap;
        }
    }
    // The smallest time is the step at which a compartment reached its limit.
    long double smallest = times[0];
    for (int c = 1; c < n; ++c)
        smallest = std::min(smallest, times[c]);
    return static_cast<float>(std::max<long double>(smallest - half, 0));
}

// The text of one number in one format, kept with the number: stop depths, ascent speeds and ascent totals of
// a method take few values or stay the same from one sample to the next, and each keeps its text until it
// changes.
struct KeptText {
    long double value = 0;
    bool used = false;
    std::string text;
};
std::array<KeptText, MethodCapacity> keptSpeedTexts, keptAscentTimeTexts, keptAscentGasTexts;
std::array<std::array<KeptText, StopLevels>, MethodCapacity> keptDepthTexts;
const bool kTextResetRegistered = [] {
    vcl::RegisterReset([] {
        keptSpeedTexts.fill(KeptText{});
        keptAscentTimeTexts.fill(KeptText{});
        keptAscentGasTexts.fill(KeptText{});
        for (auto& row : keptDepthTexts)
            row.fill(KeptText{});
    });
    return true;
}();

// Each slot serves one format only.
const std::string& KeptNumberText(KeptText& kept, const char* format, long double value) {
    if (!kept.used || !(kept.value == value) || std::signbit(kept.value) != std::signbit(value)) {
        kept.text = vcl::Sprintf(format, value);
        kept.value = value;
        kept.used = true;
    }
    return kept.text;
}

// "%3d": right-aligned in three places.
void AppendWidth3(std::string& out, int value) {
    if (value >= 0 && value < 1000) {
        const char text[3] = {value >= 100 ? static_cast<char>('0' + value / 100) : ' ',
                              value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ',
                              static_cast<char>('0' + value % 10)};
        out.append(text, 3);
        return;
    }
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    if (length < 3)
        out.append(3 - length, ' ');
    out.append(digits, length);
}

std::string SampleHeader(const Immersione& doc) {
    const float patm = doc.SiteAtmosphericPressure;
    std::string header = "immersione effettuata a ";
    if (patm >= 0.9458f) {
        header += "livello del mare,";
    } else {
        const long double altitude =
            -std::log(patm / kSeaLevel) / (0.1L * doc.Record.Specific_weight_of_air_gram_on_normal_liter) * 1000;
        header += vcl::Sprintf("%5.0fmt s.l.m.,", altitude);
    }
    return header + "\n";
}

// The method's line of the sample's text, appended to `line`; the deepest stop also gives its pressure and text.
void AppendMethodLine(std::string& line, Immersione& doc, int m, int s) {
    const DecoMethodTableData& t = DecoMethodTable;
    const int language = CurrentLanguage();
    const bool italian = language == 0;
    // Stop depths in feet for English only: a French session is metric like the rest of its panel.
    const bool feet = language == 1;
    const long double density = doc.Record.Specific_weight_of_water_kilogram_on_liter;
    line += KeptNumberText(keptSpeedTexts[m], "vr %02.0fmt/' ", doc.MethodAscentSpeed[m]);
    AppendWidth3(line, RoundedHalfAway(doc.SampleDepth[s] * units::FeetPerMetreL));
    line += "ft";
    AppendWidth3(line, RoundedHalfAway(doc.SampleElapsedTime[s] / 60.0L));
    line += "' ";
    const int deepest = doc.MethodDeepestStop[m][s];
    if (deepest > 0) {
        for (int i = deepest; i > 0 && (i == deepest || i < t.MaxStopCount[m]); --i) {
            const float seconds = doc.StopTime[m][s][i];
            if (!(seconds > 0))
                continue;
            // A stop is shown at the depth of the pressure it was worked out at, the site's plus i steps: scaled
            // again by the site's pressure it would lie shallower than the stop the diver needs.
            const long double metres = i * static_cast<long double>(t.StopPressureStep[m]) * 10 / density;
            const long double shown = feet ? metres * units::FeetPerMetreL : metres;
            const int minutes = RoundedHalfAway(seconds / 60.0L);
            // A stop the search gave up on has no minutes to show: it is one the method cannot clear.
            const bool uncleared = StopUncleared(doc, m, s, i);
            // "%4.1fmt%3d'" and the like, the depth's text kept per method and level.
            const std::string& depth = KeptNumberText(keptDepthTexts[m][i], "%4.1f", shown);
            const char* unit = feet ? "ft" : "mt";
            if (i == deepest) {
                doc.FirstStopPressure[m][s] = static_cast<float>(i * static_cast<long double>(t.StopPressureStep[m]));
                std::string& first = doc.FirstStopText[m][s];
                first = depth;
                first += unit;
                if (uncleared) {
                    first += UnclearedFirstStopPiece().In(language);
                } else if (minutes >= kStopIterationLimit) {
                    first += " ?'";
                } else {
                    AppendWidth3(first, minutes);
                    first += "'";
                }
                if (ScheduleBeyondTable(doc, m, s))
                    first += BeyondTableFirstStopPiece().In(language);
            }
            line += italian ? " sosta a " : " stop to ";
            line += depth;
            line += unit;
            if (uncleared) {
                line += UnclearedStopPiece().In(language);
            } else {
                AppendWidth3(line, minutes);
                line += "'";
            }
            line += ",";
        }
    } else {
        line += " nessuna sosta,";
    }
    // A cut schedule gives no totals: they would read as those of a complete ascent.
    if (ScheduleBeyondTable(doc, m, s)) {
        line += BeyondTableTotalsPiece().In(language);
        return;
    }
    if (doc.UnclearedStopLevels[m][s] != 0) {
        line += UnclearedStopTotalsPiece().In(language);
        return;
    }
    // " %5.2f'ris% 5.2f'deq"
    line += " ";
    if (!AppendHundredths(line, doc.TotalAscentTime[m][s], 5, false))
        line += KeptNumberText(keptAscentTimeTexts[m], "%5.2f", doc.TotalAscentTime[m][s]);
    line += "'ris";
    const float gas = static_cast<float>(doc.TotalAscentGas[m][s] / 60.0L);
    if (!AppendHundredths(line, gas, 5, true))
        line += KeptNumberText(keptAscentGasTexts[m], "% 5.2f", gas);
    line += "'deq";
}

void ComputeStops(Immersione& doc, int m, int s) {
    const int n = MethodCompartments(m);
    const float f = doc.NitrogenFraction(s);
    const float patm = doc.SiteAtmosphericPressure;
    doc.MethodDeepestStop[m][s] = 0;
    // A sample computed again without a stop keeps none from before (the panel and the chart read it).
    doc.FirstStopPressure[m][s] = 0;
    doc.ScheduleBeyondTable[m][s] = 0;
    doc.UnclearedStopLevels[m][s] = 0;
    doc.TotalAscentTime[m][s] = doc.AscentTimeToSurface[m][s];
    doc.TotalAscentGas[m][s] = doc.AscentGasToSurface[m][s];
    Tensions w{};
    for (int c = 0; c < n; ++c)
        w[c] = doc.CompartmentTension[m][c][s];
    if (n == 0)
        return;
    // The stops' search starts each level from the stop time the document holds: in a new document its row has
    // not been read for a long while, so it is asked for while the ceiling is found.
    for (std::size_t at = 0; at < StopLevels; at += 64 / sizeof(float))
        __builtin_prefetch(&doc.StopTime[m][s][at]);
    PrepareDecays(m, n);

    LevelLimits& limits = PrepareLevelLimits(doc, m, n, f);
    const int deepest = FindCeiling(doc, m, s, n, patm, f, w, limits);
    doc.MethodDeepestStop[m][s] = deepest;
    if (deepest > 0) {
        doc.MethodNoDecoTime[m][s] = 0;
        WorkStops(doc, m, s, n, deepest, f, w, limits);
    } else if (static_cast<float>(static_cast<long double>(f) * doc.SampleAmbientPressure[s]) >=
               SurfaceLimit(doc, m, n - 1, f, limits)) {
        doc.MethodNoDecoTime[m][s] = NoDecoSeconds(doc, m, s, n, f, w, limits);
    } else {
        doc.MethodNoDecoTime[m][s] = -60.0f;
    }
}

}  // namespace

// Room for a method's line: most are shorter, a few with many stops longer.
constexpr std::size_t kLineRoom = 160;

// std::floor of a long double from 0 to 2^52, as a whole number. Rounding a long double to a whole number sets the
// floating-point unit's control word twice, which stalls it; the nearest double is truncated instead (without the
// unit) and is at most one above the floor when the value lies just under a whole number.
long WholePart(long double v) {
    long whole = static_cast<long>(static_cast<double>(v));
    if (static_cast<long double>(whole) > v)
        --whole;
    return whole;
}

// vcl::SaturatedRound of a long double (half away from zero), worked the same way below a billion.
int RoundedHalfAway(long double v) {
    if (!(v >= 0 && v < 1e9L))
        return vcl::SaturatedRound(v);
    const long whole = WholePart(v);
    // The fraction is exact: the value less its whole part keeps the value's low bits.
    return static_cast<int>(whole) + (v - static_cast<long double>(whole) >= 0.5L ? 1 : 0);
}

bool AppendHundredths(std::string& out, float value, int width, bool blank) {
    return AppendDecimals(out, value, 2, width, blank, false);
}

bool AppendDecimals(std::string& out, float value, int decimals, int width, bool blank, bool zeros) {
    if (decimals < 0 || decimals > 2 || !std::isfinite(value) || !(std::fabs(value) < 1e7f))
        return false;
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The value is mantissa / 2^shift exactly; below ten million the shift is never negative.
    const int exponent = static_cast<int>((bits >> 23) & 0xFF);
    std::uint64_t mantissa = bits & 0x7FFFFF;
    int shift = 149;
    if (exponent != 0) {
        mantissa |= 0x800000;
        shift = 150 - exponent;
    }
    // The decimals' units rounded to the nearest, a tie to the even one, as the C library rounds the exact value.
    const std::uint64_t scale = decimals == 0 ? 1 : decimals == 1 ? 10 : 100;
    const std::uint64_t scaled = mantissa * scale;
    std::uint64_t units = 0;
    if (shift == 0) {
        units = scaled;
    } else if (shift < 64) {
        units = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (units & 1) != 0))
            ++units;
    }
    // (A shift of 64 or more leaves less than half a unit: scaled is under 2^31.)
    char text[24];
    char* end = text + sizeof text;
    char* p = end;
    for (int d = 0; d < decimals; ++d) {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0);
    const bool negative = vcl::ShowsMinus((bits >> 31) != 0, std::string_view(p, static_cast<std::size_t>(end - p)));
    const char sign = negative ? '-' : blank ? ' ' : '\0';
    const int length = static_cast<int>(end - p) + (sign != '\0' ? 1 : 0);
    const std::size_t padding = length < width ? static_cast<std::size_t>(width - length) : 0;
    // Spaces go before the sign, zeros after it.
    if (!zeros)
        out.append(padding, ' ');
    if (sign != '\0')
        out += sign;
    if (zeros)
        out.append(padding, '0');
    out.append(p, static_cast<std::size_t>(end - p));
    return true;
}

void ComputeStopsAndTexts(Immersione& doc, int s) {
    if (s < 0 || s >= ProfileSamples)
        return;
    const std::string header = SampleHeader(doc);
    // The header, then every method's line.
    std::string summary = header;
    summary.reserve(header.size() + MethodCapacity * kLineRoom);
    std::string line;
    line.reserve(kLineRoom);
    for (int m = 0; m < MethodCapacity; ++m) {
        if (!Enabled(m))
            continue;
        ComputeStops(doc, m, s);
        line.clear();
        AppendMethodLine(line, doc, m, s);
        // The method's text is the header and its line, in room of its own size.
        std::string& text = doc.SampleMethodText[m][s];
        text.clear();
        text.reserve(header.size() + line.size());
        text += header;
        text += line;
        summary += line;
        summary += '\n';
        doc.MethodNeededReserve[m][s] =
            static_cast<float>(static_cast<long double>(TemperatureFactor(doc.SampleTemperature[s])) *
                               doc.SampleObservedVentilation[s] * doc.TotalAscentGas[m][s] / 60);
    }
    // Copied, so that the kept text holds no more room than it needs.
    doc.SampleSummaryText[s] = summary;
}

void ComputeTankScenarios(Immersione& doc, int a) {
    if (a < 0 || a >= ProfileSamples)
        return;
    const int n = std::clamp(doc.Record.Number_of_samplings, 0, ProfileSamples);
    const float pmax = doc.Record.SensorMaxValue[1];
    const long double density = doc.Record.Specific_weight_of_water_kilogram_on_liter;
    const long double interval = doc.Record.Interval_between_samplings_seconds;
    const long double patm = doc.SiteAtmosphericPressure;
    const float* p = doc.SampleAmbientPressure;
    const int diveStart = doc.CurrentDiveStartSample;
    const int stopCount = std::clamp<int>(doc.TableStopCount, 0, TableStopEntries);
    const int tables = std::clamp<int>(doc.AscentMethodCount, 0, AirTableMethods);

    auto storeScales = [&](float* scenario, float* inertScale, float* pressureScale) {
        for (int k = 0; k < n; ++k) {
            inertScale[k] =
                static_cast<float>((pmax - static_cast<long double>(scenario[k]) * doc.NitrogenFraction(k)) / pmax);
            pressureScale[k] = static_cast<float>(static_cast<long double>(scenario[k]) / pmax);
        }
    };

    // The air tables breathe the profile as equivalent air.
    const int deepestSample = std::clamp(doc.SampleMaxDepthSample[a], 0, ProfileSamples - 1);
    const long double airEquivalent = doc.NitrogenFraction(deepestSample) / 0.78L;
    for (int t = 0; t < tables; ++t) {
        float* scenario = doc.ScenarioTablePressure[t];
        const float* stops = doc.TableStopSeconds[t][a];
        scenario[0] = p[0];
        int j = 0;
        long double held = 0;
        for (int k = 1; k < n; ++k) {
            if (diveStart <= k && k <= a) {
                scenario[k] = static_cast<float>(airEquivalent * p[k]);
            } else if (k > a) {
                while (j < stopCount && stops[j] == 0)
                    ++j;
                const long double stopPressure =
                    p[0] + (1 / density) * doc.AscentMethodPressureStep[t] * patm / kSeaLevel * (stopCount - j);
                const long double ascent = scenario[k - 1] - density * doc.AscentMethodSiteSpeed[t] * interval / 600;
                if (stopPressure > ascent) {
                    scenario[k] = static_cast<float>(stopPressure);
                    held += interval;
                    if (j < stopCount && held >= stops[j]) {
                        ++j;
                        held = 0;
                    }
                } else {
                    scenario[k] = static_cast<float>(ascent);
                    held = 0;
                }
            }
        }
        storeScales(scenario, doc.ScenarioTableInertScale[t], doc.ScenarioTablePressureScale[t]);
    }

    for (int m = 0; m < MethodCapacity; ++m) {
        if (!Enabled(m))
            continue;
        float* scenario = doc.ScenarioMethodPressure[m];
        const int deepest = std::clamp(doc.MethodDeepestStop[m][a], 0, StopLevels - 1);
        scenario[0] = p[0];
        int j = 0;
        long double held = 0;
        for (int k = 1; k < n; ++k) {
            if (diveStart <= k && k <= a) {
                scenario[k] = p[k];
            } else if (k > a) {
                // Each stop is held at the pressure it was worked out at, (deepest - j) steps above the surface.
                const long double stopPressure =
                    p[0] + static_cast<long double>(DecoMethodTable.StopPressureStep[m]) * (deepest - j);
                const long double ascent = scenario[k - 1] - density * doc.MethodAscentSpeed[m] * interval / 600;
                if (stopPressure > ascent) {
                    scenario[k] = static_cast<float>(stopPressure);
                    held += interval;
                    if (j < deepest && held >= doc.StopTime[m][a][deepest - j]) {
                        ++j;
                        held = 0;
                    }
                } else {
                    scenario[k] = static_cast<float>(ascent);
                    held = 0;
                }
            }
        }
        storeScales(scenario, doc.ScenarioMethodInertScale[m], doc.ScenarioMethodPressureScale[m]);
    }
}

}  // namespace profile
