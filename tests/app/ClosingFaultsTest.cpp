// The closing of a session in the running program when one of its file changes fails, as on a full disk: each
// change in turn is made to fail. The closing then says the session was not closed, leaves every file as it was
// and lists nothing; the next closing, with nothing failing, makes one whole cabinet and lists it once.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "research/DiverKeys.h"
#include "research/DiverValues.h"
#include "research/FileTrees.h"
#include "research/closing/ClosingJournal.h"
#include "research/closing/SessionCabinet.h"
#include "research/closing/SessionClosing.h"
#include "research/diver/Subacqueo.h"
#include "research/files/FileAggiunto.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/records/RecordLine.h"
#include "research/session/Sessione.h"
#include "vcl/Charset.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
namespace fs = std::filesystem;

namespace {

const Text3 kStored{"I dati introdotti ed i files ad essi allegati sono stati correttamente memorizzati.",
                    "The entered data and their attached files have been saved correctly.",
                    "Les données insérées et les fichiers qui y sont joints ont été correctement mémorisés."};
// What every notice of a closing that did not happen begins with, the refusal to start included.
const Text3 kNotClosed{
    "La sessione di raccolta dati non è stata chiusa: ", "The data collection session has not been closed: ",
    "La session de récolte de données n'a pas été fermée: "};

bool StartsWith(const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0;
}

// Every file below `folder` by its path below it, with its bytes; `skip` names the top folders left out.
std::map<std::string, std::string> Tree(const fs::path& folder, const std::vector<std::string>& skip = {}) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string below = fs::relative(it->path(), folder).string();
        if (it.depth() == 0 && std::find(skip.begin(), skip.end(), below) != skip.end()) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file())
            continue;
        files[below] = NativeFileBytes(it->path());
    }
    return files;
}

