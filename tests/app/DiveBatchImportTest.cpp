// The dives of one DL7 file imported from a diver's files page in the running program, with the hooks its windows
// install: each chosen dive, one by one or together, gets its dive form and its DL7 copy from the file without a
// file dialog, and the closing joins them into the diver's series; a validated dive whose copy is gone is named by
// the completeness check and by the closing, which then does not say that everything was stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "app/TextForm.h"
#include "import/windows/SelectForm.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/LocalForm.h"
#include "printing/SavedSites.h"
#include "printing/windows/PointForm.h"
#include "research/DiverKeys.h"
#include "research/DiverValues.h"
#include "research/closing/SessionClosing.h"
#include "research/closing/SummaryValues.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

const std::string kBatchFirst = "2016-02-01 10-00-00";
const std::string kBatchSecond = "2016-02-01 11-30-00";

class DiveBatchImport : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    // The diver dialog's dive page, opened on the dive of its list's row `row` as a click on it does.
    static class research::DivePage& DiveOfRow(research::TPagesDlgMod& dialog, int row) {
        research::ActivatePage(&dialog, 4);
        dialog.PageControl1Change(&dialog);
        class research::DivePage& page = dialog.Dive;
        page.CheckListBoxImmPers.SetItemIndex(row);
        page.CheckListBoxImmPersClick(&page.CheckListBoxImmPers);
        return page;
    }

    void SetUp() override {
        MainWindowTest::SetUp();
        Start(GetParam());
        ShowFrame();
        ConfirmSessionDialog();
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        EnrolOnlyDiver(session, [](research::Subacqueo& diver) {
            diver.DataBlock[4] = "1";  // his personal data validated, his consent given
        });
        logs = Scratch("logs") + "/";
        std::filesystem::create_directories(logs);
        dl7 = logs + "research.zxl";
        std::filesystem::copy_file(std::string(PELAGOR_TEST_DATA_DIR) + "/dl7/research.zxl", dl7);
        WithoutDiverDialog([this] {
            const research::Subacqueo diver;
            WriteText(diver.ComputerFilesListFile, dl7 + "\r\n");
            research::FileAggiunto(dl7).MarkCheckedAndSave();
        });
        vcl::modal::ClearRecords();
    }

    // The files page's import of the DL7 file, choosing the dives of the list at `rows` (together in one choice);
    // every other box is answered OK and recorded, and no other window may open.
    void Import(const std::vector<int>& rows) {
        bool listed = false;
        Answering(
            [&listed, &rows](vcl::ModalRequest& r) {
                if (r.subject == research::PagesDlgMod) {
                    research::TPagesDlgMod& dialog = *research::PagesDlgMod;
                    research::ActivatePage(&dialog, 6);
                    dialog.PageControl1Change(&dialog);
                    dialog.Files.CheckListBoxFileCo.SetItemIndex(0);
                    dialog.Files.Importalepelagordalfile1Click(&dialog.Files.Importalepelagordalfile1);
                    return true;
                }
                if (r.subject != imports::SelectForm || listed)
                    return false;
                listed = true;
                imports::TSelectForm& list = *imports::SelectForm;
                for (int row : rows)
                    list.ListBox.SetSelected(row, true);
                list.ListBox.SetItemIndex(rows.back());
                list.ListBoxClick(&list.ListBox);
                list.Importa1Click(&list);
                return true;
            },
            OpenFirstDiver);
        EXPECT_TRUE(listed);
    }

    // The session window's first diver opened on his dialog, as a double click on his line opens it.
    static void OpenFirstDiver() {
        research::SubForm->RefreshDiverList();
        research::SubForm->CheckListBoxSub.SetItemIndex(0);
        research::SubForm->Mostraidatidelsubselezionato1Click(research::SubForm);
    }

    // The first imported dive's form as the diver's folder now holds it.
    static research::ModuloImmersione FirstBatchForm() {
        const research::Subacqueo diver;
        app::MainForm->Shared.CurrentFileSlots.DiveFormFile = diver.DiverFolder + "/" + kBatchFirst + ".txt";
        return research::ModuloImmersione(research::kCurrentDiveForm);
    }

    // Runs `action` answering every box and window it opens: `handle` acts on those it knows (true), the others
    // are answered OK. The completeness report's lines are kept.
    void Answering(const std::function<bool(vcl::ModalRequest&)>& handle, const std::function<void()>& action) {
        bool running = true;
        std::function<int(vcl::ModalRequest&)> step;
        step = [&](vcl::ModalRequest& r) {
            // Each box takes the next step: one more is queued for whatever opens while this one is answered.
            if (running)
                vcl::modal::Script(step);
            if (r.subject == app::TextForm && app::TextForm)
                report = app::TextForm->RichEditText.Lines().Lines();
            if (handle && handle(r))
                return static_cast<int>(r.subject == research::PagesDlgMod ? vcl::mrCancel : vcl::mrOk);
            return static_cast<int>(vcl::mrOk);
        };
        vcl::modal::ClearRecords();
        vcl::modal::Script(step);
        action();
        vcl::FlushReleases();
        running = false;
        // The step queued last is taken by a box of the test's own.
        vcl::ShowMessage("end");
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            EXPECT_NE(r.kind, vcl::ModalKind::OpenDialog) << r.title;
    }

    // The texts of the message boxes shown.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }
    static bool Holds(const std::vector<std::string>& texts, const std::string& part) {
        return std::any_of(texts.begin(), texts.end(),
                           [&part](const std::string& t) { return t.find(part) != std::string::npos; });
    }

    // The diver's dive form of `dive`, validated as the tick on the dive page validates it.
    static void Validate(const std::string& dive) {
        const research::Subacqueo diver;
        const std::string path = diver.DiverFolder + "/" + dive + ".txt";
        ASSERT_TRUE(vcl::FileExists(path)) << dive;
        app::MainForm->Shared.CurrentFileSlots.DiveFormFile = path;
        research::ModuloImmersione form(research::kCurrentDiveForm);
        form.values[0] = "X";
        form.Save();
    }

    static std::string Plain(const std::string& path) {
        std::string text;
        for (const std::string& line : vcl::SplitLines(ReadText(path)))
            text += research::DeCriptoLinea(line) + "\n";
        return text;
    }

    // Both dives imported and validated, the second one's DL7 copy taken away when `copyGone`, then the closing.
    void ImportValidateAndClose(bool copyGone);

    // `work` on the diver dialog opened from the session window, on its page `page`; the dialog is then cancelled.
    void OnDiverDialog(int page, const std::function<void(research::TPagesDlgMod&)>& work) {
        bool opened = false;
        Answering(
            [&](vcl::ModalRequest& r) {
                if (r.subject != research::PagesDlgMod || opened)
                    return false;
                opened = true;
                research::TPagesDlgMod& dialog = *research::PagesDlgMod;
                research::ActivatePage(&dialog, page);
                dialog.PageControl1Change(&dialog);
                work(dialog);
                return true;
            },
            OpenFirstDiver);
        EXPECT_TRUE(opened);
    }

    // The imported dive form of `dive` given the answers no import gives (dress, weight, visibility, current, work
    // load, comfort), then validated by its tick on the dive page, which makes or completes its day's form.
    void CompleteAndTick(const std::string& dive) {
        {
            const research::Subacqueo diver;
            app::MainForm->Shared.CurrentFileSlots.DiveFormFile = diver.DiverFolder + "/" + dive + ".txt";
            research::ModuloImmersione form(research::kCurrentDiveForm);
            FillTheAnswersNoImportGives(form);
            form.Save();
        }
        OnDiverDialog(4, [&dive](research::TPagesDlgMod& dialog) {
            vcl::TCheckListBox& list = dialog.Dive.CheckListBoxImmPers;
            list.SetItemIndex(list.Items().IndexOf(dive));
            ASSERT_GE(list.ItemIndex(), 0) << dive;
            dialog.Dive.CheckListBoxImmPersClickCheck(&list);
        });
        const research::Subacqueo diver;
        app::MainForm->Shared.CurrentFileSlots.DiveFormFile = diver.DiverFolder + "/" + dive + ".txt";
        EXPECT_EQ(research::ModuloImmersione(research::kCurrentDiveForm).values[0], "X") << dive;
    }

    // The stored values of the diver's day form of 2016-02-01.
    static research::RecordValues StoredDay() {
        const research::Subacqueo diver;
        research::RecordValues v{};
        research::SplitRecordLine(research::DeCriptoLinea(ReadText(diver.DiverFolder + "/2016-02-01.txt")), v,
                                  research::RecordLineForm::Quoted);
        return v;
    }

    // The closing, whose day-form summary of the session is returned.
    std::string CloseAndReadDaySummary() {
        StoreCurrentDiver([](research::Subacqueo& diver) {
            diver.DataBlock[2] = diver.DataBlock[1];
            diver.Changed = true;
        });
        Answering(nullptr, [] { research::CloseSession(); });
        return Plain(research::State().Closing.SessionDestinationFolder +
                     "Riepilogo dati delle schede giornaliere.txt");
    }

    std::string logs, dl7;
    std::vector<std::string> report;
};

}  // namespace

