// A session closing that dies part-way, finds a stale temporary, a stale diver count or a cabinet it cannot make:
// the next closing finishes the same closing, never packs less than the session holds nor lists it twice.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ClosingFixture.h"
#include "FileTrees.h"
#include "common/Reporter.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/ClosingJournal.h"
#include "research/closing/SessionCabinet.h"
#include "research/closing/SessionClosing.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/LineScrambler.h"
#include "research/records/ListedNames.h"
#include "research/records/RecordLine.h"
#include "vcl/FileIO.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;
namespace fs = std::filesystem;

namespace {

const char* const kUndone = "si era interrotta: la sessione è stata riportata com'era prima della chiusura.";
const char* const kFinished = "si era interrotta dopo la memorizzazione dei dati: ora è stata completata.";
const char* const kWrongCount = "Il numero dei sub registrato nella sessione di raccolta dati (";
const char* const kLinesSkipped = "Queste righe del diario della chiusura interrotta";
const char* const kFilesLeft = "Questi files sono stati cambiati fuori dalla chiusura della sessione";

const std::string kKeys[2] = {"ALFA BETA 1970-05-31", "GAMMA DELTA 1981-11-02"};

// The boxes of a recovery and of a whole closing in each language of the station, by its language index.
struct RecoveryTexts {
    const char* undone;
    const char* finished;
    const char* closed;
};
const RecoveryTexts kTexts[3] = {
    {kUndone, kFinished, kClosedNotice},
    {"was interrupted: the session has been put back as it was before the closing.",
     "stopped after its data had been saved: it has now been completed.",
     "The entered data and their attached files have been saved correctly.\n\nIt is now possible to send them to "
     "data-processing center."},
    {"a été interrompue: la session a été remise telle qu'elle était avant la fermeture.",
     "s'était interrompue après l'enregistrement des données: elle est maintenant terminée.",
     "Les données insérées et les fichiers qui y sont joints ont été correctement mémorisés.\n\nD'or en avant vous "
     "pourrez les envoyer à n'importe quel moment au centre d'élaboration des données."},
};

// A box as the child process hands it over: on one line, "|" for each line break.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n')
            c = '|';
    return text;
}

bool StartsWith(const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0;
}
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Every file under `folder`, by its path below it, with its bytes.
std::map<std::string, std::string> Tree(const std::string& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        files[fs::relative(entry.path(), folder).string()] = NativeFileBytes(entry.path());
    }
    return files;
}

// The files by their sizes: a line lost or written twice shows, the times some files carry do not.
std::map<std::string, std::size_t> Sizes(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::size_t> sizes;
    for (const auto& [name, bytes] : files)
        sizes[name] = bytes.size();
    return sizes;
}

