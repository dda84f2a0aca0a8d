// The survey card: the texts at their boxes, drawn on the stand-in card picture, saved and listed.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/SharedState.h"
#include "observations/ObservationState.h"
#include "observations/Rilevamento.h"
#include "observations/SurveyCard.h"
#include "observations/SurveySetup.h"
#include "observations/windows/SurveyCardPrint.h"
#include "support/fixture.h"
#include "vcl/Charset.h"
#include "vcl/FileUtils.h"
#include "vcl/Modal.h"
#include "vcl/StringList.h"

using namespace common;
using namespace observations;
namespace modal = vcl::modal;

namespace {

// Checks how a stored sighting becomes a filled survey card, from the record's numbered values to
// positioned texts, a drawn bitmap and a line in the print list. SetUp fills the shared survey
// window, Sighting builds a record from it, and SurveyCardTexts turns that record into texts with
// coordinates. ExportAndPrintCard then puts them over the blank picture of the program folder and
// leaves the result in the print folder. The window must be filled before a sighting is made,
// because the record takes its context and file name from there.
class SurveyCard : public PelagorTest {
protected:
    // The survey window is shared state, so it is reset before it is filled. The list name is
    // derived from SurveyFileBase, which therefore comes first, and the list file must exist,
    // though empty, for a new survey to be entered in it.
    void SetUp() override {
        PelagorTest::SetUp();
        shared::State().Language.LanguageIndex = 0;
        SurveyWindowState& w = SurveyWindow();
        w = SurveyWindowState{};
        folder = Scratch("Cartella rilevamenti/Rossi Mario");
        ASSERT_TRUE(vcl::ForceDirectories(folder));
        w.SurveyFileBase = folder + "/2008-07-15 10-30-00.txt";
        w.ResearcherSurveyList = SurveyListFileName(w.SurveyFileBase);
        WriteText(w.ResearcherSurveyList, "");
        w.DiveDuration = "00:45:00";
        w.DiveDate = "2008-07-15";
        w.DiveStartTime = "10:30";
        w.Controls.DepthBox = "12 mt";
        const char* context[] = {"Mario",   "Rossi",    "1970-01-01",          "0612345",         "FIPSAS",
                                 "Biologo", "INTERNET", "Via del Mare 1",      "Roma RM",         "00100",
                                 "0698765", "0611111",  "m.rossi@example.org", "Diving Club Roma"};
        for (int i = 0; i < 14; ++i)
            w.SurveyContext[static_cast<std::size_t>(i)] = context[i];
        printFolder = Scratch("Stampa");
        ASSERT_TRUE(vcl::ForceDirectories(printFolder));
        shared::State().ProgramPaths.PrintFolder = printFolder;
        shared::State().ProgramPaths.ProgramFolder = programDir + "/";
        InstallSurveyCardPrinter();
    }
    // The instant lies inside the 45-minute dive, so it is kept as given. A species entry is a
    // name, two blanks, a number and a closing '-'; a photo entry ends with '|'; field 53 holds
    // pieces of the form "prefix:value-".
    Rilevamento Sighting() {
        Rilevamento r(SurveyWindow().SurveyFileBase, "00:12:00");
        r.Value[kSurveyFauna] = "Pinna nobilis  2-";
        r.Value[kSurveyPhotos] = "/foto/pinna.jpg|";
        r.Value[46] = "Posidonieto";
        r.Value[53] = "Altre specie:Posidonia-Dimensione:60 cm-Caratteri:valve aperte-";
        r.Save();
        return r;
    }
    std::string folder, printFolder;
};

}  // namespace

