// Records that read well but whose values no computation can turn into finite numbers are refused when opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "ProfileTablesTest.h"
#include "common/GasMixtures.h"
#include "common/Reporter.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileComputation.h"
#include "profile/computation/ProfileRecordCheck.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/files/ProfileXmlExport.h"
#include "profile/methods/DecoMethods.h"
#include "profile/report/DecoLabels.h"
#include "profile/report/DiveReport.h"
#include "profile/report/MixtureDescriptions.h"
#include "profile/report/ProfileLabels.h"
#include "profile/windows/charts/ProfileChart.h"
#include "support/fixture.h"
#include "vcl/Graphics.h"

using namespace common;
using namespace profile;

namespace {

using Change = std::function<void(GfsRecord&)>;

// Runs altered copies of one deep dive through the opening of a profile and looks at what comes
// out. One table holds alterations that must be refused with a single finding, another holds
// values at the accepted limits, and both feed records that are saved to disk and opened again. A
// further test puts some of the refused records straight into a document, past the opening, and
// computes them to show the NaN or INF that the refusal keeps away. The accepted ones are also
// taken through the report, the XML lines and the charts. Findings are collected from before a
// document is built, because its constructor is what reports them.
class ProfileRecordCheck : public ProfileTablesTest {
protected:
    // Starts from a new copy of the deep dive on each call, so alterations never add up from one
    // case to the next. The write is checked with EXPECT because gtest's ASSERT macros need a
    // function returning void; the path comes back even after a failed write.
    std::string Saved(const Change& change) {
        GfsRecord r = gfsfixtures::DeepDive();
        change(r);
        const std::string path = Scratch("edge.gfs");
        // All cases share one scratch name. Removing the old file first means a failed write
        // leaves nothing to open, instead of the previous case's record. On the first call there
        // is nothing to remove, which is no error here.
        std::filesystem::remove(path);
        EXPECT_TRUE(WriteGfsFile(r, path));
        return path;
    }
};

// A NaN or an infinity as the number formatters write them, not inside a word.
bool ShowsNanOrInf(const std::string& text) {
    // The neighbours must be non-letters or the ends of the text, so "-inf" and "NAN %" match
    // while "INFO" and "Nancy" do not. Digits count as non-letters. Mixed-case spellings such as
    // "NaN" are not matched. Being static, the expression is compiled once, although this runs for
    // every label of every sample.
    static const std::regex word("(^|[^A-Za-z])(nan|NAN|inf|INF)([^A-Za-z]|$)");
    return std::regex_search(text, word);
}

// The report lines and a few labels of every sample that any of the refused values turned into NaN or INF.
std::string FirstNanOrInfShown(Immersione& doc) {
    // The report has to be built before its lines are read. The returned number serves as the end
    // of the loop below, which also stops at ReportLineCapacity so that a larger number cannot
    // lead past the array.
    const int last = BuildDiveReport(doc, doc.SelectedMethod, doc.Record.Number_of_samplings);
    for (int i = 0; i < last && i < ReportLineCapacity; ++i)
        if (ShowsNanOrInf(doc.ReportLines[i]))
            return doc.ReportLines[i];
    // These two labels take no sample index, so they are asked for once, ahead of the loops over
    // the samples.
    for (const std::string& t : {FormatAltitudeValue(doc, 8, 2, ModeFull), FormatPatmValue(doc, 8, 2, ModeFull)})
        if (ShowsNanOrInf(t))
            return t;
    // SampleTableText is read as it stands in the document, so the profile must have been computed
    // before this function is called; the other texts are formatted on the spot. A record without
    // samples skips both sample loops.
    for (int s = 0; s < doc.Record.Number_of_samplings; ++s)
        for (const std::string& t :
             {FormatDepthValue(doc, s, 8, 2, ModeFull), FormatAverageVentilationValue(doc, s, 8, 2, ModeFull),
              FormatGasPartialPressureValue(doc, GasOxygen, s, 8, 2, ModeFull), doc.SampleTableText[s]})
            if (ShowsNanOrInf(t))
                return t;
    // The compartment loop runs to the selected method's own count.
    const int m = doc.SelectedMethod;
    for (int s = 0; s < doc.Record.Number_of_samplings; ++s)
        for (int c = 0; c < DecoMethodTable.CompartmentCount[m]; ++c)
            if (const std::string t = FormatMValuePercentValue(doc, m, c, s, 8, 2, ModeFull); ShowsNanOrInf(t))
                return t;
    // Empty means that nothing was found. Otherwise the offending text itself is returned, so a
    // failed comparison with "" prints it.
    return "";
}

// Leaves zeros after the text, so nothing of the fixture's own date survives a shorter one:
// "2016-02-01" has no time behind it, and "" empties the field. A text as long as the field would
// fill it without a closing zero.
void SetDate(GfsRecord& r, const char* date) {
    std::memset(r.Date_and_hour, 0, sizeof r.Date_and_hour);
    std::strncpy(r.Date_and_hour, date, sizeof r.Date_and_hour);
}

struct RefusedCase {
    // Also the key by which the test without the check picks its cases, so a renamed case must be
    // renamed in that list too.
    const char* name;
    Change change;
    // Searched for as a substring, so it may stop early: an entry ending in a full stop fixes the
    // whole sentence, while "the calibration of the ventilation sensor" leaves the rest open.
    const char* english;  // what the English finding says after "is not a valid profile: "
};

// Built on first use and handed out by reference. Each entry alters a record of its own, so the
// order of the entries has no effect on the outcome.
const std::vector<RefusedCase>& RefusedCases() {
    static const std::vector<RefusedCase> cases = {
        {"ambient calibration flat", [](GfsRecord& r) { r.SensorMinOutput[1] = r.SensorMaxOutput[1]; },
         "the calibration of the ambient pressure sensor has its lowest output (10000) not below its highest "
         "(10000)."},
        {"temperature calibration flat", [](GfsRecord& r) { r.SensorMaxOutput[2] = r.SensorMinOutput[2]; },
         "the calibration of the temperature sensor has its lowest output (0) not below its highest (0)."},
        {"ventilation calibration reversed",
         [](GfsRecord& r) {
             // Both ends are set, giving a lowest output of 10000 above a highest of 0. The flat
             // calibrations above cover equality, this one the reversed order.
             r.SensorMinOutput[3] = 10000;
             r.SensorMaxOutput[3] = 0;
         },
         "the calibration of the ventilation sensor"},
        {"sea water heavier than 1.1", [](GfsRecord& r) { r.Specific_weight_of_water_kilogram_on_liter = 1.2f; },
         "the specific weight of the water is 1.2 kg/l, allowed 0.9 to 1.1 kg/l."},
        {"water of nothing", [](GfsRecord& r) { r.Specific_weight_of_water_kilogram_on_liter = 0; },
         "the specific weight of the water is 0 kg/l"},
        {"recorded density below 0.9", [](GfsRecord& r) { r.Initial_Value1 = -0.2f; },
         "the specific weight of the water is 0.8256"},
        {"an hour and a second between samples", [](GfsRecord& r) { r.Interval_between_samplings_seconds = 3601; },
         "the sampling interval is 3601 seconds, allowed up to 3600 (one hour)."},
        {"a denormal interval", [](GfsRecord& r) { r.Interval_between_samplings_seconds = 1e-38f; },
         "the value of Interval_between_samplings_seconds is 1e-38, allowed 0.01 to 3600."},
        {"NaN oxygen at sample 3", [](GfsRecord& r) { r.Running_Percentage_in_volume[GasOxygen][3] = NAN; },
         "the value of Running_Percentage_in_volume_of_oxygen at sample 3 is not a finite number."},
        {"infinite tank pressure calibration", [](GfsRecord& r) { r.SensorMaxValue[0] = INFINITY; },
         "the value of Maximum_value_pressure_in_bottles_kilogram_on_square_centimeter is not a finite number."},
        {"NaN initial tension", [](GfsRecord& r) { r.Initial_ValueM[9][0] = NAN; },
         "the value of Initial_ValueM09 is not a finite number."},
        {"nitrogen fraction of 3e38",
         [](GfsRecord& r) {
             // The whole series is out of range, yet the finding expected names sample 0 alone. As
             // the test wants exactly one finding, the check has to stop at the first bad value.
             for (float& f : r.Running_Percentage_in_volume[GasNitrogen])
                 f = 3e38f;
         },
         "the value of Running_Percentage_in_volume_of_nitrogen at sample 0 is 3e+38, allowed 0 to 1."},
        {"a tank of 3e38 litres",
         [](GfsRecord& r) {
             // The single volume and the volumes per sample are all altered, and the one finding
             // expected is about the single volume.
             r.Inner_volume_of_bottles_liters = 3e38f;
             std::fill(std::begin(r.Running_inner_volume_of_bottles_liters),
                       std::end(r.Running_inner_volume_of_bottles_liters), 3e38f);
         },
         "the value of Inner_volume_of_bottles_liters is 3e+38, allowed 0 to 1000."},
        {"air of no weight", [](GfsRecord& r) { r.Specific_weight_of_air_gram_on_normal_liter = 0; },
         "the value of Specific_weight_of_air_gram_on_normal_liter is 0, allowed 0.1 to 100."},
        {"ambient channel of 3e38 kg/cm2", [](GfsRecord& r) { r.SensorMaxValue[1] = 3e38f; },
         "the value of Maximum_value_immersion_pressure_kilogram_on_square_centimeter is 3e+38"},
        {"initial tension of 3e38", [](GfsRecord& r) { r.Initial_ValueM[9][3] = 3e38f; },
         "the value of Initial_ValueM09 is 3e+38, allowed -100 to 100."},
        {"ambient channel of no range",
         [](GfsRecord& r) {
             // The same alteration on channel 0 is accepted further down: a tank channel may have
             // no range, but the ambient pressure must be able to be positive.
             r.SensorMinValue[1] = 0;
             r.SensorMaxValue[1] = 0;
         },
         "the ambient pressure sensor's highest value is 0 kg/cm², it must be positive."},
        {"vacuum at the first sample", [](GfsRecord& r) { r.Samples[1][0] = 0; },
         "the ambient pressure at the first sample is 0 kg/cm², it must be positive."},
        {"temperature at absolute zero",
         [](GfsRecord& r) {
             // With both ends at -273 the calibration has no other temperature to give, whatever
             // the sample holds. A lower end of -272.9 is among the accepted edges.
             r.SensorMinValue[2] = -273;
             r.SensorMaxValue[2] = -273;
         },
         "the temperature at sample 0 is -273 °C, below absolute zero."},
        {"no ambient channel", [](GfsRecord& r) { r.Number_of_sensors = 1; },
         "1 sensors: without the ambient pressure sensor no depth can be computed."},
        {"no samples", [](GfsRecord& r) { r.Number_of_samplings = 0; }, "it has no samples."},
        {"month 13, day 45, hour 99", [](GfsRecord& r) { SetDate(r, "2015-13-45 99:99:99"); },
         "the field Date_and_hour holds \"2015-13-45 99:99:99\", which is not a date and hour (yyyy-mm-dd hh-mm-ss)."},
        {"letters for numbers", [](GfsRecord& r) { SetDate(r, "xxxx-yy-zz aa-bb-cc"); },
         "the field Date_and_hour holds \"xxxx-yy-zz aa-bb-cc\""},
        {"30 February", [](GfsRecord& r) { SetDate(r, "2016-02-30 09-05-07"); },
         "the field Date_and_hour holds \"2016-02-30 09-05-07\""},
        {"a minute of 60", [](GfsRecord& r) { SetDate(r, "2016-02-01 09-60-07"); },
         "the field Date_and_hour holds \"2016-02-01 09-60-07\""},
        {"date without its time", [](GfsRecord& r) { SetDate(r, "2016-02-01"); },
         "the field Date_and_hour holds \"2016-02-01\""},
        {"a control byte", [](GfsRecord& r) { SetDate(r, "2016-02-01 0\x01-05-07"); },
         "the field Date_and_hour holds \"2016-02-01 0?-05-07\""},
        // The personal percentages outside what the parameters window lets a diver choose (90 to 100).
        {"gradient of 42 %", [](GfsRecord& r) { r.Percentage_of_the_gradient_of_value_M = 42; },
         "the percentage of gradient of the M Value is 42 %, allowed 90 to 100 %."},
        {"gradient of -10 %", [](GfsRecord& r) { r.Percentage_of_the_gradient_of_value_M = -10; },
         "the percentage of gradient of the M Value is -10 %, allowed 90 to 100 %."},
        {"gradient just past 100 %", [](GfsRecord& r) { r.Percentage_of_the_gradient_of_value_M = 100.5f; },
         "the percentage of gradient of the M Value is 100.5 %, allowed 90 to 100 %."},
        {"M-value of 89.5 %", [](GfsRecord& r) { r.Percentage_of_value_M = 89.5f; },
         "the percentage of the M Value is 89.5 %, allowed 90 to 100 %."},
        {"M-value percentages of -3e38",
         [](GfsRecord& r) {
             // Both percentages are out of range, and the finding expected is the one about the M
             // Value; the gradient must not add a second.
             r.Percentage_of_value_M = -3e38f;
             r.Percentage_of_the_gradient_of_value_M = -3e38f;
         },
         "the percentage of the M Value is -3e+38 %, allowed 90 to 100 %."},
    };
    return cases;
}

}  // namespace

