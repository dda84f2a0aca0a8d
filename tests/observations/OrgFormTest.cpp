// The checklist window, the photo viewer and the local names window, driven offscreen through the survey's
// buttons and the windows' handlers, with the dialogs answered by a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "common/Introduction.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/SpeciesPhotos.h"
#include "observations/windows/ImageForm1.h"
#include "observations/windows/LegendForm.h"
#include "observations/windows/OrgForm.h"
#include "observations/windows/RelievForm.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipbrd.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace common;
using namespace observations;
using vcl::ModalRequest;
namespace modal = vcl::modal;

namespace {

// Runs the checklist, photo viewer and legend windows as a user would, by calling the survey's
// buttons and the windows' own handlers. Each dialog or modal window that opens takes the next
// step queued with modal::Script or modal::Answer, so a step must be queued before the call that
// opens its window, and steps for inner dialogs are queued inside the outer one. The step's result
// closes the window; mrNone is returned where the handler called in the step does the closing. The
// tests then compare the texts, flags and paths in State().Species, the photo folder and the
// recorded messages.
class OrgFormTest : public PelagorTest {
protected:
    // Each window is owned by the fixture and also published through its global pointer, by which
    // the program's code finds it. The organism folder lies in the scratch area, so a test may
    // add, overwrite and delete photos freely.
    void SetUp() override {
        PelagorTest::SetUp();
        // Set before the windows are built, because they take their captions from the language at
        // creation; the tests expect the Italian texts of index 0.
        shared::State().Language.LanguageIndex = 0;
        intro = std::make_unique<TIntroductionForm>();
        IntroductionForm = intro.get();
        survey = std::make_unique<TRelievForm>();
        RelievForm = survey.get();
        legend = std::make_unique<TLegendForm>();
        LegendForm = legend.get();
        viewer = std::make_unique<TImageForm1>();
        ImageForm1 = viewer.get();
        form = std::make_unique<TOrgForm>();
        OrgForm = form.get();
        auto& s = State().Species;
        s.OrganismFolder = Scratch("Cartella organismi");
        vcl::ForceDirectories(s.OrganismFolder);
        s.OrganismArchiveFile = s.OrganismFolder + "/Organism.xml";
        // The checklist is filled from this copy of the shipped archive, so the counts in the
        // tests rest on its 150 records: 132 animals and 18 plants.
        WriteText(s.OrganismArchiveFile, ReadText(std::string(PELAGOR_SOURCE_DATA_DIR) + "/Organism.xml"));
    }
    // Undoes SetUp backwards. Each global is cleared before its window is destroyed, so none is
    // left pointing at a dead object, and the base class finishes last.
    void TearDown() override {
        OrgForm = nullptr;
        form.reset();
        ImageForm1 = nullptr;
        viewer.reset();
        LegendForm = nullptr;
        legend.reset();
        RelievForm = nullptr;
        survey.reset();
        IntroductionForm = nullptr;
        intro.reset();
        PelagorTest::TearDown();
    }
    // The survey's recorded texts: the buttons read them when the checklist opens and write them
    // back when it closes, so tests set them before a click and compare them after it.
    SurveySpeciesTexts& Texts() { return State().Species.Survey; }
    // The next input dialog gets this text and closes by its button.
    void Type(const std::string& text) {
        // The text is captured by value because the step runs after Type has returned, when a
        // reference to the argument could be dead.
        modal::Script([this, text](ModalRequest& r) {
            // The input dialog is the introduction window itself, so the text goes into its Edit
            // field.
            EXPECT_EQ(r.subject, intro.get());
            intro->Edit.SetText(text);
            return vcl::mrOk;
        });
    }
    // Gives the line in the list as it is filled at that moment. The number changes with kind and
    // filter, so look it up inside the step, once the checklist is open.
    int Index(const std::string& species) { return form->CheckListBoxOrg.Items().IndexOf(species); }
    // Writes a real JPEG into the organism folder. The format is named explicitly, so the letter
    // case of the extension in the name has no effect on the content. A failed assertion here
    // leaves only this helper, not the calling test.
    void MakePhoto(const std::string& name, int width = 64, int height = 48) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        ASSERT_TRUE(image.save(vcl::ToQString(State().Species.OrganismFolder + "/" + name), "JPG"));
    }
    std::unique_ptr<TIntroductionForm> intro;
    std::unique_ptr<TRelievForm> survey;
    std::unique_ptr<TLegendForm> legend;
    std::unique_ptr<TImageForm1> viewer;
    std::unique_ptr<TOrgForm> form;
};

}  // namespace

