#include "profile/computation/CompartmentTensions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "common/Reporter.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/MValueHelpers.h"
#include "profile/computation/ProfileState.h"
#include "profile/computation/SaturationChaining.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/DiveComputerTensions.h"
#include "profile/methods/InitialTensionsEditor.h"
#include "vcl/FileIO.h"
#include "vcl/GlobalState.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// The air tension at sea level that a simulated immediate ascent to altitude starts from.
constexpr float kSeaLevelAirTension = 0.80587f;
// The method whose tensions and M-values may come from the companion files read with the profile.
constexpr int kLoadedMethod = 8;

bool Enabled(int m) {
    return m < DecoMethodTable.MethodCount && DecoMethodTable.MethodEnabled[m] != 0;
}

// The file's presence and its deletion; a name that cannot be looked at counts as absent.
bool FileExists(const std::string& name) {
    if (name.empty())
        return false;
    std::error_code error;
    return std::filesystem::exists(vcl::NativePath(name), error);
}

void RemoveFile(const std::string& name) {
    std::error_code error;
    std::filesystem::remove(vcl::NativePath(name), error);
}

// The M-values and tolerated tensions of one method at a sample's pressure, kept for the next sample: along a
// bottom or a surface interval the pressure and the gas stay the same. Everything they are worked from is
// compared bit for bit at every sample (a NaN or a signed zero never passes for an equal value).
struct SampleLimitKey {
    float pressure = 0, f = 0;
    MethodLimitKey method;
};
struct SampleLimits {
    SampleLimitKey key;
    std::array<float, CompartmentCapacity> mValue{}, tolerated{};
};
std::array<SampleLimits, MethodCapacity> sampleLimits;
const bool kSampleLimitsResetRegistered = [] {
    vcl::RegisterReset([] { sampleLimits.fill(SampleLimits{}); });
    return true;
}();

const SampleLimits& SampleLimitsAt(const Immersione& doc, int m, int n, float pressure, float f) {
    SampleLimitKey key;
    key.pressure = pressure;
    key.f = f;
    key.method = MethodLimitKeyOf(doc, m, n);
    SampleLimits& limits = sampleLimits[m];
    if (std::memcmp(&limits.key, &key, sizeof key) != 0) {
        limits.key = key;
        for (int c = 0; c < n; ++c) {
            limits.mValue[c] = MValueAtPressure(m, c, pressure);
            limits.tolerated[c] = PersonalReducedMValueOf(doc, m, c, pressure, f, limits.mValue[c]);
        }
    }
    return limits;
}

float ScaleFraction(float pmax, long double value) {
    return static_cast<float>((pmax - value) / pmax);
}

// The M-value of method m at pressure p, or the loaded one where it is smaller (method 8); `ratio` receives
// loaded / computed when given.
float CompartmentMValueOf(const Immersione& doc, int m, int c, int s, float computed, float* ratio) {
    if (m != kLoadedMethod)
        return computed;
    const float loaded = doc.Main.LoadedMValue.at(m, c, s);
    if (loaded == 0 || loaded >= computed)
        return computed;
    if (ratio && computed != 0)
        *ratio = static_cast<float>(static_cast<long double>(loaded) / computed);
    return loaded;
}

float CompartmentMValueAt(const Immersione& doc, int m, int c, int s, float pressure, float* ratio) {
    return CompartmentMValueOf(doc, m, c, s, MValueAtPressure(m, c, pressure), ratio);
}

// The first characters of a number's text, as the caption notice shows them.
std::string Leading4(long double value) {
    return vcl::FloatToStr(value).substr(0, 4);
}

void AddAltitudeNotice(Immersione& doc, float inspired) {
    try {
        doc.Main.CaptionAppendix += " - La salita immediata in alta quota \xE8 solo simulata! (Ten. Ini. da " +
                                    Leading4(inspired * units::KgCm2ToBarL) + " a " +
                                    Leading4(kSeaLevelAirTension * units::KgCm2ToBarL) + " bar)";
    } catch (const std::exception&) {
        Report(MakeFinding(FindingKind::FailedOperation, "FileConSalitaInAltaQuotaImmediata error 2."));
    }
}

