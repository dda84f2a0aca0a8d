// A dive planned in the session and traced on the running program, in each of its three languages: the profile the
// tracing made goes to the planned dive's diver, whose dive form stores it in the form's own units (metres, bar,
// °C) whatever the language shows; the stored-profiles list shows the depth in the unit it names. A dive planned
// through the session window keeps its own point name and air temperature up to the closed session, and a new
// diver refused once a group dive was planned leaves no trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/AppState.h"
#include "app/FileNew.h"
#include "common/SharedState.h"
#include "common/Units.h"
#include "observations/windows/ChoiseForm.h"
#include "printing/SavedSites.h"
#include "printing/windows/PointForm.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "research/DiverKeys.h"
#include "research/closing/SessionClosing.h"
#include "research/closing/SummaryValues.h"
#include "research/diver/PersonalPassword.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/planning/DiverSelection.h"
#include "research/planning/Gruppo.h"
#include "research/planning/ImmersioneProgrammata.h"
#include "research/records/LineScrambler.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;

namespace {

const std::string kStart = "2016-02-01 10-30-00";

class PlannedDiveUnits : public MainWindowTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The station's automatic ascent: the planned dive rises by itself at the end of its bottom time.
        SetUserValue("AscentType", "1");
        Start(GetParam());
        ShowFrame();
        app::MainForm->TimerMain.SetEnabled(false);
        ConfirmSessionDialog();
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        EnrolOnlyDiver(session, [](research::Subacqueo& diver) { diver.DataBlock[4] = "1"; });
        app::MainForm->Shared.ProgramPaths.LastSaveFolder = documentsDir + "/";
    }
    void TearDown() override {
        answering = false;
        special = nullptr;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        MainWindowTest::TearDown();
    }
    // Every box and window the planning and the tracing open answered OK, however many a tick opens; `special`
    // answers first the ones it knows (a result of -1 leaves the request to OK). The boxes' texts are kept.
    void AnswerEverything() {
        if (answering && vcl::modal::PendingSteps() == 0)
            vcl::modal::Script([this](vcl::ModalRequest& r) {
                AnswerEverything();
                // The boxes that only use up the steps left over are no box of the action.
                if (r.kind == vcl::ModalKind::MessageBox && answering)
                    boxes.push_back(r.text);
                const int result = special ? special(r) : -1;
                return result >= 0 ? result : int(vcl::mrOk);
            });
    }
    void Answering(const std::function<void()>& action) {
        answering = true;
        AnswerEverything();
        action();
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        vcl::modal::ClearRecords();
    }

    // The session's dive at 6 mt for 10 min planned for the diver straight into the planned-dive record.
    void PlanDirectly() {
        research::DiverSelection& s = research::Selection();
        s.SelectedDiverCount = "1";
        s.SelectedDiverKeys[0] = kKey;
        profile::DiveSiteValues& site = profile::Planning().DiveSiteResult;
        site.Place = "Secca delle Formiche";
        site.DepthText = "6 mt";
        site.TimeText = "10 min";
        profile::State().Main.NewDiveFileNameBase = kStart;
        research::Sessione(research::Sessione::OpenOnly{}).AddPlannedDive();
    }
    // Both divers of group 001 get a dive at 6 mt for 10 min at "Secca delle Formiche" planned as the user plans
    // it in the session window: the saved sites the dialog offers refused, the place, depth and bottom time typed
    // and nothing else, the start left as the picker proposes it. What the dialog showed as the point name is kept.
    void PlanThroughTheSessionWindow() {
        const common::shared::ProgramPaths& p = app::MainForm->Shared.ProgramPaths;
        ASSERT_TRUE(printing::WriteSiteList(
            p.DiveSiteListFile,
            {printing::SavedSiteLine({"ITALIA-TOSCANA-LIVORNO-CAPRAIA-PORTO", "43,05", "9,83", "0", "Relitto"})}));
        for (const std::string& key : {kKey, kB}) {
            app::MainForm->Shared.CurrentDiverSlots.DiverKey = key;
            if (key == kB)
                StoreCurrentDiver([](research::Subacqueo& diver) {
                    FillCompleteDiver(diver, "GAMMA", "DELTA", "02-01-1980");
                    diver.DataBlock[0] = "001";
                    diver.DataBlock[4] = "1";
                    diver.Changed = true;
                });
            if (key == kB) {
                research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
                vcl::TStringList divers;
                divers.LoadFromFile(p.DiverListFile);
                divers.Add(kB);
                divers.SaveToFile(p.DiverListFile);
            }
            research::Gruppo(1).AddDiver();
        }
        shownPointName = "<not shown>";
        special = [this](vcl::ModalRequest& r) {
            if (r.subject == nullptr)
                return -1;
            if (r.subject == observations::ChoiseForm) {
                observations::ChoiseForm->ButtonNo.Click();
                return int(vcl::mrNone);
            }
            if (r.subject == printing::PointForm && printing::SiteState().CallerMarker.empty() &&
                shownPointName == "<not shown>") {
                shownPointName = printing::PointForm->MireText();
                printing::PointForm->EditLuogo.SetText("Secca delle Formiche");
                printing::PointForm->ComboBoxProf.SetText("6 mt");
                printing::PointForm->ComboBoxTemp.SetText("10 min");
                printing::PointForm->OKbtn.Click();
                return int(vcl::mrNone);
            }
            return -1;
        };
        Answering([] { research::SubForm->Programmaunanuovaimmersione1Click(research::SubForm); });
        special = nullptr;
        ASSERT_EQ(research::Sessione(research::Sessione::OpenOnly{}).PlannedDiveCount, 1);
    }

    // The dive planned last: its profile made now and traced to its end; the traced dive's computed numbers are
    // kept in `traced`.
    void Trace() {
        answering = true;
        AnswerEverything();
        app::PlanDiveProfile(*app::MainForm);
        ASSERT_EQ(app::MainForm->MDIChildCount(), 1);
        auto* window = dynamic_cast<profile::TMDIChild*>(app::MainForm->MDIChildren(0));
        ASSERT_NE(window, nullptr);
        const profile::Immersione& doc = *window->Profile;
        const int n = doc.Record.Number_of_samplings;
        for (int k = 0; k < 3 * n && doc.TracingMode == 1; ++k) {
            if (shared::State().Language.MessageBoxShowing && profile::ComputerForm1)
                profile::ComputerForm1->SpeedButtonPausaClick(nullptr);
            AnswerEverything();
            app::MainForm->TimerMainTimer(nullptr);
            vcl::modal::ClearRecords();
        }
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        ASSERT_EQ(doc.TracingMode, 0) << doc.TracedSample << " of " << n;
        traced = {doc.DiveMaxDepth[0], doc.DiveInitialTankPressure[0], doc.DiveFinalTankPressure[0],
                  doc.DiveAverageTemperature[0]};
        vcl::FlushReleases();
        while (app::MainForm->MDIChildCount() > 0)
            vcl::Free(app::MainForm->MDIChildren(app::MainForm->MDIChildCount() - 1));
    }
    void PlanAndTrace() {
        PlanDirectly();
        Trace();
    }

    // The planned dive's form of diver `key`: the first dive his list of planned dives names.
    static research::RecordValues PlannedForm(const std::string& key) {
        app::MainForm->Shared.CurrentDiverSlots.DiverKey = key;
        const research::Subacqueo diver;
        vcl::TStringList planned;
        planned.LoadFromFile(diver.PlannedDivesListFile);
        EXPECT_EQ(planned.Count(), 1) << key;
        if (planned.Count() < 1)
            return {};
        const std::string path = diver.DiverFolder + "/" + planned[0] + ".txt";
        EXPECT_TRUE(vcl::FileExists(path)) << path;
        app::MainForm->Shared.CurrentFileSlots.DiveFormFile = path;
        return research::ModuloImmersione(research::kCurrentDiveForm).values;
    }

    // The planned dive validated by diver `key` on his dive page, as field staff do once it was carried out: the
    // answers no planning gives filled in first, then its tick.
    void ValidatePlannedDive(const std::string& key) {
        app::MainForm->Shared.CurrentDiverSlots.DiverKey = key;
        std::string dive;
        {
            const research::Subacqueo diver;
            vcl::TStringList planned;
            planned.LoadFromFile(diver.PlannedDivesListFile);
            ASSERT_EQ(planned.Count(), 1);
            dive = planned[0];
            app::MainForm->Shared.CurrentFileSlots.DiveFormFile = diver.DiverFolder + "/" + dive + ".txt";
            research::ModuloImmersione form(research::kCurrentDiveForm);
            FillTheAnswersNoImportGives(form);
            form.Save();
        }
        bool opened = false;
        special = [&](vcl::ModalRequest& r) {
            if (r.subject == nullptr || r.subject != research::PagesDlgMod || opened)
                return -1;
            opened = true;
            research::TPagesDlgMod& dialog = *research::PagesDlgMod;
            research::ActivatePage(&dialog, 4);
            dialog.PageControl1Change(&dialog);
            vcl::TCheckListBox& list = dialog.Dive.CheckListBoxImmPers;
            list.SetItemIndex(list.Items().IndexOf(dive));
            EXPECT_GE(list.ItemIndex(), 0) << dive;
            dialog.Dive.CheckListBoxImmPersClickCheck(&list);
            // The day's form the tick made: its answers given, then its own tick.
            research::ActivatePage(&dialog, 5);
            dialog.PageControl1Change(&dialog);
            research::DayPage& day = dialog.Day;
            day.CheckListBoxScheGior.SetItemIndex(0);
            day.CheckListBoxScheGiorClick(&day.CheckListBoxScheGior);
            for (vcl::TComboBox* answer : {&day.ComboBoxEdit126, &day.ComboBoxEdit127, &day.ComboBoxEdit128,
                                           &day.ComboBoxEdit129, &day.ComboBoxEdit130, &day.ComboBoxEdit131,
                                           &day.ComboBoxEdit132, &day.ComboBoxEdit133, &day.ComboBoxEdit134})
                if (answer->Text().empty()) {
                    answer->SetText(answer->Items()[0]);
                    day.ChoiceBoxChange(*answer);
                }
            day.SpeedButtonOkModificheGioClick(&day.SpeedButtonOkModificheGio);
            day.CheckListBoxScheGiorClickCheck(&day.CheckListBoxScheGior);
            return int(vcl::mrCancel);
        };
        boxes.clear();
        Answering([&key] {
            vcl::TCheckListBox& entries = research::SubForm->CheckListBoxSub;
            research::SubForm->RefreshDiverList();
            entries.SetItemIndex(entries.Items().IndexOf("001 " + key));
            research::SubForm->Mostraidatidelsubselezionato1Click(research::SubForm);
        });
        special = nullptr;
        EXPECT_TRUE(opened);
        EXPECT_EQ(PlannedForm(key)[0], "X") << key;
    }

    // The session closed with every box answered OK; the folder the closing filled, whose files the cabinets hold.
    std::string CloseTheSession() {
        for (const std::string& key : {kKey, kB}) {
            app::MainForm->Shared.CurrentDiverSlots.DiverKey = key;
            if (research::CurrentDiverIsStored())
                StoreCurrentDiver([](research::Subacqueo& diver) {
                    diver.DataBlock[2] = diver.DataBlock[1];
                    diver.Changed = true;
                });
        }
        boxes.clear();
        Answering([] { research::CloseSession(); });
        return research::State().Closing.SessionDestinationFolder;
    }

    // The air temperature the traced dive was planned with, as the dive form keeps it: "dd,dd".
    static std::string PlannedAirTemperature() {
        char text[16];
        std::snprintf(text, sizeof text, "%5.2f", static_cast<double>(profile::DiveState().DiveParameters.AirTemp));
        std::string t = text;
        std::replace(t.begin(), t.end(), '.', ',');
        return t;
    }

    // "Inserisci un nuovo sub" in the session window: the dialog filled with VERDI ANNA, born on 5 July 1975, of
    // sex `sex`, and confirmed; her birth date confirmed too. The boxes shown are kept in `boxes`; `dialogs`
    // counts the diver dialogs opened.
    void EnterVerdiAnna(const std::string& sex) {
        special = [this, sex](vcl::ModalRequest& r) {
            if (r.subject == nullptr || r.subject != research::PagesDlgMod)
                return -1;
            ++dialogs;
            research::PersonalPages& pages = research::PagesDlgMod->Personal;
            pages.Edit6.SetText("VERDI");
            pages.Edit7.SetText("ANNA");
            pages.Edit14.SetText("05-07-1975");
            pages.Edit15.SetText(sex);
            research::PagesDlgMod->OKBtnClick(&research::PagesDlgMod->OKBtn);
            return int(vcl::mrOk);
        };
        boxes.clear();
        Answering([] { research::SubForm->Inserisciunnuovosub1Click(research::SubForm); });
        special = nullptr;
    }
    // Every file and folder below the data folder, with its bytes.
    static std::map<std::string, std::string> DataFolderBytes() {
        std::map<std::string, std::string> files;
        for (const auto& e :
             std::filesystem::recursive_directory_iterator(app::MainForm->Shared.ProgramPaths.DataFolder)) {
            std::string bytes;
            if (e.is_regular_file())
                bytes = ReadText(e.path().string());
            files[e.path().string()] = bytes;
        }
        return files;
    }
    // The files and folders that differ between two of them, or that only one holds.
    static std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after) {
        std::vector<std::string> changed;
        for (const auto& [path, bytes] : after) {
            const auto was = before.find(path);
            if (was == before.end() || was->second != bytes)
                changed.push_back(path);
        }
        for (const auto& [path, bytes] : before)
            if (after.find(path) == after.end())
                changed.push_back(path + " (gone)");
        return changed;
    }
    // How many lines of `path` are exactly `line`.
    static int Listed(const std::string& path, const std::string& line) {
        vcl::TStringList lines;
        lines.LoadFromFile(path);
        int n = 0;
        for (int i = 0; i < lines.Count(); ++i)
            n += lines[i] == line ? 1 : 0;
        return n;
    }

    struct Traced {
        float depth = 0, startPressure = 0, endPressure = 0, temperature = 0;
    } traced;
    bool answering = false;
    std::function<int(vcl::ModalRequest&)> special;
    std::vector<std::string> boxes;
    std::string shownPointName;
    int dialogs = 0;

    // The lines of a closed session's file, each unscrambled.
    static std::vector<std::string> PlainLines(const std::string& path) {
        std::vector<std::string> lines;
        for (const std::string& line : vcl::SplitLines(ReadText(path)))
            lines.push_back(research::DeCriptoLinea(line));
        return lines;
    }
};

