// Deletions and saves of the research station on the started program, with the hooks its windows install: a
// diver's deletion registers nobody, a pseudonym hides contact data without losing them, and a saved dive site
// confirmed for deletion is the one that goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "common/SharedState.h"
#include "dl7/DiveDetails.h"
#include "dl7/Dl7State.h"
#include "import/roads/DiveFormServices.h"
#include "import/roads/ImportState.h"
#include "observations/windows/ChoiseForm.h"
#include "printing/SavedSites.h"
#include "printing/windows/PointForm.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/PlannedDive.h"
#include "research/DiverKeys.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/planning/DiverSelection.h"
#include "research/planning/ImmersioneProgrammata.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/records/ResearchState.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
namespace fs = std::filesystem;

namespace {

class ResearchDataKept : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
        ConfirmSessionDialog();
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        sessionFolder = session.SessionFolder;
        groups = session.GroupsListFile;
    }
    // A diver of the session, stored with only the values `filled` gives.
    void StoreDiver(const std::string& key, const std::vector<std::pair<int, std::string>>& filled) {
        shared::State().CurrentDiverSlots.DiverKey = key;
        StoreCurrentDiver([&filled](research::Subacqueo& diver) {
            for (const auto& [n, v] : filled)
                diver.values[static_cast<std::size_t>(n)] = v;
            diver.DataBlock[0] = "001";
            diver.Changed = true;
        });
        research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
    }
    // The stored record's values, unscrambled.
    static research::RecordValues Stored(const std::string& key) {
        std::string text;
        research::ReadRecordText(shared::State().ProgramPaths.DataFolder + "/Sub " + key + ".txt",
                                 research::RecordTake::AllLines, text);
        research::RecordValues v{};
        research::SplitRecordLine(research::DeCriptoLinea(text), v, research::RecordLineForm::Quoted);
        return v;
    }
    std::string sessionFolder, groups;
};

}  // namespace

// A diver with incomplete data and attached files is deleted from the session window: no dialog opens, no diver
// is made of the empty pages, and his records and folder go.
TEST_F(ResearchDataKept, DeletingADiverWithAttachedFilesRegistersNobody) {
    const std::string other = "GAMMA DELTA 1980-01-01";
    const std::string downloads = Scratch("downloads") + "/";
    fs::create_directories(downloads);
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    StoreDiver(kKey, {{6, "ALFA"}, {7, "BETA"}, {14, "31-05-1970"}});
    StoreDiver(other, {{6, "GAMMA"}, {7, "DELTA"}, {14, "01-01-1980"}});
    for (const std::string& key : {kKey, other}) {
        shared::State().CurrentDiverSlots.DiverKey = key;
        research::Subacqueo diver;
        ASSERT_FALSE(diver.NewDiver);
        WriteText(diver.ComputerFilesListFile, WriteText(downloads + key + ".log", "log") + "\r\n");
        WriteText(diver.DopplerFilesListFile, WriteText(downloads + key + ".wav", "RIFF") + "\r\n");
    }
    WriteText(p.DiverListFile, kKey + "\r\n" + other + "\r\n");
    WriteText(groups, "001 " + kKey + "\r\n001 " + other + "\r\n");
    research::TSubForm& window = *research::SubForm;
    // Both deleted in one run, one after the other.
    for (const std::string& key : {kKey, other}) {
        SCOPED_TRACE(key);
        window.RefreshDiverList();
        const int index = window.CheckListBoxSub.Items().IndexOf("001 " + key);
        ASSERT_GE(index, 0);
        window.CheckListBoxSub.SetItemIndex(index);
        const std::string folder = sessionFolder + "/" + key;
        ASSERT_TRUE(vcl::DirectoryExists(folder));
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        window.Cancellailsubselezionato1Click(&window);
        for (const auto& r : vcl::modal::Records())
            EXPECT_EQ(r.kind, vcl::ModalKind::MessageBox) << r.text;
        EXPECT_EQ(shared::State().CurrentDiverSlots.DiverKey, key);
        EXPECT_FALSE(vcl::FileExists(p.DataFolder + "/Sub " + key + ".txt"));
        EXPECT_FALSE(vcl::DirectoryExists(folder));
        EXPECT_TRUE(vcl::FileExists(downloads + key + ".log"));
        EXPECT_FALSE(vcl::DirectoryExists(sessionFolder + "/  0000-00-00"));
        EXPECT_TRUE(vcl::ListFolder(p.DataFolder, "Sub  *").empty());
    }
    EXPECT_EQ(ReadText(p.DiverListFile), "");
}

