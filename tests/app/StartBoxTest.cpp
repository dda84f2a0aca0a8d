#include <gtest/gtest.h>

#include <QMainWindow>

#include "app/AppState.h"
#include "app/StartBox.h"
#include "common/Language.h"
#include "import/profiles/ImportedProfile.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/Modal.h"

using namespace vcl;
using namespace common;
using namespace profile;

class SplashWindow : public PelagorTest {};

TEST_F(SplashWindow, ClosesOnItsThirdTickAfterEachShowing) {
    shared::State().ProgramVersion = "1.0.5.5M";
    app::TStartBox form;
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

// The texts of a run per language: the splash's version line follows the language; the position an imported
// profile stores has one, Italian, text in every language (it is file content, read back by every run).
TEST_F(SplashWindow, TextsOfTheRunInEachLanguage) {
    shared::State().ProgramVersion = "1.0.5.5M";
    struct Case {
        int language;
        const char* version;
    };
    const Case cases[] = {{0, "Versione 1.0.5.5M"}, {1, "Version 1.0.5.5M"}, {2, "Version 1.0.5.5M"}};
    for (const Case& c : cases) {
        shared::State().Language.LanguageIndex = c.language;
        EXPECT_EQ(app::SplashVersionText(), c.version) << c.language;
        GfsRecord record{};
        imports::FinishImportedRecord(record, 0, "2016-01-31 10-30-00", Pick({"Aria", "Air", "Air"}));
        EXPECT_STREQ(record.Latitude_and_longitude, "non precisata") << c.language;
    }
}
