/*
 * Checks the writer that puts a set of header lines in front of an exported DL7 file, and the
 * header lines on their own. The values come from two sources, the inputs passed in and the
 * staging area of the shared state, which a hook fills with the current diver. Writing a file
 * means dropping blank lines, replacing a header that is already there, keeping the original
 * beside it as a backup and scrambling the lines when that setting is on. Some tests pass the
 * written lines back through the DL7 reader, so that writer and reader must agree on the place of
 * each field.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Dl7Fixtures.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7State.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

// Goes through a string list, so comparisons do not depend on the kind of line end or on one at
// the end of the file.
std::vector<std::string> Lines(const std::string& text) {
    vcl::TStringList lines;
    lines.SetText(text);
    return lines.Lines();
}

// A complete dive without any header segment, as the file looks before the writer has touched it.
const std::vector<std::string> kDive = {"ZDH|1|1|I|Q4S|20160201100000||12|||",
                                        "ZDP{",
                                        "|0.00|0|",
                                        "ZDP}",
                                        "ZDT|1|1|0|20160201103000|18||",
                                        "ZDD|1|1|1||||||||||||||"};

class Dl7HeaderTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        // Off, so that the expected lines can be compared as plain text; one test below turns it
        // on.
        shared::State().OptionFlags.ScrambleDl7 = false;
        file = documentsDir + "/Rossi Mario 1970-01-01 1.zxl";
        in = {"Aladin Pro", "ABCDEFGH", "20160201123000", "+0100", "1.0.5.5M"};
        // The staged device is what the header falls back on when the model is not in the table,
        // so its name must differ from the codes expected there.
        staging().RecordingDiveComputer = "Staged";
        staging().RecordingDiveComputerSerialNumber = "SN9";
    }
    // Returns a reference into the shared state, so what a test sets here is what the diver hook
    // later writes over.
    static dl7::ImportStaging& staging() { return dl7::State().ImportArea.Staging; }
    // Header without a diver. A segment closes each field with a bar, so n empty fields after the
    // name's own bar are n more: 10 for ZPD, 6 for ZPA and 37 for ADA, the last made of 3 texts,
    // 19 conditions and 15 medications. ABCDEF is the first six characters of the ABCDEFGH given
    // in the inputs.
    std::vector<std::string> Header(const std::string& device, const std::string& moment) const {
        return {"FSH|^~\\&{}|PLGw01^ABCDEF^HD|ZXL|" + moment + "+0100|",
                "ZRH|^~\\&{}|" + device + "|SN9|MFWG|ThM|C|bar|L|",
                "ZPD|" + std::string(10, '|'),
                "ZPA|" + std::string(6, '|'),
                "ADA|" + std::string(37, '|'),
                "ZAR{Quorvatek Pelagor version 1.0.5.5M DL7 (level 3) export file containing dives}"};
    }

    std::string file;
    dl7::Dl7HeaderInputs in;
};

TEST_F(Dl7HeaderTest, HeaderGoesInFrontOnceAndEmptyLinesGo) {
    std::string original;
    for (const std::string& line : kDive)
        original += line + "\r\n\r\n";
    // A blank line follows each line of the dive, so the original differs from the result in more
    // than the header, and the backup can be told apart from a rewritten copy.
    WriteText(file, original);
    ASSERT_TRUE(dl7::CreateDl7FileHeader(file, in, staging()));
    std::vector<std::string> expected = Header("ALA102", "20160201123000");
    expected.insert(expected.end(), kDive.begin(), kDive.end());
    EXPECT_EQ(Lines(ReadText(file)), expected);
    EXPECT_EQ(ReadText(vcl::ChangeFileExt(file, ".bkp")), original);

    // Again, later: the header is replaced, not doubled.
    in.Moment = "20160301090000";
    ASSERT_TRUE(dl7::CreateDl7FileHeader(file, in, staging()));
    expected = Header("ALA102", "20160301090000");
    expected.insert(expected.end(), kDive.begin(), kDive.end());
    EXPECT_EQ(Lines(ReadText(file)), expected);
    // The second run must not back up a file that already has a header, or the only copy of the
    // original would be lost.
    EXPECT_EQ(ReadText(vcl::ChangeFileExt(file, ".bkp")), original);
}

// The model has to match the table as a whole and in the same case: aladin pro finds nothing and
// the staged device is used, while Aladin Air X and its Nitrox variant keep separate codes.
TEST_F(Dl7HeaderTest, DeviceCodeComesFromTheModelTableOrTheStagedDevice) {
    struct Case {
        std::string model, device;
    } cases[] = {
        {"Aladin Pro", "ALA102"},   {"aladin pro", "Staged"}, {"Aladin Air X Nitrox **", "UWAaF4"},
        {"Aladin Air X", "UWAa54"}, {"", "Staged"},
    };
    for (const Case& c : cases) {
        in.DiveComputerModel = c.model;
        EXPECT_EQ(dl7::Dl7HeaderLines(in, staging(), false)[1], "ZRH|^~\\&{}|" + c.device + "|SN9|MFWG|ThM|C|bar|L|")
            << c.model;
    }
}

TEST_F(Dl7HeaderTest, CurrentDiverFillsZpdZpaAndAda) {
    WriteText(file, "ZDH|1|1|I|Q4S|20160201100000||12|||\r\n");
    // A diver key marks a diver as current, which makes the writer ask for the records through the
    // hook.
    shared::State().CurrentDiverSlots.DiverKey = "Rossi Mario 1970-01-01";

    // Without the diver records the fields stay empty and the stand-in is logged.
    ASSERT_TRUE(dl7::CreateDl7FileHeader(file, in, staging()));
    EXPECT_EQ(Lines(ReadText(file))[2], "ZPD|" + std::string(10, '|'));
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"Subacqueo::CopyToDl7Fields"});

    dl7::CopyCurrentDiverToDl7Header() = [](dl7::ImportStaging& h) {
        h.DiverNameFamilyName = "Rossi|Bianchi";
        h.DiverNameGivenName = "Mario";
        h.DiverDateOfBirth = "19700101";
        h.DiverSex = "2";
        h.DiverAddressCity = "Roma";
        h.DiverEmailAddress = "m@r.it";
        h.BaseID = "B1";
        h.DiverAnamnesisModification = "20160201080000";
        // Emptied before some entries are filled, so that marks already staged cannot slip into
        // the header.
        h.Conditions = {};
        h.Conditions[0] = {"0", "", ""};             // past flag only
        h.Conditions[2] = {"1", "yes", "20100101"};  // today-flag written as "1"
        h.Conditions[3] = {"", "", "20120101"};      // a date alone: empty field
        h.Medications = {};
        h.Medications[0] = "e23";
        h.Medications[14] = "e37";
        return true;
    };
    ASSERT_TRUE(dl7::CreateDl7FileHeader(file, in, staging()));
    const std::vector<std::string> lines = Lines(ReadText(file));
    // Six header lines and the one line of the dive. The writer ran twice on this file, so a
    // doubled header would give thirteen.
    ASSERT_EQ(lines.size(), 7u);
    // The bar in the family name becomes a blank, since it would otherwise end the field and shift
    // those behind it.
    EXPECT_EQ(lines[2], "ZPD|||||Rossi Bianchi^Mario^^^^|||19700101||2|");
    EXPECT_EQ(lines[3], "ZPA|^^Roma^^^^^|||m@r.it|||");
    // Fields 7 to 22 are the sixteen conditions from index 3 on, all empty here, and thirteen
    // empty medications lie between the first and the last. Today's mark yes is written as 1.
    EXPECT_EQ(lines[4], "ADA|B1||20160201080000|0^^||1^1^20100101|" + std::string(16, '|') + "e23|" +
                            std::string(13, '|') + "e37|");
    EXPECT_EQ(lines[6], "ZDH|1|1|I|Q4S|20160201100000||12|||");
}

// Every address member in its field and component: the table the writer shares with the reader and the XML copy.
TEST_F(Dl7HeaderTest, EveryAddressFieldIsWrittenInItsPlace) {
    // Texts are numbered by their place, s for the address, h for the home phone and b for
    // business, so a swapped component can be read off the result.
    dl7::ImportStaging& h = staging();
    h.DiverAddressStreet = "s1";
    h.DiverAddressStreet2 = "s2";
    h.DiverAddressCity = "s3";
    h.DiverAddressStateProvince = "s4";
    h.DiverAddressZip = "s5";
    h.DiverAddressCountry = "s6";
    h.DiverAddresstType = "s7";
    h.DiverAddressOtherGeographicDesignation = "s8";
    h.DiverPhoneNumberHomeCountryCode = "h1";
    h.DiverPhoneNumberHomeAreaCityCode = "h2";
    h.DiverPhoneNumberHomeNumber = "h3";
    h.DiverPhoneNumberHomeExtension = "h4";
    h.DiverPhoneNumberHomeAnyText = "h5";
    h.DiverPhoneNumberBusinessCountryCode = "b1";
    h.DiverPhoneNumberBusinessAreaCityCode = "b2";
    h.DiverPhoneNumberBusinessNumber = "b3";
    h.DiverPhoneNumberBusinessExtension = "b4";
    h.DiverPhoneNumberBusinessAnyText = "b5";
    h.DiverEmailAddress = "mail";
    h.DiverPrimaryLanguage = "it";
    h.DiverCitizenship = "IT";
    EXPECT_EQ(dl7::Dl7HeaderLines(in, h, true)[3],
              "ZPA|s1^s2^s3^s4^s5^s6^s7^s8|h1^h2^h3^h4^h5|b1^b2^b3^b4^b5|mail|it|IT|");
}

// The file and recording headers the writer writes read back as the texts it wrote them from.
TEST_F(Dl7HeaderTest, TheWrittenFileHeaderReadsBack) {
    std::string text;
    for (const std::string& line : dl7::Dl7HeaderLines(in, staging(), false))
        text += line + "\n";
    dl7test::Read r(text);
    const dl7::Dl7FileHeader& h = r->Header;
    // Joined with bars so that one comparison covers all the texts. The two empty places are the
    // processing identifier and the degree of precision, which the writer leaves out; the zone
    // appears inside the moment and again by itself.
    EXPECT_EQ(h.NamespaceID + "|" + h.UniversalID + "|" + h.UniversalIDtype + "|" + h.Messagetype + "|" +
                  h.ProcessingID + "|" + h.FileCreationDateTime + "|" + h.TimeZone + "|" + h.DegreeOfPrecision,
              "PLGw01|ABCDEF|HD|ZXL||20160201123000+0100|+0100|");
    EXPECT_EQ(h.RecordingDiveComputer + "|" + h.RecordingDiveComputerSerialNumber + "|" + h.DepthPressureUnit + "|" +
                  h.AltitudeUnit + "|" + h.TemperatureUnit + "|" + h.TankPressureUnit + "|" + h.TankVolumeUnit,
              "ALA102|SN9|MFWG|ThM|C|bar|L");
}

// Every identity member in its field and component, where the reader reads it back: the internal identifier has
// the external one's five components, its type the fifth.
TEST_F(Dl7HeaderTest, EveryIdentityFieldIsWrittenWhereTheReaderReadsIt) {
    dl7::ImportStaging& h = staging();
    h.DiverExternalIdID = "e1";
    h.DiverExternalIdCheckDigit = "e2";
    h.DiverExternalIdCodeIdentifying = "e3";
    h.DiverExternalIdAssigningAutority = "e4";
    h.DiverExternalIdIdentifierTypeCode = "e5";
    // Two of the five components are set, so the three between them have to be written as empty
    // for the type to stay fifth.
    h.DiverInternalIdID = "i1";
    h.DiverInternalIdIdentifierTypeCode = "i5";
    h.DiverDivingLicenseNumber = "l1";
    h.DiverDivingLicenseAgency = "l2";
    h.DiverKelMemberNumber = "m";
    h.DiverNameFamilyName = "n1";
    h.DiverNameGivenName = "n2";
    h.DiverNameMiddleInitial = "n3";
    h.DiverNameSuffix = "n4";
    h.DiverNamePrefix = "n5";
    h.DiverNameDegree = "n6";
    h.DiverAlias = "a1";
    h.DiverAlias2 = "a2";
    h.DiverMothersMaidenName = "mm";
    h.DiverDateOfBirth = "19700101";
    h.DiverBirthPlaceName = "p1";
    h.DiverBirthPlaceStateRegion = "p2";
    h.DiverBirthPlaceCountry = "p3";
    h.DiverSex = "2";
    // The certification is the reader's, from the senders that write it: the header leaves it out.
    h.DiverCertificationYear = "2005";
    const std::vector<std::string> lines = dl7::Dl7HeaderLines(in, h, true);
    EXPECT_EQ(lines[2], "ZPD|e1^e2^e3^e4^e5|i1^^^^i5|l1^l2|m|n1^n2^n3^n4^n5^n6|a1^a2|mm|19700101|p1^p2^p3|2|");

    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    dl7test::Read r(text);
    const dl7::Dl7Diver& d = r->Diver;
    EXPECT_EQ(d.DiverInternalIdID, "i1");
    EXPECT_EQ(d.DiverInternalIdIdentifierTypeCode, "i5");
    EXPECT_EQ(d.DiverExternalIdIdentifierTypeCode, "e5");
    EXPECT_EQ(d.DiverNameDegree, "n6");
    EXPECT_EQ(d.DiverBirthPlaceCountry, "p3");
    EXPECT_EQ(d.DiverSex, "2");

    // The type alone still stands in its place.
    h.DiverInternalIdID.clear();
    // The first 26 characters cover the external identifier, 19 with the segment name, and the 7
    // of the internal one. An empty identifier must not shorten the field, or the type would be
    // read as something else.
    EXPECT_EQ(dl7::Dl7HeaderLines(in, h, true)[2].substr(0, 26), "ZPD|e1^e2^e3^e4^e5|^^^^i5|");
}

TEST_F(Dl7HeaderTest, LinesAreScrambledWhileTheSettingIsOn) {
    shared::State().OptionFlags.ScrambleDl7 = true;
    // A visible mark takes the place of real scrambling: applied twice it would show as two signs,
    // left out as none.
    dl7::Dl7LineScrambler() = [](const std::string& line) { return "#" + line; };
    dl7::Dl7LineUnscrambler() = [](const std::string& line) { return line.rfind('#', 0) == 0 ? line.substr(1) : line; };
    // One line is scrambled and one is plain. Lines are unscrambled before they are scrambled
    // again, so both end with a single mark.
    WriteText(file, "#ZDH|1|1|I|Q4S|20160201100000||12|||\r\nZDP{\r\n");
    ASSERT_TRUE(dl7::CreateDl7FileHeader(file, in, staging()));
    std::vector<std::string> expected;
    for (const std::string& line : Header("ALA102", "20160201123000"))
        expected.push_back("#" + line);
    expected.push_back("#ZDH|1|1|I|Q4S|20160201100000||12|||");
    expected.push_back("#ZDP{");
    EXPECT_EQ(Lines(ReadText(file)), expected);
}

TEST_F(Dl7HeaderTest, MissingFileIsLeftAloneAndAFailedBackupChangesNothing) {
    // Created before the first call, so that it collects the findings of both parts of the test.
    CollectedFindings found;
    EXPECT_TRUE(dl7::CreateDl7FileHeader(file, in, staging()));
    EXPECT_FALSE(vcl::FileExists(file));
    EXPECT_TRUE(found.Findings().empty());

    WriteText(file, "ZDH|1|\r\n");
    // A directory already holds the backup's name, so the copy cannot be made.
    std::filesystem::create_directory(vcl::NativePath(vcl::ChangeFileExt(file, ".bkp")));
    EXPECT_FALSE(dl7::CreateDl7FileHeader(file, in, staging()));
    // The last finding is read next, which is not allowed on an empty list.
    ASSERT_FALSE(found.Findings().empty());
    EXPECT_EQ(found.Findings().back().Text.En,
              "It is not possible in order to add data in this file in KelDL7 level 3 format.");
    // The backup comes before the rewriting: when it fails, the dives in the file are still there
    // untouched.
    EXPECT_EQ(ReadText(file), "ZDH|1|\r\n");
}

}  // namespace
