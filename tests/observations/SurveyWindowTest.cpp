// The survey window, its notes and photo windows, driven offscreen through their handlers with the boxes answered
// by a script; and the lists, items and splits they rest on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/FreeText.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "common/UnsetHooks.h"
#include "dl7/Dl7State.h"
#include "import/roads/ImportFrame.h"
#include "observations/IndiceRilevamenti.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyChoices.h"
#include "observations/windows/FotoForm.h"
#include "observations/windows/MemoForm.h"
#include "observations/windows/OrgForm.h"
#include "observations/windows/RelievForm.h"
#include "research/records/LineScrambler.h"
#include "research/records/ResearchState.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/FileUtils.h"
#include "vcl/Launcher.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace observations;
using vcl::ModalRequest;
namespace modal = vcl::modal;

namespace {

// The instants are the whole minutes after the start and strictly before the end of the dive. 45
// minutes give 44 of them, one minute gives none, and one second more lets 00:01:00 in. An empty
// or cut duration gives an empty list.
TEST(SurveyChoices, InstantsOfTheDive) {
    struct Case {
        const char* duration;
        std::size_t count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"00:45:00", 44, "00:01:00", "00:44:00"}, {"00:01:00", 0, "", ""}, {"00:01:01", 1, "00:01:00", "00:01:00"},
        {"01:30:00", 89, "00:01:00", "01:29:00"}, {"", 0, "", ""},         {"00:0", 0, "", ""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> items = SurveyTimeItems(c.duration);
        ASSERT_EQ(items.size(), c.count) << c.duration;
        // An empty list has no first or last item to look at.
        if (c.count == 0)
            continue;
        EXPECT_EQ(items.front(), c.first) << c.duration;
        EXPECT_EQ(items.back(), c.last) << c.duration;
    }
    const std::vector<std::string> long_ = SurveyTimeItems("01:30:00");
    // The sixtieth minute must carry over into the hour and not appear as "00:60:00".
    EXPECT_NE(std::find(long_.begin(), long_.end(), "01:00:00"), long_.end());
}

// The depths run in whole metres from 0 down to the maximum, its fraction dropped: 18.4 gives 0 to
// 18, nineteen entries. A maximum of 0.5 still offers "0 mt", a maximum of 0 offers nothing.
TEST(SurveyChoices, DepthsAndProposedBottomDepth) {
    const std::vector<std::string> depths = SurveyDepthItems(18.4);
    ASSERT_EQ(depths.size(), 19u);
    EXPECT_EQ(depths.front(), "0 mt");
    EXPECT_EQ(depths.back(), "18 mt");
    EXPECT_EQ(SurveyDepthItems(0.5), std::vector<std::string>{"0 mt"});
    EXPECT_TRUE(SurveyDepthItems(0).empty());
    // The proposed bottom depth is the depth rounded up to the metre, so 12.4 proposes 13, with a
    // point or a comma alike. A text without its unit proposes nothing.
    const std::pair<const char*, const char*> bottoms[] = {
        {"12 mt", "12"}, {"12.4 mt", "13"}, {"12,4 mt", "13"}, {"12", ""}, {"0 mt", "0"}, {"", ""},
    };
    for (const auto& [depth, bottom] : bottoms)
        EXPECT_EQ(ProposedBottomDepth(depth), bottom) << depth;
}

// Selections are cut at the hyphens and written into the column from its first place; the result
// is the number of hyphens. Two hyphens make three pieces, the last one empty, so "old2" is
// cleared and "old3" stays. A text without a hyphen returns 0 and still goes whole into the first
// place.
TEST(SurveyChoices, SelectionsAndPhotoListsSplitAndJoin) {
    std::vector<std::string> column{"old0", "old1", "old2", "old3"};
    EXPECT_EQ(SplitSelections("Posidonia oceanica  2-Cystoseira  1-", column), 2);
    EXPECT_EQ(column, (std::vector<std::string>{"Posidonia oceanica  2", "Cystoseira  1", "", "old3"}));
    EXPECT_EQ(SplitSelections("no dash", column), 0);
    EXPECT_EQ(column[0], "no dash");

    // The bar ends an entry and does not merely separate two. "a.jpg|b.jpg" therefore gives
    // "a.jpg" alone, because "b.jpg" has no bar after it, while empty entries that do end in a bar
    // are kept.
    const std::pair<const char*, std::vector<std::string>> lists[] = {
        {"", {}},
        {"/foto/a.jpg|/foto/clip.mpg|", {"/foto/a.jpg", "/foto/clip.mpg"}},
        {"a.jpg|b.jpg", {"a.jpg"}},
        {"|a.jpg||", {"", "a.jpg", ""}},
    };
    for (const auto& [text, entries] : lists)
        EXPECT_EQ(SplitPhotoList(text), entries) << text;
    // Joining puts a bar after each entry, the last included, so that splitting gives the same
    // list back.
    EXPECT_EQ(JoinPhotoList({"", "a.jpg", ""}), "|a.jpg||");
    EXPECT_EQ(JoinPhotoList({}), "");
}

// Characters outside the set are dropped with nothing put in their place, so the words on both
// sides of a line break or a tab run together. Small accented Italian vowels stay and their
// capitals go: "CITTÀ" becomes "CITT". The straight apostrophe stays, the curved one goes.
TEST(FreeTextFilter, KeepsTheSeventyFiveCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Sabbia fine, 12 mt: àéèìòù; l'acqua-ABC.", "Sabbia fine, 12 mt: àéèìòù; l'acqua-ABC."},
        {"a//b", "ab"},
        {"riga\r\nnuova\tcolonna", "riganuovacolonna"},
        {"CITTÀ", "CITT"},
        {"città", "città"},
        {"l’acqua", "lacqua"},
        {"\"(x)[y]!?_@&+=%°\\", "xy"},
        {"áçñôü ÈÉÌÒÙ", " "},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FilterFreeText(in), out) << in;
}