// Dive 1 alone, then dives 1 and 2 together, then dive 2 alone again: no file dialog, each dive's DL7 copy beside
// the file, and the repetitive dive's removal marker taken away with its profile.
TEST_P(DiveBatchImport, EveryChosenDiveGetsItsDl7CopyFromTheFileWithoutAFileDialog) {
    for (const std::vector<int>& rows : {std::vector<int>{0}, std::vector<int>{0, 1}, std::vector<int>{1}}) {
        SCOPED_TRACE(std::to_string(rows.size()) + " chosen, the first row " + std::to_string(rows[0]));
        Import(rows);
        EXPECT_TRUE(vcl::FileExists(logs + kBatchFirst + ".zxl"));
        EXPECT_EQ(vcl::FileExists(logs + kBatchSecond + ".zxl"), rows.size() > 1 || rows[0] == 1);
        EXPECT_FALSE(vcl::FileExists(logs + kBatchSecond + ".eli"));
        EXPECT_EQ(app::MainForm->OpenDialog.FileName, dl7);
    }
    const research::Subacqueo diver;
    EXPECT_EQ(ReadText(diver.PlannedDivesListFile), kBatchFirst + "\r\n" + kBatchSecond + "\r\n");
    EXPECT_EQ(ReadText(diver.Dl7FilesListFile), logs + kBatchFirst + ".zxl\r\n" + logs + kBatchSecond + ".zxl\r\n");
}

