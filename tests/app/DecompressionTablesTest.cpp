// The frame's Tables command: one question, then one modal report per flagged air table in the text viewer.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "app/TextForm.h"
#include "common/Language.h"
#include "vcl/Menus.h"

using namespace app;

// Drives the command in Italian up to a cancelled question, and in English through to the last
// report. Replies are queued before the command starts, one per modal box in the order the boxes
// open, and the checks run once it has returned.
class DecompressionTables : public MainWindowTest {
protected:
    void Open(int language) {
        Start(language);
        ShowFrame();
    }
};

TEST_F(DecompressionTables, CancelShowsNothing) {
    Open(0);
    // A marker value: finding it unchanged at the end shows that cancelling stopped before any
    // report set its save name.
    app::Frame().ViewerSaveName = "Prima";
    vcl::modal::Answer(vcl::mrCancel);
    vcl::IsShortCut(MainForm, vcl::TextToShortCut("Ctrl+T"));
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].title, "Rispondi a questa domanda");
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Vuoi controllare le tabelle di decompressione impiegate in questo programma?");
    EXPECT_EQ(app::Frame().ViewerSaveName, "Prima");
}

TEST_F(DecompressionTables, FiveReportsFollowOneAnotherInTheViewer) {
    Open(1);
    vcl::modal::Answer(vcl::mrOk);
    struct Shown {
        std::string caption, saveName, first, last;
        int lines;
    };
    std::vector<Shown> shown;
    for (int i = 0; i < 5; ++i) {
        // Copies the values while the report is open, because the next one reuses the same form
        // and would overwrite them.
        vcl::modal::Script([&shown](vcl::ModalRequest& r) {
            EXPECT_EQ(r.subject, TextForm);
            const vcl::TStrings& lines = TextForm->RichEditText.Lines();
            // The last depth row is third from the end: with 385 lines, index 382.
            shown.push_back(
                {TextForm->Caption(), app::Frame().ViewerSaveName, lines[0], lines[lines.Count() - 3], lines.Count()});
            return vcl::mrOk;
        });
    }
    MainForm->FileTablesExecute(nullptr);
    ASSERT_EQ(shown.size(), 5u);
    const std::string names[5] = {"US Navy", "US Navy", "US Navy", MainForm->Profile.DecoTableChoices[3].BaseName,
                                  "US Navy r6"};
    const std::string rates[5] = {"60 ft/'", "33 ft/'", "30 ft/'", "30 ft/'", "30 ft/'"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[i].caption, "Tables " + names[i] + " with ascent rate " + rates[i]) << i;
        EXPECT_EQ(shown[i].first, "Table 1 -  " + names[i] + " with constant ascent rate from the bottom " + rates[i]);
        // Seven characters cover the depth cell and its tab, so "190 ft\t" cannot match a longer
        // cell.
        EXPECT_EQ(shown[i].last.substr(0, 7), i == 3 ? "171 ft\t" : "190 ft\t") << i;
    }
    // The save name differs from the caption's rate: "60 ft/'" becomes "60 ft_min".
    EXPECT_EQ(shown[0].saveName, "Tables US Navy 60 ft_min");
    EXPECT_EQ(shown[4].saveName, "Tables US Navy r6 30 ft_min");
    EXPECT_EQ(shown[0].lines, 385);  // a second report replaces the first, it does not add to it
    EXPECT_EQ(shown[1].lines, 385);
    EXPECT_EQ(app::Frame().ViewerSaveName, "Tables US Navy r6 30 ft_min");
}
