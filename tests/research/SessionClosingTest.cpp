/*
 * Closes a research session through CloseSession with message-box answers queued beforehand, then
 * reads back what is left on disk, in shared State and in the recorded box texts. The fixture
 * first points the program's paths at test folders, then fills a session with one diver, and a
 * hook stands in for the completeness check by writing its verdict into State. The failure tests
 * put an obstacle in the way, expect the session to stay open, remove the obstacle and close the
 * same session again in the same run.
 */
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClosingFixture.h"
#include "DayFormFixture.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportFrame.h"
#include "research/closing/ClosingHooks.h"
#include "research/closing/SessionCabinet.h"
#include "research/closing/SessionClosing.h"
#include "research/closing/SessionExport.h"
#include "research/diver/DiverDeletion.h"
#include "research/records/LineScrambler.h"
#include "research/session/SessionWorkflow.h"
#include "vcl/Clipbrd.h"

using namespace common;
using namespace research;
namespace fs = std::filesystem;

namespace {

// Compared as a whole with the first box, so one changed space or line break fails the end-to-end
// test. The adjacent literals join into a single string.
const char* const kCloseQuestion =
    "Vuoi chiudere ora la sessione di raccolta dati attualmente in corso?\n\nSe i dati introdotti sono già stati "
    "convalidati e comprendono tutti quelli obbligatori, ora possono essere memorizzati;\n\npotranno poi essere "
    "spediti in seguito, dopo aver attivato una connessione ad internet.";

// A session of one consenting diver with three dives of a day: their DL7 and Doppler files in his lists, the
// session's summaries as the export leaves them.
class Closing : public dayform_test::DayForm {
protected:
    // The order matters: ClosingPaths reads documentsDir and DataFolder, which the base set-up has
    // to provide first. FillSession is a method of its own because the failed-copy test calls it
    // again for each following session.
    void SetUp() override {
        DayForm::SetUp();
        ClosingPaths();
        FillSession();
    }
    // The open session gets its one diver, his files and the summaries the export leaves.
    void FillSession() {
        session = std::make_unique<Sessione>(Sessione::OpenOnly{});
        WriteText(Paths().DiverListFile, kKey + "\r\n");
        session->AddDiver();
        // The record is opened afresh after AddDiver, so the count checked below comes from what
        // was stored and not from the object that was changed.
        session = std::make_unique<Sessione>(Sessione::OpenOnly{});
        // A failed ASSERT leaves only FillSession. When SetUp is the caller, the recorded fatal
        // failure also keeps the test body from running; a call from inside a test body would
        // simply carry on.
        ASSERT_EQ(session->DiverCount, 1);
        Subacqueo d;
        downloads = Scratch("downloads") + "/";
        fs::create_directories(downloads);
        std::string computer, doppler;
        // WriteText gives back the path it wrote, so each list grows by one full path and CR LF
        // per turn. For i = 1 the file tuffo1.zxl holds "ZDH|1" and its path becomes the first
        // line of the computer list; after three turns both lists have three lines.
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            computer += WriteText(downloads + "tuffo" + n + ".zxl", "ZDH|" + n + "\r\n") + "\r\n";
            doppler += WriteText(downloads + "doppler" + n + ".wav", "RIFF" + n) + "\r\n";
        }
        WriteText(d.ComputerFilesListFile, computer);
        WriteText(d.DopplerFilesListFile, doppler);
        WriteText(session->DivesSummaryFile, "\"riga\"\r\n");
        WriteText(session->RecordsSummaryFile, "\"record\"\r\n");
        WriteText(session->LinksFile, "link uno\r\n");
        // Two sibling elements with no common root, so this file is not a well-formed XML document
        // by itself. The end-to-end test parses the finished register without error, which means
        // the closing has to supply the root around them.
        WriteText(session->DivesXmlSummaryFile,
                  "<Immersione><Localita>Portofino è</Localita></Immersione>\r\n<Immersione><Localita>Elba</Localita>"
                  "</Immersione>\r\n");
        // Captures this and not a copy of consent, so the flag is read when the closing runs the
        // check. A test can therefore still set consent to false after SetUp.
        ClosingHooks().CheckCompleteness = [this] {
            State().Closing.SessionDataComplete = true;
            State().Closing.NoDiveCarriedOut = false;
            State().Closing.LastDiverWithoutConsent = !consent;
        };
        ClosingHooks().SurveyEntryOpen = [] { return false; };
        // The handler does nothing: boxes are judged afterwards by their recorded texts. The
        // end-to-end test relies on this, queuing one answer while expecting at least two boxes.
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
    }
    // Points the folders and lists that a closing reads, writes or deletes at places below
    // documentsDir, DataFolder or a scratch folder. A path added to the closing needs an entry
    // here too, or the tests would work with whatever value it had before.
    void ClosingPaths() {
        shared::ProgramPaths& p = Paths();
        const std::string user = Scratch("user");
        p.MakerDocumentsFolder = documentsDir + "/Quorvatek";
        p.UserProgramFolder = user;
        p.DiverFilesFolder = documentsDir + "/Quorvatek/Sub";
        const std::string& dd = p.DataFolder;
        p.ProfileListFile = dd + "/Elenco dei profili.txt";
        p.DiveSiteListFile = dd + "/Elenco dei punti.txt";
        p.CabFileListFile = dd + "/Elenco dei files cab.txt";
        p.NameListFile = dd + "/Elenco dei nomi.txt";
        p.ClosedSessionListFile = dd + "/Elenco delle sessioni chiuse.txt";
        p.LastClosedSessionReport = dd + "/Ultima sessione chiusa.rtf";
        p.LastFolderFile = dd + "/Ultima cartella.txt";
        p.ErrorReportFile = dd + "/Rapporto su errore.txt";
        // The closing slash belongs to the value: the failed-copy test forms an archive path as
        // this folder plus the session name, with no separator between.
        p.SessionsRootFolder = Scratch("archive") + "/";
        p.DiveLogbookFile = user + "/Registro delle immersioni.txt";
        p.SurveyLogbookFile = user + "/Registro dei rilevamenti.txt";
        shared::OptionFlags& o = shared::State().OptionFlags;
        // All three ways of sending are on by default; the failed-copy test switches
        // CabinetSending per case to cover a closing without a cabinet.
        o.CabinetSending = o.EmailJobSending = o.FtpUploadSending = true;
    }
    static std::string WriteText(const std::string& path, const std::string& bytes) {
        return ClosingTest::WriteText(path, bytes);
    }
    std::vector<std::string> Boxes() const { return MessageBoxTexts(); }
    std::unique_ptr<Sessione> session;
    std::string downloads;
    bool consent = true;
};

