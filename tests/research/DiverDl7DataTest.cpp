/*
 * Checks how a Subacqueo writes itself into the DL7 import staging area and how it compares an
 * already staged diver with itself. The first two tests fill the diver's values, call
 * CopyToDl7Fields and read the staging fields back, once through the shared area of dl7::State()
 * and once through a local one. The last two stage a name and birth date first, then run
 * CheckImportedDiverData and look at the modal boxes it recorded. DiagnosticMode and the language
 * index are shared state that the check reads, so they are set before it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/ImportStaging.h"
#include "research/diver/Subacqueo.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

class DiverDl7Data : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // Default session facts stand in for a real session, so building a Subacqueo here depends
        // on no session folder.
        DiverSessionSource() = [] { return DiverSessionFacts{}; };
        vcl::modal::SetScripted(true);
    }
    // Returned by reference: what a test writes here and what the diver copies land in the same
    // shared area.
    dl7::ImportStaging& Staging() { return dl7::State().ImportArea.Staging; }
};

TEST_F(DiverDl7Data, SexAndBirthDateCodes) {
    struct Case {
        const char* sex;
        const char* birth;
        const char* sexCode;
        const char* dl7Birth;
    };
    // Only the capitals "F" and "M" give the codes 1 and 2; lower case, empty text and "MF" fall
    // to 0. The birth date just loses its hyphens, so a zero date becomes eight zeros and an empty
    // one stays empty.
    const Case cases[] = {{"F", "1970-03-05", "1", "19700305"},
                          {"M", "0000-00-00", "2", "00000000"},
                          {"f", "1970-03-05", "0", "19700305"},
                          {"m", "1970-03-05", "0", "19700305"},
                          {"", "", "0", ""},
                          {"MF", "1999-12-31", "0", "19991231"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        Subacqueo d;
        d.values[15] = c.sex;
        d.BirthDate = c.birth;
        // "9" is no expected code, so a copy that left the field untouched would fail every case.
        Staging().DiverSex = "9";
        d.CopyToDl7Fields();
        EXPECT_EQ(Staging().DiverSex, c.sexCode);
        EXPECT_EQ(Staging().DiverDateOfBirth, c.dl7Birth);
    }
}

TEST_F(DiverDl7Data, EveryDiverSegmentTakesItsFieldAndTheRestIsEmptied) {
    Subacqueo d;
    // Each field holds its own index, so a staged "v124" can only have come from values[124].
    for (int i = 0; i < kDiverFieldCount; ++i)
        d.values[i] = "v" + std::to_string(i);
    dl7::ImportStaging s;
    // What an earlier file left must not reach the new header; the anamnesis modification is the sender's.
    s.DiverExternalIdID = s.DiverAlias = s.DiverAddressStreet2 = s.DiverPhoneNumberHomeCountryCode = "old";
    s.DiverCitizenship = s.DiverCertificationYear = "old";
    s.DiverAnamnesisModification = "kept";
    // The overload with an argument fills the given area, here one that already holds leftovers.
    d.CopyToDl7Fields(s);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {s.DiverDivingLicenseNumber, "v124"},
        {s.DiverDivingLicenseAgency, "v123"},
        {s.DiverKelMemberNumber, "v4"},
        {s.DiverNameFamilyName, "v6"},
        {s.DiverNameGivenName, "v7"},
        {s.DiverBirthPlaceName, "v119"},
        {s.DiverAddressStreet, "v8"},
        {s.DiverAddressCity, "v9"},
        {s.DiverAddressZip, "v10"},
        {s.DiverAddressCountry, "v11"},
        {s.DiverPhoneNumberHomeNumber, "v12"},
        {s.DiverPhoneNumberBusinessNumber, "v13"},
        {s.DiverEmailAddress, "v18"},
        {s.BaseID, "v2"},
        {s.OperatorID, "v0"},
        {s.DiverAnamnesisModification, "kept"},
        {s.DiverExternalIdID, ""},
        {s.DiverAlias, ""},
        {s.DiverAddressStreet2, ""},
        {s.DiverPhoneNumberHomeCountryCode, ""},
        {s.DiverCitizenship, ""},
        {s.DiverCertificationYear, ""},
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i].first, expected[i].second) << "row " << i;

    // ADA 4 to 60 in field order: each condition's past, today and date; then the medication names only.
    for (int k = 0; k < dl7::kConditions; ++k) {
        // Three fields for each condition, counted from 32: condition 2 takes v38, v39 and v40.
        EXPECT_EQ(s.Conditions[k].InPast, "v" + std::to_string(32 + 3 * k));
        EXPECT_EQ(s.Conditions[k].Today, "v" + std::to_string(33 + 3 * k));
        EXPECT_EQ(s.Conditions[k].Date, "v" + std::to_string(34 + 3 * k));
    }
    // The step of two skips the field after each name: class 0 takes v90 and class 1 takes v92.
    for (int k = 0; k < dl7::kMedicationClasses; ++k)
        EXPECT_EQ(s.Medications[k], "v" + std::to_string(90 + 2 * k));
}

class ImportedDiverCheck : public DiverDl7Data {
protected:
    // Sets all three compared fields each time, so nothing from the previous case stays staged.
    void Stage(const std::string& family, const std::string& given, const std::string& born) {
        Staging().DiverNameFamilyName = family;
        Staging().DiverNameGivenName = given;
        Staging().DiverDateOfBirth = born;
    }
    // The number of boxes the check showed.
    std::size_t Check() {
        Subacqueo d;
        d.values[6] = "Rossi";
        d.values[7] = "Élena";
        d.BirthDate = "1970-03-05";
        // Cleared after the diver is built and just before the check, so the count belongs to this
        // check alone.
        vcl::modal::ClearRecords();
        // The information box has only OK: any box it opens is recorded, none is expected to be answered.
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        // The result is true with or without a difference; only the recorded box tells the two
        // apart.
        EXPECT_TRUE(d.CheckImportedDiverData());
        return vcl::modal::Records().size();
    }
};

TEST_F(ImportedDiverCheck, OnlyADifferenceInDiagnosticModeIsShown) {
    struct Case {
        const char* family;
        const char* given;
        const char* born;
        bool consistent;
    };
    const Case cases[] = {
        {"ROSSI", "ÉLENA", "19700305", true},  // capitals in the file count as the same name
        {"", "", "", true},                    // nothing staged, nothing compared
        {"", "", "19700305", true},
        {"ROSSI", "", "", true},
        {"Rossi", "Elena", "", false},  // an accent is part of the name
        {"Bianchi", "", "", false},
        {"ROSSI", "ÉLENA", "19700306", false},  // the names match, the birth date does not
    };
    for (const bool diagnostic : {false, true}) {
        shared::State().DiagnosticMode = diagnostic;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.family) + "/" + c.given + "/" + c.born + (diagnostic ? " diag" : ""));
            Stage(c.family, c.given, c.born);
            // With the mode off all seven cases expect no box, also the three that differ.
            EXPECT_EQ(Check(), diagnostic && !c.consistent ? 1u : 0u);
        }
    }
}

TEST_F(ImportedDiverCheck, TheMessageNamesBothDiversInEachLanguage) {
    shared::State().DiagnosticMode = true;
    Stage("BIANCHI", "ANNA", "19800102");
    // A copy, because Staging() returns a reference that would follow any change made by the
    // check.
    const dl7::ImportStaging before = Staging();
    // Indexed by LanguageIndex: Italian, English, French. The staged date appears as it was
    // staged, 19800102, the diver's own with hyphens.
    const std::vector<std::string> texts = {
        "I dati incongruenti\n\n\"BIANCHI ANNA 19800102\"\n\nsono stati sostituiti con i dati corretti\n\n"
        "\"Rossi Élena 1970-03-05\".",
        "The inconsistent data\n\n\"BIANCHI ANNA 19800102\"\n\nwere replaced with the correct data\n\n"
        "\"Rossi Élena 1970-03-05\".",
        "Les informations incongruentes\n\n\"BIANCHI ANNA 19800102\"\n\nont été remplacées par des informations "
        "correctes\n\n\"Rossi Élena 1970-03-05\".",
    };
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        // Stops the test on a missing box, since the next line reads the first record.
        ASSERT_EQ(Check(), 1u);
        EXPECT_EQ(vcl::modal::Records()[0].text, texts[language]);
    }
    // The check changes nothing in the staging area.
    EXPECT_EQ(Staging().DiverNameFamilyName, before.DiverNameFamilyName);
    EXPECT_EQ(Staging().DiverDateOfBirth, before.DiverDateOfBirth);
}

}  // namespace