TEST_F(OrgFormTest, FaunaButtonTicksTheRecordedSpeciesAndClosingWritesThemBack) {
    // An entry is the name, the count padded to three places and a dash: 2 takes two blanks before
    // it and 12 takes one. Nothing separates one entry from the next.
    Texts().FaunaText = "Octopus vulgaris  2-Sepia officinalis 12-";
    bool opened = false;
    modal::Script([&](ModalRequest& r) {
        // Proves that the step ran; had no window opened, the expectations in here would be
        // skipped without a failure.
        opened = true;
        EXPECT_EQ(r.subject, form.get());
        EXPECT_EQ(form->Caption(), "Fauna rilevata");
        EXPECT_EQ(form->CheckListBoxOrg.Items().Count(), 132);
        EXPECT_TRUE(form->CheckListBoxOrg.Checked(Index("Octopus vulgaris")));
        EXPECT_TRUE(form->CheckListBoxOrg.Checked(Index("Sepia officinalis")));
        // A click shows the line's count in the popup and the local name in the title.
        form->CheckListBoxOrg.SetItemIndex(Index("Sepia officinalis"));
        form->CheckListBoxOrgClick(form.get());
        EXPECT_EQ(form->PopupAvvistamenti.Caption(), "Numero di esemplari 12");
        EXPECT_EQ(form->Caption(), "Fauna rilevata: Seppia");
        // Called by hand, since the menu is not opened by a right click here. It enables the items
        // that suit the ticked line and leaves only the animal groups open in the fauna list.
        form->PopupMenuOrgPopup(form.get());
        EXPECT_TRUE(form->PopupAvvistamenti.Enabled());
        EXPECT_FALSE(form->GroupItem("R1")->Enabled());
        EXPECT_TRUE(form->GroupItem("R2")->Enabled());
        // Raises the selected line's count from 12 to 13. The popup shows it at once, and the
        // survey text has it after closing.
        form->PiuClick(form.get());
        EXPECT_EQ(form->PopupAvvistamenti.Caption(), "Numero di esemplari 13");

        // What the layout looks like, with the popup open beside it.
        form->Show();
        // Lets Qt handle the pending show and paint events before the window is grabbed.
        QApplication::processEvents();
        QMenu* menu = form->PopupMenuOrg.Items().QtMenu();
        // popup() returns at once, whereas exec() would block the step until the menu closed.
        menu->popup(form->Window()->mapToGlobal(QPoint(40, 40)));
        QApplication::processEvents();
        const QImage list = form->Window()->grab().toImage();
        const QImage popup = menu->grab().toImage();
        // Wide enough for both pictures with a gap of 8 pixels and as high as the taller one. A
        // new QImage has undefined pixels, hence the white fill.
        QImage shot(list.width() + popup.width() + 8, std::max(list.height(), popup.height()), QImage::Format_RGB32);
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawImage(0, 0, list);
        painter.drawImage(list.width() + 8, 0, popup);
        // Painting has to end before the image is saved, and before it is destroyed.
        painter.end();
        menu->hide();
        EXPECT_TRUE(shot.save(vcl::ToQString(ArtifactDir() + "/organism-checklist.png")));
        return vcl::mrCancel;
    });
    survey->SpeedButtonFaunaClick(survey.get());
    EXPECT_TRUE(opened);
    // Closing with mrCancel still writes the ticks and counts back; Octopus keeps its 2, and Sepia
    // has the raised count in the same three places.
    EXPECT_EQ(Texts().FaunaText, "Octopus vulgaris  2-Sepia officinalis 13-");
}

