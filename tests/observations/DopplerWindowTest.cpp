// The Doppler window driven offscreen: a dive form's values fill its rows, edits go back into the form on
// closing, and a staged dive of a DL7 file is filled, completed and stored.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <memory>

#include "common/Reporter.h"
#include "common/SharedState.h"
#include "dl7/Dl7State.h"
#include "dl7/Dl7ZxlFixture.h"
#include "dl7/KelDL7forPlg.h"
#include "observations/DiveFormDoppler.h"
#include "observations/windows/DopplerForm.h"
#include "research/forms/ModuloImmersione.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace observations;

namespace {

// Calls the window's own event handlers in the order a user would trigger them, then compares the
// controls, the shared recordings and the files on disk. Data goes from a stored form or a staged
// DL7 dive through FormActivate into the rows, through the enter and exit handlers into
// Recordings(), and at FormClose back to the file. The recordings outlive the window, so the
// fixture clears them after each test. Helpers count rows from 0, while control names carry 15 to
// 90 in steps of 15: row index 1 is EditOgg30.
class DopplerWindowTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The caption is compared word for word, so the language is set here and not left to
        // whatever the shared state held before.
        shared::State().Language.LanguageIndex = 0;
        folder = Scratch("Sub") + "/";
        vcl::ForceDirectories(folder);
        formFile = folder + "Immersione 1.txt";
        window = std::make_unique<TDopplerForm>();
        // The global only borrows the window; the unique_ptr owns it. Whoever replaces the window
        // must set the global again.
        DopplerForm = window.get();
    }
    void TearDown() override {
        // Cleared before the window is destroyed, so that the global never points at a dead
        // object.
        DopplerForm = nullptr;
        window.reset();
        Recordings().Reset();
        PelagorTest::TearDown();
    }
    // A stored dive form with a recording in row 1 and a value in row 5.
    void StoredForm() {
        research::ModuloImmersione form;
        form.SetFormFile(formFile);
        // A row takes three neighbouring slots: file name, bubble level, value. Row 1 sits at 73
        // to 75 and row 2 at 76 to 78, while 85 holds the text shown in the memo.
        form.values[73] = "a.wav";
        form.values[74] = "LBG";
        form.values[75] = "1.2";
        form.values[85] = "vecchio";
        // Rows 5 and 6 live in the data block instead, at 34 to 36 and 37 to 39, which is why this
        // form needs two saves.
        form.DiveDataBlock[34] = "e.wav";
        form.DiveDataBlock[35] = "0";
        form.DiveDataBlock[36] = "0.3";
        form.DataBlockChanged = true;
        form.Save();
        form.SaveDataBlock();
    }
    // Opens the window as ShowModal does, without its loop.
    void Open() {
        window->FillFromDiveForm(formFile);
        window->FormActivate(window.get());
    }
    void Close() {
        // The handler wants a variable for the action; what it leaves there is not looked at.
        vcl::TCloseAction action = vcl::caHide;
        window->FormClose(window.get(), action);
    }
    void Type(int row, const std::string& value) {
        // The order matters: entering tells the window which row is being edited, and leaving
        // checks the text and derives the level. "2,5" typed this way ends as 2.5 with HBG.
        window->EditOggEnter(row);
        window->ValueFields[row]->SetText(value);
        window->EditOggExit(row);
    }
    std::string folder, formFile;
    std::unique_ptr<TDopplerForm> window;
};

TEST_F(DopplerWindowTest, OpeningShowsTheFormsValuesEnablesRowsAndLeavesTheMarker) {
    StoredForm();
    // The list holds full paths. The drop-down is expected to show bare names and the window to
    // keep the folder separately.
    WriteText(folder + "Elenco dei files di rilevatore doppler.txt", folder + "a.wav\r\n" + folder + "b.mp3\r\n");
    Open();
    EXPECT_EQ(window->ComboBoxWav15.Text(), "a.wav");
    EXPECT_EQ(window->EditOgg15.Text(), "1.2");
    EXPECT_EQ(window->ComboBoxWav75.Text(), "e.wav");
    EXPECT_EQ(window->EditOgg75.Text(), "0.3");
    EXPECT_EQ(window->MemoDoppler.Lines().Text().substr(0, 7), "vecchio");
    EXPECT_EQ(window->ComboBoxWav30.Items().Lines(), (std::vector<std::string>{"a.wav", "b.mp3"}));
    EXPECT_EQ(window->RecordingsFolder, folder);
    EXPECT_TRUE(window->SpeedButton1.Enabled());
    EXPECT_TRUE(window->EditOgg15.Enabled());
    // The level box stays disabled even in a row with a recording, since the level follows from
    // the typed value.
    EXPECT_FALSE(window->ComboBoxBol15.Enabled());
    EXPECT_FALSE(window->SpeedButton2.Enabled());
    EXPECT_FALSE(window->EditOgg30.Enabled());
    // The buttons without text show their pictures.
    for (const vcl::TSpeedButton* b :
         {&window->SpeedButton1, &window->SpeedButton8, &window->SpeedButton9, &window->SpeedButton10})
        EXPECT_TRUE(b->Caption().empty() && !b->Glyph().empty()) << b->Name();
    // Both values enter the average, (1.2 + 0.3) / 2 = 0.75, and the levels are counted by kind:
    // one row with 0 and one with LBG.
    EXPECT_EQ(window->Caption(), "Rilevamento delle bolle con apparato doppler su 2 files LBG( 0.75) (1 0) (1 LBG)");
    // Filling the rows writes to the same controls a user edits. It must not count as a change, or
    // merely looking at a dive would rewrite its form.
    EXPECT_TRUE(Recordings().AllUnchanged());
    EXPECT_FALSE(window->Editor.DataChanged);
    // A second activation within the same showing (after a nested dialog) refills nothing.
    Type(0, "2");
    // The file still holds 1.2 at this point, so a refill would bring that back over the typed 2.
    window->FormActivate(window.get());
    EXPECT_EQ(Recordings().Value(0), "2");
}

