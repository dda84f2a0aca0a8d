// The ZeviVaz document of a profile: its exact lines and field forms, its escaping and UTF-8 bytes read by a real
// XML parser, and where the export writes it, deletes a dive set's intermediate profile and saves the state.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GfsFixtures.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/files/GfsFile.h"
#include "profile/files/ProfileXmlExport.h"
#include "profile/methods/DecoMethods.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace {

// Follows a dive record into its XML form and on to the disk. The record is placed in a document,
// the document gives a list of lines, and the lines become the bytes that the export writes. The
// lines are compared one by one with a complete expected list, the bytes are read back by Qt's
// parser, and the export is called under different options and paths to see which files appear or
// vanish. Those options, the remembered file names and the method table are shared program state,
// so each test sets what it depends on before it calls the export.
class ProfileXml : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // Pins the plain numbers to a point, as in 1.02600002288818. The fixed-width fields show a
        // comma in the same document, as in 78,00, so they do not follow this setting.
        vcl::SetDecimalSeparator('.');
        // This name and the stamp below appear word for word in the dataroot line; fixed values
        // let that line be compared exactly.
        shared::State().ProgramPaths.ZeviVazSchemaName = "ZeviVaz.xsd";
        shared::State().ProgramPaths.ZeviVazGeneratedStamp = "2004-02-07T19:07:18";
        doc = std::make_unique<Immersione>(profile::State().Main);
    }
    // The document of a record, with its texts as the computation copies them.
    void Use(const GfsRecord& r) {
        // The record is copied, so a change made to the caller's record afterwards does not reach
        // the document. Tests alter the record first and call this next.
        doc->Record = r;
        doc->DateText = DateAndHourText(r);
        doc->MixtureNameText = r.Name_of_the_gas_mixture;
        doc->CoordinatesText = r.Latitude_and_longitude;
    }
    std::unique_ptr<Immersione> doc;
};

// Two samples of the air square dive carrying the values whose fields are easy to get wrong.
GfsRecord EdgeRecord() {
    // Two samples are enough to show the field widths, because the values of a series are joined
    // without a separator.
    GfsRecord r = gfsfixtures::AirSquareDive();
    r.Interval_between_samplings_seconds = 10;
    r.Samples[0][0] = 123456;  // keeps its last five characters
    // Padded to five characters, "   -5", sign included.
    r.Samples[0][1] = -5;
    r.Running_number_of_the_gas_mixture[1] = 7;
    // A fraction of 1 becomes "100,00", which fills all six characters and leaves no space before
    // it.
    r.Running_Percentage_in_volume[0][1] = 1.0f;
    // Written in millionths of a degree, ten characters wide: 45.5 gives "  45500000" and -12.25
    // gives " -12250000".
    r.Running_Latitude[0] = 45.5f;
    r.Running_Longitude[0] = -12.25f;
    r.Running_Latitude[1] = 1e-7f;  // truncated, not rounded
    // Written as " 13": a half goes up here, where rounding to the even number would give 12.
    r.Running_inner_volume_of_bottles_liters[1] = 12.5f;
    // Flags take one character per sample, so the two samples read "0R".
    r.Flags[1] = 'R';
    // Comes out as 0,00000 and not 0,00050: so small a value is written as zero.
    r.Initial_Value0 = 0.0005f;
    // Gives "-0,50000"; the sign takes the place of the leading space and the width stays at
    // eight.
    r.Initial_Value1 = -0.5f;
    // Gives " 1,23456"; rounding would have given 1,23457, so the digits beyond the fifth are cut
    // off.
    r.Initial_ValueM[0][0] = 1.234567f;
    r.Initial_ValueM[0][1] = 0.0005f;
    r.Initial_ValueM[0][2] = 2;  // beyond the method's compartments
    r.Initial_ValueM[1][0] = 3;  // a disabled method
    // "100,00000" needs nine characters, and the field grows to hold them. The sensor samples
    // behave the other way and lose their leading digits.
    r.Initial_ValueM[2][0] = 100;
    return r;
}

// A count of zero or less gives an empty text.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

}  // namespace

