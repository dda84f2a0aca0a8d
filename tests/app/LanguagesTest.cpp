/*
 * Checks the language choice from the dialog to the stored setting. The first test reuses one form
 * for several modal showings: each script is queued before ShowModal, acts as the user while the
 * form is up, and the index taken at closing is then read from the shared frame state. The second
 * test exercises the registry write alone, with no form.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QRadioButton>

#include "app/AppState.h"
#include "app/Languages.h"
#include "app/Settings.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Registry.h"

class LanguagesWindow : public PelagorTest {};

TEST_F(LanguagesWindow, ChoiceRetitlesTheWindowAndIsTakenAtEveryClose) {
    app::TLanguagesForm form;
    EXPECT_EQ(form.Caption(), "Lingua utilizzata nel programma");
    EXPECT_EQ(form.ClientWidth(), 325);
    EXPECT_EQ(form.RadioGroup1.Items().Lines(), (std::vector<std::string>{"Italiano", "English", "Français"}));

    // OK without a click: Italian.
    app::State().Frame.ChosenLanguage = 2;
    vcl::modal::Script([&](vcl::ModalRequest& r) {
        EXPECT_EQ(r.title, "Lingua utilizzata nel programma");
        // The lazily mirrored texts reach their widgets, then the buttons made for them show.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(form.Window()->grab().save(vcl::ToQString(ArtifactDir() + "/first-start-language.png")));
        form.Button1.Click();
        return vcl::mrNone;
    });
    form.ShowModal();
    // The state held 2 before the showing, so 0 proves that closing wrote the form's own
    // selection.
    EXPECT_EQ(app::State().Frame.ChosenLanguage, 0);
    EXPECT_FALSE(form.Visible());

    const char* const captions[] = {"Lingua utilizzata nel programma", "Language employed in the program",
                                    "Langue utilisée dans le programme"};
    // Starting from Italian, the order 2, 1, 0 makes every click a real change of selection and
    // every expected index differ from the one already stored.
    for (int item : {2, 1, 0}) {
        vcl::modal::Script([&](vcl::ModalRequest&) {
            form.RadioGroup1.Buttons()[static_cast<size_t>(item)]->click();  // as the user clicks it
            EXPECT_EQ(form.Caption(), captions[item]);
            form.Button1.Click();
            return vcl::mrNone;
        });
        form.ShowModal();
        EXPECT_EQ(app::State().Frame.ChosenLanguage, item);
    }

    // Closed from its title bar: the item shown is still the one taken.
    vcl::modal::Script([&](vcl::ModalRequest&) {
        form.RadioGroup1.Buttons()[1]->click();
        return vcl::mrCancel;
    });
    form.ShowModal();
    // The loop left 0 stored, so 1 can only come from this cancelled showing.
    EXPECT_EQ(app::State().Frame.ChosenLanguage, 1);
}

TEST_F(LanguagesWindow, LanguageIsWrittenOnlyIntoAnExistingUserKey) {
    vcl::TRegistry reg;
    EXPECT_FALSE(app::StoreLanguageSetting(1));
    // The refused write must not create the key as a side effect.
    EXPECT_FALSE(reg.KeyExists(app::kSettingsKey));

    ASSERT_TRUE(reg.OpenKey(app::kSettingsKey, true));
    ASSERT_TRUE(reg.WriteString("Language", "0"));
    EXPECT_TRUE(app::StoreLanguageSetting(2));
    EXPECT_EQ(reg.ReadString("Language"), "2");
    // These values sit just outside the accepted indexes 0 to 2; a refusal must leave the earlier
    // "2" intact.
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(app::StoreLanguageSetting(bad));
        EXPECT_EQ(reg.ReadString("Language"), "2");
    }
}