int ProgramExitCode(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// How the kill test walks a closing: at every change, or at about `spread` changes spread over it with the first
// and last `edges` ones; with `killRecovery`, the finishing of the first kill that left a recorded closing is
// killed at each of its own changes too.
struct Walk {
    bool everyChange = false;
    bool killRecovery = false;
    int spread = 12;
    int edges = 4;
};

// A session of two consenting divers, each with a dive form and a day form; the first has a DL7 file from his
// dive computer, the second a Doppler recording. The send folder is named beforehand. A fixture may keep only the
// first diver, without his consent: the closing then sends nothing.
class ClosingRecovery : public ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        Paths().DiverFilesFolder = documentsDir + "/Quorvatek/Sub";
        fs::create_directories(Paths().DiverFilesFolder);
        base = Scratch("invio") + "/";
        WriteText(Paths().LastFolderFile, base + "\r\n");
        Sessione created;
        ASSERT_TRUE(created.Loaded);
        const std::string downloads = Scratch("scaricati") + "/";
        for (int i = 0; i < (sendsNothing ? 1 : 2); ++i) {
            const std::string& key = kKeys[i];
            StoreDiverNamedByKey(key);
            Sessione(Sessione::OpenOnly{}).AddDiver();
            WriteText(Paths().DiverListFile, ReadText(Paths().DiverListFile) + key + "\r\n");
            Subacqueo d;
            const std::string day = i == 0 ? "2016-02-01" : "2016-02-02";
            {
                CollectedFindings quiet;
                ModuloImmersione form;
                form.SetFormFile(d.DiverFolder + "/" + day + " 10-25-00.txt");
                form.values[0] = "X";
                form.values[1] = day;
                form.values[4] = "01:30";
                form.values[5] = "10:25";
                form.values[17] = "EAN28";
                form.Save();
            }
            WriteText(d.PlannedDivesListFile, day + " 10-25-00\r\n");
            RecordValues v{};
            v[0] = "X";
            v[1] = day;
            v[2] = "ELBA";
            WriteText(d.DiverFolder + "/" + day + ".txt",
                      CriptoLinea(BuildRecordLine(v, kDayFormFieldCount, RecordLineForm::Quoted)) + "\r\n");
            WriteText(d.DayFormsListFile, day + "\r\n");
            if (i == 0) {
                const std::string dl7 =
                    WriteText(downloads + day + " 10-25-00.zxl",
                              "FSH|^~<>{}|ZAR{containing dives}|\r\nZDH|1|1|I|Q1S|20160201102500|\r\n");
                WriteText(d.ComputerFilesListFile, dl7 + "\r\n");
                WriteText(d.Dl7FilesListFile, dl7 + "\r\n");
            } else {
                WriteText(d.DopplerFilesListFile, WriteText(downloads + "doppler.wav", "RIFF doppler") + "\r\n");
            }
            d.DataBlock[1] = "1";
            d.DataBlock[5] = sendsNothing ? "1" : "";
            d.Changed = true;
            d.Save();
        }
        const Sessione session(Sessione::OpenOnly{});
        ASSERT_EQ(session.DiverCount, sendsNothing ? 1 : 2);
        sessionName = session.SessionName;
        sessionFolder = session.SessionFolder;
        ClosingHooks().CheckCompleteness = [this] {
            State().Closing.SessionDataComplete = true;
            State().Closing.NoDiveCarriedOut = false;
            State().Closing.LastDiverWithoutConsent = sendsNothing;
        };
        ClosingHooks().SurveyEntryOpen = [] { return false; };
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
    }

    // The session's cabinets in the send folder, the part-count marker left out.
    std::vector<std::string> Cabinets() const {
        std::vector<std::string> cabinets;
        for (const std::string& name : Files(base, CabinetBaseName(sessionName) + "(*).cab"))
            if (!Contains(name, "(X)"))
                cabinets.push_back(base + name);
        return cabinets;
    }
    // What the cabinets hold, unpacked (each one tested first); empty when one fails.
    std::map<std::string, std::string> Packed(const std::string& into) const {
        std::map<std::string, std::string> all;
        for (const std::string& cabinet : Cabinets()) {
            const QString path = vcl::ToQString(cabinet);
            if (ProgramExitCode(QStringLiteral("gcab"), {QStringLiteral("-t"), path}) != 0)
                return {};
            fs::remove_all(into);
            fs::create_directories(into);
            if (ProgramExitCode(QStringLiteral("gcab"),
                                {QStringLiteral("-x"), QStringLiteral("-C"), vcl::ToQString(into), path}) != 0)
                return {};
            for (const auto& [name, bytes] : Tree(into))
                all[name] = bytes;
        }
        fs::remove_all(into);
        return all;
    }
    // The files of the test's folders, the cabinets (whose bytes carry their files' times) left out.
    std::map<std::string, std::string> Station() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (name == "pristine" || name == "unpacked" || name == "program")
                continue;
            for (const auto& [path, bytes] : Tree(entry.path().string()))
                if (!(path.size() > 4 && path.compare(path.size() - 4, 4, ".cab") == 0))
                    files[name + "/" + path] = bytes;
        }
        return files;
    }
    // The hidden entries of the program (its temporaries, its journals) anywhere in the test's folders.
    std::vector<std::string> HiddenEntries() const {
        std::vector<std::string> hidden;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (it.depth() == 0 && (name == "pristine" || name == "unpacked" || name == "program"))
                it.disable_recursion_pending();
            else if (StartsWith(name, ".pelagor-"))
                hidden.push_back(fs::relative(it->path(), root).string());
        }
        return hidden;
    }
    void KeepPristine() { ::KeepPristine(root); }
    void BackToPristine() { ::BackToPristine(root); }

    struct ChildRun {
        bool killed = false;
        int changes = 0;  // the file changes of a closing not killed
        std::vector<std::string> boxes;
        std::string planned;  // what the change it was killed in was to leave in its file
    };
    struct Kill {
        int at = 0;                   // before the at-th file change
        std::string inChangeOf;       // or before the first change of this file
        bool leaveTemporary = false;  // as a kill inside a save: its temporary stays beside the file
        enum class Holds { InTurn, Nothing, Whole } temporaryHolds = Holds::InTurn;  // empty, or the bytes saved
    };
    // The send folder the station's file names now (the closing names one when it has none).
    static std::string SendFolder() {
        const std::vector<std::string> lines = vcl::SplitLines(ReadText(shared::State().ProgramPaths.LastFolderFile));
        return lines.empty() || lines[0].empty() ? std::string() : vcl::IncludeTrailingPathDelimiter(lines[0]);
    }
    // The send folders made in the maker's documents folder, where a station's first closing makes its own.
    static std::size_t SendFoldersMade() {
        std::size_t made = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(shared::State().ProgramPaths.MakerDocumentsFolder, ec))
            made += entry.is_directory() && StartsWith(entry.path().filename().string(), "Cartella ") ? 1 : 0;
        return made;
    }
    // The sizes of the station's files, the send folder's name (dated when the closing made it) left out.
    std::map<std::string, std::size_t> StationSizes() const {
        const std::string sendFolder = fs::relative(vcl::NativePath(base), root).string() + "/";
        std::map<std::string, std::size_t> sizes;
        for (const auto& [name, size] : Sizes(Station()))
            sizes[StartsWith(name, sendFolder) ? "<send folder>/" + name.substr(sendFolder.size()) : name] = size;
        return sizes;
    }
    // Runs the closing in a child process, which a closing in this one must not precede: the child starts from the
    // state a fresh start of the program has. With a kill point the child is killed (SIGKILL) just before that file
    // change, once the closing's journal has noted it.
    ChildRun CloseInChild(const Kill& kill) {
        const std::string report = Scratch("pristine") + "/../child.txt";
        const std::string planned = Scratch("pristine") + "/../planned.bin";
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            int changes = 0;
            std::string file, bytes;
            bool save = false;
            vcl::FileAboutToChange() = [&](std::string_view path, const vcl::PlannedContent& content) {
                file = path;
                save = content.kind == vcl::PlannedContent::Kind::Bytes;
                bytes.clear();
                if (content.kind == vcl::PlannedContent::Kind::Bytes)
                    bytes = content.bytes;
                else if (content.kind == vcl::PlannedContent::Kind::CopyOf)
                    vcl::ReadFileBytes(content.source, bytes);
                return true;
            };
            vcl::BeforeFileChange() = [&] {
                ++changes;
                if (kill.inChangeOf.empty() ? changes != kill.at : !IsSamePlace(file, kill.inChangeOf))
                    return;
                // A save cut off inside a closing leaves its temporary, empty or already whole: at each save, and
                // under the journal, which clears them whatever the change, at each change.
                if (kill.leaveTemporary &&
                    (save || fs::exists(vcl::NativePath(ClosingJournalFolder() + "/Stato.txt")))) {
                    char name[32];
                    std::snprintf(name, sizeof name, "%sk%05d", vcl::kTemporaryPrefix.data(), changes);
                    std::ofstream(vcl::NativePath(file).parent_path() / name, std::ios::binary)
                        << (kill.temporaryHolds == Kill::Holds::Whole ||
                                    (kill.temporaryHolds == Kill::Holds::InTurn && changes % 2 == 0)
                                ? bytes
                                : std::string());
                }
                std::ofstream(planned, std::ios::binary) << bytes;
                ::kill(::getpid(), SIGKILL);
            };
            vcl::modal::ClearRecords();
            // The box telling of an undone closing comes before the question, when it comes.
            vcl::modal::Answer(vcl::mrOk);
            vcl::modal::Answer(vcl::mrOk);
            CloseSession();
            vcl::BeforeFileChange() = nullptr;
            std::ofstream out(report, std::ios::binary | std::ios::trunc);
            out << changes << '\n';
            for (const std::string& box : Boxes())
                out << OneLine(box) << '\n';
            out.close();
            std::_Exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ChildRun run;
        run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (run.killed) {
            run.planned = ReadText(planned);
            fs::remove(planned);
            return run;
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(report, std::ios::binary);
        std::string line;
        if (std::getline(in, line))
            run.changes = std::stoi(line);
        while (std::getline(in, line))
            run.boxes.push_back(line);
        fs::remove(report);
        return run;
    }

    // The closing is killed before each of its file changes in turn (`Walk`) and run again: the second run always
    // ends with the station as one whole closing leaves it, the cabinets holding every file of the session, and
    // nothing hidden of the program left.
    void KillAtEachPointAndCloseAgain(const Walk& walk = {}) {
        const RecoveryTexts& texts = kTexts[shared::State().Language.LanguageIndex];
        KeepPristine();
        const ChildRun whole = CloseInChild({});
        ASSERT_FALSE(whole.killed);
        ASSERT_FALSE(whole.boxes.empty());
        ASSERT_EQ(whole.boxes.back(), OneLine(texts.closed));
        base = SendFolder();
        ASSERT_FALSE(base.empty());
        const std::map<std::string, std::string> packed = Packed(Scratch("unpacked"));
        const std::map<std::string, std::size_t> station = StationSizes();
        // Each diver's DL7 or Doppler file, the summaries, the mapping; nothing when the session sends nothing.
        if (sendsNothing)
            ASSERT_EQ(packed.size(), 0u);
        else
            ASSERT_GE(packed.size(), 9u);
        const std::size_t cabinets = Cabinets().size(), sendFolders = SendFoldersMade();
        const auto closedList = [this] { return sendsNothing ? std::string() : base + sessionName + "\r\n"; };
        ASSERT_EQ(ReadText(Paths().ClosedSessionListFile), closedList());
        ASSERT_FALSE(vcl::FileExists(Paths().SessionFile));

        // The first changes are the saves before the journal; the last the listing, the recording, the deletions.
        std::set<int> points;
        const int step = walk.everyChange ? 1 : std::max(1, whole.changes / walk.spread);
        for (int killAt = 1; killAt <= whole.changes; killAt += step)
            points.insert(killAt);
        for (int killAt = 1; killAt <= std::min(walk.edges, whole.changes); ++killAt)
            points.insert(killAt);
        for (int killAt = std::max(1, whole.changes - walk.edges); killAt <= whole.changes; ++killAt)
            points.insert(killAt);
        // The next start after a kill (and after a killed recovery): the station as the whole closing left it.
        const auto expectWhole = [&](const ChildRun& next, bool recorded, bool undone) {
            ASSERT_FALSE(next.killed);
            ASSERT_FALSE(next.boxes.empty());
            std::string all;
            for (const std::string& box : next.boxes)
                all += box + "\n";
            // The send folder the killed closing named, or the one the next closing named itself.
            base = SendFolder();
            // The message tells what happened: the closing finished, or undone and made again, or simply made;
            // no other box comes.
            if (recorded) {
                EXPECT_EQ(next.boxes.size(), 1u) << all;
                EXPECT_TRUE(Contains(next.boxes.back(), texts.finished)) << all;
            } else {
                EXPECT_EQ(next.boxes.size(), whole.boxes.size() + (undone ? 1 : 0)) << all;
                EXPECT_EQ(next.boxes.back(), OneLine(texts.closed)) << all;
                EXPECT_EQ(Contains(next.boxes.front(), texts.undone), undone) << all;
            }
            EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), closedList());
            EXPECT_FALSE(vcl::DirectoryExists(ClosingJournalFolder()));
            for (const std::string& box : next.boxes) {
                EXPECT_FALSE(StartsWith(box, kKeptNotice)) << box;
                EXPECT_FALSE(StartsWith(box, kNotClosedNotice)) << box;
                EXPECT_FALSE(Contains(box, "Cabinet non creato")) << box;
                // The journal the closing made is trusted whole: no line of it is skipped, no file left.
                EXPECT_FALSE(Contains(box, kLinesSkipped)) << box;
                EXPECT_FALSE(Contains(box, kFilesLeft)) << box;
            }
            EXPECT_EQ(Sizes(Packed(Scratch("unpacked"))), Sizes(packed));
            // Neither the temporary of the save it was killed in nor a journal outlives the next start.
            EXPECT_EQ(HiddenEntries(), std::vector<std::string>{});
            // A cabinet the killed closing had made went with its undoing.
            EXPECT_EQ(Cabinets().size(), cabinets);
            EXPECT_EQ(StationSizes(), station);
            EXPECT_EQ(SendFoldersMade(), sendFolders);
        };
        bool sawUndone = false, sawRecorded = false;
        for (const int killAt : points) {
            SCOPED_TRACE("killed before file change " + std::to_string(killAt) + " of " +
                         std::to_string(whole.changes));
            BackToPristine();
            ASSERT_TRUE(CloseInChild({killAt, {}, true}).killed);
            // What the killed closing left: no journal, one to undo, or one recorded and only to finish.
            const std::string state = ReadText(ClosingJournalFolder() + "/Stato.txt");
            const bool recorded = StartsWith(state, "registrata");
            const bool undone = StartsWith(state, "aperta");
            const bool firstRecorded = recorded && !sawRecorded;
            sawRecorded = sawRecorded || recorded;
            sawUndone = sawUndone || undone;
            expectWhole(CloseInChild({}), recorded, undone);
            // Right after the recording every deletion is left to the finishing: it is killed before each of them
            // in turn, and the start after it leaves the station whole.
            for (int recoveryKilledAt = 1; walk.killRecovery && firstRecorded && !HasFailure(); ++recoveryKilledAt) {
                SCOPED_TRACE("and its recovery before its change " + std::to_string(recoveryKilledAt));
                BackToPristine();
                ASSERT_TRUE(CloseInChild({killAt, {}, true}).killed);
                const ChildRun recovery = CloseInChild({recoveryKilledAt, {}, true});
                if (!recovery.killed) {
                    expectWhole(recovery, true, false);
                    break;
                }
                ASSERT_TRUE(StartsWith(ReadText(ClosingJournalFolder() + "/Stato.txt"), "registrata"));
                expectWhole(CloseInChild({}), true, false);
            }
            if (HasFailure())
                break;
        }
        // The points reach both a closing to undo and one to finish.
        EXPECT_TRUE(sawUndone);
        EXPECT_TRUE(sawRecorded);
    }

    bool sendsNothing = false;
    std::string base, sessionName, sessionFolder;
};