// A planned dive still naming a diver deleted since serves the others and registers nobody, each time.
TEST_F(ResearchDataKept, APlannedDiveOfADeletedDiverRegistersNobody) {
    const std::string gone = "GAMMA DELTA 1980-01-01";
    StoreDiver(kKey, {{6, "ALFA"}, {7, "BETA"}, {14, "31-05-1970"}});
    StoreDiver(gone, {{6, "GAMMA"}, {7, "DELTA"}, {14, "01-01-1980"}});
    const std::string profile = Scratch("2016-02-01 10-30-00.gfs");
    WriteText(profile, "profile of the planned dive");
    research::DiverSelection& s = research::Selection();
    s.SelectedDiverCount = "2";
    s.SelectedDiverKeys[0] = gone;
    s.SelectedDiverKeys[1] = kKey;
    research::ImmersioneProgrammata created(1);
    profile::Planning().CurrentZeviVazFile = profile;
    created.AttachProfile();
    const shared::ProgramPaths& p = shared::State().ProgramPaths;
    vcl::DeleteFile(p.DataFolder + "/Sub " + gone + ".txt");
    fs::remove_all(sessionFolder + "/" + gone);
    vcl::modal::ClearRecords();
    // The served diver's second copy is refused in a box; no window may open.
    vcl::modal::SetUnexpectedHandler(
        [](const vcl::ModalRequest& r) { EXPECT_EQ(r.kind, vcl::ModalKind::MessageBox) << r.text; });
    for (int round = 0; round < 2; ++round) {
        research::ImmersioneProgrammata(1).DistributeToDivers();
        EXPECT_FALSE(vcl::FileExists(p.DataFolder + "/Sub " + gone + ".txt"));
        EXPECT_FALSE(vcl::DirectoryExists(sessionFolder + "/" + gone));
        EXPECT_TRUE(vcl::ListFolder(p.DataFolder, "Sub  *").empty());
        EXPECT_EQ(ReadText(sessionFolder + "/" + kKey + "/2016-02-01 10-30-00.gfs"), "profile of the planned dive");
    }
}

