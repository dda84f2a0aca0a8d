/*
 * Turns a computed profile into text tables: gradients by ambient pressure for each enabled
 * method, a summary of the largest values, and speeds by time. The loop over the methods does
 * three jobs at once: it builds each table, tracks the largest value overall and for the reference
 * method, and notes the sample after which the speeds begin. The summary and the speed table
 * depend on these results and must follow it. A table that cannot be saved throws, which ends the
 * export and leaves the files already written in place.
 */
#include "profile/methods/MaxValuesFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/Language.h"
#include "common/Locations.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/DecoMethods.h"
#include "profile/methods/GradientFiles.h"
#include "profile/report/LabelledValues.h"
#include "profile/report/ProfileLabels.h"
#include "profile/report/TableLabels.h"
#include "vcl/Charset.h"
#include "vcl/Exceptions.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// The tables cover the samples after the first, up to the last a profile can hold.
constexpr int kLastSample = 360;
// Gradients are written as fractions rather than percentages.
constexpr long double kGradientFactor = 0.01L;
// A gradient above 3 this far below the surface is an artefact of the computation, not a value to keep.
constexpr long double kExcessiveGradient = 3;
// Applied to the site's pressure, not to a fixed one: at a site of 1.0 kg/cm² the cut-off for
// excessive gradients begins at 1.3.
constexpr long double kDeepPressureRatio = 1.3L;
// Speeds within this magnitude count as level and stay out of the mean.
constexpr float kLevelSpeed = 0.5f;
// Index into the method table. The summary row writes this method's short name, "Bh16", as fixed
// text, so the two must change together.
constexpr int kReferenceMethod = 9;

const std::array<const char*, 16> kMethodNames{"Hld1", "Hld5",      "Usn6",  "Wrk9", "BhlZhL12", "DSA",
                                               "DCA",  "BhlZhL16A", "Exp16", "Bh16", "Dpls",     "DPL C08",
                                               "Dpl8", "Pd10",      "DCA",   "Bh16"};

bool MethodEnabled(int m) {
    return m < DecoMethodTable.MethodCount && DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] != 0;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The half-time as the table shows it, in the general form; with a decimal comma one decimal at most is kept.
std::string HalfTimeText(int m, int c) {
    // Going through a number and back drops the padding and trailing zeros of the fixed layout.
    std::string text = vcl::FloatToStr(TextToFloat(FormatHalfTimeValue(m, c, 5, 1, ModeValue)));
    // The text is cut, not rounded: "18,75" becomes "18,7".
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos && text.size() > comma + 2)
        text.resize(comma + 2);
    return text;
}

// The list box the tables are built in: a sorted one keeps every line, equal ones too.
vcl::TStringList SortedList() {
    vcl::TStringList list;
    list.SetDuplicates(vcl::TDuplicates::dupAccept);
    list.SetSorted(true);
    return list;
}

// Throws instead of returning a result, so the callers have no failure to test for.
void Save(const vcl::TStringList& list, const std::string& path) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i)
        text += list[i] + "\r\n";
    if (!vcl::WriteFileAtomic(path, text))
        throw vcl::Exception("Cannot create file \"" + path + "\"");
}

// A fixed-layout number of the profile labels with its decimal point turned into a comma.
std::string CommaField(const std::string& fixed) {
    // Relies on the layout of width 7 with two decimals, where the point is the fifth character: "
    // 12.34" gives "  12,34". Another width would put the comma in the wrong place.
    return fixed.substr(0, 4) + "," + (fixed.size() > 5 ? fixed.substr(5, 2) : std::string());
}

// The running maximum and where it was found. It starts from 0, so only a positive value replaces
// it; otherwise the text stays "0,0" and Method -1, which MaxValuesMethodName turns into an empty
// name.
struct Largest {
    long double Value = 0;
    std::string Text = "0,0";
    std::string HalfTime;
    int Method = -1;
};

}  // namespace

std::string MaxValuesMethodName(int m) {
    return m >= 0 && m < static_cast<int>(kMethodNames.size()) ? kMethodNames[static_cast<std::size_t>(m)] : "";
}