// A refusal has to do three things: mark the document, leave it as a new profile instead of the
// file's, and report once in three languages. The English text is compared with the case's own
// wording, the Italian and French only by their opening and by having something after it.
TEST_F(ProfileRecordCheck, RecordsThatWouldShowNanOrInfAreRefusedWithAFindingInEveryLanguage) {
    for (const RefusedCase& c : RefusedCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = Saved(c.change);
        // Set up after the file is saved and before it is opened, so the finding counted below
        // comes from the opening.
        CollectedFindings findings;
        auto doc = std::make_unique<Immersione>(path);
        EXPECT_TRUE(doc->OpenRefused);
        EXPECT_EQ(doc->TracingMode, 1) << "the document stands as a new profile, not as the file";
        // An ASSERT, because the next line takes element 0. If it fails, the whole test ends and
        // the remaining cases are not tried.
        ASSERT_EQ(findings.Findings().size(), 1u);
        const Finding& f = findings.Findings()[0];
        EXPECT_EQ(f.Kind, FindingKind::RefusedInput);
        EXPECT_NE(f.Text.En.find("The file " + path + " is not a valid profile: " + c.english), std::string::npos)
            << f.Text.En;
        // \xE8 is the accented e as a single byte, so the finding's text is expected in a one-byte
        // encoding, not UTF-8. The space after it also ends the hex escape, which would otherwise
        // swallow hex digits that follow.
        EXPECT_NE(f.Text.It.find("Il file " + path + " non \xE8 un profilo valido: "), std::string::npos) << f.Text.It;
        EXPECT_NE(f.Text.Fr.find("Le fichier " + path + " n'est pas un profil valide : "), std::string::npos)
            << f.Text.Fr;
        // The separator takes two characters, so at least nine must follow it: the reason may not
        // be missing. Without a separator npos + 10 would wrap round to 9 and prove little; the
        // expectation on the Italian opening catches that case.
        EXPECT_GT(f.Text.It.size(), f.Text.It.find(": ") + 10) << f.Text.It;
        // Here the separator is three characters long, so at least eight must follow it.
        EXPECT_GT(f.Text.Fr.size(), f.Text.Fr.find(" : ") + 10) << f.Text.Fr;
    }
}

