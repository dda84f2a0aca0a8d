#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/AttachedFileListing.h"
#include "import/roads/DiveFormServices.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/windows/SelectForm.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace imports;

namespace {

class AttachedListing : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        vcl::Application().CreateForm(SelectForm);
        shared::State().Language.LanguageIndex = 1;
        // Readers that list `diveCount` dives in the selection window and record how they were called.
        const auto reader = [this](const std::string& family) {
            // The lambda captures the fixture, not the count, so diveCount is read when the reader
            // runs and a test can change it after SetUp.
            return [this, family](const std::string& fileName, const std::string& kindKey, int index) {
                readerCalls.push_back(family + " " + fileName + " " + kindKey + " " + std::to_string(index));
                SelectForm->ListBox.Items().Clear();
                for (int i = 1; i <= diveCount; ++i)
                    SelectForm->ListBox.Items().Add("Dive " + std::to_string(i));
                return diveCount;
            };
        };
        ListingReaders().DiveLog = reader("log");
        ListingReaders().Xml = reader("xml");
        // A decoder that only logs, among the other calls, which list position it was asked for.
        RoadHooks().DecodeSelectedDive = [](int position) {
            // Logging through the same list as the hooks nobody installed keeps one common order,
            // so a test can see that a check came before the decoding.
            NoWindowInstalled("ShowSelectedDive " + std::to_string(position));
            return 0;
        };
    }
    void TearDown() override {
        delete SelectForm;
        SelectForm = nullptr;
        PelagorTest::TearDown();
    }
    // The selection window's step: selects the given list positions (1-based) and closes it. The decoding the
    // window does on showing is its own (its tests cover it): only what the front-end decodes stays logged.
    void SelectAndClose(std::vector<int> positions) {
        vcl::modal::Script([this, positions](vcl::ModalRequest& request) {
            // This runs once the window is showing, so decodings made while it opened are dropped
            // here and those made after it closes are kept.
            ForgetWindowDecoding();
            shownCaption = request.title;
            SelectForm->ListBox.SetMultiSelect(true);
            // Positions count from 1 as the dive numbers do, while the list box counts from 0:
            // position 5 selects item 4.
            for (int p : positions)
                SelectForm->ListBox.SetSelected(p - 1, true);
            return vcl::mrOk;
        });
    }
    static void ForgetWindowDecoding() {
        // Finding the prefix at position 0 is a starts-with test; other entries, such as the diver
        // data check logged before the window opens, stay in the log.
        std::erase_if(UnsetHookCalls(),
                      [](const std::string& call) { return call.rfind("ShowSelectedDive ", 0) == 0; });
    }
    bool Called(const std::string& call) const {
        const auto& calls = UnsetHookCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    int diveCount = 6;
    std::vector<std::string> readerCalls;
    std::string shownCaption;
};

TEST_F(AttachedListing, EachFrontEndListsItsFileWithItsReaderAndDecodesTheLastSelectedDive) {
    struct Case {
        int (*lister)(const std::string&);
        std::string file, reader, key, title;
    };
    // The key keeps the letter case of the extension ("ZXU" against "zxl"), except on the XML
    // road. The DL7 titles say "on file" where the others say "in the file".
    const Case cases[] = {
        {ListDl7FileDives, "/logs/Diario.ZXU", "log /logs/Diario.ZXU FileTxt 0", "ZXU",
         "List of 6 dives on file Diario.ZXU"},
        {ListDl7FileDives, "/logs/Diario.zxl", "log /logs/Diario.zxl FileTxt 0", "zxl",
         "List of 6 dives on file Diario.zxl"},
        {ListCsvFileDives, "/logs/book.csv", "log /logs/book.csv FileTxt 0", "csv",
         "List of 6 dives in the file book.csv"},
        // Whatever the name, an XML file is keyed "xml".
        {ListXmlFileDives, "/logs/dive.XMLX", "xml /logs/dive.XMLX DiveXml 0", "xml",
         "List of 6 dives in the file dive.XMLX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        readerCalls.clear();
        UnsetHookCalls().clear();
        // Both marks start at the opposite of what is expected, so the checks below pass only if
        // the front-end itself sets them.
        FileState().ProfileReadyMark = 1;
        State().ImportFileAccepted = false;
        // With dives 2 and 5 selected, the later one has to become the selected dive number and be
        // the single decoding left in the log.
        SelectAndClose({2, 5});
        c.lister(c.file);
        EXPECT_EQ(readerCalls, std::vector<std::string>{c.reader});
        EXPECT_EQ(MainOpenDialog().FileName, c.file);
        EXPECT_EQ(FileState().ImportExtensionKey, c.key);
        EXPECT_EQ(FileState().ImportFileName, vcl::ExtractFileName(c.file));
        EXPECT_TRUE(State().ImportFileAccepted);
        EXPECT_EQ(FileState().ImportDiveCount, 6);
        EXPECT_EQ(FileState().ProfileReadyMark, 0);
        EXPECT_EQ(shownCaption, c.title);
        EXPECT_EQ(FileState().SelectedDiveNumber, 5);
        EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"ShowSelectedDive 5"});
    }
}

