/*
 * Tests a dialog that edits a dive site: position, place, altitude, depth, time and bearing. The
 * fixture replaces the dialog's outward calls with hooks that record what was asked and return a
 * prepared answer, and the tests then call the form's handlers directly, as the window would.
 * Values enter through shared planning state before activation and are read back from it after
 * closing, so a test fills that state, the saved-site file and the queued message answers before
 * the step that uses them. The later tests run the form as a real window, nested modal windows and
 * screenshots included.
 */
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QPixmap>
#include <string>
#include <vector>

#include "common/Language.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "printing/DiveSite.h"
#include "printing/SavedSites.h"
#include "printing/windows/PointForm.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/ParametersDialogState.h"
#include "profile/simulation/PlannedDive.h"
#include "research/ResearchFixture.h"
#include "vcl/Charset.h"
#include "vcl/Clipping.h"
#include "vcl/Forms.h"
#include "vcl/Modal.h"

using namespace common;
using namespace profile;
using namespace printing;

namespace {

// The form is a member, so it is constructed before SetUp runs; its FormCreate handler is called
// by hand once the hooks are in place. The hooks capture this fixture and read format and answer
// at call time, which lets a test change either one halfway through.
class PointFormTest : public ResearchTest {
protected:
    void SetUp() override {
        ResearchTest::SetUp();
        // The path is built from DataFolder, so it has to follow the base SetUp. No list file is
        // written here: a test that needs saved sites calls WriteList before the step that
        // searches them.
        Paths().DiveSiteListFile = Paths().DataFolder + "/Elenco dei punti.txt";
        printing::DiveSiteHooks& hooks = printing::SiteHooks();
        hooks.CoordinateFormat = [this] { return format; };
        hooks.ChooseSite = [this](const printing::SiteChooserRequest& request) {
            requests.push_back(request);
            return answer;
        };
        hooks.DiveFormPointName = [] { return std::string("Boa rossa"); };
        hooks.ClearDiveFormPosition = [this] { ++positionsCleared; };
        form.FormCreate(&form);
    }

    // Writes one line per site with a CRLF ending, in the order given. The deletion test builds
    // its expected file text the same way, so the two have to agree byte for byte.
    void WriteList(const std::vector<printing::SavedSite>& sites) {
        std::string text;
        for (const printing::SavedSite& s : sites)
            text += printing::SavedSiteLine(s) + "\r\n";
        WriteText(Paths().DiveSiteListFile, text);
    }
    // The user picks or types `text` into a box: its change handler runs.
    static void Type(vcl::TComboBox& box, const std::string& text) {
        // Setting a combo box's text does not convert the coordinates by itself, so the change
        // handler is called explicitly. The coordinate edits differ: SetText on EditLat is enough
        // to rebuild the boxes. Tests use a bare SetText on several boxes and Type on the last one
        // to get a single conversion from a complete set.
        box.SetText(text);
        box.OnChange(&box);
    }
    // Calls the close handler directly, which copies the fields into the planning state without a
    // window having been shown. The action the handler is given is not examined afterwards.
    void Close() {
        vcl::TCloseAction action = vcl::caHide;
        form.FormClose(&form, action);
    }
    // Order is degrees, minutes, whole seconds with the decimal comma, hundredths, hemisphere. The
    // marks belong to the texts: 45°30'15,20" N is "45°", "30'", "15,", "20\"", "N".
    std::vector<std::string> LatBoxes() {
        return {form.ComboBoxLatNordGradi.Text(), form.ComboBoxLatNordPrimi.Text(), form.ComboBoxLatNordSeco.Text(),
                form.ComboBoxLatNordCent.Text(), form.ComboBoxNS.Text()};
    }

    // 0 selects the form with seconds and hundredths, 1 the form with thousandths of a minute. The
    // hook reads it on each call.
    int format = 0;
    printing::SiteChooserAnswer answer;
    std::vector<printing::SiteChooserRequest> requests;
    int positionsCleared = 0;
    TPointForm form;

    // Field order is location, latitude, longitude, altitude, landmarks. Coordinates are decimal
    // degrees with a comma, and the altitude carries no unit: the form turns "12" into "12 mt".
    const printing::SavedSite pula{"ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO", "38,983333", "9,016666", "0", "Secca"};
    const printing::SavedSite elba{"ITALIA-TOSCANA-LIVORNO-PORTOFERRAIO-DARSENA", "42,816666", "10,316666", "12",
                                   "Relitto"};
};

}  // namespace

