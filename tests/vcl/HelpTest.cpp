/*
 * Checks which help page a topic and a language number lead to, and which message comes back when
 * no page can be shown. The tests put pages under the program folder, swap the launcher for a
 * recorder, and compare the returned HelpResult with the recorded calls. The recorder must be
 * installed before help is asked for, since otherwise a found page would go to the real launcher.
 */
#include "vcl/Help.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixture.h"
#include "vcl/FileIO.h"
#include "vcl/Launcher.h"

using namespace vcl;

class HelpTest : public PelagorTest {
protected:
    // Returns the path of the page, so that a test can compare it with the target handed to the
    // launcher. A folder that already exists is accepted, so a second page of the same language
    // works too.
    std::string Page(const std::string& lang, const std::string& name) {
        std::string folder = programDir + "/help/" + lang;
        std::filesystem::create_directories(NativePath(folder));
        return WriteText(folder + "/" + name, "<html></html>");
    }
};

TEST_F(HelpTest, MissingHelpGivesTheMessageOfTheLanguage) {
    LaunchRecorder& recorder = InstallLaunchRecorder();
    struct Case {
        int language;
        const char* message;
    } cases[] = {
        {0, "La guida in linea di Pelagor non è installata su questo computer."},
        {1, "The online help of Pelagor is not installed on this computer."},
        {2, "L'aide en ligne de Pelagor n'est pas installée sur cet ordinateur."},
        {7, "La guida in linea di Pelagor non è installata su questo computer."},
    };
    // Language 7 has no text of its own and gets the Italian one, the same as language 0.
    for (const auto& c : cases) {
        HelpResult r = ShowHelpTopic(34, c.language);
        EXPECT_FALSE(r.shown);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(ShowHelpContents(c.language).message, c.message);
    }
    // A topic page alone, without the contents page, is no installed help.
    Page("en", "34.html");
    EXPECT_FALSE(ShowHelpTopic(34, 1).shown);
    EXPECT_TRUE(recorder.calls.empty());

    ::setenv("PELAGOR_PROGRAM_DIR", Scratch("no-such-folder").c_str(), 1);
    EXPECT_EQ(ShowHelpTopic(1, 1).message, cases[1].message);
}

TEST_F(HelpTest, TopicOpensThePageOfTheLanguageThroughTheLauncher) {
    LaunchRecorder& recorder = InstallLaunchRecorder();
    std::string itIndex = Page("it", "index.html");
    std::string it34 = Page("it", "34.html");
    std::string frIndex = Page("fr", "index.html");
    std::string fr34 = Page("fr", "34.html");
    Page("en", "34.html");  // English is not installed: no contents page

    struct Case {
        int topic;
        int language;
        std::string page;
    } cases[] = {
        {34, 2, fr34},    {14, 2, frIndex},  // a topic without a page shows the contents
        {34, 0, it34},    {34, 1, it34},     // the Italian help serves a language that is not installed
        {14, 1, itIndex},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HelpTopicFile(c.topic, c.language), c.page);
        HelpResult r = ShowHelpTopic(c.topic, c.language);
        EXPECT_TRUE(r.shown);
        EXPECT_TRUE(r.message.empty());
        // Stops the test here when nothing was recorded, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(recorder.calls.empty());
        EXPECT_EQ(recorder.calls.back(), (LaunchCall{LaunchVerb::OpenDocument, c.page, {}, false}));
    }
    EXPECT_TRUE(ShowHelpContents(2).shown);
    EXPECT_EQ(recorder.calls.back().target, frIndex);

    // A page the desktop cannot open: the message names it.
    recorder.result = false;
    // The page exists this time, so the failure comes from the launcher, and the message is still
    // in the language asked for.
    HelpResult r = ShowHelpTopic(34, 2);
    EXPECT_FALSE(r.shown);
    EXPECT_EQ(r.message, "Impossible d'ouvrir l'aide en ligne:\n\n" + fr34);
}
