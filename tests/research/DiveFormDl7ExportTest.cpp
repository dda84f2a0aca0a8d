/*
 * Checks how a filled dive form becomes DL7 segments at the end of the profiles that belong to it.
 * The first group calls the text conversions alone. The second writes small profiles, names them
 * in the diver's DL7 list, runs AppendToDl7Export and compares the resulting lines. The export
 * takes its input from the form's values, its data block, the diver and shared state, so SetUp
 * fills all of these first. The shared first computer file name is used up by the first profile
 * that gets a dive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DayFormFixture.h"
#include "common/SharedState.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "import/profiles/ImportedProfile.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/Modal.h"

using namespace dayform_test;
using namespace common;

namespace {

// The export texts the session export derives from the form's own values.
class DiveFormExportTexts : public PelagorTest {};

// Hours and minutes become minutes with two decimals, padded to eight characters: "01:30" is 60 +
// 30, written as "   90.00". An interval of zero gives empty text, the same as no interval.
TEST_F(DiveFormExportTexts, SurfaceIntervalInWholeMinutes) {
    const std::pair<const char*, const char*> cases[] = {
        {"01:30", "   90.00"}, {"00:45", "   45.00"}, {"00:00", ""}, {"", ""}, {"02:00", "  120.00"}};
    for (const auto& [interval, minutes] : cases)
        EXPECT_EQ(ExportSurfaceTimeMin(interval), minutes) << interval;
}

// Each half of the interval is read by itself, so "xx:10" still counts its 10 minutes.
TEST_F(DiveFormExportTexts, UnreadableIntervalPartIsToldAndCountsAsZero) {
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ExportSurfaceTimeMin("xx:10"), "   10.00");
    ASSERT_FALSE(vcl::modal::Records().empty());
    EXPECT_EQ(vcl::modal::Records().back().text, "La stringa xx non rappresenta un numero intero valido(>x<).\n");
    // Two answers, as both halves of "xx:yy" are unreadable and each brings its own message. Both
    // count as zero, and a zero interval is empty text.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(ExportSurfaceTimeMin("xx:yy"), "");
}

// The change of water lies between 1012 and 1013 millibar: 1012 gives the lighter weight, 1013 and
// 1029 the heavier. The text and the number are not the same value: in each case the text is
// 0.0005 above the number, as 1.0005 is to 1.0, so neither can stand in for the other.
TEST_F(DiveFormExportTexts, PressureSelectsTheWaterSpecificWeight) {
    struct Case {
        const char *millibar, *bar, *water;
        float weight;
    } cases[] = {
        {"1013", "1.0131", "1.02614263343811", 1.0256426F},
        {"1012", "1.0121", "1.0005", 1.0F},
        {"1029", "1.0291", "1.02614263343811", 1.0256426F},
    };
    for (const Case& c : cases) {
        const ExportPressure p = ExportPressureOf(c.millibar);
        EXPECT_EQ(p.AtmosphericPressureBar, c.bar) << c.millibar;
        EXPECT_EQ(p.WaterSpecificWeightKgL, c.water) << c.millibar;
        EXPECT_EQ(p.WaterSpecificWeight, c.weight) << c.millibar;
    }
}

// A belt weight counts only with its unit, so a bare "8" gives nothing. A distance keeps its text
// and unit, and just the zero distance becomes empty; "10,0 miglia" contains the characters "0,0
// miglia" and must still stay whole.
TEST_F(DiveFormExportTexts, WeightBeltAndDistance) {
    EXPECT_EQ(ExportWeightBeltKg("8 kg"), "8");
    EXPECT_EQ(ExportWeightBeltKg("12 kg"), "12");
    EXPECT_EQ(ExportWeightBeltKg("8"), "");
    EXPECT_EQ(ExportWeightBeltKg(""), "");
    EXPECT_EQ(ExportDistanceMiles("00,0 miglia"), "");
    EXPECT_EQ(ExportDistanceMiles("10,0 miglia"), "10,0 miglia");
    EXPECT_EQ(ExportDistanceMiles("00,5 miles"), "00,5 miles");
    EXPECT_EQ(ExportDistanceMiles(" miglia"), " miglia");
}

// A profile of five lines with one sample, as it stands before a dive is added. The sequence
// number goes into ZDH and ZDT; the appended segments repeat it, and 1 also brings the file
// header.
std::string Plain(int sequence) {
    const std::string n = std::to_string(sequence);
    return "ZDH|" + n +
           "||I|Q20S|20160201100000||12.5|FO2||0.000|\r\nZDP{\r\n|  0.00|  0.00|1.21|0.21||||\r\nZDP}\r\n" + "ZDT|" +
           n + "|| 10.00|20160201103000| 18| 50|\r\n";
}

class DiveFormDl7Export : public DayForm {
protected:
    void SetUp() override {
        DayForm::SetUp();
        // Unscrambled, so that the tests can compare the profile's lines as plain text.
        shared::State().OptionFlags.ScrambleDl7 = false;
        shared::State().OptionFlags.TimeZoneField = true;
        {
            Subacqueo d;
            // These two diver values close the ADD segment, as "180|75|".
            d.values[16] = "180";
            d.values[17] = "75";
            d.Save();
            dl7List = d.Dl7FilesListFile;
        }
        sessionName = Sessione(Sessione::OpenOnly{}).SessionName;
        // Set anew for each test, because an export that finds its profile empties it.
        research::State().Diver.FirstComputerFileName = "dive1.log";
        // The profiles meant to match carry this same date and time in their names.
        form.SetFormFile(folder + "/2016-02-01 10-25-00.txt");
        Fill(form);
    }

    // A form as the session export leaves it after its preparation and save.
    static void Fill(ModuloImmersione& f) {
        // Coordinates are decimal degrees with a comma. Field 22, "10,25", shows up as "
        // 10.250000" in GPS and as 10 degrees 15 minutes in LNK, since 0.25 x 60 = 15. Field 24,
        // "250", becomes "0.250", and the comma of "20,00" becomes a point in ADD.
        const std::pair<int, const char*> answers[] = {{1, "2016-02-01"}, {3, "B"},
                                                       {4, "01:30"},      {5, "10:25"},
                                                       {6, "11:05"},      {8, "D"},
                                                       {16, "20,00"},     {17, "Aria"},
                                                       {21, "43,5"},      {22, "10,25"},
                                                       {23, "05,0"},      {24, "250"},
                                                       {25, "1013"},      {26, "Secca del Capo"},
                                                       {28, " 5,00"},     {29, " 3,00"},
                                                       {30, "Umida"},     {31, "8 kg"},
                                                       {32, "Normale"},   {33, "Bombola"},
                                                       {34, "3/10 mt"},   {35, "Nessuna"},
                                                       {37, "X"},         {60, "Leggero"},
                                                       {61, "Adeguata"},  {62, "Standard"},
                                                       {63, "Nessuno"},   {64, "[()] bella"},
                                                       {66, "normale"},   {67, "2 Brezza leggera"},
                                                       {68, "0,5"},       {73, "rec15.wav"},
                                                       {74, "0"},         {85, "F123 ROSSI note"},
                                                       {86, "ITALIA"},    {87, "Toscana"},
                                                       {88, "LI"},        {89, "Livorno"},
                                                       {90, "Porto"}};
        for (const auto& [n, v] : answers)
            f.values[n] = v;
        // Slot 13 ends up in ZDD and slot 20 in ADM, so the two medications differ to show a
        // mix-up. Slot 69 closes the GPS segment.
        const std::pair<int, const char*> block[] = {
            {0, "Barca"},    {1, "Delfino"},   {2, "Mare"},     {3, "Ricreativo"}, {4, "Turismo"},
            {5, "Computer"}, {10, "Riposato"}, {11, "Leggero"}, {12, "No"},        {13, "ASPIRINA"},
            {14, "No"},      {20, "ZIRTEC"},   {69, "+0100"}};
        for (const auto& [n, v] : block)
            f.DiveDataBlock[n] = v;
        // The load derives the problem codes.
        f.DeriveProblemCodes();
    }

    // Replaces the whole list. The order of the entries matters, as the first match takes the
    // computer file name.
    void List(const std::vector<std::string>& entries) const {
        std::string text;
        for (const std::string& e : entries)
            text += e + "\r\n";
        WriteText(dl7List, text);
    }

    // With an empty computer file name the link still has the folder path, which then ends in the
    // separator.
    std::string Link(const std::string& computerFile) const {
        return "LNK|2||C:\\Cartella\\" + sessionName + "\\" + kKey + "\\" + computerFile +
               "||2016-02-01T10:25:00 43 30,00 N 010 15,00 E " + kKey + "|";
    }

    std::string dl7List, sessionName;
    ModuloImmersione form;
};

TEST_F(DiveFormDl7Export, OneFormAppendedToAPlainProfileGivesTheExpectedSegments) {
    const std::string profile = folder + "/2016-02-01 10-25-00.zxl";
    WriteText(profile, Plain(2));
    List({profile});
    form.AppendToDl7Export();

    // The five lines of the plain profile stay as they are and nine segments follow, ZDD to GPS.
    // Those that carry a sequence number take the profile's 2. The "   90.00" in ADD is the form's
    // "01:30" surface interval.
    const std::vector<std::string> expected = {
        "ZDH|2||I|Q20S|20160201100000||12.5|FO2||0.000|",
        "ZDP{",
        "|  0.00|  0.00|1.21|0.21||||",
        "ZDP}",
        "ZDT|2|| 10.00|20160201103000| 18| 50|",
        "ZDD|2||1|1|1|3|3|0|2|1|1|1|0|ASPIRINA^^|7.0|0.0|",
        "ZSR|2||1|0|2|1|2|1|10|0|6||",
        "ADD|2||B|   90.00|D|1.026|1.013||  5.00|  3.00||45|||8|20.00|1|Delfino|||1|1|[()] bella|||180|75|",
        "ADP|2|||1" + std::string(24, '|'),
        "ADM|2||ZIRTEC" + std::string(14, '|'),
        Link("dive1.log"),
        "DOP|2||F123 ROSSI note|",
        "DP1|||rec15.wav|0||",
        "GPS|2||ITALIA|Toscana|LI|Livorno|Porto| 43.500000| 10.250000|0.250|Secca del Capo|05.0|2| 0.5|+0100|"};
    EXPECT_EQ(Lines(profile), expected);
    EXPECT_EQ(research::State().Diver.FirstComputerFileName, "");
    // The export also leaves the weight chosen for 1013 millibar in the shared sample arrays.
    EXPECT_EQ(imports::SampleArrays().WaterSpecificWeight, 1.0256426F);
}

TEST_F(DiveFormDl7Export, EveryMatchingExistingProfileGetsTheDiveOnlyTheFirstTheComputerFile) {
    const std::string first = folder + "/a 2016-02-01 10-25-00.zxl";
    const std::string second = folder + "/b 2016-02-01 10-25-00.zxl";
    const std::string other = folder + "/2016-02-02 09-00-00.zxl";
    WriteText(first, Plain(2));
    WriteText(second, Plain(2));
    WriteText(other, Plain(2));
    // The missing file and the other day's profile stand between the two matches, so the search
    // has to pass over both and go on to the end of the list.
    List({first, folder + "/missing 2016-02-01 10-25-00.zxl", other, second});
    form.AppendToDl7Export();
    const auto linkOf = [&](const std::string& path) {
        for (const std::string& line : Lines(path))
            if (line.rfind("LNK|", 0) == 0)
                return line;
        return std::string();
    };
    EXPECT_EQ(linkOf(first), Link("dive1.log"));
    // The first profile has used up the name, so the second gets its LNK segment without one.
    EXPECT_EQ(linkOf(second), Link(""));
    // Still the five lines of Plain: a profile of another dive gets nothing.
    EXPECT_EQ(Lines(other).size(), 5U);
    EXPECT_FALSE(vcl::FileExists(folder + "/missing 2016-02-01 10-25-00.zxl"));
}

TEST_F(DiveFormDl7Export, FirstDiveOfASeriesGetsTheHeaderWithTheInstallation) {
    const std::string profile = folder + "/2016-02-01 10-25-00.zxl";
    // Sequence number 1 marks the first dive of the series, which is what calls for the header.
    WriteText(profile, Plain(1));
    List({profile});
    // Supplies a fixed installation text; the check below looks for its first six characters.
    DiveFormHeaderInputsSource() = [] { return DiveFormHeaderInputs{"ABCDEF123"}; };
    form.values[71] = "Galileo";
    form.AppendToDl7Export();
    const std::vector<std::string> lines = Lines(profile);
    // Stops the test here if the lines are too few, since index 6 is read below.
    ASSERT_GT(lines.size(), 6U);
    EXPECT_EQ(lines[0].substr(0, 4), "FSH|");
    EXPECT_NE(lines[0].find("ABCDEF"), std::string::npos) << lines[0];
    // The header takes six lines in front, so the profile's own first line moves to index 6.
    EXPECT_EQ(lines[6].substr(0, 6), "ZDH|1|");
    EXPECT_EQ(lines.back().substr(0, 6), "GPS|1|");
}

TEST_F(DiveFormDl7Export, NoListOrNoMatchChangesNothing) {
    const std::string profile = folder + "/2016-02-01 10-25-00.zxl";
    WriteText(profile, Plain(2));
    std::remove(dl7List.c_str());
    form.AppendToDl7Export();
    EXPECT_EQ(Lines(profile).size(), 5U);
    // Without a profile to receive it, the computer file name is kept for a later export.
    EXPECT_EQ(research::State().Diver.FirstComputerFileName, "dive1.log");
    List({folder + "/2016-02-03 10-25-00.zxl"});
    form.AppendToDl7Export();
    EXPECT_EQ(Lines(profile).size(), 5U);
}

// Ticked fields give two codes, placed side by side in ZSR. Fields 39 and 41 together give the one
// problem code 7, fields 56 and 57 the one malfunction code 9. With no ticks the codes are 0 and
// 10, not empty.
TEST_F(DiveFormDl7Export, ProblemCodesAndEmptyAnswersInTheExport) {
    const std::string profile = folder + "/2016-02-01 10-25-00.zxl";
    struct Case {
        std::vector<int> ticked;
        const char *problems, *malfunctions;
    } cases[] = {{{39, 41}, "7", "10"}, {{56, 57}, "0", "9"}, {{58}, "0", "11"}, {{}, "0", "10"}};
    for (const Case& c : cases) {
        // Written afresh for each case, as the export appends and would otherwise add to the
        // previous case's segments.
        WriteText(profile, Plain(2));
        List({profile});
        // Clears field 37, which Fill ticks, as well as the ticks of the case before.
        for (int field = 36; field <= 59; ++field)
            form.values[field].clear();
        for (int field : c.ticked)
            form.values[field] = "X";
        // A zero interval, a zero in field 23 and a belt weight without its unit each leave their
        // place in the segment empty. The separators remain, so the later places do not shift.
        form.values[4] = "00:00";
        form.values[23] = "00,0";
        form.values[31] = "8";
        // Has to follow the ticks, since the export uses the derived codes; those from SetUp
        // belong to field 37.
        form.DeriveProblemCodes();
        form.AppendToDl7Export();
        for (const std::string& line : Lines(profile)) {
            if (line.rfind("ZSR|", 0) == 0) {
                EXPECT_EQ(line, std::string("ZSR|2||1|0|2|1|2|") + c.problems + "|" + c.malfunctions + "|0|6||");
            }
            if (line.rfind("ADD|", 0) == 0) {
                EXPECT_EQ(line.substr(0, 12), "ADD|2||B||D|");
            }
            if (line.rfind("ADD|", 0) == 0) {
                EXPECT_NE(line.find("|45||||20.00|"), std::string::npos) << line;
            }
            if (line.rfind("GPS|", 0) == 0) {
                EXPECT_NE(line.find("|Secca del Capo||2|"), std::string::npos) << line;
            }
        }
    }
}

}  // namespace