TEST_F(PointFormTest, BoxesAndDecimalTextsFollowEachOther) {
    // Chosen in the boxes: the decimal text, and the hundredth one lower when the boxes are rebuilt from it.
    form.ComboBoxLatNordGradi.SetText("45°");
    form.ComboBoxLatNordPrimi.SetText("30'");
    form.ComboBoxLatNordSeco.SetText("15,");
    Type(form.ComboBoxLatNordCent, "20\"");
    // 15,20 seconds are 15,20 / 3600 = 0,0042222 degrees, giving 45,504222 at six decimals. Going
    // back, 0,504222 degrees are 30,25332 minutes and 0,25332 minutes are 15,1992 seconds, which
    // are cut to 15,19. Hence the hundredth lost on the way.
    EXPECT_EQ(form.EditLat.Text(), "45,504222");
    EXPECT_EQ(LatBoxes(), (std::vector<std::string>{"45°", "30'", "15,", "19\"", "N"}));

    // The sign moves into the hemisphere box and the rest is split without it: 0,345678 * 60 =
    // 20,74068 minutes, and 0,74068 * 60 = 44,4408 seconds, so 44 and 44.
    form.EditLat.SetText("-12,345678");
    EXPECT_EQ(LatBoxes(), (std::vector<std::string>{"12°", "20'", "44,", "44\"", "S"}));

    // Out of range: said once, naming the field, and emptied with zero boxes.
    for (const char* typed : {"90", "-90", "89,999998", "95.5"}) {
        // Starting from a valid non-zero value shows that the refusal really empties the field and
        // zeroes the boxes. The limit lies slightly below 90: 89,999998 is refused already.
        // Clearing the records first makes the count cover this one entry, and the answer is
        // queued beforehand because the message is modal.
        form.EditLat.SetText("45,5");
        vcl::modal::ClearRecords();
        vcl::modal::Answer(vcl::mrOk);
        form.EditLat.SetText(typed);
        ASSERT_EQ(vcl::modal::Records().size(), 1u) << typed;
        EXPECT_EQ(vcl::modal::Records()[0].text, "E' stato digitato un valore di latitudine superiore ai 90°");
        EXPECT_EQ(form.EditLat.Text(), "") << typed;
        EXPECT_EQ(LatBoxes(), (std::vector<std::string>{"00°", "00'", "00,", "00\"", "N"})) << typed;
    }
    // A point is the decimal comma, typed key by key as well as pasted whole; a second mark is dropped.
    form.EditLat.SetText("");
    for (const char* typed : {"4", "44", "44.", "44.3", "44.34", "44.345", "44.3456"})
        form.EditLat.SetText(typed);
    EXPECT_EQ(form.EditLat.Text(), "44,3456");
    EXPECT_EQ(LatBoxes(), (std::vector<std::string>{"44°", "20'", "44,", "16\"", "N"}));
    // The first point becomes the comma and the second is dropped with its digits kept, so
    // "-9.5.1" reads "-9,51" and the minus sign survives.
    form.EditLon.SetText("-9.5.1");
    EXPECT_EQ(form.EditLon.Text(), "-9,51");
    // Just under the longitude limit, this value is still accepted and left as typed; 200 below is
    // refused with the field's own message.
    form.EditLon.SetText("179,999997");
    EXPECT_EQ(form.EditLon.Text(), "179,999997");
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    form.EditLon.SetText("200");
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text, "E' stato digitato un valore di longitudine superiore ai 180°");
    EXPECT_EQ(form.EditLon.Text(), "");

    // Leaving the edit: the zero texts become "0,000000", others stay as typed.
    for (const char* zero : {"", "-", "0", "-0", "0,000"}) {
        form.EditLat.SetText(zero);
        form.EditLatExit(&form.EditLat);
        EXPECT_EQ(form.EditLat.Text(), "0,000000") << zero;
    }
    form.EditLat.SetText("45,5");
    form.EditLatExit(&form.EditLat);
    EXPECT_EQ(form.EditLat.Text(), "45,5");

    // "S" on zero boxes gives the zero text, and the hemisphere comes back to "N"; once the text is there it stays.
    form.EditLat.SetText("");
    Type(form.ComboBoxNS, "S");
    EXPECT_EQ(form.EditLat.Text(), "0,000000");
    EXPECT_EQ(form.ComboBoxNS.Text(), "N");
    Type(form.ComboBoxNS, "S");
    EXPECT_EQ(form.ComboBoxNS.Text(), "S");
    Type(form.ComboBoxNS, "x");
    EXPECT_EQ(form.ComboBoxNS.Text(), "N");
    // A box text of the wrong length is its zero text; minutes beyond the list carry into the degrees.
    form.EditLat.SetText("45,5");
    // "9" lacks the two-digit form with the degree sign, so the degrees count as 00 while the 30
    // minutes already in the boxes still apply, giving 0,500000.
    Type(form.ComboBoxLatNordGradi, "9");
    EXPECT_EQ(form.EditLat.Text(), "0,500000");
    Type(form.ComboBoxLatNordGradi, "45°");
    // 45 degrees and 75 minutes are 45 + 1,25 = 46,25. The boxes are then rebuilt from that
    // decimal value, which is how the surplus minutes become 46° 15'.
    Type(form.ComboBoxLatNordPrimi, "75'");
    EXPECT_EQ(form.EditLat.Text(), "46,250000");
    EXPECT_EQ(LatBoxes(), (std::vector<std::string>{"46°", "15'", "00,", "00\"", "N"}));
}