// At sample 0, a simulated immediate ascent to altitude starts from the tensions of the site's
// first gas; the caption tells once that the ascent is only simulated.
void ApplyAltitudeAscent(Immersione& doc) {
    ProfileMainMembers& main = doc.Main;
    const float inspired =
        static_cast<float>(static_cast<long double>(doc.NitrogenFraction(0)) * doc.SampleAmbientPressure[0]);
    bool allAtInspired = true;
    for (int m = 0; m < MethodCapacity; ++m) {
        if (!Enabled(m))
            continue;
        for (int c = 0; c < MethodCompartments(m); ++c) {
            const float t = static_cast<float>(static_cast<long double>(inspired) + main.InitialTensionMatrix[m][c] +
                                               main.InitialTensionOffset[m][c]);
            doc.CompartmentTension[m][c][0] = t;
            allAtInspired = allAtInspired && t == inspired;
        }
    }
    if (main.AltitudeAscentNoticeShown == 0 && inspired < kSeaLevelAirTension && allAtInspired) {
        main.AltitudeAscentNoticeShown = 1;
        AddAltitudeNotice(doc, inspired);
    }
}

// At sample 0, for a profile the user is to start from known tensions: those of a dive computer's table
// or those set in the editor become the method's initial-tension matrix.
void SetRequestedTensions(Immersione& doc, int m) {
    ProfileMainMembers& main = doc.Main;
    const int n = MethodCompartments(m);
    main.InitialTensionMethod = m;
    main.InitialTensionPatm = doc.SiteAtmosphericPressure;
    // The offsets are worked out once for the method, before the first-gas tensions take them on.
    if (main.UseAirOffsets)
        ComputeInitialTensionOffsets(doc, m);
    for (int c = 0; c < n; ++c)
        main.FirstGasInertTension[c] =
            static_cast<float>(static_cast<long double>(doc.NitrogenFraction(0)) * main.InitialTensionPatm +
                               main.InitialTensionOffset[m][c]);
    const profile::DiveComputerTensions& computer = profile::State().DiveComputerTensions;
    const bool has8 = HasInitialTensions8(computer), has10 = HasInitialTensions10(computer);
    if (has8 || has10) {
        for (int c = 0; c < n; ++c) {
            const long double halfTime = DecoMethodTable.HalfTime[m][c];
            if (has8)
                main.AirInertTension[c] = static_cast<float>(InterpolateByHalfTime8(computer, halfTime));
            if (has10)
                main.AirInertTension[c] = static_cast<float>(InterpolateByHalfTime10(computer, halfTime));
        }
    } else {
        ShowInitialTensionsEditor(main);
    }
    for (int c = 0; c < n; ++c) {
        const float difference = main.AirInertTension[c] - main.FirstGasInertTension[c];
        if (std::fabs(difference) > 0.0009)
            main.InitialTensionMatrix[m][c] = difference;
    }
}

