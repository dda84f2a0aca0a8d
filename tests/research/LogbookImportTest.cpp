// The files page's logbook import: the chain's tables, and its roads run on page 6 of the diver dialog with fake
// outside programs (shell scripts in the test's scratch folders) that write the exports the steps wait for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "FilesPageFixture.h"
#include "ResearchFixture.h"
#include "common/FileChecks.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/AttachedFileListing.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "research/closing/SessionClosing.h"
#include "research/diver/DiverDialogHooks.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/files/LogbookImport.h"
#include "research/records/ResearchState.h"
#include "research/session/SessionWindowState.h"
#include "research/session/Sessione.h"
#include "research/windows/SubForm.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "research/windows/diver/PersonalPages.h"
#include "support/run_tool.h"
#include "vcl/Charset.h"
#include "vcl/DateUtils.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;

using research::DirectLister;
using research::LogbookStep;

namespace {

// ---- The tables ----------------------------------------------------------------------------------------------

TEST(LogbookImportTables, ChainTakesEachEntryToItsStepAndLister) {
    // The common folder is passed in as an argument, and the entries are matched as plain paths,
    // so none of these files has to exist.
    const std::string common = "/u/common-appdata";
    // One row holds the answers of two separate functions. An entry may have a step only (".sdl"),
    // a lister only (".LOG"), both (".zxu") or neither (".jpg").
    struct Case {
        std::string entry;
        LogbookStep step;
        DirectLister lister;
    };
    // Letter case decides many rows, so spellings come in groups: "a.CSV" goes to CsvExport,
    // "a.csv" to CsvLogbook and "a.Csv" nowhere. For ".mdb" the folder counts too: "D9.mdb" is
    // DiveManager3 under the common folder's Suunto and nothing under "/l/Suunto", while
    // "dives.mdb" in "/l" is IrisDrak. When changing the chain, add the rejected spelling beside
    // the accepted one.
    const Case cases[] = {
        {"/l/MyLog.slg", LogbookStep::SmartTrak, DirectLister::None},
        {"/l/MyLog.SLG", LogbookStep::SmartTrak, DirectLister::None},
        {"/l/MyLog.Slg", LogbookStep::None, DirectLister::None},  // SmartTrak's test is exact
        {"/l/log.DLG", LogbookStep::OceanLog, DirectLister::None},
        {common + "/Suunto/D9.mdb", LogbookStep::DiveManager3, DirectLister::None},
        {common + "/Suunto/d9.mdb", LogbookStep::DiveManager3, DirectLister::None},
        {common + "/Suunto/D9.MDB", LogbookStep::None, DirectLister::None},
        {"/l/Suunto/D9.mdb", LogbookStep::None, DirectLister::None},
        {"/l/dives.mdb", LogbookStep::IrisDrak, DirectLister::None},
        {"/l/Dives.mdb", LogbookStep::None, DirectLister::None},
        {"/l/a.SDL", LogbookStep::DiveManager16, DirectLister::None},
        {"/l/dive.lgb", LogbookStep::PcLogBook, DirectLister::None},
        {"/l/a.ZXL", LogbookStep::Dl7, DirectLister::Dl7File},
        {"/l/a.zxu", LogbookStep::Dl7, DirectLister::Dl7File},
        {"/l/DIVE00001_240201_101500.CCL", LogbookStep::Apd, DirectLister::None},
        {"/l/a.LOG", LogbookStep::None, DirectLister::MemoryLog},
        {"/l/a.CSV", LogbookStep::None, DirectLister::CsvExport},
        {"/l/a.csv", LogbookStep::None, DirectLister::CsvLogbook},
        {"/l/a.Csv", LogbookStep::None, DirectLister::None},
        {"/l/Dives.xml", LogbookStep::None, DirectLister::XmlFile},
        {"/l/DIVES.XML", LogbookStep::None, DirectLister::XmlFile},
        {"/l/dives.xml", LogbookStep::None, DirectLister::None},
        {"/l/MODEL2122.XML", LogbookStep::None, DirectLister::XmlFile},
        {"/l/photo.jpg", LogbookStep::None, DirectLister::None},
    };
    // Both functions are asked about every entry, so a change to one that moves an entry in the
    // other shows up here.
    for (const Case& c : cases) {
        EXPECT_EQ(research::FirstLogbookStep(c.entry, common), c.step) << c.entry;
        EXPECT_EQ(research::DirectListerFor(c.entry), c.lister) << c.entry;
    }
    // The Dive Manager 3.x database is never taken for an IRIS logbook.
    EXPECT_FALSE(research::LogbookStepApplies(LogbookStep::IrisDrak, common + "/Suunto/d9.mdb", common));
    // This check is wider than DirectListerFor: a ".lgb" has no lister of its own in the table
    // above, yet the direct import looks at it, because its ".csv" export is what gets listed. A
    // ".sdl" is not looked at.
    EXPECT_TRUE(research::DirectImportLooksAt("/l/dive.LGB"));
    EXPECT_FALSE(research::DirectImportLooksAt("/l/dive.sdl"));
}

TEST(LogbookImportTables, ExportNames) {
    // singleDive matters to the SmartTrak rows: "MyLog" exports to a ".zxu" without it and to a
    // ".slg" with it. An empty expected name means that the step has no export for that entry.
    struct Case {
        LogbookStep step;
        std::string entry;
        bool singleDive;
        std::string expected;
    };
    // The APD name is taken apart at its underscores: in "DIVE00001_240201_101500" the part 240201
    // becomes 2024-02-01 and 101500 becomes 10-15-00. "short.ccl" lacks those parts and gives an
    // empty name. A ".sdl" export ends in upper-case ".CSV" and a ".lgb" export in lower-case
    // ".csv", which the chain's table sends to different listers.
    const Case cases[] = {
        {LogbookStep::SmartTrak, "/l/MyLog.slg", false, "MyLog Exp.zxu"},
        {LogbookStep::SmartTrak, "/l/MyLog.SLG", true, "MyLog Exp.slg"},
        {LogbookStep::SmartTrak, "/l/MyLog Exp.slg", true, "MyLog Exp.slg"},
        {LogbookStep::SmartTrak, "/l/Old Exports/MyLog.slg", false, "MyLog.slg"},  // " Exp" in the folder
        {LogbookStep::DiveManager16, "/l/Log.sdl", false, "Log.CSV"},
        {LogbookStep::PcLogBook, "/l/dive.LGB", false, "dive.csv"},
        {LogbookStep::DiveManager3, "/c/Suunto/D9.mdb", false, "D9 Exp.zxu"},
        {LogbookStep::Apd, "/l/DIVE00001_240201_101500.ccl", false, "APD Log DIVE00001 2024-02-01 10-15-00.txt"},
        {LogbookStep::Apd, "/l/short.ccl", false, ""},
        {LogbookStep::Dl7, "/l/a.zxl", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(research::LogbookExportName(c.step, c.entry, c.singleDive), c.expected) << c.entry;
    // Month and day are padded to two digits, so 2024, 2, 1 gives "20240201"; without the padding
    // the suffix would not have a fixed width.
    EXPECT_EQ(research::DiveManagerDateSuffix(2024, 2, 1), "20240201.ZXL");
    EXPECT_EQ(research::DiveManagerDateSuffix(2031, 12, 25), "20311225.ZXL");
}

// ---- The roads on page 6 -------------------------------------------------------------------------------------

class LogbookImport : public FilesPageTest {
protected:
    void SetUp() override {
        FilesPageTest::SetUp();
        // Kept for the tests that look for an attached file's record here, under the file's name
        // plus ".txt".
        diverFolder = research::Subacqueo().DiverFolder;
        // The listers' readers stand in: they record what they were handed and find no dive.
        imports::ListingReaders().DiveLog = [this](const std::string& file, const std::string& kind, int) {
            // The kind is put before the path so that one string checks both the reader's kind and
            // the file, as in "FileTxt /.../dive.csv".
            listed.push_back(kind + " " + file);
            return 0;
        };
        imports::ListingReaders().Xml = [this](const std::string& file, const std::string& kind, int) {
            // Goes into the same vector as the other reader, so a test can check the order of
            // listings across both.
            listed.push_back(kind + " " + file);
            return 0;
        };
        // The closing steps' profile conversion shows the frame's progress window and stores each imported dive's
        // profile through File-Open: recorded.
        imports::FrameHooks().ShowProgressWindow = [] {};
        // The hook receives no argument: the profile to open is whatever the shared open dialog
        // names at that moment, so the name is copied during the call.
        imports::FrameHooks().RunFileOpen = [this] { opened.push_back(imports::MainOpenDialog().FileName); };
        // The add command (its file dialog) stands in: it records the folder it would open in.
        files->Aggiungiunfileprodottodauncomputersub1.OnClick = [this](vcl::TObject*) {
            // Read during the click, so the test sees the folder as the import had set it by then,
            // not a later value.
            addedFrom.push_back(research::LogbookImport().NomeDellaCartellaDaRiaprire);
        };
    }
    // The default content is one byte because an empty file takes another road, the message that
    // no dive has been transferred yet. Pass "" to get that road. The name is appended directly,
    // so logs ends with a separator.
    std::string File(const std::string& name, const std::string& bytes = "x") { return WriteText(logs + name, bytes); }
    // A fake outside program: a shell script that may be run, doing `body`.
    std::string Program(const std::string& path, const std::string& body) {
        // Makes the folder first, so a test may name one that does not exist yet.
        vcl::ForceDirectories(vcl::ExtractFilePath(path));
        WriteText(path, "#!/bin/sh\n" + body + "\n");
        // The script is later run by its path, which the shell refuses without the execute
        // permission; owner_all grants read, write and execute to the owner.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    // Single quotes keep a path with blanks, such as "MyLog Exp.zxu", one word for the shell. A
    // path that itself holds a single quote would end the quoting early, so the test folders must
    // not contain one.
    static std::string Quoted(const std::string& path) { return "'" + path + "'"; }
    // What the started program does once the user has worked in it.
    static void RunStarted(const vcl::LaunchCall& call) {
        // Stops a recorded document from being run as if it were a script. A failed ASSERT leaves
        // this helper but not the calling test, which goes on to its own checks.
        ASSERT_EQ(call.verb, vcl::LaunchVerb::StartProgram);
        // std::system waits for the script to end, so the files it writes are on disk when this
        // returns.
        ASSERT_EQ(std::system(Quoted(call.target).c_str()), 0) << call.target;
    }
    void List(const std::vector<std::string>& paths) {
        // The base class is named because this one-argument List hides the inherited one.
        FilesPageTest::List(listFile, paths);
        ShowPageSix();
    }
    // An index of -1 leaves nothing selected.
    void Select(int index) { files->CheckListBoxFileCo.SetItemIndex(index); }
    std::string Item(int index) { return files->CheckListBoxFileCo.Items()[index]; }
    void SetDiveComputer(const std::string& computer) {
        research::Subacqueo diver;
        // Slot 3 of the diver's values is the dive computer. The change is made on a local object,
        // so without the Save it would be lost when the function returns.
        diver.values[3] = computer;
        diver.Save();
    }
    // Runs the command answering every box with `answers` in order; returns the texts shown.
    std::vector<std::string> Import(std::vector<int> answers = {}, std::function<void(int)> inside = nullptr) {
        // Old records are dropped first, so the returned texts belong to this run alone.
        vcl::modal::ClearRecords();
        // One answer is scripted for each box the test expects. Tests compare the number of
        // returned texts with the number of answers, so a box more or less in the import shows up
        // there.
        for (std::size_t i = 0; i < answers.size(); ++i)
            vcl::modal::Script([i, answers, inside](vcl::ModalRequest&) {
                // Runs while the box is still open, with the box's index counted from 0, before
                // its answer goes back to the import. A test can use it to make files appear
                // during a wait.
                if (inside)
                    inside(static_cast<int>(i));
                return answers[i];
            });
        // The handler is called directly, so it does not matter here whether the popup would have
        // enabled the item. It returns after the last box has been answered.
        files->Importalepelagordalfile1Click(&files->Importalepelagordalfile1);
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        // Checked on each run, so an early end or a Cancel that leaves the flag up fails too. It
        // is an EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_FALSE(imports::State().ImportingDives);
        return texts;
    }
    static std::vector<int> Oks(int n) { return std::vector<int>(static_cast<std::size_t>(n), vcl::mrOk); }
    // With 0 as the last position, rfind can match at the start only, so the rest of a long text
    // is not searched.
    static bool StartsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

    std::string diverFolder;
    // One "kind path" entry per file handed to a reader, in call order. Tests compare the whole
    // vector, so an extra listing fails as well as a missing one.
    std::vector<std::string> listed;
    // One folder per run of the add command.
    std::vector<std::string> addedFrom;
    // One file name per profile sent through File-Open by the closing conversion.
    std::vector<std::string> opened;
};

// Three runs of the same command: the first prepares an empty "dive.csv" and starts the program,
// the second finds it still empty, and the third, marked as a resume, lists it.
TEST_F(LogbookImport, PcLogBookWaitsForItsExportAndListsItWhenItHoldsBytes) {
    SetDiveComputer("UWATEC XTENDER");
    const std::string logbook = File("dive.lgb");
    const std::string csv = logs + "dive.csv";
    imports::InstalledLogbookPrograms& programs = imports::State().InstalledLogbookPrograms;
    // The script writes exactly one byte to the name the import is expected to derive, "dive.csv"
    // for "dive.lgb". If the two names differed, the size check after RunStarted would fail.
    programs.ScubaproLogbookPath = Program(Scratch("programs") + "/PC LogBook.sh", "printf x > " + Quoted(csv));
    programs.ScubaproLogbookInstalled = true;
    List({logbook});
    Select(0);
    // Programs are recorded here, not run. The test decides when the program does its work by
    // calling RunStarted, which allows the run in between with an empty export. The same recorder
    // serves all three runs.
    auto& recorder = vcl::InstallLaunchRecorder();

    const std::vector<std::string> shown = Import(Oks(2));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Un apposito file denominato \"dive.csv\" è stato creato nella cartella \"" + logs +
                            "\" allo scopo di permettere l'importazione delle immersioni che vi sono contenute.");
    EXPECT_TRUE(StartsWith(shown[1], "Il programma \"PC LogBook\" verrà ora automaticamente avviato."));
    ASSERT_TRUE(vcl::FileExists(csv));
    // The file exists with no bytes because the import made it itself; the program has only been
    // recorded so far.
    EXPECT_EQ(FileSizeOf(csv), 0);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].target, programs.ScubaproLogbookPath);
    EXPECT_TRUE(recorder.calls[0].arguments.empty());
    imports::ImportRequests& requests = imports::State().Requests;
    EXPECT_TRUE(requests.AwaitPcLogBookExport);
    // The wait consists of the flag and this path together: the flag alone would not say which
    // file has to grow.
    EXPECT_EQ(requests.AwaitedExportFile, csv);
    EXPECT_EQ(Item(0), logbook);
    EXPECT_TRUE(listed.empty());

    // Run again before the export holds a byte: L1, nothing listed.
    Select(0);
    const std::vector<std::string> empty = Import(Oks(1));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(StartsWith(empty[0], "Nel file \"" + csv + "\" non è stata ancora trasferita nessuna immersione."));
    EXPECT_TRUE(listed.empty());

    // The program writes one byte; the main timer clears the wait, marks the resume and runs the command.
    RunStarted(recorder.calls[0]);
    ASSERT_EQ(FileSizeOf(csv), 1);
    requests.AwaitPcLogBookExport = false;
    requests.PcLogBookResumed = true;
    {
        research::FileAggiunto record(logbook);
        // The slots are shared state, and SaveSelectedProfiles stores what they hold, so they are
        // emptied before the one dive is put in. Leftover dives would otherwise end up in the
        // logbook's record.
        imports::State().Main.AttachedFileList = {};
        imports::State().Main.AttachedFileList[2] = "2024-02-01 10-00-00";
        record.SaveSelectedProfiles();
    }
    EXPECT_TRUE(Import().empty());  // no question after a resume
    // The vector is not cleared between runs, so this one entry also shows that the first two runs
    // listed nothing.
    EXPECT_EQ(listed, std::vector<std::string>{"FileTxt " + csv});
    // The closing conversion remade the profile of the dive the logbook's record names.
    EXPECT_EQ(opened.size(), 1u);
    // The resume mark serves one run. If it stayed up, the next ordinary run would be taken for a
    // resume and skip its questions.
    EXPECT_FALSE(requests.PcLogBookResumed);
    // The item shows the logbook again; the export's passing record is gone; the logbook's slots stay.
    EXPECT_EQ(Item(0), logbook);
    EXPECT_FALSE(vcl::FileExists(diverFolder + "/dive.csv.txt"));
    EXPECT_TRUE(vcl::FileExists(diverFolder + "/dive.lgb.txt"));
    // Loading puts the record's dives into the shared slots, which is why the next line reads them
    // from the state and not from the object.
    research::FileAggiunto(logbook).LoadSelectedProfiles();
    EXPECT_EQ(imports::State().Main.AttachedFileList[2], "2024-02-01 10-00-00");
    // Still the single start of the first run: neither the run on the empty export nor the resume
    // started the program again.
    EXPECT_EQ(recorder.calls.size(), 1u);
}

// Records lie in the diver's folder under the file name without its folder, so the export
// "dive.csv" and the attached "other/dive.csv" share the record "dive.csv.txt". Clearing up after
// the export must therefore spare a record that an attached file in the list still uses.
TEST_F(LogbookImport, AnExportNeverDeletesTheRecordOfAnAttachedFileOfTheSameName) {
    const std::string logbook = File("dive.lgb");
    vcl::ForceDirectories(logs + "other");
    const std::string attachedCsv = WriteText(logs + "other/dive.csv", "1;2");
    research::FileAggiunto(attachedCsv).MarkCheckedAndSave();
    File("dive.csv", "1;2;3");
    List({logbook, attachedCsv});
    Select(0);
    // The existing export is offered for an update: Cancel imports it as it stands.
    const std::vector<std::string> shown = Import({vcl::mrCancel});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(StartsWith(shown[0], "Il file denominato \"dive.csv\" era già stato precedentemente creato"));
    EXPECT_EQ(listed, std::vector<std::string>{"FileTxt " + logs + "dive.csv"});
    // A new object is made for the check, so the mark comes from the record on disk and not from
    // memory.
    EXPECT_TRUE(research::FileAggiunto(attachedCsv).Validated);
    EXPECT_EQ(Item(0), logbook);
    EXPECT_EQ(Item(1), attachedCsv);
}

// Here the export already holds bytes and the offer to update it is accepted with OK, so this run
// must not list the old content. The test before this one answers Cancel and gets the listing.
TEST_F(LogbookImport, DiveManagerUpdateSuppressesTheImportOnceAndTheListKeepsTheLogbook) {
    const std::string logbook = File("Log.sdl");
    const std::string csv = File("Log.CSV", "dives");
    List({logbook});
    Select(0);
    auto& recorder = vcl::InstallLaunchRecorder();
    const std::vector<std::string> shown = Import(Oks(2));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(StartsWith(shown[1], "Il file \"Log.sdl\" verrà ora automaticamente aperto"));
    // The logbook is opened as a document (its own program); the import waits; nothing was listed.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].verb, vcl::LaunchVerb::OpenDocument);
    EXPECT_EQ(recorder.calls[0].target, logbook);
    EXPECT_TRUE(imports::State().Requests.AwaitDiveManagerExport);
    EXPECT_EQ(imports::State().Requests.AwaitedExportFile, csv);
    EXPECT_TRUE(listed.empty());
    // The suppression is already lifted when the run ends. Left up, it would also hold back the
    // next import.
    EXPECT_FALSE(research::LogbookImport().DirectImportSuppressed);
    // Whatever road the command took, the list and its file name the logbook, never the export.
    EXPECT_EQ(Item(0), logbook);
    vcl::TStringList saved;
    saved.LoadFromFile(listFile);
    EXPECT_EQ(saved[0], logbook);
}

TEST_F(LogbookImport, SmartTrakPreparesItsExportClosesAndResumesAtTheNextStart) {
    // Set before the import, which writes the restart's actions to this path; the activation at
    // the end of the test reads them from the same place.
    shared::State().ProgramPaths.AutomaticActionsFile = Scratch("user") + "/Cartella dati/Azioni automatiche.txt";
    const std::string logbook = File("MyLog.slg");
    const std::string exportCopy = logs + "MyLog Exp.zxu";
    List({logbook});
    Select(0);
    auto& recorder = vcl::InstallLaunchRecorder();

    const std::vector<std::string> shown = Import(Oks(2));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0],
              "Un apposito file in formato \"KEL DL7 livello 1\" denominato \"MyLog Exp.zxu\" è stato creato "
              "nella stessa cartella che contiene il file \"MyLog.slg\" allo scopo di permettere "
              "l'importazione totale o parziale delle immersioni che vi sono contenute, purchè siano state "
              "registrate con lo stesso computer subacqueo.");
    EXPECT_TRUE(StartsWith(shown[1], "Il file \"MyLog.slg\" verrà ora automaticamente aperto col programma"));
    // SmartTrak opens its logbook; the export copy is listed, validated and empty.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].verb, vcl::LaunchVerb::OpenDocument);
    EXPECT_EQ(recorder.calls[0].target, logbook);
    // The export is added after the logbook, which keeps index 0. The second run below relies on
    // that when it selects 0 again.
    ASSERT_EQ(files->CheckListBoxFileCo.Items().Count(), 2);
    EXPECT_EQ(Item(1), exportCopy);
    EXPECT_TRUE(files->CheckListBoxFileCo.Checked(1));
    EXPECT_EQ(FileSizeOf(exportCopy), 0);
    // The program closes; the restart knows the diver and the export.
    EXPECT_TRUE(imports::State().Requests.CloseProgramRequested);
    EXPECT_TRUE(research::SessionWindow().AutomaticActionsWritten);
    // Until the program has ended for the restart, a session closing returns at once, asking nothing.
    EXPECT_TRUE(research::State().Closing.LogbookImportPending);
    vcl::modal::ClearRecords();
    // No answer is scripted for this call, and the empty record list after it shows that no box
    // was opened.
    research::CloseSession();
    EXPECT_TRUE(vcl::modal::Records().empty());
    vcl::TStringList actions;
    ASSERT_TRUE(actions.LoadFromFile(shared::State().ProgramPaths.AutomaticActionsFile));
    // The order of the lines matters: the diver's key first, then the export, then the program's
    // name. The next start uses up the key first and leaves the other two.
    EXPECT_EQ(actions.Lines(), (std::vector<std::string>{kKey, exportCopy, "SmartTrak"}));

    // A second run on the logbook while its export is listed: S1, and the command ends.
    Select(0);
    const std::vector<std::string> again = Import(Oks(1));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0],
              "Per poter importare dati da questo file è necessario eliminare prima dall'elenco il file "
              "preesistente:\n\n" +
                  exportCopy);
    // The count from the first run is unchanged, so the refused second run did not open SmartTrak
    // again.
    EXPECT_EQ(recorder.calls.size(), 1u);

    // SmartTrak writes the export; at the next start the session window has reopened the diver and left two lines.
    const std::string smartTrak =
        Program(Scratch("programs") + "/SmartTrak.sh", "printf 'ZRH|DL7 export' > " + Quoted(exportCopy));
    // Run by hand and not through RunStarted, because the recorded call opens the logbook as a
    // document and its target is not a script.
    ASSERT_EQ(std::system(Quoted(smartTrak).c_str()), 0);
    research::SessionWindow().AutomaticActionsWritten = false;
    // Removes the diver's key, as the session window does once it has reopened the diver. What
    // remains is the export's path and "SmartTrak".
    actions.Delete(0);
    ASSERT_TRUE(actions.SaveToFile(shared::State().ProgramPaths.AutomaticActionsFile));
    listed.clear();
    // Activating the dialog is what triggers the resume: it turns to page 6, lists the export and
    // deletes the actions file, so a later activation finds nothing to repeat.
    dialog->FormActivate(dialog);
    EXPECT_EQ(dialog->ActivePageNumber(), 6);
    EXPECT_EQ(listed, std::vector<std::string>{"FileTxt " + exportCopy});
    EXPECT_FALSE(vcl::FileExists(shared::State().ProgramPaths.AutomaticActionsFile));
}