// The station with its first diver only, who gave no consent: the closing sends nothing, so it lists nothing and
// makes no cabinet, and only its journal tells a recorded closing from one that never happened.
class NoConsentClosingRecovery : public ClosingRecovery {
protected:
    void SetUp() override {
        sendsNothing = true;
        ClosingRecovery::SetUp();
    }
};

}  // namespace

// A journal of the previous version does not say what its closing sends: recorded, of a session the closed-sessions
// list holds, it is finished as before.
TEST_F(ClosingRecovery, ARecordedJournalOfThePreviousVersionIsStillFinished) {
    KeepPristine();
    const ChildRun whole = CloseInChild({});
    ASSERT_FALSE(whole.killed);
    const std::map<std::string, std::size_t> station = StationSizes();
    BackToPristine();
    ASSERT_TRUE(CloseInChild({whole.changes, {}, false}).killed);
    const std::string stateFile = ClosingJournalFolder() + "/Stato.txt";
    const std::vector<std::string> lines = vcl::SplitLines(ReadText(stateFile));
    ASSERT_GE(lines.size(), 5u);
    ASSERT_EQ(lines[0], "registrata");
    ASSERT_EQ(lines[4], "da spedire");
    WriteText(stateFile, Lines({lines[0], lines[1], lines[2], lines[3]}));

    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(RecoverInterruptedClosing(), JournalState::Recorded);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Contains(boxes[0], kFinished)) << boxes[0];
    EXPECT_EQ(StationSizes(), station);
    EXPECT_EQ(HiddenEntries(), std::vector<std::string>{});
}

