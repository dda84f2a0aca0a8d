// The frame of the XML dive import: the kind key, loading, the dialect of the third line, the resets of the
// current dive, the progress bar and the line scanner the dialects share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XmlImportFixture.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "import/xml/XmlDiveImport.h"
#include "import/xml/XmlScanner.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace imports;

namespace {

class XmlDiveImport : public XmlImportTest {
protected:
    std::string File(const std::string& text) { return WriteText(Scratch("dive.xml"), text); }
};

const std::string Head = "<?xml version=\"1.0\"?>\r\n<dataroot>\r\n";

}  // namespace

TEST_F(XmlDiveImport, TheThirdLineTellsTheDialect) {
    struct Case {
        std::string third;
        std::string dialect, subKind;
        int noProfile;
        int dives;  // what the dialect's branch counts: the marker on the third line opens a dive
    } cases[] = {
        {"<ZeviVaz>", "ZeviVaz", "", 0, 1},
        {"<ZeviVaz><Dives>", "DiveSmartPro", "", 1, 1},  // the later marker wins
        {"<Model2124>", "DiveMares", "Model2124", 0, 1},
        {"  <DIVE>", "DiveMares", "2.0", 0, 1},  // the branch turns the marker's key into its version
        {"<MODEL2124>", "", "", 1, 0},
        {"<Stroke_of_the_dive>", "DiveToStrokes", "", 1, 0},
        {"<dives>", "", "", 1, 0},
    };
    for (const Case& c : cases) {
        FileState().ImportSubKind.clear();
        State().Main.ImportKindFlags[7] = 0;
        EXPECT_EQ(ImportDiveXmlFile(File(Head + c.third + "\r\n</x>\r\n"), "DiveXml", 0), c.dives) << c.third;
        EXPECT_EQ(FileState().ImportXmlDialect, c.dialect) << c.third;
        EXPECT_EQ(FileState().ImportSubKind, c.subKind) << c.third;
        EXPECT_EQ(State().Main.NoImportableProfile, c.noProfile) << c.third;
        EXPECT_EQ(State().Main.ImportKindFlags[7], c.dialect == "DiveSmartPro" ? 1 : 0) << c.third;
    }
}

TEST_F(XmlDiveImport, EveryCallResetsTheCurrentDiveEvenWithoutADialect) {
    struct Case {
        int language;
        std::string file;  // empty: a missing file
        std::string ventilation, oxygen, mix;
    } cases[] = {
        {1, Head + "<ZeviVaz>\r\n", "20.00", "1.4", "Air"},  // three lines: too short
        {2, Head + "<Unknown>\r\n</Unknown>\r\n", "20,00", "1,4", "Air"},
        {0, "", "20,00", "1,4", "Aria"},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        ImportMainMembers& main = State().Main;
        main.CurrentDiveValues[ImmCorStrTemperaturaAcqua] = "17,00";
        main.CurrentDiveValues[ImmCorStrVentilazioneMedia] = "x";
        main.CurrentDiveValues[ImmCorStrVolumeBomboleInLt - 0] = "10";
        main.DiveStartDateTime = {2020, 1, 2, 3, 4, 5};
        dl7::State().DiveDetailsDl7.Text(dl7::WeatherText) = "Rain";
        dl7::State().DiveDetailsDl7.Text(76) = "Yes";
        dl7::State().DiveDetailsDl7.Text(61) = "kept";
        SampleArrays().SampleCount = 12;
        SampleArrays().MaxDepth = 30;
        SampleArrays().MaxAmbientPressure = 4;
        SelectForm->ListBox.Items().Add("old");
        State().Requests.CloseProgressRequested = false;
        if (c.file.empty())
            vcl::modal::Answer(vcl::mrOk);
        const std::string name = c.file.empty() ? Scratch("missing.xml") : File(c.file);

        EXPECT_EQ(ImportDiveXmlFile(name, "DiveXml", 0), 0);
        EXPECT_EQ(FileState().ImportXmlDialect, "");
        EXPECT_EQ(main.NoImportableProfile, 1);
        EXPECT_TRUE(Listed().empty());
        EXPECT_EQ(main.CurrentDiveValues[ImmCorStrTemperaturaAcqua], "00,00");
        EXPECT_EQ(main.CurrentDiveValues[ImmCorStrVentilazioneMedia], c.ventilation);
        EXPECT_EQ(main.CurrentDiveValues[ImmCorStrPressioneParzialeOssigeno], c.oxygen);
        EXPECT_EQ(main.CurrentDiveValues[ImmCorStrMiscelaDiFondo], c.mix);
        EXPECT_EQ(main.CurrentDiveValues[ImmCorStrVolumeBomboleInLt], "15");
        EXPECT_EQ(main.DiveStartDateTime, (std::array<int, 6>{}));
        EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(dl7::WeatherText), "");
        EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(76), "");
        EXPECT_EQ(dl7::State().DiveDetailsDl7.Text(61), "kept");
        EXPECT_EQ(SampleArrays().SampleCount, 0);
        EXPECT_EQ(SampleArrays().MaxDepth, 0);
        EXPECT_EQ(SampleArrays().MaxAmbientPressure, 0);
        EXPECT_TRUE(State().Requests.CloseProgressRequested);
        EXPECT_EQ(shared::State().Language.LanguageSlots[0], "00,0");
    }
    EXPECT_EQ(vcl::modal::Records().back().text,
              "Questo file è stato rinominato, spostato o cancellato, eliminalo dell'elenco.");
}

