// The survey record without its window: the survey file plain and scrambled, the instant, the survey list and
// the sample index, depth, validation, neighbours and the readable description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "observations/IndiceRilevamenti.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "research/records/LineScrambler.h"
#include "support/fixture.h"
#include "support/run_tool.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"

using namespace common;
using namespace observations;

namespace {

// Exercises the survey record against real files in a scratch folder. Constructing a Rilevamento
// normalises the instant, derives the file name from it, then reads the existing file or, unless
// opened read-only, stores a new one filled from the survey window and enters it in the list.
// Modifica carries later window changes into the record and its file, while Refresh carries the
// record back to the window. The sample index is a separate file, whose copy in the window is
// updated by its own calls. Paths, the list file and the dive's data must be in place before the
// first record is made.
class SurveyRecord : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        folder = Scratch("Cartella rilevamenti/Rossi Mario 1970-01-01");
        ASSERT_TRUE(vcl::ForceDirectories(folder));
        base = folder + "/2008-07-15 10-30-00.txt";
        SurveyWindowState& w = SurveyWindow();
        w = SurveyWindowState{};
        w.SurveyFileBase = base;
        w.ResearcherSurveyList = SurveyListFileName(base);
        w.SurveyIndexFile = SurveyIndexFileName(base);
        // Numbered texts make a wrong mapping visible: a value "c26" found in field 36 tells
        // exactly which context entry landed there.
        for (int i = 0; i < kSurveyContextCount; ++i)
            w.SurveyContext[static_cast<std::size_t>(i)] = "c" + std::to_string(i);
        w.DiveDate = "2008-07-15";
        w.DiveStartTime = "10:30";
        w.DiveDuration = "00:45:00";
        w.SurveyLatitude = "45,123456";
        w.SurveyLongitude = "12,3456";
        w.SurveyAltitude = "0";
        w.Controls.DepthBox = "12";
        // New surveys are entered in an existing list only, so the tests start with an empty file.
        WriteText(w.ResearcherSurveyList, "");
    }
    // Builds the expected path from the plain naming rule, apart from the code under test: the
    // dive's stamp, a blank, the instant with dashes and the extension.
    std::string File(const std::string& instant) const { return folder + "/2008-07-15 10-30-00 " + instant + ".txt"; }
    std::vector<std::string> ListLines() const {
        vcl::TStringList list;
        list.LoadFromFile(SurveyWindow().ResearcherSurveyList);
        return list.Lines();
    }
    static std::vector<std::string> Texts(const std::vector<Finding>& findings) {
        std::vector<std::string> texts;
        for (const Finding& f : findings)
            texts.push_back(f.Text.It);
        return texts;
    }
    std::string folder, base;
};

}  // namespace

TEST_F(SurveyRecord, InstantsAreNormalisedLimitedAndOnlyRealOnesStored) {
    struct Case {
        const char* given;
        const char* instantText;
        bool stored;
    };
    // A 45-minute dive: typed short instants are filled up before they are held to its end.
    const Case cases[] = {
        {"5", "00-05-00", true},        {"12", "00-12-00", true},       {"12:30", "00-12-30", true},
        {"1:30:00", "00-00-00", false}, {"01-02-03", "01-02-03", true}, {"01:02:03", "00-45-00", true},
        {"00:50:00", "00-45-00", true}, {"00-50-00", "00-50-00", true}, {"", "00-00-00", false},
    };
    CollectedFindings findings;
    for (const Case& c : cases) {
        Rilevamento r(base, c.given);
        EXPECT_EQ(r.InstantText, c.instantText) << c.given;
        EXPECT_EQ(r.SurveyFile, File(c.instantText)) << c.given;
        EXPECT_EQ(vcl::FileExists(r.SurveyFile), c.stored) << c.given;
    }
    // 00:50:00 was held to the dive's end, and the time box shows it.
    EXPECT_EQ(SurveyWindow().Controls.TimeBox, "00:45:00");
    // 00:50:00 found the survey 01:02:03 was held to, and was not listed again.
    const std::vector<std::string> expected = {File("00-05-00"), File("00-12-00"), File("00-12-30"),
                                               File("00-45-00"), File("00-50-00"), File("01-02-03")};
    EXPECT_EQ(ListLines(), expected);

    // Without a dive duration nothing is limited; 01:02:03 names the survey 01-02-03 stored above.
    SurveyWindow().DiveDuration.clear();
    // Colons and dashes name the same file, so this opens the stored survey and adds no line.
    EXPECT_EQ(Rilevamento(base, "01:02:03").SurveyFile, File("01-02-03"));
    EXPECT_EQ(ListLines(), expected);
    EXPECT_EQ(Rilevamento(base, "02:00:00").InstantText, "02-00-00");
}

