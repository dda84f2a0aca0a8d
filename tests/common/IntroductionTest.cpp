#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

#include "common/Introduction.h"
#include "common/Language.h"
#include "common/SharedState.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;

namespace {

// Types `text` into the widget as the keyboard would.
void Type(QWidget* w, const std::string& text) {
    for (char c : text) {
        QString s = ToQString(std::string(1, c));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, s);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, s);
        QApplication::sendEvent(w, &release);
    }
}

// What a caller does: the three texts through the language slots, the proposal, the modal showing; gives the
// answer read from the field.
std::string Ask(TIntroductionForm& form, const std::string& proposal) {
    form.SetCaption(Slots("Modifica del codice identificativo dell'operatore", "Change the researcher code",
                          "Modification du code du chercheur"));
    form.Label1.SetCaption(Slots("Modifica il codice identificativo dell'operatore", "Change the researcher code",
                                 "Modifie le code du chercheur"));
    form.Label2.SetCaption(Slots("e poi premi il pulsante.", "and press the button.", "et cliquez sur le bouton."));
    form.Edit.SetText(proposal);
    form.ShowModal();
    return form.Edit.Text();
}

}  // namespace

class Introduction : public PelagorTest {};

TEST_F(Introduction, TypedCharactersOutsideTheFreeTextSetDisappearSilently) {
    TIntroductionForm form;
    modal::Script([&](ModalRequest& request) {
        EXPECT_EQ(request.subject, &form);
        // The field has the keyboard at activation (it gets it when the window is the system's active one).
        EXPECT_EQ(form.Window()->focusWidget(), form.Edit.Widget());
        EXPECT_EQ(form.Edit.Text(), "KEL B123");
        form.Edit.SetSelStart(3);
        Type(form.Edit.Widget(), "/?à");
        EXPECT_EQ(form.Edit.Text(), "KELà B123");
        EXPECT_EQ(form.Edit.SelStart(), 4);  // the caret stays after what was typed
        form.Edit.SetSelStart(static_cast<int>(form.Edit.Text().size()));
        Type(form.Edit.Widget(), " Rossi");
        form.Edit.SetText(form.Edit.Text() + "\t(x)");  // a pasted or set text is filtered too
        form.Window()->grab().save(ToQString(ArtifactDir() + "/introduction-form.png"));
        form.Button.Click();
        return mrNone;
    });
    EXPECT_EQ(Ask(form, "KEL B123"), "KELà B123 Rossix");
    ASSERT_EQ(modal::Records().size(), 1u);  // no message about the removed characters
    EXPECT_EQ(modal::Records()[0].title, "Modifica del codice identificativo dell'operatore");
    EXPECT_FALSE(form.Visible());
}

TEST_F(Introduction, CloseBoxReturnsTheFieldAndTheNextCallerSeesOnlyItsOwnTexts) {
    TIntroductionForm form;
    modal::Script([&](ModalRequest&) {
        form.Edit.SetText("1013");
        form.CloseByUser();  // the window's close box
        return mrNone;
    });
    EXPECT_EQ(Ask(form, "1020"), "1013");

    shared::State().Language.LanguageIndex = 1;
    form.SetCaption(Slots("Pressione atmosferica", "Atmospheric pressure", "Pression atmosphérique"));
    form.Label1.SetCaption(Slots("Digita la pressione", "Type the pressure", "Tapez la pression"));
    form.Label2.SetCaption(Slots("in millibar.", "in millibar.", "en millibar."));
    form.Edit.SetText("");
    modal::Script([&](ModalRequest& request) {
        EXPECT_EQ(request.title, "Atmospheric pressure");
        EXPECT_EQ(form.Label1.Caption(), "Type the pressure");
        EXPECT_EQ(form.Label2.Caption(), "in millibar.");
        EXPECT_EQ(form.Edit.Text(), "");
        return mrOk;
    });
    form.ShowModal();
    EXPECT_EQ(form.Edit.Text(), "");
}