// Both dives imported and validated: the closing joins their copies into one series of two dives and says the data
// are stored. With the second copy gone, the completeness check names it, the series holds the first dive, and
// the closing names the dive left without its profile instead.
void DiveBatchImport::ImportValidateAndClose(bool copyGone) {
    Import({0, 1});
    Validate(kBatchFirst);
    Validate(kBatchSecond);
    StoreCurrentDiver([](research::Subacqueo& diver) {
        diver.DataBlock[2] = diver.DataBlock[1];
        diver.Changed = true;
    });
    if (copyGone)
        vcl::DeleteFile(logs + kBatchSecond + ".zxl");
    report.clear();
    Answering(nullptr, [] { research::CloseSession(); });
    const int l = GetParam();
    const std::string missingLine = std::vector<std::string>{
        "Attenzione: l'immersione convalidata " + kBatchSecond + " non ha il suo profilo d'immersione: il file \"" +
            kBatchSecond + ".zxl\" non esiste!",
        "Caution: the validated dive " + kBatchSecond + " has no dive profile: the file \"" + kBatchSecond +
            ".zxl\" does not exist!",
        "Attention: la plongée validée " + kBatchSecond + " n'a pas son profil de plongée: le fichier \"" +
            kBatchSecond + ".zxl\" n'existe pas!"}[static_cast<std::size_t>(l)];
    EXPECT_EQ(std::count(report.begin(), report.end(), missingLine), copyGone ? 1 : 0);
    const std::vector<std::string> boxes = Boxes();
    const char* const stored[] = {"sono stati correttamente memorizzati", "have been saved correctly",
                                  "ont été correctement mémorisés"};
    const char* const named[] = {"Sub ALFA BETA: immersione ", "Diver ALFA BETA: dive ",
                                 "Plongeur ALFA BETA: plongée "};
    EXPECT_EQ(Holds(boxes, stored[l]), !copyGone);
    EXPECT_EQ(Holds(boxes, named[l] + kBatchSecond), copyGone);
    EXPECT_FALSE(Holds(boxes, named[l] + kBatchFirst));

    // The diver's series in the closed session, and the dives summary: both dives summed up either way.
    const std::string closed = research::State().Closing.SessionDestinationFolder;
    const std::string series = Plain(closed + kKey + "/" + kBatchFirst + " " + kKey + ".zxl");
    EXPECT_NE(series.find(copyGone ? "containing 1 dives}" : "containing 2 dives}"), std::string::npos) << series;
    EXPECT_EQ(series.find("ZDH|2|") != std::string::npos, !copyGone) << series;
    EXPECT_FALSE(vcl::FileExists(closed + kKey + "/" + kBatchSecond + " " + kKey + ".zxl"));
    const std::string summary = Plain(closed + "Riepilogo dati delle immersioni.txt");
    EXPECT_NE(summary.find("2016-02-01T10:00:00"), std::string::npos) << summary;
    EXPECT_NE(summary.find("2016-02-01T11:30:00"), std::string::npos) << summary;
}

TEST_P(DiveBatchImport, TheClosingJoinsBothDivesIntoTheDiversSeriesAndSaysStored) {
    ImportValidateAndClose(false);
}

