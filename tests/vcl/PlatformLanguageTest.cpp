#include "vcl/PlatformLanguage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include "support/fixture.h"

using namespace vcl;

class PlatformLanguageTest : public PelagorTest {};

namespace {

std::string Words(const char* context, const char* source, const char* disambiguation = nullptr) {
    return QCoreApplication::translate(context, source, disambiguation).toStdString();
}

}  // namespace

// A box's button, a file dialog's words and the type of a folder, whose context the shipped catalogues lack, in
// each language and back in English; twice, as a run that changes its language twice does.
TEST_F(PlatformLanguageTest, DialogWordsFollowTheLanguage) {
    if (!SetPlatformLanguage(0))
        GTEST_SKIP() << "Qt's translations are not installed";
    const struct {
        int language;
        const char* cancel;
        const char* folder;
    } cases[] = {{0, "Annulla", "Cartella"}, {2, "Annuler", "Dossier"}, {1, "Cancel", "Folder"}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SetPlatformLanguage(c.language);
            EXPECT_EQ(PlatformLanguage(), c.language);
            EXPECT_EQ(Words("QPlatformTheme", "Cancel"), c.cancel) << c.language;
            EXPECT_EQ(Words("QAbstractFileIconProvider", "Folder", "All other platforms"), c.folder) << c.language;
        }
    }
    // Only that one context is looked up elsewhere.
    SetPlatformLanguage(0);
    EXPECT_EQ(Words("SomeOtherContext", "Folder"), "Folder");
}