TEST_F(AttachedListing, TheTitleComesInTheCurrentLanguage) {
    // The language is changed between calls with the same fixture, so the title has to be put
    // together at each listing.
    shared::State().Language.LanguageIndex = 0;
    SelectAndClose({});
    ListCsvFileDives("/logs/book.csv");
    EXPECT_EQ(shownCaption, "Elenco delle 6 immersioni nel file book.csv");
    shared::State().Language.LanguageIndex = 2;
    SelectAndClose({});
    ListDl7FileDives("/logs/Diario.zxl");
    EXPECT_EQ(shownCaption, "Liste des 6 plongées dans le fichier Diario.zxl");
    // Nothing selected: the first dive.
    EXPECT_EQ(UnsetHookCalls().back(), "ShowSelectedDive 1");
}

TEST_F(AttachedListing, AnExtensionTheFrontEndDoesNotReadStopsItAfterNamingTheFile) {
    struct Case {
        int (*lister)(const std::string&);
        std::string file, key;
    };
    // ".CSV" is a dive-computer export, not a CSV logbook.
    const Case cases[] = {{ListCsvFileDives, "/logs/book.CSV", "CSV"}, {ListDl7FileDives, "/logs/book.txt", "txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        State().ImportFileAccepted = false;
        // The ready mark is expected to stay at 1: the front-end stops after storing name, key and
        // acceptance, but before it resets the mark and calls a reader.
        FileState().ProfileReadyMark = 1;
        c.lister(c.file);
        EXPECT_TRUE(readerCalls.empty());
        EXPECT_TRUE(UnsetHookCalls().empty());
        EXPECT_EQ(MainOpenDialog().FileName, c.file);
        EXPECT_EQ(FileState().ImportExtensionKey, c.key);
        EXPECT_TRUE(State().ImportFileAccepted);
        EXPECT_EQ(FileState().ProfileReadyMark, 1);
    }
    // No window and no message appeared in either case, which is why no modal step was queued.
    EXPECT_TRUE(vcl::modal::Records().empty());
}

TEST_F(AttachedListing, TheWindowShowsUpTo255DivesAndTheFirstIsDecodedOtherwise) {
    // 255 is the last count that still opens the window, and its last line can be selected and
    // decoded.
    diveCount = 255;
    SelectAndClose({255});
    ListCsvFileDives("/logs/book.csv");
    EXPECT_EQ(shownCaption, "List of 255 dives in the file book.csv");
    EXPECT_EQ(UnsetHookCalls().back(), "ShowSelectedDive 255");

    diveCount = 256;
    vcl::modal::ClearRecords();
    // One dive more brings a message box in place of the window, so a plain answer is queued and
    // not a selection script. With no selection made, dive 1 is decoded.
    vcl::modal::Answer(vcl::mrOk);
    ListCsvFileDives("/logs/book.csv");
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].kind, vcl::ModalKind::MessageBox);
    EXPECT_NE(vcl::modal::Records()[0].text.find("registered in this file is 256 while"), std::string::npos);
    EXPECT_EQ(UnsetHookCalls().back(), "ShowSelectedDive 1");

    // No dive: no window, and the decoder still gets dive 1.
    diveCount = 0;
    UnsetHookCalls().clear();
    vcl::modal::ClearRecords();
    ListXmlFileDives("/logs/empty.xml");
    EXPECT_TRUE(vcl::modal::Records().empty());
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"ShowSelectedDive 1"});
}

