/*
 * Covers profile files in three layouts: the current record, stored byte for byte, and two older,
 * shorter ones that are spread over the current record on reading. The size of the file selects
 * the layout, and the content must then fit it. Typically a test takes a record from the fixtures,
 * turns it into bytes, writes them to a scratch path and reads them back. A read ends as read,
 * missing or refused; the last two leave a cleared record, and a refusal also reports a finding in
 * three languages.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "GfsFixtures.h"
#include "common/GasMixtures.h"
#include "common/Reporter.h"
#include "profile/files/GfsFile.h"
#include "profile/files/GfsRecord.h"
#include "support/fixture.h"

using namespace common;
using namespace profile;

namespace {

// These offsets split the record for byte comparisons: the per-sample arrays start at kArrays, the
// initial values at kInitial. The oldest layout ends six bytes before kArrays, so the end of the
// coordinates text lies between GfsVersionASize and kArrays.
constexpr std::size_t kArrays = offsetof(GfsRecord, Running_number_of_the_gas_mixture);
constexpr std::size_t kInitial = offsetof(GfsRecord, Initial_Value0);

class GfsFile : public PelagorTest {
protected:
    // The gas table is passed in because a file of the oldest layout takes part of its gas
    // fractions from it. A test that does not care which layout was found leaves version out.
    GfsReadResult Read(const std::string& path, GfsRecord& r, GfsVersion* version = nullptr) {
        return ReadGfsFile(path, InitialGasMixtureTable(), r, version);
    }
};

// The byte at to is excluded. The result is a view into r, so a temporary record may be passed
// only where the view is used up within the same expression, as in the comparisons below.
std::string_view Bytes(const GfsRecord& r, std::size_t from, std::size_t to) {
    return GfsBytes(r).substr(from, to - from);
}

}  // namespace

TEST_F(GfsFile, FixtureIsTheAirSquareDive) {
    const GfsRecord r = gfsfixtures::AirSquareDive();
    // 52 minutes at 20 s, both ends included.
    ASSERT_EQ(r.Number_of_samplings, 157);
    EXPECT_NEAR(gfsfixtures::AmbientPressure(r, 0), 1.033, 1e-3);
    // 18 m of sea water add 1.8 * 1.026 = 1.8468 to the surface pressure of 1.033, giving 2.8798.
    // Sample 3 is one minute into the dive, sample 150 is at 50 minutes.
    EXPECT_NEAR(gfsfixtures::AmbientPressure(r, 3), 1.033 + 1.8 * 1.026, 1e-3);
    EXPECT_NEAR(gfsfixtures::AmbientPressure(r, 150), 1.033 + 1.8 * 1.026, 1e-3);
    EXPECT_NEAR(gfsfixtures::AmbientPressure(r, 156), 1.033, 1e-3);
    // The length of 20 takes in the terminating zero after the 19 characters, so the end of the
    // text is compared too.
    EXPECT_EQ(std::string(r.Date_and_hour, 20), std::string("2016-02-01 09-05-07\0", 20));
}

TEST_F(GfsFile, CurrentFileWritesAndReadsBackByteForByte) {
    const GfsRecord dive = gfsfixtures::AirSquareDive();
    const std::string path = Scratch("dive.gfs");
    ASSERT_TRUE(WriteGfsFile(dive, path));
    EXPECT_EQ(ReadText(path), std::string(GfsBytes(dive)));

    GfsRecord read;
    // Starts at a different version, so a reader that left it unset would be noticed.
    GfsVersion version = GfsVersion::VersionA;
    CollectedFindings findings;
    ASSERT_EQ(Read(path, read, &version), GfsReadResult::Read);
    EXPECT_EQ(version, GfsVersion::Current);
    EXPECT_EQ(GfsBytes(read), GfsBytes(dive));  // initial values included

    const std::string again = Scratch("again.gfs");
    ASSERT_TRUE(WriteGfsFile(read, again));
    EXPECT_EQ(ReadText(again), ReadText(path));
    EXPECT_TRUE(findings.Findings().empty());
}

// True therefore says that a file stands at the path, not that this dive is in it. A caller that
// needs to know the difference must look before writing.
TEST_F(GfsFile, WritingNeverReplacesAnExistingFileAndStillAnswersTrue) {
    const std::string path = WriteText(Scratch("kept.gfs"), "old bytes");
    EXPECT_TRUE(WriteGfsFile(gfsfixtures::AirSquareDive(), path));
    EXPECT_EQ(ReadText(path), "old bytes");
}

TEST_F(GfsFile, WritingFailsOnlyWhenTheFileCannotBeCreated) {
    // A plain file stands where the path needs a folder, so nothing can be created below it.
    const std::string notAFolder = WriteText(Scratch("plain"), "x");
    EXPECT_FALSE(WriteGfsFile(gfsfixtures::AirSquareDive(), notAFolder + "/dive.gfs"));
}

TEST_F(GfsFile, MissingFileIsANewProfileWithoutFinding) {
    CollectedFindings findings;
    // The record goes in filled, so the comparison shows that it is cleared and not just left
    // alone.
    GfsRecord r = gfsfixtures::AirSquareDive();
    EXPECT_EQ(Read(Scratch("none.gfs"), r), GfsReadResult::Missing);
    EXPECT_EQ(GfsBytes(r), GfsBytes(GfsRecord{}));
    EXPECT_EQ(Read(root, r), GfsReadResult::Missing);  // a folder
    EXPECT_TRUE(findings.Findings().empty());
}

TEST_F(GfsFile, VersionAFillsThePerSampleArraysForEverySample) {
    GfsRecord old = gfsfixtures::AirSquareDive();
    // Ten samples, fewer than the dive has, let index 10 show where the filling stops. This layout
    // keeps one inert-gas share and one tank volume for the whole dive, so 0.79 and 12 must turn
    // up at each of the ten samples.
    old.Number_of_samplings = 10;
    old.Percentage_in_volume_of_inert_gas = 0.79f;
    old.Inner_volume_of_bottles_liters = 12;
    const std::string path = WriteText(Scratch("a.gfs"), gfsfixtures::VersionABytes(old));

    GfsRecord r;
    GfsVersion version = GfsVersion::Current;
    ASSERT_EQ(Read(path, r, &version), GfsReadResult::Read);
    EXPECT_EQ(version, GfsVersion::VersionA);
    EXPECT_EQ(Bytes(r, 0, GfsVersionASize), Bytes(old, 0, GfsVersionASize));
    const GasMixtureTableRecord gases = InitialGasMixtureTable();
    const auto& air = gases.MixtureFraction[MixtureAir];
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.Running_number_of_the_gas_mixture[i], 0);
        // Nitrogen takes the share stored in the file; the other gases take the table's fraction
        // for air.
        for (int g = 0; g < GfsGasCount; ++g)
            EXPECT_EQ(r.Running_Percentage_in_volume[g][i], g == GasNitrogen ? 0.79f : air[g]) << g << " " << i;
        EXPECT_EQ(r.Running_inner_volume_of_bottles_liters[i], 12);
        EXPECT_EQ(r.Running_Latitude[i], 0);
        EXPECT_EQ(r.Running_Longitude[i], 0);
    }
    // Beyond the samples and in the initial values, nothing.
    EXPECT_EQ(r.Running_Percentage_in_volume[GasOxygen][10], 0);
    EXPECT_EQ(r.Running_inner_volume_of_bottles_liters[10], 0);
    EXPECT_EQ(Bytes(r, kInitial, GfsRecordSize), Bytes(GfsRecord{}, kInitial, GfsRecordSize));
}

TEST_F(GfsFile, VersionBMovesThePerSampleArraysToTheirPlace) {
    const GfsRecord dive = gfsfixtures::AirSquareDive();
    // In this layout the arrays lie six bytes earlier than in the current record, because the
    // coordinates text before them is shorter. They have to be moved on reading; copying them to
    // the same offset would shift every value.
    const std::string path = WriteText(Scratch("b.gfs"), gfsfixtures::VersionBBytes(dive));
    ASSERT_EQ(ReadText(path).size(), GfsVersionBSize);

    GfsRecord r;
    GfsVersion version = GfsVersion::Current;
    ASSERT_EQ(Read(path, r, &version), GfsReadResult::Read);
    EXPECT_EQ(version, GfsVersion::VersionB);
    EXPECT_EQ(Bytes(r, 0, GfsVersionASize), Bytes(dive, 0, GfsVersionASize));
    EXPECT_EQ(Bytes(r, kArrays, kInitial), Bytes(dive, kArrays, kInitial));
    EXPECT_EQ(r.Running_Latitude[0], 44.1f);
    EXPECT_EQ(r.Running_Percentage_in_volume[GasOxygen][156], 0.21f);
    // The coordinates text's last six bytes were never in the file; the initial values are cleared.
    EXPECT_EQ(Bytes(r, GfsVersionASize, kArrays), std::string(kArrays - GfsVersionASize, '\0'));
    EXPECT_EQ(r.Initial_ValueM[0][0], 0);
}

TEST_F(GfsFile, BadRecordsAreRefusedWithAFindingInEveryLanguage) {
    struct Case {
        const char* name;
        std::function<std::string()> bytes;
        const char* english;  // what the English finding must say
    };
    // A case keeps a function that builds its bytes when the loop reaches it. The change is
    // captured by copy because the parameter no longer exists by then.
    auto withRecord = [](std::function<void(GfsRecord&)> change) {
        return [change] {
            GfsRecord r = gfsfixtures::AirSquareDive();
            change(r);
            return std::string(GfsBytes(r));
        };
    };
    // The limits hold for the oldest layout too. There the sample count decides how far the
    // per-sample arrays are filled, and 100000 would run far past their 361 entries.
    auto oldA = [](std::function<void(GfsRecord&)> change) {
        return [change] {
            GfsRecord r = gfsfixtures::AirSquareDive();
            change(r);
            return gfsfixtures::VersionABytes(r);
        };
    };
    const std::string whole(GfsBytes(gfsfixtures::AirSquareDive()));
    // Sizes are matched exactly: 24705 bytes are one too many for the current record, and 6344 are
    // six more than the oldest layout's 6338. In the mixture cases, sample 156 is the last one in
    // use, so the check has to reach the end of the range.
    const Case cases[] = {
        {"362 samples", withRecord([](GfsRecord& r) { r.Number_of_samplings = 362; }),
         "362 samples, allowed 0 to 361."},
        {"negative samples", withRecord([](GfsRecord& r) { r.Number_of_samplings = -1; }), "-1 samples"},
        {"old file, 100000 samples", oldA([](GfsRecord& r) { r.Number_of_samplings = 100000; }), "100000 samples"},
        {"5 sensors", withRecord([](GfsRecord& r) { r.Number_of_sensors = 5; }), "5 sensors, allowed 0 to 4."},
        {"negative sensors", withRecord([](GfsRecord& r) { r.Number_of_sensors = -3; }), "-3 sensors"},
        {"method 16", withRecord([](GfsRecord& r) { r.Number_of_used_decompression_algorithm = 16; }),
         "decompression method 16, allowed 0 to 15."},
        {"method -1", withRecord([](GfsRecord& r) { r.Number_of_used_decompression_algorithm = -1; }),
         "decompression method -1"},
        {"mixture 103", withRecord([](GfsRecord& r) { r.Running_number_of_the_gas_mixture[156] = 103; }),
         "gas mixture 103 at sample 156, allowed 0 to 102."},
        {"mixture -1", withRecord([](GfsRecord& r) { r.Running_number_of_the_gas_mixture[0] = -1; }),
         "gas mixture -1 at sample 0"},
        {"one byte more", [whole] { return whole + "x"; }, "24705 bytes long"},
        {"empty", [] { return std::string(); }, "0 bytes long"},
        {"six bytes past version a", [whole] { return whole.substr(0, 6344); }, "6344 bytes long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteText(Scratch("bad.gfs"), c.bytes());
        CollectedFindings findings;
        GfsRecord r = gfsfixtures::AirSquareDive();
        EXPECT_EQ(Read(path, r), GfsReadResult::Refused);
        EXPECT_EQ(GfsBytes(r), GfsBytes(GfsRecord{}));
        // The test stops here on another count, because the next line reads entry 0.
        ASSERT_EQ(findings.Findings().size(), 1u);
        const Finding& f = findings.Findings()[0];
        EXPECT_EQ(f.Kind, FindingKind::RefusedInput);
        EXPECT_NE(f.Text.En.find("The file " + path + " is not a valid profile: "), std::string::npos) << f.Text.En;
        EXPECT_NE(f.Text.En.find(c.english), std::string::npos) << f.Text.En;
        // Accented letters in the findings are single bytes, \xE8 for è, so a UTF-8 literal would
        // not match.
        EXPECT_NE(f.Text.It.find("non \xE8 un profilo valido"), std::string::npos) << f.Text.It;
        EXPECT_NE(f.Text.Fr.find("n'est pas un profil valide"), std::string::npos) << f.Text.Fr;
    }
}

TEST_F(GfsFile, LimitsThemselvesAndUnusedEntriesAreAccepted) {
    GfsRecord r = gfsfixtures::AirSquareDive();
    r.Number_of_used_decompression_algorithm = 15;
    r.Running_number_of_the_gas_mixture[0] = 102;
    r.Running_number_of_the_gas_mixture[157] = 9999;  // beyond the samples: never read
    // With no samples, even mixture entry 0 is outside the range in use. The zero counts are lower
    // limits, as method 15 and mixture 102 are upper ones.
    GfsRecord full = r;
    full.Number_of_samplings = 0;
    full.Number_of_sensors = 0;
    for (const GfsRecord& record : {r, full}) {
        const std::string path = WriteText(Scratch("edge.gfs"), std::string(GfsBytes(record)));
        CollectedFindings findings;
        GfsRecord read;
        EXPECT_EQ(Read(path, read), GfsReadResult::Read);
        EXPECT_TRUE(findings.Findings().empty());
    }
    // With the full 361 samples in the oldest layout, the filling must reach the last entry, 360,
    // with the fixture's tank volume of 10.
    GfsRecord most = gfsfixtures::AirSquareDive();
    most.Number_of_samplings = GfsMaxSamples;
    most.Number_of_sensors = GfsSensorCount;
    GfsRecord read;
    EXPECT_EQ(Read(WriteText(Scratch("most.gfs"), gfsfixtures::VersionABytes(most)), read), GfsReadResult::Read);
    EXPECT_EQ(read.Running_inner_volume_of_bottles_liters[GfsMaxSamples - 1], 10);
}

namespace {

// A current file cut to `size` bytes, as a copy stopped short leaves it.
std::string Cut(const GfsRecord& r, std::size_t size) {
    // The bytes keep the current layout's order and are only shortened, unlike those of
    // VersionABytes and VersionBBytes, which write a genuine older layout.
    return std::string(GfsBytes(r).substr(0, size));
}

GfsRecord TrimixDive() {
    GfsRecord r = gfsfixtures::FromDepths({0, 12, 30, 30, 30, 12, 0}, 60, MixtureTrimix);
    // The name lies in the part that survives a cut to the oldest size, while the helium fractions
    // lie in the arrays behind it, so there the name is what gives the mixture away. strncpy fills
    // the rest of the field with zeros.
    std::strncpy(r.Name_of_the_gas_mixture, "Trimix", sizeof r.Name_of_the_gas_mixture);
    return r;
}

// The air square dive with a second tank from sample 100 on, marked where it starts.
GfsRecord TankChangeDive() {
    GfsRecord r = gfsfixtures::AirSquareDive();
    for (int s = 100; s < r.Number_of_samplings; ++s)
        r.Running_inner_volume_of_bottles_liters[s] = 12;
    // The flag also survives a cut to the oldest size, but the tank volumes per sample do not.
    // Without it the cut file would look like a dive on one tank.
    r.Flags[100] = 'B';
    return r;
}

}  // namespace

// By size alone these would pass as older files. At 23666 bytes a cut current file has its arrays
// six bytes later than the middle layout expects, so the gas fractions are read from the wrong
// bytes and do not add up. At 6338 bytes the arrays are gone altogether, and the mixture name or
// the change flag has to decide.
TEST_F(GfsFile, ACurrentFileCutToAnOlderSizeIsRefusedWhenItsContentDoesNotFitThatLayout) {
    const struct {
        const char* name;
        std::string bytes;
        const char* english;  // after "is not a valid profile: "
    } cases[] = {
        {"trimix cut to 6,338", Cut(TrimixDive(), GfsVersionASize),
         "it has the 6338 bytes of the oldest layout, which holds no helium, but its gas mixture is Trimix: it is not "
         "a file of that layout, perhaps a later profile cut short."},
        {"tank change cut to 6,338", Cut(TankChangeDive(), GfsVersionASize),
         "it has the 6338 bytes of the oldest layout, which keeps one tank and one gas mixture for the whole dive, "
         "but it marks a change of tank or mixture at sample 100: it is not a file of that layout, perhaps a later "
         "profile cut short."},
        {"air cut to 23,666", Cut(gfsfixtures::AirSquareDive(), GfsVersionBSize),
         "it has the 23666 bytes of an older layout, but its gas fractions at sample 0 add up to "},
        {"nitrox cut to 23,666", Cut(gfsfixtures::NitroxDive(), GfsVersionBSize),
         "it has the 23666 bytes of an older layout, but its gas fractions at sample 0 add up to "},
        {"trimix cut to 23,666", Cut(TrimixDive(), GfsVersionBSize), "but its gas fractions at sample 0 add up to "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteText(Scratch("cut.gfs"), c.bytes);
        CollectedFindings findings;
        GfsRecord r = gfsfixtures::AirSquareDive();
        EXPECT_EQ(Read(path, r), GfsReadResult::Refused);
        EXPECT_EQ(GfsBytes(r), GfsBytes(GfsRecord{}));
        ASSERT_EQ(findings.Findings().size(), 1u);
        const Finding& f = findings.Findings()[0];
        EXPECT_EQ(f.Kind, FindingKind::RefusedInput);
        EXPECT_NE(f.Text.En.find("The file " + path + " is not a valid profile: "), std::string::npos) << f.Text.En;
        EXPECT_NE(f.Text.En.find(c.english), std::string::npos) << f.Text.En;
        EXPECT_NE(f.Text.It.find("non \xE8 un file di quel formato, forse un profilo pi\xF9 recente troncato."),
                  std::string::npos)
            << f.Text.It;
        // The literal is split after \xE9 because a hexadecimal escape takes in all hex digits
        // that follow it, and the c and e of the next letters would count as such.
        EXPECT_NE(f.Text.Fr.find("ce n'est pas un fichier de ce format, peut-\xEAtre un profil plus r\xE9"
                                 "cent tronqu\xE9."),
                  std::string::npos)
            << f.Text.Fr;
    }
}

TEST_F(GfsFile, OlderFilesOfEveryMixtureTheyHoldStillOpen) {
    // What those layouts can hold opens as before: the oldest one a dive on one oxygen-nitrogen mixture (nitrox
    // through its inert-gas share), the middle one any gas per sample. An air dive cut to 6,338 bytes is such a
    // file byte for byte.
    const GfsRecord nitrox = gfsfixtures::NitroxDive();
    // Without samples there are no gas fractions to add up, so the check that refuses cut files
    // must let this one through.
    GfsRecord empty = gfsfixtures::AirSquareDive();
    empty.Number_of_samplings = 0;
    // Trimix and the tank change, refused at the oldest size in the test above, open here because
    // the middle layout stores gas and tank for each sample.
    const struct {
        const char* name;
        std::string bytes;
        GfsVersion version;
    } cases[] = {
        {"air, oldest", gfsfixtures::VersionABytes(gfsfixtures::AirSquareDive()), GfsVersion::VersionA},
        {"nitrox, oldest", gfsfixtures::VersionABytes(nitrox), GfsVersion::VersionA},
        {"air, middle", gfsfixtures::VersionBBytes(gfsfixtures::AirSquareDive()), GfsVersion::VersionB},
        {"nitrox, middle", gfsfixtures::VersionBBytes(nitrox), GfsVersion::VersionB},
        {"trimix, middle", gfsfixtures::VersionBBytes(TrimixDive()), GfsVersion::VersionB},
        {"tank change, middle", gfsfixtures::VersionBBytes(TankChangeDive()), GfsVersion::VersionB},
        {"no samples, middle", gfsfixtures::VersionBBytes(empty), GfsVersion::VersionB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteText(Scratch("old.gfs"), c.bytes);
        CollectedFindings findings;
        GfsRecord r;
        GfsVersion version = GfsVersion::Current;
        EXPECT_EQ(Read(path, r, &version), GfsReadResult::Read);
        EXPECT_EQ(version, c.version);
        EXPECT_TRUE(findings.Findings().empty());
    }
}