int Gcab(const QStringList& arguments, std::string* output = nullptr) {
    QProcess process;
    process.start(QStringLiteral("gcab"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = process.readAllStandardOutput().toStdString();
    return process.exitCode();
}

// Two consenting divers of the session opened at the start, each with a dive form and a day form; the first has
// the DL7 file of his dive, the second a Doppler recording.
class ClosingFaults : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(GetParam());
        ShowFrame();
        ConfirmSessionDialog();
        const research::Sessione session;
        ASSERT_TRUE(session.Loaded);
        sessionName = session.SessionName;
        shared::ProgramPaths& p = app::MainForm->Shared.ProgramPaths;
        send = Scratch("invio") + "/";
        fs::create_directories(send);
        WriteText(p.LastFolderFile, send + "\r\n");
        InstallStandardLists();
        const std::string downloads = Scratch("downloads") + "/";
        fs::create_directories(downloads);
        const std::string keys[2] = {kA, kB};
        const char* const days[2] = {"2016-02-01", "2016-02-02"};
        std::string listed;
        for (int i = 0; i < 2; ++i) {
            app::MainForm->Shared.CurrentDiverSlots.DiverKey = keys[i];
            StoreCurrentDiver([i](research::Subacqueo& diver) {
                FillCompleteDiver(diver, i == 0 ? "ALFA" : "GAMMA", i == 0 ? "BETA" : "DELTA",
                                  i == 0 ? "31-05-1970" : "02-01-1980");
                diver.DataBlock[0] = "001";
                diver.DataBlock[1] = "1";
                diver.DataBlock[2] = "1";
                diver.DataBlock[7] = "1";  // his validated day forms, as the completeness check stores them
                diver.Changed = true;
            });
            research::Sessione(research::Sessione::OpenOnly{}).AddDiver();
            listed += keys[i] + "\r\n";
            WriteText(p.DiverListFile, listed);
            WithoutDiverDialog([&] {
                research::Subacqueo d;
                ASSERT_FALSE(d.DiverFolder.empty());
                fs::create_directories(vcl::NativePath(d.DiverFolder));
                const std::string dive = std::string(days[i]) + " 10-25-00";
                research::ModuloImmersione form;
                form.SetFormFile(d.DiverFolder + "/" + dive + ".txt");
                form.values[0] = "X";
                form.values[1] = days[i];
                form.values[4] = "00:00";
                form.values[5] = "10:25";
                if (i == 1)
                    form.values[73] = "doppler.wav";  // the recording taken after this dive
                form.Save();
                WriteText(d.PlannedDivesListFile, dive + "\r\n");
                research::RecordValues day{};
                day[0] = "X";
                day[1] = days[i];
                day[2] = "ELBA";
                WriteText(d.DiverFolder + "/" + days[i] + ".txt",
                          research::CriptoLinea(research::BuildRecordLine(day, research::kDayFormFieldCount,
                                                                          research::RecordLineForm::Quoted)) +
                              "\r\n");
                WriteText(d.DayFormsListFile, std::string(days[i]) + "\r\n");
                if (i == 0) {
                    const std::string dl7 =
                        WriteText(downloads + dive + ".zxl",
                                  "FSH|^~<>{}|KEL^1|ZXL^1|20160201102500|\r\nZRH|ME|1|\r\nZAR{\r\nZAR|x|\r\nZAR}\r\n"
                                  "ZPD|||\r\nZAR{series containing dives}\r\nZDH|1||I|Q20S|20160201102500||12.5|"
                                  "FO2||0.000|\r\nZDT|1|| 10.00|20160201102500| 18| 50|\r\n");
                    WriteText(d.ComputerFilesListFile, dl7 + "\r\n");
                    research::FileAggiunto(dl7).MarkCheckedAndSave();
                    WriteText(d.Dl7FilesListFile, dl7 + "\r\n");
                } else {
                    const std::string doppler = WriteText(downloads + "doppler.wav", "RIFF doppler");
                    WriteText(d.DopplerFilesListFile, doppler + "\r\n");
                    research::FileAggiunto(doppler).MarkCheckedAndSave();
                }
            });
        }
        WriteText(session.GroupsListFile, "001 " + kA + "\r\n001 " + kB + "\r\n");
        vcl::modal::ClearRecords();
        // The completeness report and the notices are only passed over; every box is recorded.
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
    }

    // The station's files: everything the test made, the program folder and the pristine copy left out.
    std::map<std::string, std::string> Station() const {
        return Tree(root, {"program", "working", "pristine", "unpacked"});
    }
    void KeepPristine() {
        fs::create_directories(Scratch("pristine"));
        for (const auto& entry : fs::directory_iterator(root))
            if (!IsLeftAlone(entry.path()))
                fs::copy(entry.path(), Scratch("pristine") + "/" + entry.path().filename().string(),
                         fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    void BackToPristine() {
        for (const auto& entry : fs::directory_iterator(root))
            if (!IsLeftAlone(entry.path()))
                fs::remove_all(entry.path());
        for (const auto& entry : fs::directory_iterator(Scratch("pristine")))
            fs::copy(entry.path(), root + "/" + entry.path().filename().string(),
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    }
    static bool IsLeftAlone(const fs::path& path) {
        const std::string name = path.filename().string();
        return name == "program" || name == "working" || name == "pristine";
    }

    // Closes the session as the session window's road does: the question answered OK, the failAt-th file change
    // or the notesFailAt-th write of the journal's notes failing. Returns the boxes shown.
    std::vector<std::string> Close(int failAt, int notesFailAt = 0) {
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        vcl::InjectedFileFaults() = vcl::FileFaultPoint{0, failAt};
        research::InjectedNotesFaults() = research::NotesFaultPoint{0, notesFailAt};
        research::CloseSession();
        changes = vcl::InjectedFileFaults().changes;
        notes = research::InjectedNotesFaults().writes;
        vcl::InjectedFileFaults() = vcl::FileFaultPoint{};
        research::InjectedNotesFaults() = research::NotesFaultPoint{};
        std::vector<std::string> boxes;
        for (const auto& r : vcl::modal::Records())
            if (r.kind == vcl::ModalKind::MessageBox)
                boxes.push_back(r.text);
        return boxes;
    }

    // A closing that failed: the station's files are as `before`, nothing is listed as closed, no cabinet is left.
    void ExpectNothingClosed(const std::map<std::string, std::string>& before) const {
        EXPECT_EQ(Differences(Station(), before), std::vector<std::string>());
        EXPECT_EQ(ClosedList(), "");
        EXPECT_TRUE(Cabinets().empty());
    }
    // The closing after it, with nothing failing: the session is said stored and listed once as closed.
    void ExpectWholeClosing(int language) {
        const std::vector<std::string> boxes = Close(0);
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(StartsWith(boxes.back(), kStored.In(language))) << boxes.back();
        EXPECT_EQ(ClosedList(), send + sessionName + "\r\n");
    }
    // The faults tried of `total`: every one in the first language; in the others one near each end and one
    // between.
    static bool Tried(int language, int n, int total) {
        return language == 0 || n <= 2 || n == total / 2 || n >= total - 1;
    }

    std::string ClosedList() const { return ReadText(app::MainForm->Shared.ProgramPaths.ClosedSessionListFile); }
    std::vector<std::string> Cabinets() const {
        std::vector<std::string> cabinets;
        for (const std::string& name : vcl::ListFolder(send, research::CabinetBaseName(sessionName) + "(*).cab"))
            if (name.find("(X)") == std::string::npos)
                cabinets.push_back(send + name);
        return cabinets;
    }
    // The files of the session's one cabinet, by the names its mapping gives them, with their sizes: gcab lists it
    // and unpacks it whole. Empty when there is not exactly one cabinet or it is not whole.
    std::map<std::string, std::size_t> Packed() const {
        const std::vector<std::string> cabinets = Cabinets();
        if (cabinets.size() != 1)
            return {};
        const std::string into = Scratch("unpacked");
        fs::remove_all(into);
        fs::create_directories(into);
        const QString cabinet = vcl::ToQString(cabinets[0]);
        std::string listed;
        std::map<std::string, std::size_t> packed;
        if (Gcab({QStringLiteral("-t"), cabinet}, &listed) == 0 &&
            Gcab({QStringLiteral("-x"), QStringLiteral("-C"), vcl::ToQString(into), cabinet}) == 0) {
            const std::map<std::string, std::string> files = Tree(into);
            for (const std::string& line : vcl::SplitLines(ReadText(into + "/FILE0000.gfs"))) {
                const std::string mapping = line.find('=') == std::string::npos ? research::DeCriptoLinea(line) : line;
                const std::size_t equals = mapping.find('=');
                if (equals == std::string::npos)
                    continue;
                std::string name = mapping.substr(equals + 1);
                const std::size_t folder = name.find('\\');
                const std::string member =
                    (folder == std::string::npos ? std::string() : name.substr(0, folder) + "/") +
                    mapping.substr(0, equals);
                // Every member the mapping names is listed and unpacked.
                if (listed.find(mapping.substr(0, equals)) != std::string::npos && files.count(member))
                    packed[name] = files.at(member).size();
                else
                    packed[name + " (missing)"] = 0;
            }
        }
        fs::remove_all(into);
        return packed;
    }

    std::string sessionName, send;
    int changes = 0, notes = 0;
};

}  // namespace

// Each file change of a whole closing is made to fail in turn (a write, a copy, a rename, a deletion, the cabinet):
// never is the session said stored, nor changed, nor listed; the closing after it, with nothing failing, is whole.
TEST_P(ClosingFaults, AFileChangeThatFailsLeavesTheSessionOpenAndWhole) {
    const int language = GetParam();
    KeepPristine();
    const std::map<std::string, std::string> before = Station();
    ASSERT_EQ(ClosedList(), "");

    // A whole closing, counting its file changes.
    std::vector<std::string> boxes = Close(0);
    ASSERT_FALSE(boxes.empty());
    ASSERT_TRUE(StartsWith(boxes.back(), kStored.In(language))) << boxes.back();
    const int total = changes;
    const std::map<std::string, std::size_t> whole = Packed();
    for (const std::string& f :
         {std::string("ALFA BETA 1970-05-31\\2016-02-01 10-25-00.zxl"),
          std::string("GAMMA DELTA 1980-01-02\\doppler.wav"), std::string("Riepilogo dati dei sub.txt"),
          std::string("Riepilogo dati delle immersioni.txt"),
          std::string("Riepilogo dati delle schede giornaliere.txt"), std::string("record.txt"),
          std::string("iscrizione.txt")}) {
        ASSERT_EQ(whole.count(f), 1u) << f;
        EXPECT_GT(whole.at(f), 0u) << f;
    }
    ASSERT_EQ(ClosedList(), send + sessionName + "\r\n");

    for (int n = 1; n <= total; ++n) {
        if (!Tried(language, n, total))
            continue;
        SCOPED_TRACE("file change " + std::to_string(n) + " of " + std::to_string(total) + " fails");
        BackToPristine();
        boxes = Close(n);
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(StartsWith(boxes.back(), kNotClosed.In(language))) << boxes.back();
        for (const std::string& box : boxes)
            EXPECT_FALSE(StartsWith(box, kStored.In(language))) << box;
        ExpectNothingClosed(before);

        ASSERT_NO_FATAL_FAILURE(ExpectWholeClosing(language));
        EXPECT_EQ(changes, total);
        EXPECT_EQ(Packed(), whole);
        if (HasFailure())
            break;
    }
}

// The journal's notes cannot be written at each of their writes in turn (half the note reaches the disk, as on a
// full data folder): the closing stops before the change the note was to describe, names the notes file, puts
// back every file it changed and names none as changed outside it; the closing after it is whole.
TEST_P(ClosingFaults, ANoteThatCannotBeWrittenStopsTheClosingAndItsUndoIsWhole) {
    const int language = GetParam();
    KeepPristine();
    const std::map<std::string, std::string> before = Station();
    std::vector<std::string> boxes = Close(0);
    ASSERT_FALSE(boxes.empty());
    ASSERT_TRUE(StartsWith(boxes.back(), kStored.In(language))) << boxes.back();
    const int total = notes;
    ASSERT_GT(total, 20);
    const std::string notesFile = research::ClosingJournalFolder() + "/Scritti.txt";
    const Text3 named{kNotClosed.It + "non è stato possibile scrivere il file " + notesFile + ".",
                      kNotClosed.En + "the file " + notesFile + " could not be written.",
                      kNotClosed.Fr + "il n'a pas été possible d'écrire le fichier " + notesFile + "."};
    const Text3 changedOutside{"Questi files sono stati cambiati fuori dalla chiusura",
                               "These files were changed outside the closing",
                               "Ces fichiers ont été modifiés en dehors de la fermeture"};
    for (int n = 1; n <= total; ++n) {
        if (!Tried(language, n, total))
            continue;
        SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(total) + " of the notes fails");
        BackToPristine();
        boxes = Close(0, n);
        ASSERT_FALSE(boxes.empty());
        EXPECT_TRUE(StartsWith(boxes.back(), named.In(language))) << boxes.back();
        for (const std::string& box : boxes) {
            EXPECT_FALSE(StartsWith(box, kStored.In(language))) << box;
            EXPECT_FALSE(StartsWith(box, changedOutside.In(language))) << box;
        }
        ExpectNothingClosed(before);

        ASSERT_NO_FATAL_FAILURE(ExpectWholeClosing(language));
        EXPECT_EQ(notes, total);
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ClosingFaults, ::testing::Values(0, 1, 2));