void StartMethod(Immersione& doc, int m) {
    ProfileMainMembers& main = doc.Main;
    const DecoMethodTableData& t = DecoMethodTable;
    const int n = MethodCompartments(m);
    const float pmax = doc.Record.SensorMaxValue[1];
    const float patm = doc.SiteAtmosphericPressure;
    const float p0 = doc.SampleAmbientPressure[0];
    const float f0 = doc.NitrogenFraction(0);
    const int levels = std::min(t.MaxStopCount[m] - 1, ToleratedLevels);
    for (int c = 0; c < n; ++c) {
        float tension = static_cast<float>(static_cast<long double>(f0) * p0 + main.InitialTensionMatrix[m][c] +
                                           main.InitialTensionOffset[m][c]);
        if (main.AltitudeAscentProfile == 1 && main.AltitudeAscentNoticeShown == 1)
            tension = kSeaLevelAirTension;
        if (m == kLoadedMethod) {
            const float loaded = main.LoadedTension.at(m, c, 0);
            if (loaded != 0 && loaded != tension)
                tension = loaded;
        }
        doc.CompartmentTension[m][c][0] = tension;
        doc.TensionScaleFraction[m][c][0] = ScaleFraction(pmax, tension);
        doc.M0ScaleFraction[m][c] = ScaleFraction(pmax, t.M0[m][c]);
        const float mValue = CompartmentMValueAt(doc, m, c, 0, patm, nullptr);
        doc.CompartmentMValue[m][c][0] = mValue;
        doc.MValueScaleFraction[m][c][0] = ScaleFraction(pmax, mValue);
        for (int i = 0; i < levels; ++i) {
            const float level = static_cast<float>(patm + static_cast<long double>(i) * t.StopPressureStep[m]);
            const float tolerated = PersonalReducedMValue(doc, m, c, level, f0);
            doc.ToleratedTensionByLevel[m][c][i] = tolerated;
            doc.ToleratedLevelScaleFraction[m][c][i] = ScaleFraction(pmax, tolerated);
        }
        const float tolerated = PersonalReducedMValue(doc, m, c, patm, f0);
        doc.CompartmentToleratedTension[m][c][0] = tolerated;
        doc.CompartmentMValuePercent[m][c][0] =
            static_cast<float>(static_cast<long double>(tension) / MValueAtPressure(m, c, patm) * 100);
        doc.CompartmentGradientPercent[m][c][0] = GradientPercentOverAmbient(doc, m, c, 0);
        doc.CompartmentInspiredGradientPercent[m][c][0] = GradientPercentOverInspired(doc, m, c, 0);
        doc.SamplePressureRate[0] = 0;
        doc.CompartmentTensionRate[m][c][0] = 0;
        doc.CompartmentInspiredExcess[m][c][0] = 0;
        doc.CompartmentLagBehindFirst[m][c][0] = 0;
        doc.CompartmentUptakeRate[m][c][0] = 0;
        doc.CompartmentMargin[m][c][0] = tolerated - tension;
    }
}

}  // namespace

void ComputeInitialTensions(Immersione& doc) {
    ProfileMainMembers& main = doc.Main;
    // A traced new profile, or an import opened again: the user may start from known tensions.
    const bool fresh = doc.TracingMode == 1 || main.ReopenAfterImport != 0;

    if (fresh) {
        bool asked = false;
        if (!FileExists(main.ChainedStateFile)) {
            if (FileExists(main.ImportedProfileFile)) {
                RemoveFile(main.ImportedProfileFile);
                main.ImportedProfileFile.clear();
            } else if (main.XmlTensionsImported == 0) {
                AskInitialTensionsKnown(main);
                asked = true;
            } else {
                main.XmlTensionsImported = 0;
            }
        }
        if (!asked)
            main.SetInitialTensionsRequested = 0;
    } else {
        main.SetInitialTensionsRequested = 0;
    }

    if (main.AltitudeAscentProfile == 1)
        ApplyAltitudeAscent(doc);

    for (int m = 0; m < MethodCapacity; ++m) {
        if (!Enabled(m))
            continue;
        if (fresh) {
            // The chained state already set this dive's tensions; its file is used once.
            if (FileExists(main.ChainedStateFile))
                RemoveFile(main.ChainedStateFile);
            else if (main.SetInitialTensionsRequested)
                SetRequestedTensions(doc, m);
        }
        if (main.UseAirOffsets)
            ComputeInitialTensionOffsets(doc, m);
        StartMethod(doc, m);
    }

    main.ReopenAfterImport = 0;
    // The dive computer's table A is used by one profile only.
    auto& table8 = profile::State().DiveComputerTensions.Table8;
    std::fill(table8.begin() + 2, table8.begin() + 10, 0.0f);
}