TEST_F(PointFormTest, ThousandthsOfAMinute) {
    format = 1;
    form.EditLat.SetText("-12,345678");
    // 0,345678 degrees are 20,74068 minutes; the three digits after the comma are the thousandths.
    EXPECT_EQ(form.EditLatNordMillesimi.Text(), "740");
    form.EditLat.SetText("45,5");
    // "5" means 0,005 minutes, or 0,000083 degrees. Rebuilding from 45,500083 gives 30,00498
    // minutes, so the field shows 004 and the seconds 0,2988, whose hundredths are 29.
    form.EditLatNordMillesimi.SetText("5");
    form.EditLatNordMillesimiExit(&form.EditLatNordMillesimi);
    EXPECT_EQ(form.EditLat.Text(), "45,500083");
    EXPECT_EQ(form.EditLatNordMillesimi.Text(), "004");
    EXPECT_EQ(form.ComboBoxLatNordCent.Text(), "29\"");
    // Here 30,5 minutes are 0,508333 degrees. That text converts back to 30,49998 minutes, yet 500
    // is expected to remain, unlike the 005 above that becomes 004.
    form.EditLatNordMillesimi.SetText("500");
    form.EditLatNordMillesimiExit(&form.EditLatNordMillesimi);
    EXPECT_EQ(form.EditLat.Text(), "45,508333");
    EXPECT_EQ(form.EditLatNordMillesimi.Text(), "500");
    // The letter is dropped and the remaining digits are limited to three, so "12a34" ends as
    // "123".
    form.EditLatNordMillesimi.SetText("12a34");
    EXPECT_EQ(form.EditLatNordMillesimi.Text(), "123");
    // In the seconds form the thousandths are left alone.
    format = 0;
    // In the thousandths form this latitude would put 083 in the field, since 0,718055 * 60 =
    // 43,0833. The old 123 remaining shows that the field was not touched.
    form.EditLat.SetText("43,718055");
    EXPECT_EQ(form.EditLatNordMillesimi.Text(), "123");
}

