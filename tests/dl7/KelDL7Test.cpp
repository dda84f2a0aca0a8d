/*
 * Feeds DL7 text, put together in memory by fixture helpers, through the reader and checks what it
 * stores: dives with their sample channels, the file header, the diver's data and the findings
 * reported on the way. Reading is finished once a Read object is constructed, so hooks and shared
 * tables have to be prepared before it and results are examined after it. Results are reached
 * through the arrow for the import as a whole, through dive() with a zero-based slot, and through
 * the list of findings. Many expectations depend on positions and counts, such as the limit of 50
 * dives and the spare slot behind them.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include "Dl7Fixtures.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/KelDL7.h"
#include "support/fixture.h"

using namespace dl7test;
using namespace common;

class KelDL7Read : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // Set after the base set-up, so that nothing done there can replace the language chosen
        // for these tests.
        shared::State().Language.LanguageIndex = 1;
    }
};

// Sample takes time, depth, gas, temperature and main pressure in that order, and arguments left
// off give empty fields. Dive wraps the samples in header, block and trailer, from 10:00 to 10:30
// on 1 February 2016 when no times are passed.
TEST_F(KelDL7Read, TwoDiveFileReadsWithItsProfile) {
    Read r(Headers() + Dive(Sample("0.00", "0", "1.21") + Sample("0.17", "5") + Sample("0.33", "10")) +
           Dive(Sample("0.00", "0") + Sample("0.17", "3"), "20160201120000", "20160201123000"));
    EXPECT_TRUE(r.findings.empty());
    EXPECT_TRUE(r->Valid);
    EXPECT_EQ(r->DiveCount, 2);
    EXPECT_EQ(r->Level, "1");
    EXPECT_EQ(r.dive(0).LastSampleIndex, 2);
    // Channels are texts of fixed-width columns, nine characters for a time and seven for a depth,
    // so the leading blanks are part of what is checked. Times keep a point while depths are
    // written with a comma.
    EXPECT_EQ(r.dive(0).Channels.Time, "     0.00     0.17     0.33");
    EXPECT_EQ(r.dive(0).Channels.Depth, "   0,00   5,00  10,00");
    // Four values stand for three samples: the one in front, then 1.21 itself, then 1.21 carried
    // on for the two samples whose gas field is empty.
    EXPECT_EQ(r.dive(0).Channels.GasSwitch, " 1.210000 1.210000 1.210000 1.210000");  // first value put in front
    // Comes from the trailer and is not worked out from the samples, whose deepest is 10.
    EXPECT_EQ(r.dive(0).MaximumDepth, "20");
    // 10:00 to 10:30 gives 1800 seconds even though the samples stop at 0.33 minutes: the times of
    // header and trailer decide.
    EXPECT_DOUBLE_EQ(r.dive(0).DiveDurationSeconds, 1800);
    // From surfacing at 10:30 to the next start at 12:00 there are 90 minutes, that is 5400
    // seconds.
    EXPECT_DOUBLE_EQ(r.dive(1).SurfaceIntervalSeconds, 5400);
    EXPECT_EQ(r.dive(1).LastSampleIndex, 1);
    EXPECT_FALSE(r->DiveOrderWrong || r->DiveOverlap || r->ProfileProblem || r->IntervalMismatch);
}

TEST_F(KelDL7Read, CrOnlyLinesAnEmptyProfileAndATransmitterDropout) {
    // Bare CR line ends, as the standard writes them; a dive without samples; a pressure missing mid-dive.
    std::string text = Headers() + Dive("") +
                       Dive(Sample("0.00", "1", "1.21", "", "200") + Sample("0.17", "5", "", "", "") +
                                Sample("0.33", "8", "", "", "196"),
                            "20160201120000", "20160201123000");
    std::replace(text.begin(), text.end(), '\n', '\r');
    int steps = 0;
    // Has to be in place before the Read below, which does its work while it is constructed. The
    // lambda refers to the local counter, so it may run only as long as this test does.
    dl7::State().ReaderTables.StepProgressBar = [&steps] { ++steps; };
    Read r(text);
    // One step for each line of the text, whatever the line holds, so a bar sized by the line
    // count ends exactly full.
    EXPECT_EQ(steps, r.lines.Count());
    EXPECT_EQ(r->DiveCount, 2);
    // The index is the number of samples less one, hence -1 when there are none; code that loops
    // up to and including it then does nothing.
    EXPECT_EQ(r.dive(0).LastSampleIndex, -1);
    EXPECT_EQ(r.dive(0).Channels.Time, "");
    // The dive without samples must not pass for a profile of equal depths.
    EXPECT_FALSE(r->ManyEqualDepths);
    EXPECT_EQ(r.dive(1).LastSampleIndex, 2);
    // The missing reading repeats the 200 before it. With the first reading put in front, three
    // samples give 200, 200, 200 and 196.
    EXPECT_EQ(r.dive(1).Channels.MainPressure, " 200,0 200,0 200,0 196,0");
    // Taken as zero, the gap would make the following 196 look like a rise in pressure.
    EXPECT_FALSE(r->TankPressureRiseFound);
    EXPECT_TRUE(r.findings.empty());
}

TEST_F(KelDL7Read, LevelFollowsTheExtensionWhateverItsCase) {
    // Extension zxu gives level 1 and zxl level 3; another extension, or none, gives 2. The text
    // is empty in these cases, so the level cannot come from the contents.
    struct Case {
        const char* name;
        const char* level;
    } cases[] = {{"a.ZXU", "1"}, {"a.zxl", "3"}, {"a.txt", "2"}, {"a", "2"}};
    for (const Case& c : cases) {
        Read r("", c.name);
        EXPECT_EQ(r->Level, c.level) << c.name;
    }
}

TEST_F(KelDL7Read, HowManyDivesCount) {
    const std::string dive = Dive(Sample("0.00", "0"));
    std::string fifty, fiftyOne;
    for (int n = 0; n < 50; ++n)
        fifty += dive;
    // The surplus dive differs from the fifty in year, depth and trailer (2017, 7 and 99 against
    // 2016, 0 and 20), so that a value landing in the wrong slot can be recognised.
    fiftyOne = fifty + "ZDH|1|1|I|Q10S|20170101000000||12|||\nZDP{\n" + Sample("0.00", "7") +
               "ZDP}\nZDT|1|1|99|20170101010000||1|\n";

    // Validity depends on having lines at all, not on having dives: a text of no lines is invalid,
    // while two blank lines are valid with a count of 0. Exactly fifty dives is still within the
    // limit.
    struct Case {
        const char* what;
        std::string text;
        int count;
        bool valid, tooMany;
    } cases[] = {
        {"empty", "", 0, false, false},
        {"empty lines", "\n\n", 0, true, false},
        {"headers only", Headers(), 0, true, false},
        // The dive of a file that ends with its block is counted all the same.
        {"last line ZDP}", Headers() + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\n" + Sample("0.00", "0") + "ZDP}", 1, true,
         false},
        {"fifty", Headers() + fifty, 50, true, false},
        {"fifty-one", Headers() + fiftyOne, 50, true, true},
    };
    for (const Case& c : cases) {
        Read r(c.text);
        EXPECT_EQ(r->DiveCount, c.count) << c.what;
        EXPECT_EQ(r->Valid, c.valid) << c.what;
        EXPECT_EQ(r->TooManyDives, c.tooMany) << c.what;
    }
    // The surplus dive's header and samples go to slot 50; its trailer is not kept.
    Read r(Headers() + fiftyOne);
    // Slots count from zero, so 0 to 49 hold the fifty dives that count and 50 is the spare one.
    EXPECT_EQ(r.dive(50).LeaveSurface, "20170101000000");
    EXPECT_EQ(r.dive(50).Channels.Depth, "   7,00");
    // The surplus trailer must not fall back on the last counted dive either: slot 49 keeps its
    // own 20 instead of taking the 99.
    EXPECT_EQ(r.dive(49).MaximumDepth, "20");
    EXPECT_EQ(r.dive(50).MaximumDepth, "");
}

TEST_F(KelDL7Read, EachSurplusDiveTakesTheSpareSlotOverTheOneBefore) {
    // Fifty ordinary dives fill slots 0 to 49 first, so that the three added below compete for
    // slot 50.
    std::string text = Headers();
    for (int n = 0; n < 50; ++n)
        text += Dive(Sample("0.00", "0"));
    // Three surplus dives, each with two samples and equal depths.
    for (const char* depth : {"7", "8", "9"})
        text += "ZDH|1|1|I|Q10S|20170101000000||12|||\nZDP{\n" + Sample("0.00", depth, "", "15", "200") +
                Sample("0.17", depth, "", "15", "199") + "ZDP}\nZDT|1|1|99|20170101010000||1|\n";
    Read r(text);
    EXPECT_EQ(r->DiveCount, 50);
    EXPECT_TRUE(r->TooManyDives);
    // Only the last surplus dive's samples are in the slot (they used to follow those of every surplus dive).
    EXPECT_EQ(r.dive(50).Channels.Depth, "   9,00   9,00");
    EXPECT_EQ(r.dive(50).Channels.Time, "     0.00     0.17");
    EXPECT_EQ(r.dive(50).Channels.MainPressure, " 200,0 200,0 199,0");  // its first reading in front
    // Two samples give index 1 although the pressure text holds three readings: the one put in
    // front is not a sample.
    EXPECT_EQ(r.dive(50).LastSampleIndex, 1);
    EXPECT_TRUE(r.dive(50).XmlSamples.empty());
}

TEST_F(KelDL7Read, DivesMergedOrLeftOutAreNamedWithTheirLine) {
    const std::string first = "ZDH|1|1|I|Q10S|20160201100000|\n";  // line 3
    const std::string block = "ZDP{\n" + Sample("0.00", "0") + Sample("0.17", "5") + "ZDP}\n";
    const std::string trailer = "ZDT|1|1|20|20160201103000|\n";
    const std::string second = "ZDH|2|2|I|Q10S|20160201120000|\n";
    // An empty secondStart means that the second dive's start is not checked, which also covers
    // the case where that dive exists but its header was not read.
    struct Case {
        const char* what;
        std::string text;
        int count;
        std::vector<std::string> findings;
        std::string secondStart;  // the second dive's start as read, when there is one
    } cases[] = {
        {"a header without a block",
         Headers() + first + trailer + second + block + trailer,
         1,
         {"Line 3: the header ZDH of dive 1 is not followed by a sample block ZDP{: the next header takes its place."},
         ""},
        {"a header without a block at the end",
         Headers() + first + block + trailer + second,
         1,
         {"Line 9: the header ZDH of dive 2 is not followed by a sample block ZDP{: the dive is not imported."},
         ""},
        {"a block left open",
         Headers() + first + "ZDP{\n" + Sample("0.00", "0") + second + block + trailer,
         1,
         {"Line 6: the sample block of dive 1 is not closed by ZDP}: the header ZDH and the samples after it are "
          "merged into it."},
         ""},
        {"a header in lower case",
         Headers() + first + block + trailer + "zdh|2|2|I|Q10S|20160201120000|\n" + block + trailer,
         2,
         {"Line 9 (dive 2): the segment name \"zdh\" is not written in capitals and the segment is not read."},
         ""},
        {"a block end in lower case",
         Headers() + first + "ZDP{\n" + Sample("0.00", "0") + "zdp}\n" + trailer + second + block + trailer,
         1,
         {"Line 6 (dive 1): the segment name \"zdp}\" is not written in capitals and the segment is not read.",
          "Line 8: the sample block of dive 1 is not closed by ZDP}: the header ZDH and the samples after it are "
          "merged "
          "into it."},
         ""},
        {"a trailer in lower case",
         Headers() + first + block + "Zdt|1|1|20|20160201103000|\n" + second + block,
         2,
         {"Line 8 (dive 1): the segment name \"Zdt\" is not written in capitals and the segment is not read.",
          "Line 13: the file ends with the sample block of dive 2, without its trailer ZDT: the dive is imported "
          "without the data of the trailer."},
         "20160201120000"},
        {"a file header segment in lower case",
         "fsh|^~\\&{}|PLGw02^xxxxxx^B|ZXU|20160201123000|\n" + first + block + trailer,
         1,
         {"Line 1: the segment name \"fsh\" is not written in capitals and the segment is not read."},
         ""},
        {"a file ending after ZDP}",
         Headers() + first + block + trailer + second + block,
         2,
         {"Line 13: the file ends with the sample block of dive 2, without its trailer ZDT: the dive is imported "
          "without the data of the trailer."},
         "20160201120000"},
        {"no fault", Headers() + first + block + trailer + second + block + trailer, 2, {}, "20160201120000"},
    };
    for (const Case& c : cases) {
        Read r(c.text);
        EXPECT_EQ(r->DiveCount, c.count) << c.what;
        // Whole lists are compared, so an extra finding, a missing one or a changed order fails as
        // well as a wrong text.
        EXPECT_EQ(r.findings, c.findings) << c.what;
        if (!c.secondStart.empty()) {
            EXPECT_EQ(r.dive(1).LeaveSurface, c.secondStart) << c.what;
        }
    }
}

// The surfacing time has the usual fourteen characters, but the letters in it keep it from being
// read as a time. The fault costs that line alone: reading goes on with the header after it.
TEST_F(KelDL7Read, AFailingLineIsReportedByIndexAndTheNextOneIsRead) {
    // Line 7 (0-based) is the trailer, whose surface time has letters.
    Read r(Headers() + "ZDH|1|1|I|Q10S|20160201100000|\nZDP{\n" + Sample("0.00", "0") + Sample("0.17", "5") +
           "ZDP}\nZDT|1|1|20|2016020110ab00|\nZDH|1|1|I|Q10S|20160201120000|\n");
    // Stops the test here when the list is empty, because its first element is read next.
    ASSERT_FALSE(r.findings.empty());
    EXPECT_EQ(r.findings[0], "Error KelDL7 in line 7");   // then the last header's, which has no samples
    EXPECT_EQ(r.dive(0).ReachSurface, "2016020110ab00");  // stored before the failing step
    // The second header lands in slot 1, so the first dive was closed although its trailer failed.
    EXPECT_EQ(r.dive(1).LeaveSurface, "20160201120000");
}

TEST_F(KelDL7Read, SegmentsBeforeTheFirstDiveEndsAreIgnored) {
    // The stray trailer carries depth 30 and 09:00, which differ from the dive's own 20 and 10:30,
    // so anything left over from it would show.
    Read r(Headers() + "ZDT|1|1|30|20160201090000||\n" + Dive(Sample("0.00", "0")));
    EXPECT_EQ(r.dive(0).MaximumDepth, "20");
    EXPECT_EQ(r.dive(0).ReachSurface, "20160201103000");
    EXPECT_TRUE(r.findings.empty());
}

TEST_F(KelDL7Read, SharedTablesStartEmptyForEveryFile) {
    auto& tables = dl7::State().ReaderTables;
    // Stands for what an earlier file left behind. These tables live in the shared state and
    // outlast a single read, so the reader has to empty them before it starts or one file's tanks
    // would turn up in the next.
    tables.GasSwitchTankVolumes[3][2] = "15";
    tables.Dl7FirstTankEndPressures[4] = 60;
    Read r(Headers() + Dive(Sample("0.00", "0")));
    EXPECT_EQ(tables.GasSwitchTankVolumes[3][2], "");
    EXPECT_EQ(tables.Dl7FirstTankEndPressures[4], 0);
}

// ---- File header and diver ----

TEST_F(KelDL7Read, FileHeaderKeepsItsTextsAndTheZone) {
    Read r(
        "FSH|^~\\&{}|PLGw01^DVSw01^B|ZXL^P|20160201123000+0100xx^S|\n"
        "ZRH|^~\\&{}|Rec|123|MSWG|ThFt|F|PSIA|CF|\nZAR{about | and ^}\n");
    const dl7::Dl7FileHeader& h = r->Header;
    EXPECT_EQ(h.NamespaceID, "PLGw01");
    EXPECT_EQ(h.UniversalID, "DVSw01");
    EXPECT_EQ(h.UniversalIDtype, "B");
    EXPECT_EQ(h.Messagetype, "ZXL");
    EXPECT_EQ(h.ProcessingID, "P");
    // Nineteen characters are kept, fourteen of date and time and five of zone, and the xx behind
    // them is dropped. The zone is also stored by itself.
    EXPECT_EQ(h.FileCreationDateTime, "20160201123000+0100");
    EXPECT_EQ(h.TimeZone, "+0100");
    EXPECT_EQ(h.DegreeOfPrecision, "S");
    EXPECT_EQ(h.FileHeaderField5, "");
    EXPECT_EQ(h.RecordingDiveComputer, "Rec");
    EXPECT_EQ(h.RecordingDiveComputerSerialNumber, "123");
    EXPECT_EQ(h.DepthPressureUnit, "MSWG");
    EXPECT_EQ(h.AltitudeUnit, "ThFt");
    EXPECT_EQ(h.TemperatureUnit, "F");
    EXPECT_EQ(h.TankPressureUnit, "PSIA");
    EXPECT_EQ(h.TankVolumeUnit, "CF");
    // Separators inside the braces are plain text here; splitting the segment into fields would
    // have cut it at the first bar.
    EXPECT_EQ(h.ApplicationReserved, "about | and ^");

    Read fourteen("FSH|^~\\&{}|X|ZXU|20160201123000|five|\nZAR|a|b\n");
    EXPECT_EQ(fourteen->Header.FileCreationDateTime, "20160201123000");
    EXPECT_EQ(fourteen->Header.TimeZone, "");
    EXPECT_EQ(fourteen->Header.FileHeaderField5, "five");
    // Both ZAR results fit one rule: the character after the name and the last one of the line are
    // taken off, braces or not. From ZAR|a|b that leaves a and a bar.
    EXPECT_EQ(fourteen->Header.ApplicationReserved, "a|");
}

TEST_F(KelDL7Read, OwnRecordingsAreNamedByTheirStart) {
    // Three things have to come together: a file name made of date and time, the extension zxl in
    // either case, and a sender that begins with PLG and goes on after it. Each of the last four
    // cases breaks one of them.
    struct Case {
        const char* name;
        const char* sender;
        bool own;
    } cases[] = {{"/d/2016-02-01 12-30-00.zxl", "PLGw01", true},
                 {"/d/2016-02-01 12-30-00.ZXL", "PLGw02", true},
                 {"/d/dive.zxl", "PLGw01", false},
                 {"/d/2016-02-01 12-30-00.zxu", "PLGw01", false},
                 {"/d/2016-02-01 12-30-00.zxl", "SUUa04", false},
                 {"/d/2016-02-01 12-30-00.zxl", "PLG", false}};
    for (const Case& c : cases) {
        Read r(std::string("FSH|^~\\&{}|") + c.sender + "|ZXL|20160201123000|\n", c.name);
        EXPECT_EQ(r->OwnRecording, c.own) << c.name << " " << c.sender;
    }
}

TEST_F(KelDL7Read, DiverSegmentsAndTheSenderGate) {
    // Nearly each component has a text of its own, so that a value read from a neighbouring field
    // or component is noticed.
    const std::string zpd =
        "ZPD|ext^cd^ci^aa^tc|int^2^3^4^5|lic^ag|mem|Rossi^Anna^M^Jr^Dr^PhD|al^al2|mm|19800101|"
        "Roma^RM^IT|1|70^2|170^2|2005|3|r15|r16|r17|r18|1|\n";
    const std::string ada = "ADA|base|op|2016020112000012345678901|1^0^2001|" + std::string("^^|") +
                            "^^|^^|^^|"
                            "|\n";
    // The gate looks at the sender: PLGw01 passes only together with DVSw01, while SUUa04 passes
    // alone. It governs the certification, the body measures and the smoking mark; names,
    // identifiers and sex are read from any sender listed.
    struct Case {
        const char* sender;
        bool gated;
    } cases[] = {{"SUUa04", true}, {"PLGw01^DVSw01", true}, {"PLGw01", false}, {"XYZ", false}};
    for (const Case& c : cases) {
        Read r(std::string("FSH|^~\\&{}|") + c.sender + "|ZXU|\n" + zpd + ada);
        const dl7::Dl7Diver& d = r->Diver;
        EXPECT_EQ(d.DiverExternalIdAssigningAutority, "aa");
        EXPECT_EQ(d.DiverInternalIdID, "int");
        EXPECT_EQ(d.DiverInternalIdIdentifierTypeCode, "5");
        EXPECT_EQ(d.DiverNameDegree, "PhD");
        EXPECT_EQ(d.DiverBirthPlaceCountry, "IT");
        EXPECT_EQ(d.DiverSex, "1");
        EXPECT_EQ(d.DiverCertificationYear, c.gated ? "2005" : "") << c.sender;
        EXPECT_EQ(d.DiverHeightUnit, c.gated ? "2" : "") << c.sender;
        // A smoker by the identification is a past smoker in the anamnesis.
        EXPECT_EQ(d.Conditions[dl7::kSmokingCondition].InPast, c.gated ? "1" : "") << c.sender;
        // Twenty-five digits arrive and the first nineteen are kept.
        EXPECT_EQ(d.DiverAnamnesisModification, "2016020112000012345");
        // The components of a condition are past mark, today's mark and date, so 1^0^2001 is a
        // past condition that no longer holds.
        EXPECT_EQ(d.Conditions[0].InPast, "1");
        EXPECT_EQ(d.Conditions[0].Today, "0");
        EXPECT_EQ(d.Conditions[0].Date, "2001");
    }
    // The anamnesis read before the identification keeps its own smoking mark.
    Read before("FSH|^~\\&{}|SUUa04|ZXU|\n" + ada + zpd);
    // The order of the segments matters: the smoker's mark is carried over when the anamnesis
    // follows the identification, not the other way round.
    EXPECT_EQ(before->Diver.Conditions[dl7::kSmokingCondition].InPast, "");
}

TEST_F(KelDL7Read, DiverAddressAndMedications) {
    std::string ada = "ADA|b|o|d";
    // Fields 4 to 22 are the nineteen conditions, so the index is the field less 4 and field 22
    // ends up at 18.
    for (int f = 4; f <= 22; ++f)
        ada += "|p^t^d" + std::to_string(f);
    // Fields 23 to 37 are the fifteen medications, index 0 to 14. Just the first component is
    // kept, so the ^x is lost.
    for (int f = 23; f <= 37; ++f)
        ada += "|med" + std::to_string(f) + "^x";
    Read r("ZPA|Via Roma 1^^Milano^MI^20100^IT^H^geo|39^02^123^4^any|39^06^456^7^biz|a@b.it|it|IT\n" + ada + "\n");
    const dl7::Dl7Diver& d = r->Diver;
    EXPECT_EQ(d.DiverAddressStreet, "Via Roma 1");
    EXPECT_EQ(d.DiverAddressOtherGeographicDesignation, "geo");
    EXPECT_EQ(d.DiverPhoneNumberHomeAnyText, "any");
    EXPECT_EQ(d.DiverPhoneNumberBusinessAnyText, "biz");
    EXPECT_EQ(d.DiverEmailAddress, "a@b.it");
    EXPECT_EQ(d.DiverCitizenship, "IT");
    EXPECT_EQ(d.Conditions[18].Date, "d22");
    EXPECT_EQ(d.Medications[0], "med23");
    EXPECT_EQ(d.Medications[14], "med37");

    // A later, shorter line empties what it lacks.
    Read again("ZPA|Via Roma 1^^Milano|\nZPA|Corso\n");
    EXPECT_EQ(again->Diver.DiverAddressStreet, "Corso");
    EXPECT_EQ(again->Diver.DiverAddressCity, "");
}
