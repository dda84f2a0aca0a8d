#include "profile/tables/DecoTableLookup.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/Language.h"
#include "common/NumberTexts.h"
#include "common/Units.h"
#include "profile/computation/DecoStops.h"
#include "profile/computation/Immersione.h"
#include "profile/simulation/DiveParameters.h"
#include "profile/tables/AirTables.h"
#include "vcl/GlobalState.h"
#include "vcl/SaturatingCast.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

using vcl::Sprintf;

constexpr double kSiteScale = 0.9680542110358181;  // 1 / 1.033: a pressure as a fraction of sea level
constexpr int kStops = 5;                          // 50, 40, 30, 20 and 10 ft
// No surface interval is shorter than the table's first column.
constexpr float kMinIntervalUsNavy = 10;
constexpr float kMinIntervalMarlesco = 15;
// The group a starting group has after an interval longer than its whole row: none, as after a first dive.
constexpr int kNoGroup = '0';

bool IsGroupCode(int code) {
    return (code >= 'A' && code <= 'O') || code == 'Z';
}

// The Marlesco table lacks some letters: a diver in one of them counts as in the next letter it has.
int MarlescoGroup(int code) {
    switch (code) {
        case 'A':
            return 'B';
        case 'D':
            return 'E';
        case 'G':
            return 'H';
        case 'J':
            return 'K';
        case 'M':
        case 'O':
        case 'P':  // Z
            return 'N';
        default:
            return code;
    }
}

char ShownGroup(int code) {
    return static_cast<char>(code == 'P' ? 'Z' : code);
}

std::string GroupText(int code, bool coefficients) {
    if (coefficients && code != kNoGroup)
        return GroupCoefficientShortText(ShownGroup(code));
    return std::string(1, ShownGroup(code));
}

// "%i" of a whole number.
void AppendNumber(std::string& text, int value) {
    char digits[16];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Sprintf(format, value) for a float, where the format is "%<width>.2f" or (with `blank`) "% <width>.2f".
void AppendFixed2(std::string& text, float value, const char* format, int width, bool blank) {
    if (!AppendHundredths(text, value, width, blank))
        text += Sprintf(format, value);
}

// Sprintf(format, value) for a float, where the format is "%<width>.<decimals>f" (with `zeros`,
// "%0<width>.<decimals>f").
void AppendFixed(std::string& text, float value, const char* format, int decimals, int width, bool zeros = false) {
    if (!AppendDecimals(text, value, decimals, width, false, zeros))
        text += Sprintf(format, value);
}

// Sprintf("%<width>d", value).
void AppendWidth(std::string& text, int value, int width) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length < width)
        text.append(static_cast<std::size_t>(width - length), ' ');
    text.append(digits, end);
}

// Sprintf("%3d'", value) and the like: a number in three places and what follows it.
std::string Width3Text(int value, const char* after) {
    std::string text;
    AppendWidth(text, value, 3);
    text += after;
    return text;
}

// Sprintf("%<width>.<decimals>f<after>", value).
std::string FixedText(float value, const char* format, int decimals, int width, const char* after) {
    std::string text;
    AppendFixed(text, value, format, decimals, width);
    text += after;
    return text;
}

enum class NoteKind { Depth, BottomTime, Interval, Limits };

// The note of one kind for a dive outside a table.
Text3 NoteFor(NoteKind kind, int depthMetres, int bottomTime, int interval) {
    switch (kind) {
        case NoteKind::Depth: {
            const std::string depth = Sprintf("%3d mt", depthMetres);
            return {" (profondit\xE0 " + depth + " fuori tabella 3)", " (depth " + depth + " out limit table 3)",
                    " (depth " + depth + " out limit table 3)"};
        }
        case NoteKind::BottomTime: {
            const std::string time = Sprintf("%3d'", bottomTime);
            return {" (tempo sul fondo " + time + " fuori tabella 1)", " (bottom time " + time + " out limit table 1)",
                    " (bottom time " + time + " out limit table 1)"};
        }
        case NoteKind::Interval: {
            const std::string pause = Sprintf("%3d'", interval);
            return {" (sosta in superficie " + pause + " fuori tabella 2)",
                    " (standstill in surface " + pause + " out limit table 2)",
                    " (standstill in surface " + pause + " out limit table 2)"};
        }
        case NoteKind::Limits:
            break;
    }
    return {" (inapplicabili per superamento dei limiti)", " (inapplicable for excess of the limits)",
            " (inapplicable for excess of the limits)"};
}

