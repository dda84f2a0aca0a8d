// What an imported dive's own file records reaches its stored profile, its report and the computer panel: a DL7
// dive and a CSV logbook dive without temperature samples take their recorded minimum water temperature, and the
// DL7 dive its recorded tank volume, where they once read 0 °C and 0 l; the stop of the DL7 dive starts at its
// first sample at the stop depth.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "import/windows/SelectForm.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsRecord.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/ComputerPanel.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/PaintBox.h"
#include "vcl/StdCtrls.h"
#include "vcl/StringList.h"

using namespace app;
using namespace profile;

namespace {

class ImportedDiveValues : public MainWindowTest {
protected:
    // The fixture's dive 1 through File-Open as the user takes it: listed, chosen, stored and opened. A DL7 dive
    // is stored beside its file; the logbook's two dives are listed until one is
    // chosen, after a notice that a CSV file may hold dive profiles, and stored where its save dialog says.
    TMDIChild& Import(const std::string& fixture, const std::string& storedName, bool logbook = false) {
        return ImportText(Scratch(fixture), Fixture(fixture), Scratch(storedName), logbook);
    }
    static std::string Fixture(const std::string& fixture) {
        return ReadText(std::string(PELAGOR_TEST_DATA_DIR) + "/import/divelog/" + fixture);
    }
    // The same with the file's bytes given, written at `path`, the dive stored at `storedPath`.
    TMDIChild& ImportText(const std::string& path, const std::string& bytes, const std::string& storedPath,
                          bool logbook = false) {
        const std::string file = WriteText(path, bytes);
        stored = storedPath;
        if (logbook)
            vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Script([](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, imports::SelectForm);
            imports::SelectForm->ListBox.SetItemIndex(0);
            return vcl::mrOk;
        });
        if (logbook)
            vcl::modal::Script([this](vcl::ModalRequest& r) {
                auto* dialog = dynamic_cast<vcl::TSaveDialog*>(r.subject);
                EXPECT_NE(dialog, nullptr);
                if (dialog)
                    dialog->FileName = stored;
                return vcl::mrOk;
            });
        MainForm->OpenDialog.FileName = file;
        MainForm->FileOpen1Execute(nullptr);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        EXPECT_TRUE(vcl::FileExists(stored)) << stored;
        EXPECT_GE(MainForm->MDIChildCount(), 1);
        return *static_cast<TMDIChild*>(MainForm->MDIChildren(MainForm->MDIChildCount() - 1));
    }

    GfsRecord StoredRecord() const {
        const std::string bytes = ReadText(stored);
        GfsRecord r{};
        EXPECT_EQ(bytes.size(), sizeof r);
        if (bytes.size() == sizeof r)
            std::memcpy(&r, bytes.data(), sizeof r);
        return r;
    }

    // The report of the window, as it keeps it beside the profile.
    static std::string Report(const TMDIChild& window) {
        vcl::TStringList lines;
        EXPECT_TRUE(vcl::RtfLoadParagraphs && vcl::RtfLoadParagraphs(window.ReportFile(), lines));
        std::string text;
        for (const std::string& line : lines.Lines())
            text += line + "\n";
        return text;
    }

    std::string stored;
};

}  // namespace

