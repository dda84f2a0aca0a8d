#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/SessionSending.h"
#include "research/session/SessionDeletion.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;

namespace fs = std::filesystem;
using namespace research;

namespace {

class AutomaticSending : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        shared::ProgramPaths& p = Paths();
        p.UserProgramFolder = Scratch("product");
        fs::create_directories(p.UserProgramFolder);
        p.CabListFolder = Scratch("FilesCabList");
        p.CabListFile = p.CabListFolder + "/FilesCabList.txt";
        // The frame's check of a path file: its first line names an existing executable.
        ClosingHooks().ReadProgramPathFile = [](const std::string& file, std::string& program) {
            vcl::TStringList lines;
            // The count is tested before the first line is read, so an empty file gives false like
            // an unreadable one, and `program` keeps its old value.
            if (!lines.LoadFromFile(file) || lines.Count() == 0 || !vcl::IsExecutableFile(lines[0]))
                return false;
            program = lines[0];
            return true;
        };
        EndProgramHook() = [this] { ++ends; };
        vcl::modal::ClearRecords();
    }
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        // Clearing after the copy makes each call return only the boxes shown since the last one,
        // so the test can expect exactly one in each of its four passes.
        vcl::modal::ClearRecords();
        return texts;
    }
    int ends = 0;
};

TEST_F(AutomaticSending, TheQuestionAsksForTheServerOnlyOutsideTheUploadMode) {
    for (const bool upload : {false, true})
        for (const int answer : {vcl::mrOk, vcl::mrCancel}) {
            shared::State().OptionFlags.FtpUploadSending = upload;
            vcl::modal::Answer(answer);
            EXPECT_EQ(AskEnableAutomaticSending(), answer == vcl::mrOk);
            const std::vector<std::string> boxes = Boxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].find("server Host SMTP") != std::string::npos, !upload);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(boxes[0].rfind("Per abilitare il programma all'invio automatico via internet", 0), 0u);
        }
}

}  // namespace