// A dive imported from a DL7 file leaves its values as the current dive's; the planned dive made afterwards for
// both divers from a stored profile (twice in one run) gives each diver a form of the planned date, start, depth
// and bottom time, and the imported dive's form keeps its own.
TEST_F(ResearchDataKept, EachDiversPlannedDiveFormCarriesThePlannedDepthTimeAndStart) {
    const std::string other = "GAMMA DELTA 1980-01-01";
    StoreDiver(kKey, {{6, "ALFA"}, {7, "BETA"}, {14, "31-05-1970"}});
    StoreDiver(other, {{6, "GAMMA"}, {7, "DELTA"}, {14, "01-01-1980"}});
    ASSERT_TRUE(imports::DiveFormHooks().Build);
    // The import's last step: the dive's values, then the diver's form built from them.
    shared::State().CurrentDiverSlots.DiverKey = kKey;
    imports::CurrentDiveTexts& dive = imports::State().Main.CurrentDiveValues;
    imports::ResetCurrentDiveTexts(dive, true);
    dive[imports::ImmCorStrData] = "2016-01-20";
    dive[imports::ImmCorStrOraEntrata] = "11:30";
    dive[imports::ImmCorStrProfonditaMassima] = "  5,8";
    dive[imports::ImmCorStrTempoDiFondo] = "00:08";
    dl7::State().DiveDetailsDl7.Text(dl7::BuddyText) = "Bruno";
    const std::string imported = sessionFolder + "/" + kKey + "/2016-01-20 11-30-00.txt";
    shared::State().CurrentFileSlots.DiveFormFile = imported;
    imports::BuildDiveForm();
    // The form a diver holds at `path`, as the dive page loads it.
    const auto form = [](const std::string& key, const std::string& path) {
        shared::State().CurrentDiverSlots.DiverKey = key;
        shared::State().CurrentFileSlots.DiveFormFile = path;
        return research::ModuloImmersione(research::kCurrentDiveForm);
    };
    ASSERT_EQ(form(kKey, imported).values[9], "  5,8");
    ASSERT_EQ(form(kKey, imported).values[65], "Bruno");

    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const std::string day = "2016-02-0" + std::to_string(n);
        const std::string start = day + " 10-00-00";
        research::DiverSelection& s = research::Selection();
        s.SelectedDiverCount = "2";
        s.SelectedDiverKeys[0] = kKey;
        s.SelectedDiverKeys[1] = other;
        profile::State().Main.NewDiveFileNameBase = start;
        profile::DiveSiteValues& site = profile::Planning().DiveSiteResult;
        site.Place = "Secca delle Formiche";
        site.DepthText = "30 mt";
        site.TimeText = "25 min";
        research::ImmersioneProgrammata created(n);
        // The stored 30 m / 25 min profile taken as the planned dive's summary.
        profile::PlanningState& p = profile::Planning();
        p.SimilarProfileLine = "stored";
        p.CurrentDiveValues = {};
        p.CurrentDiveValues.DiveDateText = day;
        p.CurrentDiveValues.DiveStartTimeText = "10:00";
        p.CurrentDiveValues.DiveEndTimeText = "10:28";
        p.CurrentDiveValues.DiveDurationText = "00:28";
        p.CurrentDiveValues.MaxDepthText = " 30.0";
        p.CurrentDiveValues.BottomTimeText = "00:25";
        p.CurrentDiveValues.SiteLocation = site.Place;
        p.CurrentDiveValues.SafetyStopDepth = "5";
        p.CurrentDiveValues.SafetyStopMinutes = "3";
        p.CurrentZeviVazFile = WriteText(Scratch(start + ".gfs"), "");
        s.ChosenSavedSite = "Secca delle Formiche";
        created.AttachProfile();
        research::ImmersioneProgrammata(n).DistributeToDivers();
        for (const std::string& key : {kKey, other}) {
            SCOPED_TRACE(key);
            const auto planned = form(key, sessionFolder + "/" + key + "/" + start + ".txt");
            EXPECT_EQ(planned.values[1], day);
            EXPECT_EQ(planned.values[5], "10:00");
            EXPECT_EQ(planned.values[9], " 30,0");
            EXPECT_EQ(planned.values[10], "00:25");
            EXPECT_EQ(planned.values[20], "Secca delle Formiche");
            EXPECT_EQ(planned.values[28], "5");
            EXPECT_EQ(planned.values[65], "");  // the imported dive's buddy is no planned dive's
        }
    }
    const auto kept = form(kKey, imported);
    EXPECT_EQ(kept.values[5], "11:30");
    EXPECT_EQ(kept.values[9], "  5,8");
    EXPECT_EQ(kept.values[10], "00:08");
}