TEST_F(SurveyRecord, NewSurveyTakesTheWindowAndReadsBackScrambledAndPlain) {
    SurveyWindow().LinkedProfileFile = "dive.gfs";
    SurveyWindow().SurveyNumber = 72;
    Rilevamento made(base, "00:12:00");
    // Context entries 0 to 25 fill the fields of the same number. Those from 26 on land ten places
    // higher, after the mark, the profile, the sample number, the date, the times and the
    // position, so c26 stands in field 36 and c31 in field 41.
    EXPECT_EQ(made.Value[0], "c0");
    EXPECT_EQ(made.Value[25], "c25");
    EXPECT_EQ(made.Value[26], "");
    EXPECT_EQ(made.Value[27], "dive.gfs");
    EXPECT_EQ(made.Value[28], "72");
    EXPECT_EQ(made.Value[29], "2008-07-15");
    // The window holds "10:30"; the record completes it with seconds.
    EXPECT_EQ(made.Value[30], "10:30:00");
    EXPECT_EQ(made.Value[31], "00:12:00");
    EXPECT_EQ(made.Value[32], "45,123456");
    EXPECT_EQ(made.Value[36], "c26");
    EXPECT_EQ(made.Value[41], "c31");
    EXPECT_EQ(made.Value[42], "12");
    EXPECT_EQ(made.SavedDepth, "12");

    // Stored scrambled: 54 quoted values once unscrambled.
    const std::string stored = ReadText(made.SurveyFile);
    ASSERT_NE(stored.front(), '"');
    // The last two characters are the line break, which is not part of the scrambled text and must
    // be cut off first.
    std::string line = research::DeCriptoLinea(stored.substr(0, stored.size() - 2));
    ASSERT_EQ(line.front(), '"');
    // Fifty-three TABs separate 54 values.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 53);

    // A long value survives the round trip, scrambled and plain.
    Rilevamento longer(base, "00:12:00");
    longer.Value[48] = std::string(3000, 'n') + "è";
    longer.Save();
    EXPECT_EQ(Rilevamento(base, "00-12-00").Value[48], longer.Value[48]);
    SurveyWindow().SurveyFilesScrambled = false;
    longer.Save();
    EXPECT_EQ(ReadText(longer.SurveyFile).front(), '"');
    // The flag governs writing. It is switched back on before the plain file is read, which shows
    // that the reader recognises the form from the file itself.
    SurveyWindow().SurveyFilesScrambled = true;
    Rilevamento plain(base, "00:12:00");
    EXPECT_EQ(plain.Value, longer.Value);
}