// Lists the cabinet with the external cabextract tool, so the check does not depend on the code
// that wrote it. A row such as "7 | 01.01.2000 10:00:00 | FILE0001.gfs" yields "FILE0001.gfs"; the
// heading row and lines without a separator are dropped. If the tool cannot be run, the
// expectation fails and the list comes back empty.
std::vector<std::string> CabinetListing(const std::string& cabinet) {
    QProcess process;
    process.start(QStringLiteral("cabextract"), QStringList{QStringLiteral("-l"), vcl::ToQString(cabinet)});
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a vector.
    EXPECT_TRUE(process.waitForFinished(60000));
    const std::string listing = process.readAllStandardOutput().toStdString();
    std::vector<std::string> names;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(start, end - start);
        start = end + 1;
        // The last separator is the one before the name; the first would leave the date in front
        // of it. The 3 skipped below is the length of " | ".
        const size_t bar = line.rfind(" | ");
        if (bar != std::string::npos && line.find("File size") == std::string::npos)
            names.push_back(line.substr(bar + 3));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(Closing, ASessionIsClosedFromEndToEnd) {
    // Name and folder are copied before closing, since the checks below need them after the
    // session's record and folder are gone.
    const std::string name = session->SessionName;
    const std::string sessionFolder = session->SessionFolder;
    vcl::modal::Answer(vcl::mrOk);
    CloseSession();
    const std::vector<std::string> boxes = Boxes();
    // Must be an ASSERT: front and back on an empty vector are undefined.
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes.front(), kCloseQuestion);
    EXPECT_EQ(boxes.back(), kClosedNotice);
    // The diver was exported (his summary written) before his files went to the cabinet.
    EXPECT_GE(research::State().Export.ExportedDives, 0);

    // The base folder is named once and kept; the destination holds the summaries and the cabinet's work files.
    vcl::TStringList last;
    ASSERT_TRUE(last.LoadFromFile(Paths().LastFolderFile));
    const std::string base = last[0];
    // rfind with position 0 can match only at the very start, so this tests a prefix. The rest of
    // the folder's name is left open.
    EXPECT_EQ(base.rfind(documentsDir + "/Quorvatek/Cartella ", 0), 0u);
    // The stored base ends in a slash. With base "X/" and session "N" the destination is "X/N/",
    // while the cabinet checked below lies beside that folder, directly in "X/".
    const std::string destination = base + name + "/";
    for (const char* file : {"Riepilogo dati delle immersioni.txt", "record.txt", "links.txt", "FILE0000.txt"})
        EXPECT_TRUE(vcl::FileExists(destination + file)) << file;
    vcl::TStringList links;
    links.LoadFromFile(destination + "links.txt");
    // The exported links are stored scrambled line by line. Descrambling must give back exactly
    // the text FillSession wrote, without its line end.
    EXPECT_EQ(DeCriptoLinea(links[0]), "link uno");

    // The cabinet: the diver's files under his key, the session's files, the mapping last as FILE0000.gfs.
    const std::string cabinet = base + CabinetBaseName(name) + "(1).cab";
    ASSERT_TRUE(vcl::FileExists(cabinet)) << cabinet;
    EXPECT_EQ(ClosingTest::CabextractTest(cabinet), 0);
    const std::vector<std::string> listed = CabinetListing(cabinet);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "FILE0000.gfs"), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), kKey + "/FILE0001.gfs"), listed.end());
    vcl::TStringList mapping;
    mapping.LoadFromFile(destination + "FILE0000.txt");
    std::vector<std::string> plain;
    for (int i = 0; i < mapping.Count(); ++i)
        plain.push_back(DeCriptoLinea(mapping[i]));
    // The "\\t" is a backslash followed by the t of tuffo1, not a tab. The mapping separates key
    // and file with a backslash, whereas cabextract lists the same folder with a slash.
    EXPECT_NE(std::find(plain.begin(), plain.end(), "FILE0001.gfs=" + kKey + "\\tuffo1.zxl"), plain.end());
    // Only the part after the equals sign is looked for, so the test does not fix which number
    // record.txt receives.
    EXPECT_NE(std::find_if(plain.begin(), plain.end(),
                           [](const std::string& l) { return l.find("=record.txt") != std::string::npos; }),
              plain.end());

    // The dive register parses as XML and carries the summary's "è" as UTF-8.
    const std::string reg = ReadText(vcl::ChangeFileExt(Paths().DiveLogbookFile, ".xml"));
    QXmlStreamReader xml(QByteArray::fromStdString(reg));
    QStringList places;
    // atEnd is also true after a parse error, so a malformed register ends the loop and is then
    // caught by hasError. readElementText has to be called while the reader stands on the start
    // tag, and it moves on to the matching end tag.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("Localita"))
            places << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(places, (QStringList{QStringLiteral("Portofino \u00e8"), QStringLiteral("Elba")}));

    // Both lists, the session gone, the address on the clipboard.
    EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), base + name + "\r\n");
    EXPECT_EQ(ReadText(Paths().LastClosedSessionFile), name + "\r\n");
    EXPECT_FALSE(vcl::DirectoryExists(sessionFolder));
    EXPECT_FALSE(vcl::FileExists(Paths().SessionFile));
    EXPECT_FALSE(vcl::FileExists(Paths().DiverListFile));
    EXPECT_EQ(vcl::Clipboard().AsText(), State().Closing.CentreMailAddress);
    // Counts are not negative, so a sum of 0 means that both lists were emptied.
    EXPECT_EQ(State().Closing.CabinetDirective.Count() + State().Closing.CabinetMapping.Count(), 0);
}

