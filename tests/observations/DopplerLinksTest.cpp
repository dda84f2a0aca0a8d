// The Doppler window's playback of a recording and its link of experimental files, offscreen: the launcher is a
// recorder and the boxes are answered by a script.
#include <gtest/gtest.h>

#include <memory>

#include "common/SharedState.h"
#include "import/roads/ImportFrame.h"
#include "observations/DopplerPlayback.h"
#include "observations/ExperimentalLink.h"
#include "observations/ObservationState.h"
#include "observations/windows/DopplerForm.h"
#include "research/ResearchFixture.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "vcl/FileUtils.h"
#include "vcl/KnownFolders.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace observations;

namespace {

TEST(ExperimentalLink, KindsAndCompanions) {
    struct Case {
        const char* path;
        ExperimentalKind kind;
        const char* companion;
    };
    const Case cases[] = {
        {"/d/clip.MP4", ExperimentalKind::Video, ""},
        {"/d/table.XLS", ExperimentalKind::None, ""},
        {"/d/book.xlsx", ExperimentalKind::Spreadsheet, ""},
        {"/d/data.csv", ExperimentalKind::None, ""},
        {"/d/profil_no 2.csv", ExperimentalKind::ProfilePair, "init_no 2.csv"},
        {"/d/03 profil.csv", ExperimentalKind::ProfilePair, "03 init.csv"},
        {"/d/profil.csv", ExperimentalKind::ProfilePair, "init.csv"},
        // The path decides, not the name alone: a spreadsheet-looking name in a profile folder.
        {"/d/profil_no 3/table.XLS", ExperimentalKind::ProfilePair, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExperimentalFileKind(c.path), c.kind) << c.path;
        if (*c.companion) {
            EXPECT_EQ(ExperimentalCompanionName(c.path), c.companion) << c.path;
        }
    }
}

class DopplerLinks : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        shared::State().Language.LanguageIndex = 1;
        shared::ProgramPaths& p = shared::State().ProgramPaths;
        p.DopplerSoundFile = Scratch("user-folder") + "/FileAudio.wav";
        vcl::ForceDirectories(vcl::ExtractFilePath(p.DopplerSoundFile));
        p.DopplerEndSoundFile = Scratch("program") + "/FileAudioEnd.wav";
        p.DesktopFolder = Scratch("desktop");
        recordings = Scratch("rec") + "/";
        vcl::ForceDirectories(recordings);
        WriteText(recordings + "a.wav", "AAAA");
        WriteText(recordings + "b.mp3", "BBBBBB");
        WriteText(recordings + "c.WMV", "CC");
        window = std::make_unique<TDopplerForm>();
        DopplerForm = window.get();
        window->RecordingsFolder = recordings;
        launcher = &vcl::InstallLaunchRecorder();
    }
    void TearDown() override {
        DopplerForm = nullptr;
        window.reset();
        Recordings().Reset();
        ResearchTest::TearDown();
    }
    // The next boxes, answered in turn and recorded.
    void Answer(const std::vector<int>& answers) {
        for (int a : answers) {
            vcl::modal::Script([this, a](vcl::ModalRequest& r) {
                boxes.push_back(r.text);
                return a;
            });
        }
    }
    // Plays the chosen recording as the main timer does.
    void Play(const std::vector<int>& answers) {
        Answer(answers);
        State().Requests.PlayDopplerRequested = false;
        PlayDopplerRecording(window.get());
    }
    std::string Work(const char* extension) {
        return vcl::ExtractFilePath(shared::State().ProgramPaths.DopplerSoundFile) + "FileAudio" + extension;
    }
    std::string recordings;
    std::unique_ptr<TDopplerForm> window;
    vcl::LaunchRecorder* launcher = nullptr;
    std::vector<std::string> boxes;
};

TEST_F(DopplerLinks, PlaybackCopiesAsksOpensAndDeletesTheWorkCopy) {
    // Nothing to copy: no name, a missing file, a name that leaves the folder.
    for (const char* name : {"", "x.wav", "../rec/a.wav"})
        EXPECT_FALSE(window->CopyDopplerRecordingForPlayback(name)) << name;
    EXPECT_FALSE(State().Requests.PlayDopplerRequested);
    // Two quick choices: the second replaces the first, and one question names it.
    window->FileFields[0]->SetText("a.wav");
    window->ComboBoxWavDblClick(0);
    EXPECT_TRUE(vcl::FileExists(Work(".wav")));
    EXPECT_TRUE(window->CopyDopplerRecordingForPlayback("b.mp3"));
    EXPECT_FALSE(vcl::FileExists(Work(".wav")));
    EXPECT_TRUE(State().Requests.PlayDopplerRequested);
    // Cancel leaves the work copy for the next choice to delete.
    Play({vcl::mrCancel});
    EXPECT_EQ(boxes, std::vector<std::string>{"Do you want to reproduce now the audio doppler file \"b.mp3\"?"});
    EXPECT_TRUE(vcl::FileExists(Work(".mp3")));
    EXPECT_TRUE(launcher->calls.empty());
    // OK opens the work copy, waits for the user's word, plays the closing sound and deletes the copy.
    WriteText(shared::State().ProgramPaths.DopplerEndSoundFile, "END");
    EXPECT_TRUE(window->CopyDopplerRecordingForPlayback("a.wav"));
    EXPECT_FALSE(vcl::FileExists(Work(".mp3")));
    boxes.clear();
    Play({vcl::mrOk, vcl::mrOk});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1],
              "Reproduction of the doppler audio file \n\n\"a.wav\".\n\nPress the button after the end of "
              "reproduction.");
    ASSERT_EQ(launcher->calls.size(), 2u);
    EXPECT_EQ(launcher->calls[0].target, Work(".wav"));
    EXPECT_EQ(launcher->calls[1].target, shared::State().ProgramPaths.DopplerEndSoundFile);
    EXPECT_FALSE(vcl::FileExists(Work(".wav")));
    // A ".WMV" is copied but refused at the question's place.
    EXPECT_TRUE(window->CopyDopplerRecordingForPlayback("c.WMV"));
    boxes.clear();
    Play({vcl::mrOk});
    EXPECT_EQ(boxes, std::vector<std::string>{"It did not be possible to reproduce this file."});
    EXPECT_EQ(launcher->calls.size(), 2u);
}

