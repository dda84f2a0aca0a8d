// The surveys chart window: its texts in the three languages, its place and shape, and the shown flag the
// profile chart's pointer reads.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>

#include "common/Language.h"
#include "common/SharedState.h"
#include "profile/simulation/ProfileWindowState.h"
#include "profile/windows/charts/ChartFiles.h"
#include "profile/windows/charts/GraficFormRileva.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/PaintBox.h"

using namespace common;
using namespace profile;

namespace {

class GraficFormRilevaTest : public PelagorTest {
protected:
    void TearDown() override {
        delete GraficFormRileva;
        GraficFormRileva = nullptr;
        PelagorTest::TearDown();
    }
};

}  // namespace

TEST_F(GraficFormRilevaTest, CaptionAndHintInEachLanguage) {
    struct Case {
        int language;
        const char* caption;
        const char* hint;
    } cases[] = {
        {0, "Grafico dei rilevamenti ambientali",
         "Mostra il grafico dei rilevamenti ambientali (nessun rilevamento registrato)|Mostra in una finestra il "
         "grafico dei rilevamenti ambientali (se precedentemente registrati)"},
        {1, "Graph of the biological surveys",
         "Show the graph of the biological surveys|Show the graph of the biological surveys"},
        {2, "Graphique des relevé environnementaux",
         "Montrez le graphique des relevés environnementaux (aucun relevé enregistré)|Montrez dans une fenêtre le "
         "graphique des relevés environnementaux (si précédement enregistrés)"},
    };
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        vcl::Application().CreateForm(GraficFormRileva);
        EXPECT_EQ(GraficFormRileva->Caption(), c.caption);
        EXPECT_EQ(GraficFormRileva->Hint(), c.hint);
        EXPECT_TRUE(GraficFormRileva->ShowHint());
        delete GraficFormRileva;
        GraficFormRileva = nullptr;
    }
}

TEST_F(GraficFormRilevaTest, ShownAtItsPlaceAndClosedByAClickOnThePicture) {
    vcl::Application().CreateForm(GraficFormRileva);
    TGraficFormRileva& w = *GraficFormRileva;
    EXPECT_EQ(w.ClientWidth(), 220);
    EXPECT_EQ(w.ClientHeight(), 220);
    EXPECT_TRUE(w.Immagine.HasPicture());
    EXPECT_TRUE(w.Memo.ReadOnly());

    w.Show();
    QApplication::processEvents();
    // At its place, as far as the screen allows a window as wide as its title.
    EXPECT_EQ(w.Left(), kChartRowLeft);  // alone in its row
    EXPECT_EQ(w.Top(), kChartRowTop);
    EXPECT_EQ(profile::WindowState().SurveyChartShown, 1);
    vcl::TBitmap shot;
    vcl::CaptureClient(w, shot);
    EXPECT_TRUE(shot.Image().save(vcl::ToQString(ArtifactDir() + "/surveys-chart.png")));

    // Made wider than tall (as its title widens it), it stays so: its picture stays in the middle.
    w.SetClientWidth(300);
    w.SetClientHeight(100);
    w.FormResize(&w);
    EXPECT_EQ(w.ClientWidth(), 300);
    EXPECT_EQ(w.ClientHeight(), 100);

    w.ImmagineClick(&w.Immagine);
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(profile::WindowState().SurveyChartShown, 0);
}