// With the single-dive option the export copy is a SmartTrak logbook made from a template the program does not
// ship: the copy fails with its message, and the export copy takes the logbook's place in the list.
TEST_F(LogbookImport, SmartTrakSingleDiveExportReplacesTheLogbookInTheList) {
    // This option turns the export's name from "MyLog Exp.zxu" into "MyLog Exp.slg".
    shared::State().OptionFlags.SmartTrakSingleDiveImport = true;
    // Another file is listed first so that the logbook sits at index 1. A replacement that always
    // hit the first item, or appended at the end, would then be noticed.
    const std::string other = File("a.log");
    const std::string logbook = File("MyLog.slg");
    const std::string exportCopy = logs + "MyLog Exp.slg";
    List({other, logbook});
    Select(1);
    auto& recorder = vcl::InstallLaunchRecorder();
    // The answers go by position: the fourth box offers to update the export copy, and Cancel
    // there leads to the fifth box, which announces that the copy goes into the list.
    const std::vector<std::string> shown = Import({vcl::mrOk, vcl::mrOk, vcl::mrOk, vcl::mrCancel, vcl::mrOk});
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_TRUE(StartsWith(shown[0], "Un apposito file denominato \"MyLog Exp.slg\" è stato creato"));
    EXPECT_NE(shown[1].find("Pelagor SmartTrak vuoto.slg"), std::string::npos) << shown[1];
    EXPECT_TRUE(StartsWith(shown[3], "Il file denominato \"MyLog Exp.slg\" era già stato precedentemente creato"));
    EXPECT_EQ(shown[4],
              "Puoi importare direttamente le immersioni dal file \"MyLog Exp.slg\" che verrà ora inserito "
              "nell'elenco.");
    ASSERT_EQ(files->CheckListBoxFileCo.Items().Count(), 2);
    EXPECT_EQ(Item(0), other);
    EXPECT_EQ(Item(1), exportCopy);
    EXPECT_TRUE(files->CheckListBoxFileCo.Checked(1));
    // The logbook's record goes together with its place in the list.
    EXPECT_FALSE(vcl::FileExists(diverFolder + "/MyLog.slg.txt"));
    vcl::TStringList saved;
    saved.LoadFromFile(listFile);
    EXPECT_EQ(saved.Lines(), (std::vector<std::string>{other, exportCopy}));
    // SmartTrak opened the logbook once; the program does not close for this road.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].target, logbook);
    // Unlike the ".zxu" road, the export is in the list at once, so no restart is needed to finish
    // the import.
    EXPECT_FALSE(imports::State().Requests.CloseProgramRequested);
}