TEST_F(PointFormTest, CoordinatesTextAndFormatsWindow) {
    form.ComboBoxLatNordGradi.SetText("45°");
    form.ComboBoxLatNordPrimi.SetText("30'");
    form.ComboBoxLatNordSeco.SetText("15,");
    form.ComboBoxLatNordCent.SetText("20\"");
    form.ComboBoxLonEstGradi.SetText("009°");
    form.ComboBoxLonEstPrimi.SetText("10'");
    form.ComboBoxLonEstSeco.SetText("05,");
    form.ComboBoxLonEstCent.SetText("30\"");
    // The text is read straight from the boxes, and no conversion has run yet, so the hundredths
    // are still those chosen.
    EXPECT_EQ(form.CoordinatesText(), "Lat45 30 15,20 N-Lon009 10 05,30 E");
    // Each call writes the decimal text, and the boxes are rebuilt from that. The longitude 9° 10'
    // 05,30" is 9,1681388...; cut to 9,168138 it gives 5,2968 seconds and so 05,29, whereas
    // 9,168139 would have given 05,30.
    form.LatitudeFromDmsCombos();
    form.LongitudeFromDmsCombos();
    EXPECT_EQ(form.CoordinatesText(), "Lat45 30 15,19 N-Lon009 10 05,29 E");
    Close();
    EXPECT_EQ(Planning().DiveSiteResult.Coordinates, "Lat45 30 15,19 N-Lon009 10 05,29 E");
    EXPECT_EQ(profile::State().Dialog.DiveSiteResult.LatLongText, "Lat45 30 15,19 N-Lon009 10 05,29 E");

    format = 1;
    form.EditLat.SetText("43,718055");
    form.EditLon.SetText("9,171472");
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    form.ButtonLatClick(&form.ButtonLat);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    // The seconds follow neither plain cutting nor plain rounding: 43,718055 leaves 4,998 seconds,
    // shown as 05,00, while 9,171472 leaves 17,2992, shown as 17,29. The run of spaces after the
    // second line belongs to the expected message too.
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Coordinate convertite nei vari formati:\n\n43,718055 9,171472\n\n"
              "43° 43' 05,00\" N 009° 10' 17,29\" E                \n\n43° 43,083' N 009° 10,288' E");
}

TEST_F(PointFormTest, ValueFieldsAsTheUserEditsThem) {
    // One visit to a value field: the text before entering, what the user types, and the text left
    // after leaving. Values above the limit come back as the limit (7000 to 5000 mt, 1020 to 1013
    // mbar, 200 to 180 mt), an emptied field gets its default, and "025" keeps its leading zero.
    struct Case {
        vcl::TComboBox* box;
        const char* shown;
        const char* typed;
        const char* left;
    };
    const std::vector<Case> cases = {
        {&form.ComboBoxAlt, "0 mt", "7000", "5000 mt"},        {&form.ComboBoxAlt, "1200 mt", "", "0 mt"},
        {&form.ComboBoxBar, "1013 mbar", "1020", "1013 mbar"}, {&form.ComboBoxBar, "1013 mbar", "", "1013 mbar"},
        {&form.ComboBoxProf, "30 mt", "200", "180 mt"},        {&form.ComboBoxProf, "30 mt", "025", "025 mt"},
        {&form.ComboBoxTemp, "45 min", "0", "0 min"},
    };
    for (const Case& c : cases) {
        c.box->SetText(c.shown);
        // The handlers run in the order of a real visit. Entering takes the unit off, as the "45"
        // below shows, so the typed number stands alone, and the unit is back once the field has
        // been left.
        c.box->OnEnter(c.box);
        Type(*c.box, c.typed);
        c.box->OnExit(c.box);
        EXPECT_EQ(c.box->Text(), c.left) << c.box->Name() << " " << c.typed;
    }
    form.ComboBoxTemp.SetText("45 min");
    form.ComboBoxTempEnter(&form.ComboBoxTemp);
    EXPECT_EQ(form.ComboBoxTemp.Text(), "45");
    EXPECT_EQ(form.ComboBoxBar.Items()[form.ComboBoxBar.Items().Count() - 1], "1013");
    {
        // A letter typed into the depth: one message, the field empty.
        CollectedFindings findings;
        vcl::modal::Answer(vcl::mrOk);
        Type(form.ComboBoxProf, "2a");
        EXPECT_EQ(form.ComboBoxProf.Text(), "");
    }

    // The name depends on the bearing and the language: 181° is S-S-O in language 0 and S-S-W in
    // language 1. Exact main bearings such as 045° have their own name, and one degree past 180°
    // already takes the next one. "45°" is too short and falls back to 000°. Names are compared in
    // upper case.
    struct Bearing {
        const char* typed;
        int language;
        const char* shown;
        const char* name;
    };
    for (const Bearing& b : std::vector<Bearing>{{"000°", 0, "000°", "NORD"},
                                                 {"045°", 0, "045°", "N-E"},
                                                 {"181°", 0, "181°", "S-S-O"},
                                                 {"181°", 1, "181°", "S-S-W"},
                                                 {"225°", 2, "225°", "S-O"},
                                                 {"270°", 1, "270°", "WEST"},
                                                 {"316°", 0, "316°", "N-N-O"},
                                                 {"45°", 0, "000°", "NORD"}}) {
        shared::State().Language.LanguageIndex = b.language;
        Type(form.ComboBoxDirGradi, b.typed);
        EXPECT_EQ(form.ComboBoxDirGradi.Text(), b.shown) << b.typed;
        EXPECT_EQ(vcl::AnsiUpperCase(form.EditDir.Text()), b.name) << b.typed;
    }
    shared::State().Language.LanguageIndex = 0;
    // NORD is what the last row of the loop left behind.
    Type(form.ComboBoxDirGradi, "400°");  // no row: the name stays
    EXPECT_EQ(vcl::AnsiUpperCase(form.EditDir.Text()), "NORD");
    Type(form.ComboBoxDistanza, "5");
    EXPECT_EQ(form.ComboBoxDistanza.Text(), "00,0");
    Type(form.ComboBoxDistanza, "12,5");
    EXPECT_EQ(form.ComboBoxDistanza.Text(), "12,5");
}