TEST_F(OrgFormTest, SearchClosesAndTheButtonReopensFiltered) {
    Texts().FaunaText = "Anthias anthias  3-";
    modal::Script([&](ModalRequest&) {
        form->CheckListBoxOrg.SetItemIndex(Index("Octopus vulgaris"));
        form->CheckListBoxOrg.SetChecked(Index("Octopus vulgaris"), true);
        // The tick is set in code, so its handler is called by hand; it records the new species
        // with a count of 1.
        form->CheckListBoxOrgClickCheck(form.get());
        // Queued before the search is called, because the input dialog opens within that call.
        Type("octopuss");
        form->PopupCercaClick(form.get());
        return vcl::mrNone;
    });
    survey->SpeedButtonFaunaClick(survey.get());
    EXPECT_EQ(Texts().FaunaText, "Anthias anthias  3-Octopus vulgaris  1-");
    // The checklist does not reopen itself: it leaves a request for the list it was showing,
    // together with the filter, and the survey's button does the rest.
    EXPECT_TRUE(survey->RefillFaunaRequest);
    EXPECT_FALSE(survey->RefillFloraRequest);
    EXPECT_EQ(State().Species.SpeciesGroupFilter, "octopuss");
    // What the main timer does on its next tick.
    survey->RefillFaunaRequest = false;
    modal::Script([&](ModalRequest&) {
        EXPECT_EQ(form->Caption(), "Fauna rilevata selezionando: octopuss");
        // The misspelt word still finds Octopus macropus and Octopus vulgaris, the same two as
        // "octopus". Anthias anthias is recorded but not listed.
        EXPECT_EQ(form->CheckListBoxOrg.Items().Count(), 2);
        EXPECT_TRUE(form->CheckListBoxOrg.Checked(Index("Octopus vulgaris")));
        return vcl::mrCancel;
    });
    survey->SpeedButtonFaunaClick(survey.get());
    // The filter lasts for one opening; left in place, it would narrow the next unrelated one.
    EXPECT_TRUE(State().Species.SpeciesGroupFilter.empty());
    // The organism the filter hid is still recorded.
    EXPECT_EQ(Texts().FaunaText, "Anthias anthias  3-Octopus vulgaris  1-");
}

TEST_F(OrgFormTest, PlantGroupReopensTheFloraListOnItsGroup) {
    modal::Script([&](ModalRequest&) {
        // A group item works like a search without the input dialog: it stores the group as
        // filter, raises the request and closes the window.
        form->R1P2C5Click(form.get());
        return vcl::mrNone;
    });
    survey->SpeedButtonFloraClick(survey.get());
    // Only the flora request may be raised, or the wrong list would reopen with a plant filter.
    EXPECT_TRUE(survey->RefillFloraRequest);
    EXPECT_FALSE(survey->RefillFaunaRequest);
    survey->RefillFloraRequest = false;
    modal::Script([&](ModalRequest&) {
        EXPECT_EQ(form->Caption(), "Flora rilevata selezionando: Chlorophyceae");
        // As many as the catalogue lists under the Italian name of the group, "alghe verdi".
        EXPECT_EQ(form->CheckListBoxOrg.Items().Count(), 4);
        return vcl::mrCancel;
    });
    survey->SpeedButtonFloraClick(survey.get());
}

TEST_F(OrgFormTest, ProtectedSpeciesReportClosesTheChecklist) {
    modal::Script([&](ModalRequest&) {
        const int i = Index("Scyllarides latus");
        form->CheckListBoxOrg.SetItemIndex(i);
        form->CheckListBoxOrg.SetChecked(i, true);
        // The five answers stand in the order in which the tick's handler asks: two boxes, then
        // size, other species and features. A changed order would put a text under the wrong
        // label.
        modal::Answer(vcl::mrOk);  // the question
        modal::Answer(vcl::mrOk);  // what to tell
        Type("30 cm");
        Type("Posidonia oceanica");
        Type("red spots");
        form->CheckListBoxOrgClickCheck(form.get());
        return vcl::mrNone;
    });
    survey->SpeedButtonFaunaClick(survey.get());
    // Each typed text gets its label in front and a dash behind it, as in "Dimensione:30 cm-".
    EXPECT_EQ(Texts().AdditionalNotesText, "Dimensione:30 cm-Altre specie:Posidonia oceanica-Caratteri:red spots-");
    EXPECT_EQ(Texts().FaunaText, "Scyllarides latus  1-");
    EXPECT_TRUE(Texts().ProtectedSpeciesCardRequest);
    // No step is left over, so all the dialogs did open; a skipped one would leave its answer for
    // a later window.
    EXPECT_EQ(modal::PendingSteps(), 0u);
}