TEST_F(LogbookImport, DiveManager3CollectsTheDaysFilesFromItsKelFolder) {
    shared::ProgramPaths& paths = shared::State().ProgramPaths;
    // Must be set before the import runs: "D9.mdb" counts as a Dive Manager 3 database only below
    // this folder's Suunto.
    paths.CommonAppDataFolder = Scratch("common-appdata");
    paths.LogbooksFolder = Scratch("Logbooks");
    vcl::ForceDirectories(paths.LogbooksFolder);
    vcl::ForceDirectories(paths.CommonAppDataFolder + "/Suunto");
    // The database holds no bytes, and the road runs all the same, because the dives come from the
    // files the program leaves in its KEL folder.
    const std::string database = WriteText(paths.CommonAppDataFolder + "/Suunto/D9.mdb", "");
    int year = 0, month = 0, day = 0;
    // The import picks the files of the current day, so the names have to be built from the clock
    // and cannot be fixed.
    vcl::DecodeDate(vcl::Date(), year, month, day);
    const std::string today = research::DiveManagerDateSuffix(year, month, day);
    // Taking one from the year gives a different day without any calendar arithmetic. The result
    // is used as part of a file name only.
    const std::string otherDay = research::DiveManagerDateSuffix(year - 1, month, day);
    const std::string dm = Scratch("Suunto Dive Manager 3");
    const std::string kel = dm + "/KEL/";
    imports::InstalledLogbookPrograms& programs = imports::State().InstalledLogbookPrograms;
    // Four files try both filters: a and b carry today's date and one byte, c is today's but empty
    // (": >" creates it without writing), and d has a byte but last year's date. Only a and b may
    // be copied.
    programs.DiveManager3Path = Program(
        dm + "/DM.exe", "mkdir -p " + Quoted(kel) + "\nprintf x > " + Quoted(kel + "SDM2_a_" + today) +
                            "\nprintf x > " + Quoted(kel + "SDM2_b_" + today) + "\n: > " +
                            Quoted(kel + "SDM2_c_" + today) + "\nprintf x > " + Quoted(kel + "SDM2_d_" + otherDay));
    programs.DiveManager3Installed = true;
    List({database});
    Select(0);
    auto& recorder = vcl::InstallLaunchRecorder();
    // The user sends the dives while the wait box (the third) is open.
    const std::vector<std::string> shown = Import(Oks(4), [&recorder](int box) {
        // Box 2 is the wait, by which time the program has been recorded. The test for an empty
        // list keeps calls[0] from being read when nothing was started.
        if (box == 2 && !recorder.calls.empty())
            RunStarted(recorder.calls[0]);
    });
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[0].find("\"SDM2_..._" + today + "\""), std::string::npos);
    EXPECT_TRUE(StartsWith(shown[1], "Il file \"D9.mdb\" verrà ora automaticamente aperto"));
    EXPECT_TRUE(StartsWith(shown[2], "Solo se hai già esportato le immersioni col programma Dive Manager..."));
    // This box appears because two files qualify and the import cannot choose between them; the
    // user picks one in the add command.
    EXPECT_EQ(shown[3], "Dentro la cartella \"" + paths.LogbooksFolder +
                            "\" esistono più files creati oggi; seleziona quello corretto.");
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].target, programs.DiveManager3Path);
    EXPECT_TRUE(recorder.calls[0].arguments.empty());
    // The two files of the day that hold bytes are copied; the add command opens in the Logbooks folder.
    EXPECT_EQ(vcl::ListFolder(paths.LogbooksFolder, "*.*"),
              (std::vector<std::string>{"SDM2_a_" + today, "SDM2_b_" + today}));
    // The path is the Logbooks folder with the copies, not the KEL folder they came from.
    EXPECT_EQ(addedFrom, std::vector<std::string>{paths.LogbooksFolder});
    EXPECT_TRUE(research::LogbookImport().ReturnToFilesPage);  // the early end leaves it for the next run
}