TEST_F(ImportedDiveValues, ADl7DiveTakesItsRecordedWaterAndTankAndItsStopStartsWhereItReachedTheDepth) {
    Start(0);
    ShowFrame();
    TMDIChild& window = Import("safetystop.zxl", "2016-03-01 10-00-00.gfs");
    ASSERT_EQ(window.Caption(), stored);

    // "Capacità bombola: 12 L", "Temperatura minima dell'acqua: 18,00 °C": every sample at 18 °C, a 12 l tank.
    const GfsRecord r = StoredRecord();
    EXPECT_FLOAT_EQ(r.Inner_volume_of_bottles_liters, 12.0f);
    Immersione& doc = *window.Profile;
    for (int s = 0; s < r.Number_of_samplings; ++s) {
        EXPECT_FLOAT_EQ(r.Running_inner_volume_of_bottles_liters[s], 12.0f) << s;
        EXPECT_NEAR(doc.SampleTemperature[s], 18.0, 0.02) << s;
    }

    const std::string report = Report(window);
    EXPECT_NE(report.find("Temperatura dell' acqua iniziale ... 18.0 °C"), std::string::npos) << report;
    EXPECT_NE(report.find("temperatura media dell'acqua riscontrata 18.00 °C."), std::string::npos) << report;
    EXPECT_NE(report.find("Inizio immersione effettuato con bombole da 12.00 lt"), std::string::npos) << report;
    EXPECT_EQ(report.find(" 0.00 °C"), std::string::npos) << report;
    // At 5 m from 43:00 to 46:00, at the surface at 47:00.
    EXPECT_NE(report.find(", con inizio a 43:00 \", per una durata di 03:00 \", fine sosta a 46:00 \""),
              std::string::npos)
        << report;

    // The panel shows the pointed sample's water and tank.
    ASSERT_NE(ComputerForm1, nullptr);
    UpdateComputerPanel(window, 20);
    EXPECT_EQ(ComputerForm1->Panel3.Caption(), "18.0 °C");
    EXPECT_EQ(ComputerForm1->Panel10.Caption(), "12 lt");
}

TEST_F(ImportedDiveValues, ALogbookDiveTakesItsRecordedWaterTemperature) {
    Start(1);
    ShowFrame();
    TMDIChild& window = Import("logbook.csv", "logbook dive.gfs", true);
    // "Temparature(C),14": the dive has no temperature samples of its own.
    Immersione& doc = *window.Profile;
    for (int s = 0; s < doc.Record.Number_of_samplings; ++s)
        EXPECT_NEAR(doc.SampleTemperature[s], 14.0, 0.02) << s;
    EXPECT_NE(Report(window).find("water temperature average 14.00 °C."), std::string::npos) << Report(window);
}

// A strokes XML without a date, read after a File-New whose start is another dive's: its SmartTrak text is named
// after the file, its start is asked as a dateless text's is, and the profile's name proposed is that start, never
// the earlier dive's (whose profile is there, one click from being replaced).
TEST_F(ImportedDiveValues, ADatelessStrokesFileAsksItsStartAndNeverProposesAnEarlierDivesProfile) {
    Start(1);
    ShowFrame();
    MainForm->Profile.Main.NewDiveFileNameBase = "2016-02-01 10-30-00";
    const std::string earlier = WriteText(Scratch("2016-02-01 10-30-00.gfs"), "an earlier dive's profile");
    const std::string file =
        WriteText(Scratch("strokes.xml"), ReadText(std::string(PELAGOR_TEST_DATA_DIR) + "/import/xml/strokes.xml"));
    std::vector<std::string> proposed;
    // Each save dialog is taken with the name it proposes, in the scratch folder.
    const auto save = [&](const std::string& extension) {
        vcl::modal::Script([&proposed, extension, this](vcl::ModalRequest& r) {
            auto* dialog = dynamic_cast<vcl::TSaveDialog*>(r.subject);
            EXPECT_NE(dialog, nullptr) << r.title;
            if (!dialog)
                return static_cast<int>(vcl::mrCancel);
            proposed.push_back(dialog->FileName);
            dialog->FileName = Scratch(dialog->FileName + extension);
            return static_cast<int>(vcl::mrOk);
        });
    };
    vcl::modal::Answer(vcl::mrOk);  // save the strokes as a SmartTrak text
    save(".txt");
    vcl::modal::Answer(vcl::mrOk);  // the notice that the text may hold a dive
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, DataTimePickerForm);
        if (r.subject != DataTimePickerForm)
            return static_cast<int>(vcl::mrCancel);
        DataTimePickerForm->DatePicker.Edit()->setDate(QDate(2020, 5, 4));
        DataTimePickerForm->TimePicker.Edit()->setTime(QTime(8, 15, 0));
        DataTimePickerForm->OKbtnClick(&DataTimePickerForm->OKbtn);
        return static_cast<int>(vcl::mrOk);
    });
    vcl::modal::Answer(vcl::mrOk);  // store it
    save(".gfs");
    MainForm->OpenDialog.FileName = file;
    MainForm->FileOpen1Execute(nullptr);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(proposed, (std::vector<std::string>{"strokes", "2020-05-04 08-15-00"}));
    EXPECT_EQ(ReadText(earlier), "an earlier dive's profile");
    EXPECT_TRUE(vcl::FileExists(Scratch("2020-05-04 08-15-00.gfs")));
}