TEST_F(DopplerLinks, AWorkCopyThatCannotBeDeletedStopsTheNextChoice) {
    // A folder in the work copy's place cannot be deleted as a file.
    vcl::ForceDirectories(Work(".wav"));
    Answer({vcl::mrOk});
    EXPECT_FALSE(window->CopyDopplerRecordingForPlayback("a.wav"));
    EXPECT_EQ(boxes, std::vector<std::string>{"It did not be possible to delate the previous audio file."});
    EXPECT_FALSE(State().Requests.PlayDopplerRequested);
}

// A diver of a session with his list of files, and files on the desktop to link.
class ExperimentalFiles : public DopplerLinks {
protected:
    void SetUp() override {
        DopplerLinks::SetUp();
        shared::State().CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
        research::Subacqueo diver;
        diver.values[6] = "ALFA";
        diver.values[7] = "BETA";
        diver.values[14] = "31-05-1970";
        diver.Save();
        listFile = diver.ComputerFilesListFile;
        WriteText(listFile, "");
        desk = shared::State().ProgramPaths.DesktopFolder + "/";
        WriteText(desk + "profil.csv", "p");
        WriteText(desk + "init.csv", "i");
        WriteText(desk + "clip.MP4", "v");
        WriteText(desk + "lonely profil.csv", "p");
    }
    std::vector<std::string> Listed() {
        vcl::TStringList lines;
        lines.LoadFromFile(listFile);
        std::vector<std::string> all;
        for (int i = 0; i < lines.Count(); ++i)
            all.push_back(lines[i]);
        return all;
    }
    std::string Memo() { return window->Editor.Memo; }
    std::string listFile, desk;
};

TEST_F(ExperimentalFiles, APairIsListedRecordedAndNamedOnceAVideoInFrontOfIt) {
    window->LinkExperimentalFile(desk + "profil.csv");
    EXPECT_EQ(Listed(), (std::vector<std::string>{desk + "profil.csv", desk + "init.csv"}));
    EXPECT_TRUE(research::FileAggiunto(desk + "profil.csv").Validated);
    EXPECT_TRUE(research::FileAggiunto(desk + "init.csv").Validated);
    EXPECT_EQ(Memo(), "profil.csv ");
    EXPECT_TRUE(boxes.empty());
    // The same pair again: both already listed, the comment unchanged.
    Answer({vcl::mrOk, vcl::mrOk});
    window->LinkExperimentalFile(desk + "profil.csv");
    EXPECT_EQ(boxes, (std::vector<std::string>{"The file profil.csv already are included in the list.",
                                               "The file init.csv already are included in the list."}));
    EXPECT_EQ(Memo(), "profil.csv ");
    window->LinkExperimentalFile(desk + "clip.MP4");
    EXPECT_EQ(Memo(), "clip.MP4 profil.csv ");
    EXPECT_EQ(Listed().size(), 3u);
}

TEST_F(ExperimentalFiles, WhatCannotBeLinkedIsToldOrLeft) {
    Answer({vcl::mrOk, vcl::mrOk});
    window->LinkExperimentalFile(desk + "lonely profil.csv");
    window->LinkExperimentalFile(desk + "data.csv");
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"The file \"lonely init.csv\" is not associated with the relative profil file.",
                                        "This not a experimental \"profil.csv\" file lynkable to this survey."}));
    // A missing video says nothing.
    window->LinkExperimentalFile(desk + "missing.mp4");
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Memo(), "");
}

TEST_F(ExperimentalFiles, ForADl7DiveAPairIsCopiedBesideItAndIntoTheExchangeFolder) {
    const std::string dl7Folder = Scratch("dl7") + "/";
    vcl::ForceDirectories(dl7Folder);
    std::string exchange;
    ASSERT_TRUE(vcl::DrivePath("C:\\Cartella Csv\\", exchange));
    vcl::ForceDirectories(exchange);
    window->Dl7Editing = true;
    window->Dl7File = dl7Folder + "dives.zxl";
    window->LinkExperimentalFile(desk + "profil.csv");
    window->LinkExperimentalFile(desk + "clip.MP4");
    for (const std::string& f :
         {dl7Folder + "profil.csv", dl7Folder + "init.csv", vcl::IncludeTrailingPathDelimiter(exchange) + "profil.csv",
          vcl::IncludeTrailingPathDelimiter(exchange) + "init.csv"})
        EXPECT_TRUE(vcl::FileExists(f)) << f;
    // A video is not taken for a DL7 dive; nothing joins the diver's list.
    EXPECT_EQ(Memo(), "profil.csv ");
    EXPECT_TRUE(Listed().empty());
}

}  // namespace
