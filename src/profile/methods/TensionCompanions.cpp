/*
 * Carries the companion tables into slot 8 of the loaded cubes and turns the ratio cubes of the
 * same slot into CSV reports. LoadTensionCompanions belongs before the computation that fills the
 * ratios, and WriteTensionReports after it, since writing also clears them. RatioReport does two
 * jobs in one pass: it builds a report's text and records the extremes that later form the summary
 * line. The tables live in the shared profile state, and failed writes are reported as findings.
 */
#include "profile/methods/TensionCompanions.h"

#include "common/Reporter.h"
#include "profile/computation/ProfileState.h"
#include "profile/methods/TensionCompanionText.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace app;

namespace profile {

namespace {

// The only method slot the companions and their ratios use.
constexpr int kSlot = 8;

void ClearSlot(TensionCube& cube) {
    for (int c = 0; c < GfsCompartmentCount; ++c)
        for (int s = 0; s < GfsMaxSamples; ++s)
            cube.at(kSlot, c, s) = 0;
}

// The bytes of a companion, or nothing for a missing or empty file.
bool ReadCompanion(const std::string& path, std::string& bytes) {
    return vcl::FileExists(path) && vcl::ReadFileBytes(path, bytes) && !bytes.empty();
}

void Store(const TensionCompanionValues& values, TensionCube& cube) {
    // The values are stored even after a problem is reported: the unreadable field keeps its 0 and
    // the rest of the file counts.
    if (values.FirstProblem) {
        const CompanionFieldProblem& p = *values.FirstProblem;
        Report(MakeFinding(FindingKind::RefusedInput,
                           "Error " + vcl::IntToStr(p.Line) + "\n" + p.LineText + "\n" + p.Field));
    }
    for (int s = 0; s < GfsMaxSamples; ++s)
        for (int c = 0; c < GfsCompartmentCount; ++c)
            cube.at(kSlot, c, s) = values.Values[s][c];
}

// The running extremes of one ratio table; the texts stand as "0,0" and "9,0" until a value replaces them.
struct Extremes {
    // Start values for the comparisons: the first ratio above 0 replaces Max, the first non-zero
    // one below 9 replaces Min.
    float Max = 0, Min = 9;
    std::string MaxText = "0,0", MinText = "9,0";
    int MaxSample = 0, MaxCompartment = 0, MinSample = 0, MinCompartment = 0;

    // Six columns in the order of the summary heading: the largest value with its sample and
    // compartment, then the smallest with its own. Both indices count from 0.
    std::string Fields() const {
        return MaxText + ";" + vcl::IntToStr(MaxSample) + ";" + vcl::IntToStr(MaxCompartment) + ";" + MinText + ";" +
               vcl::IntToStr(MinSample) + ";" + vcl::IntToStr(MinCompartment);
    }
};

// One line per sample whose values do not add up to 0; a ratio of 0 (no value loaded) is never an extreme.
std::string RatioReport(const TensionCube& cube, Extremes& e) {
    std::string report;
    for (int s = 0; s < GfsMaxSamples; ++s) {
        std::string line;
        double sum = 0;
        for (int c = 0; c < GfsCompartmentCount; ++c) {
            const float v = cube.at(kSlot, c, s);
            const std::string text = vcl::FloatToStr(v);
            line += text + ";";
            sum += v;
            // Strict comparisons keep the first of equal extremes, so the earliest sample is the
            // one named.
            if (v != 0 && v > e.Max) {
                e.Max = v;
                e.MaxText = text;
                e.MaxSample = s;
                e.MaxCompartment = c;
            }
            if (v != 0 && v < e.Min) {
                e.Min = v;
                e.MinText = text;
                e.MinSample = s;
                e.MinCompartment = c;
            }
        }
        // A sample without ratios leaves no line, so line numbers in the report need not match
        // sample numbers.
        if (sum != 0)
            report += line + "\r\n";
    }
    return report;
}

void Save(const std::string& path, const std::string& bytes) {
    if (!vcl::WriteFileAtomic(path, bytes))
        Report(
            MakeFinding(FindingKind::FailedOperation, "Not possible to carry out the writing of file " + path + "."));
}

}  // namespace

void LoadTensionCompanions(const std::string& profileFile) {
    if (profileFile.empty())
        return;
    ProfileMainMembers& main = profile::State().Main;
    // Cleared before the files are looked for, so a profile without companions does not keep the
    // values of the one loaded before.
    ClearSlot(main.LoadedTension);
    ClearSlot(main.LoadedMValue);
    ClearSlot(main.LoadedTensionRatio);
    std::string tensions, mValues;
    // Both files are read before either is stored, so the two tables are filled together or stay
    // at 0.
    if (!ReadCompanion(vcl::ChangeFileExt(profileFile, "_tf.csv"), tensions) ||
        !ReadCompanion(vcl::ChangeFileExt(profileFile, "_M.csv"), mValues))
        return;
    Store(ParseTensionCompanion(tensions), main.LoadedTension);
    Store(ParseTensionCompanion(mValues), main.LoadedMValue);
}

void WriteTensionReports(TMainForm*, const std::string& profileFile) {
    if (profileFile.empty())
        return;
    ProfileMainMembers& main = profile::State().Main;
    Extremes tension, mValue;
    // RatioReport has to run before the clear, because it reads the cube, and before
    // tension.Fields() below, because it fills the extremes.
    Save(vcl::ChangeFileExt(profileFile, "_tf_%.csv"), RatioReport(main.LoadedTensionRatio, tension));
    ClearSlot(main.LoadedTensionRatio);
    Save(vcl::ChangeFileExt(profileFile, "_M_%.csv"), RatioReport(main.LoadedMValueRatio, mValue));
    ClearSlot(main.LoadedMValueRatio);

    const std::string summaryFile = vcl::ExtractFilePath(profileFile) + "report.csv";
    std::string summary;
    // A summary that exists but cannot be read is left as it is rather than started again.
    if (vcl::FileExists(summaryFile) && !vcl::ReadFileBytes(summaryFile, summary)) {
        Report(MakeFinding(FindingKind::FailedOperation, "Not possible to read the file " + summaryFile + "."));
        return;
    }
    // A new or empty summary gets the heading. One whose last line lacks its line end gets that
    // first, so that the new record does not run on from the old one.
    if (summary.empty())
        summary =
            "Time;Ten% Max;Interval;Tissue;Ten% Min;Interval;Tissue;Mvl% Max;Interval;Tissue;Mvl% Min;Interval;"
            "Tissue\r\n";
    else if (summary.back() != '\n' && summary.back() != '\r')
        summary += "\r\n";
    summary += vcl::ChangeFileExt(vcl::ExtractFileName(profileFile), "") + ";" + tension.Fields() + ";" +
               mValue.Fields() + "\r\n";
    // The whole summary is written back with the new line at its end, so a second run on the same
    // profile adds a second line.
    Save(summaryFile, summary);
}

}  // namespace profile
