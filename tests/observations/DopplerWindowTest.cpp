// The Doppler window driven offscreen: a dive form's values fill its rows, edits go back into the form on
// closing, and a staged dive of a DL7 file is filled, completed and stored.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QWidget>
#include <memory>

#include "common/SharedState.h"
#include "observations/DiveFormDoppler.h"
#include "observations/windows/DopplerForm.h"
#include "research/ModuloImmersione.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace observations;

namespace {

class DopplerWindowTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        folder = Scratch("Sub") + "/";
        vcl::ForceDirectories(folder);
        formFile = folder + "Immersione 1.txt";
        window = std::make_unique<TDopplerForm>();
        DopplerForm = window.get();
    }
    void TearDown() override {
        DopplerForm = nullptr;
        window.reset();
        Recordings().Reset();
        PelagorTest::TearDown();
    }
    // A stored dive form with a recording in row 1 and a value in row 5.
    void StoredForm() {
        research::ModuloImmersione form;
        form.SetFormFile(formFile);
        form.values[73] = "a.wav";
        form.values[74] = "LBG";
        form.values[75] = "1.2";
        form.values[85] = "vecchio";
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
        vcl::TCloseAction action = vcl::caHide;
        window->FormClose(window.get(), action);
    }
    void Type(int row, const std::string& value) {
        window->EditOggEnter(row);
        window->ValueFields[row]->SetText(value);
        window->EditOggExit(row);
    }
    std::string folder, formFile;
    std::unique_ptr<TDopplerForm> window;
};

TEST_F(DopplerWindowTest, OpeningShowsTheFormsValuesEnablesRowsAndLeavesTheMarker) {
    StoredForm();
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
    EXPECT_FALSE(window->ComboBoxBol15.Enabled());
    EXPECT_FALSE(window->SpeedButton2.Enabled());
    EXPECT_FALSE(window->EditOgg30.Enabled());
    EXPECT_EQ(window->Caption(), "Rilevamento delle bolle con apparato doppler su 2 files LBG( 0.75) (1 0) (1 LBG)");
    EXPECT_TRUE(Recordings().AllUnchanged());
    EXPECT_FALSE(window->Editor.DataChanged);
    // A second activation within the same showing (after a nested dialog) refills nothing.
    Type(0, "2");
    window->FormActivate(window.get());
    EXPECT_EQ(Recordings().Value(0), "2");
}

TEST_F(DopplerWindowTest, ValuesTypedInRowsTwoAndSixLandInTheFormAndShowOnReopening) {
    StoredForm();
    Open();
    window->ComboBoxWav30.SetText("b.wav");
    window->ComboBoxWavChange(1);
    Type(1, "2,5");
    window->ComboBoxWav90.SetText("f.wav");
    window->ComboBoxWavChange(5);
    Type(5, "1.5");
    Type(4, "");  // emptied: the stored 0.3 goes
    Close();
    EXPECT_TRUE(Recordings().AllUnchanged());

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
    EXPECT_EQ(form.DiveDataBlock[35], "");

    window = std::make_unique<TDopplerForm>();
    DopplerForm = window.get();
    Open();
    EXPECT_EQ(window->EditOgg30.Text(), "2.5");
    EXPECT_EQ(window->ComboBoxBol30.Text(), "HBG");
    EXPECT_EQ(window->EditOgg90.Text(), "1.5");
}

TEST_F(DopplerWindowTest, ClosingChecksAValueNeverLeftAndStoresNothingWithoutAChangeOrADive) {
    StoredForm();
    Open();
    window->EditOggEnter(0);
    window->EditOgg15.SetText("0,7x");
    std::vector<std::string> boxes;
    vcl::modal::Script([&boxes](vcl::ModalRequest& r) {
        boxes.push_back(r.text);
        return vcl::mrOk;
    });
    Close();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"x\""), std::string::npos);
    research::ModuloImmersione form;
    form.SetFormFile(formFile);
    form.Load();
    EXPECT_EQ(form.values[75], "") << "an invalid value is emptied as leaving the field would";

    const auto before = vcl::FileSize(formFile);
    Open();
    Close();
    EXPECT_EQ(vcl::FileSize(formFile), before);

    window->DiveFormFile.clear();
    window->FormActivate(window.get());
    Type(0, "1");
    Close();
    EXPECT_TRUE(Recordings().AllUnchanged());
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
    EXPECT_EQ(image.width(), 679);
    EXPECT_TRUE(image.save(vcl::ToQString(ArtifactDir() + "/doppler-window.png")));
    window->Hide();
}

}  // namespace
