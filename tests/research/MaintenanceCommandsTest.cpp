/*
 * Runs the maintenance commands of a session against scratch folders with scripted answers to
 * their message boxes. Each test prepares the files, queues the answers, calls the command, then
 * compares its return value, the files and the recorded boxes. The answers must be queued before
 * the call, because the command asks its questions while it runs. Paths, box records and hooks are
 * shared state, so the tests set or clear them before relying on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "research/closing/ClosingHooks.h"
#include "research/session/MaintenanceCommands.h"
#include "research/session/SessionDeletion.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

class SessionMaintenance : public ResearchTest {
protected:
    // The base class goes first, because the lines below build on the data folder and replace some
    // of the shared paths.
    void SetUp() override {
        ResearchTest::SetUp();
        program = Scratch("shipped") + "/";
        std::filesystem::create_directories(program);
        Paths().ProgramFolder = program;
        Paths().DiveSiteListFile = Paths().DataFolder + "/Elenco dei punti.txt";
        Paths().StandardSiteListFile = Paths().DataFolder + "/Elenco dei punti standard.txt";
        Paths().ProgramStandardSiteListFile = program + "Elenco dei punti standard.txt";
        // Drops boxes recorded earlier, so that the first call to Boxes returns just those of the
        // test.
        vcl::modal::ClearRecords();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on and reports its
    // own failures too.
    static void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(vcl::WriteFileAtomic(path, text)) << path;
    }
    // The texts of the boxes shown since the last call.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        // Reading also empties the record, so each count covers one command. A second call
        // straight after returns an empty list.
        vcl::modal::ClearRecords();
        return texts;
    }

    // Ends with a slash, so file names are appended directly; the data folder's path is joined
    // with one instead.
    std::string program;
};

// The command itself only deletes the saved list. As this text says, the original list comes back
// when a session is next opened, so the notice is expected exactly when the file was deleted.
const char* const kSitesNotice =
    "L'elenco originale dei punti d'immersione verrà ripristinato alla prossima apertura di una sessione di "
    "raccolta dati.";

TEST_F(SessionMaintenance, DivePointRestoreDeletesTheSavedListOnlyWhenItCanBeRestored) {
    struct Case {
        const char* name;
        bool saved, programStandard, dataStandard;
        std::vector<int> answers;
        bool deleted;
    };
    // Deletion needs a saved list, at least one standard list to restore from, and OK to both
    // questions. The answers hold just the questions; the closing notice gets its own answer
    // below.
    const Case cases[] = {
        {"both standard lists", true, true, true, {vcl::mrOk, vcl::mrOk}, true},
        {"only the data folder's standard list", true, false, true, {vcl::mrOk, vcl::mrOk}, true},
        {"only the program folder's standard list", true, true, false, {vcl::mrOk, vcl::mrOk}, true},
        {"no standard list", true, false, false, {vcl::mrOk, vcl::mrOk}, false},
        {"no saved list", false, true, true, {vcl::mrOk, vcl::mrOk}, false},
        {"cancel at the second question", true, true, true, {vcl::mrOk, vcl::mrCancel}, false},
        {"cancel at the first question", true, true, true, {vcl::mrCancel}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const shared::ProgramPaths& p = Paths();
        // All rows share the same folders, so files left by the previous row would change the
        // outcome of this one.
        for (const std::string& f : {p.DiveSiteListFile, p.StandardSiteListFile, p.ProgramStandardSiteListFile})
            vcl::DeleteFile(f);
        if (c.saved)
            Write(p.DiveSiteListFile, "MY SITE\r\n");
        if (c.programStandard)
            Write(p.ProgramStandardSiteListFile, "STANDARD\r\n");
        if (c.dataStandard)
            Write(p.StandardSiteListFile, "STANDARD\r\n");
        for (int a : c.answers)
            vcl::modal::Answer(a);
        // A successful run shows a third box, the notice, which needs an answer as well.
        if (c.deleted)
            vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(AskRestoreStandardDivePoints(), c.deleted);
        // An empty queue shows that no expected box was left out. Extra boxes are caught by the
        // count below.
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        EXPECT_EQ(vcl::FileExists(p.DiveSiteListFile), c.saved && !c.deleted);
        const std::vector<std::string> boxes = Boxes();
        // The count is asserted first because front() and back() are undefined on an empty vector.
        // A deletion gives 2 + 1 = 3 boxes, a cancel at the first question gives 1, and a missing
        // standard list still gives both questions but no notice.
        ASSERT_EQ(boxes.size(), c.answers.size() + (c.deleted ? 1 : 0));
        EXPECT_EQ(boxes.front(),
                  "Vuoi ripristinare l'elenco originale dei punti d'immersione standard preregistrati fornito assieme "
                  "al programma?");
        if (c.deleted) {
            EXPECT_EQ(boxes.back(), kSitesNotice);
        }
        // The standard lists are never touched.
        EXPECT_EQ(vcl::FileExists(p.ProgramStandardSiteListFile), c.programStandard);
        EXPECT_EQ(vcl::FileExists(p.StandardSiteListFile), c.dataStandard);
    }
}

TEST_F(SessionMaintenance, OrganismListIsCopiedFromTheProgramFolder) {
    const std::string archive = Scratch("surveys") + "/Cartella organismi/Organism.xml";
    // The archive's folder is made here so that the old list can be put in place.
    std::filesystem::create_directories(std::filesystem::path(archive).parent_path());
    Write(archive, "<old/>");

    // No shipped list: the notice names it and nothing changes.
    vcl::modal::Answer(vcl::mrOk);
    // Three answers are needed although nothing is copied: the two questions come before the check
    // for the shipped list, and the third box reports its absence.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(UpdateOrganismList(archive));
    std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1], "Sei sicuro di voler aggiornare l'elenco degli organismi di flora e fauna?");
    EXPECT_EQ(boxes[2], "Non è presente il file " + program + "Organism.xml");

    Write(program + "Organism.xml", "<new/>");
    // Cancel at the second question: nothing changes.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_FALSE(UpdateOrganismList(archive));
    std::string text;
    // The content is compared, not just the file's presence, so a partly done update would show.
    ASSERT_TRUE(vcl::ReadFileBytes(archive, text));
    EXPECT_EQ(text, "<old/>");
    // The result is thrown away on purpose: the boxes of the cancelled run must not count in the
    // next check.
    Boxes();

    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(UpdateOrganismList(archive));
    ASSERT_TRUE(vcl::ReadFileBytes(archive, text));
    // The archive now equals the shipped list exactly, so it was replaced and not merged with the
    // old one.
    EXPECT_EQ(text, "<new/>");
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2], "L'elenco degli organismi di flora e fauna è stato aggiornato.");
}

TEST_F(SessionMaintenance, ProfileRestoreRunsOnlyAfterBothQuestions) {
    Paths().ProfileListFile = Paths().DataFolder + "/Elenco dei profili.txt";
    const std::string standard = Paths().DataFolder + "/Elenco dei profili standard.txt";
    Write(standard, " 42 PROFILO A\r\n 30 PROFILO B\r\n");
    // The name comes from the number that starts a line of the standard list: " 42 PROFILO A"
    // belongs to the list "a 42 mt". This file's existence therefore tells whether the restore
    // ran.
    const std::string list42 = Paths().DataFolder + "/Elenco dei profili a 42 mt.txt";
    // One pass cancels at the first question and the other at the second, so one box and two boxes
    // are expected. The file is absent before both, so neither pass can hide a restore done by the
    // other.
    for (const std::vector<int>& answers : {std::vector<int>{vcl::mrCancel}, {vcl::mrOk, vcl::mrCancel}}) {
        for (int a : answers)
            vcl::modal::Answer(a);
        EXPECT_FALSE(AskRestoreStandardProfiles());
        EXPECT_EQ(Boxes().size(), answers.size());
        EXPECT_FALSE(vcl::FileExists(list42));
    }
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(AskRestoreStandardProfiles());
    const std::vector<std::string> boxes = Boxes();
    // Unlike the other two restore commands, this one shows no closing notice, so two boxes are
    // the whole dialogue.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0],
              "Vuoi ripristinare l'elenco originale dei profili d'immersione standard preregistrati fornito assieme al "
              "programma?");
    EXPECT_TRUE(vcl::FileExists(list42));
}

// The converter command as a truth table: whether the converter is found, the system, the answers to its
// questions, and what follows (page opened, address on the clipboard, program ended).
TEST_F(SessionMaintenance, ConverterCommandTruthTable) {
    struct Case {
        const char* name;
        bool present;
        bool windows10;
        std::vector<int> answers;  // the questions in order; notices are answered OK in between
        bool page, clipboard, ends;
    };
    const int ok = vcl::mrOk, no = vcl::mrCancel;
    // The first two answers confirm the command. With the converter absent, the third is about
    // going online. With it present, the third is about updating, an accepted update adds the
    // online question, and the last is about removal: {ok, ok, ok, ok, no} accepts the update and
    // declines removal. Accepting removal opens no page and does not end the program.
    const Case cases[] = {
        {"cancel at the first question", false, true, {no}, false, false, false},
        {"cancel at the second question", true, true, {ok, no}, false, false, false},
        {"absent, declines to go online", false, true, {ok, ok, no}, false, false, false},
        {"absent on Windows 10", false, true, {ok, ok, ok}, true, true, true},
        {"absent on Windows 7", false, false, {ok, ok, ok}, true, false, false},
        {"present, update and removal declined", true, true, {ok, ok, no, no}, false, false, false},
        {"present, update declined online", true, true, {ok, ok, ok, no, no}, false, false, false},
        {"present, update accepted on Windows 7", true, false, {ok, ok, ok, ok, no}, true, false, false},
        {"present, update accepted on Windows 10", true, true, {ok, ok, ok, ok, no}, true, true, true},
        {"present, removal asked", true, false, {ok, ok, no, ok}, false, false, false},
    };
    Maintenance().ConverterDownloadPage = "https://converter.example/Varnoc/publish.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed again for each row, because the number of launches is checked per row.
        vcl::LaunchRecorder& launched = vcl::InstallLaunchRecorder();
        std::string clipboard;
        int ends = 0;
        int finds = 0;
        // The hooks set here hold references to this row's variables, so they are valid only while
        // the row runs. The next row puts its own in their place.
        ClosingHooks().SetClipboardText = [&clipboard](const std::string& text) { clipboard = text; };
        ClosingHooks().FindLogbookConverter = [&finds, &c] {
            ++finds;
            return c.present;
        };
        EndProgramHook() = [&ends] { ++ends; };
        // All flags are cleared first, then exactly one of the two is true.
        shared::State().WindowsVersionFlags = {};
        shared::State().WindowsVersionFlags.OnWindows10 = c.windows10;
        shared::State().WindowsVersionFlags.OnWindows7 = !c.windows10;
        int asked = 0;
        // One step answers every box: it puts itself back for the next one (the last is used up below).
        std::function<int(vcl::ModalRequest&)> step = [&](vcl::ModalRequest& r) {
            // This text comes from the test itself. Returning without queueing the step again
            // leaves nothing behind for the next row.
            if (r.text == "end")
                return static_cast<int>(vcl::mrOk);
            // Queued before the answer is returned, so that the next box finds a step waiting. The
            // std::function has a named type because a lambda declared with auto could not refer
            // to itself.
            vcl::modal::Script(step);
            // rfind with position 0 tests for a prefix. Boxes starting with these texts are
            // notices: they get OK and do not use up an answer from the row.
            if (r.text.rfind("Il programma convertitore", 0) == 0 || r.text.rfind("Se la pagina", 0) == 0 ||
                r.text.rfind("Il programma può essere rimosso", 0) == 0)
                return static_cast<int>(vcl::mrOk);
            // A question too many is reported with its text, then answered with Cancel so that the
            // command can finish without reading past the end of the answers.
            EXPECT_LT(static_cast<std::size_t>(asked), c.answers.size()) << r.text;
            return asked < static_cast<int>(c.answers.size()) ? c.answers[static_cast<std::size_t>(asked++)]
                                                              : static_cast<int>(vcl::mrCancel);
        };
        vcl::modal::Script(step);
        EXPECT_EQ(InstallConverter(), c.ends);
        EXPECT_EQ(asked, static_cast<int>(c.answers.size()));
        // The search runs once in every row, even when the first question is cancelled, and its
        // result is stored in the flag checked next.
        EXPECT_EQ(finds, 1);
        EXPECT_EQ(shared::State().OptionFlags.ConverterProgramReady, c.present);
        EXPECT_EQ(launched.calls.size(), c.page ? 1u : 0u);
        if (c.page) {
            EXPECT_EQ(launched.calls[0].target, "https://converter.example/Varnoc/publish.htm");
        }
        EXPECT_EQ(clipboard, c.clipboard ? "https://converter.example/Varnoc/publish.htm" : "");
        EXPECT_EQ(ends, c.ends ? 1 : 0);
        const std::vector<std::string> boxes = Boxes();
        const bool told = std::any_of(boxes.begin(), boxes.end(), [](const std::string& b) {
            return b.find("(Questo indirizzo è stato copiato negli appunti).") != std::string::npos;
        });
        // The sentence about the copied address must appear exactly when the clipboard was filled,
        // so the user is not told of a copy that did not happen.
        EXPECT_EQ(told, c.clipboard);
        // Uses up the step still queued after the last real box; the record is then cleared so
        // that "end" is not counted with the next row.
        vcl::ShowMessage("end");
        vcl::modal::ClearRecords();
    }

    // Without the setting no page opens: the user is told the address is not set.
    Maintenance().ConverterDownloadPage.clear();
    vcl::LaunchRecorder& launched = vcl::InstallLaunchRecorder();
    // Replaces the loop's hook, which refers to variables of a finished row.
    ClosingHooks().FindLogbookConverter = [] { return false; };
    for (int i = 0; i < 4; ++i)  // the three questions, then the notice
        vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(InstallConverter());
    EXPECT_TRUE(launched.calls.empty());
    const std::vector<std::string> boxes = Boxes();
    // Guards back(), which is undefined on an empty vector. The notice must be the last box, with
    // no launch recorded and the program not ended.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              "L'indirizzo della pagina internet da cui scaricare il programma \"Varnoc\" non è impostato nelle "
              "impostazioni del programma.");
}

}  // namespace