// What a table method's row gives (its line of the text, its result texts but the total time, its decompression
// and gas figures), kept with everything it is worked from: along a bottom the same row answers sample after
// sample, only the bottom time changing. Compared bit for bit; the total time's text is always written anew.
struct RowKey {
    AirTableRecord rec{};
    float P = 0, rho = 0, v = 0, p = 0, I = 0, R = 0, siteSpeed = 0;
    std::int32_t M = 0, groupBefore = 0, groupAfter = 0, hasGroup = 0, data = 0, firstSample = 0, used = 0;
};
struct KeptRow {
    RowKey key;
    std::string line;
    std::array<std::string, TableResultKinds> out;
    float H = 0, Q = 0;
};
std::array<KeptRow, kAirTableMethodCount> keptRows;
// The first row at or below a depth in metres, per table (the Italian search), for the depth asked last.
struct KeptDepthRow {
    bool used = false;
    int metres = 0, row = 0;
};
std::array<KeptDepthRow, kAirTableMethodCount> keptDepthRows;
const bool kRowsResetRegistered = [] {
    vcl::RegisterReset([] {
        keptRows.fill(KeptRow{});
        keptDepthRows.fill(KeptDepthRow{});
    });
    return true;
}();

// Works out a table method's row: its line of the text, its result texts (the total time's aside) and its
// decompression time H and gas Q.
void WorkRow(KeptRow& kept, const AirTableRecord& rec, const int (&stops)[kStops], float minInterval, bool marlesco,
             AirTableData data, int s) {
    const RowKey& key = kept.key;
    const float P = key.P, rho = key.rho, v = key.v, p = key.p, I = key.I, R = key.R;
    const int M = key.M, groupBefore = key.groupBefore, groupAfter = key.groupAfter;
    const bool hasGroup = key.hasGroup != 0;
    const auto stopDepth = [&](int k) {
        const int n = kStops - k;
        return static_cast<float>(P * (n * p * 10 / rho) * kSiteScale);
    };

    const float H0 = M / v;
    float Q = (0.05 * M * rho + P) * H0;
    float F = H0;
    for (int k = 0; k < kStops; ++k) {
        if (stops[k] != 0) {
            F = H0 - stopDepth(k) / v;
            break;
        }
    }
    float H = H0;
    for (int k = 0; k < kStops; ++k) {
        const int n = kStops - k;
        // The revision-6 table counts the third of a minute of travel between stops inside the stop.
        const float x = (data == AirTableData::UsNavyRev6 && k >= 1 && k <= 3 && stops[k - 1] > 0) ? 0.33333334f : 0.0f;
        H += stops[k] - x;
        Q += (stops[k] - x) * (n * p + P);
    }

    std::string text = "vr ";
    AppendFixed(text, v, "%02.0f", 0, 2, true);
    text += "mt/' ";
    if (hasGroup) {
        // "%c->%5.2f'->%c->+%5.2f'"
        text += ShownGroup(groupBefore);
        text += "->";
        AppendFixed2(text, I, "%5.2f", 5, false);
        text += "'->";
        text += ShownGroup(groupAfter);
        text += "->+";
        AppendFixed2(text, R, "%5.2f", 5, false);
        text += "'";
    }
    text += " ";
    AppendWidth(text, rec.depthFt, 3);
    text += "ft";
    AppendWidth(text, rec.bottomMin, 3);
    text += "' ";
    text += " ";
    AppendFixed2(text, F, "%5.2f", 5, false);
    text += "'ris, sosta";
    for (int k = 0; k < kStops; ++k)
        if (stops[k] != 0) {
            AppendFixed(text, stopDepth(k), "%4.1f", 1, 4);
            text += "mt";
            AppendWidth(text, stops[k], 3);
            text += "',";
        }
    if (rec.stop10 == 0)
        text += " nessuna,";
    // " %5.2f'dec% 5.2f'deq->%c\n"
    text += " ";
    AppendFixed2(text, H, "%5.2f", 5, false);
    text += "'dec";
    AppendFixed2(text, Q, "% 5.2f", 5, true);
    text += "'deq->";
    text += static_cast<char>(rec.group);
    text += "\n";
    kept.line = std::move(text);
    kept.H = H;
    kept.Q = Q;

    auto& out = kept.out;
    if (hasGroup) {
        out[0] = GroupText(groupBefore, marlesco);
        out[1] = (s == 0 && I == minInterval) ? std::string() : FormatDuration(I * 60);
        out[2] = GroupText(groupAfter, marlesco);
        out[3] = FixedText(R, "%3.0f", 0, 3, "'");
    }
    out[4] = Width3Text(vcl::SaturatedTrunc(rec.depthFt * units::MetresPerFoot), " mt");
    out[5] = Width3Text(rec.bottomMin, "'");
    out[6] = FormatDuration(F * 60);
    for (int k = 0; k < kStops; ++k)
        out[7 + k] = stops[k] != 0 ? Width3Text(stops[k], "'") : std::string();
    out[12] = FormatDuration(H * 60);
    out[13] = GroupText(rec.group, marlesco);
    out[14] = FixedText(Q, "%3.0f", 0, 3, "'");
    out[16] = FixedText(key.siteSpeed, "%3.1f", 1, 3, " mt/'");
}

}  // namespace