TEST_F(ClosingRecovery, AClosingKilledAtAnyPointIsFinishedByTheNextOne) {
    KillAtEachPointAndCloseAgain();
}

// Killed after its journal is recorded, a closing that sends nothing is finished as a listed one is: the session
// and its diver's record gone, its folder too, no journal or temporary left, the box telling it was completed.
TEST_F(NoConsentClosingRecovery, AClosingThatSendsNothingKilledAtEveryChangeIsFinishedOrUndone) {
    KillAtEachPointAndCloseAgain({.everyChange = true, .killRecovery = true});
}

// The same on an English and a French station, whose closing translates the divers' values into Italian and back
// and whose boxes are their own: a few points, before the journal, while it is open and once it is recorded.
TEST_F(NoConsentClosingRecovery, AClosingThatSendsNothingIsFinishedOrUndoneInEnglishAndFrench) {
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        KillAtEachPointAndCloseAgain({.spread = 6, .edges = 2});
        BackToPristine();
        fs::remove_all(root + "/pristine");
        if (HasFailure())
            break;
    }
}

// The first closing of a station (or the first after a sending) names its send folder, and a resumed session's
// takes it off the list of open sessions: both are saved before the journal begins.
TEST_F(ClosingRecovery, AFirstClosingOfAResumedSessionKilledAtAnyPointIsFinishedByTheNextOne) {
    fs::remove(vcl::NativePath(Paths().LastFolderFile));
    WriteText(Paths().OpenSessionListFile, "ALTRA SESSIONE\r\n" + sessionName + "\r\n");
    State().ResumedSessionName = sessionName;
    KillAtEachPointAndCloseAgain();
    EXPECT_EQ(ReadText(Paths().OpenSessionListFile), "ALTRA SESSIONE\r\n");
    EXPECT_TRUE(StartsWith(base, Paths().MakerDocumentsFolder + "/Cartella ")) << base;
}

