#include <gtest/gtest.h>

#include <algorithm>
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
#include "dl7/Dl7State.h"
#include "dl7/KelDL7forPlg.h"
#include "import/DiveLogStaging.h"
#include "import/ImportFileState.h"
#include "import/ImportedProfile.h"
#include "import/LogBookCsv.h"
#include "import/ProfileColumns.h"
#include "import/StagedThinning.h"
#include "support/fixture.h"
#include "vcl/Exceptions.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace imports;

namespace {

// The text road as it stood before the columns were read into numbers: each entry parsed straight into the
// sample arrays. Kept here as the oracle the numeric road must match bit for bit.
namespace oracle {

bool IsColumnKind(const std::string& key) {
    for (const char* known : {"SmartTrakItaliano", "KelDl7Zxl", "KelDl7Zxu", "PCLogBook", "csvAsulab23", "csvAsulab30"})
        if (key == known)
            return true;
    return false;
}

std::string Entry(const std::string& column, int i, int width) {
    const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(width);
    if (at >= column.size())
        return {};
    return column.substr(at, static_cast<std::size_t>(width));
}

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
    for (const std::string* column : {&depthColumn, &temperatureColumn, &pressureColumn})
        if (!ValidateSignedDecimalCommaChars(*column))
            return false;
    const bool smartTrak = key == "SmartTrakItaliano";
    const int gasWidth = smartTrak ? 51 : 9;
    const bool store = IsColumnKind(key);
    a.SampleCount = static_cast<std::int16_t>(std::min<std::size_t>(depthColumn.size() / 7, ImportedSampleCapacity));
    a.MaxDepth = 0;
    for (int i = 0; i < a.SampleCount; ++i) {
        const std::string depth = Entry(depthColumn, i, 7);
        std::string temperature = Entry(temperatureColumn, i, 6);
        std::string pressure = Entry(pressureColumn, i, 6);
        std::string gas = gasColumn.empty() ? std::string() : Entry(gasColumn, i, gasWidth);
        const std::string volume = volumeColumn.empty() ? std::string() : Entry(volumeColumn, i, 6);
        if (temperature.empty())
            temperature = "   0,0";
        if (pressure.empty())
            pressure = "   0,0";
        if (!gas.empty() && !smartTrak)
            gas = GasComponentsText(gas);
        if (!store)
            continue;
        a.SampleDepths[i] = static_cast<float>(Number(depth));
        if (a.SampleDepths[i] > a.MaxDepth)
            a.MaxDepth = a.SampleDepths[i];
        a.SampleWaterTemperatures[i] = static_cast<float>(Number(temperature));
        a.SampleTankPressures[i] = static_cast<float>(Number(pressure));
        if (gas.size() == 51) {
            a.SampleGasNumbers[i] = TextToInt(gas.substr(0, 5), "");
            for (int j = 0; j < 8; ++j)
                a.SampleGasFractions[j][i] =
                    static_cast<float>(Number(gas.substr(5 + 5 * static_cast<std::size_t>(j), 5)) * 0.01);
            a.SampleBottleVolumes[i] = static_cast<float>(Number(gas.substr(45, 5)));
        }
        if (!volume.empty())
            a.SampleBottleVolumes[i] = static_cast<float>(Number(volume));
    }
    return true;
}

}  // namespace oracle

struct Columns {
    std::string Depth, Temperature, Pressure, Gas, Volume;
};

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
    a.SampleCount = 999;
    a.MaxDepth = 77;
}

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
    vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest& r) {
        ADD_FAILURE() << "Unexpected dialog: title \"" << r.title << "\", text \"" << r.text << "\"";
    });
    for (const Finding& f : found.Findings())
        out.Findings.push_back(f.Text.En);
    out.Table = GasMixtureTable;
    return out;
}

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
        LanguageIndex = 1;
    }
    void TearDown() override {
        GasMixtureTable = InitialGasMixtureTable();
        PelagorTest::TearDown();
    }
    // The columns of one sub-kind through the text road and the numeric road: the same arrays, findings,
    // failure and gas table.
    static void Compare(const std::string& subKind, const Columns& c) {
        SCOPED_TRACE(subKind + " [" + c.Depth.substr(0, 70) + "]");
        const GasMixtureTableRecord table = GasMixtureTable;
        const Outcome text = RunRoad(table, [&](ProfileSampleArrays& a) {
            return oracle::ReadColumns(a, subKind, c.Depth, c.Temperature, c.Pressure, c.Gas, c.Volume);
        });
        const Outcome numbers = RunRoad(table, [&](ProfileSampleArrays& a) {
            const ProfileSamples samples =
                ReadProfileColumns(subKind, c.Depth, c.Temperature, c.Pressure, c.Gas, c.Volume);
            if (!samples.Readable)
                return false;
            PutProfileSamples(samples, a);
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
    // Every staged dive of the staging area, thinned as the chosen dive is, under each sub-kind.
    static int CompareStagedDives(const std::vector<std::string>& subKinds) {
        const dl7::ImportStaging& s = dl7::State().ImportArea.Staging;
        int compared = 0;
        for (int k = 0; k < s.DiveCount && k < dl7::kDiveSlots; ++k) {
            const dl7::StagedDive& dive = s.Dives[static_cast<std::size_t>(k)];
            const ThinnedProfileColumns thinned = ThinStagedColumns(dive.ProfileColumns, dive.LastProfileRowIndex);
            for (const std::string& kind : subKinds) {
                Compare(kind, {thinned.Depth, thinned.Temperature, thinned.Pressure, thinned.Gas, thinned.TankVolume});
                ++compared;
            }
        }
        return compared;
    }
};

TEST_F(ProfileRoadOracleTest, TheDiveLogFixturesGiveTheSameSamples) {
    for (const char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (const char* name : {"import/divelog/level1.zxu", "import/divelog/level3.zxl",
                                 "import/divelog/halfsecond.zxu", "dl7/research.zxl"}) {
            SCOPED_TRACE(name);
            vcl::TStringList lines;
            lines.SetText(ReadText(std::string(PELAGOR_TEST_DATA_DIR) + "/" + name));
            {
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
    std::mt19937 random(28);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (const char separator : {'.', ','}) {
        vcl::SetDecimalSeparator(separator);
        for (const std::string tank : {"", "12", "15,5", "x"}) {
            shared::State().ImportTankVolumeText = tank;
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
                    Compare(kind, {c.Depth, c.Temperature, "", "", ""});
                    Compare(kind, {c.Depth, "", c.Pressure, c.Gas.substr(0, c.Gas.size() / 2), ""});
                }
            }
        }
        shared::State().ImportTankVolumeText.clear();
        // A SmartTrak column holds the 51-character gas texts itself.
        const std::string smartGas = "0003232,0068,0000,0000,0000,0000,0000,0000,0015,00 ";
        Compare("SmartTrakItaliano", {"   1,00   2,00   3,00", "  20,0  19,5", "", smartGas + smartGas + smartGas, ""});
        Compare("SmartTrakItaliano", {"   1,00   2,00", "", "", smartGas + "00x32" + smartGas.substr(5), ""});
        // A refused character anywhere, and a conversion error partway.
        for (const std::string& entry : bad)
            Compare("KelDl7Zxl", {"   1,00" + entry + "   3,00", "", "", "", ""});
        Compare("KelDl7Zxl", {"   1,00   5,00   3,00", "", "", " 2.320000 2.320000 2.--    ", ""});
    }
}

}  // namespace
