#include <gtest/gtest.h>

#include <QMainWindow>

#include "app/AppState.h"
#include "app/StartBox.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Modal.h"

using namespace vcl;

class SplashWindow : public PelagorTest {};

TEST_F(SplashWindow, ClosesOnItsThirdTickAfterEachShowing) {
    shared::State().ProgramVersion = "1.0.5.5M";
    TStartBox form;
    for (int showing = 0; showing < 2; ++showing) {
        modal::Script([&](ModalRequest&) {
            EXPECT_TRUE(form.Timer1.Enabled());
            form.Timer1Timer(nullptr);
            form.Timer1Timer(nullptr);
            EXPECT_EQ(form.ModalResult(), mrNone);
            if (showing == 0)
                form.Window()->grab().save(ToQString(ArtifactDir() + "/start-box.png"));
            form.Timer1Timer(nullptr);
            EXPECT_NE(form.ModalResult(), mrNone);
            return mrNone;
        });
        form.ShowModal();
        EXPECT_FALSE(form.Visible());
        EXPECT_FALSE(form.Timer1.Enabled());
    }
}