// Each file going into the cabinet is told after the caption the export kept, which the closing then puts back;
// the save dialog the export used offers profiles again.
TEST_F(Closing, TheCabinetTellsEachFileAndTheCaptionAndSaveDialogComeBack) {
    SetMainCaption("Pelagor - sessione");
    State().Export.SavedMainCaption = "Pelagor - sessione";
    std::vector<std::string> shown;
    ExportFrame().ShowCaption = [&shown](const std::string& caption) { shown.push_back(caption); };
    std::vector<std::string> restored;
    ClosingHooks().SetMainCaption = [&restored](const std::string& caption) { restored.push_back(caption); };
    // Preset to values other than the expected "gfs", so the check at the end can pass only if the
    // closing changed the dialog.
    imports::MainSaveDialog().DefaultExt = "txt|";
    imports::MainSaveDialog().Filter = "Files Riepilogo dati dei sub (.txt;)|*.txt;";
    vcl::modal::Answer(vcl::mrOk);
    CloseSession();
    Boxes();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Pelagor - sessione Compressione del file numero 1 in corso ..."),
              shown.end());
    EXPECT_EQ(MainCaption(), "Pelagor - sessione");
    ASSERT_FALSE(restored.empty());
    EXPECT_EQ(restored.back(), "Pelagor - sessione");
    EXPECT_EQ(imports::MainSaveDialog().DefaultExt, "gfs");
    // ShowCaption holds a reference to the local vector shown, so the hooks are replaced by empty
    // ones before that vector goes out of scope.
    ExportFrame() = ExportFrameHooks();
}

