#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "research/ClosingHooks.h"
#include "research/SessionDeletion.h"
#include "research/SessionSending.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

namespace fs = std::filesystem;
using namespace research;

namespace {

const char* const kRetry =
    "L'ultimo invio di dati tramite internet non é andato a buon fine.\n\nVuoi provare di nuovo ora ad inviare i "
    "dati?";
const char* const kNoFtp = "Connessione ftp non disponibile momentaneamente.";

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
            EXPECT_EQ(boxes[0].rfind("Per abilitare il programma all'invio automatico via internet", 0), 0u);
        }
}

TEST_F(AutomaticSending, AnUnfinishedUploadIsRepeatedOnlyThroughAnExecutableSender) {
    const std::string sender = Paths().UserProgramFolder + "/carrucola";
    const std::string notExecutable = Paths().UserProgramFolder + "/carrucola.txt";
    ASSERT_TRUE(vcl::WriteFileAtomic(sender, "#!/bin/sh\n"));
    fs::permissions(sender, fs::perms::owner_all);
    ASSERT_TRUE(vcl::WriteFileAtomic(notExecutable, "text"));
    const std::string pathFile = Paths().UserProgramFolder + "/File exe di Carrucola.txt";
    shared::State().OptionFlags.FtpUploadSending = true;

    struct Case {
        const char* name;
        bool uploadLeft;
        std::string program;  // the path file's line; empty: no path file
        int answer;
        bool launcherWorks;
        UnfinishedUpload outcome;
    };
    const Case cases[] = {
        {"no upload left", false, sender, vcl::mrOk, true, UnfinishedUpload::None},
        {"declined", true, sender, vcl::mrCancel, true, UnfinishedUpload::Declined},
        {"started", true, sender, vcl::mrOk, true, UnfinishedUpload::Started},
        {"the path file names no executable", true, notExecutable, vcl::mrOk, true, UnfinishedUpload::NotStarted},
        {"no path file", true, "", vcl::mrOk, true, UnfinishedUpload::NotStarted},
        {"the system cannot start it", true, sender, vcl::mrOk, false, UnfinishedUpload::NotStarted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends = 0;
        fs::remove_all(Paths().CabListFolder);
        if (c.uploadLeft) {
            fs::create_directories(Paths().CabListFolder);
            ASSERT_TRUE(vcl::WriteFileAtomic(Paths().CabListFile, "a.cab\r\n"));
        }
        vcl::DeleteFile(pathFile);
        if (!c.program.empty())
            ASSERT_TRUE(vcl::WriteFileAtomic(pathFile, c.program + "\r\n"));
        vcl::LaunchRecorder& launched = vcl::InstallLaunchRecorder();
        launched.result = c.launcherWorks;
        if (c.uploadLeft)
            vcl::modal::Answer(c.answer);
        const bool told = c.outcome == UnfinishedUpload::NotStarted;
        if (told)
            vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(OfferUnfinishedUpload(), c.outcome);
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), (c.uploadLeft ? 1u : 0u) + (told ? 1u : 0u));
        if (c.uploadLeft)
            EXPECT_EQ(boxes[0], kRetry);
        if (told)
            EXPECT_EQ(boxes.back(), kNoFtp);
        EXPECT_EQ(ends, c.outcome == UnfinishedUpload::Started ? 1 : 0);
        const bool tried = c.uploadLeft && c.answer == vcl::mrOk && c.program == sender;
        ASSERT_EQ(launched.calls.size(), tried ? 1u : 0u);
        if (!launched.calls.empty()) {
            EXPECT_EQ(launched.calls[0].verb, vcl::LaunchVerb::StartProgram);
            EXPECT_EQ(launched.calls[0].target, sender);
            EXPECT_EQ(launched.calls[0].arguments, std::vector<std::string>{Paths().CabListFile});
        }
        // The upload is left for another try whatever happened.
        EXPECT_EQ(vcl::FileExists(Paths().CabListFile), c.uploadLeft);
    }
}

}  // namespace