// Takes over the steps between a record and its figures by hand: record in place, working values
// prepared, method selected, profile computed. The steps work on the document, so the record has
// to be there first.
TEST_F(ProfileRecordCheck, WithoutTheCheckTheRefusedRecordsWouldShowNanOrInf) {
    // The reason for each refusal: computed as it stands, the record shows NaN or INF somewhere. Those whose
    // fault only overflows a later step (interval, water, absolute zero) are covered by the explicit limits.
    const std::vector<std::string> shown = {"ambient calibration flat",   "temperature calibration flat",
                                            "water of nothing",           "NaN oxygen at sample 3",
                                            "nitrogen fraction of 3e38",  "a tank of 3e38 litres",
                                            "air of no weight",           "ambient channel of 3e38 kg/cm2",
                                            "vacuum at the first sample", "a denormal interval"};
    for (const RefusedCase& c : RefusedCases()) {
        // Cases not listed are passed over without a word. A misspelt name in the list would
        // therefore drop its case and still let the test pass.
        if (std::find(shown.begin(), shown.end(), c.name) == shown.end())
            continue;
        SCOPED_TRACE(c.name);
        GfsRecord r = gfsfixtures::DeepDive();
        c.change(r);
        // Built from the program's main state and not from a path, so no file is opened that could
        // be refused.
        auto doc = std::make_unique<Immersione>(profile::State().Main);
        doc->Record = r;
        // The value an opened file has, as the accepted cases below show; a refused one stands at
        // 1.
        doc->TracingMode = 0;
        CollectedFindings findings;
        PrepareWorkingValues(*doc, profile::State().DecoTableChoices);
        // The method is the one the record itself asks for, as altered by the case.
        SelectDecoMethod(*doc, r.Number_of_used_decompression_algorithm);
        ComputeProfile(*doc);
        EXPECT_NE(FirstNanOrInfShown(*doc), "");
    }
}