// The state is read from the text file itself: missing, empty or holding bytes. The test runs the
// same command on the same ".ccl" three times and changes the file in between.
TEST_F(LogbookImport, ApdExportPassesThroughItsThreeStates) {
    imports::State().InstalledLogbookPrograms.ApdLogViewerPath =
        Program(Scratch("programs") + "/APDLogViewer.exe", "exit 0");
    const std::string ccl = File("DIVE00001_240201_101500.ccl");
    const std::string text = logs + "APD Log DIVE00001 2024-02-01 10-15-00.txt";
    List({ccl});
    Select(0);
    auto& recorder = vcl::InstallLaunchRecorder();

    // Missing: prepared empty, the ".ccl" opened in its program, then the folder for the pasting.
    const std::vector<std::string> first = Import(Oks(3));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(StartsWith(first[0], "Un apposito file denominato \"APD Log DIVE00001 2024-02-01 10-15-00.txt\""));
    EXPECT_TRUE(StartsWith(first[2], "Solo se hai già copiato il profilo dell'immersione"));
    EXPECT_EQ(FileSizeOf(text), 0);
    ASSERT_TRUE(vcl::FileExists(text));
    ASSERT_EQ(recorder.calls.size(), 2u);
    // The whole call is compared, so an unexpected argument would fail as well as a wrong target.
    EXPECT_EQ(recorder.calls[0], (vcl::LaunchCall{vcl::LaunchVerb::OpenDocument, ccl, {}, false, {}}));
    EXPECT_EQ(recorder.calls[1], (vcl::LaunchCall{vcl::LaunchVerb::OpenDocument, logs, {}, false, {}}));

    // Empty: told so, nothing opened.
    Select(0);
    const std::vector<std::string> second = Import(Oks(1));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(StartsWith(second[0], "Nel file \"" + text + "\" non è stata ancora trasferita nessuna immersione."));
    // Pasted: told to import it directly.
    WriteText(text, "0;0\r\n1;3,2\r\n");
    Select(0);
    const std::vector<std::string> third = Import(Oks(1));
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0], "E' già stato precedentemente creato il file denominato \"" + text +
                            "\".\n\nPuoi importare l'immersione direttamente da quel file.");
    EXPECT_EQ(recorder.calls.size(), 2u);
    // Even with the profile pasted, this road lists nothing itself; it sends the user to the text
    // file, which is imported as an entry of its own.
    EXPECT_TRUE(listed.empty());
}