// Opened by the planning after a reset: the defaults, the search at once (both coordinates empty); closed without
// input: the copies, the defaults and no session point.
TEST_F(PointFormTest, OpeningAndClosingAfterAReset) {
    // Both the file and the reset fields must be ready before activation, because activation
    // itself starts the search.
    WriteList({pula, elba});
    printing::ResetDiveSiteFields();
    form.FormActivate(&form);
    EXPECT_EQ(form.Caption(), "Località, profondità e durata dell'immersione");
    EXPECT_TRUE(form.GroupBoxProf.Visible());
    EXPECT_EQ(form.EditLuogo.Text(), "");
    EXPECT_EQ(form.ComboBoxDirGradi.Text(), "000°");
    EXPECT_EQ(vcl::AnsiUpperCase(form.EditDir.Text()), "NORD");
    EXPECT_EQ(form.ComboBoxDistanza.Text(), "00,0");
    EXPECT_EQ(form.ComboBoxAlt.Text(), "0 mt");
    EXPECT_EQ(form.ComboBoxBar.Text(), "1013 mbar");
    EXPECT_EQ(form.ComboBoxProf.Text(), "0 mt");
    EXPECT_EQ(form.ComboBoxTemp.Text(), "0 min");
    EXPECT_EQ(form.EditLuogo.Hint(),
              "Località d'immersione: |Introdurre la località d'immersione e premere il pulsante");
    // The empty place offers every site, in the dive-site chooser's form.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Caption, "Puoi selezionare uno di questi 2 punti d'immersione precedentemente memorizzati");
    EXPECT_EQ(requests[0].Purpose, "dive sites");
    EXPECT_EQ(requests[0].Width, 700);
    EXPECT_EQ(requests[0].ButtonsLeft, 245);
    EXPECT_EQ(requests[0].Entries,
              (std::vector<std::string>{printing::SavedSiteDisplayText(pula), printing::SavedSiteDisplayText(elba)}));
    // The hook returned an empty answer, so the defaults are what closing copies. The altitude and
    // pressure are also stored as numbers, parsed from "0 mt" and "1013 mbar".
    Close();
    const DiveSiteValues& r = Planning().DiveSiteResult;
    EXPECT_EQ(r.DepthText, "0 mt");
    EXPECT_EQ(r.TimeText, "0 min");
    EXPECT_EQ(r.Bearing, "000°");
    EXPECT_EQ(r.Distance, "00,0");
    EXPECT_EQ(r.Altitude, 0);
    EXPECT_EQ(r.Barometer, 1013);
    EXPECT_EQ(profile::State().Dialog.DiveSiteResult.Depth, 0);
    EXPECT_EQ(profile::State().Dialog.DiveSiteResult.Time, 0);
    EXPECT_EQ(r.Coordinates, "Lat00 00 00,00 N-Lon000 00 00,00 E");
    EXPECT_EQ(form.ComboBoxAlt.Text() + form.ComboBoxProf.Text() + form.EditLuogo.Text(), "");
}