void UpdateTensions(Immersione& doc, int s) {
    if (s < 1 || s >= ProfileSamples)
        return;
    ProfileMainMembers& main = doc.Main;
    const DecoMethodTableData& t = DecoMethodTable;
    const float pmax = doc.Record.SensorMaxValue[1];
    const long double dt = doc.Record.Interval_between_samplings_seconds;
    const float p = doc.SampleAmbientPressure[s];
    const float pPrevious = doc.SampleAmbientPressure[s - 1];
    const float f = doc.NitrogenFraction(s);
    const float inspired = static_cast<float>(static_cast<long double>(f) * p);
    doc.SamplePressureRate[s] = static_cast<float>((static_cast<long double>(p) - pPrevious) / dt);

    for (int m = 0; m < MethodCapacity; ++m) {
        if (!Enabled(m))
            continue;
        const int n = MethodCompartments(m);
        auto& tension = doc.CompartmentTension[m];
        // Twice the mean inspired pressure of the interval, with the fraction of sample s at both ends.
        long double drive = (static_cast<long double>(p) + pPrevious) * f;
        for (int c = 0; c < n; ++c) {
            // The compartments of a non-Haldanian method take their gas from the first compartment.
            if (c == 1 && t.NonHaldanian[m] == 1)
                drive = static_cast<long double>(tension[0][s]) + tension[0][s - 1];
            const long double k = static_cast<long double>(t.K[m][c]) * t.UptakeFactorA[m] * t.UptakeFactorB[m] * dt;
            const long double previous = tension[c][s - 1];
            // The trapezoidal step of dT/dt = k (Pi - T).
            tension[c][s] = static_cast<float>((k * (drive - previous) + 2 * previous) / (k + 2));
            if (m == kLoadedMethod) {
                const float loaded = main.LoadedTension.at(m, c, s);
                if (loaded != 0) {
                    if (tension[c][s] != 0)
                        main.LoadedTensionRatio.at(m, c, s) =
                            static_cast<float>(static_cast<long double>(loaded) / tension[c][s]);
                    tension[c][s] = loaded;
                }
            }
        }

        // The method's M-values at the sample's pressure, worked out once for all that derive from them.
        const SampleLimits& limits = SampleLimitsAt(doc, m, n, p, f);
        for (int c = 0; c < n; ++c) {
            const float tc = tension[c][s];
            doc.TensionScaleFraction[m][c][s] = ScaleFraction(pmax, tc);
            const float computed = limits.mValue[c];
            const float mValue = CompartmentMValueOf(doc, m, c, s, computed, &main.LoadedMValueRatio.at(m, c, s));
            doc.CompartmentMValue[m][c][s] = mValue;
            doc.MValueScaleFraction[m][c][s] = ScaleFraction(pmax, mValue);
            const float tolerated = limits.tolerated[c];
            doc.CompartmentToleratedTension[m][c][s] = tolerated;
            doc.CompartmentMValuePercent[m][c][s] = static_cast<float>(static_cast<long double>(tc) / computed * 100);
            doc.CompartmentGradientPercent[m][c][s] = GradientPercentFrom(tc, p, computed);
            doc.CompartmentInspiredGradientPercent[m][c][s] =
                GradientPercentFrom(tc, static_cast<long double>(f) * p, computed);
            doc.CompartmentTensionRate[m][c][s] =
                static_cast<float>((static_cast<long double>(tc) - tension[c][s - 1]) / dt);
            const float excess = inspired - tc;
            doc.CompartmentInspiredExcess[m][c][s] = excess;
            doc.CompartmentLagBehindFirst[m][c][s] = tension[0][s] - tc;
            doc.CompartmentMargin[m][c][s] = tolerated - tc;
            doc.CompartmentUptakeRate[m][c][s] = static_cast<float>(static_cast<long double>(t.K[m][c]) * excess);
        }

        // The leading compartment: the one giving off gas closest to its tolerated tension.
        doc.MethodLeadingCompartment[m][s] = 0;
        doc.MethodMinimumMargin[m][s] = doc.CompartmentMargin[m][0][s];
        for (int c = 0; c < n; ++c) {
            const float margin = doc.CompartmentMargin[m][c][s];
            if (doc.CompartmentInspiredExcess[m][c][s] < 0 && margin < doc.MethodMinimumMargin[m][s]) {
                doc.MethodLeadingCompartment[m][s] = c;
                doc.MethodMinimumMargin[m][s] = margin;
            }
        }
    }
}

}  // namespace profile