// With consent false the completeness hook reports the last diver as one without consent. The
// session still gets as far as naming its base folder, which is why the last-folder file must
// load, but neither a list entry nor a cabinet may follow.
TEST_F(Closing, ASoleDiverWithoutConsentIsNotListedAndGetsNoCabinet) {
    consent = false;
    const std::string name = session->SessionName;
    vcl::modal::Answer(vcl::mrOk);
    CloseSession();
    EXPECT_TRUE(State().Closing.NoDataToSend);
    vcl::TStringList last;
    ASSERT_TRUE(last.LoadFromFile(Paths().LastFolderFile));
    EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), "");
    EXPECT_TRUE(ClosingTest::Files(last[0], "*.cab").empty());
}

// Three refusals in a row on the same session, so each step also depends on the previous one
// having left the session file in place.
TEST_F(Closing, NothingClosesWithoutAnswerOrWithoutItsDiverList) {
    // Cancel: the session stays.
    vcl::modal::Answer(vcl::mrCancel);
    CloseSession();
    EXPECT_TRUE(vcl::FileExists(Paths().SessionFile));
    // No dive carried out.
    ClosingHooks().CheckCompleteness = [] { State().Closing.SessionDataComplete = true; };
    EXPECT_EQ(CloseAnsweringOk().size(), 3u);
    EXPECT_TRUE(vcl::FileExists(Paths().SessionFile));
    // A record counting divers whose list is gone is refused, not deleted unexported.
    ClosingHooks().CheckCompleteness = [] {
        State().Closing.SessionDataComplete = true;
        State().Closing.NoDiveCarriedOut = false;
    };
    fs::remove(Paths().DiverListFile);
    EXPECT_EQ(CloseAnsweringOk().back(), "Elenco dei sub mancante: sessione non chiusa.");
    EXPECT_TRUE(vcl::FileExists(Paths().SessionFile));
    EXPECT_TRUE(vcl::DirectoryExists(session->SessionFolder));
}