TEST_F(SurveyRecord, ShapesOfTheFileAsRead) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::pair<int, std::string>> expected;
    };
    const std::string two = "\"a\"\t\"b\"";
    // The text is joined across line breaks, split at TABs, and each piece loses its first and
    // last character. That explains the TAB case: "ab and cd" are separate pieces and shrink to a
    // and d, and e moves to field 2. A lone quote gives an empty value, and fields that are absent
    // stay empty.
    const Case cases[] = {
        {"empty", "", {{0, ""}, {42, ""}, {53, ""}}},
        {"fewer fields", two + "\r\n", {{0, "a"}, {1, "b"}, {2, ""}, {53, ""}}},
        {"broken over lines", "\"a\"\t\"b\r\nc\"\t\"d\"\r\n", {{0, "a"}, {1, "bc"}, {2, "d"}}},
        {"quotes alone", "\"\"\t\"x\"\t\"\r\n", {{0, ""}, {1, "x"}, {2, ""}}},
        {"TAB inside a value", "\"ab\tcd\"\t\"e\"\r\n", {{0, "a"}, {1, "d"}, {2, "e"}}},
    };
    for (const Case& c : cases) {
        WriteText(File("00-20-00"), c.content);
        Rilevamento r(base, "00:20:00");
        for (const auto& [field, value] : c.expected)
            EXPECT_EQ(r.Value[static_cast<std::size_t>(field)], value) << c.name << " field " << field;
    }
    // Fields beyond 53 are read, and the next save writes 0 to 53 only.
    std::string wide;
    // Gives sixty quoted values, each holding its own field number, with a TAB before all but the
    // first.
    for (int i = 0; i < 60; ++i)
        wide += (i ? "\t\"" : "\"") + std::to_string(i) + "\"";
    WriteText(File("00-20-00"), wide + "\r\n");
    Rilevamento r(base, "00:20:00");
    EXPECT_EQ(r.Value[59], "59");
    // A TAB typed into a value is stored as a blank, so no field behind it shifts.
    r.Value[48] = "a\tb";
    // Stored plain so that the separators can be counted directly in the file below.
    SurveyWindow().SurveyFilesScrambled = false;
    r.Save();
    EXPECT_EQ(Rilevamento(base, "00:20:00").Value[48], "a b");
    const std::string saved = ReadText(r.SurveyFile);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\t'), 53);
}

TEST_F(SurveyRecord, KeysFollowTheLanguageAtConstruction) {
    const std::pair<int, const char*> cases[] = {{0, "Fauna"}, {1, "Fauna"}, {2, "Faune"}};
    for (const auto& [language, key] : cases) {
        // The record picks its keys while it is constructed, so the language must be set first.
        // The print positions are the same in all three languages.
        shared::State().Language.LanguageIndex = language;
        Rilevamento r(base, "00:10:00");
        EXPECT_EQ(r.Key[50], key);
        EXPECT_EQ(r.Key[14], "");
        EXPECT_EQ(r.Caption[0], "|");
        EXPECT_EQ(r.PrintX[42], 535);
        EXPECT_EQ(r.PrintY[46], 665);
    }
    EXPECT_EQ(Rilevamento(base, "00:10:00").Caption[49].substr(0, 26), "Liste de la flore relevée|");
}

TEST_F(SurveyRecord, ModificaRefreshAndValidation) {
    SurveyWindowState& w = SurveyWindow();
    Rilevamento r(base, "00:12:00");
    w.Controls.Classification = {"Sabbia", "10", "", "Posidonia", ""};
    w.Controls.NotesMemo = "a < b";
    State().Species.Survey.FloraText = "Posidonia oceanica-";
    w.PhotoListText = "a.jpg|";
    // Changed after the record was made, so finding "Maria" in field 0 shows that Modifica takes
    // the context again and not just the boxes.
    w.SurveyContext[0] = "Maria";
    r.Modifica();
    Rilevamento back(base, "00:12:00");
    EXPECT_EQ(back.Value[0], "Maria");
    // The five classification boxes map to fields 43 to 47, which puts the fourth box in field 46.
    EXPECT_EQ(back.Value[43], "Sabbia");
    EXPECT_EQ(back.Value[46], "Posidonia");
    EXPECT_NE(back.Value[48], "a < b");  // made safe for the XML export
    EXPECT_EQ(back.Value[49], "Posidonia oceanica-");
    EXPECT_EQ(back.Value[51], "a.jpg|");
    EXPECT_EQ(back.Value[42], "12");

    // Refresh of a survey open to changes: boxes enabled, the empty ones take the last classification.
    w.Controls = SurveyControls{};
    w.Controls.ClassificationEnabled = false;
    w.LastClassification = {"x", "y", "Ciottoli", "z", "Relitto"};
    back.Refresh();
    EXPECT_TRUE(w.Controls.ClassificationEnabled);
    // The third and fifth boxes had nothing stored and take "Ciottoli" and "Relitto"; x, y and z
    // are passed over because the record has values there.
    const std::array<std::string, 5> shown = {"Sabbia", "10", "Ciottoli", "Posidonia", "Relitto"};
    EXPECT_EQ(w.Controls.Classification, shown);
    EXPECT_EQ(w.PhotoListText, "a.jpg|");

    // A mark other than "X": enabled, but the last classification is not applied.
    back.Value[26] = "Y";
    w.Controls = SurveyControls{};
    w.Controls.ClassificationEnabled = false;
    back.Refresh();
    EXPECT_TRUE(w.Controls.ClassificationEnabled);
    EXPECT_EQ(w.Controls.Classification[2], "");

    back.Validate();
    EXPECT_FALSE(w.Controls.ClassificationEnabled);
    // Enabled by hand again, so that the disabling seen after Refresh is its own work and not left
    // over from Validate.
    w.Controls.ClassificationEnabled = true;
    Rilevamento validated(base, "00:12:00");
    EXPECT_TRUE(validated.Validated);
    validated.Refresh();
    EXPECT_FALSE(w.Controls.ClassificationEnabled);
    // With no depth saved the state is left as it was.
    validated.SavedDepth.clear();
    w.Controls.ClassificationEnabled = true;
    validated.Refresh();
    EXPECT_TRUE(w.Controls.ClassificationEnabled);
}