// The survey window with its notes and photo windows, on a researcher's folder of a dive of 45 minutes.
class SurveyWindowTest : public PelagorTest {
protected:
    void SetUp() override {
        PelagorTest::SetUp();
        // The language comes before MakeWindows because the windows take their texts when they are
        // built; a test that changes it has to build them anew.
        shared::State().Language.LanguageIndex = 0;
        // These states outlive a test, so each test starts from fresh ones.
        SurveyWindow() = SurveyWindowState{};
        State().Requests = ObservationRequests{};
        State().Species.Survey = SurveySpeciesTexts{};
        MakeWindows();
        folder = Scratch("Cartella rilevamenti/Rossi Mario 1970-01-01");
        ASSERT_TRUE(vcl::ForceDirectories(folder));
        base = folder + "/2008-07-15 10-30-00.txt";
        SurveyWindowState& w = SurveyWindow();
        w.SurveyFileBase = base;
        // The list and the index take their names from the base, so all three have to be set
        // together.
        w.ResearcherSurveyList = SurveyListFileName(base);
        w.SurveyIndexFile = SurveyIndexFileName(base);
        w.DiveDate = "2008-07-15";
        w.DiveStartTime = "10:30";
        // These two values decide what the boxes offer: 45 minutes give 44 instants, 18.4 metres
        // give 19 depths.
        w.DiveDuration = "00:45:00";
        w.DiveMaxDepth = "18.4";
        // The survey's number is also its line in the index file, where the tests look it up as
        // index[72].
        w.SurveyNumber = 72;
        // The list has to exist, though empty, for ListLines to load it before a survey is
        // recorded.
        WriteText(w.ResearcherSurveyList, "");
        // Cleared last, so calls made while the windows were being built do not count against the
        // test.
        UnsetHookCalls().clear();
    }
    void TearDown() override {
        // The windows go before the base fixture takes down what they were built on.
        FreeWindows();
        PelagorTest::TearDown();
    }
    void MakeWindows() {
        // The fixture owns the windows; the global pointers are plain views of them, through which
        // the windows' handlers and this test reach the same objects.
        memo = std::make_unique<TMemoForm>();
        MemoForm = memo.get();
        photos = std::make_unique<TFotoForm>();
        FotoForm = photos.get();
        survey = std::make_unique<TRelievForm>();
        RelievForm = survey.get();
    }
    void FreeWindows() {
        // Each global pointer is emptied before its window is destroyed, so none is left pointing
        // at a dead one. The order is the reverse of MakeWindows.
        RelievForm = nullptr;
        survey.reset();
        FotoForm = nullptr;
        photos.reset();
        MemoForm = nullptr;
        memo.reset();
    }
    // `instant` is written with hyphens here, "00-12-00", while the boxes show it with colons.
    std::string File(const std::string& instant) const { return folder + "/2008-07-15 10-30-00 " + instant + ".txt"; }
    std::vector<std::string> ListLines() const {
        vcl::TStringList list;
        list.LoadFromFile(SurveyWindow().ResearcherSurveyList);
        return list.Lines();
    }
    // Shows the survey window; `inside` runs while it is open.
    void Show(const std::function<void(TRelievForm&)>& inside) {
        // The step has to be queued before ShowModal, which does not return until a step has
        // answered it. `inside` is copied into the step.
        modal::Script([this, inside](ModalRequest& r) {
            EXPECT_EQ(r.subject, survey.get());
            inside(*survey);
            return vcl::mrOk;
        });
        survey->ShowModal();
    }
    // A new survey at 00:12:00 and 12 mt on sand, stored by OK.
    void RecordNewSurvey(const std::string& instant = "00:12:00") {
        // Both boxes enabled is the state in which the window opens to identify a new survey. It
        // is set again each time because an earlier survey leaves them locked.
        survey->ComboBoxProf.SetEnabled(true);
        survey->ComboBoxTemp.SetEnabled(true);
        Show([instant](TRelievForm& f) {
            // The instant must come first: its handler locks the instant box and frees the depth
            // box, and the depth's handler then frees the classification. The test calls the
            // handlers itself after setting the texts.
            f.ComboBoxTemp.SetText(instant);
            f.ComboBoxTempChange(&f.ComboBoxTemp);
            f.ComboBoxProf.SetText("12 mt");
            f.ComboBoxProfChange(&f.ComboBoxProf);
            f.ComboBox9.SetText("S Sabbia (s)");
            f.OKbtnClick(&f.Button1);
        });
    }
    void Reopen(const std::string& instant, const std::function<void(TRelievForm&)>& inside) {
        // A stored survey is asked for by its instant, with its depth shown in a locked box: the
        // opposite of the state that starts a new one.
        survey->SurveyTimeToOpen = instant;
        survey->ComboBoxProf.SetText("12 mt");
        survey->ComboBoxProf.SetEnabled(false);
        modal::Script([this, inside](ModalRequest&) {
            inside(*survey);
            return vcl::mrOk;
        });
        survey->ReopenAtSurveyTime();
    }
    void SaveShot(vcl::TForm& form, const std::string& name) {
        // Shown outside the modal loop just for the picture and hidden again, even when a script
        // is in the middle of driving the same window.
        form.Show();
        // A list shows its lines once the event loop has mirrored them.
        QCoreApplication::processEvents();
        const QImage image = form.Window()->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(vcl::ToQString(ArtifactDir() + "/" + name)));
        form.Hide();
    }
    // Declared in the order they are built, so that plain destruction too would take the survey
    // window first.
    std::unique_ptr<TMemoForm> memo;
    std::unique_ptr<TFotoForm> photos;
    std::unique_ptr<TRelievForm> survey;
    std::string folder, base;
};

