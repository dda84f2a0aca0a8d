/*
 * Checks when closed sessions may be sent to the collection centre. One test covers the pure rule,
 * which turns "sessions waiting" and the number of listed divers into a picture, an enabled state
 * and a tool button. The other creates the real window and shows that "waiting" depends on two
 * files, that the state follows each update call, and that a click reaches the sending hook.
 */
#include <gtest/gtest.h>

#include <string>

#include "ResearchFixture.h"
#include "common/SharedState.h"
#include "research/closing/SessionSending.h"
#include "research/windows/SubForm.h"
#include "vcl/FileIO.h"
#include "vcl/FileUtils.h"
#include "vcl/Forms.h"

using namespace research;

namespace {

// The picture depends on waiting sessions alone; the menu item and the button also need an empty
// diver list.
TEST(SessionSending, OfferedOnlyWithClosedSessionsWaitingAndNoDiverListed) {
    struct Case {
        bool waiting;
        int divers;
        int image;
        bool enabled, button;
    };
    const Case cases[] = {{false, 0, -1, false, false},
                          {false, 3, -1, false, false},
                          // Divers in the list: the picture shows, but sending waits for the session.
                          {true, 2, kSendItemImage, false, false},
                          {true, 0, kSendItemImage, true, true}};
    for (const Case& c : cases) {
        const SendOffer o = SendOfferFor(c.waiting, c.divers);
        EXPECT_EQ(o.ImageIndex, c.image) << c.waiting << c.divers;
        EXPECT_EQ(o.ItemEnabled, c.enabled) << c.waiting << c.divers;
        EXPECT_EQ(o.ToolButtonVisible, c.button) << c.waiting << c.divers;
    }
}

// The button value is -1 until the hook is called, then 0 for hidden and 1 for visible.
class SessionSendingWindow : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        // The two paths are set before the form is created, and the test writes the files one at a
        // time.
        Paths().ClosedSessionListFile = Paths().DataFolder + "/Elenco delle sessioni chiuse.txt";
        Paths().LastFolderFile = Paths().DataFolder + "/Ultima cartella.txt";
        vcl::Application().CreateForm(SubForm);
        SendButtonHook() = [this](bool visible) { button = visible ? 1 : 0; };
    }
    void TearDown() override {
        // Cleared before the fixture is destroyed, because the hook captures it.
        SendButtonHook() = nullptr;
        delete SubForm;
        SubForm = nullptr;
        ResearchTest::TearDown();
    }
    int button = -1;
};

TEST_F(SessionSendingWindow, BothFilesAreNeeded) {
    vcl::TMenuItem& item = SubForm->Inviaidatialcentrodiraccolta1;
    // The list of closed sessions alone isn't enough: the item looks as if nothing were waiting
    // until the last-folder file exists too.
    ASSERT_TRUE(vcl::WriteFileAtomic(Paths().ClosedSessionListFile, "S1\r\n"));
    SubForm->UpdateSendMenuState();
    EXPECT_EQ(item.ImageIndex(), -1);
    EXPECT_FALSE(item.Enabled());
    EXPECT_EQ(button, 0);

    ASSERT_TRUE(vcl::WriteFileAtomic(Paths().LastFolderFile, "C:\\x\r\n"));
    // The state is worked out during this call, so it is repeated after each change to the files
    // or the list.
    SubForm->UpdateSendMenuState();
    EXPECT_EQ(item.ImageIndex(), kSendItemImage);
    EXPECT_TRUE(item.Enabled());
    EXPECT_EQ(button, 1);

    int sent = 0;
    // The hook refers to a local counter, so it is removed right after the click, before the
    // counter goes out of scope.
    SendDataHook() = [&sent] { ++sent; };
    item.Click();
    SendDataHook() = nullptr;
    EXPECT_EQ(sent, 1);

    // One listed diver is enough to disable sending, though the picture stays.
    SubForm->CheckListBoxSub.Items().Add("001 ALFA BETA 1970-05-31");
    SubForm->UpdateSendMenuState();
    EXPECT_EQ(item.ImageIndex(), kSendItemImage);
    EXPECT_FALSE(item.Enabled());
    EXPECT_EQ(button, 0);
}

}  // namespace