// A whole number as the form keeps a pressure: three characters, blanks in front.
std::string Pressure(double bar) {
    std::string text = std::to_string(static_cast<int>(std::floor(bar)));
    return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

}  // namespace

TEST_P(PlannedDiveUnits, ThePlannedDivesFormStoresItsDepthInMetresInEveryLanguage) {
    PlanAndTrace();
    ASSERT_NEAR(traced.depth, 6.0, 0.05);
    app::MainForm->Shared.CurrentDiverSlots.DiverKey = kKey;
    const research::Subacqueo diver;
    const std::string path = diver.DiverFolder + "/" + kStart + ".txt";
    ASSERT_TRUE(vcl::FileExists(path));
    app::MainForm->Shared.CurrentFileSlots.DiveFormFile = path;
    const research::ModuloImmersione form(research::kCurrentDiveForm);
    EXPECT_EQ(form.values[1], "2016-02-01");
    EXPECT_EQ(form.values[5], "10:30");
    EXPECT_EQ(form.values[9], "  6,0");
    EXPECT_EQ(form.values[10], "00:10");
    // The tanks' pressures in bar (the document keeps kg/cm²), the water's temperature in °C.
    EXPECT_EQ(form.values[13], Pressure(traced.startPressure * 0.9806652));
    EXPECT_EQ(form.values[14], Pressure(traced.endPressure * 0.9806652));
    const int degrees = static_cast<int>(traced.temperature);
    EXPECT_EQ(form.values[12].substr(0, 3), (degrees < 10 ? " " : "") + std::to_string(degrees) + ",");
    // The stored-profiles list of 6 mt shows the depth in the unit it names.
    const std::string& list = app::MainForm->Shared.ProgramPaths.ProfileListFile;
    vcl::TStringList lines;
    ASSERT_TRUE(lines.LoadFromFile(list.substr(0, list.size() - 4) + " a  6 mt.txt"));
    ASSERT_EQ(lines.Count(), 1);
    // In feet, cut to one decimal as the report cuts its numbers.
    const double feet = std::floor(traced.depth * 3.2808399 * 10) / 10;
    const std::string inFeet = " " + std::to_string(static_cast<int>(feet)) + "." +
                               std::to_string(static_cast<int>(std::lround(feet * 10)) % 10);
    const std::string shown[] = {"  6.0mt 00:10'", inFeet + "ft 00:10'", "  6.0mt00:10'"};
    EXPECT_EQ(lines[0].substr(0, shown[GetParam()].size()), shown[GetParam()]);
    EXPECT_NE(lines[0].find("\t\"  6.0\"\t"), std::string::npos) << lines[0];
}

