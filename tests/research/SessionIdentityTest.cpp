/*
 * Runs two changes of a session's identity against scripted message boxes: renaming the research
 * event, and requesting a new base code or operator name. A rename passes from a question to a
 * name dialog and ends with the name stored, refused or deleted; storing and deleting also call
 * the quit hook. The base request passes from a question to a writer supplied by the caller.
 * Answers are queued before the call that uses them up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/Introduction.h"
#include "common/SharedState.h"
#include "research/session/SessionIdentity.h"
#include "research/windows/SubForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;
using namespace research;

namespace {

const char* const kClosing =
    "Il programma verrà ora chiuso automaticamente.\n\nOccorrerà poi riavviarlo per utilizzare il nuovo nome.";

class EventRename : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        Paths().ResearchEventFile = Paths().DataFolder + "/Evento di ricerca.txt";
        // Rename queues only two steps, so the closing or refusal box that follows arrives without
        // one and ends in this empty handler; LastBox still finds its text in the records.
        vcl::modal::SetUnexpectedHandler([](const vcl::ModalRequest&) {});
        vcl::Application().CreateForm(SubForm);
        vcl::Application().CreateForm(IntroductionForm);
        // Counts requests to quit in place of ending the program. The lambda holds the fixture's
        // pointer, so TearDown clears the hook first.
        QuitProgramHook() = [this] { ++quits; };
        vcl::modal::ClearRecords();
    }
    void TearDown() override {
        QuitProgramHook() = nullptr;
        delete IntroductionForm;
        IntroductionForm = nullptr;
        delete SubForm;
        SubForm = nullptr;
        ResearchTest::TearDown();
    }
    // OK to the question, then `name` typed over the present one.
    void Rename(const std::string& name) {
        vcl::modal::Answer(vcl::mrOk);
        vcl::modal::Script([this, name](vcl::ModalRequest&) {
            // Read before the new name overwrites it, so this is what the dialog offered by
            // itself.
            proposed = IntroductionForm->Edit.Text();
            IntroductionForm->Edit.SetText(name);
            return static_cast<int>(vcl::mrOk);
        });
        SubForm->Modificadelleventodiricerca1Click(SubForm);
    }
    static std::string Read(const std::string& path) {
        std::string text;
        return vcl::ReadFileBytes(path, text) ? text : "<none>";
    }
    std::string LastBox() const {
        return vcl::modal::Records().empty() ? std::string() : vcl::modal::Records().back().text;
    }
    int quits = 0;
    std::string proposed;
};

TEST_F(EventRename, StoredRefusedAndDeleted) {
    ASSERT_TRUE(vcl::WriteFileAtomic(Paths().ResearchEventFile, "VECCHIO\r\n"));
    Rename("NUOVO EVENTO");
    EXPECT_EQ(proposed, "VECCHIO");
    EXPECT_EQ(Read(Paths().ResearchEventFile), "NUOVO EVENTO\r\n");
    EXPECT_EQ(Paths().ResearchEventName, "NUOVO EVENTO");
    EXPECT_EQ(LastBox(), kClosing);
    EXPECT_EQ(quits, 1);

    // A refused character: nothing stored, the program goes on.
    Rename("EVENTO-2");
    EXPECT_EQ(Read(Paths().ResearchEventFile), "NUOVO EVENTO\r\n");
    EXPECT_EQ(LastBox(), "Attribuisci a questo evento un nome diverso.");
    EXPECT_EQ(quits, 1);

    // An emptied name deletes the file and ends the program.
    Rename("");
    EXPECT_FALSE(vcl::FileExists(Paths().ResearchEventFile));
    EXPECT_EQ(LastBox(), kClosing);
    EXPECT_EQ(quits, 2);

    // Cancel at the question: nothing happens.
    vcl::modal::Answer(vcl::mrCancel);
    SubForm->Modificadelleventodiricerca1Click(SubForm);
    EXPECT_EQ(quits, 2);
    // No pending step means the question was shown and took the Cancel; the unchanged quit count
    // alone would also hold if no box had appeared.
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
}

}  // namespace

namespace {

class BaseOperatorChange : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        Paths().LastClosedSessionReport = Paths().DataFolder + "/Ultima sessione chiusa.rtf";
        // The flag is shared state, so each test starts with it off whatever an earlier one left.
        shared::State().OptionFlags.KelProgrammeMode = false;
        vcl::modal::ClearRecords();
    }
    std::vector<std::string> written;
    // Notes the path and reports success without creating a file, so an empty list means the
    // writer was not called.
    std::function<bool(const std::string&)> Writer() {
        return [this](const std::string& path) {
            written.push_back(path);
            return true;
        };
    }
};

TEST_F(BaseOperatorChange, AskedThenTheEmptyRequestIsWritten) {
    vcl::modal::Answer(vcl::mrCancel);
    EXPECT_FALSE(RequestBaseOperatorChange(Writer()));
    EXPECT_TRUE(written.empty());

    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(RequestBaseOperatorChange(Writer()));
    EXPECT_EQ(written, (std::vector<std::string>{Paths().LastClosedSessionReport}));
    // Only the first 60 characters are compared; the wording after them can change without failing
    // here.
    EXPECT_EQ(vcl::modal::Records().back().text.substr(0, 60),
              std::string("Vuoi veramente modificare il codice della base di raccolta dei dati oppure il nome "
                          "dell'operatore che raccoglie i dati?\n\n")
                  .substr(0, 60));
}

TEST_F(BaseOperatorChange, RefusedInTheKelProgramme) {
    shared::State().OptionFlags.KelProgrammeMode = true;
    // The OK shows that agreeing does not help: with the flag set, the call returns false and the
    // writer stays unused.
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_FALSE(RequestBaseOperatorChange(Writer()));
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(vcl::modal::Records().back().text,
              "Nella versione specifica per il KEL non è possibile modificare il codice della base.");
}

}  // namespace
