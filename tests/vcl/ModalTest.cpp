/*
 * Checks how message boxes and file dialogs are answered without a user, and how the real Qt box
 * behaves once scripting is switched off. Answer and Script queue replies that dialogs use up in
 * order, so they come before the call that opens the dialog; modal::Records() keeps what was
 * shown. A test of the real box instead starts a timer that presses a button, and turns scripting
 * on again afterwards.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>

#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Dialogs.h"
#include "vcl/Modal.h"
#include "vcl/TestTrace.h"

using namespace vcl;

class ModalSeam : public PelagorTest {};

TEST_F(ModalSeam, ScriptAnswersInOrderAndRecordsWhatWasShown) {
    modal::Answer(mrCancel);
    modal::Script([](ModalRequest& r) {
        // The request's subject is the dialog object itself, so setting FileName here stands for
        // the user's choice. EXPECT_NE does not stop the script, hence the test for null;
        // ASSERT_NE cannot be used in a function that returns a value.
        auto* dialog = dynamic_cast<TOpenDialog*>(r.subject);
        EXPECT_NE(dialog, nullptr);
        if (dialog)
            dialog->FileName = "/tmp/immersione.gfs";
        return mrOk;
    });
    modal::Answer(mrOk);

    EXPECT_EQ(MessageBox("Vuoi uscire?", "Rispondi a questa domanda", MessageIcon::Question, MessageButtons::OKCancel),
              mrCancel);
    TOpenDialog open;
    open.Title = "Apri";
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/tmp/immersione.gfs");
    ShowMessage("Invalid day, month, or year.");

    const auto& records = modal::Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].title, "Rispondi a questa domanda");
    EXPECT_EQ(records[0].icon, MessageIcon::Question);
    EXPECT_EQ(records[0].result, mrCancel);
    EXPECT_EQ(records[1].kind, ModalKind::OpenDialog);
    // ShowMessage takes no title, so the box carries the program's name.
    EXPECT_EQ(records[2].title, "Pelagor");
    EXPECT_EQ(records[2].text, "Invalid day, month, or year.");
}

TEST_F(ModalSeam, NestedDialogsAreRecordedInOpeningOrderAndCountDepth) {
    modal::Script([](ModalRequest&) {
        EXPECT_EQ(ModalDepth(), 1);
        // Queued while the outer script runs. The outer dialog has already taken its own reply, so
        // this one goes to the inner box.
        modal::Answer(mrOk);
        ShowMessage("inner");
        return mrOk;
    });
    ShowMessage("outer");
    EXPECT_EQ(ModalDepth(), 0);
    ASSERT_EQ(modal::Records().size(), 2u);
    EXPECT_EQ(modal::Records()[0].text, "outer");
    EXPECT_EQ(modal::Records()[1].text, "inner");
}

TEST_F(ModalSeam, UnexpectedDialogFailsTheTestAndAnswersCancel) {
    // Starts as mrNone so that mrCancel can only have come from the call, which must still return
    // after reporting the failure.
    int result = mrNone;
    EXPECT_NONFATAL_FAILURE(result = MessageBox("?", "t", MessageIcon::Question, MessageButtons::OKCancel),
                            "Unexpected dialog");
    EXPECT_EQ(result, mrCancel);
}

TEST_F(ModalSeam, RealMessageBoxReturnsTheButtonPressed) {
    modal::SetScripted(false);
    for (auto [button, expected] : {std::pair{QMessageBox::Ok, int(mrOk)}, {QMessageBox::Cancel, int(mrCancel)}}) {
        // The message box blocks in its own event loop, so the press is queued first and runs once
        // that loop is turning.
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            box->button(button)->click();
        });
        EXPECT_EQ(MessageBox("Domanda", "Titolo", MessageIcon::Question, MessageButtons::OKCancel), expected);
    }
    // The running program keeps no record of its boxes: a long session would hold every one.
    EXPECT_TRUE(modal::Records().empty());
    modal::SetScripted(true);
}

// A name of 300 letters has no blank to wrap at: the box cuts it into lines that fit, and loses no letter. The
// trace of a run under a real window system names a box whose text runs off it, as Qt's own box shows it.
TEST_F(ModalSeam, AWordTooLongForTheBoxIsWrappedInsideIt) {
    const std::string trace = Scratch("trace.txt");
    ASSERT_EQ(setenv("PELAGOR_TEST_TRACE", trace.c_str(), 1), 0);
    const std::string name = std::string(300, 'L');
    const std::string text = "Conferma la data di nascita\n" + name + " LUCA 12-03-1980?";
    modal::SetScripted(false);
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MessageBox(text, "Cut", MessageIcon::Question, MessageButtons::OKCancel), mrOk);
    modal::SetScripted(true);
    // The text has one line break of its own, so more than two means that the long name was cut at
    // least twice.
    EXPECT_GT(shown.count(QChar(u'\n')), 2);
    // With the breaks taken out of both texts, any letter lost or added by the wrapping would
    // show.
    EXPECT_EQ(shown.remove(QChar(u'\n')), ToQString(text).remove(QChar(u'\n')));

    QMessageBox plain;
    plain.setText(ToQString(text));
    plain.show();
    // Lets Qt show and lay out the box before its text is measured against it.
    QApplication::processEvents();
    TraceMessageText(plain, "Plain");
    plain.hide();
    unsetenv("PELAGOR_TEST_TRACE");
    const std::string traced = ReadText(trace);
    // The trace writes the line break as a blank. Plain, which has Qt's own layout, must be
    // reported, while the wrapped box titled "Cut" must not.
    EXPECT_NE(traced.find("clipped: Plain | box \"Conferma la data di nascita LLL"), std::string::npos) << traced;
    EXPECT_EQ(traced.find("clipped: Cut |"), std::string::npos) << traced;
}

TEST(CommonDialogs, FilterPairsAndDefaultExtension) {
    auto pairs = TOpenDialog::FilterPairs("Profili (*.gfs)|*.gfs|DL7|*.zxl;*.zxu");
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].second, "*.zxl;*.zxu");
    TSaveDialog save;
    save.DefaultExt = "gfs";
    // The dot in the folder "a.b" is no extension, so ".gfs" is added; a name that already ends in
    // ".txt" is left alone.
    EXPECT_EQ(save.WithDefaultExt("/a.b/prova"), "/a.b/prova.gfs");
    EXPECT_EQ(save.WithDefaultExt("/a/prova.txt"), "/a/prova.txt");
}

TEST_F(ModalSeam, OnlyAConfirmedFileDialogMovesTheCurrentFolder) {
    EXPECT_EQ(LastDialogFolder(), "");
    TSaveDialog save;
    modal::Script([&save](ModalRequest&) {
        save.FileName = "/tmp/grafici/Tuffo.xlsx";
        return mrOk;
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(LastDialogFolder(), "/tmp/grafici/");
    TOpenDialog open;
    modal::Script([&open](ModalRequest&) {
        open.FileName = "/tmp/altro/Tuffo.gfs";
        // The name is set and then the dialog cancelled, so the folder must still be that of the
        // confirmed save.
        return mrCancel;
    });
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(LastDialogFolder(), "/tmp/grafici/");
}

// With several files allowed, a confirmed dialog lists what was chosen (a single file too); a list from an earlier
// use never comes back.
TEST_F(ModalSeam, AnOpenDialogOfSeveralFilesListsEachChosenFile) {
    TOpenDialog open;
    open.AllowMultiSelect = true;
    modal::Script([&open](ModalRequest&) {
        open.FileName = "/tmp/a.log";
        open.Files = {"/tmp/a.log", "/tmp/b.log"};
        return mrOk;
    });
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.Files, (std::vector<std::string>{"/tmp/a.log", "/tmp/b.log"}));
    modal::Script([&open](ModalRequest&) {
        // Only FileName is set this time. The list must have been emptied since the first use and
        // then filled from this single name.
        open.FileName = "/tmp/c.log";
        return mrOk;
    });
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.Files, (std::vector<std::string>{"/tmp/c.log"}));
    modal::Answer(mrCancel);
    EXPECT_FALSE(open.Execute());
    EXPECT_TRUE(open.Files.empty());
}