TEST_F(ProfileRecordCheck, EdgesOfTheLimitsOpenAndShowOnlyNumbers) {
    // The limits are inclusive and must hold for the stored floats. 0.9f is about 0.89999998 and
    // 1.1f about 1.10000002, so a comparison with the doubles 0.9 and 1.1 would refuse both; the
    // check has to compare as float or leave some room.
    const struct {
        const char* name;
        Change change;
    } accepted[] = {
        {"water 0.9", [](GfsRecord& r) { r.Specific_weight_of_water_kilogram_on_liter = 0.9f; }},
        {"water 1.1", [](GfsRecord& r) { r.Specific_weight_of_water_kilogram_on_liter = 1.1f; }},
        {"an hour between samples", [](GfsRecord& r) { r.Interval_between_samplings_seconds = 3600; }},
        {"half a second between samples", [](GfsRecord& r) { r.Interval_between_samplings_seconds = 0.5f; }},
        {"tank channel without range",
         [](GfsRecord& r) {
             // Lowest and highest are both 0, which the ambient channel may not have.
             r.SensorMinValue[0] = 0;
             r.SensorMaxValue[0] = 0;
         }},
        {"no ventilation", [](GfsRecord& r) { std::fill(std::begin(r.Samples[3]), std::end(r.Samples[3]), 0); }},
        {"two channels only", [](GfsRecord& r) { r.Number_of_sensors = 2; }},
        {"a flat calibration on a channel not in use",
         [](GfsRecord& r) {
             // Two sensors use channels 0 and 1, so the flat calibration of channel 3 must not
             // matter. On channels in use, the same flatness is refused.
             r.Number_of_sensors = 2;
             r.SensorMaxOutput[3] = r.SensorMinOutput[3];
         }},
        {"one sample", [](GfsRecord& r) { r.Number_of_samplings = 1; }},
        {"no start recorded", [](GfsRecord& r) { SetDate(r, ""); }},
        {"29 February of a leap year at 23:59:59", [](GfsRecord& r) { SetDate(r, "2016-02-29 23-59-59"); }},
        {"a time written with colons", [](GfsRecord& r) { SetDate(r, "2016-02-01 09:05:07"); }},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.name);
        CollectedFindings findings;
        auto doc = std::make_unique<Immersione>(Saved(c.change));
        // Checked along with the texts because a refused document stands as a new profile, which
        // could show no NaN and let the last expectation pass for the wrong reason.
        EXPECT_FALSE(doc->OpenRefused);
        EXPECT_EQ(doc->TracingMode, 0);
        EXPECT_EQ(FirstNanOrInfShown(*doc), "");
    }
}

