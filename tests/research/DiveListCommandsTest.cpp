// The dive list's commands and companion windows: the template rewrite, the survey time of a survey list, the DL7
// profile of a dive, and, on page 4 built offscreen for a stored diver, the popup's states, the deletion of a dive
// with its files, the profile button, the surveys command and the template box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DivePageFixture.h"
#include "DiverKeys.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "import/roads/ImportFrame.h"
#include "import/roads/ImportState.h"
#include "research/diver/DiverPages.h"
#include "research/diver/Subacqueo.h"
#include "research/forms/DiveListCommands.h"
#include "research/forms/DivePageState.h"
#include "research/forms/ModuloGiorno.h"
#include "research/forms/ModuloImmersione.h"
#include "research/records/ResearchState.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "support/fixture.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace research;

namespace {

// Only the text between the first "(" and the first ")]" is exchanged, and the brackets stay.
// Without ")]", or with the "(" after it, the comment is returned unchanged.
TEST(DiveListCommands, TheTemplateNameGoesBetweenTheFirstBracketAndTheFirstClosingPair) {
    const struct {
        const char* comment;
        const char* result;
    } cases[] = {
        {"Profilo (Dive Old)] ok", "Profilo (Dive Free)] ok"},
        {"Profilo (Dive Old) ok", "Profilo (Dive Old) ok"},        // no ")]"
        {"Profilo )] poi (Dive Old", "Profilo )] poi (Dive Old"},  // its "(" after the ")]"
        {"Profilo Dive Old)] ok", "Dive Free)] ok"},               // no "(": everything before ")]"
        {"", ""},
        {"()]", "(Dive Free)]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommentWithTemplate(c.comment, "Dive Free"), c.result) << c.comment;
    // The "no template" entry is recognised in three languages and maps to the free dive file.
    // Other names get "Dive " in front and ".gfs" behind, while an empty choice gives no file at
    // all.
    EXPECT_EQ(TemplateFileForChoice("Nessuno"), "Dive Free.gfs");
    EXPECT_EQ(TemplateFileForChoice("Nothing"), "Dive Free.gfs");
    EXPECT_EQ(TemplateFileForChoice("Aucun"), "Dive Free.gfs");
    EXPECT_EQ(TemplateFileForChoice("Sorvel02011"), "Dive Sorvel02011.gfs");
    EXPECT_EQ(TemplateFileForChoice(""), "");
}

// The survey time of a survey file name "... HH-MM-SS.txt" is hours, minutes and seconds in that order.
TEST(DiveListCommands, TheSurveyTimeComesFromTheFirstSurveyInOrder) {
    // Order means sorted order and not list position: 00-05-10 stands second in the list but sorts
    // before 00-12-30, so it supplies the time.
    EXPECT_EQ(SurveyTimeOfList({"/r/2016-02-01 10-25-00 00-12-30.txt", "/r/2016-02-01 10-25-00 00-05-10.txt"}),
              "00:05:10");
    // The extension is matched without regard to case. Below, an empty list, a name too short to
    // hold a time and a file that is not .txt each give an empty string.
    EXPECT_EQ(SurveyTimeOfList({"/r/x 01-02-03.TXT"}), "01:02:03");
    EXPECT_EQ(SurveyTimeOfList({}), "");
    EXPECT_EQ(SurveyTimeOfList({"a.txt"}), "");
    EXPECT_EQ(SurveyTimeOfList({"/r/2016-02-01 10-25-00 00-05-10.bak"}), "");
}

TEST(DiveListCommands, TheLastExistingDl7FileNamingTheDiveShowsIt) {
    const std::vector<std::string> list{"/d/2016-02-01 10-25-00 a.zxl", "/d/other.zxl", "/d/2016-02-01 10-25-00 b.zxl",
                                        "/d/2016-02-01 10-25-00 gone.zxl"};
    // Existence is passed in as a function, so no files are needed. The "gone" entry is the last
    // one naming the dive but counts as missing, so the search settles on "b", which comes after
    // "a".
    const auto exists = [](const std::string& p) { return p.find("gone") == std::string::npos; };
    EXPECT_EQ(Dl7FileOfDive(list, "2016-02-01 10-25-00", exists), "/d/2016-02-01 10-25-00 b.zxl");
    // A dive that no entry names, or an empty list, gives an empty result that tests false, so
    // callers have to check it before using the path.
    EXPECT_FALSE(Dl7FileOfDive(list, "2016-02-02 09-00-00", exists));
    EXPECT_FALSE(Dl7FileOfDive({}, "2016-02-01 10-25-00", exists));
    EXPECT_EQ(DiveNameOfForm("/d/ALFA/2016-02-01 10-25-00.txt"), "2016-02-01 10-25-00");
}

// Builds the dialog over scratch folders and replaces the survey window's two hooks, so that the
// tests can see which files were asked for and with which values the surveys would open.
class DiveListPageTest : public DivePageFixture {
protected:
    void MoreFolders(shared::ProgramPaths& p) override {
        p.UserProgramFolder = Scratch("dives");
        p.PrintFolder = Scratch("print");
        p.TempListFile = Scratch("print/Elenco files temporanei.txt");
        // The folders are created up front because the tests write templates, profiles and survey
        // files straight into them.
        for (const char* f : {"dives", "print", "surveys/ALFA"})
            vcl::ForceDirectories(Scratch(f));
    }
    void SetUp() override {
        DivePageFixture::SetUp();
        // Consent is granted by default, since the surveys command opens nothing without it; the
        // surveys test withdraws it at its end.
        State().Diver.CurrentDiverConsent = true;
        // The survey window's preparation names the dive's survey files in the researcher's folder.
        researcher = Scratch("surveys/ALFA");
        // The dive name comes from the DiveFormFile slot and not from the argument, so the
        // returned paths are right only when the slot already points at the selected dive. The
        // argument is kept for the deletion test to inspect.
        DiveCompanions().PrepareSurveyFiles = [this](const std::string& linked) {
            preparedLinked = linked;
            const std::string dive = DiveNameOfForm(shared::State().CurrentFileSlots.DiveFormFile);
            return DiveSurveyFiles{researcher + "/Elenco dei files di rilevamento " + dive + ".txt",
                                   researcher + "/Indice dei files di rilevamento " + dive + ".txt", researcher};
        };
        // Records each opening by value instead of showing a window, so the tests can examine them
        // after the command has returned.
        DiveCompanions().OpenSurveys = [this](const DiveSurveyOpening& o) { opened.push_back(o); };
        // The dialog is made last, when the consent and the hooks are already in place.
        MakeDialog();
    }

    void TearDown() override {
        // The dialog goes first, while the hooks and shared state it may use are still there. The
        // hooks capture this fixture and are global, so they must be reset before the fixture is
        // gone; pending import requests would likewise leak into the next test.
        dialog.reset();
        DiveCompanions() = DiveCompanionHooks();
        imports::State().Requests = imports::ImportRequests();
        DivePageFixture::TearDown();
    }

    // A complete dive form of the diver, carried out or not, with its data block.
    void WriteForm(const std::string& name, bool validated) {
        ModuloImmersione f;
        f.SetFormFile(folder + "/" + name + ".txt");
        // The values agree with each other: 10:25 to 11:05 is the "00:40" in field 7. The leading
        // blanks in " 12,5" and " 50" belong to the stored text, and the surveys test expects "
        // 12,5" back unchanged.
        const std::pair<int, const char*> filled[] = {{4, "01:30"},     {5, "10:25"},
                                                      {6, "11:05"},     {7, "00:40"},
                                                      {9, " 12,5"},     {10, "00:35"},
                                                      {11, "24,50"},    {12, "18,00"},
                                                      {13, "200"},      {14, " 50"},
                                                      {15, "15"},       {16, "20,00"},
                                                      {17, "Aria"},     {21, "44,35"},
                                                      {22, "9,15"},     {30, "Umida"},
                                                      {31, "8 kg"},     {32, "Normale"},
                                                      {33, "Bombola"},  {34, "3/10 mt"},
                                                      {35, "Nessuna"},  {60, "Leggero"},
                                                      {61, "Adeguata"}, {62, "Standard"},
                                                      {63, "Nessuno"},  {64, "Profilo (Dive Old)] ok"}};
        for (const auto& [n, v] : filled)
            f.values[n] = v;
        // The date is the first ten characters of the form name, so "2016-02-01 10-25-00" gives
        // "2016-02-01". Names passed in have to start with a date in this form.
        f.values[1] = name.substr(0, 10);
        if (validated)
            f.values[0] = "X";
        f.DiveDataBlock[69] = "+0100";
        // The block is filled directly, so the changed flag is set by hand before saving. Form and
        // data block are two separate files, and both are written here.
        f.DataBlockChanged = true;
        f.Save();
        f.SaveDataBlock();
    }

    // The diver's dives: listed, those carried out, and the counts of his data block.
    void Dives(const std::vector<std::string>& listed, const std::vector<std::string>& done) {
        std::string text, doneText;
        for (const std::string& n : listed)
            text += n + "\r\n";
        for (const std::string& n : done)
            doneText += n + "\r\n";
        // The new object supplies the diver's list paths. The lists and the counts in entries 1
        // and 2 are written together so that they agree, since the page works with both.
        Subacqueo d;
        WriteText(d.PlannedDivesListFile, text);
        WriteText(d.DoneDivesListFile, doneText);
        d.DataBlock[1] = std::to_string(listed.size());
        d.DataBlock[2] = std::to_string(done.size());
        d.Changed = true;
        d.Save();
    }

    // A missing file gives an empty vector, the same as an empty file; tests that care about the
    // difference check FileExists as well.
    std::vector<std::string> Lines(const std::string& path) {
        vcl::TStringList l;
        if (vcl::FileExists(path))
            l.LoadFromFile(path);
        return l.Lines();
    }

    // The class keyword makes the name resolve to the type even where a function or variable of
    // the same name would hide it.
    class research::DivePage& Page() {
        return dialog->Dive;
    }

    // Takes the steps of entering the page by hand. Page indexes start at 0, so 3 is the fourth
    // page. The reset and the clearing of remembered answers come before the loading, so the list
    // starts without values from an earlier visit.
    void EnterPage4() {
        dialog->ShowTabsExceptPage1();
        dialog->PageControl1.SetActivePageIndex(3);
        dialog->PageHooks.ResetDiveAndDayPages();
        dialog->PageHooks.ClearPreviousDiveFormValues();
        dialog->PageHooks.LoadDiveList();
    }

    // Setting the index in code does not raise the click event, so the handler is called
    // explicitly; without it the page would not load the selected dive's form.
    void Select(int index) {
        Page().CheckListBoxImmPers.SetItemIndex(index);
        Page().CheckListBoxImmPersClick(nullptr);
    }

    std::string researcher, preparedLinked;
    std::vector<DiveSurveyOpening> opened;
};

TEST_F(DiveListPageTest, ThePopupOffersDeleteProfileAndDopplerOnlyForAValidatedDive) {
    WriteForm(kDive1, true);
    WriteForm(kDive2, false);
    Dives({kDive1, kDive2}, {kDive1});
    EnterPage4();
    class research::DivePage& p = Page();
    EXPECT_EQ(p.PopupMenuPelagor.Items().Item(0), &p.Eliminaimmersione1);
    EXPECT_EQ(p.PopupMenuPelagor.Items().Item(3), &p.ConvalidaTuttePelagor1);
    // Index 1 is the second dive, which is not validated, so all three commands must be disabled.
    Select(1);
    p.PopupMenuPelagorPopup(nullptr);
    EXPECT_FALSE(p.Eliminaimmersione1.Enabled());
    EXPECT_FALSE(p.Mostrailprofilo1.Enabled());
    EXPECT_FALSE(p.Doppler.Enabled());
    // Validated, but no DL7 file of the diver shows it: no profile to show.
    Select(0);
    p.PopupMenuPelagorPopup(nullptr);
    EXPECT_TRUE(p.Eliminaimmersione1.Enabled());
    EXPECT_TRUE(p.Doppler.Enabled());
    EXPECT_FALSE(p.Mostrailprofilo1.Enabled());
    // The DL7 file is tied to the dive by having the dive's name in its own file name; its
    // contents play no part in the menu's state.
    const std::string dl7 = folder + "/" + kDive1 + " ALFA.zxl";
    WriteText(dl7, "ZDH|\r\n");
    Subacqueo diver;
    // The list starts with a file that does not exist, to show that such an entry is passed over
    // and the search goes on to the real one.
    WriteText(diver.Dl7FilesListFile, folder + "/missing.zxl\r\n" + dl7 + "\r\n");
    p.PopupMenuPelagorPopup(nullptr);
    EXPECT_TRUE(p.Mostrailprofilo1.Enabled());
    // An empty profile in the diver's folder cannot be shown.
    WriteText(folder + "/" + kDive1 + ".gfs", "");
    // The DL7 file is still listed, yet the item is disabled: an empty .gfs of the dive overrides
    // it.
    p.PopupMenuPelagorPopup(nullptr);
    EXPECT_FALSE(p.Mostrailprofilo1.Enabled());
}

TEST_F(DiveListPageTest, TheProfileButtonAsksTheMainTimerForTheDiveDl7Profile) {
    WriteForm(kDive1, true);
    Dives({kDive1}, {kDive1});
    EnterPage4();
    const std::string dl7 = folder + "/" + kDive1 + " ALFA.zxl";
    WriteText(dl7, "ZDH|\r\n");
    Subacqueo diver;
    WriteText(diver.Dl7FilesListFile, dl7 + "\r\n");
    Select(0);
    // The click shows no profile itself. It leaves two flags in the import requests and the dive's
    // form in the shared slot for the main timer to pick up.
    Page().Mostrailprofilo1Click(nullptr);
    EXPECT_TRUE(imports::State().Requests.ShowDl7ProfileRequested);
    EXPECT_TRUE(imports::State().Requests.PlaceDl7BesideDialog);
    EXPECT_EQ(shared::State().CurrentFileSlots.DiveFormFile, folder + "/" + kDive1 + ".txt");
    // The flags are cleared so that the later checks for false say something about the second and
    // third clicks and not about the first.
    imports::State().Requests = imports::ImportRequests();
    WriteText(folder + "/" + kDive1 + ".gfs", "");
    vcl::modal::Answer(vcl::mrOk);
    Page().SpeedButtonProfileClick(nullptr);
    EXPECT_EQ(vcl::modal::Records().back().text, "Il profilo di quest'immersione non è disponibile.");
    EXPECT_FALSE(imports::State().Requests.ShowDl7ProfileRequested);
    // No profile file and no DL7 file showing the dive: told the same, not a silent button.
    vcl::DeleteFile(folder + "/" + kDive1 + ".gfs");
    WriteText(diver.Dl7FilesListFile, "");
    // Records are cleared so that the count of exactly one message belongs to this click alone.
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    Page().SpeedButtonProfileClick(nullptr);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "Il profilo di quest'immersione non è disponibile.");
    EXPECT_FALSE(imports::State().Requests.ShowDl7ProfileRequested);
}

// The only dive carried out stays; with two, the form, its data block, its surveys and linked files go, the
// profile waits in the deletion queue and the list is rebuilt.
TEST_F(DiveListPageTest, DeletingADiveTakesItsFilesAndQueuesItsProfile) {
    WriteForm(kDive1, true);
    Dives({kDive1}, {kDive1});
    EnterPage4();
    Select(0);
    // Answers are queued before the click because the dialogs are modal and take them in order.
    // The last dialog shown must be the refusal.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Page().Eliminaimmersione1Click(nullptr);
    EXPECT_NE(vcl::modal::Records().back().text.find("Non è possibile eliminare questa immersione"), std::string::npos);
    EXPECT_TRUE(vcl::FileExists(folder + "/" + kDive1 + ".txt"));
    EXPECT_EQ(Page().CheckListBoxImmPers.Items().Count(), 1);
    EXPECT_TRUE(Page().Sheet.Visible());

    WriteForm(kDive2, true);
    WriteForm(kDive3, true);
    Dives({kDive1, kDive2, kDive3}, {kDive1, kDive2, kDive3});
    Subacqueo diver;
    // Creates the day forms from the list of dives carried out. The one for 2016-02-02 must
    // disappear with the third dive, while 2016-02-01 still has its dives and stays.
    diver.CreateDayForm();
    ASSERT_TRUE(vcl::FileExists(folder + "/2016-02-02.txt"));
    const std::string profile = Scratch("dives") + "/" + kDive3 + ".gfs";
    WriteText(profile, "profilo");
    WriteText(vcl::ChangeFileExt(profile, ".zxl"), "ZDH|");
    const std::string linked = LinkedFilesListOf(folder, kDive3);
    WriteText(linked, profile + "\r\n");
    const std::string survey = researcher + "/" + kDive3 + " 00-05-10.txt";
    // Two files that must survive although the survey list names them. One lies plainly outside
    // the researcher's folder; the other is listed as a path that begins with that folder and then
    // climbs out through "..", so comparing the start of the path would not be enough.
    const std::string outside = Scratch("elsewhere.txt");
    const std::string climbing = Scratch("surveys/elsewhere.txt");
    WriteText(survey, "x");
    WriteText(outside, "x");
    WriteText(climbing, "x");
    const std::string list = researcher + "/Elenco dei files di rilevamento " + kDive3 + ".txt";
    const std::string index = researcher + "/Indice dei files di rilevamento " + kDive3 + ".txt";
    WriteText(list, survey + "\r\n" + outside + "\r\n" + researcher + "/../elsewhere.txt\r\n");
    WriteText(index, "\r\n");
    EnterPage4();
    // Index 2 is the third dive, the one whose files were prepared above.
    Select(2);
    // Pending changes of the deleted form are never stored again.
    Page().MarkDiveFormModified();
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    Page().Eliminaimmersione1Click(nullptr);
    EXPECT_EQ(vcl::modal::Records().size(), 1U);
    for (const std::string& gone : {folder + "/" + kDive3 + ".txt", folder + "/Dati " + std::string(kDive3) + ".txt",
                                    survey, list, index, linked, folder + "/2016-02-02.txt"})
        EXPECT_FALSE(vcl::FileExists(gone)) << gone;
    EXPECT_TRUE(vcl::FileExists(outside));
    EXPECT_TRUE(vcl::FileExists(climbing));
    // The profile is still on disk after the deletion: it and its .zxl copy are only entered in
    // the queue, the profile first.
    EXPECT_TRUE(vcl::FileExists(profile));
    EXPECT_EQ(Lines(DeletionQueueFile()), (std::vector<std::string>{profile, vcl::ChangeFileExt(profile, ".zxl")}));
    // Shows that the survey files were located through the preparation hook and that it was given
    // the dive's linked files list.
    EXPECT_EQ(preparedLinked, linked);
    const Subacqueo after;
    EXPECT_EQ(Lines(after.PlannedDivesListFile), (std::vector<std::string>{kDive1, kDive2}));
    EXPECT_EQ(Lines(after.DoneDivesListFile), (std::vector<std::string>{kDive1, kDive2}));
    // The counts are read from a newly constructed diver, so they come from what was stored and
    // not from an object that existed before the deletion.
    EXPECT_EQ(after.ListedDiveCount, "2");
    EXPECT_EQ(after.DoneDiveCount, "2");
    EXPECT_TRUE(vcl::FileExists(folder + "/2016-02-01.txt"));
    EXPECT_EQ(Page().CheckListBoxImmPers.Items().Count(), 2);
    EXPECT_TRUE(Page().Sheet.Visible());
    // The modified flag was set just before the deletion. Were it still set, leaving the page
    // could write the deleted form back to disk.
    EXPECT_FALSE(DivePageFlags().DiveFormModified);
}

// A deletion whose profile and DL7 copy are both missing says so in English and completes; the diver's last dive
// takes his day forms along and leaves the page empty.
TEST_F(DiveListPageTest, TheLastDiveTakesTheDayFormsAlong) {
    WriteForm(kDive1, false);
    Dives({kDive1}, {});
    Subacqueo diver;
    // The done list is filled only while the day form is created, because day forms come from
    // dives carried out. It is then emptied again, which leaves a day form beside a diver with no
    // completed dive.
    WriteText(diver.DoneDivesListFile, std::string(kDive1) + "\r\n");
    diver.CreateDayForm();
    WriteText(diver.DoneDivesListFile, "");
    ASSERT_TRUE(vcl::FileExists(folder + "/2016-02-01.txt"));
    EnterPage4();
    Select(0);
    vcl::modal::ClearRecords();
    // Two answers are needed: one for the question and one for the notice that both profile files
    // are missing.
    vcl::modal::Answer(vcl::mrOk);
    vcl::modal::Answer(vcl::mrOk);
    Page().Eliminaimmersione1Click(nullptr);
    const std::string profile = Scratch("dives") + "/" + kDive1 + ".gfs";
    ASSERT_EQ(vcl::modal::Records().size(), 2U);
    EXPECT_EQ(vcl::modal::Records()[1].text,
              "File '" + profile + "' and '" + vcl::ChangeFileExt(profile, ".zxl") + "' do not exists.");
    EXPECT_FALSE(vcl::FileExists(folder + "/" + kDive1 + ".txt"));
    EXPECT_FALSE(vcl::FileExists(folder + "/2016-02-01.txt"));
    // With neither file present nothing is queued, and the queue file is not even created.
    EXPECT_FALSE(vcl::FileExists(DeletionQueueFile()));
    EXPECT_EQ(Page().CheckListBoxImmPers.Items().Count(), 0);
    EXPECT_EQ(Page().LabelData.Caption(), "Nessuna immersione è stata programmata per questo sub");
    EXPECT_FALSE(Page().MemoCommento.Visible());
}

TEST_F(DiveListPageTest, CancellingTheQuestionDeletesNothing) {
    WriteForm(kDive1, true);
    WriteForm(kDive2, true);
    // Both dives are carried out, so the rule that protects the only completed dive does not apply
    // and only the cancelled question can stop the deletion.
    Dives({kDive1, kDive2}, {kDive1, kDive2});
    EnterPage4();
    Select(1);
    vcl::modal::Answer(vcl::mrCancel);
    Page().Eliminaimmersione1Click(nullptr);
    EXPECT_TRUE(vcl::FileExists(folder + "/" + kDive2 + ".txt"));
    EXPECT_EQ(Page().CheckListBoxImmPers.Items().Count(), 2);
}

TEST_F(DiveListPageTest, TheSurveysOpenWithTheDiveValuesAndItsFirstSurvey) {
    WriteForm(kDive1, true);
    Dives({kDive1}, {kDive1});
    EnterPage4();
    Select(0);
    const std::string list = researcher + "/Elenco dei files di rilevamento " + kDive1 + ".txt";
    // The later survey is listed first, so the expected 00:05:10 shows that the list is sorted
    // before the time is taken.
    WriteText(list, researcher + "/" + kDive1 + " 00-12-30.txt\r\n" + researcher + "/" + kDive1 + " 00-05-10.txt\r\n");
    dialog->SpeedButtonOssClick(nullptr);
    ASSERT_EQ(opened.size(), 1U);
    const DiveSurveyOpening& o = opened[0];
    EXPECT_EQ(o.SurveyTime, "00:05:10");
    EXPECT_EQ(o.DiveDate, "2016-02-01");
    EXPECT_EQ(o.StartTime, "10:25");
    // Field 7 holds hours and minutes, "00:40"; the opening carries it with seconds added.
    EXPECT_EQ(o.TotalTime, "00:40:00");
    EXPECT_EQ(o.MaxDepth, " 12,5");
    EXPECT_EQ(o.Latitude, "44,35");
    EXPECT_EQ(o.Longitude, "9,15");
    EXPECT_EQ(o.ProfileFile, "");
    EXPECT_EQ(o.LinkedFilesList, LinkedFilesListOf(folder, kDive1));
    // The linked files list did not exist before the click. The command creates it, which lets the
    // next step write a profile into it.
    EXPECT_TRUE(vcl::FileExists(o.LinkedFilesList));
    EXPECT_FALSE(SurveysOnProfile(o));

    // A linked profile that holds something: the surveys are made on it, its XML companion is temporary.
    const std::string profile = folder + "/" + kDive1 + ".gfs";
    // The profile needs some content and an entry in the linked list to be used for the surveys.
    WriteText(profile, "profilo");
    WriteText(o.LinkedFilesList, profile + "\r\n");
    WriteText(shared::State().ProgramPaths.TempListFile, "");
    // Without the survey list there is no first survey, so the time is empty; the command then
    // creates the list again.
    vcl::DeleteFile(list);
    dialog->SpeedButtonOssClick(nullptr);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[1].SurveyTime, "");
    EXPECT_TRUE(vcl::FileExists(list));
    EXPECT_EQ(opened[1].ProfileFile, profile);
    EXPECT_TRUE(SurveysOnProfile(opened[1]));
    EXPECT_EQ(Lines(shared::State().ProgramPaths.TempListFile),
              std::vector<std::string>{vcl::ChangeFileExt(profile, ".xml")});

    // Without the diver's consent no survey form is opened.
    State().Diver.CurrentDiverConsent = false;
    // The answer is for the message about the missing consent. The number of openings staying at 2
    // shows that the command stopped there.
    vcl::modal::Answer(vcl::mrOk);
    dialog->SpeedButtonOssClick(nullptr);
    EXPECT_EQ(opened.size(), 2U);
    EXPECT_NE(vcl::modal::Records().back().text.find("Il sub non ha autorizzato"), std::string::npos);
}

TEST_F(DiveListPageTest, ATemplateChoiceRewritesTheCommentAndIsStoredByOk) {
    WriteForm(kDive1, false);
    Dives({kDive1}, {});
    // The box is filled from the profiles in this folder, and "Dive Sorvel02011.gfs" appears as
    // "Sorvel02011". The file has to exist before FormActivate, which builds the entries.
    WriteText(Scratch("dives") + "/Dive Sorvel02011.gfs", "x");
    dialog->FormActivate(nullptr);
    class research::DivePage& p = Page();
    EXPECT_EQ(p.ComboBoxEdit137.Items().Lines(), (std::vector<std::string>{"", "Nessuno", "Sorvel02011", "Cerca ..."}));
    EnterPage4();
    Select(0);
    // Setting the index does not raise the change event, so the handler is called by hand. Entry
    // 1, "Nessuno", stands for the template "Dive Free".
    p.ComboBoxEdit137.SetItemIndex(1);
    p.ComboBoxEdit137Change(nullptr);
    EXPECT_EQ(p.MemoCommento.Lines().Text(), "Profilo (Dive Free)] ok\r\n");
    // Loaded into a separate form to read the file itself: the new comment is already there once
    // the change handler has returned. The memo's text ends with a line break, the stored field
    // does not.
    ModuloImmersione stored;
    stored.SetFormFile(folder + "/" + kDive1 + ".txt");
    stored.Load();
    EXPECT_EQ(stored.values[64], "Profilo (Dive Free)] ok");

    // The search entry takes a profile chosen in the open dialog, then puts the dialog back to dive profiles.
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::OpenDialog);
        auto* open = static_cast<vcl::TOpenDialog*>(r.subject);
        EXPECT_EQ(open->Title, "Seleziona un file contenente un Profilo d'Immersione");
        EXPECT_EQ(open->Filter, "Profili d'immersione (.gfs;)|*.gfs;");
        open->FileName = "/altrove/Dive Mio.gfs";
        return vcl::mrOk;
    });
    p.ComboBoxEdit137.SetItemIndex(3);
    p.ComboBoxEdit137Change(nullptr);
    // The template name is the chosen file's name without folder and extension. It replaces "Dive
    // Free", the name the previous choice had put between the brackets.
    EXPECT_EQ(p.MemoCommento.Lines().Text(), "Profilo (Dive Mio)] ok\r\n");
    // The box goes back to its empty first entry, so the search entry does not remain selected and
    // can be chosen again.
    EXPECT_EQ(p.ComboBoxEdit137.ItemIndex(), 0);
    EXPECT_NE(imports::MainOpenDialog().Filter.find("*.zxl"), std::string::npos);
}

}  // namespace