TEST_F(OrgFormTest, PhotoSlotsAndTheViewerCaption) {
    auto& s = State().Species;
    MakePhoto("Zeus faber.jpg");
    MakePhoto("Zeus faber 1.jpg", 320, 200);
    MakePhoto("Zeus faber 3.JPG");
    // The main photo comes first and the numbered ones follow. The gap at 2 does not end the
    // search, and an upper-case extension is found too.
    EXPECT_EQ(SpeciesPhotoFiles(s.OrganismFolder, "Zeus faber"),
              (std::vector<std::string>{s.OrganismFolder + "/Zeus faber.jpg", s.OrganismFolder + "/Zeus faber 1.jpg",
                                        s.OrganismFolder + "/Zeus faber 3.JPG"}));
    // No checklist is opened here, so the table is filled directly; the viewer takes the family
    // and the local name from it.
    FillBuiltInSpecies(s.Species);
    std::vector<std::string> captions;
    for (int n = 0; n < 3; ++n)
        modal::Script([&](ModalRequest& r) {
            // One step for each of the three photos. The lambda holds references to this test's
            // variables, which outlive the steps because the photos are shown before the test
            // ends.
            EXPECT_EQ(r.subject, viewer.get());
            captions.push_back(viewer->Caption());
            EXPECT_EQ(viewer->Label.Caption(), "Pesce San Pietro");
            // The caption has just been added, so a size of 2 means the second photo, the one made
            // 320 pixels wide; the viewer takes its width.
            if (captions.size() == 2) {
                EXPECT_EQ(viewer->ClientWidth(), 320);
                viewer->Show();
                QApplication::processEvents();
                EXPECT_TRUE(viewer->Window()->grab().toImage().save(
                    vcl::ToQString(ArtifactDir() + "/species-photo-viewer.png")));
                EXPECT_TRUE(legend->Visible());
                EXPECT_TRUE(
                    legend->Window()->grab().toImage().save(vcl::ToQString(ArtifactDir() + "/species-legend.png")));
            }
            // A click on the picture closes the viewer by itself, hence mrNone below; the next
            // photo then opens.
            viewer->ImageClick(viewer.get());
            return vcl::mrNone;
        });
    // Starts as false, so a true afterwards can only come from the call.
    bool shown = false;
    // The result is the species' row in the table, which counts from 1: Zeus faber stands in row
    // 149.
    EXPECT_EQ(ShowSpeciesPhotos("Zeus faber", shown), 149);
    EXPECT_TRUE(shown);
    // The caption is the file name without its extension, followed by the family in brackets.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Zeus faber (Zeidae)", "Zeus faber 1 (Zeidae)", "Zeus faber 3 (Zeidae)"}));
    // The legend joins the local name, without its "(ITALIA)", to the Italian path.
    EXPECT_EQ(legend->Memo.Lines().Text(), "Pesce San Pietro (Cordati-Vertebrati-Pesci ossei)\r\n");
    EXPECT_FALSE(legend->Visible());
}