TEST_P(DiveBatchImport, TheClosingNamesAValidatedDiveWhoseDl7CopyIsGoneAndDoesNotSayStored) {
    ImportValidateAndClose(true);
}

// The location chooser of the dive page used five times in one run, as the walk saw it: the home nation, a nation
// abroad typed over it, the home nation again, a place name typed as the nation, and the home nation on a third
// dive. Each place abroad keeps the placeholders of the fields it hides, whatever the window showed before, and
// those reach the closing's DL7 series, dives summary and XML summary empty; the home nation's chosen region,
// province and town reach them as chosen.
TEST_P(DiveBatchImport, APlaceAbroadKeepsItsPlaceholdersAfterTheHomeNationAndTheExportsLeaveThemEmpty) {
    WriteText(dl7, ReadText(dl7) +
                       "ZDH|3|3|I|Q10S|20160201150000||12|||\r\nZDP{\r\n|0.00|0|\r\n|0.17|7|\r\n|0.33|7|\r\nZDP}\r\n"
                       "ZDT|3|3|7|20160201153000|18|150|\r\n");
    const std::string third = "2016-02-01 15-00-00";
    Import({0, 1, 2});
    const std::string camogli = "ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO";
    // One use of the chooser: `choose` acts on it as the user does; what the dive-site dialog then showed is kept.
    std::string siteShown;
    const auto place = [&siteShown](const std::function<void(observations::TLocalForm&)>& choose) {
        return [&siteShown, choose](vcl::ModalRequest& r) {
            if (r.subject == observations::LocalForm)
                choose(*observations::LocalForm);
            else if (r.subject == printing::PointForm)
                siteShown = printing::PointForm->EditLuogo.Text();
            else
                return false;
            return true;
        };
    };
    const auto home = place([](observations::TLocalForm& l) {
        l.ComboBoxNazione.SetText("ITALIA");
        l.ComboBoxNazioneChange(&l.ComboBoxNazione);
        EXPECT_EQ(l.ComboBoxRegione.Items().Count(), 20);
        EXPECT_TRUE(l.ComboBoxRegione.Visible());
        l.ComboBoxRegione.SetText("LIGURIA");
        l.ComboBoxRegioneChange(&l.ComboBoxRegione);
        l.ComboBoxProvincia.SetText("GENOVA");
        l.ComboBoxProvinciaChange(&l.ComboBoxProvincia);
        l.ComboBoxComune.SetText("CAMOGLI");
        l.ComboBoxComuneChange(&l.ComboBoxComune);
        l.ComboBoxPorto.SetText("PORTO");
        l.ComboBoxPortoExit(&l.ComboBoxPorto);
    });
    // A nation typed letter by letter over the one shown, the field left, then the port typed.
    const auto abroad = [&place](const std::string& nation, const std::string& port) {
        return place([nation, port](observations::TLocalForm& l) {
            for (std::size_t n = 1; n <= nation.size(); ++n) {
                l.ComboBoxNazione.SetText(nation.substr(0, n));
                l.ComboBoxNazioneChange(&l.ComboBoxNazione);
            }
            l.ComboBoxNazioneExit(&l.ComboBoxNazione);
            for (vcl::TComboBox* field : {&l.ComboBoxRegione, &l.ComboBoxProvincia, &l.ComboBoxComune})
                EXPECT_FALSE(field->Visible()) << field->Name();
            l.ComboBoxPorto.SetText(port);
            l.ComboBoxPortoExit(&l.ComboBoxPorto);
        });
    };
    struct Use {
        int row;
        std::function<bool(vcl::ModalRequest&)> choose;
        std::string place;
    };
    const Use uses[] = {{0, home, camogli},
                        {0, abroad("Croazia", "Rovigno"), "CROAZIA-REGION-PROVINCE-TOWN-ROVIGNO"},
                        {1, home, camogli},
                        {1, abroad("Portofino-Punta Chiappa", ""), "PORTOFINO PUNTA CHIAPPA-REGION-PROVINCE-TOWN"},
                        {2, home, camogli}};
    for (const Use& use : uses) {
        SCOPED_TRACE(use.place);
        siteShown.clear();
        std::string onThePage;
        Answering(
            [&](vcl::ModalRequest& r) {
                if (r.subject != research::PagesDlgMod)
                    return use.choose(r);
                research::TPagesDlgMod& dialog = *research::PagesDlgMod;
                class research::DivePage& page = DiveOfRow(dialog, use.row);
                page.Edit80Click(&page.Edit80);
                onThePage = page.Edit80.Text();
                page.SpeedButtonOkModificheImmClick(&page.SpeedButtonOkModificheImm);
                return true;
            },
            OpenFirstDiver);
        EXPECT_EQ(siteShown, use.place) << "the dive-site dialog's place";
        EXPECT_EQ(onThePage, use.place);
    }
    Validate(kBatchFirst);
    Validate(kBatchSecond);
    Validate(third);
    StoreCurrentDiver([](research::Subacqueo& diver) {
        diver.DataBlock[2] = diver.DataBlock[1];
        diver.Changed = true;
    });
    Answering(nullptr, [] { research::CloseSession(); });

    // The place's own field keeps the text as the chooser gave it; the fields split from it are what the centre
    // reads. The DL7 series holds no placeholder; its site segment: country, region, province, town, port.
    const std::string closed = research::State().Closing.SessionDestinationFolder;
    const std::string series = Plain(closed + kKey + "/" + kBatchFirst + " " + kKey + ".zxl");
    for (const char* placeholder : {"REGION", "PROVINCE", "TOWN"})
        EXPECT_EQ(series.find(placeholder), std::string::npos) << placeholder << " in\n" << series;
    EXPECT_NE(series.find("||CROAZIA||||ROVIGNO|"), std::string::npos) << series;
    EXPECT_NE(series.find("||PORTOFINO PUNTA CHIAPPA|||||"), std::string::npos) << series;
    EXPECT_NE(series.find("||ITALIA|LIGURIA|GENOVA|CAMOGLI|PORTO|"), std::string::npos) << series;
    // The dives summary: value n of the form at n + 1, after the key and the dive stamp.
    std::map<std::string, std::vector<std::string>> places;
    for (const std::string& line : vcl::SplitLines(Plain(closed + "Riepilogo dati delle immersioni.txt"))) {
        const std::vector<std::string> v = research::SummaryValues(line);
        if (v.size() > 91)
            places[v[1].substr(0, 19)] = std::vector<std::string>(v.begin() + 87, v.begin() + 92);
    }
    EXPECT_EQ(places, (std::map<std::string, std::vector<std::string>>{
                          {"2016-02-01T10:00:00", {"CROAZIA", "", "", "", "ROVIGNO"}},
                          {"2016-02-01T11:30:00", {"PORTOFINO PUNTA CHIAPPA", "", "", "", ""}},
                          {"2016-02-01T15:00:00", {"ITALIA", "LIGURIA", "GENOVA", "CAMOGLI", "PORTO"}}}));
    // The XML summary, merged at the closing into the station's dive register, which rests under its ".xml" name.
    const std::vector<std::vector<std::string>> names = {{"Nazione", "Regione", "Provincia", "Comune", "Porto"},
                                                         {"Country", "Region", "Province", "Town", "Port"},
                                                         {"Pays", "Region", "Departement", "Ville", "Port"}};
    const auto elements = [&names](const std::vector<std::string>& values) {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::string& name = names[static_cast<std::size_t>(GetParam())][i];
            text += "<" + name + ">" + values[i] + "</" + name + ">\r\n";
        }
        return text;
    };
    const std::string xml = ReadText(vcl::ChangeFileExt(app::MainForm->Shared.ProgramPaths.DiveLogbookFile, ".xml"));
    for (const auto& [stamp, values] : places)
        EXPECT_NE(xml.find(elements(values)), std::string::npos) << stamp << "\n" << xml;
    for (const char* placeholder : {"REGION", "PROVINCE", "TOWN"})
        EXPECT_EQ(xml.find(placeholder), std::string::npos) << placeholder << " in\n" << xml;
}