namespace {

// Records at the edges of what the check accepts: values at its limits, and the fields it only asks to be finite
// at the float range's ends. Each opens; the figures computed from them pass the int range.
const std::vector<std::pair<const char*, Change>>& AcceptedEdgeCases() {
    static const std::vector<std::pair<const char*, Change>> cases = {
        {"ambient outputs below every sample",
         [](GfsRecord& r) {
             // The lowest output is still below the highest, so the order rule holds. The span is
             // 2e38 and an ordinary sample lies 3e38 above the lowest output, one and a half spans
             // up and so past the calibrated range.
             r.SensorMinOutput[1] = -3e38f;
             r.SensorMaxOutput[1] = -1e38f;
         }},
        {"tank and ventilation outputs above every sample",
         [](GfsRecord& r) {
             // The mirror case: with a span of 2e38 starting at 1e38, an ordinary sample lies half
             // a span below the lowest output.
             r.SensorMinOutput[0] = r.SensorMinOutput[3] = 1e38f;
             r.SensorMaxOutput[0] = r.SensorMaxOutput[3] = 3e38f;
         }},
        {"outputs of the whole float range",
         [](GfsRecord& r) {
             for (int k = 0; k < GfsSensorCount; ++k) {
                 // The span is 6.8e38, about twice the largest float. Worked out in float it would
                 // be infinite; a double holds it.
                 r.SensorMinOutput[k] = -3.4e38f;
                 r.SensorMaxOutput[k] = 3.4e38f;
             }
         }},
        {"ambient calibration at its limit",
         [](GfsRecord& r) {
             // 100000 is accepted for the ambient channel's highest value, whereas 3e38 is
             // refused.
             r.SensorMinValue[1] = 0;
             r.SensorMaxValue[1] = 100000;
         }},
        {"samples at the int range's ends",
         [](GfsRecord& r) {
             // Starts at sample 1, leaving the first one as recorded, because the ambient pressure
             // there must be positive. The rest alternate between the two ends, so neighbours
             // differ by 4294967295, more than an int can hold.
             for (int k = 0; k < GfsSensorCount; ++k)
                 for (int s = 1; s < GfsMaxSamples; ++s)
                     r.Samples[k][s] =
                         s % 2 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
         }},
        {"the deepest and longest dive the limits allow",
         [](GfsRecord& r) {
             // Everything that deepens or lengthens the dive at once: for a given pressure the
             // lightest water allowed, 0.9, gives the greatest depth.
             r.SensorMaxValue[1] = 100000;
             // 361 samples have 360 gaps of 3600 seconds between them, 1296000 seconds or 15 days.
             r.Number_of_samplings = 361;
             r.Interval_between_samplings_seconds = 3600;
             r.Specific_weight_of_water_kilogram_on_liter = 0.9f;
             r.Surface_pause_minutes = 3e38f;
         }},
        {"an hour between 361 samples",
         [](GfsRecord& r) {
             // The same 15 days, but with the fixture's own calibration, water and surface pause,
             // so a fault of the time alone shows up here.
             r.Number_of_samplings = 361;
             r.Interval_between_samplings_seconds = 3600;
         }},
        {"a hundredth of a second between samples", [](GfsRecord& r) { r.Interval_between_samplings_seconds = 0.01f; }},
        {"temperature and tank calibrations at their limits",
         [](GfsRecord& r) {
             // Just above the refused -273. The tank channel below goes down to -100000, so
             // negative pressures are accepted there.
             r.SensorMinValue[2] = -272.9f;
             r.SensorMaxValue[2] = 100000;
             r.SensorMinValue[0] = -100000;
             r.SensorMaxValue[0] = 100000;
         }},
        {"a surface pause of 3e38 minutes", [](GfsRecord& r) { r.Surface_pause_minutes = 3e38f; }},
        {"a surface pause of -3e38 minutes", [](GfsRecord& r) { r.Surface_pause_minutes = -3e38f; }},
        {"M-value percentages at the lowest a diver may choose",
         [](GfsRecord& r) {
             // The lowest value allowed for both; 89.5 is refused.
             r.Percentage_of_value_M = 90;
             r.Percentage_of_the_gradient_of_value_M = 90;
         }},
        {"an initial value of 3e38", [](GfsRecord& r) { r.Initial_Value0 = 3e38f; }},
        {"initial tensions at their limits",
         [](GfsRecord& r) {
             // Set for every method and compartment, whether the dive uses them or not.
             for (auto& method : r.Initial_ValueM)
                 std::fill(std::begin(method), std::end(method), 100.0f);
         }},
        {"a position of 3e38 degrees",
         [](GfsRecord& r) {
             // Positions are asked only to be finite. The XML writes them in millionths of a
             // degree, so 3e38 becomes 3e44, beyond both int and float.
             std::fill(std::begin(r.Running_Latitude), std::end(r.Running_Latitude), 3e38f);
             std::fill(std::begin(r.Running_Longitude), std::end(r.Running_Longitude), -3e38f);
         }},
        {"gas densities and tank at their limits",
         [](GfsRecord& r) {
             // The air at its lower limit, the mixture at its upper one, and the single tank
             // volume at 1000 while the volumes per sample are 0.
             r.Specific_weight_of_air_gram_on_normal_liter = 0.1f;
             r.Specific_weight_of_gas_mixture_gram_on_normal_liter = 100;
             r.Inner_volume_of_bottles_liters = 1000;
             std::fill(std::begin(r.Running_inner_volume_of_bottles_liters),
                       std::end(r.Running_inner_volume_of_bottles_liters), 0.0f);
         }},
    };
    return cases;
}

}  // namespace