// The dive page of the diver dialog holds the point name typed for another diver's dive abroad earlier in the run;
// a group dive is then planned through the session window at "Secca delle Formiche", its saved sites refused and
// no point name given. The planned dive has no point name in its dialog, its record, either diver's traced form
// or the closed session's dives summary; its forms hold the air temperature it was planned with, and the closed
// session's error report holds nothing of it.
TEST_P(PlannedDiveUnits, APlannedDiveKeepsItsOwnPointNameAndAirTemperatureUpToTheClosedSession) {
    ASSERT_NE(research::PagesDlgMod, nullptr);
    research::PagesDlgMod->Dive.Edit86.SetText("Punta Croce");
    PlanThroughTheSessionWindow();
    EXPECT_EQ(shownPointName, "");
    EXPECT_EQ(research::ImmersioneProgrammata(1).table.values[9], "");
    EXPECT_EQ(research::ImmersioneProgrammata(1).table.values[3], "Secca delle Formiche");
    Trace();
    EXPECT_EQ(research::PagesDlgMod->Dive.Edit86.Text(), "Punta Croce") << "the other dive keeps its own";
    ASSERT_NEAR(traced.depth, 6.0, 0.05);
    for (const std::string& key : {kKey, kB}) {
        SCOPED_TRACE(key);
        const research::RecordValues form = PlannedForm(key);
        EXPECT_EQ(form[20], "Secca delle Formiche");
        EXPECT_EQ(form[26], "");
        EXPECT_EQ(form[11], PlannedAirTemperature());
        EXPECT_EQ(form[9], "  6,0");
    }
    EXPECT_EQ(research::ImmersioneProgrammata(1).table.values[9], "");

    for (const std::string& key : {kKey, kB})
        ValidatePlannedDive(key);
    const std::string closed = CloseTheSession();
    ASSERT_FALSE(closed.empty()) << testing::PrintToString(boxes);
    // The dives summary: value n of the form at n + 1, after the key and the dive stamp.
    int lines = 0;
    for (const std::string& line : PlainLines(closed + "Riepilogo dati delle immersioni.txt")) {
        const std::vector<std::string> v = research::SummaryValues(line);
        if (v.size() < 28 || v[21] != "Secca delle Formiche")
            continue;
        ++lines;
        EXPECT_EQ(v[27], "") << line;
        EXPECT_EQ(v[12], PlannedAirTemperature()) << line;
    }
    EXPECT_EQ(lines, 2);
    const std::string report = closed + "Rapporto su errore.txt";
    const std::string entries = vcl::FileExists(report) ? ReadText(report) : std::string();
    EXPECT_EQ(entries.find("Campi azzerati"), std::string::npos) << entries;
    EXPECT_EQ(entries.find("ImmCorStrTemperaturaAria"), std::string::npos) << entries;
}