TEST_F(DopplerWindowTest, ValuesTypedInRowsTwoAndSixLandInTheFormAndShowOnReopening) {
    StoredForm();
    Open();
    window->ComboBoxWav30.SetText("b.wav");
    // The change handler is called by hand after the text is set, standing in for a choice made in
    // the list.
    window->ComboBoxWavChange(1);
    Type(1, "2,5");
    window->ComboBoxWav90.SetText("f.wav");
    window->ComboBoxWavChange(5);
    Type(5, "1.5");
    Type(4, "");  // emptied: the stored 0.3 goes
    Close();
    EXPECT_TRUE(Recordings().AllUnchanged());

    // A separate form object loads from disk, so the checks see what was stored and not what the
    // window remembers.
    research::ModuloImmersione form;
    form.SetFormFile(formFile);
    form.Load();
    EXPECT_EQ(form.values[76], "b.wav");
    EXPECT_EQ(form.values[77], "HBG");
    EXPECT_EQ(form.values[78], "2.5");
    EXPECT_EQ(form.DiveDataBlock[37], "f.wav");
    EXPECT_EQ(form.DiveDataBlock[38], "LBG");
    EXPECT_EQ(form.DiveDataBlock[39], "1.5");
    // Rows left alone keep what the form stored; the emptied value is emptied.
    EXPECT_EQ(form.values[73], "a.wav");
    EXPECT_EQ(form.values[75], "1.2");
    EXPECT_EQ(form.DiveDataBlock[36], "");
    // The level goes with its value: the stored 0 would otherwise describe a measurement that no
    // longer exists.
    EXPECT_EQ(form.DiveDataBlock[35], "");

    // New controls start without the earlier texts, so what they show has been filled in by this
    // opening.
    window = std::make_unique<TDopplerForm>();
    DopplerForm = window.get();
    Open();
    EXPECT_EQ(window->EditOgg30.Text(), "2.5");
    EXPECT_EQ(window->ComboBoxBol30.Text(), "HBG");
    EXPECT_EQ(window->EditOgg90.Text(), "1.5");
}

// The window lives for the whole run: its second showing, with the recordings' lists filled by the first, still
// shows what the form holds, and a recording chosen at the first showing can be evaluated at the next.
TEST_F(DopplerWindowTest, EveryShowingOfTheSameWindowShowsTheStoredRecordings) {
    StoredForm();
    WriteText(folder + "Elenco dei files di rilevatore doppler.txt", folder + "a.wav\r\n" + folder + "b.wav\r\n");
    Open();
    window->ComboBoxWav30.SetText("b.wav");
    window->ComboBoxWavChange(1);
    EXPECT_TRUE(window->EditOgg30.Enabled()) << "a chosen recording takes its value at once";
    Close();
    // The first pass finds row 2 with a recording but no value and types 1.5; the second starts
    // from that stored value. Both must begin with nothing marked as changed.
    for (int showing = 0; showing < 2; ++showing) {
        Open();
        EXPECT_EQ(window->ComboBoxWav15.Text(), "a.wav");
        EXPECT_EQ(window->ComboBoxWav30.Text(), "b.wav");
        EXPECT_EQ(window->ComboBoxWav75.Text(), "e.wav");
        EXPECT_TRUE(window->EditOgg30.Enabled());
        // Still two entries: reopening must not append the names to those left from the showing
        // before.
        EXPECT_EQ(window->ComboBoxWav30.Items().Lines(), (std::vector<std::string>{"a.wav", "b.wav"}));
        EXPECT_TRUE(Recordings().AllUnchanged());
        EXPECT_FALSE(window->Editor.DataChanged);
        Type(1, "1,5");
        Close();
    }
    research::ModuloImmersione form;
    form.SetFormFile(formFile);
    form.Load();
    EXPECT_EQ(form.values[73], "a.wav");
    EXPECT_EQ(form.values[76], "b.wav");
    EXPECT_EQ(form.values[77], "LBG");
    EXPECT_EQ(form.values[78], "1.5");
}