TEST_F(ProfileRecordCheck, EdgeValuesTheCheckAcceptsComputeReportAndChartWithinTheIntRange) {
    for (const auto& [name, change] : AcceptedEdgeCases()) {
        SCOPED_TRACE(name);
        CollectedFindings findings;
        const std::string path = Saved(change);
        auto doc = std::make_unique<Immersione>(path);
        // The rest needs the file's own record; a refused document would be a new profile and
        // prove nothing about the edge.
        ASSERT_FALSE(doc->OpenRefused);
        const int last = BuildDiveReport(*doc, doc->SelectedMethod, doc->Record.Number_of_samplings);
        EXPECT_GT(last, 1);
        // -2147483648 is the lowest int and what x86 typically yields when a floating-point value
        // out of range is converted to int, so finding it in a line betrays a figure converted
        // without a limit.
        for (int i = 0; i < last && i < ReportLineCapacity; ++i)
            EXPECT_EQ(doc->ReportLines[i].find("-2147483648"), std::string::npos) << doc->ReportLines[i];
        // The number of lines does not depend on the samples: 3 opening lines, 67 fields and 2
        // closing ones, since a series shares one line.
        EXPECT_EQ(ProfileXmlLines(*doc, doc->Record.Number_of_samplings).size(), 72u);
        // The profile chart and the tension chart, on a picture.
        vcl::TBitmap picture;
        // The size matches the target's Width and Height, so the chart is laid out for exactly the
        // picture it is drawn on.
        picture.SetSize(720, 420);
        ChartPassTarget target;
        target.Canvas = &picture.Canvas();
        target.Width = 720;
        target.Height = 420;
        // Both passes draw on the same picture, the second over the first. No pixel is compared;
        // what counts is that drawing gets through with these values.
        for (int tag : {1, 0}) {
            target.Tag = tag;
            DrawProfileChart(*doc, target);
        }
    }
}