const std::string kVerdi = "VERDI ANNA 1975-07-05";

// Once a group dive was planned in the run, a new diver entered without her sex is refused with the box that
// closes the program, twice in one run: each time the data folder is byte for byte as before and the session
// window lists nobody new. Entered with her sex, she is stored, counted and listed once.
TEST_P(PlannedDiveUnits, ANewDiverRefusedOnceAGroupDiveWasPlannedChangesNoFile) {
    PlanThroughTheSessionWindow();
    const std::string refused[] = {
        "Dati del sub VERDI ANNA non convalidati nella pagina \"Dati personali\".\n\nIl programma verrà ora chiuso, "
        "occorre riavviarlo per continuare.",
        "Personal data of the diver VERDI ANNA are not validated into the page \"Personal data\".\n\nThe program will "
        "be closed, restart it in order to continue.",
        "Informations sur le plongeur VERDI ANNA non vérifiées dans la page \"Informations personnelles\".\n\nLe "
        "programme se fermera automatiquement, redémarrer afin de pouvoir continuer."};
    bool& closing = research::State().Requests.CloseProgramRequested;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const std::map<std::string, std::string> before = DataFolderBytes();
        closing = false;
        EnterVerdiAnna("");
        EXPECT_TRUE(closing);
        EXPECT_EQ(std::count(boxes.begin(), boxes.end(), refused[GetParam()]), 1);
        EXPECT_EQ(Changed(before, DataFolderBytes()), std::vector<std::string>{});
        // The main timer's tick then closes the program; that writes nothing of her either.
        Answering([] { app::MainForm->TimerMainTimer(nullptr); });
        EXPECT_TRUE(app::State().Frame.Requests.CloseRequested);
        EXPECT_EQ(Changed(before, DataFolderBytes()), std::vector<std::string>{});
        app::State().Frame.Requests.CloseRequested = false;
        EXPECT_EQ(research::SubForm->CheckListBoxSub.Items().Count(), 2);
    }
    closing = false;
    EnterVerdiAnna("F");
    EXPECT_FALSE(closing);
    const common::shared::ProgramPaths& p = app::MainForm->Shared.ProgramPaths;
    EXPECT_TRUE(vcl::FileExists(p.DataFolder + "/Sub " + kVerdi + ".txt"));
    EXPECT_EQ(Listed(p.DiverListFile, kVerdi), 1);
    const research::Sessione session{research::Sessione::OpenOnly{}};
    EXPECT_EQ(Listed(session.GroupsListFile, "001 " + kVerdi), 1);
    EXPECT_EQ(session.DiverCount, 3);
    EXPECT_EQ(research::SubForm->CheckListBoxSub.Items().Count(), 3);
}

