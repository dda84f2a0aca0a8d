// What the application installs for the research records: the DL7 layer's line scrambler, the session dialog,
// the import's diver-record hooks and File-New's planned dives. Written DL7 lines are the research scrambler's,
// and a session asked for in the real dialog is created.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "app/FileNew.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7Header.h"
#include "dl7/Dl7State.h"
#include "import/roads/DiveFormServices.h"
#include "import/windows/SelectForm.h"
#include "profile/simulation/PlannedDive.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/session/Sessione.h"
#include "research/windows/SessionForm1.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;
using namespace imports;
using namespace app;

namespace {

class ResearchWiring : public MainWindowTest {
protected:
    static void StoreCurrentDiver(const std::vector<std::pair<int, const char*>>& values) {
        MainWindowTest::StoreCurrentDiver([&values](research::Subacqueo& diver) {
            for (const auto& [field, value] : values)
                diver.values[static_cast<std::size_t>(field)] = value;
        });
    }
};

}  // namespace

TEST_F(ResearchWiring, DL7LinesGoThroughTheProgramsScrambler) {
    Start(0);
    ASSERT_TRUE(dl7::Dl7LineScrambler());
    ASSERT_TRUE(dl7::Dl7LineUnscrambler());
    const std::string line = "ZDH|1|1|M|Q20S|20260102103000|21|15|FO2||0|";
    const std::string scrambled = dl7::Dl7LineScrambler()(line);
    EXPECT_EQ(scrambled, research::CriptoLinea(line));
    EXPECT_EQ(scrambled.size(), 4 * (line.size() + 1));
    EXPECT_EQ(dl7::Dl7LineUnscrambler()(scrambled), line);
    // A plain line of another program reads as it is.
    EXPECT_EQ(dl7::Dl7LineUnscrambler()(line), line);
}

TEST_F(ResearchWiring, ANewSessionIsAskedForInTheSessionDialog) {
    Start(0);
    ConfirmSessionDialog();
    research::Sessione session;
    EXPECT_TRUE(session.Loaded);
    EXPECT_EQ(session.SessionName.substr(session.SessionName.size() - 8), "F001 XYZ");
    EXPECT_TRUE(session.CheckFolders());
}

TEST_F(ResearchWiring, AnImportOutsideASessionStartsNone) {
    Start(0);
    // No session open: no dialog (the script has no step for one), empty names, nothing created.
    EXPECT_EQ(imports::CurrentSessionRecord().Folder, "");
    EXPECT_EQ(SelectHooks().SessionFolderName(), "");
    EXPECT_FALSE(vcl::FileExists(MainForm->Shared.ProgramPaths.SessionFile));
    // With one open, its name and folder.
    ConfirmSessionDialog();
    research::Sessione session;
    ASSERT_TRUE(session.Loaded);
    EXPECT_EQ(imports::CurrentSessionRecord().Folder, session.SessionFolder);
    EXPECT_EQ(SelectHooks().SessionFolderName(), session.SessionName);
}

TEST_F(ResearchWiring, TheImportFindsTheCurrentDiversFolderThroughHisRecord) {
    Start(0);
    MainForm->Shared.CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
    // No session: no folder, and no session is started for it.
    EXPECT_EQ(imports::CurrentDiverFolder(), "");
    EXPECT_FALSE(vcl::FileExists(MainForm->Shared.ProgramPaths.SessionFile));
    ConfirmSessionDialog();
    research::Sessione session;
    ASSERT_TRUE(session.Loaded);
    // A diver without a stored record: none of the import's lookups builds his record (it would open the dialog
    // to register him). No folder, no count, no header; a dive form takes his key alone.
    const std::size_t boxes = vcl::modal::Records().size();
    EXPECT_EQ(imports::CurrentDiverFolder(), "");
    imports::IncrementDiverDiveCount();
    imports::AddDiverDl7File("/logs/2024-05-01 09-30-00.zxl");
    imports::CheckImportedDiverData();
    dl7::ImportStaging header;
    EXPECT_FALSE(dl7::CopyCurrentDiverToDl7Header()(header));
    const research::DiveFormDiver formDiver = research::DiveFormDiverSource()();
    EXPECT_EQ(formDiver.DiverKey, "ALFA BETA 1970-05-31");
    EXPECT_EQ(formDiver.BirthDate, "1970-05-31");
    EXPECT_EQ(vcl::modal::Records().size(), boxes);
    EXPECT_FALSE(vcl::FileExists(MainForm->Shared.ProgramPaths.DataFolder + "/Sub ALFA BETA 1970-05-31.txt"));
    // Stored, he has his folder.
    StoreCurrentDiver({{6, "ALFA"}, {7, "BETA"}, {14, "31-05-1970"}});
    EXPECT_EQ(imports::CurrentDiverFolder(), session.SessionFolder + "/ALFA BETA 1970-05-31");
}