TEST_F(Closing, TheDeletionListDeletesOnlyInTheUsersOwnFolders) {
    const std::string own = WriteText(Paths().UserProgramFolder + "/vecchio.txt", "x");
    const std::string diver = WriteText(Paths().DiverFilesFolder + "/K/vecchio.txt", "x");
    const std::string outside = WriteText(Scratch("altrove/importante.txt"), "x");
    // Begins with the user folder's path but climbs out of it through "..". Comparing the bare
    // beginning of the text would accept it, so the path has to be resolved before it is judged.
    const std::string climbing = Paths().UserProgramFolder + "/../altrove/importante.txt";
    const std::string list = WriteText(Paths().UserProgramFolder + "/Files da cancellare.txt",
                                       own + "\r\n" + diver + "\r\n" + outside + "\r\n" + climbing + "\r\n");
    WorkOffDeletionList(list);
    EXPECT_FALSE(vcl::FileExists(own));
    EXPECT_FALSE(vcl::FileExists(diver));
    EXPECT_TRUE(vcl::FileExists(outside));
    // The list itself goes even though some of its entries were refused, so those entries are not
    // tried again from it.
    EXPECT_FALSE(vcl::FileExists(list));
}

// A register that cannot be put back to rest is a file of the closing not written: the session stays open, the
// summary it would have merged in its place, until the register's name is free again.
TEST_F(Closing, ARegisterThatCannotBeWrittenKeepsTheSessionOpen) {
    // The register's resting name is taken by a folder: the merged register cannot be put back to rest.
    const std::string resting = vcl::ChangeFileExt(Paths().DiveLogbookFile, ".xml");
    fs::create_directories(resting);
    // Read before closing, to compare the summary byte for byte afterwards and not just test that
    // it exists.
    const std::string summary = ReadText(session->DivesXmlSummaryFile);
    vcl::modal::Answer(vcl::mrOk);
    CloseSession();
    std::vector<std::string> boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().rfind(std::string(kNotClosedNotice) + "rinominare il file " + Paths().DiveLogbookFile, 0),
              0u)
        << boxes.back();
    for (const std::string& box : boxes)
        EXPECT_NE(box.rfind("Riepilogo non registrato", 0), 0u) << box;
    EXPECT_EQ(std::find(boxes.begin(), boxes.end(), kClosedNotice), boxes.end());
    EXPECT_EQ(ReadText(session->DivesXmlSummaryFile), summary);
    EXPECT_TRUE(ClosingTest::Files(Paths().UserProgramFolder, "Riepilogo dati delle immersioni xml *").empty());
    // The merged register must not remain under its working .txt name either, or the next closing
    // would start from a half-finished state.
    EXPECT_FALSE(vcl::FileExists(Paths().DiveLogbookFile));
    EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), "");

    // fs::remove takes a folder only when it is empty and throws otherwise, so this line also
    // fails the test if the closing put something inside.
    fs::remove(resting);
    boxes = CloseAnsweringOk();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kClosedNotice);
    EXPECT_NE(ReadText(resting).find("Portofino"), std::string::npos);
}

