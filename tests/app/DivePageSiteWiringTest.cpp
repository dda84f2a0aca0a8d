// What the application installs for the dive page's site fields, on the started program: the location chooser
// opened for a dive's place, the dive-site dialog for its start point, the saved sites' refusal and the reset,
// and the dive page's position emptied by the dialog's search.
#include <gtest/gtest.h>

#include <string>

#include "MainWindowFixture.h"
#include "observations/Location.h"
#include "observations/windows/ChoiseForm.h"
#include "observations/windows/LocalForm.h"
#include "printing/DiveSite.h"
#include "printing/SavedSites.h"
#include "printing/windows/PointForm.h"
#include "profile/simulation/PlannedDive.h"
#include "research/forms/DiveSiteDialogs.h"
#include "research/windows/diver/PagesDlgMod.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"

using namespace profile;
using namespace research;
using namespace observations;
using namespace printing;
using namespace app;

namespace {

class DivePageSiteWiring : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(0);
    }
};

// The station in French: the language in which the walk saw a refused saved site empty the form's locality.
class DivePageSiteWiringFr : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(2);
    }
};

}  // namespace

TEST_F(DivePageSiteWiring, TheDivesPlaceIsComposedInTheLocationChooserOpenedForADive) {
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, LocalForm);
        EXPECT_EQ(observations::Location().ChooserMode, "PaginaPelagorProgrammate");
        EXPECT_EQ(LocalForm->Caption(), "Località in cui è stata effettuata l'immersione");
        LocalForm->ComboBoxNazione.SetText("FRANCIA");
        LocalForm->Close();
        return vcl::mrNone;
    });
    EXPECT_EQ(research::DiveSiteDialogs().ChooseLocation("").rfind("FRANCIA", 0), 0u);
    EXPECT_EQ(observations::Location().LocationText, "");
    EXPECT_EQ(observations::Location().ChooserMode, "");
}

// Through the dive page: the dialog titled for a dive's start point takes the place, gives back what was typed,
// and an incomplete site is not saved although the page takes it.
TEST_F(DivePageSiteWiring, TheSiteDialogEditsTheStartPointOfTheDivePage) {
    ASSERT_NE(PagesDlgMod, nullptr);
    class research::DivePage& page = PagesDlgMod->Dive;
    page.Edit80.SetText("GERMANIA-BAVIERA");
    page.Edit86.SetText("Boa rossa");
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, PointForm);
        EXPECT_EQ(PointForm->Caption(), "Punto d'inizio dell'immersione");
        EXPECT_FALSE(PointForm->GroupBoxProf.Visible());
        EXPECT_EQ(PointForm->EditLuogo.Text(), "GERMANIA-BAVIERA");
        EXPECT_EQ(PointForm->MireText(), "Boa rossa");
        PointForm->EditLat.SetText("47,500000");
        PointForm->ComboBoxAlt.SetText("700 mt");
        PointForm->Close();
        return vcl::mrNone;
    });
    vcl::modal::Answer(vcl::mrOk);  // the site is told incomplete
    page.Edit86Click(nullptr);
    EXPECT_EQ(vcl::modal::Records().back().text.rfind(
                  "La descrizione della località d'immersione \"GERMANIA-BAVIERA\" non è completa", 0),
              0u);
    EXPECT_EQ(page.Edit81.Text(), "47,500000");
    EXPECT_EQ(page.ComboBoxEdit84.Text(), "700");
    EXPECT_EQ(page.Edit86.Text(), "Boa rossa");
    EXPECT_EQ(printing::SiteState().CallerMarker, "") << "the dialog forgets its caller when it closes";
    EXPECT_EQ(Planning().DiveSiteResult.AltitudeText, "0 mt") << "the result is back to its defaults";
    EXPECT_FALSE(vcl::FileExists(MainForm->Shared.ProgramPaths.DiveSiteListFile));
}

TEST_F(DivePageSiteWiring, TheRefusalIsTakenOnceAndTheSearchEmptiesThePagesPosition) {
    printing::SiteState().SiteChoiceRefused = true;
    EXPECT_TRUE(research::DiveSiteDialogs().TakeSiteRefusal());
    EXPECT_FALSE(research::DiveSiteDialogs().TakeSiteRefusal());
    class research::DivePage& page = PagesDlgMod->Dive;
    page.Edit81.SetText("44,1");
    page.Edit82.SetText("9,2");
    page.ComboBoxEdit84.SetText("300");
    page.Edit86.SetText("Secca");
    EXPECT_EQ(printing::SiteHooks().DiveFormPointName(), "Secca");
    printing::SiteHooks().ClearDiveFormPosition();
    EXPECT_EQ(page.Edit81.Text(), "");
    EXPECT_EQ(page.Edit82.Text(), "");
    EXPECT_EQ(page.ComboBoxEdit84.Text(), "0");
}

// A click on the latitude opens the dialog, which offers the saved site of the form's locality; the user refuses
// it ("Effacez") and types the start point himself: what he typed and confirmed reaches the form, and the
// locality he did not change stays. Refused again with nothing typed, the form keeps what it had.
TEST_F(DivePageSiteWiringFr, CoordinatesTypedAfterARefusedSavedSiteReachTheForm) {
    ASSERT_NE(PagesDlgMod, nullptr);
    const std::string place = "ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO";
    ASSERT_TRUE(printing::WriteSiteList(MainForm->Shared.ProgramPaths.DiveSiteListFile,
                                        {printing::SavedSiteLine({place, "44,35", "9,14", "0", "Cristo"})}));
    class research::DivePage& page = PagesDlgMod->Dive;
    page.Edit80.SetText(place);
    page.Edit86.SetText("");
    const auto refuse = [](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, observations::ChoiseForm);
        EXPECT_EQ(observations::ChoiseForm->ButtonNo.Caption(), "Effacez");
        observations::ChoiseForm->ButtonNo.Click();
        return vcl::mrNone;
    };
    vcl::modal::Script(refuse);
    vcl::modal::Script([](vcl::ModalRequest& r) {
        EXPECT_EQ(r.subject, PointForm);
        EXPECT_EQ(PointForm->Caption(), "Point de départ de la plongée");
        EXPECT_EQ(PointForm->EditLuogo.Text(), "") << "the refusal empties the dialog's place";
        PointForm->EditLat.SetText("44,3456");
        PointForm->EditLon.SetText("9,1552");
        PointForm->MemoMire.Lines().SetText("Boa gialla");
        PointForm->OKbtn.Click();
        return vcl::mrNone;
    });
    page.Edit81Enter(&page.Edit81);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(page.Edit81.Text(), "44,3456");
    EXPECT_EQ(page.Edit82.Text(), "9,1552");
    EXPECT_EQ(page.Edit86.Text(), "Boa gialla");
    EXPECT_EQ(page.Edit80.Text(), place);
    EXPECT_FALSE(printing::SiteState().SiteChoiceRefused);

    // Refused once more, and closed with nothing typed: the coordinates and the locality stay.
    vcl::modal::Script(refuse);
    vcl::modal::Script([](vcl::ModalRequest&) {
        PointForm->OKbtn.Click();
        return vcl::mrNone;
    });
    page.Edit86Click(nullptr);
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
    EXPECT_EQ(page.Edit81.Text(), "44,3456");
    EXPECT_EQ(page.Edit82.Text(), "9,1552");
    EXPECT_EQ(page.Edit86.Text(), "Boa gialla");
    EXPECT_EQ(page.Edit80.Text(), place);
}
