// The researcher folders and the disposal of a dive's surveys with a diver's working files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyFolders.h"
#include "observations/SurveyXml.h"
#include "research/diver/DiverDeletion.h"
#include "support/fixture.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace observations;

namespace {

// Checks the folder and file names given to a researcher, and what happens to a dive's surveys
// when its form is deleted. Dive builds the starting point: a form, the researcher's folder, the
// survey file names, an empty list and one stored survey per instant. DeleteResearcherSurveys then
// works from the form's path, and SessionClosing decides whether the surveys are exported to XML
// and their photos gathered before removal, or just deleted. The survey window, the disposal state
// and its hooks are shared, so SetUp resets or fills them and TearDown takes the hook away.
class SurveyFolders : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        // Without this flag CreateResearcherFolder makes no folder, and the tests that store
        // surveys would have nowhere to put them.
        shared::State().OptionFlags.SurveyFeature = true;
        SurveyWindowState& w = SurveyWindow();
        w = SurveyWindowState{};
        w.SurveysFolder = Scratch("Cartella rilevamenti");
        ASSERT_TRUE(vcl::ForceDirectories(w.SurveysFolder));
        w.SurveySessionTextFile = w.SurveysFolder + "/Survey.txt";
        w.SurveySessionXmlFile = w.SurveysFolder + "/Survey.xml";
        shared::State().ProgramPaths.ResearcherListFile = w.SurveysFolder + "/Elenco dei ricercatori.txt";
        w.DiveDuration = "00:45:00";
        w.DiveDate = "2008-07-15";
        w.DiveStartTime = "10:30";
        w.SurveyContext[6] = "INTERNET";
        diverFolder = Scratch("Rossi Mario");
        ASSERT_TRUE(vcl::ForceDirectories(diverFolder));
        research::Disposal() = research::DiverDisposalState{};
        // The closing slash matters: archive paths are formed by appending the file name directly
        // to this folder.
        research::Disposal().SessionArchiveFolder = Scratch("Destinazione") + "/";
        ASSERT_TRUE(vcl::ForceDirectories(research::Disposal().SessionArchiveFolder));
        // The hook keeps the source path it is handed and drops the other arguments, so the tests
        // can compare which photos were filed and in what order.
        research::DisposalHooks().AddFileToCabinet = [this](const std::string&, const std::string& file,
                                                            const std::string&, int) { cabinet.push_back(file); };
    }
    // The hook holds a pointer to this fixture. It has to go before the fixture does, or a later
    // disposal would call into a destroyed object.
    void TearDown() override {
        research::DisposalHooks() = research::DiverDisposalHooks{};
        PelagorTest::TearDown();
    }
    // A dive form of the diver, its survey files named and one survey stored at each instant with these photos.
    std::string Dive(const std::string& stamp, const std::vector<std::string>& instants, const std::string& photos) {
        const std::string form = diverFolder + "/" + stamp + ".txt";
        WriteText(form, "");
        CreateResearcherFolder("Rossi Mario");
        NameSurveyFiles(form, "Rossi Mario");
        WriteText(SurveyWindow().ResearcherSurveyList, "");
        for (const std::string& instant : instants) {
            // A new record takes its depth from this box, so it is filled again before each survey
            // whatever the previous one left there.
            SurveyWindow().Controls.DepthBox = "12 mt";
            Rilevamento r(SurveyWindow().SurveyFileBase, instant);
            r.Value[kSurveyPhotos] = photos;
            r.Save();
        }
        return form;
    }
    std::string Photo(const std::string& folder, const std::string& name) {
        vcl::ForceDirectories(Scratch(folder));
        const std::string path = Scratch(folder + "/" + name);
        WriteText(path, "jpg");
        return path;
    }
    std::string diverFolder;
    std::vector<std::string> cabinet;
};

TEST_F(SurveyFolders, DiverKeysBecomeSafeNameComponents) {
    // Slash, backslash and colon become '_', and so does a leading dot; later dots stay. Thus
    // "../../etc" first turns into ".._.._etc" and then into "_._.._etc", which can no longer
    // climb out of a folder. An empty key stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Rossi Mario 1970-01-01", "Rossi Mario 1970-01-01"},
        {"../../etc", "_._.._etc"},
        {"a/b\\c:d", "a_b_c_d"},
        {".hidden", "_hidden"},
        {"", ""},
    };
    for (const auto& [key, safe] : cases)
        EXPECT_EQ(SafeNameComponent(key), safe) << key;
    // The form supplies just its file name; its folder /x/Rossi plays no part. The list and index
    // names are that file name behind a fixed prefix.
    NameSurveyFiles("/x/Rossi/2015-07-04 10-30-00.txt", "../Bianchi");
    const SurveyWindowState& w = SurveyWindow();
    EXPECT_EQ(w.SurveyFileBase, w.SurveysFolder + "/_._Bianchi/2015-07-04 10-30-00.txt");
    EXPECT_EQ(w.ResearcherSurveyList,
              w.SurveysFolder + "/_._Bianchi/Elenco dei files di rilevamento 2015-07-04 10-30-00.txt");
    EXPECT_EQ(w.SurveyIndexFile,
              w.SurveysFolder + "/_._Bianchi/Indice dei files di rilevamento 2015-07-04 10-30-00.txt");
}