namespace {

// The methods load the compartments with nitrogen only. A trimix 18/45 or a heliox dive of 40 m for 20 minutes,
// opened through File-Open, says so beside every result of theirs, in the user's language: the report (its file
// and the profile window's text), the profile chart under the method's title, the panel under the stop or no-stop
// time, and the tables window. The same dive on nitrox says nothing of the kind.
class HeliumNotice : public ImportedDiveValues, public testing::WithParamInterface<int> {
protected:
    // Red pixels in the chart's third text row, where the notice stands under the title and the ventilation; the
    // chart is kept under the test artifacts as `shot`.
    static int RedInNoticeRow(TMDIChild& window, const std::string& shot, int notice = 0) {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        window.Repaint();
        vcl::TBitmap bitmap;
        vcl::CaptureClient(window, bitmap);
        const QImage image = bitmap.Image().convertToFormat(QImage::Format_RGB32);
        image.save(vcl::ToQString(ArtifactDir() + "/" + shot));
        const int row = window.Canvas().TextHeight("0");
        int red = 0;
        for (int y = (2 + notice) * row; y < (3 + notice) * row && y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        // Wrapped in a narrow window, the notice keeps off the depth labels' column at the right edge.
        const int labels = image.width() - window.Canvas().TextWidth("51mt");
        for (int y = 2 * row; y < 6 * row && y < image.height(); ++y)
            for (int x = std::max(labels, 0); x < image.width(); ++x)
                EXPECT_NE(image.pixel(x, y), qRgb(255, 0, 0)) << shot << " " << x << "," << y;
        return red;
    }
};

TEST_P(HeliumNotice, AMixtureWithHeliumSaysBesideEveryResultThatTheHeliumIsNotCounted) {
    const int language = GetParam();
    Start(language);
    ShowFrame();
    WindowState().ShowComputerView = true;
    WindowState().ShowTablesView = true;
    const char* notices[] = {
        "Attenzione: le soste e il tempo di non decompressione indicati non tengono conto dell'elio della miscela.",
        "Warning: the stops and the no deco time shown do not count the helium of the mixture.",
        "Attention: les paliers et le temps de pas décompression indiqués ne tiennent pas compte de l'hélium du "
        "mélange."};
    const char* shortNotices[] = {"Senza elio", "No helium", "Sans hélium"};
    const std::string notice = notices[language], shortNotice = shortNotices[language];
    const struct {
        const char* name;
        const char* code;
        float leastHelium;  // the helium fraction every sample holds at least
        bool helium;
    } dives[] = {{"trimix", "6.180370", 0.45f, true}, {"heliox", "3.200800", 0.5f, true}, {"nitrox", "2.32", 0, false}};
    // A heliox has no nitrogen: where the computation takes it so, it says so once, and no other box comes.
    const char* nitrogenless[] = {"La miscela respirata non contiene azoto",
                                  "The breathing mixture contains no nitrogen",
                                  "Le mélange respiré ne contient pas d'azote"};
    const auto boxes = [&](bool heliox) {
        vcl::modal::SetUnexpectedHandler(
            [heliox, expected = std::string(nitrogenless[language])](const vcl::ModalRequest& r) {
                if (!heliox || r.text.find(expected) == std::string::npos)
                    ADD_FAILURE() << "Unexpected dialog: title \"" << r.title << "\", text \"" << r.text << "\"";
            });
    };
    for (const auto& dive : dives) {
        boxes(std::string(dive.name) == "heliox");
        ASSERT_TRUE(vcl::ForceDirectories(Scratch(dive.name)));
        std::string bytes = Fixture("trimix.zxl");
        bytes.replace(bytes.find("6.180370"), 8, dive.code);
        TMDIChild& window =
            ImportText(Scratch(dive.name) + "/dive.zxl", bytes, Scratch(dive.name) + "/2016-03-02 11-00-00.gfs");
        const Immersione& doc = *window.Profile;
        ASSERT_GE(doc.Record.Number_of_samplings, 26) << dive.name;
        for (int s = 0; s < doc.Record.Number_of_samplings; ++s) {
            EXPECT_GE(doc.GasFraction(3, s), dive.leastHelium - 1e-5f) << dive.name << " " << s;
            if (!dive.helium)
                EXPECT_EQ(doc.GasFraction(3, s), 0.0f) << dive.name << " " << s;
        }

        const std::string shot = std::string("helium-notice-") + dive.name + "-" + std::to_string(language) + ".png";
        EXPECT_EQ(RedInNoticeRow(window, shot) > 0, dive.helium) << dive.name;
        if (dive.helium) {
            // A window too narrow for the notice in the rows above the surface shows its short form, in one row.
            const int width = window.Width();
            window.SetWidth(170);
            const std::string narrow =
                "helium-notice-narrow-" + std::string(dive.name) + "-" + std::to_string(language);
            EXPECT_GT(RedInNoticeRow(window, narrow + ".png"), 0) << dive.name;
            EXPECT_EQ(RedInNoticeRow(window, narrow + "-row4.png", 1), 0) << dive.name;
            window.SetWidth(width);
        }

        const std::string report = Report(window);
        EXPECT_EQ(report.find(notice) != std::string::npos, dive.helium) << dive.name << "\n" << report;
        window.MostrailrapportoActionExecute(&window);
        std::string memo;
        for (const std::string& line : window.Memo1.Lines().Lines())
            memo += line + "\n";
        EXPECT_EQ(memo.find(notice) != std::string::npos, dive.helium) << dive.name << "\n" << memo;
        window.Memo1.Hide();

        Press(window);
        ASSERT_GT(doc.SampleDepth[window.PointedSampleIndex], 39.0f) << dive.name;
        EXPECT_EQ(ComputerForm1->Label2.Caption() == shortNotice, dive.helium)
            << dive.name << " " << ComputerForm1->Label2.Caption();
        EXPECT_EQ(ComputerForm1->Label2.Font().Color() == vcl::clRed, dive.helium) << dive.name;
        EXPECT_EQ(ComputerForm1->Panel2.Hint().find(notice) != std::string::npos, dive.helium)
            << dive.name << " " << ComputerForm1->Panel2.Hint();
        // Before the dive the panel shows the no-fly state, no method's result: its caption stays.
        UpdateComputerPanel(window, 0);
        EXPECT_EQ(ComputerForm1->Label2.Caption(), "NoFlyTime") << dive.name;
        EXPECT_EQ(ComputerForm1->Label2.Font().Color(), vcl::clBlack) << dive.name;
        Press(window);
        // The lookup's opening line and one per table, then the notice: the ten lines the area has room for.
        const std::string lookup = TabelForm1->Label_deco.Caption();
        EXPECT_EQ(lookup.ends_with("\n" + notice), dive.helium) << dive.name << " " << lookup;
        EXPECT_EQ(std::count(lookup.begin(), lookup.end(), '\n'), 9) << dive.name << " " << lookup;
        EXPECT_EQ(lookup.find("\n\n"), std::string::npos) << dive.name << " " << lookup;
    }
    boxes(false);
}

INSTANTIATE_TEST_SUITE_P(Languages, HeliumNotice, testing::Values(0, 1, 2));

}  // namespace
