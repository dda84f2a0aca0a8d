// The program's own profile XML read back: the profile written by the export returns whole, the list and fill
// passes of a file of two dives, and the rules of the single elements.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "XmlImportFixture.h"
#include "common/SharedState.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDiveImport.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/ProfileXmlExport.h"
#include "profile/methods/DecoMethods.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace {

// The tests go through ImportDiveXmlFile, whose last argument picks the pass: 0 lists the dives, n
// fills in dive n. Both passes decode into the one staged record of the file state, so what a test
// reads there belongs to the last dive decoded.
class ZeviVazXml : public XmlImportTest {
protected:
    void SetUp() override {
        XmlImportTest::SetUp();
        // The staged record outlives a single import, so it is zeroed here to keep a value from an
        // earlier test from passing for a decoded one.
        std::memset(&Record(), 0, sizeof(GfsRecord));
    }
    static GfsRecord& Record() { return FileState().StagedGfsRecord; }
    // The list pass over a one-dive file of these element lines.
    int Read(const std::string& elements, int diveIndex = 0) {
        // The marker has to stand on the third line, which tells the dialect. The closing tag is
        // appended directly, so the elements must end with their own line break.
        const std::string file = WriteText(
            Scratch("one.xml"), "<?xml?>\r\n<dataroot>\r\n<ZeviVaz>\r\n" + elements + "</ZeviVaz>\r\n</dataroot>\r\n");
        return ImportDiveXmlFile(file, "DiveXml", diveIndex);
    }
};

// Three samples with a value in every kind of field, each exact through its written form.
void FillRecord(GfsRecord& r) {
    // The round trip compares whole records with memcmp, so the bytes no field below sets, padding
    // and unused samples included, must be zero and not leftovers.
    std::memset(&r, 0, sizeof r);
    r.Interval_between_samplings_seconds = 20;
    r.Number_of_sensors = 4;
    r.Number_of_samplings = 3;
    r.Specific_weight_of_water_kilogram_on_liter = 1.0256426f;
    r.Specific_weight_of_air_gram_on_normal_liter = 1.2584704f;
    r.Specific_weight_of_gas_mixture_gram_on_normal_liter = 1.3f;
    r.Percentage_in_volume_of_inert_gas = 0.79f;
    r.Inner_volume_of_bottles_liters = 15;
    for (int k = 0; k < 4; ++k) {
        // Halves, quarters and eighths are exact in binary, so they return bit for bit once their
        // decimals are written out.
        r.SensorMinOutput[k] = 0.5f * k;
        r.SensorMaxOutput[k] = 32767;
        r.SensorMinValue[k] = -1.25f;
        r.SensorMaxValue[k] = 300.125f;
        // Sensor and sample number can both be read off the value, so swapped indexes would show:
        // sensor 3, sample 2 gives 3000 + 20 + 1 = 3021.
        for (int s = 0; s < 3; ++s)
            r.Samples[k][s] = 1000 * k + 10 * s + 1;
    }
    r.Group_at_the_end_of_previous_dive = 3;
    r.Surface_pause_minutes = 95.5f;
    r.Percentage_of_value_M = 100;
    r.Percentage_of_the_gradient_of_value_M = 85;
    r.Number_of_used_decompression_algorithm = 1;
    // One flag character for each of the three samplings, copied without a terminator because the
    // field is not handled as a C string.
    std::memcpy(r.Flags, "RDS", 3);
    std::strcpy(r.Date_and_hour, "2015-03-12 10-30-00");
    // The angle brackets and the ampersand have to be escaped in the file and decoded again on
    // reading.
    std::strcpy(r.Name_of_the_gas_mixture, "Nitrox <32> & co");
    std::strcpy(r.Latitude_and_longitude, "Lat 44 10 2.00 N-Lon  9 30 40.00 E");
    for (int s = 0; s < 3; ++s) {
        r.Running_number_of_the_gas_mixture[s] = s + 1;
        r.Running_Percentage_in_volume[0][s] = 0.25f;
        r.Running_Percentage_in_volume[1][s] = 0.75f;
        r.Running_inner_volume_of_bottles_liters[s] = 12;
        r.Running_Latitude[s] = 44.5f;
        r.Running_Longitude[s] = -9.25f;
    }
    // Both stay well away from 0, because the import skips an initial value close to it and the
    // field would not come back.
    r.Initial_Value0 = 0.75f;
    r.Initial_Value1 = -0.5f;
    // Rows for disabled methods and compartments beyond a method's count stay zero: the import
    // does not store them, so a value there would break the comparison.
    for (int m = 0; m < GfsMethodCount; ++m)
        if (m < DecoMethodTable.MethodCount && DecoMethodTable.MethodEnabled[m])
            for (int c = 0; c < DecoMethodTable.CompartmentCount[m] && c < GfsCompartmentCount; ++c)
                r.Initial_ValueM[m][c] = 0.5f + 0.25f * c;
}

}  // namespace