TEST_F(SurveyRecord, SetDepthAndValidateOnMissingFiles) {
    Rilevamento r(base, "00:12:00");
    vcl::DeleteFile(r.SurveyFile);
    CollectedFindings findings;
    // SetDepth on a missing file reports it and writes nothing, whereas Validate below writes the
    // whole record and so brings the file back.
    r.SetDepth("15");
    EXPECT_EQ(Texts(findings.Findings()), std::vector<std::string>{r.SurveyFile + " non esiste!"});
    EXPECT_FALSE(vcl::FileExists(r.SurveyFile));
    r.Validate();
    ASSERT_TRUE(vcl::FileExists(r.SurveyFile));
    Rilevamento back(base, "00:12:00");
    EXPECT_EQ(back.Value[26], "X");
    // The "X" mark does not keep the depth from being changed and stored.
    back.SetDepth("15");
    EXPECT_EQ(Rilevamento(base, "00:12:00").Value[42], "15");
}

TEST_F(SurveyRecord, ListKeepsInstantOrderAndLosesOneLinePerRemoval) {
    const std::string listFile = SurveyWindow().ResearcherSurveyList;
    // Written out of order on purpose: entering the new survey puts the whole list in order of
    // instant.
    WriteText(listFile, File("00-30-00") + "\r\n" + File("00-10-00") + "\r\n");
    Rilevamento r(base, "00:20:00");
    EXPECT_EQ(ListLines(), (std::vector<std::string>{File("00-10-00"), File("00-20-00"), File("00-30-00")}));

    // Removing a survey the list does not hold rewrites it unchanged and empties the boxes.
    WriteText(listFile, File("00-30-00") + "\r\n" + File("00-10-00") + "\r\n");
    SurveyWindow().Controls.DepthBox = "12";
    SurveyWindow().Controls.TimeBox = "00:20:00";
    r.EliminaRilevamentoInElenco();
    // The two lines come back sorted, so a removal orders the list even when it finds nothing to
    // take out.
    EXPECT_EQ(ListLines(), (std::vector<std::string>{File("00-10-00"), File("00-30-00")}));
    EXPECT_EQ(SurveyWindow().Controls.DepthBox, "");
    EXPECT_EQ(SurveyWindow().Controls.TimeBox, "");

    // Twice listed: one line per removal; a line differing only in case is found.
    std::string upper = r.SurveyFile;
    upper.replace(upper.size() - 4, 4, ".TXT");
    WriteText(listFile, r.SurveyFile + "\r\n" + upper + "\r\n");
    r.EliminaRilevamentoInElenco();
    EXPECT_EQ(ListLines().size(), 1u);
    r.EliminaRilevamentoInElenco();
    EXPECT_TRUE(ListLines().empty());

    // Without a list file nothing is created.
    vcl::DeleteFile(listFile);
    Rilevamento(base, "00:40:00");
    EXPECT_FALSE(vcl::FileExists(listFile));
}

