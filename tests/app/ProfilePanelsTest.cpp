// The dive-computer panel and the tables window are shared by every profile window: each road that shows them
// for a profile (its opening, its activation, the display command) shows that profile's sample or nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "common/SharedState.h"
#include "profile/GfsFixtures.h"
#include "profile/computation/Immersione.h"
#include "profile/files/GfsFile.h"
#include "profile/windows/ChildWin.h"
#include "profile/windows/TabelForm1.h"
#include "profile/windows/tracing/ComputerForm1.h"

using namespace common;
using namespace profile;
using namespace app;

namespace {

class ProfilePanels : public MainWindowTest {
protected:
    // Opens a .gfs through File-Open.
    TMDIChild* Open(const std::string& file) {
        const int before = MainForm->MDIChildCount();
        MainForm->OpenDialog.FileName = file;
        MainForm->FileOpen1Execute(nullptr);
        EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
        EXPECT_EQ(MainForm->MDIChildCount(), before + 1);
        return dynamic_cast<TMDIChild*>(MainForm->ActiveMDIChild());
    }
    // Every value the two windows show: the panel's 21 values and their hints, the tables window's 15 values,
    // and their lookup lines.
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (int n = 1; n <= 21; ++n) {
            texts.push_back(ComputerForm1->PanelNo(n).Caption());
            texts.push_back(ComputerForm1->PanelNo(n).Hint());
        }
        texts.push_back(ComputerForm1->Label_deco_comp.Caption());
        for (vcl::TPanel* panel : TabelForm1->Panels())
            texts.push_back(panel->Caption());
        texts.push_back(TabelForm1->Label_deco.Caption());
        return texts;
    }
    static bool Empty(const std::vector<std::string>& texts) {
        for (const std::string& t : texts)
            if (!t.empty())
                return false;
        return true;
    }
    static std::string Joined(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts)
            all += "[" + t + "]";
        return all;
    }
};

TEST_F(ProfilePanels, EachRoadShowsTheProfilesOwnSampleOrNothing) {
    Start(0);
    ShowFrame();
    WindowState().ShowComputerView = true;
    WindowState().ShowTablesView = true;
    const std::string nitrox = Scratch("2016-02-01 10-30-00.gfs");
    const std::string deep = Scratch("2016-02-02 10-30-00.gfs");
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::NitroxDive(), nitrox));
    ASSERT_TRUE(WriteGfsFile(gfsfixtures::DeepDive(), deep));

    TMDIChild* first = Open(nitrox);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Empty(Shown())) << Joined(Shown());
    Press(*first);
    const std::vector<std::string> firstShown = Shown();
    EXPECT_FALSE(Empty(firstShown));

    // Opened after it: the other dive's values are gone, and a press shows the second dive's own.
    TMDIChild* second = Open(deep);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_TRUE(Empty(Shown())) << Joined(Shown());
    Press(*second);
    const std::vector<std::string> secondShown = Shown();
    EXPECT_FALSE(Empty(secondShown));
    EXPECT_NE(secondShown, firstShown);

    // Switching back to the first window, then the display command on each: nothing of the other dive stays.
    for (int round = 0; round < 2; ++round) {
        for (TMDIChild* window : {first, second}) {
            Press(*(window == first ? second : first));
            window->Show();
            ASSERT_EQ(MainForm->ActiveMDIChild(), window);
            EXPECT_TRUE(Empty(Shown())) << round << " activation " << Joined(Shown());
            Press(*(window == first ? second : first));
            window->MostraglielementiActionExecute(window);
            EXPECT_TRUE(Empty(Shown())) << round << " Ctrl+E " << Joined(Shown());
            EXPECT_TRUE(ComputerForm1->Visible());
            EXPECT_TRUE(TabelForm1->Visible());
            Press(*window);
            EXPECT_EQ(Shown(), window == first ? firstShown : secondShown) << round;
        }
    }
}

// A 40 m dive whose tank reads the same pressure all along while the water cools by one count of its sensor: the
// gas used, taken at the normal temperature, is a hair below zero, and so are the average gas consumption and the
// reserve it needs. The pressed sample shows them as zero, in every language, never as "-0.00" or "-0".
TEST_F(ProfilePanels, APressedSampleShowsAValueThatComesToZeroWithoutAMinus) {
    Start(0);
    ShowFrame();
    WindowState().ShowComputerView = true;
    GfsRecord r = gfsfixtures::DeepDive();
    for (int s = 0; s < r.Number_of_samplings; ++s) {
        r.Samples[0][s] = r.Samples[0][0];
        r.Samples[2][s] = s == 0 ? 3600 : 3599;
    }
    const std::string file = Scratch("2016-02-02 10-30-00.gfs");
    ASSERT_TRUE(WriteGfsFile(r, file));
    TMDIChild* window = Open(file);
    ASSERT_NE(window, nullptr);
    const char* captions[][2] = {
        {"Vent.Media", "Ris.Necess."}, {"Average gas", "Necess.Res."}, {"Vent.Moyen.", "Res.Necess."}};
    for (int language = 0; language < 3; ++language) {
        shared::State().Language.LanguageIndex = language;
        Press(*window);
        const int s = window->PointedSampleIndex;
        const Immersione& doc = *window->Profile;
        const int m = WindowState().CurrentMethod;
        ASSERT_GT(doc.SampleDepth[s], 39.0f) << s;
        // The values themselves are negative: only their texts lose the minus.
        EXPECT_LT(doc.SampleObservedVentilation[s], 0.0f);
        EXPECT_GT(doc.SampleObservedVentilation[s], -0.005f);
        EXPECT_LT(doc.MethodNeededReserve[m][s], 0.0f);
        EXPECT_GT(doc.MethodNeededReserve[m][s], -1.0f);
        EXPECT_EQ(ComputerForm1->Label8.Caption(), captions[language][0]);
        EXPECT_EQ(ComputerForm1->Panel8.Caption(), " 0.00 lt/'");
        EXPECT_EQ(ComputerForm1->Label13.Caption(), captions[language][1]);
        EXPECT_EQ(ComputerForm1->Panel13.Caption(), "   0 nlt");
        for (int n = 1; n <= 21; ++n)
            EXPECT_EQ(ComputerForm1->PanelNo(n).Caption().find("-0"), std::string::npos)
                << n << " " << ComputerForm1->PanelNo(n).Caption();
    }
}

}  // namespace