// A photo larger than the screen keeps its size and scrolls in a viewer that fits the screen.
TEST_F(OrgFormTest, APhotoLargerThanTheScreenScrollsUnscaledInAViewerThatFitsIt) {
    auto& s = State().Species;
    FillBuiltInSpecies(s.Species);
    // Derived from the work area, so the photo is too large in both directions on whatever screen
    // the test runs.
    const int width = vcl::Screen().WorkAreaWidth() + 300, height = vcl::Screen().WorkAreaHeight() + 200;
    MakePhoto("Mola mola.jpg", width, height);
    modal::Script([&](ModalRequest&) {
        EXPECT_EQ(viewer->Image.Width(), width);
        EXPECT_EQ(viewer->Image.Height(), height);
        // The window stays below the work area while the image inside keeps its full size; the
        // difference is what the scroll ranges must cover.
        EXPECT_LT(viewer->Width(), vcl::Screen().WorkAreaWidth());
        EXPECT_LT(viewer->Height(), vcl::Screen().WorkAreaHeight());
        EXPECT_GT(viewer->Scroll.HorzScrollRange(), 0);
        EXPECT_GT(viewer->Scroll.VertScrollRange(), 0);
        return vcl::mrOk;
    });
    EXPECT_TRUE(ShowSpeciesPhoto(s.OrganismFolder + "/Mola mola.jpg"));
    EXPECT_EQ(modal::PendingSteps(), 0u);
    // A small photo fills the viewer without scroll bars.
    MakePhoto("Mola mola 2.jpg", 320, 200);
    modal::Script([&](ModalRequest&) {
        // The same viewer object has just held the large photo, so its size and both scroll ranges
        // must be set anew for each photo.
        EXPECT_EQ(viewer->ClientWidth(), 320);
        EXPECT_EQ(viewer->Scroll.HorzScrollRange(), 0);
        EXPECT_EQ(viewer->Scroll.VertScrollRange(), 0);
        return vcl::mrOk;
    });
    EXPECT_TRUE(ShowSpeciesPhoto(s.OrganismFolder + "/Mola mola 2.jpg"));
}

TEST_F(OrgFormTest, UndecodablePhotoIsReportedAndTheNextOneShown) {
    auto& s = State().Species;
    FillBuiltInSpecies(s.Species);
    // The file exists under the main photo's name but holds no image data, so it is found and then
    // fails to decode.
    WriteText(s.OrganismFolder + "/Mola mola.jpg", "not a picture");
    MakePhoto("Mola mola 2.jpg");
    // The steps fix the order: first the message naming the bad file, then the viewer with the
    // second photo.
    modal::Script([&](ModalRequest& r) {
        EXPECT_NE(r.text.find("Mola mola.jpg"), std::string::npos);
        return vcl::mrOk;
    });
    modal::Script([&](ModalRequest&) {
        EXPECT_EQ(viewer->Caption(), "Mola mola 2 (Molidae)");
        return vcl::mrOk;
    });
    bool shown = false;
    ShowSpeciesPhotos("Mola mola", shown);
    // One photo that could be displayed is enough, even though another failed.
    EXPECT_TRUE(shown);
    EXPECT_EQ(modal::PendingSteps(), 0u);
}

TEST_F(OrgFormTest, TourShowsThePhotosOfEveryLineAndPassesOverTheOthers) {
    MakePhoto("Eupagurus bernardus.jpg");
    MakePhoto("Maja squinado 2.jpg");
    // Set before the click, so the checklist opens on the group without a search.
    State().Species.SpeciesGroupFilter = "Decapoda";
    std::vector<std::string> captions;
    modal::Script([&](ModalRequest&) {
        EXPECT_EQ(form->CheckListBoxOrg.Items().Count(), 6);
        // Two steps for six listed species: the tour runs inside the single handler call below and
        // opens the viewer only for the two with a photo. A third opening would find no step.
        for (int n = 0; n < 2; ++n)
            modal::Script([&](ModalRequest&) {
                captions.push_back(viewer->Caption());
                // During a tour the viewer does not offer to insert a photo.
                EXPECT_FALSE(viewer->Inserisci.Enabled());
                return vcl::mrOk;
            });
        form->PopupMostraFotoClick(form.get());
        return vcl::mrCancel;
    });
    survey->SpeedButtonFaunaClick(survey.get());
    // Maja squinado has no main photo, only number 2, and that is enough to be shown.
    EXPECT_EQ(captions, (std::vector<std::string>{"Eupagurus bernardus (Paguridae)", "Maja squinado 2 (Majidae)"}));
    // A species without photos leaves its name on the clipboard, as it does when shown alone;
    // Scyllarus arctus has none here.
    EXPECT_EQ(vcl::Clipboard().AsText(), "Scyllarus arctus");
    // Passing over a species must not create a main photo for it.
    EXPECT_FALSE(vcl::FileExists(State().Species.OrganismFolder + "/Homarus gammarus.jpg"));
    EXPECT_FALSE(State().Species.Photos.TourOn);
}