// A closing killed inside a save it makes before its journal (no journal yet) left that save's temporary in the
// data folder: the next start removes it, empty or whole, and spares another save's temporary beside it.
TEST_F(ClosingRecovery, AKillInsideASaveBeforeTheJournalLeavesNoTemporaryPastTheNextStart) {
    fs::remove(vcl::NativePath(Paths().LastFolderFile));
    WriteText(Paths().OpenSessionListFile, "ALTRA SESSIONE\r\n" + sessionName + "\r\n");
    State().ResumedSessionName = sessionName;
    KeepPristine();
    const std::string data = Paths().DataFolder;
    const struct {
        const char* what;
        std::string file;
        Kill::Holds holds;
    } cases[] = {
        {"the first send folder's file, empty", Paths().LastFolderFile, Kill::Holds::Nothing},
        {"the first send folder's file, whole", Paths().LastFolderFile, Kill::Holds::Whole},
        {"the open sessions' list, empty", Paths().OpenSessionListFile, Kill::Holds::Nothing},
        {"the open sessions' list, whole", Paths().OpenSessionListFile, Kill::Holds::Whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BackToPristine();
        const ChildRun killed = CloseInChild({0, c.file, true, c.holds});
        ASSERT_TRUE(killed.killed);
        ASSERT_FALSE(vcl::DirectoryExists(ClosingJournalFolder()));
        // The kill left the save's temporary, and its file as before.
        std::vector<std::string> left;
        for (const std::string& entry : HiddenEntries())
            if (entry.find(".pelagor-save-") != std::string::npos)
                left.push_back(entry);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(fs::file_size(fs::path(root) / left[0]), c.holds == Kill::Holds::Whole ? killed.planned.size() : 0u);
        EXPECT_EQ(vcl::FileExists(c.file), c.file == Paths().OpenSessionListFile);
        // Another save's temporary: of its own bytes, or empty and older than the closing.
        const std::string other = WriteText(data + "/.pelagor-save-Altro1", "un altro salvataggio");
        const std::string older = WriteText(data + "/.pelagor-save-Altro2", "");
        fs::last_write_time(vcl::NativePath(older), fs::file_time_type::clock::now() - std::chrono::seconds(30));

        const ChildRun next = CloseInChild({});
        ASSERT_FALSE(next.killed);
        ASSERT_FALSE(next.boxes.empty());
        EXPECT_EQ(next.boxes.back(), OneLine(kClosedNotice));
        base = SendFolder();
        EXPECT_TRUE(StartsWith(base, Paths().MakerDocumentsFolder + "/Cartella ")) << base;
        EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), base + sessionName + "\r\n");
        EXPECT_EQ(ReadText(Paths().OpenSessionListFile), "ALTRA SESSIONE\r\n");
        EXPECT_EQ(Cabinets().size(), 1u);
        EXPECT_EQ(ReadText(other), "un altro salvataggio");
        EXPECT_TRUE(vcl::FileExists(older));
        fs::remove(vcl::NativePath(other));
        fs::remove(vcl::NativePath(older));
        EXPECT_EQ(HiddenEntries(), std::vector<std::string>{});
    }
}