// The file with a third dive after the two: the three chosen one by one, then together in a second import, in one
// run; each gets its DL7 copy and no file dialog opens.
TEST_P(DiveBatchImport, ThreeDivesOfOneFileOneByOneAndTogether) {
    WriteText(dl7, ReadText(dl7) +
                       "ZDH|3|3|I|Q10S|20160201150000||12|||\r\nZDP{\r\n|0.00|0|\r\n|0.17|7|\r\n|0.33|7|\r\nZDP}\r\n"
                       "ZDT|3|3|7|20160201153000|18|150|\r\n");
    const std::string third = "2016-02-01 15-00-00";
    for (const std::vector<int>& rows :
         {std::vector<int>{0}, std::vector<int>{1}, std::vector<int>{2}, std::vector<int>{0, 1, 2}}) {
        SCOPED_TRACE(std::to_string(rows.size()) + " chosen, the first row " + std::to_string(rows[0]));
        Import(rows);
        for (int row = 0; row <= rows.back(); ++row) {
            const std::string dive = row == 0 ? kBatchFirst : row == 1 ? kBatchSecond : third;
            EXPECT_TRUE(vcl::FileExists(logs + dive + ".zxl")) << dive;
        }
    }
    const research::Subacqueo diver;
    EXPECT_EQ(ReadText(diver.PlannedDivesListFile), kBatchFirst + "\r\n" + kBatchSecond + "\r\n" + third + "\r\n");
}