TEST_F(OrgFormTest, DeletionRemovesOnlyTheMainPhotoInTheFolder) {
    auto& s = State().Species;
    MakePhoto("Zeus faber.jpg");
    MakePhoto("Zeus faber 1.jpg");
    // DeleteSpeciesPhoto works on this path, which is set by hand because no viewer is open.
    s.Photos.CurrentPhotoPath = MainPhotoPath(s.OrganismFolder, "Zeus faber");
    // The first answer is for the question, the second for the message of success that is compared
    // below.
    modal::Answer(vcl::mrOk);
    modal::Answer(vcl::mrOk);
    form->DeleteSpeciesPhoto();
    EXPECT_EQ(modal::Records().back().text, "La foto della specie \"Zeus faber\" è stata eliminata.");
    EXPECT_FALSE(vcl::FileExists(s.OrganismFolder + "/Zeus faber.jpg"));
    EXPECT_TRUE(vcl::FileExists(s.OrganismFolder + "/Zeus faber 1.jpg"));
    // A name that is no plain file name gives no path; a path outside the folder is never deleted.
    EXPECT_EQ(MainPhotoPath(s.OrganismFolder, "../Zeus faber"), "");
    // ".." holds no separator and so counts as a plain name: with ".jpg" added it becomes
    // "...jpg", an ordinary file name inside the folder.
    EXPECT_EQ(MainPhotoPath(s.OrganismFolder, ".."), s.OrganismFolder + "/...jpg");
    const std::string outside = WriteText(Scratch("Zeus faber.jpg"), "x");
    // The text begins with the folder, but ".." leads out of it to the file just written;
    // comparing beginnings alone would accept it.
    EXPECT_FALSE(LiesInFolder(s.OrganismFolder + "/../Zeus faber.jpg", s.OrganismFolder));
    s.Photos.CurrentPhotoPath = s.OrganismFolder + "/../Zeus faber.jpg";
    // One answer only: the refused path goes no further than a single box.
    modal::Answer(vcl::mrOk);
    form->DeleteSpeciesPhoto();
    EXPECT_TRUE(vcl::FileExists(outside));
}