// A note of a save before the journal that cannot be written (half of it reaches a full disk) stops the closing
// before that save: the notice names the notes file, nothing is left of them, and the next closing is whole.
TEST_F(ClosingRecovery, ANoteBeforeTheJournalThatCannotBeWrittenStopsTheClosing) {
    fs::remove(vcl::NativePath(Paths().LastFolderFile));
    KeepPristine();
    const std::map<std::string, std::string> pristine = Station();
    InjectedNotesFaults() = NotesFaultPoint{0, 1};
    std::vector<std::string> boxes = CloseAnsweringOk();
    InjectedNotesFaults() = NotesFaultPoint{};
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(
        boxes.back().substr(0, boxes.back().find(".\n")),
        std::string(kNotClosedNotice) + "scrivere il file " + ClosingJournalFolder() + "-nuova/Scritti prima.txt");
    EXPECT_EQ(Differences(Station(), pristine), std::vector<std::string>{});
    EXPECT_EQ(HiddenEntries(), std::vector<std::string>{});

    boxes = CloseAnsweringOk();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kClosedNotice);
    base = SendFolder();
    EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), base + sessionName + "\r\n");
    EXPECT_EQ(Cabinets().size(), 1u);
    EXPECT_EQ(HiddenEntries(), std::vector<std::string>{});
}

// A temporary that a killed save left in a diver's folder, however young, no longer strands the session.
TEST_F(ClosingRecovery, AFreshTemporaryInADiverFolderDoesNotKeepTheSession) {
    const std::string temporary = WriteText(sessionFolder + "/" + kKeys[1] + "/.pelagor-save-Ab12Cd", "mezzo");
    vcl::modal::Answer(vcl::mrOk);
    CloseSession();
    const std::vector<std::string> boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kClosedNotice);
    EXPECT_FALSE(vcl::FileExists(temporary));
    EXPECT_FALSE(vcl::DirectoryExists(sessionFolder));
    EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), base + sessionName + "\r\n");
    EXPECT_EQ(Cabinets().size(), 1u);
}

// Whatever the record's count of divers says, every listed diver is closed and the wrong count is told once.
TEST_F(ClosingRecovery, EveryListedDiverIsClosedWhateverTheStoredCount) {
    KeepPristine();
    for (const char* count : {"1", "-5", "abc", "99999999999"}) {
        SCOPED_TRACE(count);
        BackToPristine();
        {
            CollectedFindings quiet;
            Sessione session(Sessione::OpenOnly{});
            session.table.values[5] = count;
            ASSERT_TRUE(session.Save());
        }
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        CloseSession();
        int told = 0;
        for (const std::string& box : Boxes()) {
            told += StartsWith(box, kWrongCount) ? 1 : 0;
            EXPECT_FALSE(StartsWith(box, "La stringa")) << box;
        }
        EXPECT_EQ(told, 1);
        EXPECT_EQ(Boxes().back(), kClosedNotice);
        const std::string destination = base + sessionName + "/";
        for (const std::string& key : kKeys)
            EXPECT_TRUE(vcl::DirectoryExists(destination + key)) << key;
        EXPECT_FALSE(vcl::DirectoryExists(sessionFolder));
        EXPECT_FALSE(vcl::FileExists(Paths().SessionFile));
    }
}