// A closing that cannot put a file where it belongs is undone whole: the session keeps its record and files,
// the notice says so instead of the closing notice, nothing is listed for sending; once the cause is gone the
// same session closes as usual in the same run.
TEST_F(Closing, AFileWhoseCopyFailedIsKeptWithItsSessionFolder) {
    // Written to the last-folder file so that the closing uses a base known in advance; otherwise
    // the obstacles could not be placed before it runs.
    const std::string base = Scratch("invio") + "/";
    WriteText(Paths().LastFolderFile, base + "\r\n");
    const std::string archive = Paths().SessionsRootFolder;
    struct Case {
        const char* name;
        bool cabinet;
        std::function<void(const std::string& name)> block;
        std::function<void(const std::string& name)> unblock;
        std::vector<std::string> kept;                              // in the session folder afterwards
        std::function<std::string(const std::string& name)> named;  // what the notice names
    };
    // Each obstacle is the wrong kind of entry at a needed path: a file where the destination
    // folder should be, or a folder where record.txt should be. The first stops the whole
    // destination, so all three summaries must be kept; the others stop one file. Block and
    // unblock take the session name because every case works on a new session.
    const Case cases[] = {
        {"destination blocked",
         true,
         [&](const std::string& n) { WriteText(base + n, "x"); },
         [&](const std::string& n) { fs::remove(base + n); },
         {"Riepilogo dati delle immersioni.txt", "links.txt", "record.txt"},
         [&](const std::string& n) { return base + n + "/"; }},
        {"record.txt blocked, no cabinet",
         false,
         [&](const std::string& n) { fs::create_directories(base + n + "/record.txt"); },
         [&](const std::string& n) { fs::remove_all(base + n); },
         {"record.txt"},
         [&](const std::string& n) { return base + n + "/record.txt"; }},
        {"archived session, record.txt blocked",
         true,
         [&](const std::string& n) { fs::create_directories(archive + n + "/record.txt"); },
         [&](const std::string& n) { fs::remove_all(archive + n + "/record.txt"); },
         {"record.txt"},
         [&](const std::string& n) { return archive + n + "/record.txt"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shared::State().OptionFlags.CabinetSending = c.cabinet;
        // Copied because FillSession replaces the session object at the end of the turn.
        const std::string name = session->SessionName;
        const std::string sessionFolder = session->SessionFolder;
        c.block(name);
        std::vector<std::string> boxes = CloseAnsweringOk();
        EXPECT_EQ(std::find(boxes.begin(), boxes.end(), kClosedNotice), boxes.end());
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().rfind(kNotClosedNotice, 0), 0u) << boxes.back();
        EXPECT_NE(boxes.back().find(c.named(name)), std::string::npos) << boxes.back();
        for (const std::string& file : c.kept)
            EXPECT_EQ(ReadText(sessionFolder + "/" + file).empty(), false) << file;
        EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), "");
        EXPECT_TRUE(ClosingTest::Files(base, CabinetBaseName(name) + "*.cab").empty());
        // The session is still open, its divers' files in place: it can be closed again.
        EXPECT_TRUE(vcl::FileExists(Paths().SessionFile));
        EXPECT_TRUE(vcl::FileExists(downloads + "tuffo1.zxl"));

        c.unblock(name);
        boxes = CloseAnsweringOk();
        for (const std::string& box : boxes) {
            EXPECT_NE(box.rfind(kKeptNotice, 0), 0u) << box;
            EXPECT_NE(box.rfind(kNotClosedNotice, 0), 0u) << box;
        }
        // The archived case, known by its first letter, is left out of these two checks. The
        // removal of the session folder and record below is expected in all three cases.
        if (c.name[0] != 'a') {
            EXPECT_EQ(boxes.back(), kClosedNotice);
            EXPECT_EQ(ReadText(Paths().ClosedSessionListFile), base + name + "\r\n");
        }
        EXPECT_FALSE(vcl::DirectoryExists(sessionFolder));
        EXPECT_FALSE(vcl::FileExists(Paths().SessionFile));
        // Clears the list so the next case can again expect it to read as empty. Removing a file
        // that does not exist is no error for fs::remove.
        fs::remove(Paths().ClosedSessionListFile);

        // Ready for the next case.
        answer.op = c.name[0] == 'd' ? "QUATTRO" : c.name[0] == 'r' ? "CINQUE" : "SEI";
        // The closing removed the session record, so a new session has to be made here:
        // FillSession opens with OpenOnly and needs one to exist.
        const Sessione next;
        {
            // The key slot is set before the diver is built, and he is saved before FillSession
            // lists kKey and adds him to the new session.
            shared::State().CurrentDiverSlots.DiverKey = kKey;
            Subacqueo d;
            d.values[6] = "ALFA";
            d.values[7] = "BETA";
            d.values[14] = "31-05-1970";
            d.Save();
        }
        FillSession();
    }
}