TEST_F(SurveyWindowTest, ClassificationListsInEveryLanguage) {
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        // The lists are filled when a window is built, so the new language needs new windows.
        FreeWindows();
        MakeWindows();
        // Each count includes the empty first entry, the choice that leaves a box unanswered.
        const std::pair<vcl::TComboBox*, int> boxes[] = {
            {&survey->ComboBox9, 16}, {&survey->ComboBox10, 38}, {&survey->ComboBox11, 12}, {&survey->ComboBox12, 47}};
        for (const auto& [box, count] : boxes) {
            ASSERT_EQ(box->Items().Count(), count) << box->Name() << " " << language;
            EXPECT_EQ(box->Items()[0], "") << box->Name() << " " << language;
        }
        // At least 1: the word is in the list, and not in the place of the empty entry.
        EXPECT_GE(survey->ComboBox10.Items().IndexOf("Canyon"), 1);
        // The validate, delete and new-survey buttons show pictures, no letters.
        for (const vcl::TBitBtn* b : {&survey->BitBtn0, &survey->BitBtn1, &survey->BitBtn2})
            EXPECT_TRUE(b->Caption().empty() && !b->Glyph().empty()) << b->Name() << " " << language;
    }
    // Equal texts stay separate entries.
    auto count = [](const vcl::TComboBox& box, const std::string& text) {
        const auto& lines = box.Items().Lines();
        return std::count(lines.begin(), lines.end(), text);
    };
    // The loop has left the language at 2, so these are still the French lists.
    EXPECT_EQ(count(survey->ComboBox11, "Boueux"), 2);
    shared::State().Language.LanguageIndex = 1;
    FreeWindows();
    MakeWindows();
    EXPECT_EQ(count(survey->ComboBox10, "Trench"), 2);
    EXPECT_EQ(count(survey->ComboBox12, "Wreck-ship"), 2);
    // The bottom depths have no empty first entry: place n holds the number n + 1, up to 180.
    ASSERT_EQ(survey->ComboBox9a.Items().Count(), 180);
    EXPECT_EQ(survey->ComboBox9a.Items()[0], "1");
    EXPECT_EQ(survey->ComboBox9a.Items()[179], "180");
    EXPECT_EQ(survey->GroupBoxProf.Caption(), "Depth");
}

// Follows the three stages of the window: an instant is chosen, then a depth, and only then does
// the classification open. What OK stores is then checked in the survey file, the list and the
// index, and once more through the reopened window.
TEST_F(SurveyWindowTest, ResearcherRecordsASurveyAndReopensIt) {
    survey->ComboBoxProf.SetEnabled(true);
    survey->ComboBoxTemp.SetEnabled(true);
    Show([](TRelievForm& f) {
        // Identifying: the instants of the dive, the depth box locked, the instruction shown.
        EXPECT_EQ(f.ComboBoxTemp.Items().Count(), 44);
        EXPECT_EQ(f.ComboBoxProf.Items().Count(), 19);
        EXPECT_TRUE(f.MemoReliev.Visible());
        EXPECT_FALSE(f.ComboBoxProf.Enabled());
        EXPECT_FALSE(f.ComboBox9.Enabled());
        EXPECT_FALSE(f.SpeedButtonFlora.Visible());
        // A typed instant that is not offered is erased.
        f.ComboBoxTemp.SetText("00:12:30");
        f.ComboBoxTempChange(&f.ComboBoxTemp);
        EXPECT_EQ(f.ComboBoxTemp.Text(), "");
        EXPECT_TRUE(f.ComboBoxTemp.Enabled());
        f.ComboBoxTemp.SetText("00:12:00");
        f.ComboBoxTempChange(&f.ComboBoxTemp);
        EXPECT_FALSE(f.ComboBoxTemp.Enabled());
        EXPECT_TRUE(f.ComboBoxProf.Enabled());
        // With an instant but no depth the survey is not yet complete, so Button1 waits for the
        // depth.
        EXPECT_FALSE(f.Button1.Enabled());
        f.ComboBoxProf.SetText("12 mt");
        f.ComboBoxProfChange(&f.ComboBoxProf);
        // Proposed from the depth just chosen, "12 mt".
        EXPECT_EQ(f.ComboBox9a.Text(), "12");
        EXPECT_TRUE(f.ComboBox9.Enabled());
        EXPECT_TRUE(f.SpeedButtonFlora.Visible());
        EXPECT_FALSE(f.MemoReliev.Visible());
        EXPECT_TRUE(f.Button1.Enabled());
        f.ComboBox9.SetText("S Sabbia (s)");
        f.OKbtnClick(&f.Button1);
    });
    const std::string file = File("00-12-00");
    EXPECT_EQ(ListLines(), std::vector<std::string>{file});
    // Scrambled: 54 values once unscrambled.
    const std::string stored = ReadText(file);
    ASSERT_NE(stored.front(), '"');
    // The last two characters are the line end, which is no part of the scrambled text and must be
    // cut off before it is unscrambled.
    const std::string line = research::DeCriptoLinea(stored.substr(0, stored.size() - 2));
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 53);
    const Rilevamento read(base, "00-12-00", SurveyOpening::ReadOnly);
    EXPECT_EQ(read.Value[kSurveyDepth], "12 mt");
    EXPECT_EQ(read.Value[kSurveyBottomType], "S Sabbia (s)");
    // The bottom depth is stored in the place right after the bottom type.
    EXPECT_EQ(read.Value[kSurveyBottomType + 1], "12");
    vcl::TStringList index;
    index.LoadFromFile(SurveyWindow().SurveyIndexFile);
    // The index has a fixed length of 361 lines, 0 to 360, and a survey sits on the line of its
    // number; the lines are not packed together.
    ASSERT_EQ(index.Count(), 361);
    EXPECT_EQ(index[72], file);
    EXPECT_EQ(dl7::State().DiveDetailsDl7.SurveyLinkFile, "Surveys.xml");
    EXPECT_TRUE(UnsetHookCalls().empty());

    Reopen("00:12:00", [this](TRelievForm& f) {
        EXPECT_EQ(f.GroupBoxRil.Caption(), "Num. 1 su 1");
        // With one survey in the dive there is no neighbour to step to.
        EXPECT_FALSE(f.UpDownTemp.Enabled());
        EXPECT_EQ(f.ComboBox9.Text(), "S Sabbia (s)");
        EXPECT_EQ(f.ComboBox9a.Text(), "12");
        EXPECT_EQ(f.Caption(), "Rilevamento 2008-07-15 10-30-00 00-12-00");
        EXPECT_FALSE(f.MemoReliev.Visible());
        SaveShot(f, "survey-window-it.png");
    });
}