TEST_F(AttachedListing, TheDl7FrontEndChecksTheDiverDataOnceWhenAskedAndListsOnInEveryCase) {
    // The request works once: the DL7 front-end sets it back to 0 and runs the check before the
    // window, as the order of the logged calls shows.
    State().Main.DiverDataCheckRequest = 1;
    SelectAndClose({3});
    ListDl7FileDives("/logs/Diario.zxl");
    EXPECT_EQ(State().Main.DiverDataCheckRequest, 0);
    EXPECT_EQ(UnsetHookCalls(),
              (std::vector<std::string>{"Subacqueo", "Subacqueo.CheckImportedDiverData", "ShowSelectedDive 3"}));

    // The CSV logbook's front-end makes no such check.
    State().Main.DiverDataCheckRequest = 1;
    UnsetHookCalls().clear();
    SelectAndClose({});
    ListCsvFileDives("/logs/book.csv");
    EXPECT_EQ(State().Main.DiverDataCheckRequest, 1);
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{"ShowSelectedDive 1"});
}

TEST_F(AttachedListing, TheImportRunsInsideTheWindowWhichItClosesAndTheLastSelectedDiveIsDecodedAfter) {
    const std::string diverFolder = Scratch("DIVER1");
    vcl::ForceDirectories(diverFolder);
    // The import writes its list of dives into this folder, which is read back at the end of the
    // test.
    DiveFormStandIns().DiverFolder = diverFolder;
    State().Main.ImportKindFlags[3] = 1;
    State().Main.MultiDiveImportMode = 1;
    // Gives each decoded dive its own date and time. The 17 characters skipped are
    // "ShowSelectedDive " with its space, so dive 4 enters at "04:00"; the leading zero suits
    // one-digit dive numbers.
    UnsetHookReaction() = [](const std::string& call) {
        if (call.rfind("ShowSelectedDive ", 0) != 0)
            return;
        State().Main.CurrentDiveValues[ImmCorStrData] = "2024-05-01";
        State().Main.CurrentDiveValues[ImmCorStrOraEntrata] = "0" + call.substr(17) + ":00";
    };
    vcl::modal::Script([](vcl::ModalRequest&) {
        SelectForm->ListBox.SetMultiSelect(true);
        // Clicked in turn, so the focus stays on the last: the one item left selected when the window's close
        // switches the list back to single selection.
        for (int p : {2, 4}) {
            SelectForm->ListBox.SetItemIndex(p - 1);
            SelectForm->ListBox.SetSelected(p - 1, true);
            // The flags are kept apart from the list box's own selection and are set by hand here,
            // at the same 0-based index.
            FileState().SelectedItemFlags[static_cast<std::size_t>(p - 1)] = 1;
        }
        // The import runs while the window is still modal, and the result it leaves in the form is
        // handed back as the window's answer.
        SelectForm->Importa1Click(nullptr);
        return SelectForm->ModalResult();
    });
    ListCsvFileDives("/logs/book.csv");
    // The reaction is global, so it is removed before it can overwrite the dive values on later
    // hook calls.
    UnsetHookReaction() = nullptr;
    vcl::TStringList list;
    list.LoadFromFile(diverFolder + "/Elenco delle immersioni programmate.txt");
    // One line for each imported dive, in list order: "02:00" has become "02-00-00" after the
    // date.
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"2024-05-01 02-00-00", "2024-05-01 04-00-00"}));
    EXPECT_EQ(UnsetHookCalls().back(), "ShowSelectedDive 4");
    EXPECT_FALSE(SelectForm->Visible());
}

}  // namespace
