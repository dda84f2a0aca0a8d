/*
 * Builds the working tables of sixteen decompression methods, indexed by method number, and
 * changes them in place. InitialDecoMethodTable expands the constant rows below, derives the
 * deviations and adds a second set for revision 6; InitialAscentRateBandTable lays out the ascent
 * speeds by depth. Both results sit in mutable globals that a registered reset builds anew. The
 * remaining functions edit the method table alone: LocaliseMethodNames overwrites the names, and
 * ConvertMValuesToAB derives A and B from the M0 and DM in force, so it has to run after
 * CopyRevision6Tables when revision 6 is wanted.
 */
#include "profile/methods/DecoMethods.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "vcl/GlobalState.h"
#include "vcl/SaturatingCast.h"

using namespace common;

namespace profile {

namespace {

using Row = std::initializer_list<float>;

// Copies a row to the front of an array; the entries behind it keep what they held, which is how a
// method with 5 compartments sits in a wider table. The length is not checked, so a row must have
// at most N values.
template <size_t N>
void Fill(std::array<float, N>& to, Row values) {
    size_t i = 0;
    for (float v : values)
        to[i++] = v;
}

// One row per method, in method order; methods sharing a row name the same list.
template <size_t N>
void FillMethods(std::array<std::array<float, N>, MethodCapacity>& to, const std::array<Row, MethodCapacity>& rows) {
    for (size_t m = 0; m < MethodCapacity; ++m)
        Fill(to[m], rows[m]);
}

// What tells one method from another apart from its figures. X is the common tail of the three
// language names. Compartments bounds the loops over a method's row, and DepthRows those over its
// no-decompression depths: 16 rows end at 57 m, 17 at 60 m.
struct Identity {
    const char* Code;
    const char* X;
    bool Enabled;
    std::int16_t Compartments;
    std::int32_t DepthRows;
    const char* AscentText;
    std::int16_t NonHaldanian;
    std::int16_t Published;
    std::int32_t MaxStops;
};

// The position in this list is the method number that the switch below, literal indices such as 10
// or 12 and the row lists given to FillMethods rely on, so a method cannot be moved or inserted
// here alone. MaxStops is not derived from the compartments: method 10 has 24 stops of 1 m where
// method 12 has 8 of 3 m, 24 m in both cases.
const Identity kIdentity[MethodCapacity] = {
    {"H01 dch", "Hld1", false, 1, 16, "18mt/'", 0, 0, 1},
    {"Hld5 dch", "Hld5", true, 5, 16, "10mt/'", 0, 0, 5},
    {"Usn6 dcu", "Usn6", true, 6, 16, "9mt/'", 0, 0, 6},
    {"Wrk9 dcw", "Wrk9", true, 9, 16, "18mt/'", 0, 1, 9},
    {"B12 dcb12", "BhlZhL12", false, 16, 16, "20->7mt/'", 0, 1, 16},
    {"D14 rdp", "DSA", false, 14, 16, "10mt/'", 0, 1, 14},
    {"DCA dcp", "DCA", false, 11, 16, "10mt/'", 0, 1, 11},
    {"Bhl ZhL16A", "BhlZhL16A", false, 16, 17, "20->7mt/'", 0, 1, 16},
    {"Exp16 dcp", "Exp16", false, 16, 17, "20->7mt/'", 0, 1, 16},
    {"Bh16 dcb", "Bh16", true, 16, 17, "20->7mt/'", 0, 1, 16},
    {"Dpls dcd", "Dpls", false, 8, 16, "21->3mt/'", 1, 0, 24},
    {"DPL C08", "DPL C08", false, 8, 16, "21->3mt/'", 1, 0, 8},
    {"Dpl8 dcd", "Dpl8", true, 8, 16, "21->3mt/'", 1, 0, 8},
    {"P10 dcp", "Pd10", true, 10, 16, "10mt/'", 0, 1, 14},
    {"DCA dcp", "DCA", false, 11, 16, "10mt/'", 0, 1, 11},
    {"Bh16 dcb", "Bh16", false, 16, 17, "20->7mt/'", 0, 1, 16},
};

// Italian, English, French, as the program has always shown them.
const Text3 kDescription[MethodCapacity] = {
    {"metodo Hld1 (applicato ad un unico compartimento con tempo di emisaturazione 120 min)",
     "method Haldane (applied to one compartment with half time 120 min)",
     "m\xE9thode Haldane (appliqu\xE9"
     "e \xE0 un compartiment avec temps d'emisaturation 120 min)"},
    {"metodo Hld5(applicato a 5 compartimenti con tempo di emisaturazione 5,10,20,40,75 min)",
     "method Haldane 5 cpt(applied to 5 compartments with half time 5,10,20,40,75 min)",
     "m\xE9thode Haldane 5 cpt(appliqu\xE9"
     "e \xE0 5 compartimenst avec temps d'emisaturation 5,10,20,40,75 min)"},
    {"metodo Usn6(applicato a 6 compartimenti con tempo di emisaturazione 5,10,20,40,80,120 min)",
     "method US Navy (applied to 6 compartments with half time 5,10,20,40,80,120 min)",
     "m\xE9thode US Navy (appliqu\xE9"
     "e \xE0 6 compartimenst avec temps d'emisaturation 5,10,20,40,80,120 min)"},
    {"metodo Wrk9(applicato a 9 compartimenti con tempo di emisaturazione da 5 a 240 min)",
     "method Workman (applied to 9 compartments with half time from 5 by 240 min)",
     "m\xE9thode Workman (appliqu\xE9"
     "e \xE0 9 compartimenst avec temps d'emisaturation depuis 5 by 240 min)"},
    {"metodo BhlZH-L12 (applicato a 16 compartimenti con tempo di emisaturazione da 2.65 a 238 min)",
     "method Buhlmann ZH-L12 (applied to 16 compartments with half time from 2.65 by 238 min)",
     "m\xE9thode Buhlmann ZH-L12 (appliqu\xE9"
     "e \xE0 16 compartimenst avec temps d'emisaturation depuis 2.65 \xE0 238 min)"},
    {"metodo DSA(applicato a 14 compartimenti con tempo di emisaturazione da 5 a 480 min)",
     "method DSAT RDP (applied to 14 compartments with half time from 5 by 480 min)",
     "m\xE9thode DSAT RDP (appliqu\xE9"
     "e \xE0 14 compartimenst avec temps d'emisaturation depuis 5 \xE0 480 min)"},
    {"metodo DCA(applicato a 6 compartimenti con tempo di emisaturazione 5,10,20,40,80,120 min)",
     "method DCAP MF11F6 (applied to 6 compartments with half time 5,10,20,40,80,120 min)",
     "m\xE9thode DCAP MF11F6 (appliqu\xE9"
     "e \xE0 6 compartimenst avec temps d'emisaturation 5,10,20,40,80,120 min)"},
    {"metodo BhlZH-L16A(applicato a 16 compartimenti con tempo di emisaturazione da 4 a 635 min)",
     "method Buhlmann ZH-L16A(applied to 16 compartments with half time from 4 by 635 min)",
     "m\xE9thode Buhlmann ZH-L16A(appliqu\xE9"
     "e \xE0 16 compartimenst avec temps d'emisaturation depuis 4 \xE0 635 min)"},
    {"metodo Exp16(applicato a 16 compartimenti con tempo di emisaturazione da 5 a 635 min)",
     "method Buhlmann ZH-L16B(applied to 16 compartments with half time from 5 by 635 min)",
     "m\xE9thode Buhlmann ZH-L16B(appliqu\xE9"
     "e \xE0 16 compartimenst avec temps d'emisaturation depuis 5 \xE0 635 min)"},
    {"metodo Bh16(applicato a 16 compartimenti con tempo di emisaturazione da 4 a 635 min)",
     "method Buhlmann ZH-L16C(applied to 16 compartments with half time from 4 by 635 min))",
     "m\xE9thode Buhlmann ZH-L16C(appliqu\xE9"
     "e \xE0 16 compartimenst avec temps d'emisaturation depuis 4 \xE0 635 min))"},
    {"metodo Dpls(applicato a 8 compartimenti con tempo di emisaturazione da 2 a 256 min)",
     "method DPL C08 (applied to 8 compartments with half time from 2 by 256 min)",
     "m\xE9thode DPL C08 (appliqu\xE9"
     "e \xE0 8 compartimenst avec temps d'emisaturation depuis 2 \xE0 256 min)"},
    {"metodo DPL C08 (applicato a 8 compartimenti con tempo di emisaturazione da 2 a 256 min)",
     "method DPL C08 (applied to 8 compartments with half time from 2 by 256 min)",
     "m\xE9thode DPL C08 (appliqu\xE9"
     "e \xE0 8 compartimenst avec temps d'emisaturation depuis 2 \xE0 256 min)"},
    {"metodo Dpl8(applicato a 8 compartimenti con tempo di emisaturazione da 2 a 256 min)",
     "method DPL C08 p (applied to 8 compartments with half time from 2 by 256 min)",
     "m\xE9thode DPL C08 p (appliqu\xE9"
     "e \xE0 8 compartimenst avec temps d'emisaturation depuis 2 \xE0 256 min)"},
    {"metodo Pd10(applicato a 10 compartimenti con tempo di emisaturazione da 5 a 480 min)",
     "method PADUA (applied to 10 compartments with half time from 5 by 480 min)",
     "m\xE9thode PADUA (appliqu\xE9"
     "e \xE0 10 compartimenst avec temps d'emisaturation depuis 5 \xE0 480 min)"},
    {"metodo DCA(applicato a 6 compartimenti con tempo di emisaturazione 5,10,20,40,80,120 min)",
     "method DCAP MF11F6(applied to 6 compartments with half time 5,10,20,40,80,120 min)",
     "m\xE9thode DCAP MF11F6(appliqu\xE9"
     "e \xE0 6 compartimenst avec temps d'emisaturation 5,10,20,40,80,120 min)"},
    {"metodo Bh16(applicato a 16 compartimenti con tempo di emisaturazione da 4 a 635 min)",
     "method Buhlmann ZH-L16C Exp(applied to 16 compartments with half time from 4 by 635 min)",
     "m\xE9thode Buhlmann ZH-L16C Exp(appliqu\xE9"
     "e \xE0 16 compartimenst avec temps d'emisaturation depuis 4 \xE0 635 min)"},
};

// Half-times, min.
const Row kHalfTimeHld5 = {5, 10, 20, 40, 75};
const Row kHalfTimeUsn6 = {5, 10, 20, 40, 80, 120};
const Row kHalfTimeWrk9 = {5, 10, 20, 40, 80, 120, 160, 200, 240};
const Row kHalfTimeZhL12 = {2.65f, 7.94f, 12.2f, 18.5f, 26.5f, 37, 53, 79, 114, 146, 185, 238, 304, 397, 503, 635};
const Row kHalfTimeDsa = {5, 10, 20, 30, 40, 60, 80, 100, 120, 160, 200, 240, 360, 480};
const Row kHalfTimeDca = {5, 10, 25, 55, 95, 145, 200, 285, 385, 520, 670};
const Row kHalfTimeZhL16 = {4, 8, 12.5f, 18.5f, 27, 38.3f, 54.3f, 77, 109, 146, 187, 239, 305, 390, 498, 635};
const Row kHalfTimeExp16 = {5, 8, 12.5f, 18.5f, 27, 38.3f, 54.3f, 77, 109, 146, 187, 239, 305, 390, 498, 635};
const Row kHalfTimeDpl = {2, 4, 8, 16, 32, 64, 128, 256};
const Row kHalfTimePd10 = {5, 10, 20, 40, 80, 120, 160, 240, 320, 480};

// Tension constants k, 1/s, rounded as stored (fitted for the non-Haldanian methods).
const Row kKHld5 = {0.00231f, 0.00115f, 0.000577f, 0.000288f, 0.000154f};
// For a Haldanian method k is ln 2 over the half-time in seconds: 5 min gives 0.6931 / 300 =
// 0.00231. The digits kept differ between lists, 120 min being 0.00009 here and 0.0000962 in the
// next one, so recomputing k from the half-times would shift the results.
const Row kKUsn6 = {0.00231f, 0.00115f, 0.000577f, 0.000288f, 0.00014f, 0.00009f};
const Row kKWrk9 = {0.00231f, 0.00115f, 0.000577f, 0.000288f, 0.000144f, 0.0000962f, 0.00007f, 0.00005f, 0.00004f};
const Row kKZhL12 = {0.00435f, 0.0014f,  0.00094f, 0.00062f, 0.00043f, 0.00031f, 0.00021f, 0.00014f,
                     0.0001f,  0.00007f, 0.00006f, 0.00004f, 0.00003f, 0.00002f, 0.00002f, 0.00001f};
const Row kKDsa = {0.00231f, 0.00115f, 0.000577f, 0.00038f, 0.000288f, 0.00019f, 0.00014f,
                   0.00011f, 0.00009f, 0.00007f,  0.00005f, 0.00004f,  0.00003f, 0.00002f};
const Row kKDca = {0.00231f, 0.00115f, 0.00046f, 0.00021f, 0.00012f, 0.00007f,
                   0.00005f, 0.00004f, 0.00003f, 0.00002f, 0.00001f};
const Row kKZhL16 = {0.00288f,  0.00144f,   0.000924f,  0.000624f,  0.000427f,  0.000301f,   0.000212f,  0.00015f,
                     0.000105f, 0.0000791f, 0.0000617f, 0.0000483f, 0.0000378f, 0.00002962f, 0.0000231f, 0.0000181f};
const Row kKExp16 = {0.00231f,  0.00144f,   0.000924f,  0.000624f,  0.000427f,  0.000301f,   0.000212f,  0.00015f,
                     0.000105f, 0.0000791f, 0.0000617f, 0.0000483f, 0.0000378f, 0.00002962f, 0.0000231f, 0.0000181f};
// Past the first entry these do not follow from the half-times: 2 min gives ln 2 / 120 = 0.00577,
// but 4 min would give 0.00289 and the entry is 0.00868, about 1.5 times the first. That is close
// to the non-trivial zero of ConstantKFunction when k0 is twice kp.
const Row kKDpl = {0.00577f, 0.00868f, 0.00235f, 0.00089f, 0.00038f, 0.00017f, 0.00007f, 0.00002f};
const Row kKPd10 = {0.00231f, 0.00115f, 0.000577f, 0.00028f, 0.00014f,
                    0.00009f, 0.00007f, 0.00004f,  0.00003f, 0.00002f};

// M-value lines: M0 in kg/cm² and the slope DM.
const Row kM0Hld5 = {3.275f, 2.757f, 2.234f, 1.792f, 1.614f};
const Row kM0Usn6 = {3.275f, 2.757f, 2.234f, 1.792f, 1.614f, 1.462f};
const Row kM0Wrk9 = {3.25f, 2.748f, 2.245f, 1.743f, 1.681f, 1.62f, 1.589f, 1.589f, 1.558f};
const Row kM0ZhL12 = {3.507f, 2.789f, 2.348f, 2.153f, 1.979f, 1.784f, 1.661f, 1.62f,
                      1.62f,  1.569f, 1.569f, 1.476f, 1.322f, 1.322f, 1.322f, 1.322f};
const Row kM0Dsa = {3.119f, 2.601f, 2.106f, 1.88f,  1.754f, 1.619f, 1.549f,
                    1.506f, 1.477f, 1.441f, 1.419f, 1.403f, 1.379f, 1.367f};
const Row kM0Dca = {3.271f, 2.527f, 1.952f, 1.515f, 1.427f, 1.4f, 1.387f, 1.384f, 1.384f, 1.374f, 1.363f};
const Row kM0ZhL16A = {3.321f, 2.604f, 2.307f, 2.081f, 1.948f, 1.825f, 1.722f, 1.63f,
                       1.558f, 1.497f, 1.456f, 1.425f, 1.384f, 1.353f, 1.322f, 1.302f};
const Row kM0Exp16 = {3.035f, 2.604f, 2.307f, 2.081f, 1.948f, 1.794f, 1.692f, 1.61f,
                      1.558f, 1.497f, 1.456f, 1.425f, 1.374f, 1.353f, 1.322f, 1.302f};
const Row kM0ZhL16C = {3.321f, 2.604f, 2.306f, 2.081f, 1.896f, 1.732f, 1.63f,  1.558f,
                       1.507f, 1.466f, 1.435f, 1.404f, 1.373f, 1.343f, 1.322f, 1.302f};
const Row kM0Dpl = {4.013f, 3.769f, 3.148f, 2.45f, 1.908f, 1.649f, 1.377f, 1.055f};
const Row kM0Pd10 = {3.125f, 2.625f, 2.124f, 1.656f, 1.624f, 1.593f, 1.562f, 1.531f, 1.531f, 1.5f};

// Each M0 of this method is about 1.033 times its slope, 3.275 / 3.17 for the first. As sea-level
// pressure is about 1.033 kg/cm², ConvertMValuesToAB gets an A close to 0, so the limit is in
// effect a fixed ratio to ambient pressure.
const Row kDMHld5 = {3.17f, 2.669f, 2.163f, 1.734f, 1.562f};
const Row kDMUsn6 = {3.17f, 2.669f, 2.163f, 1.734f, 1.562f, 1.416f};
const Row kDMWrk9 = {1.8f, 1.6f, 1.5f, 1.4f, 1.3f, 1.2f, 1.15f, 1.1f, 1.1f};
const Row kDMZhL12 = {1.219f, 1.219f, 1.212f, 1.197f, 1.183f, 1.162f, 1.149f, 1.123f,
                      1.123f, 1.07f,  1.07f,  1.059f, 1.039f, 1.039f, 1.039f, 1.039f};
const Row kDMDsa = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const Row kDMDca = {1.3f, 1.05f, 1.08f, 1.06f, 1.04f, 1.02f, 1.01f, 1, 1, 1, 1};
const Row kDMZhL16 = {1.9082f, 1.5352f, 1.3847f, 1.278f,  1.2306f, 1.185f,  1.1504f, 1.1223f,
                      1.0999f, 1.0844f, 1.0731f, 1.0635f, 1.0552f, 1.0478f, 1.0414f, 1.0359f};
const Row kDMDpl = {0.779f, 0.779f, 0.779f, 0.779f, 0.779f, 0.78f, 0.779f, 0.779f};
const Row kDMPd10 = {1.6f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.1f, 1, 1, 1};

// M0 in metres of sea water, as the published models give it.
const Row kMswWrk9 = {31.7f, 26.8f, 21.9f, 17, 16.4f, 15.8f, 15.5f, 15.5f, 15.2f};
const Row kMswZhL12 = {34.2f, 27.2f, 22.9f, 21,    19.3f, 17.4f, 16.2f, 15.8f,
                       15.8f, 15.3f, 15.3f, 14.4f, 12.9f, 12.9f, 12.9f, 12.9f};
const Row kMswDsa = {30.42f, 25.37f, 20.54f, 18.34f, 17.11f, 15.79f, 15.11f,
                     14.69f, 14.41f, 14.06f, 13.84f, 13.69f, 13.45f, 13.33f};
const Row kMswDca = {31.9f, 24.65f, 19.04f, 14.78f, 13.92f, 13.66f, 13.53f, 13.5f, 13.5f, 13.4f, 13.3f};
const Row kMswZhL16A = {32.4f, 25.4f, 22.5f, 20.3f, 19,    17.8f, 16.8f, 15.9f,
                        15.2f, 14.6f, 14.2f, 13.9f, 13.5f, 13.2f, 12.9f, 12.7f};
const Row kMswExp16 = {29.6f, 25.4f, 22.5f, 20.3f, 19,    17.5f, 16.5f, 15.7f,
                       15.2f, 14.6f, 14.2f, 13.9f, 13.4f, 13.2f, 12.9f, 12.7f};
const Row kMswZhL16C = {32.4f, 25.4f, 22.5f, 20.3f, 18.5f, 16.9f, 15.9f, 15.2f,
                        14.7f, 14.3f, 14,    13.7f, 13.4f, 13.1f, 12.9f, 12.7f};
const Row kMswPd10 = {30.48f, 25.6f, 20.72f, 16.15f, 15.84f, 15.54f, 15.24f, 14.93f, 14.93f, 14.63f};
const Row kMswDpl = {39.13f, 36.76f, 30.69f, 23.89f, 18.6f, 16.08f, 13.43f, 10.29f};

const Row kCriticalGradientDpl = {109.4f, 110.5f, 112.8f, 116.3f, 121.7f, 128, 134, 139.7f};

// No-decompression limits, min, at 12, 15 ... 60 m.
const Row kSafetyZhL16 = {153.33f, 82,    55.5f, 38.33f, 27.83f, 21.16f, 16.5f, 13.83f, 12,
                          10.33f,  8.83f, 7.83f, 7.16f,  6.66f,  6.16f,  5.83f, 5.5f};
// The last entry, for 60 m, is 0 because the methods using this row have 16 depths and stop at 57
// m. kReferenceRow holds 5 there, as it also serves the methods with 17.
const Row kSafetyOthers = {200, 100, 60, 50, 40, 30, 25, 20, 15, 10, 10, 5, 5, 5, 5, 5, 0};
const Row kReferenceRow = {200, 100, 60, 50, 40, 30, 25, 20, 15, 10, 10, 5, 5, 5, 5, 5, 5};
const Row kReferenceRowRevision6 = {163, 92, 60, 48, 39, 30, 25, 20, 15, 10, 10, 5, 5, 5, 5, 5, 5};

const Row kComputedHld1 = {199.83f, 137.5f, 105.83f, 86.16f, 73,    63.33f, 56,     50.16f, 45.5f,
                           41.66f,  38.5f,  35.83f,  33.5f,  31.5f, 29.66f, 28.16f, 0};
const Row kComputedHld5 = {199.83f, 99.83f, 67,    51.33f, 39.83f, 31.66f, 24.83f, 20, 14.83f,
                           12,      10.5f,  9.33f, 8.33f,  7.83f,  7.16f,  6.83f,  0};
const Row kComputedWrk9 = {216.33f, 87.83f, 61,    47.5f, 39.16f, 32.16f, 24.5f, 19.5f, 14.33f,
                           11.83f,  10.16f, 9.16f, 8.33f, 7.66f,  7.16f,  6.66f, 0};
const Row kComputedZhL12 = {169.66f, 90.33f, 61,    43.66f, 29,    22.5f, 18.66f, 16.16f, 11.33f,
                            8.5f,    7.16f,  6.16f, 5.66f,  5.16f, 4.83f, 4.66f,  0};
const Row kComputedDsa = {162.83f, 90.5f, 59.66f, 43.33f, 33,    26.16f, 20.5f, 15.66f, 12.5f,
                          10.5f,   9.33f, 8.33f,  7.66f,  7.16f, 6.66f,  6.33f, 0};
const Row kComputedDca = {106.83f, 71.33f, 54.16f, 41.66f, 33.16f, 23.5f, 18.83f, 15.83f, 13.83f,
                          12,      10.33f, 9.16f,  8.33f,  7.66f,  7.16f, 6.83f,  0};
const Row kComputedZhL16A = {217.66f, 104.83f, 58.16f, 38.33f, 27.83f, 21.16f, 16.5f, 13.83f, 12,
                             10.33f,  8.83f,   7.83f,  7.16f,  6.66f,  6.16f,  5.83f, 5.5f};
const Row kComputedExp16 = {201,   96.16f, 58.16f, 38.33f, 27.83f, 21.16f, 16.5f, 13.83f, 11.5f,
                            9.83f, 8.66f,  7.83f,  7.33f,  6.83f,  6.33f,  6,     5.83f};
const Row kComputedBh16 = {153.66f, 82,    55.5f, 38.33f, 27.83f, 21.16f, 16.5f, 13.83f, 12,
                           10.33f,  8.83f, 7.83f, 7.16f,  6.66f,  6.16f,  5.83f, 5.5f};
const Row kComputedDpls = {199.83f, 112.16f, 66.33f, 49.83f, 39.83f, 30.33f, 25.16f, 19.83f, 16.16f,
                           12.33f,  9.83f,   7.33f,  6.16f,  5.5f,   5,      4.83f,  0};
const Row kComputedDpl8 = {199.83f, 99.83f, 66,   49.83f, 39.83f, 31.66f, 24.83f, 19.83f, 15,
                           11.66f,  9.83f,  8.5f, 7.66f,  7,      6.66f,  6.16f,  0};
const Row kComputedPd10 = {125.33f, 71.33f, 51.83f, 41,    34,    27.16f, 21,    15.83f, 12.5f,
                           10.66f,  9.33f,  8.33f,  7.66f, 7.16f, 6.66f,  6.33f, 0};
const Row kComputedBh16Exp = {153.33f, 82,    55.5f, 38.33f, 27.83f, 21.16f, 16.5f, 13.83f, 12,
                              10.33f,  8.83f, 7.83f, 7.16f,  6.66f,  6.16f,  5.83f, 5.5f};

const Row kComputedHld5Revision6 = {162.83f, 91.83f, 63,    48.83f, 38.83f, 31,    24.83f, 20, 14.83f,
                                    12,      10.5f,  9.33f, 8.33f,  7.83f,  7.16f, 6.83f,  0};
const Row kComputedWrk9Revision6 = {215.66f, 87.83f, 61,    47.5f, 39,    32.16f, 24.5f, 19.33f, 14.33f,
                                    11.83f,  10.16f, 9.16f, 8.33f, 7.66f, 7.16f,  6.66f, 0};
const Row kComputedDpl8Revision6 = {162.83f, 101.5f, 63,    47.83f, 38.83f, 29.83f, 24.83f, 19.83f, 16.16f,
                                    12.33f,  9.83f,  7.33f, 6.16f,  5.5f,   5,      4.83f,  0};

// Ascent speeds of entries 1 to 7 of the eight-band methods; the last goes on to entry 20.
const Row kBandsZhL = {7, 7, 7, 14, 14, 14, 20};
// Entry i carries 3 i m/min and starts at 3 i m, so speed and depth have the same figure up to 21.
const Row kBandsDpl = {3, 6, 9, 12, 15, 18, 21};

// The depth count is taken from t, which must hold it before the call. Rows past the count are set
// to 0 without being computed: for a 16-row method the 60 m entry is 5 in the reference and 0 in
// the computed row, which would show as a deviation of 100 %.
void FillDeviation(const DecoMethodTableData& t, const NoDecoFloats& computed,
                   const std::array<float, NoDecoRowCapacity>& reference, NoDecoFloats& deviation) {
    for (size_t m = 0; m < MethodCapacity; ++m)
        for (size_t j = 0; j < NoDecoRowCapacity; ++j)
            deviation[m][j] = static_cast<std::int32_t>(j) < t.NoDecoDepthCount[m]
                                  ? NoDecoDeviationPercent(reference[j], computed[m][j])
                                  : 0;
}

}  // namespace

// Percentage by which the computed limit falls short of the reference, negative when it is longer,
// cut to two decimals. 200 against 199.83 gives 20000 and 19983, then 17 * 10000 / 20000 = 8
// hundredths, so 0.08; 200 against 216.33 gives -8.16.
float NoDecoDeviationPercent(float reference, float computed) {
    // The limits carry two decimals: in whole hundredths the cut is exact, where the float quotient would fall
    // a hair below a two-decimal result and lose its last digit.
    const long long r = vcl::SaturatedRound<long long>(static_cast<double>(reference) * 100);
    const long long c = vcl::SaturatedRound<long long>(static_cast<double>(computed) * 100);
    // There is no percentage of a reference of 0, and the integer division below would fail on it.
    if (r == 0)
        return 0;
    // Multiplied before dividing: the other way round 17 / 20000 would already be 0.
    const long long hundredths = (r - c) * 10000 / r;  // toward zero
    return static_cast<float>(static_cast<double>(hundredths) / 100);
}

// The steps depend on each other: the loop sets the depth counts, which choose the safety rows and
// bound the deviations; the deviations need the computed and reference times; and the revision-6
// tables start as copies of the finished first set before rows or entries are replaced.
DecoMethodTableData InitialDecoMethodTable() {
    DecoMethodTableData t;
    for (size_t m = 0; m < MethodCapacity; ++m) {
        const Identity& id = kIdentity[m];
        t.MethodEnabled[m] = id.Enabled ? 1 : 0;
        t.MethodCode[m] = id.Code;
        t.MethodName[m] = std::string("metodo ") + id.X;
        t.MethodNameEnglish[m] = std::string("method ") + id.X;
        // The t after \xE9 is no hex digit, so this literal can stay whole. In the descriptions
        // the word is split after \xE9 because a following e would be read as part of the escape.
        t.MethodNameFrench[m] = std::string("m\xE9thode ") + id.X;
        t.MethodDescription[m] = kDescription[m].It;
        t.MethodDescriptionEnglish[m] = kDescription[m].En;
        t.MethodDescriptionFrench[m] = kDescription[m].Fr;
        t.AscentSpeedText[m] = id.AscentText;
        t.CompartmentCount[m] = id.Compartments;
        t.NonHaldanian[m] = id.NonHaldanian;
        t.PublishedMValues[m] = id.Published;
        t.ShowsTableAscentRate[m] = 1;
        t.MaxStopCount[m] = id.MaxStops;
        t.StopTimeIncrement[m] = 60;
        t.DescentRate[m] = 23;
        // Method 10 alone steps by 1 m. Depth step and pressure step are two stored values that
        // have to agree: 0.3078 for 3 m is about 0.1026 per metre, near the 0.1029 of the single
        // metre.
        t.StopStepDepth[m] = m == 10 ? 1.0f : 3.0f;
        t.StopPressureStep[m] = m == 10 ? 0.1029f : 0.3078f;
        t.UptakeFactorA[m] = t.UptakeFactorB[m] = 1.0f;
        t.NoDecoDepthCount[m] = id.DepthRows;
        t.MValuePercent[m].fill(100);
        t.GradientPercent[m].fill(100);
        // Row 0 is 12 m, row 15 is 57 m and row 16 is 60 m. The depths are filled past the
        // method's count too, so they do not show where its table ends; NoDecoDepthCount does.
        for (size_t j = 0; j < NoDecoRowCapacity; ++j)
            t.NoDecoDepth[m][j] = static_cast<float>(12 + 3 * j);
    }
    // Method 0 is the 120-minute compartment of method 2 on its own: half-time 120, k 0.00009, M0
    // 1.462 and slope 1.416 are the sixth entries of that method's rows.
    FillMethods(t.HalfTime, {Row{120}, kHalfTimeHld5, kHalfTimeUsn6, kHalfTimeWrk9, kHalfTimeZhL12, kHalfTimeDsa,
                             kHalfTimeDca, kHalfTimeZhL16, kHalfTimeExp16, kHalfTimeZhL16, kHalfTimeDpl, kHalfTimeDpl,
                             kHalfTimeDpl, kHalfTimePd10, kHalfTimeDca, kHalfTimeZhL16});
    FillMethods(t.K, {Row{0.00009f}, kKHld5, kKUsn6, kKWrk9, kKZhL12, kKDsa, kKDca, kKZhL16, kKExp16, kKZhL16, kKDpl,
                      kKDpl, kKDpl, kKPd10, kKDca, kKZhL16});
    FillMethods(t.M0, {Row{1.462f}, kM0Hld5, kM0Usn6, kM0Wrk9, kM0ZhL12, kM0Dsa, kM0Dca, kM0ZhL16A, kM0Exp16, kM0ZhL16C,
                       kM0Dpl, kM0Dpl, kM0Dpl, kM0Pd10, kM0Dca, kM0ZhL16C});
    FillMethods(t.DM, {Row{1.416f}, kDMHld5, kDMUsn6, kDMWrk9, kDMZhL12, kDMDsa, kDMDca, kDMZhL16, kDMZhL16, kDMZhL16,
                       kDMDpl, kDMDpl, kDMDpl, kDMPd10, kDMDca, kDMZhL16});
    // An empty Row copies nothing, so methods 0 to 2 keep the entries the table was created with.
    FillMethods(t.M0Msw, {Row{}, Row{}, Row{}, kMswWrk9, kMswZhL12, kMswDsa, kMswDca, kMswZhL16A, kMswExp16, kMswZhL16C,
                          kMswDpl, kMswDpl, kMswDpl, kMswPd10, kMswDca, kMswZhL16C});
    for (size_t m : {10, 11, 12})
        Fill(t.CriticalGradientPercent[m], kCriticalGradientDpl);
    // 17 depths mark methods 7, 8, 9 and 15, so the count doubles as the choice of row. A further
    // method given 17 depths would take the ZH-L16 limits as well.
    for (size_t m = 0; m < MethodCapacity; ++m)
        Fill(t.SafetyNoDecoTime[m], t.NoDecoDepthCount[m] == 17 ? kSafetyZhL16 : kSafetyOthers);
    Fill(t.ReferenceNoDecoRow, kReferenceRow);
    FillMethods(t.ComputedNoDecoTime,
                {kComputedHld1, kComputedHld5, kComputedHld5, kComputedWrk9, kComputedZhL12, kComputedDsa, kComputedDca,
                 kComputedZhL16A, kComputedExp16, kComputedBh16, kComputedDpls, kComputedDpls, kComputedDpl8,
                 kComputedPd10, kComputedDca, kComputedBh16Exp});
    FillDeviation(t, t.ComputedNoDecoTime, t.ReferenceNoDecoRow, t.NoDecoDeviation);

    // The revision-6 versions: the working tables with the US Navy revision-6 differences.
    t.KRevision6 = t.K;
    // Each method has its own copy of its row, so only method 12 changes; 10 and 11, filled from
    // the same kKDpl, keep 0.00007 and 0.00002.
    t.KRevision6[12][6] = 0.0000766f;
    t.KRevision6[12][7] = 0.0000255f;
    t.M0Revision6 = t.M0;
    Fill(t.M0Revision6[1], {3.27f, 2.75f, 2.21f, 1.75f, 1.55f});
    Fill(t.M0Revision6[2], {3.27f, 2.75f, 2.21f, 1.75f, 1.53f, 1.39f});
    Fill(t.M0Revision6[12], {4.012f, 3.768f, 3.147f, 2.435f, 1.88f, 1.592f, 1.305f, 1.014f});
    Fill(t.ReferenceNoDecoRowRevision6, kReferenceRowRevision6);
    t.SafetyNoDecoTimeRevision6 = t.SafetyNoDecoTime;
    // The methods with 16 depths take the revision-6 reference as their safety limits. Stopping at
    // 16 leaves the 60 m entry at the 0 of kSafetyOthers, where the reference has 5. The 17-depth
    // methods have the same limits in both sets.
    for (size_t m = 0; m < MethodCapacity; ++m)
        if (t.NoDecoDepthCount[m] != 17)
            for (size_t j = 0; j < 16; ++j)
                t.SafetyNoDecoTimeRevision6[m][j] = t.ReferenceNoDecoRowRevision6[j];
    t.ComputedNoDecoTimeRevision6 = t.ComputedNoDecoTime;
    Fill(t.ComputedNoDecoTimeRevision6[1], kComputedHld5Revision6);
    Fill(t.ComputedNoDecoTimeRevision6[2], kComputedHld5Revision6);
    Fill(t.ComputedNoDecoTimeRevision6[3], kComputedWrk9Revision6);
    t.ComputedNoDecoTimeRevision6[9][0] = 153.5f;
    Fill(t.ComputedNoDecoTimeRevision6[12], kComputedDpl8Revision6);
    t.ComputedNoDecoTimeRevision6[13][0] = 125.16f;
    // Comes after the replacements above, so that the stored deviations belong to the final
    // revision-6 times.
    FillDeviation(t, t.ComputedNoDecoTimeRevision6, t.ReferenceNoDecoRowRevision6, t.NoDecoDeviationRevision6);
    return t;
}

// Gives a method its speed for each 3 m step of depth, from entry 1 on. It has either one speed,
// repeated to the end, or a list of seven bands whose last value is repeated.
AscentRateBandData InitialAscentRateBandTable() {
    AscentRateBandData a;
    for (size_t m = 0; m < MethodCapacity; ++m) {
        for (size_t i = 0; i < AscentBandCapacity; ++i)
            a.AscentBandDepth[m][i] = static_cast<float>(3 * i);
        float speed = 0;
        float range[2] = {0, 0};
        // Stays null for a method with one speed; otherwise it points at a constant list that
        // outlives the call.
        const Row* bands = nullptr;
        switch (m) {
            case 0:
            case 3:
                speed = 18, range[0] = range[1] = 18;
                break;
            case 1:
                speed = 10, range[0] = range[1] = 18;
                break;
            case 2:
                speed = 9, range[0] = range[1] = 9;
                break;
            case 5:
            case 6:
            case 13:
            case 14:
                speed = 10, range[0] = range[1] = 10;
                break;
            case 10:
            case 12:
                bands = &kBandsDpl, range[0] = 3, range[1] = 21;
                break;
            case 11:
                bands = &kBandsDpl, range[0] = range[1] = 18;
                break;
            default:  // 4, 7, 8, 9, 15
                bands = &kBandsZhL, range[0] = 7, range[1] = 20;
                break;
        }
        // The count includes entry 0: eight is that entry and the seven bands, two is that entry
        // and the single speed.
        a.AscentBandCount[m] = bands ? 8 : 2;
        size_t i = 1;
        // speed is updated with each entry so that it leaves the loop holding the last band, which
        // the next loop spreads over the remaining entries. With kBandsZhL entries 1 to 3 get 7, 4
        // to 6 get 14 and those from 7 on get 20; these groups begin at 3, 12 and 21 m.
        if (bands)
            for (float v : *bands)
                a.AscentBandSpeed[m][i++] = speed = v;
        for (; i < AscentBandCapacity; ++i)
            a.AscentBandSpeed[m][i] = speed;
        a.AscentSpeedRange[m] = {range[0], range[1]};
    }
    return a;
}

// Globals of one source file are initialised in the order they are written, so these have to stay
// below the constant rows and descriptions they are built from.
DecoMethodTableData DecoMethodTable = InitialDecoMethodTable();
AscentRateBandData AscentRateBandTable = InitialAscentRateBandTable();

namespace {
// The bool exists so that its initialiser runs and registers the reset. The reset rebuilds both
// tables whole, which undoes localised names, copied revision-6 values and converted A and B.
const bool kReset = [] {
    vcl::RegisterReset([] {
        DecoMethodTable = InitialDecoMethodTable();
        AscentRateBandTable = InitialAscentRateBandTable();
    });
    return true;
}();
}  // namespace

// Turns M = M0 + DM * (pressure above sea level) into A + P / B with absolute pressure P, by
// carrying the line back to P = 0. For the first compartment of method 3, M0 3.25 and DM 1.8 with
// sea level at about 1.033 kg/cm² give A = 3.25 - 1.859 = 1.391 and B = 0.556. M0 and DM are only
// read, so it can be repeated, and must be once either has changed.
void ConvertMValuesToAB(int m) {
    if (m < 0 || m >= MethodCapacity)
        return;
    DecoMethodTableData& t = DecoMethodTable;
    const size_t i = static_cast<size_t>(m);
    // A disabled method keeps whatever A and B it had, so enabling one calls for a conversion
    // afterwards.
    if (!t.MethodEnabled[i])
        return;
    // Stops at the compartment count: the slots behind it were given no slope, and 1 / DM needs
    // one other than 0.
    for (size_t c = 0; c < static_cast<size_t>(t.CompartmentCount[i]); ++c) {
        t.InterceptA[i][c] = t.M0[i][c] - t.DM[i][c] * units::SeaLevelKgCm2F;
        t.SlopeB[i][c] = 1 / t.DM[i][c];
    }
}

// Overwrites the working name and description with a stored language version. The Italian text
// lives only in the working fields, so after a switch to English or French it takes a rebuilt
// table to bring it back; English and French can follow each other freely.
void LocaliseMethodNames(int m) {
    if (m < 0 || m >= MethodCapacity)
        return;
    DecoMethodTableData& t = DecoMethodTable;
    const size_t i = static_cast<size_t>(m);
    // 1 is English and 2 French; with another index the working text stays as it is.
    if (shared::State().Language.LanguageIndex == 1) {
        t.MethodName[i] = t.MethodNameEnglish[i];
        t.MethodDescription[i] = t.MethodDescriptionEnglish[i];
    } else if (shared::State().Language.LanguageIndex == 2) {
        t.MethodName[i] = t.MethodNameFrench[i];
        t.MethodDescription[i] = t.MethodDescriptionFrench[i];
    }
}

// Makes the revision-6 set the working one for all methods, enabled or not. The first set is
// overwritten, and rebuilding the table restores it. A and B are not touched, so
// ConvertMValuesToAB has to follow for each method in use. Repeating the copy changes nothing, as
// its sources are not written here.
void CopyRevision6Tables() {
    DecoMethodTableData& t = DecoMethodTable;
    for (size_t m = 0; m < MethodCapacity; ++m) {
        for (size_t c = 0; c < static_cast<size_t>(t.CompartmentCount[m]); ++c) {
            t.K[m][c] = t.KRevision6[m][c];
            t.M0[m][c] = t.M0Revision6[m][c];
        }
        // Times and deviations are replaced together, since the deviations were worked out from
        // these times and the reference row set after the loop.
        t.SafetyNoDecoTime[m] = t.SafetyNoDecoTimeRevision6[m];
        t.ComputedNoDecoTime[m] = t.ComputedNoDecoTimeRevision6[m];
        t.NoDecoDeviation[m] = t.NoDecoDeviationRevision6[m];
    }
    t.ReferenceNoDecoRow = t.ReferenceNoDecoRowRevision6;
}

}  // namespace profile