TEST_F(PointFormTest, TheStartPointLayoutOfTheDiveFormPage) {
    WriteList({pula});
    DiveSiteValues& r = Planning().DiveSiteResult;
    // Position and altitude are deliberately not empty, so the empty edits and "0 mt" below show
    // that this layout ignores them.
    r = {"ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO", "38,9", "9,0", "", "", "300 mt", "", "", "", "", "", 0, 0};
    // The marker picks the layout and must be set before activation. Closing clears it, which is
    // why the second activation brings the planning layout back with its hidden groups visible
    // again.
    printing::SiteState().CallerMarker = printing::kStartPointCaller;
    form.FormActivate(&form);
    EXPECT_EQ(form.Caption(), "Punto d'inizio dell'immersione");
    EXPECT_FALSE(form.GroupBoxProf.Visible());
    EXPECT_FALSE(form.GroupBoxTemp.Visible());
    EXPECT_FALSE(form.ComboBoxBar.Visible());
    EXPECT_EQ(form.EditLat.Text(), "");
    EXPECT_EQ(form.EditLon.Text(), "");
    EXPECT_EQ(form.ComboBoxAlt.Text(), "0 mt");
    // The search ran although the place is filled; nothing chosen: the page's point name, its position cleared.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Caption, "Puoi usare questo punto d'immersione precedentemente memorizzato");
    EXPECT_EQ(form.MireText(), "Boa rossa");
    EXPECT_EQ(positionsCleared, 1);
    Close();
    EXPECT_EQ(printing::SiteState().CallerMarker, "");
    form.FormActivate(&form);
    EXPECT_EQ(form.Caption(), "Località, profondità e durata dell'immersione");
    EXPECT_TRUE(form.GroupBoxProf.Visible());
    EXPECT_TRUE(form.ComboBoxBar.Visible());
}

TEST_F(PointFormTest, ChoosingRefusingAndDeletingSavedSites) {
    // The empty latitude makes this entry faulty. It is written last but offered first, so the
    // number 1 in the message and row 0 of the chooser refer to the offered rows and not to lines
    // of the file.
    const printing::SavedSite faulty{"ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO", "", "9,1", "0", "Cristo"};
    WriteList({pula, elba, faulty});
    form.EditLuogo.SetText("ITALIA");
    // The chooser answers with the display text of a row, and the form finds the site again from
    // it.
    answer.Result = printing::SavedSiteDisplayText(elba);
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);  // the faulty entry's message
    form.SpeedButtonTrovaClick(&form.SpeedButtonTrova);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text,
              "Nella descrizione del punto d'immersione 1 è presente un errore.\n\n"
              "ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO ...\n\nNon selezionare quel punto d'immersione e ripristina "
              "l'elenco originale dei punti fornito assieme al programma.");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Entries[0], "ITALIA-LIGURIA-GENOVA-CAMOGLI-PORTO 0,0° 0,0° 0 mt Errore");
    EXPECT_EQ(form.EditLuogo.Text(), elba.Location);
    EXPECT_EQ(form.EditLat.Text(), "42,816666");
    EXPECT_EQ(form.ComboBoxLatNordGradi.Text(), "42°");
    EXPECT_EQ(form.ComboBoxLonEstGradi.Text(), "010°");
    EXPECT_EQ(form.ComboBoxAlt.Text(), "12 mt");
    EXPECT_EQ(form.MireText(), "Relitto");
    EXPECT_EQ(printing::SiteState().ChosenSavedSite, "");

    // Refused: place, coordinates and altitude emptied; the next search holds the chooser back, the find button
    // shows it again.
    answer = {"", true, -1};
    form.EditLuogo.SetText("PULA");
    form.SpeedButtonTrovaClick(&form.SpeedButtonTrova);
    EXPECT_EQ(form.EditLuogo.Text() + form.EditLat.Text() + form.EditLon.Text() + form.ComboBoxAlt.Text(), "");
    EXPECT_TRUE(printing::SiteState().SiteChoiceRefused);
    form.EditLuogo.SetText("PULA");
    // The refusal holds back just one search: the request count stays at 2, and the flag is
    // cleared in passing.
    ChooseSavedDiveSite(form);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_FALSE(printing::SiteState().SiteChoiceRefused);

    // Lower-case letters find nothing: the message, no chooser.
    form.EditLuogo.SetText("pula");
    vcl::modal::ClearRecords();
    vcl::modal::Answer(vcl::mrOk);
    form.SpeedButtonTrovaClick(&form.SpeedButtonTrova);
    ASSERT_EQ(vcl::modal::Records().size(), 1u);
    EXPECT_EQ(vcl::modal::Records()[0].text.substr(0, 80),
              "Questo punto d'immersione non risulta essere stato precedentemente memorizzato.\n");
    EXPECT_EQ(requests.size(), 2u);

    // Deleting the confirmed entry of a filtered chooser: exactly that line leaves the file.
    answer = {"", false, 0};
    // Row 0 of the offered entries is the faulty site, although its line is the last in the file.
    // The file check therefore fails if the row is used as a line number, which would remove pula
    // instead.
    form.EditLuogo.SetText("PORTO");
    vcl::modal::Answer(vcl::mrOk);
    form.SpeedButtonTrovaClick(&form.SpeedButtonTrova);
    EXPECT_EQ(ReadText(Paths().DiveSiteListFile),
              printing::SavedSiteLine(pula) + "\r\n" + printing::SavedSiteLine(elba) + "\r\n");
    // The index returns to -1, so a later search does not delete another entry.
    EXPECT_EQ(printing::SiteState().SiteDeletionIndex, -1);
}