// In each language, the fauna checklist of a new survey ticked by its boxes and by its names in any order: each
// line ticked counts 1 and no other line changes, also the one selected before; the survey stores them (its
// field 50). Reopened, a protected species ticked by its box is the one checked and refused.
TEST_F(SurveyWindowTest, SpeciesTickedByTheirBoxesOrTheirNamesAreStoredWithTheirOwnCounts) {
    SurveySpecies& species = State().Species;
    species.OrganismFolder = Scratch("Cartella organismi");
    ASSERT_TRUE(vcl::ForceDirectories(species.OrganismFolder));
    species.OrganismArchiveFile = species.OrganismFolder + "/Organism.xml";
    // The species archive is copied, so the test works on its own file and leaves the source data
    // alone.
    WriteText(species.OrganismArchiveFile, ReadText(std::string(PELAGOR_SOURCE_DATA_DIR) + "/Organism.xml"));
    // A count is text padded to three characters, "  1", and this width is part of what is stored.
    // The names stand in the order in which the survey file lists them, not in the order of the
    // clicks.
    const std::vector<std::pair<std::string, std::string>> stored = {{"Actinia equina", "  1"},
                                                                     {"Aglaophenia pluma", "  1"},
                                                                     {"Anthias anthias", "  1"},
                                                                     {"Apogon imberbis", "  2"}};
    // One instant for each language, because the three rounds share the researcher's folder and a
    // stored instant would open its old survey.
    const char* instants[] = {"00:12:00", "00:15:00", "00:18:00"};
    for (int language = 0; language < 3; ++language) {
        SCOPED_TRACE(language);
        shared::State().Language.LanguageIndex = language;
        FreeWindows();
        MakeWindows();
        TOrgForm checklist;
        // The checklist lives on the stack of this round, so the global pointer has to be emptied
        // before the round ends.
        OrgForm = &checklist;
        vcl::TCheckListBox& box = checklist.CheckListBoxOrg;
        const auto row = [&box](const std::string& name) { return box.Items().IndexOf(name); };
        // The user's click on a line's box (at its left, where the style draws it) or on its name, the line
        // scrolled into sight first; the list is shown again after each.
        const auto click = [&](const std::string& name, bool onTheBox) {
            QListWidget* list = box.List();
            list->scrollToItem(list->item(row(name)));
            QCoreApplication::processEvents();
            const QRect r = list->visualItemRect(list->item(row(name)));
            // Nine pixels from the left edge falls on the box, the middle of the line on the name.
            const QPointF p(onTheBox ? r.left() + 9 : r.center().x(), r.center().y());
            const QPointF g = list->viewport()->mapToGlobal(p);
            // The events go to the viewport, which is where Qt's item views take their mouse
            // input. The press reports the left button as held, the release reports none.
            QMouseEvent press(QEvent::MouseButtonPress, p, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, p, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &release);
            QCoreApplication::processEvents();
        };
        const auto tickBox = [&](const std::string& name) { click(name, true); };
        const auto clickName = [&](const std::string& name) { click(name, false); };
        const std::string instant = instants[language];
        survey->ComboBoxProf.SetEnabled(true);
        survey->ComboBoxTemp.SetEnabled(true);
        // The captures by reference hold because Show returns only after the step has run.
        Show([&](TRelievForm& f) {
            f.ComboBoxTemp.SetText(instant);
            f.ComboBoxTempChange(&f.ComboBoxTemp);
            f.ComboBoxProf.SetText("12 mt");
            f.ComboBoxProfChange(&f.ComboBoxProf);
            // Queued from inside the outer step: the checklist opens when the fauna button is
            // clicked below, and that is when this step runs.
            modal::Script([&](ModalRequest& r) {
                EXPECT_EQ(r.subject, &checklist);
                QCoreApplication::processEvents();
                tickBox("Actinia equina");
                tickBox("Aglaophenia pluma");
                // Clicked by name and then by box, and raised once with Piu, this species ends at
                // 2 while the other three stay at 1.
                clickName("Apogon imberbis");
                tickBox("Apogon imberbis");
                checklist.PiuClick(&checklist.Piu);
                tickBox("Anthias anthias");
                EXPECT_EQ(box.ItemIndex(), row("Anthias anthias"));
                // The popup names the count of the line ticked.
                EXPECT_EQ(checklist.PopupAvvistamenti.Caption(),
                          Pick({"Numero di esemplari", "Number of exemplarys", "Nombre d'exemplaires"}) + "  1");
                const auto& lines = species.Checklist.Lines;
                // Line i of the checklist's state and row i of the box are the same species, so
                // the count and the tick are compared together over the whole list.
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const auto found = std::find_if(stored.begin(), stored.end(),
                                                    [&](const auto& s) { return s.first == lines[i].Text; });
                    EXPECT_EQ(lines[i].Count, found == stored.end() ? "  0" : found->second) << lines[i].Text;
                    EXPECT_EQ(box.Checked(static_cast<int>(i)), found != stored.end()) << lines[i].Text;
                }
                // Closing without an OK still keeps the ticks: they belong to the survey as soon
                // as they are made, and the survey's own OK stores them.
                return vcl::mrCancel;  // the close box
            });
            f.SpeedButtonFaunaClick(&f.SpeedButtonFauna);
            // No step left over proves that the checklist did open and that the checks inside it
            // ran.
            EXPECT_EQ(modal::PendingSteps(), 0u);
            f.OKbtnClick(&f.Button1);
        });
        // The box shows the instant with colons, the file name needs hyphens.
        std::string instantName = instant;
        std::replace(instantName.begin(), instantName.end(), ':', '-');
        // For each species its name, the padded count and a hyphen, the last one included: the
        // form that SplitSelections cuts apart.
        const std::string fauna = "Actinia equina  1-Aglaophenia pluma  1-Anthias anthias  1-Apogon imberbis  2-";
        EXPECT_EQ(Rilevamento(base, instantName, SurveyOpening::ReadOnly).Value[kSurveyFauna], fauna);

        // Reopened with its species, the protected Scyllarides latus ticked by its box is refused and unticked.
        Reopen(instant, [&](TRelievForm& f) {
            modal::Script([&](ModalRequest&) {
                QCoreApplication::processEvents();
                clickName("Actinia equina");
                // The answer is queued before the click, because the refusal opens while the click
                // is being handled.
                modal::Answer(vcl::mrOk);  // the refusal
                tickBox("Scyllarides latus");
                // Found at place 0, so the message begins with these words in the language of the
                // round.
                EXPECT_EQ(modal::Records().back().text.rfind(
                              Pick({"Questa è una specie marina protetta", "This is one protect marine life",
                                    "Ceci est une espèce marine protégée"}),
                              0),
                          0u);
                EXPECT_FALSE(box.Checked(row("Scyllarides latus")));
                // The refusal falls on the species just clicked, not on the one selected before
                // it.
                EXPECT_TRUE(box.Checked(row("Actinia equina")));
                return vcl::mrCancel;
            });
            f.SpeedButtonFaunaClick(&f.SpeedButtonFauna);
            EXPECT_EQ(modal::PendingSteps(), 0u);
            f.OKbtnClick(&f.Button1);
        });
        // Storing again after the refusal leaves the fauna as it was, without the protected
        // species and with the counts unchanged.
        EXPECT_EQ(Rilevamento(base, instantName, SurveyOpening::ReadOnly).Value[kSurveyFauna], fauna);
        OrgForm = nullptr;
    }
}