TEST_F(DopplerWindowTest, ClosingChecksAValueNeverLeftAndStoresNothingWithoutAChangeOrADive) {
    StoredForm();
    Open();
    // The field is entered but never left, so the check has to come from closing the window.
    window->EditOggEnter(0);
    window->EditOgg15.SetText("0,7x");
    std::vector<std::string> boxes;
    // Answers the message box without a user and keeps its text. The vector is captured by
    // reference and has to outlive the closing.
    vcl::modal::Script([&boxes](vcl::ModalRequest& r) {
        boxes.push_back(r.text);
        return vcl::mrOk;
    });
    Close();
    ASSERT_EQ(boxes.size(), 1u);
    // The message quotes the text after the comma became a point, so 0,7x is reported as 0.7x.
    EXPECT_NE(boxes[0].find("\"0.7x\""), std::string::npos) << boxes[0];
    research::ModuloImmersione form;
    form.SetFormFile(formFile);
    form.Load();
    EXPECT_EQ(form.values[75], "") << "an invalid value is emptied as leaving the field would";

    const auto before = vcl::FileSize(formFile);
    Open();
    Close();
    EXPECT_EQ(vcl::FileSize(formFile), before);

    // With no form file named, the typed value has nowhere to go; closing must still leave no
    // recording marked as changed.
    window->DiveFormFile.clear();
    window->FormActivate(window.get());
    Type(0, "1");
    Close();
    EXPECT_TRUE(Recordings().AllUnchanged());
}

// Reads the DL7 file into the staging area, as the dive chooser's listing does, and points dive 0 at its folder.
void StageZxl(const std::string& file, const std::string& folder) {
    vcl::TStringList lines;
    lines.LoadFromFile(file);
    CollectedFindings quiet;
    // The reader does its work in the constructor and fills the staging area, so the dive's path
    // can be set only afterwards.
    dl7::KelDL7forPlg read(file, lines);
    dl7::State().ImportArea.Staging.Dives[0].ComputerFile = folder + "dive.log";
}