// The saved-site chooser is a modal window of its own: its closing makes the dialog the active window again,
// which must neither open the chooser once more nor load the dialog again over what the user chose or typed.
TEST_F(PointFormTest, TheOpeningStepRunsOncePerShowingWhateverTheWindowsItOpens) {
    WriteList({pula, elba});
    printing::ResetDiveSiteFields();
    vcl::TForm chooser;
    int asked = 0;
    // This replaces the fixture's hook with one that opens a real modal window. It captures locals
    // by reference, so it may be called only while this test is running.
    printing::SiteHooks().ChooseSite = [&](const printing::SiteChooserRequest&) {
        // Held at a few, so that a dialog that asks again at each activation ends the test instead of looping.
        if (++asked <= 3)
            chooser.ShowModal();
        return printing::SiteChooserAnswer{"", false, -1};
    };
    // The same step serves the windows in turn and tells them apart by subject: the chooser is
    // cancelled, while the dialog is filled in and confirmed. It returns mrNone for the dialog
    // because the click on OK ends it.
    const auto step = [&](vcl::ModalRequest& request) -> int {
        if (request.subject != &form)
            return vcl::mrCancel;
        // If the return from the nested window loaded the dialog again, these texts would fall
        // back to "0 mt" and "0 min" before OK stores them.
        form.ComboBoxProf.SetText("30 mt");
        form.ComboBoxTemp.SetText("25 min");
        // Another nested window after the user has typed.
        chooser.ShowModal();
        form.OKbtn.Click();
        return vcl::mrNone;
    };
    // The chooser of the opening, the dialog, one more nested window, the chooser of the next opening.
    for (int i = 0; i < 4; ++i)
        vcl::modal::Script(step);
    form.ShowModal();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Planning().DiveSiteResult.DepthText, "30 mt");
    EXPECT_EQ(Planning().DiveSiteResult.TimeText, "25 min");
    // The next showing opens afresh.
    printing::ResetDiveSiteFields();
    form.FormActivate(&form);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(form.ComboBoxProf.Text(), "0 mt");
    // No step left over means that the four expected windows did open, the chooser of this last
    // activation among them.
    EXPECT_EQ(vcl::modal::PendingSteps(), 0u);
}