// A stored survey opened straight in a fresh window (its depth box without choices): a bottom depth picked there
// is stored by OK, twice in a row.
TEST_F(SurveyWindowTest, ABottomDepthPickedOnAStoredSurveyIsStored) {
    RecordNewSurvey();
    // The second round starts from what the first one stored, so "15" has to be replaced by "16".
    for (const char* depth : {"15", "16"}) {
        SCOPED_TRACE(depth);
        FreeWindows();
        MakeWindows();
        Reopen("00:12:00", [depth](TRelievForm& f) {
            EXPECT_EQ(f.ComboBoxProf.Items().Count(), 0);
            f.ComboBox9a.SetText(depth);
            // The depth's handler also serves the bottom depth and tells them apart by the sender.
            // With no choices in the depth box it must not erase "12 mt" as a text that is not
            // offered.
            f.ComboBoxProfChange(&f.ComboBox9a);
            EXPECT_EQ(f.ComboBoxProf.Text(), "12 mt");
            f.OKbtnClick(&f.Button1);
        });
        const Rilevamento read(base, "00-12-00", SurveyOpening::ReadOnly);
        EXPECT_EQ(read.Value[kSurveyDepth], "12 mt");
        EXPECT_EQ(read.Value[kSurveyBottomType + 1], depth);
        EXPECT_EQ(read.Value[kSurveyBottomType], "S Sabbia (s)");
    }
}

TEST_F(SurveyWindowTest, ScreenshotInEnglishWhileIdentifying) {
    shared::State().Language.LanguageIndex = 1;
    FreeWindows();
    MakeWindows();
    survey->ComboBoxProf.SetEnabled(true);
    survey->ComboBoxTemp.SetEnabled(true);
    Show([this](TRelievForm& f) {
        EXPECT_EQ(f.Caption(), "Survey environmental and biological");
        // Taken before an instant is chosen, with the instruction still showing; the second
        // picture shows the same window with the classification open and filled in.
        SaveShot(f, "survey-window-en-identifying.png");
        f.ComboBoxTemp.SetText("00:20:00");
        f.ComboBoxTempChange(&f.ComboBoxTemp);
        f.ComboBoxProf.SetText("18 mt");
        f.ComboBoxProfChange(&f.ComboBoxProf);
        f.ComboBox10.SetText("Canyon");
        f.ComboBox11.SetText("Posidonia");
        f.ComboBox12.SetText("Find-still historical");
        SaveShot(f, "survey-window-en.png");
    });
}