TEST_F(SurveyRecord, PositionCaptionAndStepper) {
    SurveyControls& c = SurveyWindow().Controls;
    Rilevamento first(base, "00:12:00");
    // Constructing a record already shows its position. The stepper needs more than one survey, so
    // it stays disabled here and is enabled by the second.
    EXPECT_EQ(c.PositionCaption, "Num. 1 su 1");
    EXPECT_FALSE(c.StepperEnabled);
    Rilevamento second(base, "00:20:00");
    EXPECT_EQ(c.PositionCaption, "Num. 2 su 2");
    EXPECT_TRUE(c.StepperEnabled);
    first.ShowPosition();
    EXPECT_EQ(c.PositionCaption, "Num. 1 su 2");
    EXPECT_TRUE(c.StepperEnabled);
    shared::State().Language.LanguageIndex = 2;
    // The record was made in language 0 but the caption says "sur": unlike the keys, the caption
    // follows the language at the moment it is shown.
    second.ShowPosition();
    EXPECT_EQ(c.PositionCaption, "Num. 2 sur 2");

    // A survey the list does not hold is at place 0; a missing file is told and changes nothing.
    WriteText(SurveyWindow().ResearcherSurveyList, File("00-20-00") + "\r\n");
    // The missing record lowers the place to 0, while the total still counts the single listed
    // line.
    shared::State().Language.LanguageIndex = 0;
    first.ShowPosition();
    EXPECT_EQ(c.PositionCaption, "Num. 0 su 1");
    vcl::DeleteFile(first.SurveyFile);
    CollectedFindings findings;
    first.ShowPosition();
    EXPECT_EQ(Texts(findings.Findings()), std::vector<std::string>{first.SurveyFile + " not exists!"});
    EXPECT_EQ(c.PositionCaption, "Num. 0 su 1");
}

TEST_F(SurveyRecord, NeighbourTable) {
    Rilevamento a(base, "00:05:00");
    Rilevamento b(base, "00:12:30");
    Rilevamento c(base, "00:40:00");
    struct Case {
        const Rilevamento* from;
        int direction;
        const char* expected;
    };
    // A direction of 1 gives the next survey, -1 the previous one and 0 nothing; past either end
    // the answer is empty. Instants come back with colons although the list holds file names with
    // dashes.
    const Case cases[] = {
        {&a, 1, "00:12:30"},  {&a, -1, ""}, {&a, 0, ""}, {&b, 1, "00:40:00"},
        {&b, -1, "00:05:00"}, {&b, 0, ""},  {&c, 1, ""}, {&c, -1, "00:12:30"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.from->NeighbourSurveyTime(k.direction), k.expected) << k.from->InstantText << " " << k.direction;
    // Not in the list: nothing in any direction.
    WriteText(SurveyWindow().ResearcherSurveyList, File("00-05-00") + "\r\n" + File("00-40-00") + "\r\n");
    for (int direction : {-1, 0, 1})
        EXPECT_EQ(b.NeighbourSurveyTime(direction), "");
    vcl::DeleteFile(SurveyWindow().ResearcherSurveyList);
    EXPECT_EQ(a.NeighbourSurveyTime(1), "");
}

TEST_F(SurveyRecord, IndexOf361Lines) {
    const std::string indexFile = SurveyWindow().SurveyIndexFile;
    {
        // A missing index file is created at once with 361 empty lines. The inner block ends this
        // object before the file is rewritten below.
        IndiceRilevamenti created;
        std::string empty;
        for (int i = 0; i < 361; ++i)
            empty += "\r\n";
        EXPECT_EQ(ReadText(indexFile), empty);
    }
    WriteText(indexFile, "zero\r\none\r\n");
    IndiceRilevamenti index;
    EXPECT_EQ(index.Entry[0], "zero");
    EXPECT_EQ(index.Entry[1], "one");
    EXPECT_EQ(index.Entry[2], "");
    // SetEntry writes the file immediately and pads the two-line file to its full 361 lines,
    // numbered 0 to 360.
    index.SetEntry(0, "first");
    index.SetEntry(360, "last");
    vcl::TStringList lines;
    lines.LoadFromFile(indexFile);
    ASSERT_EQ(lines.Count(), 361);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "one");
    EXPECT_EQ(lines[360], "last");
    EXPECT_EQ(SurveyWindow().SurveyIndexCopy[360], "last");
    // SetEntry had copied just its own entries to the window; "one", read from the file, reaches
    // it with CopyToForm.
    EXPECT_EQ(SurveyWindow().SurveyIndexCopy[1], "");
    index.CopyToForm();
    EXPECT_EQ(SurveyWindow().SurveyIndexCopy[1], "one");
    // Lines after the 361st are ignored.
    WriteText(indexFile, lines.Text() + "extra\r\n");
    IndiceRilevamenti again;
    EXPECT_EQ(again.Entry[360], "last");
}

