// The standard stored profiles shipped with the program ("Cartella dati/Elenco dei profili standard.txt" of the
// program folder) are planned dives traced by the program itself: each depth a row depth of the US Navy air table,
// each bottom time that depth's no-decompression limit. The file must be what this tracing writes now.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "MainWindowFixture.h"
#include "app/FileNew.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/windows/ChoiseForm.h"
#include "printing/windows/PointForm.h"
#include "profile/computation/Immersione.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "profile/tables/AirTables.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/DateTimePicker.h"
#include "profile/windows/PreferencesForm.h"
#include "profile/windows/tracing/ComputerForm1.h"
#include "profile/windows/tracing/TracingEnd.h"
#include "research/planning/ImmersioneProgrammata.h"
#include "research/session/SessionWorkflow.h"
#include "research/session/Sessione.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/StringList.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;
using namespace app;

namespace {

const std::string kShippedList =
    std::string(PELAGOR_SOURCE_DATA_DIR) + "/Cartella dati/Elenco dei profili standard.txt";

// A no-decompression dive of the air table: its row depth, that depth in metres as the program converts it
// (truncated, so never deeper than the row), and the longest bottom time of the depth that needs no stop.
struct TableDive {
    int depthFt = 0;
    int metres = 0;
    int bottomMin = 0;
};

// The row depths the standard profiles are made at: those whose no-decompression dive the proposed tanks last
// through; the last, 140 ft, is the 42 m list whose presence tells the session that the standard profiles are
// installed.
std::vector<TableDive> StandardTableDives() {
    constexpr int kMethod = 0;  // the US Navy tables before revision 6
    const AirTableSet& table = AirTable(kMethod);
    std::vector<TableDive> dives;
    for (const int depthFt : {100, 110, 120, 130, 140}) {
        TableDive d{depthFt, AirTableRecordDepthMetres(kMethod, depthFt), 0};
        for (const AirTableRecord& r : table.records)
            if (r.depthFt == depthFt && r.stop50 == 0 && r.stop40 == 0 && r.stop30 == 0 && r.stop20 == 0 &&
                r.stop10 == 0)
                d.bottomMin = std::max(d.bottomMin, static_cast<int>(r.bottomMin));
        dives.push_back(d);
    }
    return dives;
}

class StandardProfiles : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The station's automatic ascent: the planned dive rises by itself at the end of its bottom time.
        SetUserValue("AscentType", "1");
        Start(0);
        ShowFrame();
        MainForm->TimerMain.SetEnabled(false);
        vcl::SetDecimalSeparator('.');
        SessionRecordAccess& r = SessionRecords();
        r.PlannedDiveCount = [this] { return planned ? 1 : 0; };
        r.LoadPlannedDive = [this](int number) {
            Planning().PlannedDiveNumber = std::to_string(number);
            Planning().DiveSiteResult = site;
            Planning().PlannedProfileList = documentsDir + "/none.txt";
            return PlannedDiveData{"2000-01-01 09-00-00", "", false, description, ""};
        };
        r.JoinDiverNames = [](int) { Planning().PlannedDiversText = "Standard"; };
        // The line the program stores for the planned dive once its profile is traced.
        r.AttachProfile = [this](int) {
            lines.push_back(research::StoredProfileLineOfCurrentDive());
            planned = false;
        };
        r.DistributeToDivers = [](int) {};
        MainForm->Shared.ProgramPaths.LastSaveFolder = documentsDir + "/";
    }
    void TearDown() override {
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        MainWindowTest::TearDown();
    }
    static void Expect(vcl::TObject* form, std::function<void()> work = nullptr) {
        vcl::modal::Script([form, work](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, form) << r.title << " " << r.text;
            if (work)
                work();
            return int(vcl::mrOk);
        });
    }
    // Every box the tracing opens answered OK, however many a tick opens.
    void AnswerEverything() {
        if (answering && vcl::modal::PendingSteps() == 0)
            vcl::modal::Script([this](vcl::ModalRequest&) {
                AnswerEverything();
                return int(vcl::mrOk);
            });
    }

    // The planning of one dive answered as a user keeping every proposal, and its profile traced to the end.
    void TraceDive(const TableDive& d) {
        site = DiveSiteValues{};
        site.DepthText = std::to_string(d.metres) + " mt";
        site.TimeText = std::to_string(d.bottomMin) + " min";
        description = "a " + site.DepthText + " per " + site.TimeText;
        planned = true;
        // The question whether to make the profile now, the dive-site dialog, the parameters and the start.
        answering = true;
        AnswerEverything();
        PlanDiveProfile(*MainForm);
        ASSERT_EQ(MainForm->MDIChildCount(), 1);
        auto* window = dynamic_cast<TMDIChild*>(MainForm->MDIChildren(0));
        ASSERT_NE(window, nullptr);
        const int n = window->Profile->Record.Number_of_samplings;
        for (int k = 0; k < 3 * n && window->Profile->TracingMode == 1; ++k) {
            if (shared::State().Language.MessageBoxShowing && ComputerForm1)
                ComputerForm1->SpeedButtonPausaClick(nullptr);
            AnswerEverything();
            MainForm->TimerMainTimer(nullptr);
            vcl::modal::ClearRecords();
        }
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        ASSERT_EQ(window->Profile->TracingMode, 0) << window->Profile->TracedSample << " of " << n;
        vcl::FlushReleases();
        while (MainForm->MDIChildCount() > 0)
            vcl::Free(MainForm->MDIChildren(MainForm->MDIChildCount() - 1));
    }

    bool answering = false;
    bool planned = false;
    DiveSiteValues site;
    std::string description;
    std::vector<std::string> lines;
};

}  // namespace