TEST_F(OrgFormTest, SpeciesWithoutPhotosGetsThePlaceholderOrTheHint) {
    auto& s = State().Species;
    FillBuiltInSpecies(s.Species);
    // Without a placeholder beside the program: the hint under the checklist, and its double click the insertion.
    shared::State().ProgramPaths.ProgramFolder = Scratch("empty") + "/";
    // Starts as true here, to see the call set it to false.
    bool shown = true;
    // The row is returned even when nothing could be shown; only the flag tells the two cases
    // apart.
    EXPECT_EQ(ShowSpeciesPhotos("Zeus faber", shown), 149);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(legend->Visible());
    EXPECT_EQ(legend->Memo.Lines().Count(), 3);
    EXPECT_EQ(vcl::Clipboard().AsText(), "Zeus faber");
    // The accented letter in the name is what gets the file refused.
    const std::string chosen = WriteText(Scratch("Pesce già visto.jpg"), "x");
    modal::Script([&](ModalRequest& r) {
        EXPECT_EQ(r.kind, vcl::ModalKind::OpenDialog);
        // The script plays the user's choice by setting the dialog's FileName before closing it
        // with OK.
        static_cast<vcl::TOpenDialog*>(r.subject)->FileName = chosen;
        return vcl::mrOk;
    });
    modal::Answer(vcl::mrOk);
    legend->MemoDblClick(legend.get());
    EXPECT_EQ(modal::Records().back().text, "Il nome del file contiene caratteri non consentiti, rinominalo.");
    // The name is checked before anything is copied, so the refusal leaves no main photo.
    EXPECT_FALSE(vcl::FileExists(s.OrganismFolder + "/Zeus faber.jpg"));

    // With the placeholder: copied as the main photo, and the same double click shows it.
    const std::string program = Scratch("program");
    vcl::ForceDirectories(program);
    // The folder is stored with its closing slash; the placeholder is then looked for as Foto.JPG
    // directly in it.
    shared::State().ProgramPaths.ProgramFolder = program + "/";
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(vcl::ToQString(program + "/Foto.JPG"), "JPG"));
    std::vector<std::string> captions;
    modal::Script([&](ModalRequest&) {
        form->CheckListBoxOrg.SetItemIndex(Index("Zeus faber"));
        // Queued inside the open checklist and before the double click, whose call opens the
        // viewer.
        modal::Script([&](ModalRequest&) {
            captions.push_back(viewer->Caption());
            return vcl::mrOk;
        });
        form->CheckListBoxOrgDblClick(form.get());
        return vcl::mrCancel;
    });
    survey->SpeedButtonFaunaClick(survey.get());
    // The species name in the caption shows that the viewer opened the copy, not Foto.JPG itself.
    EXPECT_EQ(captions, std::vector<std::string>{"Zeus faber (Zeidae)"});
    EXPECT_TRUE(vcl::FileExists(s.OrganismFolder + "/Zeus faber.jpg"));
    EXPECT_FALSE(s.Photos.ShowAgainRequest);
}

// A photo that cannot be decoded stays the user's, and an undecodable placeholder is never copied: each double
// click says once what is wrong, and the next one says it again.
TEST_F(OrgFormTest, AnUndecodablePhotoIsKeptAndAnUndecodablePlaceholderNeverCopied) {
    auto& s = State().Species;
    FillBuiltInSpecies(s.Species);
    const std::string program = Scratch("program");
    vcl::ForceDirectories(program);
    shared::State().ProgramPaths.ProgramFolder = program + "/";
    const std::string own = WriteText(s.OrganismFolder + "/Mola mola.jpg", "not a picture");
    // The species to double-click, whether Foto.JPG can be decoded in this pass, and the path the
    // message must name.
    struct Case {
        const char* species;
        bool placeholderReadable;
        std::string unreadable;
    };
    // First the species' own bad photo with a good placeholder at hand, then no photo and a bad
    // placeholder, then both bad. In the last case the message names the species' own photo, not
    // the placeholder.
    const Case cases[] = {
        {"Mola mola", true, own}, {"Zeus faber", false, program + "/Foto.JPG"}, {"Mola mola", false, own}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        // Foto.JPG is rewritten on every pass, so no case depends on what the previous one left
        // there.
        if (c.placeholderReadable) {
            QImage image(200, 120, QImage::Format_RGB32);
            image.fill(Qt::gray);
            ASSERT_TRUE(image.save(vcl::ToQString(program + "/Foto.JPG"), "JPG"));
        } else {
            WriteText(program + "/Foto.JPG", "no picture either");
        }
        std::vector<std::string> boxes;
        modal::Script([&](ModalRequest&) {
            form->CheckListBoxOrg.SetItemIndex(Index(c.species));
            // One step per click: a second box for the same click, or a click without any, would
            // show in the counts below.
            for (int click = 0; click < 2; ++click) {
                modal::Script([&](ModalRequest& r) {
                    boxes.push_back(r.text);
                    return vcl::mrOk;
                });
                form->CheckListBoxOrgDblClick(form.get());
            }
            return vcl::mrCancel;
        });
        survey->SpeedButtonFaunaClick(survey.get());
        EXPECT_EQ(modal::PendingSteps(), 0u);
        ASSERT_EQ(boxes.size(), 2u);
        for (const std::string& box : boxes)
            EXPECT_EQ(box, "La foto " + c.unreadable + " non è leggibile.");
        // The unreadable photo must keep its bytes, even in the pass where a good placeholder
        // could have replaced it.
        EXPECT_EQ(ReadText(own), "not a picture");
        EXPECT_FALSE(vcl::FileExists(s.OrganismFolder + "/Zeus faber.jpg"));
        EXPECT_FALSE(s.Photos.ShowAgainRequest);
    }
}