TEST_F(SurveyRecord, SurveyPathTurnsBackIntoItsRecord) {
    // Cleared because the one-hour instants used here lie beyond the 45-minute dive of SetUp.
    SurveyWindow().DiveDuration.clear();
    // A new survey named by a file-name instant still holds its instant as HH:MM:SS.
    Rilevamento made(base, "01-05-00");
    EXPECT_EQ(made.Value[31], "01:05:00");
    std::string splitBase, instant;
    // Splitting takes the instant off the end of the file name and gives the base its extension
    // back, so both parts can be fed to the constructor again. A path too short to hold an instant
    // is refused.
    ASSERT_TRUE(SplitSurveyPath(made.SurveyFile, splitBase, instant));
    EXPECT_EQ(splitBase, base);
    EXPECT_EQ(instant, "01-05-00");
    EXPECT_EQ(Rilevamento(splitBase, instant).SurveyFile, made.SurveyFile);
    EXPECT_FALSE(SplitSurveyPath("short", splitBase, instant));

    // Before the dive's files are named nothing is stored: the file would land in the working folder.
    CollectedFindings findings;
    Rilevamento unnamed("", "00:12:00");
    EXPECT_EQ(unnamed.SurveyFile, " 00-12-00.txt");
    EXPECT_FALSE(vcl::FileExists(unnamed.SurveyFile));
}

TEST_F(SurveyRecord, DescriptionOfTheRecordItself) {
    SurveyWindow().DiveDuration.clear();
    Rilevamento r(base, "01:05:00");
    r.Value[43] = "Sabbia";
    r.Value[47] = "Anfora";
    r.Value[48] = "Nota";
    r.Value[49] = "Posidonia oceanica-";
    r.Value[51] = "a.jpg|";
    // The description is made from a second record read from disk, so the values must be saved
    // before the window is changed.
    r.Save();
    // The window shows another survey: its lists are not the described one's.
    State().Species.Survey.FloraText = "Other-";
    SurveyWindow().PhotoListText = "other.jpg|";
    const std::string sep(39, '-');
    Rilevamento described(base, "01-05-00", SurveyOpening::ReadOnly);
    // Parts of the instant that are zero are left out, as are empty classification fields, and
    // each remaining time part is followed by a blank. The closing '-' of the flora and the '|' of
    // the photos are dropped.
    EXPECT_EQ(described.WriteDescription(),
              (std::vector<std::string>{"Istante del rilevamento 1 ore 5 min ", "Profondità del rilevamento 12", sep,
                                        "Qualità del fondo Sabbia", "Anfora", sep, "Flora rilevata: Posidonia oceanica",
                                        sep, "Fauna rilevata: ", sep, "Files foto e video allegati: a.jpg", sep,
                                        "Note:", "Nota"}));
    // The same record is described again in English, so its wording is chosen when the description
    // is written.
    shared::State().Language.LanguageIndex = 1;
    EXPECT_EQ(described.WriteDescription()[0], "Moment of the survey 1 hou 5 min ");

    // Empty classification: the depth line's separator is followed at once by another.
    Rilevamento bare(base, "00:00:30");
    const std::vector<std::string> lines = bare.WriteDescription();
    EXPECT_EQ(lines[0], "Moment of the survey 30 sec ");
    EXPECT_EQ(lines[2], sep);
    EXPECT_EQ(lines[3], sep);
    EXPECT_EQ(lines[4], "Found flora: ");
}