TEST_F(StandardProfiles, TheShippedListIsWhatTheProgramTracesForTheAirTablesNoDecompressionDives) {
    std::string expected;
    for (const TableDive& d : StandardTableDives()) {
        SCOPED_TRACE(d.depthFt);
        ASSERT_GT(d.bottomMin, 0);
        lines.clear();
        TraceDive(d);
        ASSERT_EQ(lines.size(), 1u);
        const std::string& line = lines.front();
        // The depth field the per-depth lists are named by, and the planned depth and bottom time.
        EXPECT_EQ(" a" + line.substr(0, 3) + " mt", research::DepthListSuffixOf(d.metres));
        EXPECT_EQ(line.rfind(PlannedSearchKey(site.DepthText, site.TimeText), 0), 0u) << line;
        expected += line + "\r\n";
    }
    const std::string shipped = vcl::FileExists(kShippedList) ? ReadText(kShippedList) : std::string();
    if (shipped != expected)
        WriteText(ArtifactDir() + "/Elenco dei profili standard.txt", expected);
    ASSERT_TRUE(shipped == expected) << "the standard profiles are made by this test: copy " << ArtifactDir()
                                     << "/Elenco dei profili standard.txt to " << kShippedList;
}

namespace {

// A new installation: its program folder is the shipped one, and the running program's own hooks serve the session.
class FirstSession : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
        ShowFrame();
        MainForm->TimerMain.SetEnabled(false);
        vcl::SetDecimalSeparator('.');
        // The program folder is the shipped one, as the build copies it.
        const shared::ProgramPaths& p = MainForm->Shared.ProgramPaths;
        ASSERT_TRUE(vcl::FileExists(p.ProgramDataFolder + "/Elenco dei profili standard.txt"));
    }
    void TearDown() override {
        refusing = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        MainWindowTest::TearDown();
    }
    std::string ListOf(int metres) const {
        const std::string& list = MainForm->Shared.ProgramPaths.ProfileListFile;
        return list.substr(0, list.size() - 4) + research::DepthListSuffixOf(metres) + ".txt";
    }
    // Every box refused, and its text kept.
    std::vector<std::string> boxes;
    bool refusing = true;
    void RefuseEverything() {
        vcl::modal::Script([this](vcl::ModalRequest& r) {
            boxes.push_back(r.text);
            if (refusing)
                RefuseEverything();
            return int(vcl::mrCancel);
        });
    }
};

}  // namespace

TEST_F(FirstSession, InstallsTheShippedStandardProfilesAndThePlanningOffersThem) {
    std::vector<std::string> shipped;
    {
        std::string text = ReadText(kShippedList);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            shipped.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
    }
    ASSERT_FALSE(shipped.empty());
    ConfirmSessionDialog();
    ASSERT_TRUE(research::Sessione().Loaded);
    RefuseEverything();
    research::GestisciModuli();
    refusing = false;
    while (vcl::modal::PendingSteps() > 0)
        vcl::ShowMessage("");
    const auto told = [this](const std::string& start) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&start](const std::string& b) { return b.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(told("I files che contengono i profili d'immersione preregistrati"));
    EXPECT_FALSE(told("File profiles not exists"));
    for (const TableDive& d : StandardTableDives()) {
        SCOPED_TRACE(d.metres);
        const std::string list = ListOf(d.metres);
        ASSERT_TRUE(vcl::FileExists(list));
        const std::string line = ReadText(list);
        EXPECT_TRUE(std::find(shipped.begin(), shipped.end(), line.substr(0, line.find("\r\n"))) != shipped.end());
    }

    // A dive planned at 42 m for 10 minutes is offered the installed profile of that depth and bottom time.
    if (!research::Sessione(research::Sessione::OpenOnly{}).Loaded) {
        ConfirmSessionDialog();
        ASSERT_TRUE(research::Sessione().Loaded);
    }
    Planning().DiveSiteResult.DepthText = "42 mt";
    Planning().DiveSiteResult.TimeText = "10 min";
    MainForm->Profile.Main.NewDiveFileNameBase = "2016-02-01 10-00-00";
    research::Sessione(research::Sessione::OpenOnly{}).AddPlannedDive();
    const research::ImmersioneProgrammata dive(1);
    EXPECT_EQ(Planning().PlannedProfileList, ListOf(42));
    std::vector<std::string> installed;
    {
        vcl::TStringList list;
        ASSERT_TRUE(list.LoadFromFile(Planning().PlannedProfileList));
        for (int i = 0; i < list.Count(); ++i)
            installed.push_back(list[i]);
    }
    EXPECT_EQ(MatchingStoredProfiles(installed, PlannedSearchKey("42 mt", "10 min")),
              std::vector<std::string>{shipped.back()});
}