TEST_F(SurveyCard, TextsGoToTheirBoxes) {
    Rilevamento r = Sighting();
    r.Value[23] = "Secca della Meloria ovest";
    const std::vector<CardText> texts = SurveyCardTexts(r);
    auto at = [&](int x, int y) {
        for (const CardText& t : texts)
            if (t.X == x && t.Y == y)
                return t.Text;
        return std::string("<none>");
    };
    EXPECT_EQ(at(50, 310), "Mario");
    EXPECT_EQ(at(188, 526), "Secca della Meloria");  // 19 characters
    EXPECT_EQ(at(230, 245), "Pinna nobilis");
    // The species entry is split over two boxes: the name goes to (230,245), and the number keeps
    // the two blanks in front of it.
    EXPECT_EQ(at(188, 692), "  2");
    // One text serves the whole photo row, and its blanks move the parts to their columns. With a
    // photo the X follows 11 blanks and "/foto/pinna.jpg|" shrinks to "pinna.jpg"; without one the
    // X follows 46 blanks.
    EXPECT_EQ(at(150, 550), std::string(11, ' ') + "X" + std::string(56, ' ') + "pinna.jpg");
    // The sighting notes are found by their prefixes, in whatever order they stand.
    EXPECT_EQ(at(195, 725), "60 cm");
    EXPECT_EQ(at(195, 757), "Posidonia");
    EXPECT_EQ(at(50, 793), "valve aperte");

    // Flora and fauna both filled: no species, no number; no photos: the other column.
    r.Value[kSurveyFlora] = "Cystoseira  1-";
    r.Value[kSurveyPhotos].clear();
    // These notes have no "Altre specie:" piece, so no text may appear at (195,757), while the
    // size still reaches its own box.
    r.Value[53] = "Dimensione:3 m-";
    const std::vector<CardText> other = SurveyCardTexts(r);
    for (const CardText& t : other) {
        EXPECT_FALSE(t.X == 230 && t.Y == 245);
        EXPECT_FALSE(t.X == 195 && t.Y == 757);
        if (t.X == 150 && t.Y == 550) {
            EXPECT_EQ(t.Text, std::string(46, ' ') + "X");
        }
        if (t.X == 195 && t.Y == 725) {
            EXPECT_EQ(t.Text, "3 m");
        }
    }
}

TEST_F(SurveyCard, RequestedCardIsDrawnSavedAndListed) {
    // The shipped picture: A4 at the card's scale, a box around each place the card prints a text.
    const QImage blank(vcl::ToQString(programDir + "/Allegato E.bmp"));
    ASSERT_EQ(blank.width(), kCardWidth);
    ASSERT_EQ(blank.height(), kCardHeight);
    // A text starts one pixel inside its box, so the pixel up and left of it must belong to the
    // dark border. A grey value of 200 or more there means paper.
    for (const CardText& box : SurveyCardBoxes())
        EXPECT_LT(qGray(blank.pixel(box.X - 1, box.Y - 1)), 200) << "no box at " << box.X << "," << box.Y;
    WriteText(printFolder + "/Elenco files in stampa.txt", "");

    const Rilevamento r = Sighting();
    State().Species.Survey.ProtectedSpeciesCardRequest = true;
    std::vector<std::string> asked;
    // The first answer records the dialog's text and confirms it; the second cancels without
    // recording, so asked holds one text.
    modal::Script([&](vcl::ModalRequest& q) {
        asked.push_back(q.text);
        return vcl::mrOk;
    });
    modal::Script([&](vcl::ModalRequest&) { return vcl::mrCancel; });
    ExportAndPrintCard(r);
    EXPECT_FALSE(State().Species.Survey.ProtectedSpeciesCardRequest);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].substr(0, 60), "Introduci nella stampante una scheda ICRAM/NORVEM/CMAS 2004.");

    const std::string printed = printFolder + "/Icram.bmp";
    const QImage card(vcl::ToQString(printed));
    ASSERT_FALSE(card.isNull());
    EXPECT_EQ(card.size(), blank.size());
    vcl::TStringList list;
    list.LoadFromFile(printFolder + "/Elenco files in stampa.txt");
    EXPECT_EQ(list.Lines(), std::vector<std::string>{printed});
    // Ink inside the box of each filled text.
    for (const CardText& t : SurveyCardTexts(r)) {
        const int width = t.X == 150 && t.Y == 550 ? 600 : kCardBoxWidth - 4;
        bool ink = false;
        // Ink is a pixel dark on the card but light on the blank, which keeps printed borders and
        // captions from counting. The photo row is searched 600 pixels wide because its X stands
        // behind leading blanks.
        for (int y = t.Y; y < t.Y + kCardBoxHeight - 3 && !ink; ++y)
            for (int x = t.X; x < t.X + width && !ink; ++x)
                ink = qGray(card.pixel(x, y)) < 128 && qGray(blank.pixel(x, y)) > 200;
        EXPECT_TRUE(ink) << t.X << "," << t.Y << " " << t.Text;
    }
    EXPECT_TRUE(card.save(vcl::ToQString(ArtifactDir() + "/survey-card.png")));
}

TEST_F(SurveyCard, NoPictureNoCard) {
    ASSERT_TRUE(vcl::DeleteFile(programDir + "/Allegato E.bmp"));
    const Rilevamento r = Sighting();
    State().Species.Survey.ProtectedSpeciesCardRequest = true;
    ExportAndPrintCard(r);
    // The request is cleared even when no card could be made, so it does not stay pending.
    EXPECT_FALSE(State().Species.Survey.ProtectedSpeciesCardRequest);
    EXPECT_FALSE(vcl::FileExists(printFolder + "/Icram.bmp"));
}