TEST_F(LogbookImport, IrisLogbookGoesToTheConverterOnlyAndNeverToAProgramBesideIt) {
    const std::string mdb = File("dives.mdb");
    // A program lying beside the logbook is bait: the loop at the end checks that no recorded call
    // has it as target.
    Program(logs + "IRIS.exe", "exit 0");
    List({mdb});
    auto& recorder = vcl::InstallLaunchRecorder();

    // Converter missing: told so, nothing written or started.
    Select(0);
    const std::vector<std::string> missing = Import(Oks(1));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(StartsWith(missing[0], "Il programma convertitore d'immersioni non è installato."));
    EXPECT_TRUE(recorder.calls.empty());

    // Present (the path its path file named): the question, the converter, the wait, the add command.
    const std::string varnoc = Scratch("Varnoc") + "/Varnoc.sh";
    Program(varnoc, "printf 'ZRH|' > " + Quoted(logs + "2024-02-01.zxl"));
    // This path is all that changes between the run that reports the converter as missing and the
    // runs that find it.
    imports::State().LogbookConverterPath = varnoc;
    // Declined: nothing written, nothing started, the chain goes on to its end.
    Select(0);
    // One box only: after the refusal no wait and no add command follow.
    EXPECT_EQ(Import({vcl::mrCancel}).size(), 1u);
    EXPECT_FALSE(vcl::FileExists(Scratch("Varnoc") + "/File da convertire.txt"));
    EXPECT_TRUE(recorder.calls.empty());

    Select(0);
    const std::vector<std::string> shown = Import(Oks(2));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(StartsWith(shown[0], "Se questo file è stato creato col programma \"IRIS 2.3.0\""));
    EXPECT_NE(shown[0].find("\"" + logs + "\""), std::string::npos);
    EXPECT_TRUE(StartsWith(shown[1], "Solo se il programma \"Varnoc\" si è correttamente avviato..."));
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].target, varnoc);
    EXPECT_TRUE(recorder.calls[0].arguments.empty());
    vcl::TStringList lines;
    // The converter learns which logbook to read from this file in its own folder, which is why it
    // is started without arguments.
    ASSERT_TRUE(lines.LoadFromFile(Scratch("Varnoc") + "/File da convertire.txt"));
    EXPECT_EQ(lines.Lines(), std::vector<std::string>{mdb});
    // The converter does its work after the import has returned, so the import reached the add
    // command without checking for the converted file.
    RunStarted(recorder.calls[0]);
    EXPECT_TRUE(vcl::FileExists(logs + "2024-02-01.zxl"));
    // A single entry after three runs: neither the run without the converter nor the declined one
    // opened the add command.
    EXPECT_EQ(addedFrom, std::vector<std::string>{logs});
    for (const vcl::LaunchCall& call : recorder.calls)
        EXPECT_NE(call.target, logs + "IRIS.exe");
}

