// Every reader of a dive file from outside refuses one larger than any dive file before reading it, with the
// message File-Open gives, once, whichever road reaches it. The huge files are sparse: they take no disk room.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/BufferForms.h"
#include "common/DiveFileLimit.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "import/divelog/DiveLogImport.h"
#include "import/roads/AttachedFileListing.h"
#include "import/roads/ImportFileState.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportRoads.h"
#include "import/roads/ImportState.h"
#include "import/roads/SelectedDive.h"
#include "import/windows/DL7Form.h"
#include "import/windows/SelectForm.h"
#include "import/xml/XmlDiveImport.h"
#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;
using namespace imports;

namespace {

class DiveFileLimit : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        vcl::Application().CreateForm(DL7Form);
        XmlForm = new TXmlForm();
        InstallBufferForms();
        SelectForm = new TSelectForm();
        found_.emplace();
    }
    void TearDown() override {
        found_.reset();
        delete SelectForm;
        SelectForm = nullptr;
        delete XmlForm;
        XmlForm = nullptr;
        delete DL7Form;
        DL7Form = nullptr;
        PelagorTest::TearDown();
    }
    // A file one byte larger than any dive file, starting with `head`.
    std::string Huge(const std::string& name, const std::string& head = "ZDH|1|1|\r\n") {
        const std::string path = WriteText(Scratch(name), head);
        std::filesystem::resize_file(vcl::NativePath(path), kLargestDiveFile + 1);
        return path;
    }
    static std::string Refusal(const std::string& path) {
        return "The file \"" + path + "\" is larger than 256 MB, more than any dive file holds: it is not opened.";
    }
    // The English texts of what was reported; any box besides fails the test, as no script answers it.
    std::vector<std::string> Told() const {
        std::vector<std::string> texts;
        for (const Finding& f : found_->Findings())
            texts.push_back(f.Text.En);
        return texts;
    }

private:
    std::optional<CollectedFindings> found_;
};

}  // namespace

TEST_F(DiveFileLimit, EachReaderRefusesAHugeFileOnceAndReadsNothing) {
    const std::string dl7 = Huge("Diario.zxl");
    EXPECT_EQ(ImportDiveLogFile(dl7, "FileTxt", 0), 0);
    EXPECT_EQ(imports::State().DiveFileLines.Count(), 0);
    EXPECT_EQ(State().Main.NoImportableProfile, 1);

    const std::string xml = Huge("dive.xml", "<?xml version=\"1.0\"?>\r\n");
    EXPECT_EQ(ImportDiveXmlFile(xml, "DiveXml", 0), 0);
    EXPECT_EQ(XmlForm->Memo.Lines().Count(), 0);

    const std::string log = Huge("dives.log", std::string(12, '\0'));
    EXPECT_EQ(ListLogFileDives(log), 0);

    const std::string csv = Huge("Logbook.CSV", "11,\"Dive 7\",\"2016-01-31\",\"10:30:00\",1,7,2400\r\n");
    EXPECT_EQ(ListCsvExportDives(csv), 0);

    EXPECT_EQ(Told(), (std::vector<std::string>{Refusal(dl7), Refusal(xml), Refusal(log), Refusal(csv)}));
}

// A diver's attached file is told once, not again by the decoding of the chosen dive that follows the list.
TEST_F(DiveFileLimit, AnAttachedHugeFileIsToldOnce) {
    const std::string dl7 = Huge("Diario.zxl");
    EXPECT_EQ(ListDl7FileDives(dl7), 0);
    const std::string xml = Huge("dive.xml", "<?xml version=\"1.0\"?>\r\n");
    EXPECT_EQ(ListXmlFileDives(xml), 0);
    EXPECT_EQ(Told(), (std::vector<std::string>{Refusal(dl7), Refusal(xml)}));
}

// A profile file beside a readable dive list is refused as well, and the chosen dive is not built.
TEST_F(DiveFileLimit, AHugeProfileFileOfACsvExportIsRefused) {
    const std::string list =
        WriteText(Scratch("Logbook.CSV"), "11,\"Dive 7\",\"2016-01-31\",\"10:30:00\",1,7,2400\r\n");
    const std::string profile = Huge("Logbook$PRO.CSV", "11,1,3.5,0\r\n");
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, SelectForm);
        return vcl::mrOk;
    });
    EXPECT_EQ(ListCsvExportDives(list), 0);
    EXPECT_EQ(Told(), std::vector<std::string>{Refusal(profile)});
    EXPECT_EQ(FileState().ProfileReadyMark, 0);
}

// The chosen dive of a memory log is read from the file again: a file that has grown past the limit since it was
// listed is refused.
TEST_F(DiveFileLimit, TheChosenDiveOfAHugeMemoryLogIsNotRead) {
    ImportFileState& fs = FileState();
    fs.ImportExtensionKey = "log";
    fs.Tables.DiveStartOffsets[1] = 12;
    fs.Tables.DiveLengths[1] = 20;
    fs.Tables.ListToDiveMap[1] = 1;
    const std::string log = Huge("dives.log", std::string(40, '\0'));
    MainOpenDialog().FileName = log;
    State().ImportFileAccepted = true;
    EXPECT_EQ(ShowSelectedDive(1), 0);
    EXPECT_EQ(Told(), std::vector<std::string>{Refusal(log)});
}

// The DL7 chart's profile file is read into the buffer to be shown and again to write a change back: a file past
// the limit is refused both times, shows no profile and is left as it was.
TEST_F(DiveFileLimit, TheDl7ChartRefusesAHugeProfileFile) {
    const std::string dl7 = Huge("Tuffo.zxl");
    DL7Form->Profile.SampleCount = 3;
    DL7Form->LoadProfile(dl7);
    EXPECT_EQ(imports::State().DiveFileLines.Count(), 0);
    EXPECT_EQ(DL7Form->Profile.SampleCount, 0);
    DL7Form->SaveProfileChanges(dl7);
    EXPECT_EQ(std::filesystem::file_size(vcl::NativePath(dl7)), static_cast<std::uintmax_t>(kLargestDiveFile + 1));
    EXPECT_EQ(Told(), (std::vector<std::string>{Refusal(dl7), Refusal(dl7)}));
}
