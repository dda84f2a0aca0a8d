/*
 * Checks how saving a dive form carries a changed tank volume or gas mixture into the DL7 profiles
 * listed for the diver. The fixture writes three identical profiles under different names and a
 * list naming them. A test changes form values, raises pending flags in the shared DiveForms()
 * state and calls Save, or calls the volume edit directly. Files are then compared byte for byte
 * with text rebuilt by the same helpers, so a change outside the expected fields fails too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DayFormFixture.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7Header.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"

using namespace dayform_test;
using namespace common;

namespace {

const std::string kDive = "2016-02-01 10-25-00";

// "|" and sample fields 1 to 15 each followed by "|".
std::string Sample(const std::string& gas, const std::string& tank) {
    std::string line = "|  0.00|  0.00|" + gas + "|0.21|";
    // Fields 5 to 14 stay empty, so ten bars follow and the tank value lands in field 15. One bar
    // more or fewer would move it out of the field the edit rewrites.
    for (int i = 5; i <= 14; ++i)
        line += "|";
    return line + tank + "|";
}

// The volume in the ZDH line and the tank value in the first sample are separate parameters, so a
// test can make them disagree. Element 0 is the header and element 2 the first sample; tests patch
// expected lines by these positions.
std::vector<std::string> Profile(const std::string& volume, const std::string& gas, const std::string& tank) {
    return {"ZDH|1|1|I|Q10S|20160201102500||" + volume + "|FO2||0.000|",
            "ZDP{",
            Sample(gas, tank),
            "|  0.17|  5.00||||||||||||||",
            "ZDP}",
            "ZDT|1|1|  5.00|20160201110500|18|150|"};
}

// Each line is scrambled on its own and the CR LF is added afterwards in plain form, so line ends
// stay readable in a scrambled file.
std::string Joined(const std::vector<std::string>& lines, bool scrambled = false) {
    std::string text;
    for (const std::string& line : lines)
        text += (scrambled ? CriptoLinea(line) : line) + "\r\n";
    return text;
}

// A validated dive whose diver lists its DL7 profiles: its own, a copy whose name holds the dive's name too, and
// another dive's.
class LinkedProfiles : public DayForm {
protected:
    void SetUp() override {
        DayForm::SetUp();
        shared::State().ProgramPaths.ErrorReportFile = Scratch("Rapporto su errore.txt");
        shared::State().OptionFlags.ScrambleDl7 = false;
        own = folder + "/" + kDive + ".zxl";
        copy = folder + "/" + kDive + " bis.zxl";
        other = folder + "/2016-02-02 09-00-00.zxl";
        // The profiles are the import's copies of his listed dives.
        WriteText(Subacqueo().PlannedDivesListFile, kDive + "\r\n2016-02-02 09-00-00\r\n");
        // The fourth entry, "gone", is listed but never created, so an edit also has to pass over
        // a listed file that does not exist.
        WriteText(Subacqueo().Dl7FilesListFile,
                  own + "\r\n" + copy + "\r\n" + other + "\r\n" + folder + "/" + kDive + " gone.zxl\r\n");
        for (const std::string* p : {&own, &copy, &other})
            WriteText(*p, Joined(Profile("15", "1.21", "15.00")));
        form.SetFormFile(folder + "/" + kDive + ".txt");
        // "X" in field 0 marks the dive as carried out; without it pending edits are held back.
        // Field 15 is the volume and field 17 the mixture.
        form.values[0] = "X";
        form.values[15] = "15";
        form.values[17] = "Aria";
    }
    ModuloImmersione form;
    std::string own, copy, other;
};

TEST_F(LinkedProfiles, TankVolumeReachesEveryProfileOfTheDiveWhenTheSaveCarriesIt) {
    form.values[15] = "12";
    // Pending on an open dive: it waits.
    form.values[0] = "";
    DiveForms().Dl7TankVolumePending = true;
    form.Save();
    EXPECT_EQ(ReadText(own), Joined(Profile("15", "1.21", "15.00")));
    form.values[0] = "X";
    form.Save();
    EXPECT_FALSE(DiveForms().Dl7TankVolumePending);
    // One volume change shows in two places: "12" in the header and "12.00" in the first sample.
    const std::string edited = Joined(Profile("12", "1.21", "12.00"));
    EXPECT_EQ(ReadText(own), edited);
    EXPECT_EQ(ReadText(copy), edited);
    EXPECT_EQ(ReadText(other), Joined(Profile("15", "1.21", "15.00")));
    // The first change in place kept the profile as it was.
    const std::string backup = folder + "/" + kDive + ".bkp";
    EXPECT_EQ(ReadText(backup), Joined(Profile("15", "1.21", "15.00")));

    // A profile that holds the volume already is not written.
    std::filesystem::remove(backup);
    // The header already says 12 while the sample still says 15.00. The header decides, so the
    // sample is left alone; the backup was removed first so that a new one would betray a write.
    WriteText(own, Joined(Profile("12", "1.21", "15.00")));
    form.UpdateDl7TankVolume("12");
    EXPECT_EQ(ReadText(own), Joined(Profile("12", "1.21", "15.00")));
    EXPECT_FALSE(vcl::FileExists(backup));
}

TEST_F(LinkedProfiles, MixtureBecomesTheFirstSamplesGasCodeInScrambledFiles) {
    shared::State().OptionFlags.ScrambleDl7 = true;
    // The DL7 code reaches the scrambler through these two replaceable functions, so both
    // directions are set before a scrambled profile is read and written back.
    dl7::Dl7LineScrambler() = [](const std::string& line) { return CriptoLinea(line); };
    dl7::Dl7LineUnscrambler() = [](const std::string& line) { return DeCriptoLinea(line); };
    WriteText(own, Joined(Profile("15", "1.21", "15.00"), true));
    form.values[17] = "EAN32";
    DiveForms().Dl7InitialMixPending = true;
    form.Save();
    std::vector<std::string> expected = Profile("15", "1.21", "15.00");
    // The 32 of EAN32 becomes the digits after the point in " 2.32"; the other fields keep their
    // values.
    expected[2] = Sample(" 2.32", "15.00");
    EXPECT_EQ(ReadText(own), Joined(expected, true));
    // A trimix takes the window's two fractions.
    form.values[17] = "Trimix";
    // The name "Trimix" carries no numbers, so the fractions come from shared state: 0.18 and 0.45
    // become 180 and 450 after the point of " 6.180450".
    DiveForms().TrimixOxygenFraction = 0.18F;
    DiveForms().TrimixHeliumFraction = 0.45F;
    DiveForms().Dl7InitialMixPending = true;
    form.Save();
    expected[2] = Sample(" 6.180450", "15.00");
    EXPECT_EQ(ReadText(own), Joined(expected, true));
}

TEST_F(LinkedProfiles, FileHeaderInFrontIsKeptAndAnotherLayoutIsLeftAndTold) {
    const std::vector<std::string> head = {"FSH|^~\\&{}|PLGw01^MARw22^B|ZXL|20160201123000+0100^S|", "ZAR{Pelagor}"};
    std::vector<std::string> exported = head;
    for (const std::string& line : Profile("15", "1.21", "15.00"))
        exported.push_back(line);
    exported.push_back("ZDD|1|11|2|3|");
    WriteText(own, Joined(exported));
    // A file holding two dives is the layout the edit does not handle: it must stay unchanged and
    // be reported.
    std::vector<std::string> twoDives = Profile("15", "1.21", "15.00");
    for (const std::string& line : Profile("15", "1.21", "15.00"))
        twoDives.push_back(line);
    WriteText(copy, Joined(twoDives));

    CollectedFindings findings;
    form.UpdateDl7TankVolume("12");
    std::vector<std::string> expected = exported;
    // The two lines in front shift the profile, so the header is element 2 and the first sample
    // element 4.
    expected[2] = "ZDH|1|1|I|Q10S|20160201102500||12|FO2||0.000|";
    expected[4] = Sample("1.21", "12.00");
    EXPECT_EQ(ReadText(own), Joined(expected));
    EXPECT_EQ(ReadText(copy), Joined(twoDives));
    ASSERT_EQ(findings.Findings().size(), 1u);
    EXPECT_NE(findings.Findings()[0].Text.It.find(copy), std::string::npos);
}

// The list may name any file: one outside the diver's folder and his attached files' folders, or not a DL7 copy,
// is left byte for byte and named once, however many edits the save carries; his own copy is edited.
TEST_F(LinkedProfiles, OnlyTheCopiesTheImportPlacedAreEditedAndAnyOtherListedFileIsNamedOnce) {
    // This file bears the dive's name and holds a proper profile, so only its folder rules it out.
    // The next one lies in the diver's folder and differs by its extension.
    const std::string outside = Scratch("altrove") + "/" + kDive + ".zxl";
    const std::string notDl7 = folder + "/" + kDive + ".odt";
    const std::string original = Joined(Profile("15", "1.21", "15.00"));
    std::filesystem::create_directories(Scratch("altrove"));
    WriteText(outside, original);
    WriteText(notDl7, original);
    WriteText(Subacqueo().Dl7FilesListFile, own + "\r\n" + outside + "\r\n" + notDl7 + "\r\n");

    CollectedFindings findings;
    form.values[15] = "12";
    form.values[17] = "EAN32";
    DiveForms().Dl7TankVolumePending = true;
    // Both edits are pending so that a refused file has two chances to be named; one finding must
    // cover both edits and both refused files.
    DiveForms().Dl7InitialMixPending = true;
    form.Save();
    std::vector<std::string> expected = Profile("12", "1.21", "12.00");
    expected[2] = Sample(" 2.32", "12.00");
    EXPECT_EQ(ReadText(own), Joined(expected));
    EXPECT_EQ(ReadText(outside), original);
    EXPECT_EQ(ReadText(notDl7), original);
    EXPECT_FALSE(vcl::FileExists(Scratch("altrove") + "/" + kDive + ".bkp"));
    int named = 0;
    for (const Finding& f : findings.Findings())
        if (f.Text.It.find(outside) != std::string::npos) {
            ++named;
            EXPECT_NE(f.Text.It.find(notDl7), std::string::npos) << f.Text.It;
        }
    EXPECT_EQ(named, 1);
}

}  // namespace