TEST_F(ZeviVazXml, TheExportedProfileReadsBackToTheSameRecord) {
    auto doc = std::make_unique<Immersione>(profile::State().Main);
    FillRecord(doc->Record);
    // The document carries these three texts beside its record. They are set to the same content
    // so that the file agrees with the record it is compared with.
    doc->DateText = doc->Record.Date_and_hour;
    doc->MixtureNameText = doc->Record.Name_of_the_gas_mixture;
    doc->CoordinatesText = doc->Record.Latitude_and_longitude;
    const std::string file =
        WriteText(Scratch("own.xml"), ProfileXmlBytes(ProfileXmlLines(*doc, doc->Record.Number_of_samplings)));

    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 0), 1);
    EXPECT_EQ(Listed(), std::vector<std::string>{"12/03/2015 10:30  Dive 1"});
    EXPECT_EQ(imports::State().Main.NoImportableProfile, 0);
    // Listing a dive does not count as importing its profile; the flag turns 1 in the fill pass
    // below.
    EXPECT_EQ(imports::State().Main.XmlProfileImported, 0);

    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 1), 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Date: 12/03/2015", "Hour: 10:30",
                                                 "Place: Lat 44 10 2.00 N-Lon  9 30 40.00 E"}));
    EXPECT_EQ(imports::State().Main.XmlProfileImported, 1);
    // The label keeps the date as the file writes it, while the pane above shows it rearranged as
    // day/month/year.
    EXPECT_EQ(FileState().ImportedDiveLabel, "2015-03-12 10-30-00");
    EXPECT_EQ(imports::State().Main.ImportedMixtureText, "Nitrox <32> & co");
    EXPECT_EQ(imports::State().Main.ImportedPositionText, "Lat 44 10 2.00 N-Lon  9 30 40.00 E");
    // This covers padding and the sample slots after the third as well, so it relies on the memset
    // in FillRecord. The checks after it name single fields, which makes a failure easier to
    // place.
    EXPECT_EQ(std::memcmp(&Record(), &doc->Record, sizeof(GfsRecord)), 0);
    EXPECT_FLOAT_EQ(Record().Percentage_in_volume_of_inert_gas, 0.79f);
    EXPECT_EQ(Record().Samples[3][2], 3021);
    EXPECT_FLOAT_EQ(Record().Initial_Value1, -0.5f);
}