TEST_F(ProfileXml, TheDocumentHasItsElementsInOrderWithTheirFieldForms) {
    // The fixture loads no method tables, so the test sets the entries it relies on. Method 1 is
    // the disabled one, which makes its initial value of 3 come out as zero.
    for (int m = 0; m < MethodCapacity; ++m)
        DecoMethodTable.MethodEnabled[static_cast<std::size_t>(m)] = m != 1;
    // With two compartments, the values at index 0 and 1 belong to method 0 and the 2 stored at
    // index 2 is written as zero. The line still has sixteen fields.
    DecoMethodTable.CompartmentCount[0] = 2;
    DecoMethodTable.CompartmentCount[2] = 16;
    Use(EdgeRecord());
    const std::vector<std::string> lines = ProfileXmlLines(*doc, 2);
    const std::string z8 = " 0,00000";
    const std::string air = " 21,00";
    std::vector<std::string> expected = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>",
        "<dataroot xmlns:od=\"urn:schemas-microsoft-com:officedata\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"  xsi:noNamespaceSchemaLocation=\"ZeviVaz.xsd\" "
        "generated=\"2004-02-07T19:07:18\">",
        "<ZeviVaz>",
        "<Interval_between_samplings_seconds>10</Interval_between_samplings_seconds>",
        "<Number_of_sensors>4</Number_of_sensors>",
        "<Number_of_samplings>2</Number_of_samplings>",
        "<Specific_weight_of_water_kilogram_on_liter>1.02600002288818</Specific_weight_of_water_kilogram_on_liter>",
        "<Specific_weight_of_air_gram_on_normal_liter>1.25847041606903</Specific_weight_of_air_gram_on_normal_liter>",
        "<Specific_weight_of_gas_mixture_gram_on_normal_liter>1.25847041606903</"
        "Specific_weight_of_gas_mixture_gram_on_normal_liter>",
        "<Percentage_in_volume_of_inert_gas>78,00</Percentage_in_volume_of_inert_gas>",
        "<Inner_volume_of_bottles_liters>10</Inner_volume_of_bottles_liters>",
    };
    // In channel order, the same index as in the record's sensor arrays, so each group of four
    // elements below follows it.
    const char* channels[4] = {"pressure_in_bottles", "immersion_pressure", "temperature", "ventilation"};
    const char* physical[4] = {"pressure_in_bottles_kilogram_on_square_centimeter",
                               "immersion_pressure_kilogram_on_square_centimeter", "temperature_centigrades_degree",
                               "ventilation_liters_to_the_minute"};
    const auto element = [](const std::string& name, const std::string& value) {
        return "<" + name + ">" + value + "</" + name + ">";
    };
    for (const char* c : channels)
        expected.push_back(element(std::string("Minimal_value_in_output_of_the_sensor_") + c, "0"));
    for (const char* c : channels)
        expected.push_back(element(std::string("Maximum_value_in_output_of_the_sensor_") + c, "10000"));
    const char* minimal[4] = {"0", "0", "-5", "0"};
    const char* maximal[4] = {"300", "10", "45", "100"};
    for (int k = 0; k < 4; ++k)
        expected.push_back(element(std::string("Minimal_value_") + physical[k], minimal[k]));
    for (int k = 0; k < 4; ++k)
        expected.push_back(element(std::string("Maximum_value_") + physical[k], maximal[k]));
    // Five characters for each reading, two readings per sensor. 123456 does not fit and keeps
    // "23456".
    const char* samples[4] = {"23456   -5", " 1033 1649", " 3600 3600", " 2000 2000"};
    for (int k = 0; k < 4; ++k)
        expected.push_back(element(std::string("Values_of_the_samplings_of_sensor_") + channels[k], samples[k]));
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"Group_at_the_end_of_previous_dive", "48"},
             {"Surface_pause_minutes", "0"},
             {"Percentage_of_value_M", "100"},
             {"Percentage_of_the_gradient_of_value_M", "100"},
             {"Number_of_used_decompression_algorithm", "0"},
             {"Flags", "0R"},
             {"Date_and_hour", "2016-02-01 09-05-07"},
             {"Name_of_the_gas_mixture", "Aria"},
             {"Latitude_and_longitude", NeutralPositionText},
             {"Running_number_of_the_gas_mixture", "  0  7"},
             {"Running_Percentage_in_volume_of_oxygen", air + "100,00"},
             {"Running_Percentage_in_volume_of_nitrogen", " 78,00 78,00"},
             {"Running_Percentage_in_volume_of_carbon_dioxide", "  0,03  0,03"},
             {"Running_Percentage_in_volume_of_helium", "  0,00  0,00"},
             {"Running_Percentage_in_volume_of_argon", "  0,93  0,93"},
             {"Running_Percentage_in_volume_of_neon", "  0,00  0,00"},
             {"Running_Percentage_in_volume_of_other_gases", "  0,00  0,00"},
             {"Running_Percentage_in_volume_of_vapor_watery", "  0,00  0,00"},
             {"Running_inner_volume_of_bottles_liters", " 10 13"},
             {"Running_Latitude", "  45500000         0"},
             {"Running_Longitude", " -12250000   9816599"},
             {"Initial_Value0", z8},
             {"Initial_Value1", "-0,50000"},
             {"Initial_ValueM00", " 1,23456" + Repeat(z8, 15)},
             {"Initial_ValueM01", Repeat(z8, 16)},
             {"Initial_ValueM02", "100,00000" + Repeat(z8, 15)},
         })
        expected.push_back(element(name, value));
    // The methods after the three altered ones, each with sixteen zero fields, up to number 15.
    for (int m = 3; m < 16; ++m)
        expected.push_back(element(vcl::Sprintf("Initial_ValueM%02d", m), Repeat(z8, 16)));
    expected.push_back("</ZeviVaz>");
    expected.push_back("</dataroot>");
    // Checks the test's own list before it is compared, so an entry lost from it is not mistaken
    // for a fault of the export. 72 is 3 opening lines, 67 fields and 2 closing lines.
    ASSERT_EQ(expected.size(), 72u);
    EXPECT_EQ(lines, expected);

    // The element names are those of the document's record fields.
    SetXmlTexts(*doc);
    ASSERT_EQ(doc->XmlFieldTags.size(), 67u);
    for (std::size_t i = 0; i < 67; ++i)
        EXPECT_EQ(lines[3 + i].substr(0, doc->XmlFieldTags[i].first.size()), doc->XmlFieldTags[i].first);

    // The count is clamped: none writes empty series but whole scalars; more than recorded writes the record's.
    const std::vector<std::string> none = ProfileXmlLines(*doc, -3);
    // A count of -3 is taken as 0. Indexes are positions in the full list: 5 is the number of
    // samplings, 27 the first sensor's series, 36 the flags.
    EXPECT_EQ(none[5], "<Number_of_samplings>0</Number_of_samplings>");
    EXPECT_EQ(none[36], "<Flags></Flags>");
    EXPECT_EQ(none[27],
              "<Values_of_the_samplings_of_sensor_pressure_in_bottles></"
              "Values_of_the_samplings_of_sensor_pressure_in_bottles>");
    EXPECT_EQ(none[54], lines[54]);
    // Three recorded and 400 asked for: the record's number wins.
    doc->Record.Number_of_samplings = 3;
    EXPECT_EQ(ProfileXmlLines(*doc, 400)[5], "<Number_of_samplings>3</Number_of_samplings>");
}