// Choosing an instant creates the survey's file at once, before a depth is known. If the window is
// then left without a depth, the file is removed and no line stays in the list, so an unfinished
// survey leaves no trace.
TEST_F(SurveyWindowTest, InstantWithoutDepthGoesWithTheWindow) {
    survey->ComboBoxProf.SetEnabled(true);
    survey->ComboBoxTemp.SetEnabled(true);
    Show([this](TRelievForm& f) {
        f.ComboBoxTemp.SetText("00:30:00");
        f.ComboBoxTempChange(&f.ComboBoxTemp);
        EXPECT_TRUE(vcl::FileExists(File("00-30-00")));
        f.OKbtnClick(&f.Button1);
    });
    EXPECT_FALSE(vcl::FileExists(File("00-30-00")));
    EXPECT_TRUE(ListLines().empty());
    EXPECT_EQ(UnsetHookCalls(), std::vector<std::string>{});
}

// A new survey given an instant that is already stored turns into that survey: the depth comes
// from its file, the depth box stays locked, and the classification opens without the depth's
// handler being called.
TEST_F(SurveyWindowTest, StoredInstantIsIdentifiedAtOnce) {
    RecordNewSurvey();
    survey->ComboBoxProf.SetEnabled(true);
    survey->ComboBoxTemp.SetEnabled(true);
    Show([](TRelievForm& f) {
        f.ComboBoxTemp.SetText("00:12:00");
        f.ComboBoxTempChange(&f.ComboBoxTemp);
        EXPECT_EQ(f.ComboBoxProf.Text(), "12 mt");
        EXPECT_FALSE(f.ComboBoxProf.Enabled());
        EXPECT_TRUE(f.ComboBox9.Enabled());
        EXPECT_TRUE(f.SpeedButtonFauna.Visible());
        // The only survey of the dive: nowhere to step to.
        EXPECT_FALSE(f.UpDownTemp.Enabled());
        EXPECT_TRUE(f.BitBtn2.Enabled());
        f.OKbtnClick(&f.Button1);
    });
}

// Validating stores the survey as it stands, marks it validated and remembers its classification
// for the next one. The window does not open the new survey itself: it raises NewSurveyRequest and
// leaves the rest to its caller.
TEST_F(SurveyWindowTest, ValidationKeepsTheClassificationAndAsksForANewSurvey) {
    RecordNewSurvey();
    Reopen("00:12:00", [](TRelievForm& f) {
        f.ComboBox10.SetText("Secca");
        // Queued first, since the question opens inside the click on the validate button.
        modal::Script([](ModalRequest& r) {
            EXPECT_EQ(r.text,
                      "Vuoi spuntare questa scheda per convalidarne completamente il contenuto e compilare "
                      "subito un nuovo rilevamento?");
            return vcl::mrOk;
        });
        f.BitBtn0Click(&f.BitBtn0);
    });
    EXPECT_TRUE(survey->NewSurveyRequest);
    const SurveyWindowState& w = SurveyWindow();
    // Bottom type, bottom depth and the three other choices, in the order of the boxes; those left
    // unanswered are kept as empty texts.
    EXPECT_EQ(w.LastClassification, (std::array<std::string, 5>{"S Sabbia (s)", "12", "Secca", "", ""}));
    const Rilevamento read(base, "00-12-00", SurveyOpening::ReadOnly);
    EXPECT_TRUE(read.Validated);
    EXPECT_EQ(read.Value[kSurveyBottomType + 2], "Secca");
    // Reopened, a validated survey's classification is locked.
    Reopen("00:12:00", [](TRelievForm& f) {
        EXPECT_FALSE(f.ComboBox9.Enabled());
        EXPECT_FALSE(f.BitBtn0.Enabled());
        f.OKbtnClick(&f.Button1);
    });
}

// A deletion asks first. Refused, it leaves the survey open with its instant; confirmed, it
// removes the file and its line in the list, and empties its place in the index.
TEST_F(SurveyWindowTest, DeletionRemovesFileListAndIndexEntry) {
    RecordNewSurvey();
    Reopen("00:12:00", [](TRelievForm& f) {
        modal::Script([](ModalRequest&) { return vcl::mrCancel; });
        f.BitBtn1Click(&f.BitBtn1);
        EXPECT_EQ(f.ComboBoxTemp.Text(), "00:12:00");
        modal::Script([](ModalRequest& r) {
            EXPECT_EQ(r.text,
                      "Vuoi veramente cancellare tutti i dati introdotti in questo rilevamento?\n\nLa "
                      "cancellazione è irreversibile.");
            return vcl::mrOk;
        });
        f.BitBtn1Click(&f.BitBtn1);
    });
    EXPECT_FALSE(vcl::FileExists(File("00-12-00")));
    EXPECT_TRUE(ListLines().empty());
    // The index is held in memory and on disk and both must be emptied. The line itself stays, so
    // the other surveys keep their numbers.
    EXPECT_EQ(SurveyWindow().SurveyIndexCopy[72], "");
    vcl::TStringList index;
    index.LoadFromFile(SurveyWindow().SurveyIndexFile);
    EXPECT_EQ(index[72], "");
    // The window leaves it to its caller to prepare the next survey, through this request.
    EXPECT_TRUE(survey->ReprepareSurveyRequest);
}