// A diver known by a pseudonym sees "IGNOTO" in his contact data; every save, of any kind, keeps what was stored.
TEST_F(ResearchDataKept, APseudonymHidesTheContactDataItDoesNotOverwrite) {
    const std::string key = "PSEUDONIMO SQUALO 1970-05-31";
    const std::vector<std::pair<int, std::string>> contact = {
        {8, "VIA ROMA 1"},         {9, "ROMA_RM"}, {10, "00100"}, {11, "ITALIA"}, {12, "06123"}, {13, "333444"},
        {18, "squalo@example.org"}};
    std::vector<std::pair<int, std::string>> filled = {{6, "PSEUDONIMO"}, {7, "SQUALO"}, {14, "31-05-1970"}};
    filled.insert(filled.end(), contact.begin(), contact.end());
    StoreDiver(key, filled);
    // Set at the main window's first activation, in its language.
    app::MainForm->Research.Diver.PseudonymWord = "PSEUDONIMO";
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        shared::State().CurrentDiverSlots.DiverKey = key;
        research::Subacqueo diver;
        ASSERT_TRUE(diver.Pseudonymous);
        EXPECT_EQ(diver.values[8], "IGNOTO");
        EXPECT_EQ(diver.values[18], "IGNOTO");
        if (save == 0)
            diver.IncrementDiveCount();
        else
            diver.Save();
        const research::RecordValues stored = Stored(key);
        for (const auto& [n, v] : contact)
            EXPECT_EQ(stored[static_cast<std::size_t>(n)], v) << n;
    }
    // A value typed over the placeholder is the diver's own.
    shared::State().CurrentDiverSlots.DiverKey = key;
    research::Subacqueo diver;
    diver.values[9] = "GENOVA_GE";
    diver.Save();
    EXPECT_EQ(Stored(key)[9], "GENOVA_GE");
    EXPECT_EQ(Stored(key)[8], "VIA ROMA 1");
}

// Two saved sites of one place whose display order differs from their lines' order: the one confirmed in the
// chooser is the one deleted, twice in a row.
TEST_F(ResearchDataKept, TheSavedSiteConfirmedForDeletionIsTheOneThatGoes) {
    const std::string& list = shared::State().ProgramPaths.DiveSiteListFile;
    const std::string place = "ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTOFINO";
    const printing::SavedSite sites[] = {
        {place, "44,3", "9,2", "0", "Punta Chiappa"},
        {place, "44,35", "9,21", "0", "Cristo degli Abissi"},
        {place, "44,31", "9,22", "0", "Secca Gonzatti"},
    };
    std::vector<std::string> lines;
    for (const auto& s : sites)
        lines.push_back(printing::SavedSiteLine(s));
    ASSERT_TRUE(printing::WriteSiteList(list, lines));
    printing::TPointForm& form = *printing::PointForm;
    for (const printing::SavedSite& gone : {sites[0], sites[2]}) {
        SCOPED_TRACE(gone.Landmarks);
        const std::string shown = printing::SavedSiteDisplayText(gone);
        form.EditLuogo.SetText("PORTOFINO");
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, observations::ChoiseForm);
            observations::TChoiseForm& chooser = *observations::ChoiseForm;
            chooser.ComboBox.SetText(shown);
            chooser.ButtonCanClick(&chooser);
            chooser.ButtonNoClick(&chooser);
            return vcl::mrNone;
        });
        vcl::modal::Script([&](vcl::ModalRequest& r) {
            EXPECT_NE(r.text.find(shown), std::string::npos) << r.text;
            return vcl::mrOk;
        });
        form.SpeedButtonTrovaClick(&form.SpeedButtonTrova);
        std::vector<std::string> left;
        ASSERT_TRUE(printing::ReadSiteList(list, left));
        EXPECT_EQ(std::find(left.begin(), left.end(), printing::SavedSiteLine(gone)), left.end());
        EXPECT_NE(std::find(left.begin(), left.end(), printing::SavedSiteLine(sites[1])), left.end());
    }
    std::vector<std::string> left;
    printing::ReadSiteList(list, left);
    EXPECT_EQ(left, std::vector<std::string>{printing::SavedSiteLine(sites[1])});
}