TEST_F(OrgFormTest, CaptionsFollowTheLanguageAtCreation) {
    shared::State().Language.LanguageIndex = 1;
    TOrgForm english;
    EXPECT_EQ(english.GroupItem("R2P12C3O8")->Caption(), "Zeiformes(John dory)");
    EXPECT_EQ(english.DigitaClick.Caption(), "Digit the  number");
    EXPECT_EQ(english.PopupEsci.Caption(), "Exit");
    shared::State().Language.LanguageIndex = 0;
    // The global has to name the fixture's window again, since the local one dies at the end of
    // this test.
    OrgForm = form.get();
    // The older window still has its Italian texts: a change of language does not reach captions
    // already made.
    EXPECT_EQ(form->GroupItem("R2P12C3O8")->Caption(), "Zeiformi(Pesci San Pietro)");
}

TEST_F(OrgFormTest, InsertionCopiesTheChosenFileOverTheMainPhoto) {
    auto& s = State().Species;
    MakePhoto("Zeus faber.JPG");
    s.Photos.CurrentPhotoPath = MainPhotoPath(s.OrganismFolder, "Zeus faber");
    // These bytes are no picture, yet they are accepted: insertion copies the file without
    // decoding it, so the content can be compared afterwards.
    const std::string chosen = WriteText(Scratch("zeus 2.jpg"), "photo bytes");
    modal::Script([&](ModalRequest& r) {
        static_cast<vcl::TOpenDialog*>(r.subject)->FileName = chosen;
        return vcl::mrOk;
    });
    modal::Answer(vcl::mrOk);
    form->InserisciunafotoClick(form.get());
    EXPECT_EQ(modal::Records().back().text,
              "La foto della specie \"Zeus faber\" è stata estratta dal file \"zeus 2.jpg\".");
    // The bytes must arrive under the lower-case .jpg name, although the photo made above ends in
    // .JPG.
    EXPECT_EQ(ReadText(s.OrganismFolder + "/Zeus faber.jpg"), "photo bytes");
}

TEST_F(OrgFormTest, PreviousLeadsTheTourBackOneLine) {
    MakePhoto("Eupagurus bernardus.jpg");
    MakePhoto("Homarus gammarus.jpg");
    State().Species.SpeciesGroupFilter = "Decapoda";
    std::vector<std::string> captions;
    modal::Script([&](ModalRequest&) {
        // Four steps for two photos: Eupagurus, where going back does nothing and OK leads on;
        // Homarus, where Previous closes the viewer and goes back; Eupagurus again; and Homarus,
        // where Exit ends the tour.
        modal::Script([&](ModalRequest&) {
            captions.push_back(viewer->Caption());
            viewer->PrecedenteClick(viewer.get());  // on the first line: nothing
            return vcl::mrOk;
        });
        modal::Script([&](ModalRequest&) {
            captions.push_back(viewer->Caption());
            viewer->PrecedenteClick(viewer.get());
            return vcl::mrNone;
        });
        modal::Script([&](ModalRequest&) {
            captions.push_back(viewer->Caption());
            return vcl::mrOk;
        });
        modal::Script([&](ModalRequest&) {
            captions.push_back(viewer->Caption());
            // Exit closes the viewer by itself, so the step returns mrNone.
            viewer->EsciClick(viewer.get());
            return vcl::mrNone;
        });
        form->PopupMostraFotoClick(form.get());
        return vcl::mrCancel;
    });
    survey->SpeedButtonFaunaClick(survey.get());
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Eupagurus bernardus (Paguridae)", "Homarus gammarus (Nephropidae)",
                                        "Eupagurus bernardus (Paguridae)", "Homarus gammarus (Nephropidae)"}));
    EXPECT_EQ(modal::PendingSteps(), 0u);
}