namespace {

// research.zxl's first dive carries the day's answers, its second none. The item of each answer in the day page's
// list (as the station shows it), and its Italian wording, which the closing files.
struct FileAnswer {
    int field;
    vcl::TComboBox research::DayPage::*list;
    int item;
    const char* italian;
};
const FileAnswer kFileAnswers[] = {
    {3, &research::DayPage::ComboBoxEdit126, 0, "Riposato"}, {4, &research::DayPage::ComboBoxEdit127, 1, "Leggero"},
    {5, &research::DayPage::ComboBoxEdit128, 0, "Si"},       {6, &research::DayPage::ComboBoxEdit129, 0, "Spiaggia"},
    {7, &research::DayPage::ComboBoxEdit130, 0, "Mare"},     {8, &research::DayPage::ComboBoxEdit131, 1, "Didattico"},
    {9, &research::DayPage::ComboBoxEdit132, 1, "Studio"},   {10, &research::DayPage::ComboBoxEdit133, 1, "Tabelle"},
    {11, &research::DayPage::ComboBoxEdit134, 0, "PADI"},
};

std::string ItemOf(const FileAnswer& a) {
    return (research::PagesDlgMod->Day.*(a.list)).Items()[a.item];
}

// The head of the box that names the day answers a later dive gives otherwise, in the language `l`.
std::string DayDifferenceHead(int l) {
    return std::vector<std::string>{
        "La scheda giornaliera del giorno 2016-02-01 contiene già risposte diverse da quelle dell'immersione ",
        "The daily log of the day 2016-02-01 already holds answers other than those of the dive ",
        "La fiche journalière du jour 2016-02-01 contient déjà des réponses différentes de celles de la plongée "}
        [static_cast<std::size_t>(l)];
}

}  // namespace

// The later dive first: its validation makes the day form, empty; the earlier dive's then fills it with the
// file's answers, no box says an answer differs, the day page shows them (none yellow) and the closing files them
// (in Italian) for that day.
TEST_P(DiveBatchImport, TheFilesDayAnswersReachTheDayFormWhenTheLaterDiveComesFirst) {
    for (const std::string& dive : {kBatchSecond, kBatchFirst}) {
        SCOPED_TRACE(dive);
        Import({dive == kBatchFirst ? 0 : 1});
        CompleteAndTick(dive);
        const research::RecordValues day = StoredDay();
        for (const FileAnswer& a : kFileAnswers)
            EXPECT_EQ(day[static_cast<std::size_t>(a.field)], dive == kBatchFirst ? ItemOf(a) : "") << a.italian;
        EXPECT_FALSE(Holds(Boxes(), DayDifferenceHead(GetParam())));
    }
    // The day page shows them, none yellow; the form complete, its tick validates it.
    OnDiverDialog(5, [](research::TPagesDlgMod& dialog) {
        for (const FileAnswer& a : kFileAnswers) {
            EXPECT_EQ((dialog.Day.*(a.list)).Text(), ItemOf(a)) << a.italian;
            EXPECT_NE((dialog.Day.*(a.list)).Color(), vcl::clYellow) << a.italian;
        }
        dialog.Day.CheckListBoxScheGior.SetItemIndex(0);
        dialog.Day.CheckListBoxScheGiorClickCheck(&dialog.Day.CheckListBoxScheGior);
    });
    ASSERT_EQ(StoredDay()[0], "X");
    const std::string summary = CloseAndReadDaySummary();
    ASSERT_NE(summary.find("2016-02-01"), std::string::npos) << summary;
    for (const FileAnswer& a : kFileAnswers)
        EXPECT_NE(summary.find(std::string("\"") + a.italian + "\""), std::string::npos) << a.italian << "\n"
                                                                                         << summary;
}

// The earlier dive first makes the form with the file's answers; the later dive, which carries none, leaves them.
TEST_P(DiveBatchImport, TheFilesDayAnswersStayWhenTheEarlierDiveComesFirst) {
    for (const std::string& dive : {kBatchFirst, kBatchSecond}) {
        SCOPED_TRACE(dive);
        Import({dive == kBatchFirst ? 0 : 1});
        CompleteAndTick(dive);
        const research::RecordValues day = StoredDay();
        for (const FileAnswer& a : kFileAnswers)
            EXPECT_EQ(day[static_cast<std::size_t>(a.field)], ItemOf(a)) << a.italian;
        EXPECT_FALSE(Holds(Boxes(), DayDifferenceHead(GetParam())));
    }
}