TEST_F(XmlDiveImport, AWrongKindKeyDoesNothingButForgetTheDialect) {
    FileState().ImportXmlDialect = "ZeviVaz";
    State().Main.CurrentDiveValues[ImmCorStrPresBar] = "990";
    EXPECT_EQ(ImportDiveXmlFile(File(Head + "<ZeviVaz>\r\n</ZeviVaz>\r\n"), "FileTxt", 0), 0);
    EXPECT_EQ(FileState().ImportXmlDialect, "");
    EXPECT_EQ(State().Main.CurrentDiveValues[ImmCorStrPresBar], "990");
    EXPECT_EQ(XmlForm->Memo.Lines().Count(), 0);
}

// The lines read are the import's own list; the hidden XML window is no longer their buffer.
TEST_F(XmlDiveImport, TheBufferKeepsTheFileReadAsUtf8OrWindows1252) {
    State().DiveXmlLines.Add("left over");
    ImportDiveXmlFile(File(Head + "<Unknown>caf\xC3\xA9</Unknown>\r\n  trailing  \r\nend"), "DiveXml", 0);
    EXPECT_EQ(State().DiveXmlLines.Lines(),
              (std::vector<std::string>{"<?xml version=\"1.0\"?>", "<dataroot>", "<Unknown>caf\xE9</Unknown>",
                                        "  trailing  ", "end"}));
    EXPECT_TRUE(XmlForm->Memo.WordWrap());
    EXPECT_EQ(XmlForm->Memo.Lines().Count(), 0);
    // A byte that is no UTF-8 is taken as the program's own code page.
    ImportDiveXmlFile(File(Head + "<Unknown>caf\xE9</Unknown>\r\n"), "DiveXml", 0);
    EXPECT_EQ(State().DiveXmlLines[2], "<Unknown>caf\xE9</Unknown>");
}

// The chosen dive is decoded from the lines the list pass read, as long as the file is the one listed: the
// file is read once. A list pass, or another file, reads anew.
TEST_F(XmlDiveImport, TheChosenDiveIsDecodedFromTheLinesTheListPassRead) {
    const std::string file = WriteText(Scratch("two_dives.xml"), ReadText(Fixture("two_dives.xml")));
    const std::vector<std::string> read = [&file] {
        vcl::TStringList lines;
        lines.LoadFromFile(file);
        return lines.Lines();
    }();
    ASSERT_EQ(ImportDiveXmlFile(file, "DiveXml", 0), 2);
    EXPECT_EQ(State().DiveXmlLinesSource, file);
    WriteText(file, "changed since");
    SelectForm->RichEditSelect.Lines().Clear();
    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 2), 2);
    EXPECT_EQ(FileState().ImportXmlDialect, "ZeviVaz");
    EXPECT_FALSE(Shown().empty());
    EXPECT_EQ(State().DiveXmlLines.Lines(), read);

    const std::string other = WriteText(Scratch("other.xml"), "changed since");
    EXPECT_EQ(ImportDiveXmlFile(other, "DiveXml", 1), 0);
    EXPECT_EQ(State().DiveXmlLines.Lines(), std::vector<std::string>{"changed since"});
    EXPECT_EQ(ImportDiveXmlFile(file, "DiveXml", 0), 0);
    EXPECT_EQ(State().DiveXmlLinesSource, "");
}