// A click into the empty place field asks the location chooser; a filled one asks nothing.
TEST_F(PointFormTest, ThePlaceFieldAndItsHint) {
    int asked = 0;
    std::string place;
    // place is captured by reference, so the test changes the next answer by assigning to it. The
    // first click gets an empty answer and leaves the field empty, which is why the second click
    // asks again.
    printing::SiteHooks().ChooseLocation = [&] {
        ++asked;
        return place;
    };
    form.EditLuogoClick(&form.EditLuogo);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.EditLuogo.Text(), "");
    place = "ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO";
    form.EditLuogoClick(&form.EditLuogo);
    EXPECT_EQ(form.EditLuogo.Text(), place);
    form.EditLuogoClick(&form.EditLuogo);
    EXPECT_EQ(asked, 2);
    // In a VCL hint the part before the bar is the short hint and the part after it the long one.
    // The current place goes into the short part, and a change of the field rebuilds both in the
    // language set at that moment.
    EXPECT_EQ(form.EditLuogo.Hint(),
              "Località d'immersione: ITALIA-SARDEGNA-CAGLIARI-PULA-PORTO|Introdurre la "
              "località d'immersione e premere il pulsante");
    shared::State().Language.LanguageIndex = 1;
    form.EditLuogo.SetText("PULA");
    EXPECT_EQ(form.EditLuogo.Hint(), "Dive location: PULA|Enter the dive location an press the button");
    shared::State().Language.LanguageIndex = 0;
}

// Closed with place, coordinates, altitude and landmarks: the open session keeps them as its last point.
TEST_F(PointFormTest, TheSessionKeepsTheLastPoint) {
    research::State().PresetSessionDateTime = "2004-02-24 10-30-00";
    research::State().PresetSessionDate = "2004-02-24";
    ASSERT_TRUE(research::Sessione().Loaded);
    DiveSiteValues& r = Planning().DiveSiteResult;
    // The coordinates are filled in, so this opening does not start a search, and neither a
    // saved-site list nor a message answer is needed.
    r = {elba.Location, elba.Latitude, elba.Longitude, "", "", "12 mt", "", "Relitto", "30 mt", "40 min", "", 0, 0};
    form.FormActivate(&form);
    Close();
    EXPECT_EQ(profile::State().Dialog.DiveSiteResult.Depth, 30);
    EXPECT_EQ(profile::State().Dialog.DiveSiteResult.Time, 40);
    EXPECT_EQ(r.Altitude, 12);
    // A second session object is opened to read the values back, so the checks cover what closing
    // stored.
    const research::Sessione session{research::Sessione::OpenOnly{}};
    EXPECT_EQ(session.LastAltitude, "12");
    EXPECT_EQ(session.LastLatitude, "42,816666");
    EXPECT_EQ(session.LastPoint, "Relitto");
    EXPECT_EQ(session.LastLocality, elba.Location);
}

// The place is the longest the location lists give, with a port: it shows shortened, and nothing is cut.
TEST_F(PointFormTest, ScreenshotsOfBothLayouts) {
    WriteList({pula});
    const std::string place = "ITALIA-EMILIA ROMAGNA-FORLI' CESENA-CASTROCARO TERME E TERRA DEL SOLE-PORTO";
    for (int layout = 0; layout < 2; ++layout) {
        format = layout;
        // Saved coordinates keep the planning layout from searching. The start-point layout
        // searches regardless, and the list holds only pula, so its "not found" message needs the
        // queued answer, which must be there before Show.
        Planning().DiveSiteResult = {place,     "42,816666", "10,316666", "135°", "02,5", "12 mt", "1010 mbar",
                                     "Relitto", "30 mt",     "40 min",    "",     0,      0};
        printing::SiteState().CallerMarker = layout == 1 ? printing::kStartPointCaller : "";
        if (layout == 1)
            vcl::modal::Answer(vcl::mrOk);  // no saved site for the place
        form.Show();
        // This layout empties the coordinates when it opens, so they are entered again to have
        // full texts to measure.
        if (layout == 1) {
            form.EditLat.SetText("42,816666");
            form.EditLon.SetText("10,316666");
        }
        // Pending events are handled first, so that the controls are measured and captured after
        // the window has been laid out.
        vcl::Application().ProcessMessages();
        EXPECT_EQ(form.EditLuogo.Text(), place);
        // Clipped controls are gathered into one text, so a failure names them together with the
        // width needed and the width available.
        std::string clipped;
        for (const vcl::ClippedControl& c : vcl::ClippedControls(form))
            clipped += c.name + " \"" + c.text + "\" needs " + std::to_string(c.neededWidth) + " has " +
                       std::to_string(c.actualWidth) + "\n";
        EXPECT_EQ(clipped, "") << layout;
        form.Window()->grab().save(
            vcl::ToQString(ArtifactDir() + (layout == 0 ? "/point-form-planning.png" : "/point-form-start-point.png")));
        form.Close();
    }
}