// The stepper rests at 50. Its position is moved by hand to 49 or 51 before the handler is called,
// as a click on its arrows would leave it, and the handler finds the neighbour and puts the
// position back.
TEST_F(SurveyWindowTest, StepperMovesToTheNeighbourOnly) {
    RecordNewSurvey("00:12:00");
    RecordNewSurvey("00:20:00");
    Reopen("00:12:00", [](TRelievForm& f) {
        EXPECT_EQ(f.GroupBoxRil.Caption(), "Num. 1 su 2");
        EXPECT_TRUE(f.UpDownTemp.Enabled());
        // Nothing before the first survey: nothing happens, not even a store.
        UnsetHookCalls().clear();
        f.UpDownTemp.SetPosition(49);
        f.UpDownTempClick(&f.UpDownTemp, vcl::btPrev);
        EXPECT_EQ(f.UpDownTemp.Position(), 50);
        // At the first survey of the dive a step back must not ask for another survey, or the
        // window would reopen with nowhere to go.
        EXPECT_FALSE(f.ReopenSurveyRequest);
        EXPECT_TRUE(UnsetHookCalls().empty());
        f.UpDownTemp.SetPosition(51);
        f.UpDownTempClick(&f.UpDownTemp, vcl::btNext);
    });
    EXPECT_TRUE(survey->ReopenSurveyRequest);
    // The neighbour's instant is handed over in the form with colons that the reopening expects;
    // the window itself loads nothing here.
    EXPECT_EQ(survey->SurveyTimeToOpen, "00:20:00");
}

// With a profile linked no new survey can be started from a stored one, although deleting is still
// allowed. Without the link the same button is enabled, as StoredInstantIsIdentifiedAtOnce checks.
TEST_F(SurveyWindowTest, LinkedProfileKeepsTheNewSurveyButtonDisabled) {
    RecordNewSurvey();
    SurveyWindow().LinkedProfileFile = "dive.gfs";
    Reopen("00:12:00", [](TRelievForm& f) {
        EXPECT_FALSE(f.BitBtn2.Enabled());
        EXPECT_TRUE(f.BitBtn1.Enabled());
    });
}

TEST_F(SurveyWindowTest, NotesAreCutFilteredAndStored) {
    RecordNewSurvey();
    Reopen("00:12:00", [this](TRelievForm& f) {
        // Runs when the notes button is clicked below and the notes window opens over the survey
        // window.
        modal::Script([this](ModalRequest& r) {
            EXPECT_EQ(r.subject, memo.get());
            EXPECT_EQ(memo->Caption(), "Note relative al progetto M.V.S.");
            memo->Memo.Lines().SetText("Posidonia in regressione\r\nCITTÀ \"vecchia\" l’acqua");
            SaveShot(*memo, "survey-notes.png");
            // Typed again after the picture: the shown widget's text is the user's.
            memo->Memo.Lines().SetText("Posidonia in regressione\r\nCITTÀ \"vecchia\" l’acqua");
            // The line break is dropped with the other characters outside the set, which is why
            // "regressione" and "CITT" run together.
            EXPECT_EQ(memo->NotesText(), "Posidonia in regressioneCITT vecchia lacqua");
            return vcl::mrOk;
        });
        f.SpeedButtonNoteClick(&f.SpeedButtonNote);
        f.OKbtnClick(&f.Button1);
    });
    // Still filtered after the notes window has closed; the survey's OK then stores the same text.
    EXPECT_EQ(memo->NotesText(), "Posidonia in regressioneCITT vecchia lacqua");
    const Rilevamento read(base, "00-12-00", SurveyOpening::ReadOnly);
    EXPECT_EQ(read.Value[kSurveyComments], "Posidonia in regressioneCITT vecchia lacqua");

    // The limit is 150 characters: 151 lose their last, and exactly 150 pass whole.
    memo->SetNotesText(std::string(151, 'a'));
    EXPECT_EQ(memo->NotesText(), std::string(150, 'a'));
    memo->SetNotesText(std::string(150, 'b'));
    EXPECT_EQ(memo->NotesText(), std::string(150, 'b'));
    // The cut comes first: of 200 characters the first 150 are filtered.
    memo->SetNotesText(std::string(100, '/') + std::string(100, 'c'));
    EXPECT_EQ(memo->NotesText(), std::string(50, 'c'));
}

// The file dialog of the request chooses `path`.
void Choose(ModalRequest& r, const std::string& path) {
    // Fails the test if the request comes from something other than a file dialog. ASSERT_NE
    // leaves this function alone, so the calling script still gives its answer.
    auto* dialog = dynamic_cast<vcl::TOpenDialog*>(r.subject);
    ASSERT_NE(dialog, nullptr);
    dialog->FileName = path;
}

// Notes each launch instead of starting a program. It holds the caller's vector by reference, so
// the vector has to outlive every launch made through it.
class RecordingLauncher : public vcl::Launcher {
public:
    explicit RecordingLauncher(std::vector<vcl::LaunchCall>& calls) : calls_(calls) {}

protected:
    bool Launch(const vcl::LaunchCall& call) override {
        calls_.push_back(call);
        // Reports success, so the code that launched goes on as if the program had started.
        return true;
    }

private:
    std::vector<vcl::LaunchCall>& calls_;
};

