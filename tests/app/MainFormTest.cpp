#include <gtest/gtest.h>

#include <QMainWindow>

#include "app/Main.h"
#include "support/fixture.h"
#include "vcl/Charset.h"

class MainWindow : public PelagorTest {};

TEST_F(MainWindow, OpensTitledPelagorAndIsCapturedOffscreen) {
    vcl::Application().CreateForm(MainForm);
    MainForm->Show();
    EXPECT_EQ(vcl::FromQString(MainForm->Window()->windowTitle()), "Pelagor");
    EXPECT_TRUE(MainForm->Active());
    EXPECT_NE(MainForm->MdiArea(), nullptr);
    QPixmap shot = MainForm->Window()->grab();
    EXPECT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(vcl::ToQString(ArtifactDir() + "/main-window.png")));
    vcl::Free(MainForm);
    MainForm = nullptr;
}