// The operator gives one answer of the day form the later dive made, another than the file's: the earlier dive
// fills the others, his answer stays, and one box names it with the file's, in the station's language.
TEST_P(DiveBatchImport, AnAnswerGivenBeforeTheFilesStaysAndTheOperatorIsToldItDiffers) {
    Import({1});
    CompleteAndTick(kBatchSecond);
    const FileAnswer& rest = kFileAnswers[0];
    const std::string given = (research::PagesDlgMod->Day.*(rest.list)).Items()[2];
    OnDiverDialog(5, [&given, &rest](research::TPagesDlgMod& dialog) {
        ASSERT_EQ(dialog.Day.CheckListBoxScheGior.Items().IndexOf("2016-02-01"), 0);
        dialog.Day.CheckListBoxScheGior.SetItemIndex(0);
        dialog.Day.CheckListBoxScheGiorClick(&dialog.Day.CheckListBoxScheGior);
        (dialog.Day.*(rest.list)).SetText(given);
        dialog.Day.SpeedButtonOkModificheGioClick(&dialog.Day.SpeedButtonOkModificheGio);
    });
    ASSERT_EQ(StoredDay()[3], given);
    Import({0});
    CompleteAndTick(kBatchFirst);
    const research::RecordValues day = StoredDay();
    for (const FileAnswer& a : kFileAnswers)
        EXPECT_EQ(day[static_cast<std::size_t>(a.field)], a.field == 3 ? given : ItemOf(a)) << a.italian;
    const int l = GetParam();
    // The English caption asks a question: no colon after it.
    const std::string caption = std::vector<std::string>{"Stato generale: ", "How do you feel this morning? ",
                                                         "Etat général: "}[static_cast<std::size_t>(l)];
    const std::string inDive =
        std::vector<std::string>{"nell'immersione", "in the dive", "dans la plongée"}[static_cast<std::size_t>(l)];
    const std::string tail = std::vector<std::string>{
        ", e le mantiene:", ", and keeps them:", ", et les garde:"}[static_cast<std::size_t>(l)];
    const std::string expected = DayDifferenceHead(l) + kBatchFirst + tail + "\n\n" + caption + "\"" + given + "\" (" +
                                 inDive + ": \"" + ItemOf(rest) + "\")";
    const std::vector<std::string> boxes = Boxes();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), expected), 1) << (boxes.empty() ? "" : boxes.back());
}

// A dive form holding latitude 45,3 and longitude 13,4 at Camogli: a click on its locality opens the location
// chooser, then the start-point dialog, whose search offers the saved site of Camogli. Left by Escape, by its close
// box or by its refuse button, the chooser takes no site and the dialog, confirmed as it shows, leaves the form
// the coordinates it had: fields 21 and 22 are stored as they were. A refusal a planned dive's dialog left behind
// does not hold the page's search back.
TEST_P(DiveBatchImport, TheSavedSitesLeftByEscapeTheCloseBoxOrRefusedKeepTheFormsCoordinates) {
    Import({0});
    const std::string camogli = "ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO";
    ASSERT_TRUE(printing::WriteSiteList(app::MainForm->Shared.ProgramPaths.DiveSiteListFile,
                                        {printing::SavedSiteLine({camogli, "44,35", "9,14", "0", "Cristo"})}));
    const auto key = [](int k) {
        QWidget* field = observations::ChoiseForm->ComboBox.Widget();
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(field, &release);
    };
    const auto escape = [&key] {
        key(Qt::Key_Escape);
        EXPECT_EQ(observations::ChoiseForm->ModalResult(), vcl::mrCancel) << "the key ends the chooser";
    };
    const std::pair<const char*, std::function<void()>> leaves[] = {
        {"Escape after a planned dive's refusal", escape},
        {"Escape", escape},
        {"close box", [] { observations::ChoiseForm->CloseByUser(); }},
        {"refuse button", [] { observations::ChoiseForm->ButtonNo.Click(); }},
    };
    bool afterAPlannedDive = true;
    for (const auto& [road, leave] : leaves) {
        SCOPED_TRACE(road);
        printing::SiteState().SiteChoiceRefused = std::exchange(afterAPlannedDive, false);
        std::vector<std::string> opened;  // the windows of the click, in their order
        Answering(
            [&](vcl::ModalRequest& r) {
                if (r.subject == observations::LocalForm) {
                    opened.push_back("location");
                } else if (r.subject == observations::ChoiseForm) {
                    opened.push_back("saved sites");
                    leave();
                } else if (r.subject == printing::PointForm) {
                    opened.push_back("start point");
                    printing::PointForm->OKbtn.Click();
                } else if (r.subject == research::PagesDlgMod) {
                    research::TPagesDlgMod& dialog = *research::PagesDlgMod;
                    class research::DivePage& page = DiveOfRow(dialog, 0);
                    page.Edit80.SetText(camogli);
                    page.Edit81.SetText("45,3");
                    page.Edit82.SetText("13,4");
                    page.Edit80Click(&page.Edit80);
                    EXPECT_EQ(page.Edit81.Text(), "45,3");
                    EXPECT_EQ(page.Edit82.Text(), "13,4");
                    page.SpeedButtonOkModificheImmClick(&page.SpeedButtonOkModificheImm);
                } else {
                    return false;
                }
                return true;
            },
            OpenFirstDiver);
        EXPECT_EQ(opened, (std::vector<std::string>{"location", "saved sites", "start point"}));
        const research::ModuloImmersione form = FirstBatchForm();
        EXPECT_EQ(form.values[20], camogli);
        EXPECT_EQ(form.values[21], "45,3");
        EXPECT_EQ(form.values[22], "13,4");
        EXPECT_FALSE(printing::SiteState().SiteChoiceRefused) << "the refusal is taken by the page";
    }
}