void ExportMaxValuesAndSpeeds(const Immersione& doc, const std::string& folder) {
    const float site = doc.SiteAtmosphericPressure;
    const bool overPartialPressure = shared::State().OptionFlags.GradientsOnPartialPressure;
    const bool tellExcess = shared::State().DiagnosticMode && shared::State().ProgramPaths.ProgramFolder.find(
                                                                  "Cartella Pelagor New") != std::string::npos;
    // Compares pressures, not heights: it holds for samples at the surface or under water, and
    // drops those whose pressure is lower than the site's.
    const auto above = [&](int i) { return doc.SampleAmbientPressure[i] >= site; };

    Largest all, reference;
    // 0 means that no sample has been counted yet. The first method that yields a positive value
    // sets it, and later methods leave it alone even if theirs begins earlier.
    int firstCounted = 0;
    for (int m = 0; m < MethodCapacity; ++m) {
        if (!MethodEnabled(m))
            continue;
        const int compartments = MethodCompartments(m);
        std::vector<std::string> halfTimes;
        for (int c = 0; c < compartments; ++c)
            halfTimes.push_back(HalfTimeText(m, c));
        // Rows come out in text order, not in the order of the samples: a pressure of "10" stands
        // before one of "2". By character code the title's leading blank and the empty row both
        // sort before the digits.
        vcl::TStringList list = SortedList();
        std::string header = Quoted("  P.amb.(bar)  ") + "\t";
        for (int c = 0; c < compartments; ++c)
            header += (c ? "\t" : "") + Quoted(" cpt " + halfTimes[static_cast<std::size_t>(c)] + " min ");
        list.Add(header);
        list.Add("\"\"");
        // Starts at 1 because each value also looks at the sample before it.
        for (int i = 1; i <= kLastSample; ++i) {
            if (!above(i))
                continue;
            std::string line = Quoted(vcl::FloatToStr(doc.SampleAmbientPressure[i] * units::KgCm2ToBarL)) + "\t";
            bool positive = false;
            for (int c = 0; c < compartments; ++c) {
                const float* inspired = doc.CompartmentInspiredGradientPercent[m][c];
                long double value = 0;
                // Both tests use the inspired gradient, whichever of the two is written. A
                // compartment going from -5 to 12 still gives 0 at this sample and counts from the
                // next one if it stays positive, which leaves out the sample where the sign
                // changes.
                if (inspired[i - 1] >= 0 && inspired[i] > 0) {
                    const float* gradient = overPartialPressure ? inspired : doc.CompartmentGradientPercent[m][c];
                    value = gradient[i] * kGradientFactor;
                    // A gradient of 350 percent is 3.5 here. With a site pressure of 1.0 it is set
                    // to 0 at an ambient pressure of 1.4 but kept at 1.2, near the surface.
                    if (value > kExcessiveGradient && doc.SampleAmbientPressure[i] >= kDeepPressureRatio * site) {
                        if (tellExcess)
                            Report(MakeFinding(FindingKind::Notice, "metodo " + std::to_string(m) + " tessuto " +
                                                                        std::to_string(c) + " pressione ambiente " +
                                                                        vcl::FloatToStr(doc.SampleAmbientPressure[i]) +
                                                                        " gradiente eccessivo " +
                                                                        vcl::FloatToStr(value) + " azzerato"));
                        value = 0;
                    }
                }
                const std::string field = value > 0 ? vcl::FloatToStr(value) : "0";
                // Judged after the reset above, so a sample whose only values were excessive
                // counts as having none.
                positive = positive || value > 0;
                line += (c ? "\t" : "") + Quoted(field);
                // The first of equal values stays the largest.
                for (Largest* best : {&all, m == kReferenceMethod ? &reference : nullptr}) {
                    if (best && value > best->Value) {
                        *best = {value, field, halfTimes[static_cast<std::size_t>(c)] + " min", m};
                    }
                }
            }
            // Samples without a positive value in any compartment get no row, but the table is
            // still saved with its titles alone.
            if (positive) {
                list.Add(line);
                if (firstCounted == 0)
                    firstCounted = i;
            }
        }
        // The name is the one WriteMethodGradientFiles uses, so in the same folder this table
        // replaces that method's gradient file.
        Save(list, folder + MethodGradientFileName(m));
    }

    // The method tables are saved in either case; the flag decides only between the summary file
    // and the notice.
    if (profile::State().Main.OwnDl7DataLoaded) {
        vcl::TStringList summary;
        summary.Add("Max Value;Method;Cpt;Comments");
        // Each field pairs the overall largest with the reference method's. With no positive value
        // at all the row reads "0,0/0,0;/Bh16;/".
        summary.Add(all.Text + "/" + reference.Text + ";" + MaxValuesMethodName(all.Method) + "/Bh16;" + all.HalfTime +
                    "/" + reference.HalfTime);
        Save(summary,
             folder + vcl::ChangeFileExt(vcl::ExtractFileName(profile::State().Main.MaxValuesFileBase), ".csv"));
    } else {
        Report(MakeFinding(FindingKind::Notice,
                           Text3{"Attenzione !\n\nI dati contenuti in questo file non sono idonei all'uso per fini "
                                 "scientifici.",
                                 "Notice  !\n\nThe data in this file are not suitable for use for scientific purposes.",
                                 "Attention !\n\nLes données de ce fichier ne conviennent pas pour une utilisation à "
                                 "des fins scientifiques."}));
    }

    vcl::TStringList speeds = SortedList();
    speeds.Add(Quoted(" Tempo h.m.s.  ") + "\t" + Quoted(" Profondità m  ") + "\t" + Quoted(" Velocità m/'  ") + "\t" +
               Quoted(" Veloc. Media  ") + "\t");
    speeds.Add("\"\"");
    std::string lastTime = "00:00:00";
    float speedSum = 0;
    int speedCount = 0;
    // Begins after the first sample that had a gradient, or at sample 1 when none had.
    for (int i = firstCounted + 1; i <= kLastSample; ++i) {
        if (!above(i))
            continue;
        std::string time = FormatBottomTimeValue(doc, i, 0, 0, ModeValue);
        // Five characters are minutes and seconds. Padding them to the full form makes text order
        // equal time order, which both the comparison below and the sorted list need: "00:59:30"
        // comes before "01:00:10".
        if (time.size() == 5)
            time = "00:" + time;
        const std::string depth = CommaField(FormatNegatedDepthValue(doc, i, 7, 2, ModeValue));
        const std::string speed = CommaField(FormatVerticalSpeedValue(doc, i, 7, 2, ModeValue));
        // Read back from the printed text, so the mean is formed from the figures the table shows.
        const float v = TextToFloat(speed);
        // The sign is kept in the sum, so descents and ascents offset each other.
        if (std::fabs(v) > kLevelSpeed) {
            speedSum += v;
            ++speedCount;
        }
        // No row is written until a speed has been counted, which also keeps the division from a
        // zero count. A sample whose time is not later than the last row's gets no row, though its
        // speed has already entered the mean.
        if (speedCount > 0 && vcl::CompareStr(time, lastTime) > 0) {
            // The last column is a running mean up to this sample: speeds of 18, 0.3 and -9 give
            // 18, 18 and 4.5.
            speeds.Add(Quoted(time) + "\t" + Quoted(depth) + "\t" + Quoted(speed) + "\t" +
                       Quoted(vcl::FloatToStr(speedSum / static_cast<float>(speedCount))) + "\t");
            lastTime = time;
        }
    }
    // The title and the empty row are always there, so only a count above 2 means that there are
    // speeds to save.
    if (speeds.Count() > 2)
        Save(speeds, folder + "Velocità.txt");
    else if (shared::State().DiagnosticMode)
        Report(MakeFinding(FindingKind::FailedOperation, "You cannot create the file \"Velocità.txt\"."));
}

}  // namespace profile
