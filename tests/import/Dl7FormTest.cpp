/*
 * Drives the DL7 profile form and its chart window together on a generated dive of 60 samples. The
 * form loads the file into a line buffer and a profile model and passes the depths on to the
 * comparison data of the profile state; the chart draws that model and turns a pointer position
 * into a sample. The menu commands then act on the pointed sample and write the file at once, so
 * most tests load, point, run a command and read the file back. Dialogs are answered by queued
 * replies or scripts, which must be set before the command that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "common/FileChecks.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7Header.h"
#include "import/roads/ImportState.h"
#include "import/windows/DL7Form.h"
#include "import/windows/GraficFormDL7.h"
#include "profile/computation/ProfileState.h"
#include "profile/windows/MixtureForm.h"
#include "profile/windows/PreferencesForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Colors.h"
#include "vcl/FileUtils.h"
#include "vcl/Graphics.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace imports;

namespace {

// Split at the bars, the line gives an empty field 0, then time in 1, depth in 2, gas in 3 and
// tank in 15, with an empty field 16 after the last bar. The tests read fields 3 and 15 by these
// numbers.
std::string SampleLine(const std::string& time, const std::string& depth, const std::string& gas = "",
                       const std::string& tank = "") {
    return "|" + time + "|" + depth + "|" + gas + "|0|0|0|0|20.0|||200|||0|" + tank + "|";
}

// A dive of 60 samples at one every 20 s down to 24.5 m and back, with a gas switch at sample 30; LF line ends,
// so that a rewrite (CRLF) shows.
std::string ProfileText(const std::string& interval = "Q20S") {
    // Two lines come before the samples and two after them, 64 in all. The 15 in the header is the
    // tank that a save copies into the first sample.
    std::string text = "ZDH|1|1|M|" + interval + "|20260102103000|21|15|FO2||0|\nZDP{\n";
    for (int k = 0; k < 60; ++k) {
        // The three slopes meet: sample 20 is the deepest at 24.5 m, sample 30 lies at 21.5 m and
        // sample 40 at 18.5 m. Sample 12, which many tests point at, lies at 12 * 1.225 = 14.70 m.
        // Times start at 0.33 minutes, not at zero.
        const double depth = k < 20 ? k * 1.225 : k < 40 ? 24.5 - (k - 20) * 0.3 : 18.5 - (k - 40) * 0.92;
        text += SampleLine(vcl::Sprintf("%6.2f", (k + 1) / 3.0), vcl::Sprintf("%6.2f", depth < 0 ? 0 : depth),
                           k == 30 ? "2.32" : "", k == 30 ? "11.00" : "") +
                "\n";
    }
    return text + "ZDP}\nZDT|1|1|24.50|20260102105000|14|\n";
}

class Dl7FormTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The generated files and the expected texts use a point as decimal sign, so it is fixed
        // before a form reads or writes a number.
        vcl::SetDecimalSeparator('.');
        // The commands of the chart reach the preferences and the mixture dialog through global
        // pointers, so both forms exist and are assigned before the two DL7 forms are created.
        preferences = std::make_unique<TPreferencesForm>();
        mixture = std::make_unique<TMixtureForm>();
        PreferencesForm = preferences.get();
        MixtureForm = mixture.get();
        vcl::Application().CreateForm(DL7Form);
        vcl::Application().CreateForm(GraficFormDL7);
        file = WriteText(Scratch("Tuffo.zxl"), ProfileText());
        DL7Form->ProfileFileName = file;
    }
    void TearDown() override {
        // The chart works on DL7Form, so it goes first, and the forms it borrows from go last.
        // Each global is cleared so that the next test does not meet a pointer to a deleted form.
        delete GraficFormDL7;
        GraficFormDL7 = nullptr;
        delete DL7Form;
        DL7Form = nullptr;
        MixtureForm = nullptr;
        PreferencesForm = nullptr;
        mixture.reset();
        preferences.reset();
        PelagorTest::TearDown();
    }
    void Load() { DL7Form->LoadProfile(file); }
    // Line k + 2 of the file, split.
    imports::Dl7LineFields FileSample(int k) {
        vcl::TStringList lines;
        lines.LoadFromFile(file);
        return imports::SplitDl7LineFields(lines[k + 2]);
    }
    // The pointer over sample k of the 490-pixel design width.
    void PointAt(int k, int y = 20) {
        const int w = GraficFormDL7->ClientWidth();
        GraficFormDL7->GraficoMouseMove(&GraficFormDL7->Grafico, 0, (k * w + w - 1) / 60, y);
        ASSERT_EQ(DL7Form->PointerSample, k);
    }

    std::unique_ptr<TPreferencesForm> preferences;
    std::unique_ptr<TMixtureForm> mixture;
    std::string file;
};

}  // namespace

TEST_F(Dl7FormTest, TheBuffersStartWithOneLineAndKeepLongLinesAsLoaded) {
    EXPECT_EQ(DL7Form->Memo.Lines().Lines(), std::vector<std::string>{"Memo"});
    EXPECT_EQ(DL7Form->MemoTemp.Lines().Lines(), std::vector<std::string>{"Memo"});
    EXPECT_EQ(DL7Form->Caption(), "DL7Form");
    // A line this long, with a space near its end, would show any wrapping or cutting by the memo
    // once it is saved and compared.
    const std::string longLine(5000, 'x');
    const std::string path = WriteText(Scratch("long.txt"), "a\r\n" + longLine + " y\r\n");
    DL7Form->Memo.Lines().LoadFromFile(path);
    DL7Form->Memo.Lines().SaveToFile(Scratch("copy.txt"));
    EXPECT_EQ(ReadText(Scratch("copy.txt")), ReadText(path));
}

TEST_F(Dl7FormTest, LoadingAProfileHandsItsDepthsToTheRealProfileCopy) {
    ProfileMainMembers& main = profile::State().Main;
    Load();
    const imports::Dl7ProfileModel& m = DL7Form->Profile;
    EXPECT_EQ(m.SampleCount, 60);
    EXPECT_EQ(m.MaxDepthText, " 24.50");
    EXPECT_EQ(m.DepthScale, 27);
    EXPECT_FLOAT_EQ(m.SamplesPerMinute, 3);
    EXPECT_EQ(main.ComparisonSampleCount, 60);
    EXPECT_EQ(main.ComparisonInterval, 20);
    ASSERT_EQ(main.ComparisonValueTexts.size(), 60u);
    // Sample 20 is the deepest point, and the texts keep a width of six characters.
    EXPECT_EQ(main.ComparisonValueTexts[20], " 24.50");
    EXPECT_EQ(main.SelectedMixtureNumber, 0);  // the first sample names no gas: air

    // A file of 4 lines empties the model: nothing stale is drawn, edited or compared.
    WriteText(Scratch("short.zxl"), "ZDH|\r\nZDP{\r\nZDP}\r\nZDT|\r\n");
    // Four lines are the frame of a profile without a sample. The pointer move and the commands
    // below run with no sample to act on, and the file must come out unchanged.
    DL7Form->LoadProfile(Scratch("short.zxl"));
    EXPECT_EQ(DL7Form->Profile.SampleCount, 0);
    EXPECT_EQ(main.ComparisonSampleCount, 0);
    EXPECT_EQ(DL7Form->Memo.Lines().Count(), 4);
    GraficFormDL7->GraficoMouseMove(nullptr, 0, 100, 10);
    GraficFormDL7->AriaClick(nullptr);
    GraficFormDL7->RilevamentoambientaleClick(nullptr);
    GraficFormDL7->EliminaCambio1Click(nullptr);
    EXPECT_EQ(ReadText(Scratch("short.zxl")), "ZDH|\r\nZDP{\r\nZDP}\r\nZDT|\r\n");

    // A file that is not there raises an exception to the caller instead of emptying the model.
    EXPECT_THROW(DL7Form->LoadProfile(Scratch("missing.zxl")), vcl::Exception);
}

TEST_F(Dl7FormTest, AFirstLoadWithoutAQIntervalTellsOfIt) {
    // The notice belongs to a first load, which an interval of zero stands for.
    profile::State().Main.ComparisonInterval = 0;
    WriteText(file, ProfileText("X10S"));
    vcl::modal::Answer(vcl::mrOk);
    Load();
    EXPECT_EQ(vcl::modal::Records().back().text, "Uncorrect case.");
    EXPECT_EQ(DL7Form->Profile.SampleCount, 60);

    WriteText(file, ProfileText("D2b"));
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Load();
    // The records add up over both loads, so index 1 is the first box of the second load. Its
    // number is the digit found in "D2b".
    EXPECT_EQ(vcl::modal::Records()[1].text, "number=2");
}

TEST_F(Dl7FormTest, OnlyAModifiedProfileIsWrittenBack) {
    // No sample changed: the file keeps its LF line ends.
    WriteText(file, ProfileText());
    const std::string original = ReadText(file);
    std::string withTank = original;
    // The first "|15|" in the text is the header's tank field; emptying it keeps the number of
    // bars, so the fields after it do not move.
    withTank.replace(withTank.find("|15|"), 4, "||");  // no tank in the header: nothing to add
    WriteText(file, withTank);
    Load();
    // Nothing was changed and there is no tank to add, so the file must keep its LF line ends. A
    // rewrite would turn them into CRLF and fail the comparison.
    DL7Form->SaveProfileChanges(file);
    EXPECT_EQ(ReadText(file), withTank);

    // The header's tank goes into the first sample at the next save. Every line is read through the installed
    // unscrambler and written through the scrambler (here a marker in front of each line).
    dl7::Dl7LineScrambler() = [](const std::string& line) { return "#" + line; };
    dl7::Dl7LineUnscrambler() = [](const std::string& l) { return l.rfind('#', 0) == 0 ? l.substr(1) : l; };
    WriteText(file, original);
    Load();
    DL7Form->SaveProfileChanges(file);
    vcl::TStringList written;
    written.LoadFromFile(file);
    ASSERT_EQ(written.Count(), 64);
    std::vector<std::string> plain;
    for (const std::string& line : written.Lines()) {
        ASSERT_EQ(line.rfind('#', 0), 0u) << line;
        plain.push_back(line.substr(1));
    }
    // A scrambled file reads back as its plain lines.
    Load();
    EXPECT_EQ(DL7Form->Profile.SampleCount, 60);
    EXPECT_EQ(DL7Form->Memo.Lines().Lines(), plain);
    // FileSample does not unscramble, so the plain lines are put back into the file before the
    // fields are read.
    written.SetLines(plain);
    written.SaveToFile(file);
    // The tank takes the existing field 15 with two decimals; the empty field 16 shows that no
    // field was pushed along. The second sample gets none.
    EXPECT_EQ(FileSample(0)[15], "15.00");
    EXPECT_EQ(FileSample(0)[16], "");
    EXPECT_EQ(FileSample(1)[15], "");
}

TEST_F(Dl7FormTest, TheChartIsPlacedOnlyByTheValuesGiven) {
    GraficFormDL7->SetBounds(10, 20, 300, 200);
    // A zero leaves the value as it was: the top stays at 20 although 0 is passed, while left,
    // width and height are taken over. The last argument chooses the centred position.
    DL7Form->PlaceProfileGraph(300, 0, 498, 115, false);
    EXPECT_EQ(
        (std::array{GraficFormDL7->Left(), GraficFormDL7->Top(), GraficFormDL7->Width(), GraficFormDL7->Height()}),
        (std::array{300, 20, 498, 115}));
    EXPECT_NE(GraficFormDL7->Position(), vcl::poScreenCenter);
    DL7Form->PlaceProfileGraph(0, 0, 640, 480, true);
    EXPECT_EQ(GraficFormDL7->Width(), 640);
    EXPECT_EQ(GraficFormDL7->Height(), 480);
    EXPECT_EQ(GraficFormDL7->Position(), vcl::poScreenCenter);
}

TEST_F(Dl7FormTest, TheChartDrawsTheProfileWithItsMarks) {
    Load();
    DL7Form->PlaceProfileGraph(0, 0, 640, 480, true);
    GraficFormDL7->Show();
    EXPECT_TRUE(imports::State().Dl7ChartShown);
    // The window is painted from the event queue, so a few rounds are run before the picture is
    // taken.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    vcl::TBitmap picture;
    vcl::CaptureClient(GraficFormDL7->Grafico, picture);
    picture.SaveToFile(ArtifactDir() + "/dl7-profile-chart.bmp");
    const int w = GraficFormDL7->ClientWidth(), h = GraficFormDL7->ClientHeight();
    EXPECT_EQ(DL7Form->ChartHeight, h);
    EXPECT_FLOAT_EQ(DL7Form->PixelsPerSample, w / 60.0f);
    // The gas switch at sample 30 is an aqua line; the grid is black, the background white.
    const int markX = static_cast<int>(30 * DL7Form->PixelsPerSample);
    EXPECT_EQ(picture.Canvas().Pixels(markX, h / 2), vcl::clAqua);
    EXPECT_EQ(picture.Canvas().Pixels(markX + 3, h - 1), vcl::clBlack);
    EXPECT_EQ(picture.Canvas().Pixels(markX + 3, h - 3), vcl::clWhite);
    GraficFormDL7->Close();
    EXPECT_FALSE(imports::State().Dl7ChartShown);
}

TEST_F(Dl7FormTest, TheReadOutEnablesTheCommandsThePointedSampleAllows) {
    Load();
    TGraficFormDL7& g = *GraficFormDL7;
    // The three pointed samples cover the three cases: the first sample allows neither command, a
    // sample with a mark only allows deleting it, and a plain one only allows inserting.
    PointAt(0);
    EXPECT_FALSE(g.CambiaMiscela1.Enabled());
    EXPECT_FALSE(g.EliminaCambio1.Enabled());
    // The first sample is stored as 0.33 minutes, which is 19.8 seconds, and the seconds are cut,
    // not rounded. Sample 12 at 4.33 minutes shows 04:19 for the same reason.
    EXPECT_EQ(g.Label1.Caption(), " 00:19\"  0.00m ");
    PointAt(30);
    EXPECT_FALSE(g.CambiaMiscela1.Enabled());
    EXPECT_TRUE(g.EliminaCambio1.Enabled());
    EXPECT_EQ(g.Label1.Color(), vcl::clAqua);
    EXPECT_EQ(DL7Form->DeleteSample, 30);
    PointAt(12);
    EXPECT_TRUE(g.CambiaMiscela1.Enabled());
    EXPECT_FALSE(g.EliminaCambio1.Enabled());
    EXPECT_EQ(g.Label1.Color(), vcl::clYellow);
    // Leaving the mark sets the sample to delete back to 0, so a later command cannot act on
    // sample 30.
    EXPECT_EQ(DL7Form->DeleteSample, 0);
    EXPECT_EQ(DL7Form->EditSample, 12);
    EXPECT_EQ(DL7Form->PointerTimeText, "04:19\"");
    // Opening the menu hides the read-out and fixes the pointed time in the captions of the two
    // commands.
    g.PopupMenuDL7Popup(nullptr);
    EXPECT_FALSE(g.Label1.Visible());
    EXPECT_EQ(g.CambiaMiscela1.Caption(), "Inserisci un indicatore a 04:19\"");
    EXPECT_EQ(g.EliminaCambio1.Caption(), "Elimina l'indicatore a 04:19\"");
}

TEST_F(Dl7FormTest, AGasSwitchToNitroxStartsFromThirtyTwoAndIsWrittenAtOnce) {
    Load();
    PointAt(12);
    // With the box empty the tank has to come from the file's header, whose 15 appears in the box
    // as "15.0".
    preferences->ComboBoxBomb.SetText("");
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, MixtureForm);
        // Loading selected mixture 0, air. The command must have replaced it by 32 before the
        // dialog is shown, so the check sits inside the script.
        EXPECT_EQ(profile::State().Main.SelectedMixtureNumber, 32);
        return vcl::mrOk;
    });
    GraficFormDL7->NitroxClick(nullptr);
    EXPECT_EQ(preferences->ComboBoxBomb.Text(), "15.0");
    const ProfileMainMembers& main = profile::State().Main;
    const imports::Dl7LineFields f = FileSample(12);
    EXPECT_EQ(f[3], GasNumberToCode(main.SelectedMixtureNumber, 0, 0));
    EXPECT_FALSE(f[3].empty());
    EXPECT_EQ(f[15].size(), 5u);
    // File and model are changed together, so the written tank equals the one kept for the sample.
    EXPECT_EQ(f[15], DL7Form->Profile.SampleTanks[12]);
}

TEST_F(Dl7FormTest, ASurveyBookmarkCarriesAHundredthOfALitre) {
    bool surveyOpened = false;
    GraficFormDL7->OpenSurvey = [&] { surveyOpened = true; };
    std::string depthBox = " 14.70";
    GraficFormDL7->SurveyDepthText = [&] { return depthBox; };
    const struct {
        const char* box;
        const char* tank;
        bool labelled;
    } cases[] = {{"15.0", "15.01", false}, {"12.5", "12.51", true}};
    // The added hundredth turns 15.0 into 15.01 and 12.5 into 12.51. Both are stored with the gas
    // code 1.21, yet the model counts the first as a survey mark and the second not. The file is
    // written anew each round because the bookmark of the round before is already in it.
    for (const auto& c : cases) {
        WriteText(file, ProfileText());
        Load();
        PointAt(12);
        preferences->ComboBoxBomb.SetText(c.box);
        GraficFormDL7->RilevamentoambientaleClick(nullptr);
        EXPECT_EQ(FileSample(12)[3], "1.21") << c.box;
        EXPECT_EQ(FileSample(12)[15], c.tank) << c.box;
        EXPECT_EQ(DL7Form->Profile.IsSurveyMark(12), !c.labelled) << c.box;
    }
    EXPECT_TRUE(surveyOpened);
    // The depth text comes from the survey window's hook, with the unit added; the time is that of
    // sample 12, here with hours.
    EXPECT_EQ(imports::State().SurveyStartDepthText, " 14.70 mt");
    EXPECT_EQ(imports::State().SurveyStartTimeText, "00:04:19");

    // A survey window at the surface refuses the bookmark.
    WriteText(file, ProfileText());
    Load();
    PointAt(13);
    // The refusal rests on the depth in the survey window, not on the sample, which lies at 15.9
    // m. The gas field stays empty.
    depthBox = "  0.00";
    vcl::modal::Answer(vcl::mrOk);
    GraficFormDL7->RilevamentoambientaleClick(nullptr);
    EXPECT_EQ(vcl::modal::Records().back().text, "Depth= 0.00");
    EXPECT_EQ(FileSample(13)[3], "");
}

TEST_F(Dl7FormTest, ADeletedMarkLeavesEmptyFieldsInTheFile) {
    Load();
    PointAt(30);
    // The same command runs twice, first refused and then confirmed, so the mark must survive the
    // first call.
    vcl::modal::Answer(vcl::mrCancel);
    GraficFormDL7->EliminaCambio1Click(nullptr);
    EXPECT_EQ(FileSample(30)[3], "2.32");
    vcl::modal::Answer(vcl::mrOk);
    GraficFormDL7->EliminaCambio1Click(nullptr);
    EXPECT_EQ(vcl::modal::Records().back().text, "Vuoi veramente eliminare questo indicatore?");
    // The gas and the tank are emptied but their fields remain, so the line keeps its layout. The
    // model loses the mark too.
    EXPECT_EQ(FileSample(30)[3], "");
    EXPECT_EQ(FileSample(30)[15], "");
    EXPECT_FALSE(DL7Form->Profile.HasMark(30));
}

TEST_F(Dl7FormTest, TheCompareCommandProposesThePlannedProfileOfTheComment) {
    const std::string folder = Scratch("product");
    vcl::ForceDirectories(folder);
    shared::State().ProgramPaths.UserProgramFolder = folder;
    const std::string planned = WriteText(folder + "/Piano A.gfs", "x");
    int opened = 0;
    GraficFormDL7->FileOpen = [&] { ++opened; };
    const struct {
        // The name is taken when it stands within both kinds of bracket, and ".gfs" and the
        // program folder are added to it. With round brackets alone the dialog keeps the name it
        // had before.
        const char* comment;
        std::string proposed;
    } cases[] = {{"Tuffo [(Piano A)] ok", planned}, {"Tuffo (Piano A)", "last.gfs"}};
    for (const auto& c : cases) {
        GraficFormDL7->DiveFormComment = [&] { return std::string(c.comment); };
        GraficFormDL7->OpenDialog->FileName = "last.gfs";
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            EXPECT_EQ(r.kind, vcl::ModalKind::OpenDialog);
            auto* dialog = static_cast<vcl::TOpenDialog*>(r.subject);
            EXPECT_EQ(dialog->FileName, c.proposed) << c.comment;
            EXPECT_EQ(dialog->Filter, "Profili d'immersione (.gfs;)|*.gfs;");
            // The user's choice is put in by hand, so both rounds go on with the planned file
            // whatever was proposed. The answer queued next is for the question that follows the
            // dialog.
            dialog->FileName = planned;
            return vcl::mrOk;
        });
        vcl::modal::Answer(vcl::mrOk);
        GraficFormDL7->ConfrontaConClick(nullptr);
        EXPECT_EQ(vcl::modal::Records().back().text,
                  "Vuoi confrontare questo profilo d'immersione reale con quello teorico contenuto nel file "
                  "\"Piano A.gfs\"?");
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(imports::State().PendingOpenFile, planned);
    EXPECT_EQ(profile::State().Main.ComparisonPresent, 1);
    EXPECT_TRUE(profile::State().Requests.CompareCloseRequested);
    // The dialog's usual filter is back.
    vcl::TOpenDialog usual;
    // An untouched dialog supplies the usual filter for comparison, because the command swaps in
    // its own filter for .gfs files while it runs.
    SetOpenDialogFilter(usual);
    EXPECT_EQ(GraficFormDL7->OpenDialog->Filter, usual.Filter);
}

TEST_F(Dl7FormTest, InPictureModeTheChartSavesItsThumbnailAndAsksToBeClosed) {
    const std::string thumbnail = Scratch("Miniatura.bmp");
    shared::State().ProgramPaths.ThumbnailFile = thumbnail;
    Load();
    // Set before the chart is activated, since activation is what saves the thumbnail in this mode
    // and asks for the window to be closed.
    imports::State().Requests.Dl7ChartForPrinting = true;
    DL7Form->PlaceProfileGraph(0, 0, 458, 180, true);
    GraficFormDL7->FormActivate(nullptr);
    EXPECT_TRUE(vcl::FileExists(thumbnail));
    EXPECT_TRUE(imports::State().Requests.CloseDl7ChartRequested);
    EXPECT_FALSE(GraficFormDL7->Registraquestografico1.Enabled());
    EXPECT_FALSE(GraficFormDL7->EliminaCambio1.Enabled());
    vcl::TBitmap saved;
    saved.LoadFromFile(thumbnail);
    EXPECT_EQ(saved.Width(), GraficFormDL7->ClientWidth());
    // Picture mode ignores the pointer.
    GraficFormDL7->GraficoMouseMove(nullptr, 0, 200, 10);
    EXPECT_FALSE(GraficFormDL7->Label1.Visible());
    // Closed early, the chart saves its picture once more and leaves no close pending.
    vcl::DeleteFile(thumbnail);
    GraficFormDL7->Close();
    EXPECT_TRUE(vcl::FileExists(thumbnail));
    EXPECT_FALSE(imports::State().Requests.Dl7ChartForPrinting);
    EXPECT_FALSE(imports::State().Requests.CloseDl7ChartRequested);
}

TEST_F(Dl7FormTest, TheChartIsSavedAsABitmapAndPrintedThroughItsPictureFile) {
    Load();
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    paths.PrintChartFile = Scratch("Grafico in stampa.bmp");
    const std::string folder = Scratch("immagini");
    vcl::ForceDirectories(folder);
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::SaveDialog);
        auto* dialog = static_cast<vcl::TSaveDialog*>(r.subject);
        EXPECT_EQ(dialog->FileName, "Profilo dell'immersione.bmp");
        EXPECT_EQ(dialog->Title, "Registra un file bmp contenente questo grafico");
        EXPECT_EQ(dialog->FilterIndex, 3);
        dialog->FileName = folder + "/Tuffo.bmp";
        return vcl::mrOk;
    });
    GraficFormDL7->Registraquestografico1Click(nullptr);
    vcl::TBitmap saved;
    saved.LoadFromFile(folder + "/Tuffo.bmp");
    EXPECT_EQ(saved.Width(), GraficFormDL7->ClientWidth());
    // The folder is remembered with its final separator.
    EXPECT_EQ(paths.LastSaveFolder, folder + "/");

    // The recorder takes the place of the real launch, so nothing is printed and the verb and
    // target can be read.
    vcl::LaunchRecorder& launcher = vcl::InstallLaunchRecorder();
    shared::State().OptionFlags.PrintThroughShell = true;
    vcl::modal::Answer(vcl::mrOk);
    GraficFormDL7->StampaquestoGrafico1Click(nullptr);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].verb, vcl::LaunchVerb::PrintFile);
    EXPECT_EQ(launcher.calls[0].target, paths.PrintChartFile);
    // A cancelled print dialog has still written the picture file.
    vcl::DeleteFile(paths.PrintChartFile);
    vcl::modal::Answer(vcl::mrCancel);
    GraficFormDL7->StampaquestoGrafico1Click(nullptr);
    EXPECT_TRUE(vcl::FileExists(paths.PrintChartFile));
    EXPECT_EQ(launcher.calls.size(), 1u);
}

TEST_F(Dl7FormTest, EachGasCommandPresetsTheMixtureDialog) {
    TGraficFormDL7& g = *GraficFormDL7;
    // Each row gives the command, the mixture selected beforehand and the one the dialog must open
    // with. Nitrox keeps a current 28 but replaces 0 and 100 by 32; the other commands set fixed
    // values of 0, 101 and 100.
    const struct {
        void (TGraficFormDL7::*command)(vcl::TObject*);
        int current, preset;
    } cases[] = {{&TGraficFormDL7::AriaClick, 32, 0},    {&TGraficFormDL7::NitroxClick, 0, 32},
                 {&TGraficFormDL7::NitroxClick, 28, 28}, {&TGraficFormDL7::NitroxClick, 100, 32},
                 {&TGraficFormDL7::TrimixClick, 0, 101}, {&TGraficFormDL7::OssigenoClick, 0, 100}};
    for (const auto& c : cases) {
        Load();
        PointAt(12);
        // Loading sets the selected mixture itself, so the starting value is given after it.
        profile::State().Main.SelectedMixtureNumber = c.current;
        // No mixture in the table is -1, so a dialog that does not open fails the comparison.
        int shown = -1;
        vcl::modal::Script([&](vcl::ModalRequest&) {
            shown = profile::State().Main.SelectedMixtureNumber;
            return vcl::mrOk;
        });
        (g.*c.command)(nullptr);
        EXPECT_EQ(shown, c.preset) << c.current;
        // Even air, number 0, is written as a code, which keeps a switch to air apart from a
        // sample without a mark.
        EXPECT_FALSE(FileSample(12)[3].empty());
    }
}