// Takes the same road as the IRIS logbook, with the question naming the other program.
TEST_F(LogbookImport, OceanLogWithTheConverterPresentHandsItTheLogbook) {
    const std::string dlg = File("Ocean.DLG");
    const std::string varnoc = Program(Scratch("Varnoc") + "/Varnoc.sh", "exit 0");
    imports::State().LogbookConverterPath = varnoc;
    List({dlg});
    Select(0);
    auto& recorder = vcl::InstallLaunchRecorder();
    const std::vector<std::string> shown = Import(Oks(2));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(StartsWith(shown[0], "Se questo file è stato creato col programma \"OceanLog 2.x\""));
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], (vcl::LaunchCall{vcl::LaunchVerb::StartProgram, varnoc, {}, false, {}}));
    EXPECT_EQ(addedFrom, std::vector<std::string>{logs});
}

TEST_F(LogbookImport, ReadableFilesGoStraightToTheirListerAndEmptyOnesNowhere) {
    const std::string zxl = File("2024-02-01.ZXL", "ZRH|");
    const std::string emptyZxu = File("empty.zxu", "");
    const std::string xml = File("Dives.xml", "<x/>");
    List({zxl, emptyZxu, xml});
    // A double click takes any item, validated or not.
    Select(0);
    // No answer is scripted, since a file that already holds dives needs no question. The ".ZXL"
    // belongs to the DL7 step and has a lister as well, and with bytes in it goes straight to that
    // lister.
    files->CheckListBoxFileCoDblClick(nullptr);
    EXPECT_EQ(listed, std::vector<std::string>{"FileTxt " + zxl});
    Select(1);
    const std::vector<std::string> shown = Import(Oks(1));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(StartsWith(shown[0], "Nel file \"empty.zxu\" non è stata ancora trasferita nessuna immersione."));
    // Another file's imported dives left in the slots never reach this file's profile conversion.
    imports::State().Main.AttachedFileList[4] = "2023-01-01 09-00-00";
    Select(2);
    Import();
    // The empty ".zxu" is absent although it was run between these two: its message ends the
    // import before a reader is called.
    EXPECT_EQ(listed, (std::vector<std::string>{"FileTxt " + zxl, "DiveXml " + xml}));
    EXPECT_TRUE(opened.empty());
    // Nothing selected: only the common end.
    research::LogbookImport().ReturnToFilesPage = true;
    // The flag was raised just before, so finding it down afterwards shows that the common end ran
    // even without a selected item.
    Select(-1);
    EXPECT_TRUE(Import().empty());
    EXPECT_FALSE(research::LogbookImport().ReturnToFilesPage);
    EXPECT_EQ(listed.size(), 2u);
}