// A cabinet that cannot be made is no success: the closing is undone whole, the session stays to be closed
// again, and the next closing packs it all.
TEST_F(ClosingRecovery, ACabinetNotMadeLeavesTheSessionWholeForTheNextClosing) {
    const std::string blocked = base + CabinetBaseName(sessionName) + "(1).cab";
    fs::create_directories(blocked + "/x");
    vcl::modal::Answer(vcl::mrOk);
    CloseSession();
    std::vector<std::string> boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(StartsWith(boxes.back(), std::string(kNotClosedNotice) + "scrivere il file " + blocked))
        << boxes.back();
    EXPECT_TRUE(vcl::FileExists(Paths().SessionFile));
    EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), "");
    EXPECT_FALSE(vcl::DirectoryExists(base + sessionName));
    for (const std::string& key : kKeys)
        EXPECT_TRUE(vcl::FileExists(sessionFolder + "/" + key + "/Elenco delle immersioni programmate.txt")) << key;

    fs::remove_all(blocked);
    boxes = CloseAnsweringOk();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kClosedNotice);
    EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), base + sessionName + "\r\n");
    ASSERT_EQ(Cabinets().size(), 1u);
    EXPECT_EQ(CabextractTest(Cabinets()[0]), 0);
    EXPECT_GE(Packed(Scratch("unpacked")).size(), 9u);
}

// After a killed closing another program rewrites the DL7 download and writes a register that matches a mask of
// the journal: the recovery puts back what the closing changed, leaves those two as they are (naming the one the
// closing had kept) and the next closing is whole.
TEST_F(ClosingRecovery, AFileChangedAfterTheKillAndANewRegisterAreLeftAsTheyAre) {
    KeepPristine();
    const ChildRun whole = CloseInChild({});
    ASSERT_FALSE(whole.killed);
    BackToPristine();
    const std::map<std::string, std::string> pristine = Station();
    // The latest kill that leaves a closing to undo, when most of its changes are made.
    int killAt = whole.changes;
    for (; killAt > 0; --killAt) {
        BackToPristine();
        ASSERT_TRUE(CloseInChild({killAt, {}, false}).killed);
        if (StartsWith(ReadText(ClosingJournalFolder() + "/Stato.txt"), "aperta"))
            break;
    }
    ASSERT_GT(killAt, 1);
    const std::string download = root + "/scaricati/2016-02-01 10-25-00.zxl";
    const std::string rewritten = "FSH|^~<>{}|ZAR{rewritten elsewhere}|\r\n";
    WriteText(download, rewritten);
    const std::string newRegister =
        vcl::ExtractFilePath(Paths().DiveLogbookFile) + "Registro delle immersioni 2099.xml";
    WriteText(newRegister, "<registro/>");

    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_EQ(RecoverInterruptedClosing(), JournalState::Open);
    const std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(StartsWith(boxes[0], kFilesLeft)) << boxes[0];
    EXPECT_TRUE(Contains(boxes[0], download)) << boxes[0];
    EXPECT_FALSE(Contains(boxes[0], newRegister)) << boxes[0];
    EXPECT_TRUE(Contains(boxes[1], kUndone)) << boxes[1];
    // Every other file as before the closing.
    std::map<std::string, std::string> expected = pristine;
    expected["scaricati/2016-02-01 10-25-00.zxl"] = rewritten;
    expected["user/Registro delle immersioni 2099.xml"] = "<registro/>";
    EXPECT_EQ(Differences(Station(), expected), std::vector<std::string>{});
    EXPECT_FALSE(vcl::DirectoryExists(ClosingJournalFolder()));

    const ChildRun next = CloseInChild({});
    ASSERT_FALSE(next.killed);
    ASSERT_FALSE(next.boxes.empty());
    EXPECT_EQ(next.boxes.back(), OneLine(kClosedNotice));
    EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), base + sessionName + "\r\n");
    EXPECT_EQ(ReadText(newRegister), "<registro/>");
}