TEST_F(ResearchWiring, AnImportedDiveCountsInTheDiversRecordAndListsItsDl7File) {
    Start(0);
    MainForm->Shared.CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
    ConfirmSessionDialog();
    research::Sessione session;
    ASSERT_TRUE(session.Loaded);
    StoreCurrentDiver({{6, "ALFA"}, {7, "BETA"}, {14, "31-05-1970"}});
    imports::IncrementDiverDiveCount();
    imports::AddDiverDl7File("/logs/2024-05-01 09-30-00.zxl");
    research::Subacqueo diver;
    EXPECT_EQ(diver.DataBlock[1], "1");
    std::string listed;
    ASSERT_TRUE(vcl::ReadFileBytes(diver.Dl7FilesListFile, listed));
    EXPECT_EQ(listed, "/logs/2024-05-01 09-30-00.zxl\r\n");
    EXPECT_TRUE(std::none_of(UnsetHookCalls().begin(), UnsetHookCalls().end(),
                             [](const std::string& c) { return c.rfind("Subacqueo.IncrementDiveCount", 0) == 0; }));
}

TEST_F(ResearchWiring, TheDiversRecordFillsADl7HeaderAndChecksAnImportedFile) {
    Start(0);
    MainForm->Shared.CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
    dl7::ImportStaging header;
    // No session: no diver is copied.
    EXPECT_FALSE(dl7::CopyCurrentDiverToDl7Header()(header));
    ConfirmSessionDialog();
    research::Sessione session;
    ASSERT_TRUE(session.Loaded);
    StoreCurrentDiver({{6, "ALFA"}, {7, "BETA"}, {14, "31-05-1970"}, {15, "F"}});
    ASSERT_TRUE(dl7::CopyCurrentDiverToDl7Header()(header));
    EXPECT_EQ(header.DiverNameFamilyName, "ALFA");
    EXPECT_EQ(header.DiverDateOfBirth, "19700531");
    EXPECT_EQ(header.DiverSex, "1");
    EXPECT_FALSE(research::Subacqueo().DataBlock[9].empty());

    // A staged file of another diver is told of only in diagnostic mode.
    MainForm->Shared.DiagnosticMode = true;
    dl7::State().ImportArea.Staging.DiverNameFamilyName = "GAMMA";
    vcl::modal::Answer(vcl::mrOk);
    imports::CheckImportedDiverData();
    EXPECT_EQ(vcl::modal::Records().back().text.rfind("I dati incongruenti", 0), 0u);
    EXPECT_TRUE(std::none_of(UnsetHookCalls().begin(), UnsetHookCalls().end(), [](const std::string& c) {
        return c == "Subacqueo.CheckImportedDiverData" || c == "Subacqueo::CopyToDl7Fields";
    }));
}

TEST_F(ResearchWiring, FileNewReadsThePlannedDivesOfTheOpenSession) {
    Start(0);
    EXPECT_EQ(SessionRecords().PlannedDiveCount(), 0);
    ConfirmSessionDialog();
    research::Sessione session;
    ASSERT_TRUE(session.Loaded);
    MainForm->Profile.Main.NewDiveFileNameBase = "2016-02-01 10-30-00";
    Planning().DiveSiteResult.DepthText = "30 mt";
    Planning().DiveSiteResult.TimeText = "40 min";
    session.AddPlannedDive();
    EXPECT_EQ(SessionRecords().PlannedDiveCount(), 1);
    const PlannedDiveData dive = SessionRecords().LoadPlannedDive(1);
    EXPECT_EQ(dive.StartDateTime, "2016-02-01 10-30-00");
    EXPECT_EQ(dive.ProfileFile, "");
    EXPECT_EQ(dive.Description, "a 30 mt per 40 min");
    EXPECT_EQ(dive.DepthPart, " a 30 mt");
    EXPECT_EQ(Planning().PlannedDiveNumber, "001");
}
