// The dive-computer panel and the tables window are shared by every profile window: each road that shows them
// for a profile (its opening, its activation, the display command) shows that profile's sample or nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "profile/GfsFixtures.h"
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
    // A press on the profile's chart at its middle, as the user makes it to read a sample.
    static void Press(TMDIChild& window) {
        const int x = window.ClientWidth() / 2;
        window.FormMouseDown(&window, vcl::TMouseButton::mbLeft, {}, x, 10);
        window.FormMouseUp(&window, vcl::TMouseButton::mbLeft, {}, x, 10);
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

}  // namespace