// Page 6 with both lists and the files popup open on a validated logbook, for the reviewer.
TEST_F(LogbookImport, ScreenshotOfPageSixWithTheFilesPopup) {
    const std::string lgb = File("dive.lgb");
    // Saved before the list is shown, so the page finds the logbook validated when it reads its
    // entries.
    research::FileAggiunto(lgb).MarkCheckedAndSave();
    List({File("2024-02-01.zxl", "ZRH|"), lgb, File("Dives.xml", "<x/>")});
    vcl::TStringList doppler;
    doppler.Add(File("Sub 2024-02-01 10-00-00.wav"));
    ASSERT_TRUE(doppler.SaveToFile(research::Subacqueo().DopplerFilesListFile));
    // The second list is saved after List has already shown page 6, so the page change is run
    // again to bring it in.
    dialog->PageControl1Change(dialog);
    Select(1);
    // The popup's handler sets which commands are enabled, so it has to run before the check and
    // before the menu is drawn.
    files->PopupMenuFilesComputerPopup(nullptr);
    EXPECT_TRUE(files->Importalepelagordalfile1.Enabled());
    // Lets pending layout and paint events finish, so the picture shows the page in its final
    // state.
    QApplication::processEvents();
    QPixmap page = dialog->Window()->grab();
    QMenu* menu = files->PopupMenuFilesComputer.Items().QtMenu();
    ASSERT_NE(menu, nullptr);
    // The menu is drawn without ever being shown, so the styling and sizing that Qt does on
    // showing have to be asked for here.
    menu->ensurePolished();
    menu->adjustSize();
    const QPixmap popup = menu->grab();
    {
        // The painter lives in a block of its own so that it has finished with the page before the
        // page is converted and saved.
        QPainter painter(&page);
        painter.drawPixmap(120, 90, popup);
    }
    EXPECT_TRUE(page.toImage().save(vcl::ToQString(ArtifactDir() + "/files-page-popup.png")));
    dialog->Hide();
}