TEST_F(ProfileXml, PositionTextsAreNormalised) {
    // The degree, minute and second marks each become one space, so the length stays the same.
    // Letters in those places are kept. A text in another layout, or an empty one, is replaced
    // whole by the neutral position.
    struct Case {
        const char* given;
        const char* written;
    } cases[] = {
        {"Lat44* 6' 0.00\"N-Lon  9*49' 0.00\"E", "Lat44  6  0.00 N-Lon  9 49  0.00 E"},
        {"Lat44x 6y 0.00zN-Lon  9x49y 0.00zE", "Lat44x 6y 0.00zN-Lon  9x49y 0.00zE"},
        {"N 44 06.000 E 009 49.000", NeutralPositionText},
        {"", NeutralPositionText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlPositionText(c.given), c.written) << c.given;
}

TEST_F(ProfileXml, AnXmlParserReadsTheEscapedUtf8Document) {
    GfsRecord r = gfsfixtures::AirSquareDive();
    // Holds what needs care in XML: an accented letter, the three characters that must be escaped,
    // and a control character. XML 1.0 forbids \x01 even in escaped form, so it is expected as a
    // space.
    std::strcpy(r.Name_of_the_gas_mixture, "Très <ricca> & O2\x01");
    Use(r);
    const std::vector<std::string> lines = ProfileXmlLines(*doc, r.Number_of_samplings);
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[38], "<Name_of_the_gas_mixture>Très &lt;ricca&gt; &amp; O2 </Name_of_the_gas_mixture>");
    const std::string bytes = ProfileXmlBytes(lines);
    EXPECT_NE(bytes.find("Tr\xC3\xA8s"), std::string::npos) << "the accented letter as UTF-8";
    // Thirteen characters are the eleven of the closing tag and a carriage return with line feed,
    // so the last line is ended like the others.
    EXPECT_EQ(bytes.substr(bytes.size() - 13), "</dataroot>\r\n");

    QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<int>(bytes.size())));
    std::vector<std::string> names;
    std::string mixture, count;
    // The call returns false at an end tag as well as on an error. Skipping past the two
    // containers steps into them, and readElementText uses up each field with its end tag, so the
    // next call finds the following field. The loop ends at the closing ZeviVaz.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"dataroot" || xml.name() == u"ZeviVaz")
            continue;
        const std::string name = xml.name().toString().toStdString();
        const std::string text = xml.readElementText().toStdString();
        names.push_back(name);
        if (name == "Name_of_the_gas_mixture")
            mixture = text;
        if (name == "Number_of_samplings")
            count = text;
    }
    // A broken document would end the loop just as the closing tag does, so the error is asked for
    // separately, together with the number of fields read.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(names.size(), 67u);
    // The parser has turned the escapes back into the plain characters; the space at the end is
    // what became of the control character.
    EXPECT_EQ(mixture, "Tr\xC3\xA8s <ricca> & O2 ");
    EXPECT_EQ(count, std::to_string(r.Number_of_samplings));
}