TEST_F(DopplerWindowTest, Dl7DiveIsFilledCompletedLinkedAndRewrittenAfterOneBackup) {
    const std::string zxl = folder + "2016-02-01 10-00-00.zxl";
    WriteText(zxl, dl7test::ZxlTwoDives());
    WriteText(folder + "rec1.wav", "RIFF");
    // A recording of zero bytes is not offered: the list checked below holds rec1 and rec3 only.
    WriteText(folder + "rec2.wav", "");
    WriteText(folder + "rec3.wav", "RIFF");
    // The evaluation file's extension differs in case from the recording's name, yet it must be
    // found. It supplies a value for the row and a remark for the memo.
    WriteText(folder + "rec3.WAV.txt", "(rec3)\r\n(udito bene)\r\n(valor1.5)\r\n");
    WriteText(folder + "2016-02-01 10-00-00.csv", "file;ora\r\nprofil_1.csv;10:00\r\n");
    StageZxl(zxl, folder);
    // Set by hand after staging: a row with a recording but no value, to be completed, and one
    // whose name climbs out of the folder.
    dl7::State().ImportArea.Staging.Dives[0].DopplerRows[2].DopplerFileName = "rec3.wav";
    dl7::State().ImportArea.Staging.Dives[0].DopplerRows[3].DopplerFileName = "..\\x.wav";

    const auto openDive = [&] {
        // Closing ends the DL7 editing, so these fields have to be set again before every
        // activation.
        window->Dl7Editing = true;
        window->Dl7DiveNumber = 0;
        window->Dl7File = zxl;
        window->FormActivate(window.get());
    };
    openDive();
    EXPECT_EQ(window->ComboBoxWav15.Items().Lines(), (std::vector<std::string>{"rec1.wav", "rec3.wav"}));
    EXPECT_EQ(window->EditOgg15.Text(), "3") << "a value from the file is kept";
    EXPECT_EQ(window->EditOgg45.Text(), "1.5") << "an empty value is completed from the evaluation file";
    EXPECT_EQ(window->ComboBoxBol45.Text(), "LBG");
    EXPECT_EQ(window->ComboBoxWav60.Text(), "") << "a name leading out of the folder is dropped";
    // Nobody typed anything, but the completed value counts as a change; that is what makes the
    // closing below write the file.
    EXPECT_TRUE(window->Editor.DataChanged);
    EXPECT_EQ(Recordings().Value(2), "1.5");
    const std::string memo = window->MemoDoppler.Lines().Text();
    EXPECT_EQ(memo.find("first comment udito bene"), 0u) << memo;
    EXPECT_NE(memo.find("[MGF(profil_1.csv)]"), std::string::npos) << memo;

    Close();
    EXPECT_FALSE(window->Dl7Editing);
    EXPECT_TRUE(Recordings().AllUnchanged());
    // The backup holds the file as it was before the first rewrite. After the second store it must
    // still be this text and not the once rewritten one.
    EXPECT_EQ(ReadText(vcl::ChangeFileExt(zxl, ".bkp")), dl7test::ZxlTwoDives());
    const std::string written = ReadText(zxl);
    EXPECT_NE(written.find("DP3|1|1|rec3.wav|LBG|1.5|"), std::string::npos) << written;
    EXPECT_NE(written.find("DP1|1|1|rec1.wav|LBG|3|"), std::string::npos) << written;

    // Read back through the DL7 reader, the dive holds the new values; a second store keeps the first backup
    // and adds no second link.
    StageZxl(zxl, folder);
    const dl7::StagedDive& dive = dl7::State().ImportArea.Staging.Dives[0];
    EXPECT_EQ(dive.DopplerRows[2].NumericValue, "1.5");
    EXPECT_EQ(dive.DopplerRows[2].BubblesLevel, "LBG");
    EXPECT_NE(dive.ResearcherComments.find("udito bene"), std::string::npos) << dive.ResearcherComments;
    EXPECT_NE(dive.ResearcherComments.find("[MGF(profil_1.csv)]"), std::string::npos) << dive.ResearcherComments;
    openDive();
    const std::string again = window->MemoDoppler.Lines().Text();
    // First and last position of the marker agree, so it does not occur twice.
    EXPECT_EQ(again.find("[MGF("), again.rfind("[MGF(")) << again;
    Type(0, "2");
    Close();
    EXPECT_EQ(ReadText(vcl::ChangeFileExt(zxl, ".bkp")), dl7test::ZxlTwoDives());
    // Typing derives the level afresh: 2 gives HBG, although the same row kept the LBG read from
    // the file while its value was 3.
    EXPECT_NE(ReadText(zxl).find("DP1|1|1|rec1.wav|HBG|2|"), std::string::npos);
}

// Each editing of a DL7 dive stores the comment as typed: no blanks gather at its end.
TEST_F(DopplerWindowTest, TheStoredCommentOfADl7DiveDoesNotGrowWithEachEditing) {
    const std::string zxl = folder + "2016-02-01 10-00-00.zxl";
    WriteText(zxl, dl7test::ZxlTwoDives());
    WriteText(folder + "rec1.wav", "RIFF");
    std::string first;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        StageZxl(zxl, folder);
        window->Dl7Editing = true;
        window->Dl7DiveNumber = 0;
        window->Dl7File = zxl;
        window->FormActivate(window.get());
        // A different value each round, 1 then 2 then 3, gives every closing something to store.
        Type(0, std::to_string(round + 1));
        Close();
        // Reads the stored file back, so the comment has passed through writing and parsing once
        // more in each round.
        StageZxl(zxl, folder);
        const std::string comment = dl7::State().ImportArea.Staging.Dives[0].ResearcherComments;
        ASSERT_FALSE(comment.empty());
        EXPECT_NE(comment.back(), ' ') << "[" << comment << "]";
        // The reference is the comment after the first store, since that store may already add to
        // the original. Rounds 1 and 2 must reproduce it exactly.
        if (round == 0)
            first = comment;
        EXPECT_EQ(comment, first);
    }
}

TEST_F(DopplerWindowTest, ScreenshotOfTheWindowWithRowsFilled) {
    StoredForm();
    Open();
    window->ComboBoxWav30.SetText("Sub12 15min.wav");
    window->ComboBoxWavChange(1);
    Type(1, "2.4");
    window->MemoDoppler.Lines().SetText("Nessun sintomo [MGF(profil.csv)]");
    window->Show();
    const QImage image = window->Window()->grab().toImage();
    // The window as shown: its client area as drawn, and the room its long title takes beside it.
    EXPECT_EQ(window->ClientWidth(), 679);
    // The grabbed image is wider than the client area by the title's room, so a change of caption
    // length can alter it while 679 stays.
    EXPECT_EQ(image.width(), 679 + window->TitleRoom());
    EXPECT_TRUE(image.save(vcl::ToQString(ArtifactDir() + "/doppler-window.png")));
    window->Hide();
}

}  // namespace