// ---- import-plan ---------------------------------------------------------------------------------------------

class ImportPlan : public PelagorTest {};

TEST_F(ImportPlan, PrintsStepListerExportProgramAndHelp) {
    const std::string lgb = WriteText(Scratch("dive.lgb"), "x");
    // The arguments travel as one shell string, so the quotes keep "UWATEC XTENDER" a single
    // argument.
    auto [status, out] = RunTool("import-plan", "'" + lgb + "' 'UWATEC XTENDER'");
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("importable: yes\n"), std::string::npos) << out;
    EXPECT_NE(out.find("step: PC LogBook\n"), std::string::npos) << out;
    // The line end is part of the match. Without it, "lister: none" would also accept the longer
    // "lister: none (empty or missing file)" that is expected below.
    EXPECT_NE(out.find("lister: none\n"), std::string::npos) << out;
    EXPECT_NE(out.find("export: dive.csv\n"), std::string::npos) << out;
    EXPECT_NE(out.find("program: "), std::string::npos) << out;
    EXPECT_NE(out.find("help: "), std::string::npos) << out;

    const std::string zxu = WriteText(Scratch("empty.zxu"), "");
    std::tie(status, out) = RunTool("import-plan", "'" + zxu + "'");
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("step: DL7\n"), std::string::npos) << out;
    // The step follows from the extension, but the lister also needs bytes: an empty ".zxu" is
    // still a DL7 file with nothing to list.
    EXPECT_NE(out.find("lister: none (empty or missing file)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("export: -\n"), std::string::npos) << out;

    // This file is not created, so it is not importable, yet the export is still printed because
    // its name is worked out from the path alone.
    std::tie(status, out) = RunTool("import-plan", "'" + Scratch("MyLog.slg") + "'");
    EXPECT_NE(out.find("importable: no\n"), std::string::npos) << out;
    EXPECT_NE(out.find("export: MyLog Exp.zxu\n"), std::string::npos) << out;
    // Without a file to plan for, the tool ends with status 2; the runs above that check the
    // status end with 0.
    EXPECT_EQ(RunTool("import-plan", "").first, 2);
}

}  // namespace