TEST_F(ZeviVazXml, TheFillPassTakesTheWantedDiveWholeAndStopsAfterIt) {
    const std::string file = Fixture("two_dives.xml");
    shared::State().Language.LanguageIndex = 0;
    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 0), 2);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"12/03/2015 10:30  Imm. 1", "01/04/2016 08:05  Imm. 2"}));
    EXPECT_EQ(Record().Number_of_samplings, 2);  // the list pass leaves the last dive
    EXPECT_TRUE(imports::State().Requests.CloseProgressRequested);

    // The list pass has just set this request; without clearing it, the check after the fill pass
    // could not tell who asked.
    imports::State().Requests.CloseProgressRequested = false;
    // The result counts the dives opened until the scan stops: 1 for the first dive, although the
    // file holds two, and 2 for the second.
    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 1), 1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Data: 12/03/2015", "Ora: 10:30",
                                                 "Luogo: Lat 44 10 20.00 N-Lon  9 30 40.00 E"}));
    EXPECT_STREQ(Record().Name_of_the_gas_mixture, "Nitrox & air");
    EXPECT_EQ(Record().Number_of_samplings, 3);
    EXPECT_EQ(Record().Samples[1][2], 300);
    // The wanted dive's elements after its position are its own, not the last dive's.
    EXPECT_EQ(Record().Running_number_of_the_gas_mixture[0], 1);
    EXPECT_EQ(Record().Running_number_of_the_gas_mixture[2], 2);
    EXPECT_FLOAT_EQ(Record().Initial_Value0, 0.75f);
    EXPECT_FALSE(imports::State().Requests.CloseProgressRequested);  // an early end asks nothing of the progress window

    // The fill pass appends to the pane, so without this the front line would still be the first
    // dive's date.
    SelectForm->RichEditSelect.Clear();
    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 2), 2);
    EXPECT_EQ(Shown().front(), "Data: 01/04/2016");
    EXPECT_EQ(Record().Running_number_of_the_gas_mixture[1], 6);
    EXPECT_FLOAT_EQ(Record().Initial_Value0, 0.5f);
}