TEST_F(SurveyFolders, ResearcherFolderIsMadeAndListedOnce) {
    const std::string& list = shared::State().ProgramPaths.ResearcherListFile;
    CreateResearcherFolder("Rossi Mario");
    // The repeated call must leave a single line in the list, which the comparison of the whole
    // file below proves.
    CreateResearcherFolder("Rossi Mario");
    EXPECT_TRUE(vcl::DirectoryExists(SurveyWindow().SurveysFolder + "/Rossi Mario"));
    EXPECT_EQ(ReadText(list), SurveyWindow().SurveysFolder + "/Rossi Mario\r\n");
    shared::State().OptionFlags.SurveyFeature = false;
    CreateResearcherFolder("Bianchi Luca");
    EXPECT_FALSE(vcl::DirectoryExists(SurveyWindow().SurveysFolder + "/Bianchi Luca"));
}

TEST_F(SurveyFolders, ClosingExportsGathersAndRemovesEverySurvey) {
    // Two photos share a file name in different folders, which forces the archive to find distinct
    // names. The missing one is listed in the surveys but has no file.
    const std::string a = Photo("foto1", "IMG_01.jpg");
    const std::string b = Photo("foto2", "IMG_01.jpg");
    const std::string missing = Scratch("foto1/assente.jpg");
    const std::string first = Dive("2008-07-15 10-30-00", {"00:10:00", "00:20:00"}, a + "|" + missing + "|");
    const std::string second = Dive("2008-07-16 09-00-00", {"00:05:00"}, b + "|");
    OpenSurveySessionXml();
    SurveyWindow().SessionClosing = true;
    // The window names the second dive by now, so the files to delete must come from the form
    // passed in.
    DeleteResearcherSurveys(first, "Rossi Mario");
    // The other dive's surveys keep the folder.
    EXPECT_TRUE(vcl::DirectoryExists(SurveyWindow().SurveysFolder + "/Rossi Mario"));
    EXPECT_FALSE(SurveyWindow().ResearcherFolderDeleted);
    DeleteResearcherSurveys(second, "Rossi Mario");
    EXPECT_FALSE(vcl::DirectoryExists(SurveyWindow().SurveysFolder + "/Rossi Mario"));
    EXPECT_TRUE(SurveyWindow().ResearcherFolderDeleted);
    // No folder comes back during the closing.
    CreateResearcherFolder("Rossi Mario");
    EXPECT_FALSE(vcl::DirectoryExists(SurveyWindow().SurveysFolder + "/Rossi Mario"));

    const std::vector<std::string>& xml = SurveyWindow().XmlBuffer;
    // The first dive has two surveys and the second has one, which makes three elements.
    EXPECT_EQ(std::count(xml.begin(), xml.end(), "<Rilevamenti>"), 3);
    // Each copy under a name of its own; only copied files are listed.
    const std::string dest = research::Disposal().SessionArchiveFolder;
    EXPECT_TRUE(vcl::FileExists(dest + "IMG_01.jpg"));
    // The first copy keeps its plain name. When that name is taken, the survey's instant is put in
    // front: the same photo at 00:20:00 becomes "00-20-00 IMG_01.jpg", and the other dive's photo
    // gets "00-05-00".
    EXPECT_TRUE(vcl::FileExists(dest + "00-20-00 IMG_01.jpg"));
    EXPECT_TRUE(vcl::FileExists(dest + "00-05-00 IMG_01.jpg"));
    EXPECT_NE(std::find(xml.begin(), xml.end(), "<FotoVideo>IMG_01.jpg</FotoVideo>"), xml.end());
    EXPECT_NE(std::find(xml.begin(), xml.end(), "<FotoVideo>00-05-00 IMG_01.jpg</FotoVideo>"), xml.end());
    // Photo a is filed twice because both surveys of the first dive list it; the missing file is
    // not filed at all.
    EXPECT_EQ(cabinet, (std::vector<std::string>{a, a, b}));

    // Closing the session XML clears the flag that blocked CreateResearcherFolder, so the folder
    // can be made again.
    CloseSurveySessionXml("");
    EXPECT_FALSE(SurveyWindow().ResearcherFolderDeleted);
    CreateResearcherFolder("Rossi Mario");
    EXPECT_TRUE(vcl::DirectoryExists(SurveyWindow().SurveysFolder + "/Rossi Mario"));
}