// A session an earlier version left half enrolling her: her key listed with no record, the groups list holding
// "001 " and "001   0000-00-00", her password file written, the session counting her. Those entries open no
// empty diver dialog (the one with a key says that his personal data were not found); entered again, she is
// stored and listed and counted once.
TEST_P(PlannedDiveUnits, ASessionWithAHalfEnrolledDiverListsHerOnceWhenSheIsEnteredAgain) {
    const common::shared::ProgramPaths& p = app::MainForm->Shared.ProgramPaths;
    {
        const research::Sessione session{research::Sessione::OpenOnly{}};
        WriteText(p.DiverListFile, ReadText(p.DiverListFile) + kVerdi + "\r\n");
        WriteText(session.GroupsListFile, ReadText(session.GroupsListFile) + "001 \r\n001   0000-00-00\r\n");
        ASSERT_TRUE(research::WriteDiverPasswordFile(kVerdi, research::kNoPersonalPassword));
        research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
    }
    research::SubForm->RefreshDiverList();
    vcl::TCheckListBox& list = research::SubForm->CheckListBoxSub;
    ASSERT_EQ(list.Items().Count(), 3);
    const std::string missing[] = {
        "Attenzione: i dati personali del sub non sono stati trovati nella cartella dei dati!",
        "Caution: the personal data of the diver have not been found in the data folder!",
        "Attention: les données personnelles du plongeur n'ont pas été trouvées dans le dossier des données!"};
    const std::map<std::string, std::vector<std::string>> told = {{"001 ", {}},
                                                                  {"001   0000-00-00", {missing[GetParam()]}}};
    for (const auto& [entry, expected] : told) {
        SCOPED_TRACE(entry);
        list.SetItemIndex(list.Items().IndexOf(entry));
        ASSERT_GE(list.ItemIndex(), 0);
        special = [this](vcl::ModalRequest& r) {
            dialogs += r.subject != nullptr && r.subject == research::PagesDlgMod ? 1 : 0;
            return -1;
        };
        boxes.clear();
        Answering([&list] { research::SubForm->CheckListBoxSubDblClick(&list); });
        special = nullptr;
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(dialogs, 0);
    }

    EnterVerdiAnna("F");
    EXPECT_TRUE(vcl::FileExists(p.DataFolder + "/Sub " + kVerdi + ".txt"));
    EXPECT_EQ(Listed(p.DiverListFile, kVerdi), 1);
    const research::Sessione session{research::Sessione::OpenOnly{}};
    EXPECT_EQ(Listed(session.GroupsListFile, "001 " + kVerdi), 1);
    EXPECT_EQ(session.DiverCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlannedDiveUnits, testing::Values(0, 1, 2));