std::string GroupCoefficientShortText(std::int32_t groupCode) {
    static const char* const kShort[kAirTableGroupCount] = {"1.07", "1.1", "1.2", "1.25", "1.3", "1.4",
                                                            "1.45", "1.5", "1.6", "1.65", "1.7", "1.8",
                                                            "1.85", "1.9", "2.0", "2.0"};
    if (!IsGroupCode(groupCode))
        return {};
    return kShort[AirTableGroupIndex(groupCode)];
}

std::string LookupDecoTable(Immersione& doc, float P, std::int16_t G, float I, float D, float T, int s) {
    // A profile carries its own air density; one that lacks it uses the current parameters' value.
    const float recordAirDensity = doc.Record.Specific_weight_of_air_gram_on_normal_liter;
    const float airDensity = recordAirDensity > 0 ? recordAirDensity : profile::DiveState().DiveParameters.AirDensity;
    // A sample whose dive is the same as the one before has the same results (the interval text of sample 0
    // aside): they are copied.
    const std::array<float, 8> inputs{P,          static_cast<float>(G),
                                      I,          D,
                                      T,          doc.Record.Specific_weight_of_water_kilogram_on_liter,
                                      airDensity, static_cast<float>(CurrentLanguage())};
    if (s >= 2 && s < ProfileSamples && doc.LookupMemoSample == s - 1 &&
        std::memcmp(inputs.data(), doc.LookupMemoInputs.data(), sizeof inputs) == 0) {
        for (int t = 0; t < kAirTableMethodCount; ++t) {
            doc.SampleGroupAfterAscent[t][s] = doc.SampleGroupAfterAscent[t][s - 1];
            doc.TableDecoMinutes[t][s] = doc.TableDecoMinutes[t][s - 1];
            for (int k = 0; k < TableStopEntries; ++k)
                doc.TableStopSeconds[t][s][k] = doc.TableStopSeconds[t][s - 1][k];
            for (int f = 0; f < TableResultKinds; ++f)
                doc.TableResultTexts[f][t][s] = doc.TableResultTexts[f][t][s - 1];
        }
        doc.MostDemandingTable[s] = doc.MostDemandingTable[s - 1];
        doc.LeastDemandingTable[s] = doc.LeastDemandingTable[s - 1];
        profile::DiveState().DiveParameters.AdditionalTension = 0;
        doc.TableTensionIncrease = 0;
        doc.LookupMemoSample = s;
        return doc.LookupMemoText;
    }
    // "immersione a %4.2fmt per %5.2f' effettuata a "
    std::string text = "immersione a ";
    AppendFixed2(text, D, "%4.2f", 4, false);
    text += "mt per ";
    AppendFixed2(text, T, "%5.2f", 5, false);
    text += "' effettuata a ";
    if (P >= 0.9458)
        text += "livello del mare,";
    else
        text += Sprintf("%5.0fmt s.l.m.,", -std::log(P * kSiteScale) / (0.1 * airDensity) * 1000);
    text += "\n";

    const float E = D * units::SeaLevelKgCm2 / P;
    // Above about 10 m of altitude the dive is taken to be in fresh water.
    const float rho = P < 1.032 ? 1.0f : doc.Record.Specific_weight_of_water_kilogram_on_liter;
    profile::DiveState().DiveParameters.AdditionalTension = 0;
    doc.TableTensionIncrease = 0;

    const int language = CurrentLanguage();
    const bool hasGroup = G > 64 && (IsGroupCode(G) || G == 'P');
    bool anyRow = false;
    float mostQ = 0, leastQ = 0;

    for (int t = 0; t < kAirTableMethodCount; ++t) {
        const AirTableSet& set = AirTable(t);
        const AirTableData data = AirTableDataOf(t);
        const bool marlesco = data == AirTableData::Marlesco;
        const float v = set.ascentRate;
        const float p = set.pressureStep;
        std::string& note = doc.AscentMethodNote[t];
        const auto setNote = [&](const Text3& n) {
            if (note.empty())
                note = n.In(language);
        };

        const float minInterval = marlesco ? kMinIntervalMarlesco : kMinIntervalUsNavy;
        if (I < minInterval)
            I = minInterval;

        doc.AscentMethodEnabled[t] = 1;
        doc.AscentMethodSiteSpeed[t] = P * v * kSiteScale;
        doc.AscentMethodPressureStep[t] = p;
        doc.AscentMethodStopStepMetres[t] = P * (p * 10 / rho) * kSiteScale;
        doc.AscentMethodStopStepFeet[t] = doc.AscentMethodStopStepMetres[t] * units::FeetPerMetre;
        note.clear();
        float R = 0;

        // The group after the surface interval, and the nitrogen it leaves at the dive's depth.
        int groupBefore = 0, groupAfter = 0;
        if (hasGroup) {
            groupBefore = G == 'Z' ? 'P' : G;
            if (marlesco)
                groupBefore = MarlescoGroup(groupBefore);
            const std::int32_t* row = set.surfaceIntervals[groupBefore - 'A'];
            int count = 0;
            while (count < kAirTableGroupCount && row[count] < I)
                ++count;
            groupAfter = count < kAirTableGroupCount ? 'P' - count : kNoGroup;
            const int deepestColumn = AirTableColumnDepthMetres(t, kAirTableGroupCount - 1);
            if (groupAfter != kNoGroup && D <= deepestColumn) {
                // A dive shallower than the first column is charged with that column's time.
                int j = 0;
                while (j + 1 < kAirTableGroupCount && AirTableColumnDepthMetres(t, j + 1) <= D)
                    ++j;
                R = static_cast<float>(set.residualNitrogen[groupAfter - 'A'][j]);
            }
        }

        const int Ef = vcl::SaturatedTrunc(E * units::FeetPerMetre + 0.99);
        const int Em = vcl::SaturatedTrunc(E + 0.99);
        const int Te =
            t == 1 ? vcl::SaturatedTrunc(T + R + Em * 0.044444444444444446 + 0.99) : vcl::SaturatedTrunc(T + R + 0.99);

        // The row: the first depth at or below the dive's, then the first time there at or above the dive's.
        int i = 0;
        int M = 0, Ft = 0;
        if (language == 0) {
            // The tables are constant, so the first row of a depth depends on the depth alone; along a bottom
            // the same depth is asked sample after sample.
            KeptDepthRow& keptDepth = keptDepthRows[t];
            if (keptDepth.used && keptDepth.metres == Em) {
                i = keptDepth.row;
            } else {
                // The rows of one depth follow one another: its metres are worked out once for all of them.
                while (i < kAirTableRecordCount && AirTableRecordDepthMetres(t, set.records[i].depthFt) < Em) {
                    const int depthFt = set.records[i].depthFt;
                    while (i < kAirTableRecordCount && set.records[i].depthFt == depthFt)
                        ++i;
                }
                if (i == kAirTableRecordCount)
                    i = kAirTableRecordCount - 1;
                keptDepth = {true, Em, i};
            }
            Ft = set.records[i].depthFt;
            M = AirTableRecordDepthMetres(t, Ft);
        } else {
            while (i < kAirTableRecordCount && set.records[i].depthFt < Ef)
                ++i;
            if (i == kAirTableRecordCount)
                i = kAirTableRecordCount - 1;
            Ft = set.records[i].depthFt;
            M = Em;
        }
        // A row whose times are not known stops the search: the dive may fall in it, and nothing can be said.
        while (i < kAirTableRecordCount && set.records[i].depthFt == Ft && AirTableRecordAvailable(t, i) &&
               set.records[i].bottomMin < Te)
            ++i;
        const bool timeOut = i >= kAirTableRecordCount || set.records[i].depthFt != Ft;
        const bool unavailable = !timeOut && !AirTableRecordAvailable(t, i);

        const bool depthOut = D > AirTableColumnDepthMetres(t, kAirTableGroupCount - 1);
        const bool intervalOut = I > (data == AirTableData::UsNavyRev6 ? 950 : 720);
        if (depthOut || timeOut || intervalOut || unavailable) {
            // A note is written only for a dive outside the table, and only the first that applies is kept
            // (every note has words in every language): depth, bottom time, interval, then the limits.
            const NoteKind kind = depthOut      ? NoteKind::Depth
                                  : timeOut     ? NoteKind::BottomTime
                                  : intervalOut ? NoteKind::Interval
                                                : NoteKind::Limits;
            setNote(NoteFor(kind, vcl::SaturatedTrunc(D), Te, vcl::SaturatedTrunc(I)));
            text += "immersione oltre i limiti della tabella ";
            AppendNumber(text, t);
            text += "\n";
        } else {
            const AirTableRecord& rec = set.records[i];
            const int stops[kStops] = {rec.stop50, rec.stop40, rec.stop30, rec.stop20, rec.stop10};
            RowKey key;
            key.rec = rec;
            key.P = P;
            key.rho = rho;
            key.v = v;
            key.p = p;
            key.I = I;
            key.R = R;
            key.siteSpeed = doc.AscentMethodSiteSpeed[t];
            key.M = M;
            key.groupBefore = groupBefore;
            key.groupAfter = groupAfter;
            key.hasGroup = hasGroup;
            key.data = static_cast<std::int32_t>(data);
            key.firstSample = s == 0;
            key.used = 1;
            KeptRow& kept = keptRows[t];
            if (std::memcmp(&kept.key, &key, sizeof key) != 0) {
                kept.key = key;
                WorkRow(kept, rec, stops, minInterval, marlesco, data, s);
            }
            const float H = kept.H, Q = kept.Q;
            text += kept.line;

            doc.SampleGroupAfterAscent[t][s] = static_cast<std::int16_t>(rec.group);
            doc.TableDecoMinutes[t][s] = H;
            for (int k = 0; k < kStops; ++k)
                doc.TableStopSeconds[t][s][k] = static_cast<float>(stops[k] * 60);

            auto& out = doc.TableResultTexts;
            for (int f = hasGroup ? 0 : 4; f < TableResultKinds; ++f)
                if (f != 15)
                    out[f][t][s] = kept.out[f];
            out[15][t][s] = FormatDuration((T + H) * 60);

            if (!anyRow) {
                anyRow = true;
                mostQ = leastQ = Q;
                doc.MostDemandingTable[s] = doc.LeastDemandingTable[s] = static_cast<std::int16_t>(t);
            } else {
                if (Q >= mostQ) {
                    mostQ = Q;
                    doc.MostDemandingTable[s] = static_cast<std::int16_t>(t);
                }
                if (Q <= leastQ) {
                    leastQ = Q;
                    doc.LeastDemandingTable[s] = static_cast<std::int16_t>(t);
                }
            }
        }

        if (!note.empty())
            doc.AscentMethodEnabled[t] = 0;
    }
    doc.LookupMemoSample = s;
    doc.LookupMemoInputs = inputs;
    doc.LookupMemoText = text;
    return text;
}

}  // namespace profile