TEST_F(ProfileXml, TheExportWritesOnlyWhereAndWhenItMay) {
    Use(gfsfixtures::AirSquareDive());
    const std::string gfs = documentsDir + "/Dive.gfs";
    const std::string xml = documentsDir + "/Dive.xml";
    // References into the shared state: an option switched on below holds for the exports that
    // follow, and the remembered name is read again after each call.
    shared::OptionFlags& options = shared::State().OptionFlags;
    std::string& xmlName = shared::State().CurrentFileSlots.ProfileXmlName;

    // Without a profile path there is no name to derive, and the remembered XML name stays empty.
    ExportProfileXml(*doc, "", 10);
    EXPECT_TRUE(xmlName.empty());
    // The name is derived and remembered even with the option off; the option decides about the
    // file alone.
    ExportProfileXml(*doc, gfs, 10);
    EXPECT_EQ(xmlName, xml);
    EXPECT_FALSE(vcl::FileExists(xml)) << "the option is off";

    options.XmlOfAllDives = true;
    ExportProfileXml(*doc, gfs, 10);
    EXPECT_EQ(ReadText(xml), ProfileXmlBytes(ProfileXmlLines(*doc, 10)));
    // The option is on by now, so it is the folder that keeps the file from being written. The
    // name is remembered all the same.
    ExportProfileXml(*doc, Scratch("Elsewhere.gfs"), 10);
    EXPECT_EQ(xmlName, Scratch("Elsewhere.xml"));
    EXPECT_FALSE(vcl::FileExists(Scratch("Elsewhere.xml"))) << "outside the folders the program may write";

    // A folder in the file's place: the failure is told.
    std::filesystem::create_directory(documentsDir + "/Blocked.xml");
    {
        // Lives in its own block, so it counts the findings of this one export. A folder named
        // Blocked.xml makes opening that file for writing fail.
        CollectedFindings found;
        ExportProfileXml(*doc, documentsDir + "/Blocked.gfs", 10);
        ASSERT_EQ(found.Findings().size(), 1u);
        EXPECT_EQ(found.Findings()[0].Text.En, "Not possible to carry out the writing of file xml.");
    }

    // During a dive-set run: no document, the intermediate step's profile goes, a listed one stays.
    profile::ProfileState& state = profile::State();
    // From here the exports count as steps of a dive-set run. The list entry and its count are set
    // together, since the count tells how much of the list holds.
    state.SeriesFiles.SeriesStateText = documentsDir + "/Next.gfs";
    state.Requests.ReopenList[0] = documentsDir + "/Listed.gfs";
    state.Requests.ReopenCount = 1;
    // The content does not matter: the export works from the document in memory, and these files
    // are there to be kept or deleted.
    for (const char* name : {"/Listed.gfs", "/Step.gfs"})
        WriteText(documentsDir + name, "x");
    ExportProfileXml(*doc, documentsDir + "/Listed.gfs", 10);
    ExportProfileXml(*doc, documentsDir + "/Step.gfs", 10);
    EXPECT_TRUE(vcl::FileExists(documentsDir + "/Listed.gfs"));
    EXPECT_FALSE(vcl::FileExists(documentsDir + "/Step.gfs"));
    // The XML option is still on, so the missing document is due to the run and not to the option.
    EXPECT_FALSE(vcl::FileExists(documentsDir + "/Listed.xml"));
}

TEST_F(ProfileXml, TheStateIsSavedOnlyWhenTheCompanionIsMissing) {
    const std::string gfs = documentsDir + "/Dive.gfs";
    // A real profile is needed here, because the document below is opened from it and not filled
    // by Use.
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::AirSquareDive(), gfs));
    auto computed = std::make_unique<Immersione>(gfs);
    ProfileMainMembers& main = profile::State().Main;
    // Set before both exports and left alone by the test, so the companion text file is the one
    // thing it changes between the two calls.
    main.SaturationChainPending = 1;
    WriteText(documentsDir + "/Dive.txt", "companion");
    ExportProfileXml(*computed, gfs, computed->Record.Number_of_samplings);
    EXPECT_TRUE(main.ChainedStateFile.empty());
    // The same export again, now without Dive.txt beside the profile: this time the state file
    // must be named in the main state and exist on disk.
    std::filesystem::remove(documentsDir + "/Dive.txt");
    ExportProfileXml(*computed, gfs, computed->Record.Number_of_samplings);
    EXPECT_FALSE(main.ChainedStateFile.empty());
    EXPECT_TRUE(vcl::FileExists(main.ChainedStateFile));
}