TEST_F(XmlDiveImport, TheProgressBarFollowsTheLinesUnlessABatchRuns) {
    const std::string name = File(Head + "<ZeviVaz>\r\n<Flags>1</Flags>\r\n</ZeviVaz>\r\n</dataroot>\r\n");
    ImportProgressBar& bar = MainProgressBar();
    bar.SetVisible(false);
    ImportDiveXmlFile(name, "DiveXml", 0);
    EXPECT_EQ(bar.Max(), 6);
    EXPECT_TRUE(bar.Visible());

    State().BatchConversionActive = true;
    State().Requests.CloseProgressRequested = false;
    bar.SetMax(50);
    bar.SetPosition(7);
    bar.SetVisible(false);
    ImportDiveXmlFile(name, "DiveXml", 0);
    EXPECT_EQ(bar.Max(), 50);
    EXPECT_EQ(bar.Position(), 7);
    EXPECT_FALSE(bar.Visible());
    EXPECT_FALSE(State().Requests.CloseProgressRequested);
}

TEST_F(XmlDiveImport, TheBarStepsOncePerScannedLineButNotForStrokes) {
    // The bar of a window on screen.
    ImportProgressBar& bar = MainProgressBar();
    bar.SetStep(1);
    FrameHooks().ProgressCanFocus = [] { return true; };
    ASSERT_TRUE(bar.CanFocus());
    ImportDiveXmlFile(File(Head + "<ZeviVaz>\r\n<Flags>1</Flags>\r\n</ZeviVaz>\r\n</dataroot>\r\n"), "DiveXml", 0);
    EXPECT_EQ(bar.Position(), 4);  // the declaration and the root are not scanned
    ImportDiveXmlFile(File(Head + "<Stroke_of_the_dive>\r\n<n>1</n>\r\n</Stroke_of_the_dive>\r\n"), "DiveXml", 0);
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(XmlDiveImport, TheScannerJoinsLinesUntilOneEndsWithATagEnd) {
    struct Case {
        std::vector<std::string> lines;   // from the third line on
        std::vector<std::string> values;  // of A, then B, when found
        int markers;
    } cases[] = {
        {{"<M>", "<A>1</A>"}, {"A=1"}, 1},
        {{"<M>", "<A>one ", "two</A>"}, {"A=one two"}, 1},   // an element over two lines
        {{"<M>", "   <A>x</A>"}, {"A=x"}, 1},                // blanks before the element
        {{"<M>", "<A></A><B> b </B>"}, {"A=", "B= b "}, 1},  // empty, and blanks kept
        {{"<M><A>1</A>  ", "<B>2</B>"}, {"A=1", "B=2"}, 1},  // blanks after the tag end join the next line
        {{"<M>", "</A><A>"}, {"A="}, 1},                     // the closing tag before the opening one
        {{"<M>", "<A>1</A><A>2</A>"}, {"A=1"}, 1},           // only the first occurrence
        {{"<M>", "<A>never closed"}, {}, 1},                 // text never ending with ">" is not processed
        {{"<M>", "<M>", "<B>2</B>"}, {"B=2"}, 2},
    };
    for (const Case& c : cases) {
        vcl::TStringList lines;
        lines.Add("declaration");
        lines.Add("root");
        for (const std::string& l : c.lines)
            lines.Add(l);
        XmlScanState state;
        std::vector<std::string> found;
        int texts = 0;
        XmlScanHooks hooks;
        hooks.OnElement = [&](int e) { found.push_back(std::string(e == 0 ? "A=" : "B=") + state.Value); };
        hooks.AfterGathered = [&] { ++texts; };
        EXPECT_TRUE(ScanXmlLines(lines, "<M>", MakeXmlTagTable({"A", "B"}), state, hooks));
        EXPECT_EQ(found, c.values) << c.lines.back();
        EXPECT_EQ(state.DiveCounter, c.markers) << c.lines.back();
        EXPECT_GE(texts, 1);
    }
}

TEST_F(XmlDiveImport, OwnEntitiesAreDecodedOnceAndOthersKept) {
    EXPECT_EQ(DecodeOwnXmlEntities("a &amp;lt; b &lt;c&gt; &quot; &amp"), "a &lt; b <c> &quot; &amp");
}
