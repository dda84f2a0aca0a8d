#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "research/MaintenanceCommands.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace research;

namespace {

class SessionMaintenance : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        program = Scratch("shipped") + "/";
        std::filesystem::create_directories(program);
        Paths().ProgramFolder = program;
        Paths().DiveSiteListFile = Paths().DataFolder + "/Elenco dei punti.txt";
        Paths().StandardSiteListFile = Paths().DataFolder + "/Elenco dei punti standard.txt";
        Paths().ProgramStandardSiteListFile = program + "Elenco dei punti standard.txt";
        vcl::modal::ClearRecords();
    }
    static void Write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(vcl::WriteFileAtomic(path, text)) << path;
    }
    // The texts of the boxes shown since the last call.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const vcl::ModalRecord& r : vcl::modal::Records())
            texts.push_back(r.text);
        vcl::modal::ClearRecords();
        return texts;
    }

    std::string program;
};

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
        if (c.deleted)
            vcl::modal::Answer(vcl::mrOk);
        EXPECT_EQ(AskRestoreStandardDivePoints(), c.deleted);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        EXPECT_EQ(vcl::FileExists(p.DiveSiteListFile), c.saved && !c.deleted);
        const std::vector<std::string> boxes = Boxes();
        ASSERT_EQ(boxes.size(), c.answers.size() + (c.deleted ? 1 : 0));
        EXPECT_EQ(boxes.front(),
                  "Vuoi ripristinare l'elenco originale dei punti d'immersione standard preregistrati fornito assieme "
                  "al programma?");
        if (c.deleted)
            EXPECT_EQ(boxes.back(), kSitesNotice);
        // The standard lists are never touched.
        EXPECT_EQ(vcl::FileExists(p.ProgramStandardSiteListFile), c.programStandard);
        EXPECT_EQ(vcl::FileExists(p.StandardSiteListFile), c.dataStandard);
    }
}

TEST_F(SessionMaintenance, OrganismListIsCopiedFromTheProgramFolder) {
    const std::string archive = Scratch("surveys") + "/Cartella organismi/Organism.xml";
    std::filesystem::create_directories(std::filesystem::path(archive).parent_path());
    Write(archive, "<old/>");

    // No shipped list: the notice names it and nothing changes.
    vcl::modal::Answer(vcl::mrOk);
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
    ASSERT_TRUE(vcl::ReadFileBytes(archive, text));
    EXPECT_EQ(text, "<old/>");
    Boxes();

    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    EXPECT_TRUE(UpdateOrganismList(archive));
    ASSERT_TRUE(vcl::ReadFileBytes(archive, text));
    EXPECT_EQ(text, "<new/>");
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2], "L'elenco degli organismi di flora e fauna è stato aggiornato.");
}

}  // namespace