// A closing killed inside its own change of the DL7 download left the download noted pending, with the digest of
// what it was writing: the undo puts back a download that holds the old content or the planned one, and leaves,
// and names, one the operator downloaded again before the next start.
TEST_F(ClosingRecovery, ADownloadReplacedAfterAKillInsideItsChangeIsLeftAndNamed) {
    KeepPristine();
    const std::map<std::string, std::string> pristine = Station();
    const std::string download = root + "/scaricati/2016-02-01 10-25-00.zxl";
    const std::string again = "FSH|^~<>{}|ZAR{downloaded again}|\r\nZDH|1|1|I|Q1S|20160201102500|\r\n";
    const struct {
        const char* what;
        bool changeMade, downloadedAgain;
    } cases[] = {
        {"killed before the change", false, false},
        {"killed once the change was made", true, false},
        {"downloaded again after the kill", false, true},
        {"downloaded again after the change", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BackToPristine();
        const ChildRun killed = CloseInChild({0, download});
        ASSERT_TRUE(killed.killed);
        ASSERT_TRUE(StartsWith(ReadText(ClosingJournalFolder() + "/Stato.txt"), "aperta"));
        ASSERT_FALSE(killed.planned.empty());
        ASSERT_NE(killed.planned, ReadText(download));
        // Both write a new file in the download's place, as the program's saves do (the journal's copy may be a
        // hard link of the old one).
        const auto replace = [&download](const std::string& bytes) {
            fs::rename(WriteText(download + ".new", bytes), download);
        };
        if (c.changeMade)
            replace(killed.planned);
        if (c.downloadedAgain)
            replace(again);

        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        if (c.downloadedAgain)
            vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(RecoverInterruptedClosing(), JournalState::Open);
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), c.downloadedAgain ? 2u : 1u) << (boxes.empty() ? std::string() : boxes[0]);
        std::map<std::string, std::string> expected = pristine;
        if (c.downloadedAgain) {
            EXPECT_EQ(boxes[0], std::string(kFilesLeft) + " e sono stati lasciati come sono:\n" + download);
            expected["scaricati/2016-02-01 10-25-00.zxl"] = again;
        }
        EXPECT_TRUE(Contains(boxes.back(), kUndone)) << boxes.back();
        EXPECT_EQ(Differences(Station(), expected), std::vector<std::string>{});
        EXPECT_FALSE(vcl::DirectoryExists(ClosingJournalFolder()));
    }
}

// The recovery tells, in the user's language, the line it skipped and where it set the journal aside.
TEST_F(ClosingRecovery, ASkippedLineIsToldInTheUsersLanguage) {
    const std::string outside = WriteText(Scratch("fuori") + "/a.txt", "fuori");
    const struct {
        int language;
        const char* head;
        const char* kept;
    } languages[] = {
        {1, "These lines of the interrupted closing's journal name no file or folder the closing may change",
         "The journal with its copies is kept in the folder "},
        {2, "Ces lignes du journal de la fermeture interrompue ne nomment aucun fichier ni dossier",
         "Le journal et ses copies sont conservés dans le dossier "},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        shared::State().Language.LanguageIndex = l.language;
        const std::string journal = ClosingJournalFolder();
        WriteText(journal + "/Stato.txt", "aperta\r\n" + sessionName + "\r\n" + sessionFolder + "\r\n\r\n");
        WriteText(journal + "/Copie.txt", "N\t" + outside + "\r\n");
        vcl::modal::ClearRecords();
        Answers({vcl::mrOk, vcl::mrOk});
        EXPECT_EQ(RecoverInterruptedClosing(), JournalState::Open);
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(StartsWith(boxes[0], l.head)) << boxes[0];
        EXPECT_TRUE(Contains(boxes[0], "\nN " + outside + "\n")) << boxes[0];
        EXPECT_TRUE(Contains(boxes[0], l.kept + journal + "-")) << boxes[0];
        EXPECT_EQ(ReadText(outside), "fuori");
        EXPECT_FALSE(vcl::DirectoryExists(journal));
    }
}

// A closing that dies inside a file change, after the change and before its next look, left that change noted only
// as pending: the undo still puts it back as the closing's own, and names nothing as changed elsewhere.
TEST_F(ClosingRecovery, AChangeCutOffByTheCrashIsStillUndoneAsTheClosingsOwn) {
    KeepPristine();
    const ChildRun whole = CloseInChild({});
    ASSERT_FALSE(whole.killed);
    BackToPristine();
    const std::map<std::string, std::string> pristine = Station();
    int tried = 0;
    for (int killAt = 2; killAt <= whole.changes; killAt += 7) {
        SCOPED_TRACE("killed at change " + std::to_string(killAt));
        BackToPristine();
        ASSERT_TRUE(CloseInChild({killAt, {}, false}).killed);
        if (!StartsWith(ReadText(ClosingJournalFolder() + "/Stato.txt"), "aperta"))
            continue;
        // The notes as they stood right after the last change of a kept file before the kill: the look the kill
        // point made, and the pending note of its own change that never came, go, as a crash inside that change
        // would have left them.
        const std::string notesFile = ClosingJournalFolder() + "/Scritti.txt";
        std::vector<std::string> lines = vcl::SplitLines(ReadText(notesFile));
        const auto pending = [](const std::string& line) { return Contains(line, "\t?"); };
        if (!lines.empty() && pending(lines.back()))
            lines.pop_back();
        const auto last = std::find_if(lines.rbegin(), lines.rend(), pending);
        if (last == lines.rend() || last == lines.rbegin())
            continue;
        lines.erase(last.base(), lines.end());
        std::string notes;
        for (const std::string& line : lines)
            notes += line + "\r\n";
        WriteText(notesFile, notes);
        ++tried;

        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(RecoverInterruptedClosing(), JournalState::Open);
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? std::string() : boxes[0]);
        EXPECT_TRUE(Contains(boxes[0], kUndone)) << boxes[0];
        EXPECT_EQ(Differences(Station(), pristine), std::vector<std::string>{});
    }
    EXPECT_GT(tried, 3);
}