// The location chooser lists the nations of the saved sites. A place abroad it wrote as its list gives the nation
// ("CROAZIA-REGION-PROVINCE-TOWN-ROVIGNO") opens it again on a click of the locality, on that nation, and is
// corrected there; a nation it does not list goes straight to the start-point dialog, as before.
TEST_P(DiveBatchImport, APlaceAbroadTheChooserWroteOpensItAgainAndIsCorrectedThere) {
    Import({0});
    ASSERT_TRUE(printing::WriteSiteList(
        app::MainForm->Shared.ProgramPaths.DiveSiteListFile,
        {printing::SavedSiteLine({"CROAZIA-REGION-PROVINCE-TOWN-ROVIGNO", "45,08", "13,63", "0", "Banjole"}),
         printing::SavedSiteLine({"SPAGNA-REGION-PROVINCE-TOWN-BLANES", "41,67", "2,79", "0", "Sa Palomera"})}));
    observations::LocalForm->FillNationsFromSiteList();
    ASSERT_EQ(observations::LocalForm->ComboBoxNazione.Items().Lines(),
              (std::vector<std::string>{"CROAZIA", "SPAGNA", ""}));
    struct Use {
        std::string place, nationShown, stored;
    };
    const Use uses[] = {
        {"CROAZIA-REGION-PROVINCE-TOWN-ROVIGNO", "CROAZIA", "CROAZIA-REGION-PROVINCE-TOWN-PARENZO"},
        {"SPAGNA-REGION-PROVINCE-TOWN", "SPAGNA", "SPAGNA-REGION-PROVINCE-TOWN-PARENZO"},
        {"GERMANIA-REGION-PROVINCE-TOWN-LINDAU", "", "GERMANIA-REGION-PROVINCE-TOWN-LINDAU"},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.place);
        std::string nationShown;
        Answering(
            [&](vcl::ModalRequest& r) {
                if (r.subject == observations::LocalForm) {
                    observations::TLocalForm& l = *observations::LocalForm;
                    nationShown = l.ComboBoxNazione.Text();
                    l.ComboBoxPorto.SetText("PARENZO");
                    l.ComboBoxPortoExit(&l.ComboBoxPorto);
                } else if (r.subject == observations::ChoiseForm) {
                    observations::ChoiseForm->ButtonNo.Click();
                } else if (r.subject == printing::PointForm) {
                    printing::PointForm->OKbtn.Click();
                } else if (r.subject == research::PagesDlgMod) {
                    research::TPagesDlgMod& dialog = *research::PagesDlgMod;
                    class research::DivePage& page = DiveOfRow(dialog, 0);
                    page.Edit80.SetText(use.place);
                    page.Edit80Click(&page.Edit80);
                    page.SpeedButtonOkModificheImmClick(&page.SpeedButtonOkModificheImm);
                } else {
                    return false;
                }
                return true;
            },
            OpenFirstDiver);
        EXPECT_EQ(nationShown, use.nationShown);
        EXPECT_EQ(FirstBatchForm().values[20], use.stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, DiveBatchImport, ::testing::Values(0, 1, 2));
