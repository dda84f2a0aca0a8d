// What the application installs for the research records: the DL7 layer's line scrambler, the session dialog,
// the import's diver-record hooks and File-New's planned dives. Written DL7 lines are the research scrambler's,
// and a session asked for in the real dialog is created.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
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
#include "research/files/LogbookImport.h"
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

// A DL7 logbook whose dive 1 was made at 5,000 m, a site pressure of 0.54 kg/cm² that no dive is computed at, and
// dive 2 at sea level. Imported into the diver's dive forms by the files page's command and the selection window's
// "Importa", dive 1 is refused by file and dive in the user's language, and nothing of the diver changes: no form,
// no entry in his list, no dive counted. Dive 2 of the file is imported after it in the same run, and dive 1 is
// refused again.
TEST_F(ResearchWiring, ADiveFormImportRefusesADiveAtAPressureOfNoDiveSite) {
    Start(1);
    MainForm->Shared.CurrentDiverSlots.DiverKey = "ALFA BETA 1970-05-31";
    ConfirmSessionDialog();
    research::Sessione session;
    ASSERT_TRUE(session.Loaded);
    StoreCurrentDiver({{6, "ALFA"}, {7, "BETA"}, {14, "31-05-1970"}});
    const std::string diverFolder = imports::CurrentDiverFolder();
    ASSERT_FALSE(diverFolder.empty());
    const std::string logbooks = Scratch("logbooks");
    vcl::ForceDirectories(logbooks);
    const std::string file = logbooks + "/logbook.zxl";
    std::string text =
        "FSH|^~\\&{}|PLGw01^MARw22^B|ZXL|20160201123000+0100^S|\r\n"
        "ZRH|^~\\&{}|Computer||MFWG|ThM|C|bar|L|\r\n"
        "ZPD|7^^^^1|||||||19800101||2|150^1|70^1|\r\n";
    for (const auto& [n, hour, altitude] : {std::tuple{"1", "10", "5.000"}, std::tuple{"2", "12", "0.000"}}) {
        text += std::string("ZDH|") + n + "|" + n + "|I|Q10S|20160201" + hour + "0000||12|||" + altitude +
                "|\r\nZDP{\r\n|0.00|0.00|\r\n|0.17|1.00|\r\n|0.34|2.00|\r\n|0.50|2.00|\r\n|0.67|1.00|\r\n"
                "|0.84|0.00|\r\nZDP}\r\nZDT|" +
                n + "|" + n + "|2.00|20160201" + hour + "0050|18|150|\r\n";
    }
    ASSERT_TRUE(vcl::WriteFileAtomic(file, text));
    vcl::TStringList items;
    items.Add(file);
    research::LogbookImportSite site;
    site.Items = &items;
    site.ItemIndex = [] { return 0; };
    const std::string list = diverFolder + "/Elenco delle immersioni programmate.txt";
    // The files page's command on the file, dive `item` of the list chosen and imported; every other box answered
    // OK and its text kept.
    bool answering = false;
    std::vector<std::string> texts;
    std::function<void(int)> answer = [&](int item) {
        vcl::modal::Script([&, item](vcl::ModalRequest& r) {
            if (answering)
                answer(item);
            if (r.subject == SelectForm) {
                SelectForm->ListBox.SetSelected(item, true);
                SelectForm->ListBox.SetItemIndex(item);
                SelectForm->ListBoxClick(nullptr);
                SelectForm->Importa1Click(nullptr);
            } else if (r.text.rfind("Reach surface unexpectedly in this file.", 0) == 0) {
                // The check offers to take out the surface samples of these short dives: the station declines.
                return int(vcl::mrNo);
            } else if (answering && r.kind == vcl::ModalKind::MessageBox) {
                texts.push_back(r.text);
            }
            return int(vcl::mrOk);
        });
    };
    auto import = [&](int item) {
        texts.clear();
        answering = true;
        answer(item);
        research::RunLogbookImport(site);
        answering = false;
        while (vcl::modal::PendingSteps() > 0)
            vcl::ShowMessage("");
        return texts;
    };
    auto refuseDiveOne = [&] {
        const std::string listBefore = vcl::FileExists(list) ? ReadText(list) : std::string();
        const std::string countBefore = research::Subacqueo().DataBlock[1];
        const std::vector<std::string> refused = import(0);
        ASSERT_FALSE(refused.empty());
        EXPECT_EQ(refused[0],
                  "The dive 1 of the file logbook.zxl starts at an atmospheric pressure of 0.5288 bar, which no dive "
                  "site can have: the dive was not imported.");
        EXPECT_EQ(vcl::FileExists(list) ? ReadText(list) : std::string(), listBefore);
        EXPECT_FALSE(vcl::FileExists(diverFolder + "/2016-02-01 10-00-00.txt"));
        EXPECT_EQ(research::Subacqueo().DataBlock[1], countBefore);
    };
    refuseDiveOne();
    const std::vector<std::string> imported = import(1);
    for (const std::string& text : imported)
        EXPECT_EQ(text.find("no dive site"), std::string::npos) << text;
    EXPECT_NE(ReadText(list).find("2016-02-01 12-00-00"), std::string::npos) << ReadText(list);
    EXPECT_TRUE(vcl::FileExists(diverFolder + "/2016-02-01 12-00-00.txt"));
    EXPECT_EQ(research::Subacqueo().DataBlock[1], "1");
    refuseDiveOne();
}