TEST_F(SurveyFolders, PlainDeletionOnlyDeletes) {
    const std::string a = Photo("foto1", "IMG_01.jpg");
    const std::string form = Dive("2008-07-15 10-30-00", {"00:10:00"}, a + "|");
    const SurveyWindowState& w = SurveyWindow();
    // Copied rather than referenced, so the check after the deletion does not depend on what the
    // window then holds.
    const std::string survey = w.ResearcherSurveyList;
    DeleteResearcherSurveys(form, "Rossi Mario");
    EXPECT_FALSE(vcl::FileExists(survey));
    EXPECT_TRUE(w.XmlBuffer.empty());
    EXPECT_TRUE(cabinet.empty());
    EXPECT_FALSE(vcl::DirectoryExists(w.SurveysFolder + "/Rossi Mario"));
    // The flag marks a folder removed during a session's closing; here the folder goes but the
    // flag stays down.
    EXPECT_FALSE(w.ResearcherFolderDeleted);
    EXPECT_TRUE(vcl::FileExists(a));
}

// The survey list names what it deletes: a listed file outside the researcher's folder is left alone.
TEST_F(SurveyFolders, RemovalDeletesNothingOutsideTheResearchersFolder) {
    const std::string form = Dive("2008-07-15 10-30-00", {"00:10:00"}, "");
    const SurveyWindowState& w = SurveyWindow();
    const std::string own = ReadText(w.ResearcherSurveyList);
    const std::string outside = Scratch("altrove") + "/2008-07-15 10-30-00 00-20-00.txt";
    const std::string other = w.SurveysFolder + "/Bianchi Anna/2008-07-15 10-30-00 00-30-00.txt";
    // This path starts with the researcher's own folder yet leads to Bianchi Anna's file through
    // "..", so comparing the beginning of the path is not enough. All three foreign names carry
    // this dive's stamp, so the name does not tell them apart either.
    const std::string climbing = w.SurveysFolder + "/Rossi Mario/../Bianchi Anna/2008-07-15 10-30-00 00-30-00.txt";
    vcl::ForceDirectories(Scratch("altrove"));
    vcl::ForceDirectories(w.SurveysFolder + "/Bianchi Anna");
    WriteText(outside, "\"12 mt\"");
    WriteText(other, "\"12 mt\"");
    WriteText(w.ResearcherSurveyList, own + outside + "\r\n" + other + "\r\n" + climbing + "\r\n");
    DeleteResearcherSurveys(form, "Rossi Mario");
    EXPECT_TRUE(vcl::FileExists(outside));
    EXPECT_TRUE(vcl::FileExists(other));
    // The foreign lines must not stop the rest: the list and the researcher's folder still go.
    EXPECT_FALSE(vcl::FileExists(w.ResearcherSurveyList));
    EXPECT_FALSE(vcl::DirectoryExists(w.SurveysFolder + "/Rossi Mario"));
}

TEST_F(SurveyFolders, PhotoListIsCutBetweenEntries) {
    // Twelve names of at least 26 characters, each with its '|', make over 320 characters even
    // without their folders, well past the limit of 150.
    std::string photos;
    for (int i = 0; i < 12; ++i)
        photos += Photo("foto", "Fotografia_subacquea_" + std::to_string(i) + ".jpg") + "|";
    const std::string form = Dive("2008-07-15 10-30-00", {"00:10:00"}, photos);
    (void)form;
    Rilevamento r(SurveyWindow().SurveyFileBase, "00-10-00", SurveyOpening::ReadOnly);
    SurveyWindow().SessionClosing = true;
    CollectMediaFiles(r);
    const std::string& list = r.Value[kSurveyPhotos];
    EXPECT_LE(list.size(), 150u);
    ASSERT_FALSE(list.empty());
    // A closing '|' shows that the cut fell after a whole entry and not inside a file name.
    EXPECT_EQ(list.back(), '|');
    // Read again from disk, which proves that CollectMediaFiles stored the shortened list and did
    // not just change the record in memory.
    EXPECT_EQ(Rilevamento(SurveyWindow().SurveyFileBase, "00-10-00", SurveyOpening::ReadOnly).Value[kSurveyPhotos],
              list);
}

}  // namespace