TEST_F(ZeviVazXml, ElementRules) {
    // Samples are counted from the record as it stands; more than 361 are held at 361.
    Read("<Number_of_samplings>400</Number_of_samplings>\r\n");
    EXPECT_EQ(Record().Number_of_samplings, 361);

    // A count applies to the values that follow it. Under the count of 1 the 9 is stored; under
    // the count of 0 the second text is ignored and the 9 stays.
    Read(
        "<Number_of_samplings>1</Number_of_samplings>\r\n"
        "<Values_of_the_samplings_of_sensor_pressure_in_bottles>9</"
        "Values_of_the_samplings_of_sensor_pressure_in_bottles>"
        "\r\n<Number_of_samplings>0</Number_of_samplings>\r\n"
        "<Values_of_the_samplings_of_sensor_pressure_in_bottles>  1  "
        "2</Values_of_the_samplings_of_sensor_pressure_in_bottles>\r\n");
    EXPECT_EQ(Record().Samples[0][0], 9);  // no samples announced: nothing stored

    // The second Flags text is cut to the three samplings now announced, so ABC overwrites WXY and
    // the Z of the first text remains. The temperature text has six characters for three samples,
    // two each: " 7", " 8", " 9". The ventilation text has one character for three samples, which
    // leaves none for each.
    Read(
        "<Number_of_samplings>4</Number_of_samplings>\r\n<Flags>WXYZ</Flags>\r\n"
        "<Number_of_samplings>3</Number_of_samplings>\r\n<Flags>ABCDE</Flags>\r\n"
        "<Values_of_the_samplings_of_sensor_temperature> 7 8 9</Values_of_the_samplings_of_sensor_temperature>\r\n"
        "<Values_of_the_samplings_of_sensor_ventilation>1</Values_of_the_samplings_of_sensor_ventilation>\r\n");
    EXPECT_EQ(std::string(Record().Flags, 4), "ABCZ");
    EXPECT_EQ(Record().Samples[2][0], 7);
    EXPECT_EQ(Record().Samples[2][2], 9);
    EXPECT_EQ(Record().Samples[3][0], 0);  // shorter than its samples: every sample reads an empty text

    // A shorter mixture name leaves nothing of the longer one.
    Read(
        "<Name_of_the_gas_mixture>A rather long mixture name</Name_of_the_gas_mixture>\r\n"
        "<Name_of_the_gas_mixture>Air</Name_of_the_gas_mixture>\r\n");
    // Built with an explicit size, the string keeps the zero bytes and spans the whole 33-byte
    // field. Compared as a C string, the tail of the 26-character name could hide behind the
    // terminator.
    EXPECT_EQ(std::string(Record().Name_of_the_gas_mixture, sizeof Record().Name_of_the_gas_mixture),
              "Air" + std::string(30, '\0'));

    // Initial values near 0 leave the field; rows only for enabled methods and their compartments.
    struct Case {
        std::string text;
        float expected;
    } initial[] = {{"0.0005", 5}, {"-0.0005", 5}, {"0.001", 0.001f}, {"-2", -2}};
    // The 5 is stored first within the same dive, so a skipped value shows as 5. The limit goes by
    // magnitude: 0.0005 and -0.0005 are skipped, 0.001 and -2 are taken.
    for (const Case& c : initial) {
        Read("<Initial_Value0>5</Initial_Value0>\r\n<Initial_Value0>" + c.text + "</Initial_Value0>\r\n");
        EXPECT_FLOAT_EQ(Record().Initial_Value0, c.expected) << c.text;
    }
    // Method 1 is enabled with two compartments and method 2 is disabled, while both rows in the
    // file carry 16 values of eight characters. Of the first row compartment 1 is the last one
    // stored; of the second nothing is.
    DecoMethodTable.MethodEnabled[1] = 1;
    DecoMethodTable.CompartmentCount[1] = 2;
    DecoMethodTable.MethodEnabled[2] = 0;
    std::string row;
    for (int c = 0; c < 16; ++c)
        row += " 1.50000";
    Read("<Initial_ValueM01>" + row + "</Initial_ValueM01>\r\n<Initial_ValueM02>" + row + "</Initial_ValueM02>\r\n");
    EXPECT_FLOAT_EQ(Record().Initial_ValueM[1][1], 1.5f);
    EXPECT_FLOAT_EQ(Record().Initial_ValueM[1][2], 0);
    EXPECT_FLOAT_EQ(Record().Initial_ValueM[2][0], 0);

    // Each record starts from its own: what a file lacks takes a new profile's value, not what an earlier import
    // left (a record without its tank sensor's calibration was refused imported first, and took the file's before).
    Record().SensorMaxOutput[0] = 5;
    Record().Percentage_of_value_M = 50;
    Record().Initial_ValueM[1][0] = 3;
    Read("<Number_of_sensors>2</Number_of_sensors>\r\n");
    GfsRecord fresh{};
    CopySensorRanges(fresh, CurrentProfileTables().Sensors);
    // The length is four times the first array, so the comparison runs on over the output and
    // value limits of the sensors. It depends on those four arrays being of equal size and
    // adjacent in the record.
    EXPECT_EQ(std::memcmp(Record().SensorMinOutput, fresh.SensorMinOutput, 4 * sizeof fresh.SensorMinOutput), 0);
    // Equality with the fresh record would also hold if both ranges were empty, so this checks
    // that there is a real span.
    EXPECT_GT(Record().SensorMaxOutput[0], Record().SensorMinOutput[0]);
    EXPECT_FLOAT_EQ(Record().Percentage_of_value_M, 100);
    EXPECT_FLOAT_EQ(Record().Initial_ValueM[1][0], 0);
    EXPECT_EQ(Record().Number_of_sensors, 2);
}

// The position element is what completes a fill. Without it the pane gets the date and hour but no
// place line, the profile is not marked as imported, and the scan runs to its normal end, which
// asks for the progress window to close.
TEST_F(ZeviVazXml, AWantedDiveWithoutAPositionScansToTheEnd) {
    EXPECT_EQ(Read("<Date_and_hour>2015-03-12 10-30-00</Date_and_hour>\r\n", 1), 1);
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(imports::State().Main.XmlProfileImported, 0);
    EXPECT_TRUE(imports::State().Requests.CloseProgressRequested);
}