TEST_F(SurveyWindowTest, PhotoListIsSplitSortedAndWrittenBack) {
    research::State().Diver.CurrentDiverConsent = true;
    // The last path has no closing bar and is dropped by the split; the other two must come out
    // sorted.
    SurveyWindow().PhotoListText = "/foto/zeta.jpg|/foto/alfa.jpg|/foto/lost.jpg";
    // The capital in the extension matters: ".Wav" and ".wav" are treated differently when a file
    // is opened.
    const std::string clip = Scratch("clip.Wav");
    WriteText(clip, "x");
    const std::string sound = Scratch("balena.wav");
    WriteText(sound, "x");
    std::vector<vcl::LaunchCall> launched;
    vcl::SetLauncher(std::make_unique<RecordingLauncher>(launched));
    // This step drives the whole photo window; the steps queued inside it answer the dialogs that
    // its own clicks open.
    modal::Script([&](ModalRequest&) {
        EXPECT_EQ(photos->Caption(), "Files foto e video");
        EXPECT_EQ(photos->CheckListBoxFoto.Items().Lines(),
                  (std::vector<std::string>{"/foto/alfa.jpg", "/foto/zeta.jpg"}));
        // Removing stays disabled until a line is selected.
        EXPECT_FALSE(photos->Cancellailfile.Enabled());
        // Nothing selected: removing and opening do nothing.
        photos->CancellailfileClick(photos.get());
        photos->ApriilfileClick(photos.get());
        // Add a file through the dialog; the same path in other letter case is refused.
        modal::Script([&](ModalRequest& r) {
            EXPECT_EQ(r.title, "Seleziona un file contenente una foto o una ripresa video");
            Choose(r, clip);
            return vcl::mrOk;
        });
        photos->AggiungiunfileClick(photos.get());
        // Two steps for one click, used in the order they are queued: the file dialog first, then
        // the message that refuses the duplicate.
        modal::Script([&](ModalRequest& r) {
            Choose(r, vcl::ExtractFilePath(clip) + "CLIP.WAV");
            return vcl::mrOk;
        });
        std::string told;
        modal::Script([&](ModalRequest& r) {
            told = r.text;
            return vcl::mrOk;
        });
        photos->AggiungiunfileClick(photos.get());
        EXPECT_EQ(told, "Questo file è già compreso nell'elenco.");
        modal::Script([&](ModalRequest& r) {
            Choose(r, sound);
            return vcl::mrOk;
        });
        photos->AggiungiunfileClick(photos.get());
        // clip.Wav goes to the desktop; clip.wav only gets the message.
        photos->CheckListBoxFoto.SetItemIndex(photos->CheckListBoxFoto.Items().IndexOf(clip));
        // Selecting by code is followed by the click handler, which is what enables the commands
        // for a file.
        photos->CheckListBoxFotoClick(photos.get());
        EXPECT_TRUE(photos->Apriilfile.Enabled());
        photos->CheckListBoxFotoDblClick(photos.get());
        // The list finds names without regard to case: the exact entry is looked up.
        const auto& entries = photos->CheckListBoxFoto.Items().Lines();
        photos->CheckListBoxFoto.SetItemIndex(
            static_cast<int>(std::find(entries.begin(), entries.end(), sound) - entries.begin()));
        modal::Script([&](ModalRequest& r) {
            told = r.text;
            return vcl::mrOk;
        });
        photos->ApriilfileClick(photos.get());
        EXPECT_NE(told.find("Questo file non può essere aperto direttamente"), std::string::npos);
        SaveShot(*photos, "survey-photos.png");
        // Remove zeta.jpg from the list.
        photos->CheckListBoxFoto.SetItemIndex(photos->CheckListBoxFoto.Items().IndexOf("/foto/zeta.jpg"));
        // Answers the question that the removal asks before it takes the line away.
        modal::Script([](ModalRequest&) { return vcl::mrOk; });
        photos->CancellailfileClick(photos.get());
        return vcl::mrOk;
    });
    photos->ShowModal();
    // One launch in all, from the double click; opening the ".wav" file gave its message and
    // started nothing.
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].target, clip);
    std::vector<std::string> expected{"/foto/alfa.jpg", clip, sound};
    // Sorted here with the same comparison that ignores case, because the place of the scratch
    // paths among the others depends on where the folder lies.
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return vcl::AnsiCompareText(a, b) < 0; });
    // Written back when the window closes: the removed file is gone, the two added ones are in,
    // and each entry ends in a bar.
    EXPECT_EQ(SurveyWindow().PhotoListText, JoinPhotoList(expected));
}

TEST_F(SurveyWindowTest, PhotoListOfADiverWithoutConsentIsEmptied) {
    research::State().Diver.CurrentDiverConsent = false;
    shared::State().CurrentDiverSlots.DiverKey = "Rossi Mario";
    SurveyWindow().PhotoListText = "/foto/a.jpg|";
    std::string told;
    // The first step answers the photo window, the second the message about the missing consent.
    // Both have to be queued before ShowModal.
    modal::Script([](ModalRequest&) { return vcl::mrOk; });
    modal::Script([&](ModalRequest& r) {
        told = r.text;
        return vcl::mrOk;
    });
    photos->ShowModal();
    EXPECT_EQ(told,
              "Il subacqueo Rossi Mario non ha autorizzato il trattamento dei suoi dati personali.\n\nNon è "
              "possibile inviare a terzi suoi files foto e video.");
    // The list is emptied as well as refused, so the paths cannot reach the survey later on.
    EXPECT_EQ(SurveyWindow().PhotoListText, "");
    // An empty list closes without a word.
    modal::Script([](ModalRequest&) { return vcl::mrOk; });
    photos->ShowModal();
    EXPECT_EQ(SurveyWindow().PhotoListText, "");
}

}  // namespace
