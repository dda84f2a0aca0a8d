/*
 * Builds a diver complete with forms, lists and imported files in scratch folders, deletes him or
 * some of his forms through Subacqueo, and compares what is left on disk with what is expected.
 * BuildDiver lays the files out partly through the program's own classes, and two hooks record the
 * cabinet and survey calls. Disposal() carries the archive folder and the session-deletion flag as
 * shared state, so both are set before a deletion runs. The later tests put names that climb out
 * of the diver's folder into the lists and the current key, and check that nothing there is
 * deleted, shown or written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DayFormFixture.h"
#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportState.h"
#include "research/diver/DiverDeletion.h"
#include "research/diver/PersonalPassword.h"
#include "research/files/FileAggiunto.h"
#include "research/records/ListedNames.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace research;
using namespace dayform_test;

namespace fs = std::filesystem;

namespace {

const std::string kStoredDive = "2016-02-01 10-00-00 1";

// The base fixture supplies the diver's folder and lists; this one adds the downloads and archive
// folders and the vectors in which the hooks leave their traces. The hooks capture this, so they
// are usable only while the fixture lives.
class DiverDeletion : public DayForm {
protected:
    void SetUp() override {
        DayForm::SetUp();
        // The slash at the end matters: file names are appended to downloads directly, as in
        // downloads + "dive.log".
        downloads = Scratch("downloads") + "/";
        vcl::ForceDirectories(downloads);
        Disposal().SessionArchiveFolder = Scratch("archive") + "/";
        Disposal().CabinetBaseFolder = Disposal().SessionArchiveFolder;
        // Each call becomes one text of file name, destination and flag, such as "rec.wav", the
        // diver's key and 0. The texts stay in call order, so comparing the whole vector checks
        // the order of the calls too.
        DisposalHooks().AddFileToCabinet = [this](const std::string&, const std::string& file,
                                                  const std::string& destination, int flag) {
            cabinet.push_back(vcl::ExtractFileName(file) + " " + destination + " " + std::to_string(flag));
        };
        DisposalHooks().DeleteSurveys = [this](const std::string& form, const std::string&) {
            surveys.push_back(vcl::ExtractFileName(form));
        };
        // Copy failures are told in a box; the tests look at the files.
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        links = Sessione(Sessione::OpenOnly{}).LinksFile;
        ASSERT_TRUE(vcl::FileExists(links));
    }

    // A diver with a planned dive and its profile, a day form, a dive-computer file with its converted copies and
    // one profile made from it, and a Doppler recording.
    void BuildDiver() {
        // A dive owns four files built from its name: the form, the data block with "Dati " in
        // front, and the .gfs and .xml files.
        WriteText(folder + "/" + kStoredDive + ".txt", "form");
        WriteText(folder + "/Dati " + kStoredDive + ".txt", "block");
        WriteText(folder + "/" + kStoredDive + ".gfs", "gfs");
        WriteText(folder + "/" + kStoredDive + ".xml", "xml");
        Subacqueo d;
        WriteText(d.PlannedDivesListFile, kStoredDive + "\r\n");
        WriteText(d.DoneDivesListFile, kStoredDive + "\r\n");
        // The day must be selected before the ModuloGiorno is made. Constructing the object is
        // enough to create the day's form and list it, so it is dropped at once.
        Select("2016-02-01");
        { const ModuloGiorno day; }
        computer = downloads + "dive.log";
        WriteText(computer, "log");
        // Two of the names differ only in the case of the extension, so the expected lists hold on
        // a file system that tells dive.csv from dive.CSV.
        for (const char* copy : {"dive.csv", "dive.CSV", "dive$PRO.CSV"})
            WriteText(downloads + copy, "copy");
        for (const char* profile : {"P1.gfs", "P1.txt", "SmartTrak P1.txt", "P1.xml", "P1.zxl"})
            WriteText(downloads + profile, "profile");
        {
            // The selection list is shared state: it is emptied first so that P1 is the single
            // profile saved for this computer file, whatever an earlier step left in the other
            // slots.
            FileAggiunto f(computer);
            imports::State().Main.AttachedFileList.fill(std::string());
            imports::State().Main.AttachedFileList[0] = "P1";
            f.SaveSelectedProfiles();
        }
        doppler = downloads + "rec.wav";
        WriteText(doppler, "wav");
        { const FileAggiunto w(doppler); }
        WriteText(d.ComputerFilesListFile, computer + "\r\n");
        WriteText(d.DopplerFilesListFile, doppler + "\r\n");
        WriteText(d.Dl7FilesListFile, downloads + "P1.zxl\r\n");
        WriteText(d.SurfaceIntervalsListFile, "01:00\r\n");
        // The attached file's record in the diver's folder takes the full file name plus ".txt". A
        // failed ASSERT here leaves BuildDiver but not the test that called it.
        ASSERT_TRUE(vcl::FileExists(folder + "/dive.log.txt"));
    }
    // Directory iteration has no fixed order, so the names are sorted by byte value:
    // "dive$PRO.CSV" comes before "dive.CSV", and that before "dive.csv". A missing folder gives
    // an empty list, the same as an empty folder.
    std::vector<std::string> Files(const std::string& dir) const {
        std::vector<std::string> names;
        if (fs::is_directory(dir))
            for (const auto& e : fs::directory_iterator(dir))
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string downloads, computer, doppler, links;
    std::vector<std::string> cabinet, surveys;
};

TEST_F(DiverDeletion, AtASessionCloseTheFilesAreArchivedByConsent) {
    // The three flags are the inputs. The vectors are sorted folder contents except cabinet, which
    // is in call order; linked tells whether the DL7 copy gets its line in the links file.
    struct Case {
        const char* name;
        bool consent;
        bool sessionBeingDeleted;
        bool blockedZxlCopy;
        std::vector<std::string> archived;
        std::vector<std::string> cabinet;
        std::vector<std::string> downloadsLeft;
        bool linked;
    };
    // In the archive the DL7 profile carries the diver's key in its name, while the cabinet call
    // still reports it as plain P1.zxl.
    const std::string zxl = "P1 " + kKey + ".zxl";
    const Case cases[] = {
        {"consent",
         true,
         false,
         false,
         {"P1 " + kKey + ".zxl", "P1.txt", "dive.log", "rec.wav"},
         {"dive.log " + kKey + " 0", "P1.zxl " + kKey + " 1", "rec.wav " + kKey + " 0"},
         {"dive.log", "rec.wav"},
         true},
        // Without consent the attached file, its DL7 profile and its converted copies stay out of the archive
        // (the copies stay where they are); the profile text and the recording go all the same.
        {"no consent",
         false,
         false,
         false,
         {"P1.txt", "rec.wav"},
         {"rec.wav " + kKey + " 0"},
         {"dive$PRO.CSV", "dive.CSV", "dive.csv", "dive.log", "rec.wav"},
         false},
        // Deleting the whole session archives nothing and leaves the converted copies alone.
        {"session deleted",
         true,
         true,
         false,
         {},
         {},
         {"dive$PRO.CSV", "dive.CSV", "dive.csv", "dive.log", "rec.wav"},
         false},
        // A DL7 profile whose archive copy failed stays in its working place for a later close.
        {"blocked copy",
         true,
         false,
         true,
         {"P1 " + kKey + ".zxl", "P1.txt", "dive.log", "rec.wav"},
         {"dive.log " + kKey + " 0", "P1.zxl " + kKey + " 1", "rec.wav " + kKey + " 0"},
         {"P1.zxl", "dive.log", "rec.wav"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case deletes the diver and his folder, so archive, downloads, folder and lists are
        // all put back to an empty start before BuildDiver runs again.
        fs::remove_all(Disposal().SessionArchiveFolder);
        fs::remove_all(downloads);
        vcl::ForceDirectories(downloads);
        vcl::ForceDirectories(folder);
        WriteText(dayList, "");
        WriteText(links, "");
        cabinet.clear();
        BuildDiver();
        const std::string archive = Disposal().SessionArchiveFolder + kKey;
        // A directory standing at the copy's path makes the copy fail. Files() lists directories
        // as well, which is why this case still expects the DL7 name among the archived ones; the
        // proof of the failure is P1.zxl left in downloads and no line in the links file.
        if (c.blockedZxlCopy)
            fs::create_directories(archive + "/" + zxl);
        Disposal().SessionBeingDeleted = c.sessionBeingDeleted;
        Subacqueo d;
        // Consent is set on the object after construction and read by DeleteFiles, so the order of
        // these three statements matters.
        d.ConsentGiven = c.consent;
        d.DeleteFiles();
        EXPECT_EQ(Files(archive), c.archived);
        EXPECT_EQ(cabinet, c.cabinet);
        EXPECT_EQ(Files(downloads), c.downloadsLeft);
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_EQ(surveys.back(), kStoredDive + ".txt");
        // A linked copy is written as a Windows path made of session name, key and file name,
        // closed by CR LF. In the other three cases the links file must stay empty.
        EXPECT_EQ(ReadText(links), c.linked ? "C:\\Cartella\\" + Sessione(Sessione::OpenOnly{}).SessionName + "\\" +
                                                  kKey + "\\" + zxl + "\r\n"
                                            : "");
        if (!c.archived.empty()) {
            EXPECT_EQ(ReadText(archive + "/P1.txt"), "profile");
        }
        // The flag outlives the loop body, so it is reset here for the next case.
        Disposal().SessionBeingDeleted = false;
    }
}

// The diver's known files go one by one, and a file that none of them accounts for remains,
// together with the folder that holds it.
TEST_F(DiverDeletion, AFileOfTheUserKeepsTheFolder) {
    BuildDiver();
    WriteText(folder + "/mine.txt", "user's");
    Subacqueo d;
    d.DeleteFiles();
    EXPECT_EQ(Files(folder), std::vector<std::string>{"mine.txt"});
}

TEST_F(DiverDeletion, DeletingADiverOutsideACloseArchivesNothing) {
    BuildDiver();
    const std::string password = DiverPasswordFilePath(kKey);
    WriteText(password, "stored");
    WriteText(Paths().DiverListFile, "OTHER X 1980-01-01\r\n" + kKey + "\r\n");
    Subacqueo d;
    ASSERT_FALSE(d.NewDiver);
    ASSERT_FALSE(d.Complete);
    // The path is copied now, so the checks after the deletion do not depend on what d holds by
    // then.
    const std::string record = d.RecordFile;

    // Answers are queued before the call that opens the box. Cancel ends the deletion at the
    // question, which is therefore the last box recorded, and the files stay.
    vcl::modal::Answer(vcl::mrCancel);
    d.DeleteDiver();
    EXPECT_EQ(vcl::modal::Records().back().text, "Vuoi veramente cancellare i dati del sub ALFA BETA?");
    EXPECT_TRUE(vcl::FileExists(record));
    EXPECT_TRUE(fs::exists(folder + "/dive.log.txt"));

    // Two answers are needed: one for the question and one for the closing message.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    d.DeleteDiver();
    EXPECT_EQ(vcl::modal::Records().back().text,
              "Tutti i dati del sub ALFA BETA sono stati irreversibilmente eliminati.");
    EXPECT_FALSE(vcl::FileExists(record));
    EXPECT_FALSE(vcl::FileExists(password));
    EXPECT_FALSE(fs::exists(folder));
    // His own line goes from the divers list and the other diver's line stays as it was.
    EXPECT_EQ(ReadText(Paths().DiverListFile), "OTHER X 1980-01-01\r\n");
    EXPECT_TRUE(cabinet.empty());
    EXPECT_FALSE(fs::exists(Disposal().SessionArchiveFolder));
    EXPECT_EQ(Files(downloads),
              (std::vector<std::string>{"dive$PRO.CSV", "dive.CSV", "dive.csv", "dive.log", "rec.wav"}));
}

TEST_F(DiverDeletion, DayFormsWithoutDivesGoAndAllDayFormsEmptyTheList) {
    for (const char* day : {"2016-02-01", "2016-02-02", "2016-02-03"}) {
        Select(day);
        const ModuloGiorno g;
    }
    // The one dive done falls on 2016-02-03, so that day keeps its form while the two days before
    // it lose theirs, on disk and in the list.
    WriteText(doneList, "2016-02-03 10-00-00 1\r\n");
    Subacqueo d;
    d.DeleteDayFormsWithoutDives();
    EXPECT_EQ(Lines(dayList), std::vector<std::string>{"2016-02-03"});
    EXPECT_FALSE(vcl::FileExists(FormOf("2016-02-01")));
    EXPECT_FALSE(vcl::FileExists(FormOf("2016-02-02")));
    EXPECT_TRUE(vcl::FileExists(FormOf("2016-02-03")));

    d.DeleteAllDayForms();
    // Deleting all day forms leaves the list as an existing file without content; it does not
    // remove the file.
    EXPECT_TRUE(vcl::FileExists(dayList));
    EXPECT_EQ(ReadText(dayList), "");
    EXPECT_FALSE(vcl::FileExists(FormOf("2016-02-03")));
}

// The lists come from files that travel between stations: an entry that climbs out of the diver's folder is
// told once and deletes nothing outside it; a divers-list key that does so gives the diver no files at all.
TEST_F(DiverDeletion, ListEntriesOutsideTheDiverFolderDeleteNothingThere) {
    BuildDiver();
    const std::string victim = Scratch("victim");
    vcl::ForceDirectories(victim);
    for (const char* name : {"secret.txt", "entry.txt", "Dati entry.txt", "entry.gfs", "entry.xml"})
        WriteText(victim + "/" + name, "keep");
    // The path is made relative to the diver's folder, so appending an entry to that folder really
    // leads to the victim files. Their names are the four a dive called "entry" would own, plus a
    // day form.
    const std::string up = fs::relative(victim, folder).string();
    Subacqueo d;
    WriteText(d.PlannedDivesListFile, kStoredDive + "\r\n" + up + "/entry\r\n");
    WriteText(d.DayFormsListFile, "2016-02-01\r\n" + up + "/secret\r\n..\r\n");
    {
        common::CollectedFindings findings;
        d.DeleteFiles();
        // Three refused entries give three findings: the dive, the day and "..". The dive counts
        // once although four files hang on its name.
        ASSERT_EQ(findings.Findings().size(), 3u);
        EXPECT_EQ(findings.Findings()[0].Text.It,
                  "La voce \"" + up +
                      "/entry\" dell'elenco \"Elenco delle immersioni programmate.txt\" non è un "
                      "nome di file valido ed è stata ignorata.");
    }
    EXPECT_EQ(Files(victim),
              (std::vector<std::string>{"Dati entry.txt", "entry.gfs", "entry.txt", "entry.xml", "secret.txt"}));
    // The refused entries do not hold up the rest: the valid dive and day are deleted and the
    // folder goes.
    EXPECT_FALSE(fs::exists(folder));

    const std::string outside = Paths().DataFolder + "/../ESC 1970-01-01";
    // The key has to be in the slot before Subacqueo is constructed, because the constructor
    // derives the file paths from it. A refused key leaves those paths empty.
    common::shared::State().CurrentDiverSlots.DiverKey = "../ESC 1970-01-01";
    common::CollectedFindings findings;
    Subacqueo hostile;
    EXPECT_EQ(findings.Findings().size(), 1u);
    EXPECT_TRUE(hostile.RecordFile.empty());
    EXPECT_TRUE(hostile.DataBlockFile.empty());
    // Marking the diver as changed makes the save worth attempting; even so, no folder may appear
    // beside the data folder or the session folder.
    hostile.Changed = true;
    hostile.SaveDataBlock();
    EXPECT_FALSE(fs::exists(Sessione(Sessione::OpenOnly{}).SessionFolder + "/../ESC 1970-01-01"));
    EXPECT_FALSE(fs::exists(outside));
}

// The dive and day pages show a list's names through the same check: a name that climbs out is told and not shown,
// so that no form is read or saved outside the diver's folder.
TEST_F(DiverDeletion, ThePagesShowOnlyTheNamesInsideTheDiverFolder) {
    WriteText(dayList, "2016-02-01\r\n../../outside\r\n2016-02-02\r\n");
    common::CollectedFindings findings;
    vcl::TStringList names;
    // Loading succeeds although one of the three names is refused: the two valid ones are kept in
    // their order and the third becomes a finding.
    ASSERT_TRUE(research::LoadListedNames(dayList, names));
    EXPECT_EQ(names.Lines(), (std::vector<std::string>{"2016-02-01", "2016-02-02"}));
    EXPECT_EQ(findings.Findings().size(), 1u);
}

TEST_F(DiverDeletion, AnEntryOutsideTheFolderStaysListedWhenDayFormsWithoutDivesGo) {
    Select("2016-02-01");
    { const ModuloGiorno g; }
    WriteText(dayList, "2016-02-01\r\n../outside\r\n");
    // With no dive done, the valid day loses its form and its line. The refused entry is told but
    // stays listed when the list is written back.
    WriteText(doneList, "");
    WriteText(Scratch("outside.txt"), "keep");
    common::CollectedFindings findings;
    Subacqueo d;
    d.DeleteDayFormsWithoutDives();
    EXPECT_EQ(Lines(dayList), std::vector<std::string>{"../outside"});
    EXPECT_EQ(findings.Findings().size(), 1u);
}

}  // namespace
