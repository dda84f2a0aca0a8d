/*
 * Checks the XML copy that the DL7 reader makes of a file: when it is written, where it goes, what
 * its lines say and in what order. A read leaves the document as a list of lines in the import,
 * and most tests examine that list; others read the saved file to check encoding, access rights
 * and replacement. The set-up turns on the switches the copy depends on, and each test then varies
 * the file name, the folder or the text. A copy that cannot be saved ends in a finding, while the
 * dives themselves stay imported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Dl7Fixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/SysUtils.h"

using namespace dl7test;
using namespace common;

class KelDL7Xml : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        // Sample values are expected with a point below, so the separator is fixed here and does
        // not depend on the machine's locale.
        vcl::SetDecimalSeparator('.');
        // Diagnostic mode and the translation option are both needed for a document; with either
        // one off the tests below would find none.
        shared::State().DiagnosticMode = true;
        dl7::State().ReaderTables.TranslateDl7ToXml = true;
    }
    // Compares whole lines, not parts of them, so a line has to match down to its padding and its
    // closing tag.
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The folder belongs to the test's own user directory and does not depend on where the DL7
    // file lies.
    std::string XmlFolder() const { return userDir + "/drive-c/Cartella Xml/"; }
};

TEST_F(KelDL7Xml, WrittenOnlyInDiagnosticModeWithTheOptionOutsideTheFormsWorkflow) {
    auto& tables = dl7::State().ReaderTables;
    struct Case {
        // The document is written for one combination only: both switches on and no forms workflow
        // running. The other three cases each change one of these conditions.
        bool diagnostic, translate, workflow, written;
    } cases[] = {
        {true, true, false, true}, {false, true, false, false}, {true, false, false, false}, {true, true, true, false}};
    const std::string name = Scratch("dives.zxu");
    for (const Case& c : cases) {
        // The first case leaves a document behind; without this removal the later cases would find
        // it and look as if they had written one.
        std::filesystem::remove(vcl::NativePath(XmlFolder() + "dives.xml"));
        shared::State().DiagnosticMode = c.diagnostic;
        tables.TranslateDl7ToXml = c.translate;
        tables.FormsWorkflowRunning = c.workflow;
        Read r(Headers() + Dive(Sample("0.00", "0")), name);
        EXPECT_EQ(vcl::FileExists(XmlFolder() + "dives.xml"), c.written) << c.diagnostic << c.translate << c.workflow;
        // An empty name is how the import tells that no document was made.
        EXPECT_EQ(r->XmlFileName, c.written ? XmlFolder() + "dives.xml" : "");
        EXPECT_TRUE(r.findings.empty());
    }
}

TEST_F(KelDL7Xml, TheDocumentHoldsTheHeaderBlocksAndEachDive) {
    // A language other than the one of the set-up, so that the check after the read shows whether
    // the reader puts back what it may have switched while writing.
    shared::State().Language.LanguageIndex = 0;
    Read r(Headers("MSWG", "C", "bar", "L", "PLGw02^A&B") + "ZPD|x|||||||||1\nZAR{note <1>}\n" +
               Dive(Sample("0.00", "0", "1.21", "20", "200") + Sample("0.17", "5")),
           Scratch("ABC.zxu"));
    EXPECT_EQ(shared::State().Language.LanguageIndex, 0);
    const auto& x = r->XmlDocument;
    // Guards the fixed indexes below, which would run past the end of a short document.
    ASSERT_GT(x.size(), 10u);
    EXPECT_EQ(x[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    // The identifier is the DL7 file's name without folder and extension.
    EXPECT_EQ(x[3], "<EventID>ABC</EventID>");
    EXPECT_EQ(x[4], "<EventType>StartOfSequenceOfDives</EventType>");
    EXPECT_TRUE(Has(x, "<UniversalID>A&amp;B</UniversalID>"));
    EXPECT_TRUE(Has(x, "<DiverSex>F</DiverSex>"));
    // In this text the angle brackets are replaced by words, unlike the recording computer's name,
    // where they become entities.
    EXPECT_TRUE(Has(x, "<ApplicationReserved>note meno di 1piu' di </ApplicationReserved>"));
    EXPECT_TRUE(Has(x, "<FlagSeaSiknessToday></FlagSeaSiknessToday>"));
    // The file gives no zone, so +0000 is added; a time that brings its own zone is left as it is.
    EXPECT_TRUE(Has(x, "<LeaveSurface>20160201100000+0000</LeaveSurface>"));
    // The trailer says 20 and the headers name MSWG as the unit, which makes 20,51. Under the
    // default headers of the segment order test the same 20 stays 20.
    EXPECT_TRUE(Has(x, "<MaximumDepth>  20,51</MaximumDepth>"));
    // A sample is one list entry: the source line as it was read, then its values one by one.
    // Fields without a value still get their element, left empty.
    EXPECT_TRUE(Has(x,
                    "<SampleKelDL7String>|0.00|0|1.21|||||20||200||||||</SampleKelDL7String><Time>     0.00</Time>"
                    "<Depth>   0.00</Depth><GasSwitch> 1.21</GasSwitch><Temperature> 20.00</Temperature>"
                    "<MainPressure>200.00</MainPressure><DiluentPressure></DiluentPressure>"
                    "<MainVolume></MainVolume>"));
    EXPECT_EQ(std::count(x.begin(), x.end(), "<Sample>"), 2);
    EXPECT_EQ(std::count(x.begin(), x.end(), "<Dive>"), 1);
    EXPECT_EQ(x[x.size() - 2], "</Event>");
    EXPECT_EQ(x.back(), "</dataroot>");

    // Saved as the UTF-8 it declares, with CRLF line ends, readable by the user alone.
    std::string bytes;
    ASSERT_TRUE(vcl::ReadFileBytes(XmlFolder() + "ABC.xml", bytes));
    // The declaration is 39 characters long and CR and LF make 41, so the comparison covers the
    // first line end too.
    EXPECT_EQ(bytes.compare(0, 41, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"), 0);
    // The mask takes in the permission bits of owner, group and others, so a single bit beyond the
    // owner's reading and writing fails the test.
    EXPECT_EQ(
        std::filesystem::status(vcl::NativePath(XmlFolder() + "ABC.xml")).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(KelDL7Xml, HeldValuesAreEscapedAndConvertedToUtf8) {
    Read r("ZRH|^~\\&{}|Caf\xE9 <1>|x\x01y'\"|\n" + Dive(Sample("0.00", "0")), Scratch("u.zxu"));
    // In memory the text keeps its single byte E9 for the accented letter; the conversion to the
    // two bytes C3 A9 shows in the saved file. The control character of the serial number becomes
    // a blank, as XML 1.0 does not admit it.
    EXPECT_TRUE(Has(r->XmlDocument, "<RecordingDiveComputer>Caf\xE9 &lt;1&gt;</RecordingDiveComputer>"));
    EXPECT_TRUE(
        Has(r->XmlDocument, "<RecordingDiveComputerSerialNumber>x y&apos;&quot;</RecordingDiveComputerSerialNumber>"));
    std::string bytes;
    ASSERT_TRUE(vcl::ReadFileBytes(XmlFolder() + "u.xml", bytes));
    EXPECT_NE(bytes.find("<RecordingDiveComputer>Caf\xC3\xA9 &lt;1&gt;</RecordingDiveComputer>"), std::string::npos);
}

TEST_F(KelDL7Xml, EachSampleLineIsPairedWithItsOwnSample) {
    // The gap before 0.50 is closed by two fillers; the XML still has one sample per line, each with its time.
    Read r(Headers() + Dive(Sample("0.00", "0") + Sample("0.50", "3") + Sample("0.67", "4")), Scratch("f.zxu"));
    const auto& x = r->XmlDocument;
    EXPECT_EQ(std::count(x.begin(), x.end(), "<Sample>"), 3);
    // Matching lines to samples by plain position would give the second line the first filler's
    // time instead of 0.50 and its depth of 3.
    EXPECT_TRUE(Has(x,
                    "<SampleKelDL7String>|0.50|3||||||||||||||</SampleKelDL7String><Time>     0.50</Time>"
                    "<Depth>   3.00</Depth><GasSwitch></GasSwitch><Temperature></Temperature>"
                    "<MainPressure></MainPressure><DiluentPressure></DiluentPressure><MainVolume></MainVolume>"));

    // No complete dive (its block is never closed): the header blocks only.
    Read none(Headers() + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\n" + Sample("0.00", "0"), Scratch("n.zxu"));
    // The sample of the open block is dropped along with its dive, yet the document is still
    // closed properly.
    EXPECT_EQ(std::count(none->XmlDocument.begin(), none->XmlDocument.end(), "<Dive>"), 0);
    EXPECT_EQ(none->XmlDocument.back(), "</dataroot>");
}

TEST_F(KelDL7Xml, DataCollectionFilesGoToTheXmlFolderAndNeverReplaceADocument) {
    const std::string text = Headers() + Dive(Sample("0.00", "0"));
    // The capital C counts: a DL7 file in a folder called Cartella is one whose document must not
    // be overwritten.
    const std::string dl7 = Scratch("Cartella/ABC.zxl");
    Read first(text, dl7);
    EXPECT_EQ(first->XmlFileName, XmlFolder() + "ABC.xml");
    EXPECT_TRUE(first.findings.empty());

    // Puts a recognisable text in place of the real document, so that a replacement could not go
    // unnoticed.
    vcl::WriteFileAtomic(XmlFolder() + "ABC.xml", "kept");
    Read again(text, dl7);
    EXPECT_EQ(again.findings, std::vector<std::string>{"Il file \"ABC.xml\" esiste gi\xE0.\n\nNon essendo ancora stato "
                                                       "archiviato \xE8 possibile comunque cancellarlo manualmente."});
    EXPECT_EQ(ReadText(XmlFolder() + "ABC.xml"), "kept");

    // A document of the same name in the archive changes the message: the first one says that
    // deleting by hand is possible, this one that an archived file cannot be replaced.
    vcl::WriteFileAtomic(XmlFolder() + "Archivio/ABC.xml", "archived");
    Read archived(text, dl7);
    EXPECT_EQ(archived.findings,
              std::vector<std::string>{"Il file \"ABC.xml\" esiste gi\xE0.\n\nNon \xE8 possibile sostituire un file "
                                       "gi\xE0 archiviato e quindi gi\xE0 importato nel database."});
    // The refusal concerns the document alone; the dive is imported as usual.
    EXPECT_EQ(archived->DiveCount, 1);

    // Any other folder, "cartella" in lower case included: the document is replaced, and never written beside
    // the DL7 file.
    Read other(text, Scratch("cartella/ABC.zxu"));
    EXPECT_EQ(other->XmlFileName, XmlFolder() + "ABC.xml");
    EXPECT_NE(ReadText(XmlFolder() + "ABC.xml"), "kept");
    EXPECT_FALSE(vcl::FileExists(Scratch("cartella/ABC.xml")));
    EXPECT_TRUE(other.findings.empty());
}

TEST_F(KelDL7Xml, AFailedWriteIsReportedAndTheReadStands) {
    // A regular file where the XML folder should be.
    std::filesystem::create_directories(vcl::NativePath(userDir + "/drive-c"));
    // With a file of that name in the way the folder cannot be created, so saving fails whatever
    // rights the test runs with.
    vcl::WriteFileAtomic(userDir + "/drive-c/Cartella Xml", "not a folder");
    Read r(Headers() + Dive(Sample("0.00", "0")), Scratch("Cartella/ABC.zxl"));
    // The count comes first because the only element is read right after it.
    ASSERT_EQ(r.findings.size(), 1u);
    EXPECT_EQ(r.findings[0], "The XML copy of the DL7 file could not be written: " + XmlFolder() + "ABC.xml");
    EXPECT_EQ(r->DiveCount, 1);
    // Cleared after the failure, so that nobody goes looking for a document that does not exist.
    EXPECT_EQ(r->XmlFileName, "");
}

TEST_F(KelDL7Xml, DiverBlocksAreCleanedAndTheSexCodeBecomesALetter) {
    struct Case {
        const char* code;
        const char* line;  // empty: no sex line at all
    } cases[] = {{"1", "<DiverSex>F</DiverSex>"},
                 {"2", "<DiverSex>M</DiverSex>"},
                 {"0", "<DiverSex></DiverSex>"},
                 {"", "<DiverSex></DiverSex>"},
                 {"M", ""}};
    shared::State().Language.LanguageIndex = 0;
    for (const Case& c : cases) {
        // The code stands in the tenth field of ZPD, five bars after the name in the fifth. The
        // file name contains the code, so each case has a document of its own.
        Read r(std::string("ZPD|||||Rossi&Bianchi^3/10|||||") + c.code + "\nZPA||||a@b.it\n",
               Scratch(std::string("sex") + c.code + ".zxu"));
        const auto& x = r->XmlDocument;
        // Counts by the start of the line, so a sex element with an unexpected value is caught as
        // well, also in the case that wants none.
        EXPECT_EQ(std::count_if(x.begin(), x.end(), [](const std::string& l) { return l.find("<DiverSex>") == 0; }),
                  *c.line ? 1 : 0)
            << c.code;
        if (*c.line) {
            EXPECT_TRUE(Has(x, c.line)) << c.code;
        }
        // Free texts of the diver are cleaned, in English whatever the user's language.
        EXPECT_TRUE(Has(x, "<DiverNameFamilyName>RossieBianchi</DiverNameFamilyName>"));
        EXPECT_TRUE(Has(x, "<DiverNameGivenName>from 3 to 10</DiverNameGivenName>"));
        EXPECT_TRUE(Has(x, "<DiverEmailAddress>a&#x40;b.it</DiverEmailAddress>"));
        EXPECT_TRUE(Has(x, "<FlagNothingToday></FlagNothingToday>"));
        EXPECT_EQ(shared::State().Language.LanguageIndex, 0);
    }
}

// The blocks of the file header and of the anamnesis name their texts in the segments' order, each once.
TEST_F(KelDL7Xml, HeaderBlocksFollowTheSegmentsOrder) {
    Read r(
        "FSH|^~\\&{}|N^U^T|M^P|20160201123000+0100^S|five|\n"
        "ADA|b|o|20160201|p1^t1^d1|p2^t2^d2|||||||||||||||||p19^t19^d19|m1|\n",
        Scratch("order.zxu"));
    const auto& x = r->XmlDocument;
    const auto fsh = std::find(x.begin(), x.end(), "<FSH>");
    ASSERT_NE(fsh, x.end());
    // Eleven lines from the opening tag to the closing one. The text five of the segment's fifth
    // field does not appear; the event identifier from the file name stands last instead.
    EXPECT_EQ(
        std::vector<std::string>(fsh, fsh + 11),
        (std::vector<std::string>{
            "<FSH>", "<NamespaceID>N</NamespaceID>", "<UniversalID>U</UniversalID>",
            "<UniversalIDtype>T</UniversalIDtype>", "<Messagetype>M</Messagetype>", "<ProcessingID>P</ProcessingID>",
            "<FileCreationDateTime>20160201123000+0100</FileCreationDateTime>", "<TimeZone>+0100</TimeZone>",
            "<DegreeOfPrecision>S</DegreeOfPrecision>", "<EventID>order</EventID>", "</FSH>"}));
    const auto ada = std::find(x.begin(), x.end(), "<ADA>");
    ASSERT_NE(ada, x.end());
    // Three texts, then today's mark and the date of each of the nineteen conditions; no past mark, no medication.
    ASSERT_EQ(std::find(ada, x.end(), "</ADA>") - ada, 1 + 3 + 2 * 19 + 1);
    // The marks p1 and p2 are missing on purpose: of the three components just today's mark and
    // the date are written.
    EXPECT_EQ(std::vector<std::string>(ada, ada + 8),
              (std::vector<std::string>{
                  "<ADA>", "<BaseID>b</BaseID>", "<OperatorID>o</OperatorID>",
                  "<DiverAnamnesisModification>20160201</DiverAnamnesisModification>",
                  "<FlagNothingToday>t1</FlagNothingToday>", "<DateNothingInPast>d1</DateNothingInPast>",
                  "<FlagAllergyToday>t2</FlagAllergyToday>", "<DateAllergyInPast>d2</DateAllergyInPast>"}));
    // The tag is at 0 and three texts follow, so condition k, counted from 0, has its mark at 4 +
    // 2k and its date at 5 + 2k. For the nineteenth, k is 18, which gives 40 and 41.
    EXPECT_EQ(ada[3 + 2 * 19 - 1], "<FlagOtherToday>t19</FlagOtherToday>");
    EXPECT_EQ(ada[3 + 2 * 19], "<DateOtherInPast>d19</DateOtherInPast>");
}

TEST_F(KelDL7Xml, DiveHeaderAndTrailerBlocksFollowTheSegmentsOrder) {
    // Sequence numbers differ between header (1, 2) and trailer (3, 4), so a mix-up of the two
    // blocks would show. The empty sample block is enough to make the dive complete.
    Read r(Headers() + "ZDH|1|2|I|Q10S|20160201100000|22|12|FO2|g|0.5|\nZDP{\nZDP}\nZDT|3|4|20|20160201103000|18|50|\n",
           Scratch("zdh.zxu"));
    const auto& x = r->XmlDocument;
    const auto zdh = std::find(x.begin(), x.end(), "<ZDH>");
    ASSERT_NE(zdh, x.end());
    EXPECT_EQ(
        std::vector<std::string>(zdh + 1, zdh + 11),
        (std::vector<std::string>{
            "<DiveHeaderExportSequence>1</DiveHeaderExportSequence>",
            "<DiveHeaderInternalDiveSequence>2</DiveHeaderInternalDiveSequence>", "<RecordType>I</RecordType>",
            "<RecordingInterval>Q10S</RecordingInterval>", "<LeaveSurface>20160201100000+0000</LeaveSurface>",
            "<AirTemperature>22</AirTemperature>", "<TankVolume>12</TankVolume>", "<O2Mode>FO2</O2Mode>",
            "<RebreatherDiluentGas>g</RebreatherDiluentGas>", "<AltitudeOfTheDiveSite>0.5</AltitudeOfTheDiveSite>"}));
    const auto zdt = std::find(x.begin(), x.end(), "<ZDT>");
    ASSERT_NE(zdt, x.end());
    EXPECT_EQ(
        std::vector<std::string>(zdt + 1, zdt + 7),
        (std::vector<std::string>{"<DiveTrailerExportSequence>3</DiveTrailerExportSequence>",
                                  "<DiveTrailerInternalDiveSequence>4</DiveTrailerInternalDiveSequence>",
                                  "<MaximumDepth>20</MaximumDepth>", "<ReachSurface>20160201103000+0000</ReachSurface>",
                                  "<MinWaterTemperature>18</MinWaterTemperature>", "<PressureDrop>50</PressureDrop>"}));
}

TEST_F(KelDL7Xml, TimestampsWithAZoneStayAndAtMost3600SamplesAreWritten) {
    std::string samples;
    // Ten-second steps written as minutes and hundredths: n = 7 gives 1 and 100 / 6 = 16, so 1.16.
    // Four thousand of them exceed the limit by 400.
    for (int n = 0; n < 4000; ++n)
        samples += Sample(vcl::Sprintf("%d.%02d", n / 6, n % 6 * 100 / 6), "5");
    Read r(Headers() + Dive(samples, "20160201100000+0100", "20160201120000-0200"), Scratch("long.zxu"));
    const auto& x = r->XmlDocument;
    EXPECT_EQ(std::count(x.begin(), x.end(), "<Sample>"), 3600);
    // The time already has a zone, so no +0000 may follow it.
    EXPECT_TRUE(Has(x, "<LeaveSurface>20160201100000+0100</LeaveSurface>"));
    EXPECT_TRUE(Has(x, "<ReachSurface>20160201120000-0200</ReachSurface>"));
}