TEST_F(SurveyRecord, DescribingReadsOnly) {
    // A copy, not a reference, or the comparison below would set the window against itself.
    SurveyControls before = SurveyWindow().Controls;
    // Read-only opening of an instant with no file: the record is still usable for a description,
    // but neither file nor list line is made.
    Rilevamento described(base, "00:30:00", SurveyOpening::ReadOnly);
    EXPECT_FALSE(vcl::FileExists(described.SurveyFile));
    EXPECT_TRUE(ListLines().empty());
    EXPECT_EQ(SurveyWindow().Controls.Caption, before.Caption);
    EXPECT_EQ(SurveyWindow().Controls.PositionCaption, before.PositionCaption);
    EXPECT_EQ(described.WriteDescription()[0], "Istante del rilevamento 30 min ");
}

TEST_F(SurveyRecord, ResearcherRecordsOneSurveyOfAFortyFiveMinuteDive) {
    SurveyWindowState& w = SurveyWindow();
    w.LinkedProfileFile = "2008-07-15 10-30-00.gfs";
    w.SurveyNumber = 72;
    IndiceRilevamenti opened;
    opened.CopyToForm();

    // The survey at 00:12:00, its depth chosen, a bottom type, stored with OK and indexed at its sample.
    w.Controls.DepthBox.clear();
    Rilevamento made(base, "00:12:00");
    made.SetDepth("12");
    w.Controls.Classification[0] = "Sabbia";
    made.Modifica();
    // A fresh index object reads the file that the first one created; the entry then goes both to
    // the file and to the window's copy at position 72.
    IndiceRilevamenti index;
    index.SetEntry(w.SurveyNumber, made.SurveyFile);

    EXPECT_EQ(ListLines(), std::vector<std::string>{File("00-12-00")});
    EXPECT_EQ(w.SurveyIndexCopy[72], File("00-12-00"));
    vcl::TStringList indexLines;
    indexLines.LoadFromFile(w.SurveyIndexFile);
    ASSERT_EQ(indexLines.Count(), 361);
    EXPECT_EQ(indexLines[72], File("00-12-00"));

    // The stored file is scrambled; record-dump opens it: 54 values.
    EXPECT_NE(ReadText(made.SurveyFile).front(), '"');
    // The path contains blanks and is quoted for the command line. The tool prints a line for each
    // field: its number, a TAB and the value.
    const auto [status, dump] = RunTool("record-dump", "'" + made.SurveyFile + "'");
    ASSERT_EQ(status, 0) << dump;
    EXPECT_NE(dump.find("42\t12\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("43\tSabbia\n"), std::string::npos);
    EXPECT_NE(dump.find("53\t"), std::string::npos);
    // Field 53 is the last one, so no line numbered 54 may appear.
    EXPECT_EQ(dump.find("54\t"), std::string::npos);

    // Reopened: one survey of one, the stepper disabled, the values back.
    w.Controls = SurveyControls{};
    Rilevamento reopened(base, "00:12:00");
    reopened.Refresh();
    EXPECT_EQ(w.Controls.PositionCaption, "Num. 1 su 1");
    EXPECT_FALSE(w.Controls.StepperEnabled);
    EXPECT_EQ(w.Controls.Classification[0], "Sabbia");
    EXPECT_EQ(reopened.Value[42], "12");
    EXPECT_EQ(reopened.Value[28], "72");
}
