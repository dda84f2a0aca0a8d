/*
 * Feeds the same dive columns to two readers and requires identical results: the text parsing kept
 * here in `oracle`, and the program's own numeric reading. RunRoad runs each reader on arrays
 * filled with known values and records the arrays, refusal, conversion error, findings and gas
 * table, and CompareWith sets the two outcomes side by side. Staged dives take a longer path: they
 * are turned back into text, thinned both ways, compared column by column and then read. The gas
 * table, language, decimal separator and tank volume text are globals, so each run has to start
 * from the same values for the comparison to mean anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/Validators.h"
#include "dl7/Dl7RecordedDive.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7forPlg.h"
#include "import/divelog/DiveLogStaging.h"
#include "import/divelog/LogBookCsv.h"
#include "import/divelog/ProfileColumns.h"
#include "import/divelog/StagedThinning.h"
#include "import/profiles/ImportedProfile.h"
#include "import/roads/ImportFileState.h"
#include "support/fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace imports;

namespace {

// The text road as it stood before the columns were read into numbers: each entry parsed straight into the
// sample arrays. Kept here as the oracle the numeric road must match bit for bit.
namespace oracle {

// A kind outside this list is still walked row by row, but ReadColumns stores no samples for it.
// The comparison is exact, including case.
bool IsColumnKind(const std::string& key) {
    for (const char* known : {"SmartTrakItaliano", "KelDl7Zxl", "KelDl7Zxu", "PCLogBook", "csvAsulab23", "csvAsulab30"})
        if (key == known)
            return true;
    return false;
}

// Entries are counted from 0 and have no separator. A cut-off last entry comes back short and one
// past the end comes back empty: with 9 characters at width 6, entry 1 is the last 3 characters
// and entry 2 is empty.
std::string Entry(const std::string& column, int i, int width) {
    const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    if (at >= column.size())
        return {};
    return column.substr(at, static_cast<std::size_t>(width));
}

// An entry that cannot be converted counts as 0 instead of ending the reading. Gas codes do not
// pass through here when they are expanded, so their conversion errors do reach the caller.
double Number(const std::string& text) {
    try {
        return TextToDouble(text);
    } catch (const vcl::ConvertError&) {
        return 0;
    }
}

// Whether the columns were readable (false: the profile is refused before any sample is read).
bool ReadColumns(ProfileSampleArrays& a, const std::string& key, const std::string& depthColumn,
                 const std::string& temperatureColumn, const std::string& pressureColumn, const std::string& gasColumn,
                 const std::string& volumeColumn) {
    // The checks come before any write, so a refused profile leaves even the count and maximum as
    // they were. The first refused column ends the checks, and the gas and volume columns are not
    // checked at all.
    for (const std::string* column : {&depthColumn, &temperatureColumn, &pressureColumn})
        if (!ValidateSignedDecimalCommaChars(*column))
            return false;
    const bool smartTrak = key == "SmartTrakItaliano";
    // A SmartTrak entry already is the 51-character gas text decoded below, while the other kinds
    // hold 9-character codes that GasComponentsText has to expand first.
    const int gasWidth = smartTrak ? 51 : 9;
    const bool store = IsColumnKind(key);
    // The depth column alone sets the number of samples. An incomplete last depth is dropped by
    // the division (26 characters give 3 samples), and the cap is applied before the value is
    // narrowed to 16 bits.
    a.SampleCount = static_cast<std::int16_t>(std::min<std::size_t>(depthColumn.size() / 7, ImportedSampleCapacity));
    a.MaxDepth = 0;
    for (int i = 0; i < a.SampleCount; ++i) {
        const std::string depth = Entry(depthColumn, i, 7);
        std::string temperature = Entry(temperatureColumn, i, 6);
        std::string pressure = Entry(pressureColumn, i, 6);
        std::string gas = gasColumn.empty() ? std::string() : Entry(gasColumn, i, gasWidth);
        const std::string volume = volumeColumn.empty() ? std::string() : Entry(volumeColumn, i, 6);
        // A temperature or pressure column that is absent or shorter than the depths reads as zero
        // for the remaining samples, so it does not shorten the dive.
        if (temperature.empty())
            temperature = "   0,0";
        if (pressure.empty())
            pressure = "   0,0";
        // This stands before the `store` test so that a kind that stores nothing still goes
        // through the gas conversion, with whatever findings or error it gives. It also comes
        // before the sample's first write: when a code raises, earlier samples are stored and this
        // one is wholly untouched.
        if (!gas.empty() && !smartTrak)
            gas = GasComponentsText(gas);
        if (!store)
            continue;
        a.SampleDepths[i] = static_cast<float>(Number(depth));
        // The depth is compared after narrowing to float, so the maximum equals a stored sample
        // bit for bit. It starts at 0, so a dive with no positive depth keeps 0.
        if (a.SampleDepths[i] > a.MaxDepth)
            a.MaxDepth = a.SampleDepths[i];
        a.SampleWaterTemperatures[i] = static_cast<float>(Number(temperature));
        a.SampleTankPressures[i] = static_cast<float>(Number(pressure));
        // Layout: 5 characters of mixture number, eight percentages of 5 characters from position
        // 5, and the bottle volume at 45. In "0003232,0068,00..." the number is 32 and the first
        // two fractions are 0.32 and 0.68. A text of any other length, such as a cut-off last
        // entry, leaves the sample's gas slots as they were.
        if (gas.size() == 51) {
            a.SampleGasNumbers[i] = TextToInt(gas.substr(0, 5), "");
            for (int j = 0; j < 8; ++j)
                a.SampleGasFractions[j][i] =
                    static_cast<float>(Number(gas.substr(5 + 5 * static_cast<std::size_t>(j), 5)) * 0.01);
            a.SampleBottleVolumes[i] = static_cast<float>(Number(gas.substr(45, 5)));
        }
        // Written after the gas text so that the volume column wins, even where its entry cannot
        // be converted and counts as 0.
        if (!volume.empty())
            a.SampleBottleVolumes[i] = static_cast<float>(Number(volume));
    }
    return true;
}

// The thinning as it stood on the text columns.
std::string EveryStepRow(const std::string& column, int width, int step, int rows) {
    std::string kept;
    // Keeps rows 0, step, 2 * step and so on: 8 rows at step 3 leave rows 0, 3 and 6. `rows` comes
    // from the depth column, so a shorter column simply contributes fewer entries.
    for (int t = 0; t < rows; t += step) {
        const std::size_t at = static_cast<std::size_t>(t) * static_cast<std::size_t>(width);
        if (at < column.size())
            kept += column.substr(at, static_cast<std::size_t>(width));
    }
    return kept;
}

void PutRow(std::string& kept, int keptRow, const std::string& column, int from, int width) {
    const std::size_t to = static_cast<std::size_t>(keptRow) * static_cast<std::size_t>(width);
    const std::size_t at = static_cast<std::size_t>(from) * static_cast<std::size_t>(width);
    // Both the target and the source entry must be complete, otherwise nothing is replaced; this
    // covers columns that are empty or shorter than the depths. Replacing equal widths keeps every
    // later entry in place.
    if (to + static_cast<std::size_t>(width) <= kept.size() && at + static_cast<std::size_t>(width) <= column.size())
        kept.replace(to, static_cast<std::size_t>(width), column, at, static_cast<std::size_t>(width));
}

int DeepestRow(const std::string& depthColumn, int rows) {
    int deepest = -1;
    double most = 0;
    for (int t = 0; t < rows; ++t) {
        const double depth = dl7::Dl7TextValue(depthColumn.substr(static_cast<std::size_t>(t) * 7, 7));
        // The first row is taken whatever its value, so negative depths still give a deepest row.
        // The strict comparison keeps the earliest of equal depths, and no rows at all give -1.
        if (deepest < 0 || depth > most) {
            deepest = t;
            most = depth;
        }
    }
    return deepest;
}

// Fixed-width entries run together: 7 characters for a depth, 6 for temperature, pressure and
// volume, 9 for a gas code or 51 for a SmartTrak text. The tests fill this by position, so the
// order of the members matters. A step of 1 means that no row was dropped.
struct TextColumns {
    std::string Depth, Temperature, Pressure, Gas, Volume;
    int Step = 1;
};

TextColumns Thin(const TextColumns& columns, int lastRow) {
    TextColumns thinned = columns;
    if (lastRow < ProfileDiveRowLimit)
        return thinned;
    const int rows = static_cast<int>(columns.Depth.size() / 7);
    // The step grows by one with each full ProfileDiveRowLimit in `lastRow`: a last row equal to
    // the limit gives 2, twice the limit gives 3. The rows walked come from the depth column
    // instead, and the two can disagree.
    const int s = lastRow / ProfileDiveRowLimit + 1;
    thinned.Depth = EveryStepRow(columns.Depth, 7, s, rows);
    thinned.Gas = EveryStepRow(columns.Gas, 9, s, rows);
    thinned.Temperature = EveryStepRow(columns.Temperature, 6, s, rows);
    thinned.Pressure = EveryStepRow(columns.Pressure, 6, s, rows);
    thinned.Volume = EveryStepRow(columns.Volume, 6, s, rows);
    const int deepest = DeepestRow(columns.Depth, rows);
    // A deepest row on a multiple of the step has already been kept. Any other would be lost and
    // the dive would look shallower, so it overwrites the nearest kept row. Dividing by the step
    // turns a row into its place among the kept ones: at step 3, row 6 is place 2. All columns are
    // overwritten together so that the depth keeps its own temperature, pressure, gas and volume.
    if (deepest >= 0 && deepest % s != 0) {
        const int place = NearestKeptRow(deepest, s, rows) / s;
        PutRow(thinned.Depth, place, columns.Depth, deepest, 7);
        PutRow(thinned.Gas, place, columns.Gas, deepest, 9);
        PutRow(thinned.Temperature, place, columns.Temperature, deepest, 6);
        PutRow(thinned.Pressure, place, columns.Pressure, deepest, 6);
        PutRow(thinned.Volume, place, columns.Volume, deepest, 6);
    }
    thinned.Step = s;
    return thinned;
}

}  // namespace oracle

using Columns = oracle::TextColumns;

// What one road left: the arrays, whether the profile was readable, whether it raised, and the findings.
struct Outcome {
    std::unique_ptr<ProfileSampleArrays> Arrays = std::make_unique<ProfileSampleArrays>();
    bool Readable = true;
    bool Raised = false;
    std::vector<std::string> Findings;
    GasMixtureTableRecord Table;
};

// Arrays that are not empty, so that a road writing a slot the other leaves alone shows.
void Prefill(ProfileSampleArrays& a) {
    for (int i = 0; i < ImportedSampleCapacity; ++i) {
        a.SampleDepths[i] = -7.25f;
        a.SampleWaterTemperatures[i] = 3.5f;
        a.SampleTankPressures[i] = 11;
        a.SampleGasNumbers[i] = 55;
        for (auto& fractions : a.SampleGasFractions)
            fractions[i] = 0.125f;
        a.SampleBottleVolumes[i] = 9;
    }
    // A refused profile has to leave these two values standing as well, which shows that a road
    // stopped before setting its count.
    a.SampleCount = 999;
    a.MaxDepth = 77;
}

// `road` fills the arrays it is given and returns whether the columns were readable; a
// ConvertError is recorded as part of the outcome. The global gas table is set from `table` first,
// so that changes made by one road do not reach the other.
template <typename Road>
Outcome RunRoad(const GasMixtureTableRecord& table, Road road) {
    Outcome out;
    GasMixtureTable = table;
    Prefill(*out.Arrays);
    // The boxes the reading opens itself (a refused character) count with the findings, in their order.
    vcl::modal::SetUnexpectedHandler([&out](const vcl::ModalRequest& r) { out.Findings.push_back("box: " + r.text); });
    CollectedFindings found;
    try {
        out.Readable = road(*out.Arrays);
    } catch (const vcl::ConvertError&) {
        out.Raised = true;
    }
    // The handler set above holds a reference to the local `out`, so it has to be replaced before
    // this function returns. From here on, an unexpected dialog fails the test.
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest& r) {
        ADD_FAILURE() << "Unexpected dialog: title \"" << r.title << "\", text \"" << r.text << "\"";
    });
    for (const Finding& f : found.Findings())
        out.Findings.push_back(f.Text.En);
    out.Table = GasMixtureTable;
    return out;
}

// Compares bits, not values within a tolerance: 0 and -0 count as different. The lambda takes
// references, so `sizeof` covers a whole array and unused slots past the sample count are compared
// too.
bool SameBytes(const ProfileSampleArrays& a, const ProfileSampleArrays& b) {
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.SampleDepths, b.SampleDepths) && same(a.SampleWaterTemperatures, b.SampleWaterTemperatures) &&
           same(a.SampleTankPressures, b.SampleTankPressures) && same(a.SampleGasNumbers, b.SampleGasNumbers) &&
           same(a.SampleGasFractions, b.SampleGasFractions) && same(a.SampleBottleVolumes, b.SampleBottleVolumes) &&
           a.SampleCount == b.SampleCount && same(a.MaxDepth, b.MaxDepth);
}

class ProfileRoadOracleTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
    }
    void TearDown() override {
        // RunRoad assigns this global table, so the initial one is put back for the tests that
        // follow.
        GasMixtureTable = InitialGasMixtureTable();
        PelagorTest::TearDown();
    }
    // The columns of one sub-kind through the text road and the numeric road (`read`): the same arrays,
    // findings, failure and gas table.
    template <typename Read>
    static void CompareWith(const std::string& subKind, const Columns& c, Read read) {
        SCOPED_TRACE(subKind + " [" + c.Depth.substr(0, 70) + "]");
        // A copy, taken before either road runs. Both start from it and it is restored at the end,
        // so one comparison does not influence the next.
        const GasMixtureTableRecord table = GasMixtureTable;
        const Outcome text = RunRoad(table, [&](ProfileSampleArrays& a) {
            return oracle::ReadColumns(a, subKind, c.Depth, c.Temperature, c.Pressure, c.Gas, c.Volume);
        });
        const Outcome numbers = RunRoad(table, [&](ProfileSampleArrays& a) {
            const ProfileSamples samples = read();
            // Returning before the samples are put leaves the arrays untouched, as the text road
            // does when it refuses a column.
            if (!samples.Readable)
                return false;
            PutProfileSamples(samples, a);
            // The numeric reading hands its error over as a value. Raising it after the samples
            // are put leaves the arrays as the text road does: filled up to the sample that
            // failed.
            if (samples.Failure)
                std::rethrow_exception(samples.Failure);
            return true;
        });
        EXPECT_EQ(numbers.Readable, text.Readable);
        EXPECT_EQ(numbers.Raised, text.Raised);
        EXPECT_EQ(numbers.Findings, text.Findings);
        EXPECT_TRUE(SameBytes(*numbers.Arrays, *text.Arrays));
        EXPECT_TRUE(std::memcmp(&numbers.Table.MixtureFraction, &text.Table.MixtureFraction,
                                sizeof text.Table.MixtureFraction) == 0);
        GasMixtureTable = table;
    }
    // Text columns read by the text reading.
    static void Compare(const std::string& subKind, const Columns& c) {
        CompareWith(subKind, c,
                    [&] { return ReadProfileColumns(subKind, c.Depth, c.Temperature, c.Pressure, c.Gas, c.Volume); });
    }
    // A staged dive of these columns, thinned and read as the chosen dive is, against the text thinned and read
    // as it was: the same kept rows, step and samples.
    static void CompareStaged(const std::string& subKind, const Columns& c, int lastRow) {
        dl7::StagedProfileColumns staged;
        staged.ProfileDepthColumn = dl7::StageColumn(c.Depth, 7);
        staged.ProfileTemperatureColumn = dl7::StageColumn(c.Temperature, 6);
        staged.ProfilePressureColumn = dl7::StageColumn(c.Pressure, 6);
        staged.ProfileMixColumn = c.Gas;
        staged.ProfileTankVolumeColumn = dl7::StageColumn(c.Volume, 6);
        CompareStagedDive(subKind, staged, lastRow);
    }
    static void CompareStagedDive(const std::string& subKind, const dl7::StagedProfileColumns& staged, int lastRow) {
        // The text is rebuilt from the staged columns, so this also serves dives staged by the
        // file readers, for which no original text is at hand here.
        const Columns text{dl7::ColumnText(staged.ProfileDepthColumn), dl7::ColumnText(staged.ProfileTemperatureColumn),
                           dl7::ColumnText(staged.ProfilePressureColumn), staged.ProfileMixColumn,
                           dl7::ColumnText(staged.ProfileTankVolumeColumn)};
        const Columns thinnedText = oracle::Thin(text, lastRow);
        const ThinnedProfileColumns thinned = ThinStagedColumns(staged, lastRow);
        EXPECT_EQ(thinned.Step, thinnedText.Step);
        EXPECT_EQ(thinned.Depth.Rows(), thinnedText.Depth.size() / 7);
        EXPECT_EQ(dl7::ColumnText(thinned.Depth), thinnedText.Depth);
        EXPECT_EQ(dl7::ColumnText(thinned.Temperature), thinnedText.Temperature);
        EXPECT_EQ(dl7::ColumnText(thinned.Pressure), thinnedText.Pressure);
        EXPECT_EQ(thinned.Gas, thinnedText.Gas);
        EXPECT_EQ(dl7::ColumnText(thinned.TankVolume), thinnedText.Volume);
        // The numeric side reads its own thinned columns and the oracle the thinned text, so a
        // difference in thinning shows up again here as a difference in samples.
        CompareWith(subKind, thinnedText, [&] { return ReadStagedProfile(subKind, thinned); });
    }
    // Every staged dive of the staging area, under each sub-kind.
    static int CompareStagedDives(const std::vector<std::string>& subKinds) {
        const dl7::ImportStaging& s = dl7::State().ImportArea.Staging;
        int compared = 0;
        for (int k = 0; k < s.DiveCount && k < dl7::kDiveSlots; ++k) {
            const dl7::StagedDive& dive = s.Dives[static_cast<std::size_t>(k)];
            for (const std::string& kind : subKinds) {
                CompareStagedDive(kind, dive.ProfileColumns, dive.LastProfileRowIndex);
                ++compared;
            }
        }
        // Callers require a count above 0, since an empty staging area would otherwise pass
        // without comparing anything.
        return compared;
    }
};

TEST_F(ProfileRoadOracleTest, TheDiveLogFixturesGiveTheSameSamples) {
    // The columns are written with a comma whatever the program's separator is, so the two roads
    // have to agree under both settings.
    for (const char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (const char* name : {"import/divelog/level1.zxu", "import/divelog/level3.zxl",
                                 "import/divelog/halfsecond.zxu", "dl7/research.zxl"}) {
            SCOPED_TRACE(name);
            vcl::TStringList lines;
            lines.SetText(ReadText(std::string(PELAGOR_TEST_DATA_DIR) + "/" + name));
            {
                // The block ends the collecting of the file reader's own findings before the
                // comparisons start collecting theirs. The reader leaves its dives in the global
                // staging area, which is examined next.
                CollectedFindings quiet;
                dl7::KelDL7forPlg read(Scratch("dives.zxl"), lines);
            }
            ASSERT_TRUE(dl7::State().ImportArea.Staging.StagingValid);
            EXPECT_GT(CompareStagedDives({"KelDl7Zxl", "KelDl7Zxu", "OtherKind"}), 0);
        }
        for (const char* name : {"import/divelog/logbook.csv"}) {
            SCOPED_TRACE(name);
            vcl::TStringList lines;
            lines.SetText(ReadText(std::string(PELAGOR_TEST_DATA_DIR) + "/" + name));
            CollectedFindings quiet;
            const LogBookcsv read(Scratch("logbook.csv"), lines.Lines());
            // The CSV reader returns its result, so it has to be staged explicitly before
            // CompareStagedDives can find the dives.
            StageLogBook(read.Result, dl7::State().ImportArea.Staging);
            EXPECT_GT(CompareStagedDives({"PCLogBook", "csvAsulab23"}), 0);
        }
    }
}

// Entries of every shape the columns meet: the reader's own, signs, blanks, a point for the comma, letters,
// overflowed widths; gas codes of every family, with and without the import's tank volume.
TEST_F(ProfileRoadOracleTest, GeneratedColumnsGiveTheSameSamples) {
    const std::vector<std::string> depths = {"   0,00", "  12,34", " -1,50",  "  99,99", "   1,5 ", "       ",
                                             "  1.50 ", "1234,56", "   0,01", " 150,00", "    ,5 ", "  -0,00"};
    const std::vector<std::string> values = {"  20,0", " 200,0", "  -1,5", "      ", "  0,05",
                                             "199,99", "   1.5", " 12,34", "     7", "  ,,1 "};
    const std::vector<std::string> gases = {" 1.210000", " 2.320000", " 1.990000",  " 6.180450", " 3.000000",
                                            " 8.000000", "13.000000", "   2.36   ", "   Trimix", " 2.100000"};
    const std::vector<std::string> bad = {"  12a34", "  2.--  "};
    // A fixed seed repeats the same sequence of random numbers on each run, so a failure can be
    // reproduced.
    std::mt19937 random(28);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (const char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (const std::string tank : {"", "12", "15,5", "x"}) {
            shared::State().ImportTankVolumeText = tank;
            // 0 rows give empty columns and a last row of -1, which needs no thinning; 700 rows
            // are more than the arrays hold, so the cap on the sample count is exercised too.
            for (const int rows : {0, 1, 3, 40, 700}) {
                Columns c;
                for (int r = 0; r < rows; ++r) {
                    c.Depth += pick(depths);
                    c.Temperature += pick(values);
                    c.Pressure += pick(values);
                    c.Gas += pick(gases);
                    c.Volume += pick(values);
                }
                for (const char* kind : {"KelDl7Zxl", "PCLogBook", "csvAsulab30", "OtherKind"}) {
                    Compare(kind, c);
                    CompareStaged(kind, c, rows - 1);
                    Compare(kind, {c.Depth, c.Temperature, "", "", ""});
                    // Half a gas column can end in the middle of an entry, and the samples after
                    // it have no gas: their gas slots must keep the prefilled values in both
                    // roads.
                    Compare(kind, {c.Depth, "", c.Pressure, c.Gas.substr(0, c.Gas.size() / 2), ""});
                }
            }
        }
        // The loop ends with "x" in this shared text, which must not reach the cases below.
        shared::State().ImportTankVolumeText.clear();
        // A SmartTrak column holds the 51-character gas texts itself.
        const std::string smartGas = "0003232,0068,0000,0000,0000,0000,0000,0000,0015,00 ";
        Compare("SmartTrakItaliano", {"   1,00   2,00   3,00", "  20,0  19,5", "", smartGas + smartGas + smartGas, ""});
        // The second gas text has a letter in its mixture number, but keeps the 51 characters
        // without which it would not be decoded.
        Compare("SmartTrakItaliano", {"   1,00   2,00", "", "", smartGas + "00x32" + smartGas.substr(5), ""});
        // A refused character anywhere, and a conversion error partway.
        for (const std::string& entry : bad)
            Compare("KelDl7Zxl", {"   1,00" + entry + "   3,00", "", "", "", ""});
        // The third code raises, so both roads must hold two complete samples and leave the third
        // slot as it was prefilled.
        Compare("KelDl7Zxl", {"   1,00   5,00   3,00", "", "", " 2.320000 2.320000 2.--    ", ""});
    }
}

// Staged dives whose entries are all plain numbers, as the reader writes them: they take the numeric reading.
// Values of every size and sign, thinned and not, with columns shorter than the depths, a short last entry and
// a column left out.
TEST_F(ProfileRoadOracleTest, PlainStagedDivesGiveTheSameSamples) {
    std::mt19937 random(2028);
    auto scaled = [&random](std::int64_t low, std::int64_t high) {
        return std::uniform_int_distribution<std::int64_t>(low, high)(random);
    };
    const std::vector<std::string> gases = {" 1.210000", " 2.320000", " 1.990000", " 6.180450", "", " 2.500000"};
    for (const char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (const std::string tank : {"", "12"}) {
            shared::State().ImportTankVolumeText = tank;
            for (const int rows : {1, 3, 361, 362, 363, 723, 1000, 1500}) {
                SCOPED_TRACE(rows);
                Columns c;
                // This row gets 9999,99, the largest value that fits 7 characters with two
                // decimals, while the others stay at or below 999,99. The deepest row is therefore
                // unique and falls at a random place, often between the rows that thinning keeps.
                const int deepest = static_cast<int>(scaled(0, rows - 1));
                const std::string gas = gases[static_cast<std::size_t>(scaled(0, 5))];
                for (int r = 0; r < rows; ++r) {
                    // Depths mostly of a dive, some past the width's reach or below the surface.
                    const std::int64_t depth = r == deepest ? 999999 : scaled(-9999, 99999);
                    c.Depth += dl7::PlainEntryText(depth, 2, 7);
                    c.Temperature += dl7::PlainEntryText(scaled(-999, 9999), 1, 6);
                    c.Pressure += dl7::PlainEntryText(scaled(0, 99999), 1, 6);
                    c.Gas += gas.empty() ? std::string() : gas;
                    // About one volume in three is written without decimals, so entries of one
                    // column differ in their number of decimals.
                    c.Volume += dl7::PlainEntryText(scaled(0, 999), scaled(0, 2) == 0 ? 0 : 1, 6);
                }
                ASSERT_EQ(dl7::ColumnText(dl7::StageColumn(c.Depth, 7)), c.Depth);
                // Without this check, a column that failed to stage as plain numbers could be
                // compared through another reading and the test would miss its purpose.
                ASSERT_TRUE(dl7::StageColumn(c.Depth, 7).Plain());
                for (const char* kind : {"KelDl7Zxl", "KelDl7Zxu", "PCLogBook", "OtherKind"}) {
                    CompareStaged(kind, c, rows - 1);
                    // A last row beyond the column's end: the step follows this number while the
                    // rows kept follow the depths.
                    CompareStaged(kind, c, rows + 7);
                    Columns shorter = c;
                    // Halving the characters can cut an entry: 3 temperatures are 18 characters,
                    // and the 9 left are one entry and a half.
                    shorter.Temperature.resize(shorter.Temperature.size() / 2);
                    shorter.Pressure.clear();
                    shorter.Volume.clear();
                    CompareStaged(kind, shorter, rows - 1);
                    Columns tail = c;
                    // Five characters are too few for a depth, so they form a tail and not a row,
                    // and the column is no longer plain.
                    tail.Depth += "  1,5";
                    tail.Temperature += "  20";
                    CompareStaged(kind, tail, rows);
                }
            }
        }
    }
}

TEST(StagedColumn, OnlyAnEntryWrittenBackUnchangedIsAPlainNumber) {
    struct Case {
        std::string entry;
        bool plain;
        double value;
    } cases[] = {
        {"  12,34", true, 12.34}, {"   0,00", true, 0},  {"  -1,50", true, -1.5}, {"1234,56", true, 1234.56},
        {"     12", true, 12},    {"  -0,00", false, 0}, {"  012,3", false, 0},   {"   1.50", false, 0},
        {"       ", false, 0},    {"  1,5  ", false, 0}, {"   ,50 ", false, 0},   {"   12, ", false, 0},
        {"  1,2,3", false, 0},    {" 1a2,34", false, 0}, {"+12,345", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The second entry is plain, so the first decides the result: one entry that is not plain
        // makes the whole column not plain. "  -0,00" fails because the integer 0 has no sign to
        // write back, and "  012,3" because its leading zero would be lost.
        const dl7::StagedColumn column = dl7::StageColumn(c.entry + "   7,00", 7);
        ASSERT_EQ(column.Rows(), 2u);
        EXPECT_EQ(column.Plain(), c.plain);
        EXPECT_EQ(dl7::ColumnText(column), c.entry + "   7,00");
        if (c.plain) {
            EXPECT_EQ(column.Value(0), c.value);
        }
    }
    // Any entry of these characters: plain exactly when the plain writing gives it back.
    std::mt19937 random(7);
    // The space appears twice to make blanks more frequent.
    const std::string chars = "  -,0123456789";
    for (int k = 0; k < 20000; ++k) {
        std::string entry;
        for (int i = 0; i < 7; ++i)
            entry += chars[std::uniform_int_distribution<std::size_t>(0, chars.size() - 1)(random)];
        // Every other entry gets 0 to 4 leading blanks, which makes right-aligned numbers, and so
        // plain entries, more common: k = 8 blanks the first 3 characters.
        if (k % 2 == 0)
            entry.replace(0, static_cast<std::size_t>(k % 5), static_cast<std::size_t>(k % 5), ' ');
        const dl7::StagedColumn column = dl7::StageColumn(entry, 7);
        ASSERT_EQ(dl7::ColumnText(column), entry);
        if (column.Plain()) {
            const dl7::StagedEntry& e = column.Entries[0];
            ASSERT_EQ(dl7::PlainEntryText(e.Scaled, e.Decimals, 7), entry);
        } else {
            // No plain writing of its number gives it.
            for (int d = 0; d <= 6; ++d) {
                double value = 0;
                std::string point = entry;
                std::replace(point.begin(), point.end(), ',', '.');
                const std::size_t first = point.find_first_not_of(' ');
                // A blank entry, or one that does not begin with a number, has no value to write
                // back, so there is nothing further to try.
                if (first == std::string::npos ||
                    std::from_chars(point.data() + first, point.data() + point.size(), value).ec != std::errc())
                    break;
                // Tries the value at each number of decimals from 0 to 6. For "   12,30" style
                // entries the writing would match and the column should have been plain; for "
                // 012,3" one decimal gives 123, written "   12,3", which differs as required.
                const double scaledValue = std::round(value * std::pow(10.0, d));
                ASSERT_NE(dl7::PlainEntryText(static_cast<std::int64_t>(scaledValue), d, 7), entry) << d;
            }
        }
    }
    // 12 characters at width 7 are one entry and a tail of 5. The tail alone makes the column not
    // plain, yet it has to survive the way back to text.
    const dl7::StagedColumn tail = dl7::StageColumn("  12,34  1,5", 7);
    EXPECT_EQ(tail.Rows(), 1u);
    EXPECT_EQ(tail.Tail, "  1,5");
    EXPECT_FALSE(tail.Plain());
    EXPECT_EQ(dl7::ColumnText(tail), "  12,34  1,5");
}

}  // namespace
