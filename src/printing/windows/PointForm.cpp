/*
 * Runs the dialog in which the place, position, bearing, depth and time of a dive are entered, and
 * hands them to the shared planning and profile state. FormActivate loads the stored values and
 * may start the search among saved sites; FormClose writes the entries back. A position is held
 * twice, as a decimal text and as boxes for degrees, minutes and seconds, and a change on one side
 * refreshes the other. Lat and Lon bundle the controls of one axis, so the same helpers serve
 * both. ChooseSavedDiveSite lets the user pick or delete a listed site.
 */
#include "printing/windows/PointForm.h"

#include <vector>

#include "common/Language.h"
#include "common/NumberConversion.h"
#include "common/Reporter.h"
#include "common/SharedState.h"
#include "common/Validators.h"
#include "printing/SavedSites.h"
#include "profile/computation/ProfileState.h"
#include "profile/simulation/ParametersDialogState.h"
#include "profile/simulation/PlannedDive.h"
#include "vcl/Charset.h"
#include "vcl/Colors.h"
#include "vcl/Graphics.h"
#include "vcl/ShortenedEdit.h"
#include "vcl/SysUtils.h"

using namespace common;
using namespace profile;

namespace printing {

vcl::LazyForm<TPointForm> PointForm;

namespace {

// Texts put by the program into a box run none of its handlers; the items as the list shows them.
void FillItems(vcl::TComboBox& box, const std::vector<std::string>& items, int lines) {
    for (const std::string& item : items)
        box.Items().Add(item);
    // Rows shown when the list drops down, not the number of items: the hemisphere boxes pass 2
    // for their two letters, the longer lists pass 30 and scroll.
    box.SetDropDownCount(lines);
}

// The VCL splits a hint at the bar: the part before it is the tooltip, the part after it the
// longer text for a status line. A text that begins with a bar, as FormActivate gives the form,
// therefore has no tooltip. One language is picked at the call, so a change of language shows
// after the next call.
void HintOf(vcl::TControl& control, const Text3& text) {
    control.SetHint(Pick(text));
}

// Sets no colour; the constructor adds blue for altitude and pressure afterwards, while bearing
// and distance keep the colour they had.
void ValueFont(vcl::TControl& control) {
    control.Font().SetName("Times New Roman");
    control.Font().SetSize(8);
    control.Font().SetStyle(vcl::fsBold);
}

void BigRedFont(vcl::TControl& control) {
    control.Font().SetName("Arial");
    control.Font().SetSize(12);
    control.Font().SetStyle(vcl::fsBold);
    control.Font().SetColor(vcl::clRed);
}

// Hands out a reference into the shared planning state, so what FormClose assigns through it is
// stored at once, with nothing to copy back.
DiveSiteValues& Result() {
    return Planning().DiveSiteResult;
}

}  // namespace

// Builds the window in code: controls with their names, places and lists first, handlers last. The
// order matters because an edit, unlike a combo box, runs OnChange for a text set by the program,
// and the zero texts put in on the way must not start the conversions. Apart from the OK button,
// captions and hints depend on the language and are set by FormCreate, LayOutCoordinates and
// FormActivate.
TPointForm::TPointForm() {
    SetName("PointForm");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetClientWidth(400);
    SetClientHeight(232);
    SetShowHint(true);
    Font().SetName("MS Sans Serif");
    Font().SetSize(8);
    Font().SetStyle(vcl::fsBold);

    GroupBoxLuogo.SetName("GroupBoxLuogo");
    GroupBoxLuogo.SetBounds(4, 0, 392, 38);
    EditLuogo.SetName("EditLuogo");
    EditLuogo.SetBounds(6, 14, 352, 20);
    // A place of five names shows shortened until the user types into it.
    vcl::ShortenLongText(EditLuogo, '-');
    SpeedButtonTrova.SetName("SpeedButtonTrova");
    SpeedButtonTrova.SetBounds(362, 13, 24, 22);
    // The search among saved sites shows a magnifying glass.
    SpeedButtonTrova.SetDrawnGlyph(16, 16, [](vcl::TCanvas& c) {
        c.Pen().SetColor(vcl::RGB(40, 40, 40));
        c.Pen().SetWidth(2);
        c.Brush().SetColor(vcl::RGB(200, 230, 250));
        c.Ellipse(1, 1, 11, 11);
        c.MoveTo(10, 10);
        c.LineTo(15, 15);
    });

    // The controls of one coordinate row, held by reference, so that the loop below builds
    // latitude and longitude with the same code. `longitude` picks the control names, the number
    // of degrees and the hemisphere letters; `top` places the whole box.
    struct Row {
        vcl::TGroupBox& box;
        vcl::TEdit &decimal, &thousandths;
        vcl::TComboBox &degrees, &minutes, &seconds, &hundredths, &hemisphere;
        vcl::TButton& button;
        bool longitude;
        int top;
    };
    for (const Row& r : {Row{GroupBoxLat, EditLat, EditLatNordMillesimi, ComboBoxLatNordGradi, ComboBoxLatNordPrimi,
                             ComboBoxLatNordSeco, ComboBoxLatNordCent, ComboBoxNS, ButtonLat, false, 38},
                         Row{GroupBoxLon, EditLon, EditLonEstMillesimi, ComboBoxLonEstGradi, ComboBoxLonEstPrimi,
                             ComboBoxLonEstSeco, ComboBoxLonEstCent, ComboBoxEO, ButtonLon, true, 76}}) {
        const std::string side = r.longitude ? "Lon" : "Lat";
        const std::string part = r.longitude ? "LonEst" : "LatNord";
        r.box.SetName("GroupBox" + side);
        r.box.SetBounds(4, r.top, 392, 38);
        r.decimal.SetName("Edit" + side);
        r.decimal.SetBounds(6, 14, 84, 20);
        r.decimal.Font().SetColor(vcl::clBlue);
        r.degrees.SetName("ComboBox" + part + "Gradi");
        r.degrees.SetBounds(94, 14, 62, 20);
        r.minutes.SetName("ComboBox" + part + "Primi");
        r.minutes.SetBounds(158, 14, 54, 20);
        r.thousandths.SetName("Edit" + part + "Millesimi");
        // The thousandths box lies exactly on the seconds box, and the button starts where the
        // hundredths box does. Both begin hidden, and LayOutCoordinates later shows one pair or
        // the other; the two pairs must not be visible together.
        r.thousandths.SetBounds(214, 14, 54, 20);
        r.thousandths.Hide();
        r.button.SetName("Button" + side);
        r.button.SetBounds(270, 14, 30, 20);
        r.button.Hide();
        r.seconds.SetName("ComboBox" + part + "Seco");
        r.seconds.SetBounds(214, 14, 54, 20);
        r.hundredths.SetName("ComboBox" + part + "Cent");
        r.hundredths.SetBounds(270, 14, 54, 20);
        r.hemisphere.SetName(r.longitude ? "ComboBoxEO" : "ComboBoxNS");
        r.hemisphere.SetBounds(332, 14, 54, 20);
        std::vector<std::string> degrees, minutes, seconds, hundredths;
        // Degrees run to 89 for latitude and to 179 for longitude, padded to a fixed width because
        // NumberBoxChanged judges a text by its length. Latitude 7 gives 07°; longitude 7 gets
        // both zeros and gives 007°, 42 gives 042° and 120 stays 120°.
        for (int d = 0; d < (r.longitude ? 180 : 90); ++d)
            degrees.push_back((r.longitude && d < 100 ? "0" : "") + std::string(d < 10 ? "0" : "") + vcl::IntToStr(d) +
                              "°");
        // One count serves three lists: minutes and seconds stop at 59, hundredths go on to 99.
        // The number 5 becomes 05' for minutes, 05 with a comma for seconds and 05" for
        // hundredths, three characters in each case.
        for (int i = 0; i < 100; ++i) {
            const std::string two = (i < 10 ? "0" : "") + vcl::IntToStr(i);
            if (i < 60) {
                minutes.push_back(two + "'");
                seconds.push_back(two + ",");
            }
            hundredths.push_back(two + "\"");
        }
        FillItems(r.degrees, degrees, 30);
        FillItems(r.minutes, minutes, 30);
        FillItems(r.seconds, seconds, 30);
        FillItems(r.hundredths, hundredths, 30);
        FillItems(r.hemisphere, r.longitude ? std::vector<std::string>{"E", "O"} : std::vector<std::string>{"N", "S"},
                  2);
        ShowBoxes(r.longitude ? Lon() : Lat(), printing::ZeroDms(r.longitude));
    }

    GroupBoxDir.SetName("GroupBoxDir");
    GroupBoxDir.SetBounds(4, 114, 196, 38);
    EditDir.SetName("EditDir");
    EditDir.SetBounds(6, 14, 62, 20);
    // Holds the compass name that ComboBoxDirGradiChange derives from the bearing, so the user
    // cannot type here.
    EditDir.SetReadOnly(true);
    EditDir.SetCharCase(vcl::ecUpperCase);
    EditDir.Font().SetColor(vcl::clBlue);
    ComboBoxDirGradi.SetName("ComboBoxDirGradi");
    ComboBoxDirGradi.SetBounds(70, 14, 62, 20);
    FillItems(ComboBoxDirGradi, printing::BearingItems(), 30);
    ComboBoxDistanza.SetName("ComboBoxDistanza");
    ComboBoxDistanza.SetBounds(134, 14, 56, 20);
    FillItems(ComboBoxDistanza, printing::DistanceItems(), 30);

    GroupBoxAlt.SetName("GroupBoxAlt");
    GroupBoxAlt.SetBounds(204, 114, 192, 38);
    ComboBoxAlt.SetName("ComboBoxAlt");
    ComboBoxAlt.SetBounds(6, 14, 86, 20);
    FillItems(ComboBoxAlt, printing::AltitudeItems(), 30);
    ComboBoxBar.SetName("ComboBoxBar");
    ComboBoxBar.SetBounds(96, 14, 90, 20);
    FillItems(ComboBoxBar, printing::BarometerItems(), 30);
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(&ComboBoxAlt), static_cast<vcl::TControl*>(&ComboBoxBar)}) {
        ValueFont(*c);
        c->Font().SetColor(vcl::clBlue);
    }
    ValueFont(ComboBoxDirGradi);
    ValueFont(ComboBoxDistanza);

    MemoMire.SetName("MemoMire");
    MemoMire.SetBounds(4, 156, 392, 24);
    MemoMire.SetScrollBars(vcl::ssVertical);
    // With wrapping on, the memo would count its soft breaks as lines, and MireText would store
    // them as real line breaks.
    MemoMire.SetWordWrap(false);
    MemoMire.Font().SetColor(vcl::clBlue);

    GroupBoxProf.SetName("GroupBoxProf");
    GroupBoxProf.SetBounds(4, 184, 130, 44);
    ComboBoxProf.SetName("ComboBoxProf");
    ComboBoxProf.SetBounds(6, 16, 118, 24);
    FillItems(ComboBoxProf, printing::DepthItems(), 30);
    BigRedFont(ComboBoxProf);
    GroupBoxTemp.SetName("GroupBoxTemp");
    GroupBoxTemp.SetBounds(140, 184, 130, 44);
    ComboBoxTemp.SetName("ComboBoxTemp");
    ComboBoxTemp.SetBounds(6, 16, 118, 24);
    FillItems(ComboBoxTemp, printing::TimeItems(), 30);
    BigRedFont(ComboBoxTemp);
    OKbtn.SetName("OKbtn");
    OKbtn.SetCaption("OK");
    OKbtn.SetBounds(318, 200, 78, 26);

    // The handlers capture the address of this form, so it has to stay where it was built:
    // handlers carried over to a copied or moved form would still call the old object.
    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    OnActivate = [this](vcl::TObject* s) { FormActivate(s); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    OKbtn.OnClick = [this](vcl::TObject* s) { OKbtnClick(s); };
    EditLuogo.OnChange = [this](vcl::TObject* s) { EditLuogoChange(s); };
    EditLuogo.OnClick = [this](vcl::TObject* s) { EditLuogoClick(s); };
    SpeedButtonTrova.OnClick = [this](vcl::TObject* s) { SpeedButtonTrovaClick(s); };
    ComboBoxAlt.OnEnter = [this](vcl::TObject* s) { ComboBoxAltEnter(s); };
    ComboBoxAlt.OnChange = [this](vcl::TObject* s) { ComboBoxAltChange(s); };
    ComboBoxAlt.OnExit = [this](vcl::TObject* s) { ComboBoxAltExit(s); };
    ComboBoxBar.OnEnter = [this](vcl::TObject* s) { ComboBoxBarEnter(s); };
    ComboBoxBar.OnChange = [this](vcl::TObject* s) { ComboBoxBarChange(s); };
    ComboBoxBar.OnExit = [this](vcl::TObject* s) { ComboBoxBarExit(s); };
    ComboBoxProf.OnEnter = [this](vcl::TObject* s) { ComboBoxProfEnter(s); };
    ComboBoxProf.OnChange = [this](vcl::TObject* s) { ComboBoxProfChange(s); };
    ComboBoxProf.OnExit = [this](vcl::TObject* s) { ComboBoxProfExit(s); };
    ComboBoxTemp.OnEnter = [this](vcl::TObject* s) { ComboBoxTempEnter(s); };
    ComboBoxTemp.OnChange = [this](vcl::TObject* s) { ComboBoxTempChange(s); };
    ComboBoxTemp.OnExit = [this](vcl::TObject* s) { ComboBoxTempExit(s); };
    ComboBoxDirGradi.OnChange = [this](vcl::TObject* s) { ComboBoxDirGradiChange(s); };
    ComboBoxDistanza.OnChange = [this](vcl::TObject* s) { ComboBoxDistanzaChange(s); };
    ComboBoxLatNordGradi.OnChange = [this](vcl::TObject* s) { ComboBoxLatNordGradiChange(s); };
    ComboBoxLatNordPrimi.OnChange = [this](vcl::TObject* s) { ComboBoxLatNordPrimiChange(s); };
    ComboBoxLatNordSeco.OnChange = [this](vcl::TObject* s) { ComboBoxLatNordSecoChange(s); };
    ComboBoxLatNordCent.OnChange = [this](vcl::TObject* s) { ComboBoxLatNordCentChange(s); };
    ComboBoxNS.OnChange = [this](vcl::TObject* s) { ComboBoxNSChange(s); };
    ComboBoxLonEstGradi.OnChange = [this](vcl::TObject* s) { ComboBoxLonEstGradiChange(s); };
    ComboBoxLonEstPrimi.OnChange = [this](vcl::TObject* s) { ComboBoxLonEstPrimiChange(s); };
    ComboBoxLonEstSeco.OnChange = [this](vcl::TObject* s) { ComboBoxLonEstSecoChange(s); };
    ComboBoxLonEstCent.OnChange = [this](vcl::TObject* s) { ComboBoxLonEstCentChange(s); };
    ComboBoxEO.OnChange = [this](vcl::TObject* s) { ComboBoxEOChange(s); };
    EditLat.OnChange = [this](vcl::TObject* s) { EditLatChange(s); };
    EditLon.OnChange = [this](vcl::TObject* s) { EditLonChange(s); };
    EditLat.OnExit = [this](vcl::TObject* s) { EditLatExit(s); };
    EditLon.OnExit = [this](vcl::TObject* s) { EditLonExit(s); };
    EditLatNordMillesimi.OnChange = [this](vcl::TObject* s) { EditLatNordMillesimiChange(s); };
    EditLonEstMillesimi.OnChange = [this](vcl::TObject* s) { EditLonEstMillesimiChange(s); };
    EditLatNordMillesimi.OnExit = [this](vcl::TObject* s) { EditLatNordMillesimiExit(s); };
    EditLonEstMillesimi.OnExit = [this](vcl::TObject* s) { EditLonEstMillesimiExit(s); };
    ButtonLat.OnClick = [this](vcl::TObject* s) { ButtonLatClick(s); };
    ButtonLon.OnClick = [this](vcl::TObject* s) { ButtonLonClick(s); };
}

// Sets the captions and hints that do not depend on how the dialog is opened. The hint of the
// place box is a first version, replaced by EditLuogoChange at opening; the window caption, which
// differs by caller, is left to FormActivate.
void TPointForm::FormCreate(vcl::TObject*) {
    GroupBoxLuogo.SetCaption(Pick({"Località d'immersione", "Dive location", "Localité de plongée"}));
    HintOf(EditLuogo, {"Località d'immersione|Introdurre la località d'immersione e premere il pulsante",
                       "Dive location|Enter the dive location and press the button",
                       "Localité de plongée|Insérez la localité de plongée et cliquez sur le bouton"});
    HintOf(SpeedButtonTrova,
           {"Trova punti d'immersione già memorizzati|Premere il pulsante per trovare eventuali punti d'immersione "
            "già precedentemente memorizzati",
            "Search the dive site saved|Press the button in order to search the dive site saved",
            "Trouvez des points de plongée précédemment mémorisés|Cliquez sur le bouton pour trouver d'éventuels "
            "points de plongée précédemment mémorisés"});
    GroupBoxDir.SetCaption(
        Pick({"Direzione e distanza porto", "Direction and harbour distance", "Direction et distance port"}));
    HintOf(GroupBoxDir,
           {"Direzione di rientro in porto", "Direction of i return in port", "Direction de retour au port"});
    HintOf(ComboBoxDirGradi,
           {"Direzione di rientro in porto in gradi bussola|Introdurre la direzione di rientro in porto espressa in "
            "gradi misurati con una bussola (da 0° a 359°)",
            "Direction of i return in port in compass degree",
            "Direction de retour au port en degré boussole|Insérez la direction de retour au port en degrés "
            "mesurée avec une boussole (de 0° à 359°)"});
    HintOf(ComboBoxDistanza,
           {"Distanza minima dal porto|Introdurre la distanza minima dal porto espressa in miglia nautiche pari a "
            "1.852,000 metri",
            "Smaller distance from the port|Enter the smaller distance from the port expressed in nautical miles",
            "Distance minimum du port |Insérez la distance minimum du port en milles nautiques équivalent à "
            "1.852,000 mètres"});
    GroupBoxAlt.SetCaption(
        Pick({"Altezza e pressione barometro", "Altitude and barometric press", "Hauteur et pression baromètre"}));
    HintOf(ComboBoxAlt, {"Altezza sul livello del mare|Introdurre l'altezza sul livello del mare espressa in metri",
                         "Height of sea level|Enter the height of sea level expressed in meters",
                         "Hauteur du niveau de la mer|insérez la hauteur du niveau de la mer en mètres"});
    HintOf(ComboBoxBar,
           {"Pressione atmosferica|Introdurre la pressione atmosferica misurata da un barometro ed espressa in "
            "millibar",
            "Atmospheric pressure|Enter the atmospheric pressure measured with the barometer and expressed in "
            "millibar",
            "Pression atmosphérique|Insérez la pression atmosphérique mesurée par un baromètre et exprimée en "
            "millibar"});
    HintOf(MemoMire,
           {"Denominazione del punto ed eventuali allineamenti|Introdurre la denominazione del punto d'immersione "
            "e gli eventuali allineamenti con punti cospicui",
            "Name of dive locality and eventuals alignments|Enter the name of dive locality and eventuals "
            "alignments",
            "Dénomination du point de plongée et des éventuels alignements|Insérez le dénomination du point de "
            "plongée et les éventuels alignements avec points importants"});
    GroupBoxProf.SetCaption(Pick({"Profondità Max", "Maximum depth", "Profondeur Max"}));
    HintOf(GroupBoxProf,
           {"Profondità massima in metri (obbligatoria)|Introdurre la profondità massima che si intende toccare "
            "espressa in metri",
            "Maximum depth in meters (obligatory)|Enter the Maximumt depth that it is understood to reach express "
            "in meters",
            "Profondeur maximum en mètres (obligatoire)|Insérez la profondeur maximum que l on a l'intention "
            "d'atteindre en mètres"});
    GroupBoxTemp.SetCaption(Pick({"Tempo di fondo", "Bottom time", "Temps de fond"}));
    HintOf(GroupBoxTemp, {"Tempo di fondo in minuti (obbligatorio)|Introdurre il tempo di fondo preventivato "
                          "espresso in minuti",
                          "Bottom time in minutes (obligatory)|Enter the bottom time planned expressed in minutes",
                          "Temps de fond en minutes(obligatoire)|Insérez le temps de fond estimé en minutes"});

    // The seconds mark inside the hint texts. Being a std::string, it lets the literals beside it
    // be joined with +, which two plain literals would not allow.
    const std::string q = "\"";
    GroupBoxLat.SetCaption(
        Pick({"Latitudine secondo il datum geodetico WGS84", "Latitude according geodetic datum WGS84",
              "Latitude selon le datum géodétique WGS84"}));
    HintOf(GroupBoxLat, {"Latitudine espressa in gradi con frazioni di grado espresse in decimali (DEG)",
                         "Latitude espress in degree with fraction of degree espressed in decimals (DEG)",
                         "Latitude exprimée en degrés avec fractions de degré exprimées en décimales (DEG)"});
    HintOf(ComboBoxLatNordGradi,
           {"Gradi di latitudine (DMS)|Introdurre i gradi di latitudine (da 0° a 89° pari a 60 miglia nautiche o "
            "111,120 chilometri)",
            "Degree of latitude (DMS)|Enter the degrees of latitude",
            "Degrés de latitude (DMS)|Insérez les degrés de latitude (de 0° à 89° équivalent à 60 milles nautiques "
            "ou 111,120 kilomètres)"});
    HintOf(ComboBoxLatNordPrimi,
           {"Primi di latitudine (DMS)|Introdurre i primi di latitudine (da 0' a 59' pari a 1 miglio nautico o "
            "1.852,000 metri)",
            "Primes of latitude (DMS)|Enter the primes of latitude",
            "Minutes de latitude (DMS)|Insérez les minutes de latitude (de 0° à 59° équivalent à 1 mille nautique "
            "ou 1.852,000 mètres)"});
    HintOf(ComboBoxLatNordSeco, {"Secondi di latitudine (DMS)|Introdurre i secondi di latitudine (da 0" + q + " a 59" +
                                     q + " pari a 1/60 di miglio nautico o 30,866 metri)",
                                 "Seconds of latitude (DMS)|Enter the seconds of latitude",
                                 "Secondes de latitude (DMS)|Insérez les secondes de latitude (de 0" + q + " à 59" + q +
                                     " équivalent à 1/60 mille nautique ou 30,866 mètres)"});
    HintOf(ComboBoxLatNordCent,
           {"Centesimi di secondo di latitudine (DMS)|Introdurre i centesimi di secondo di latitudine (da 0 a 99 "
            "pari a 1/6000 di miglio nautico o 30,860 centimetri)",
            "Cents of seconds of latitude (DMS)|Enter the cents of seconds of latitude",
            "Centièmes de secondes de latitude (DMS)|Insérez les centièmes de seconde de latitude (de 0 à 99 "
            "équivalent à 1/6000  mille nautique ou 30,860 centimètres)"});
    HintOf(ComboBoxNS, {"Nord o Sud|Introdurre il posizionamento rispetto al parallelo passante per l'equatore (N o S)",
                        "Nord or Sud|To introdue Nord or Sud",
                        "Nord ou Sud|Insérez la position par rapport au parallèle de l'équateur (N ou S)"});
    GroupBoxLon.SetCaption(
        Pick({"Longitudine secondo il datum geodetico WGS84", "Longitude according geodetic datum WGS84",
              "Longitude selon le datum géodétique WGS84"}));
    HintOf(GroupBoxLon, {"Longitudine espressa in gradi con frazioni di grado espresse in decimali (DEG)",
                         "Longitude espress in degree with fraction of degree espressed in decimals (DEG)",
                         "Longitude exprimée en degrés avec fractions de degré exprimées en décimales (DEG)"});
    HintOf(ComboBoxLonEstGradi,
           {"Gradi di longitudine (DMS)|Introdurre i gradi di longitudine (da 0° a 179° pari a 60 miglia nautiche "
            "o 111,120 chilometri)",
            "Degree of longitude (DMS)|Enter the degrees of longitude",
            "Degrés de longitude (DMS)|Insérez les degrés de longitude (de 0° à 179° équivalent à 60 milles "
            "nautiques ou 111.120 kilomètres)"});
    HintOf(ComboBoxLonEstPrimi,
           {"Primi di longitudine (DMS)|Introdurre i primi di longitudine (da 0' a 59' pari a 1 miglio nautico o "
            "1.852,000 metri)",
            "Primes of longitude (DMS)|Enter the primes of longitude",
            "Minutes de longitude (DMS)|Insérez les minutes de longitude (de 0° à 59° équivalent à 1 mille nautique "
            "ou 1.852,000 mètres)"});
    HintOf(ComboBoxLonEstSeco, {"Secondi di longitudine (DMS)|Introdurre i secondi di longitudine (da 0" + q + " a 59" +
                                    q + " pari a 1/60 di miglio nautico o 30,866 metri)",
                                "Seconds of longitude (DMS)|Enter the seconds of longitude",
                                "Secondes de longitude (DMS)|Insérez les secondes de longitude (de 0" + q + " à 59" +
                                    q + " équivalent à 1/60 mille nautique ou 30,866 mètres)"});
    HintOf(ComboBoxLonEstCent,
           {"Centesimi di secondo di longitudine (DMS)|Introdurre i centesimi di secondo di longitudine (da 0 a 99 "
            "pari a 1/6000 di miglio nautico o 30,860 centimetri)",
            "Cents of seconds of longitude (DMS)|Enter the cents of seconds of longitude",
            "Centièmes de secondes de longitude (DMS)|Insérez les centièmes de seconde de longitude (de 0 à 99 "
            "équivalent à 1/6000 mille nautique ou 30,860 centimètres)"});
    HintOf(ComboBoxEO, {"Est o Ovest|Introdurre il posizionamento rispetto al meridiano passante per Greenwich (E o O)",
                        "Est or West|Enter Est or West",
                        "Est ou Ouest|Insérez la position par rapport au méridien de Greenwich (E ou O)"});
}

// Format 0 shows seconds and hundredths, format 1 thousandths of a minute and the button that
// lists the other formats. With another format the controls keep their state, which after the
// constructor is the layout with seconds. The seconds and hundredths boxes hold their values while
// hidden, because FromBoxes goes on reading them in format 1.
void TPointForm::LayOutCoordinates() {
    const int format = printing::CurrentCoordinateFormat();
    if (format != 0 && format != 1)
        return;
    const bool thousandths = format == 1;
    // A braced list in a range-for needs one element type, so the mixed edits and buttons are cast
    // to their common base. The list below holds combo boxes alone and needs no cast.
    for (vcl::TControl* c :
         {static_cast<vcl::TControl*>(&EditLatNordMillesimi), static_cast<vcl::TControl*>(&ButtonLat),
          static_cast<vcl::TControl*>(&EditLonEstMillesimi), static_cast<vcl::TControl*>(&ButtonLon)})
        c->SetVisible(thousandths);
    for (vcl::TControl* c : {&ComboBoxLatNordSeco, &ComboBoxLatNordCent, &ComboBoxLonEstSeco, &ComboBoxLonEstCent})
        c->SetVisible(!thousandths);
    if (!thousandths)
        return;
    HintOf(EditLatNordMillesimi,
           {"Millesimi di primo di latitudine (DMS)|Digitare i millesimi di primo di latitudine (da 0 a 999 pari a "
            "1/1000 di miglio nautico o 1,852 metri)",
            "Thousandths of prime of latitude (DMS)|Enter thousandths of prime of latitude",
            "Millièmes de minute de latitude (DMS)|Insérez les millièmes de minute de latitude (de 0 à 999 "
            "équivalent à 1/1000 de mille nautique ou 1.852 mètres)"});
    HintOf(ButtonLat, {"Coordinate convertite nei vari formati|Premere il pulsante per visualizzare le coordinate "
                       "convertite nei vari formati previsti",
                       "Coordinates converted in various formats|Press the button for display the coordinates "
                       "converted in various formats",
                       "Coordonnées converties aux différents formats|Cliquez sur le bouton pour visualiser les "
                       "coordonnées converties aux différents formats"});
    HintOf(EditLonEstMillesimi,
           {"Millesimi di primo di longitudine (DMS)|Digitare i millesimi di primo di longitudine (da 0 a 999 pari "
            "a 1/1000 di miglio nautico o 1,852 metri)",
            "Thousandths of prime of longitude (DMS)|Enter thousandths of prime of longitude",
            "Millièmes de minute de longitude (DMS)|Insérez les millièmes de minute de longitude (de 0 à 999 "
            "équivalent à 1/1000 de mille nautique ou 1.852 mètres)"});
    HintOf(ButtonLon, {"Coordinate convertite nei vari formati|Premere il pulsante per visualizzare le coordinate "
                       "convertite nei vari formati previsti",
                       "Coordinates converted in various formats|Press the button for display the coordinates "
                       "converted in various formats",
                       "Coordonnées converties aux différents formats|cliquez sur le bouton pour visualiser les "
                       "coordonnées converties aux différents formats"});
}

// Loads the dialog once for each opening. A form is activated again when the focus returns to it
// from another window of the program, such as the chooser, and loading again would overwrite what
// the user has typed. `opened_` blocks that until FormClose resets it, and it is set first because
// the search started at the end can open windows itself.
void TPointForm::FormActivate(vcl::TObject*) {
    if (opened_)
        return;
    opened_ = true;
    LayOutCoordinates();
    // The caller has to set CallerMarker before the form is shown. FormClose clears it, so an
    // opening without a new marker is the full dialog with depth, time and pressure.
    const bool startPoint = printing::SiteState().CallerMarker == printing::kStartPointCaller;
    if (startPoint) {
        SetCaption(Pick({"Punto d'inizio dell'immersione", "Point of dive start", "Point de départ de la plongée"}));
        HintOf(*this, {"|In questa finestra va fornito l'esatto punto di inizio dell'immersione ...",
                       "|Insert here the exact point of dive start ...",
                       "|Vous devez fournir dans cette fenetre le point exact de départ de la plongée ..."});
    } else {
        SetCaption(Pick({"Località, profondità e durata dell'immersione", "Dive location, depth and length",
                         "Localité, profondeur et durée de la plongée"}));
        HintOf(*this, {"|In questa finestra vanno forniti l'esatto punto di inizio dell'immersione, la profondità "
                       "massima ed il tempo di fondo ...",
                       "|Insert here the exact location of the dive ...",
                       "|Vous devez fournir dans cette fenetre le point exact de départ de la plongée, la profondeur "
                       "max et le temps de fond ..."});
    }
    // The hidden boxes are still filled below and read by FormClose, so the stored depth, time and
    // pressure come through a start-point opening unchanged. Skipping the fill would store the
    // defaults over them.
    GroupBoxProf.SetVisible(!startPoint);
    GroupBoxTemp.SetVisible(!startPoint);
    ComboBoxBar.SetVisible(!startPoint);
    // A choice left from an earlier search must not be taken for the answer when the chooser is
    // skipped in ChooseSavedDiveSite.
    printing::SiteState().ChosenSavedSite.clear();

    const DiveSiteValues& r = Result();
    EditLuogo.SetText(r.Place);
    EditLat.SetText(r.Latitude);
    EditLon.SetText(r.Longitude);
    ComboBoxDirGradi.SetText(r.Bearing);
    // A combo box runs no handler for a text set by the program, so the handler is called by hand.
    // It brings the bearing into its normal form and fills the compass name.
    ComboBoxDirGradiChange(&ComboBoxDirGradi);
    ComboBoxDistanza.SetText(r.Distance);
    ComboBoxAlt.SetText(r.AltitudeText);
    ComboBoxBar.SetText(r.BarometerText);
    SetMireText(r.Landmarks);
    ComboBoxProf.SetText(r.DepthText);
    ComboBoxTemp.SetText(r.TimeText);
    EditLuogoChange(&EditLuogo);
    // A start point is entered afresh, without the stored position and altitude. The place stays,
    // because ChooseSavedDiveSite searches the list with it.
    if (startPoint) {
        EditLat.SetText("");
        EditLon.SetText("");
        ComboBoxAlt.SetText("");
    }
    ShowBoxes(Lat(), printing::ZeroDms(false));
    ShowBoxes(Lon(), printing::ZeroDms(true));
    // Defaults go in where nothing was stored. Depth and time get none here: they stay blank for
    // the user until FormClose turns a blank into "0 mt" or "0 min".
    if (ComboBoxDirGradi.Text().empty())
        ComboBoxDirGradi.SetText("000°");
    if (ComboBoxDistanza.Text().empty())
        ComboBoxDistanza.SetText("00,0");
    if (ComboBoxAlt.Text().empty())
        ComboBoxAlt.SetText("0 mt");
    if (ComboBoxBar.Text().empty())
        ComboBoxBar.SetText("1013 mbar");
    // Comes after the zero texts above, so that a stored position replaces them. The decimal text
    // is the source here and the boxes follow it.
    LatitudeToDmsCombos();
    LongitudeToDmsCombos();
    // Opens the search without a click when there is no position at all, or for a start point. One
    // filled coordinate is enough to hold it back in the ordinary dialog. It runs after the fields
    // are loaded, so that a chosen site overwrites them and not the other way round.
    if ((EditLat.Text().empty() && EditLon.Text().empty()) || startPoint)
        ChooseSavedDiveSite(*this);
    // The VCL raises an exception when the focus is given to a disabled or invisible control.
    if (EditLuogo.Enabled() && EditLuogo.Visible())
        EditLuogo.SetFocus();
}

// The place where the entries are stored. The order matters: the texts are read first, the numbers
// and the joined coordinate text are derived from them, and after that the controls are emptied.
void TPointForm::FormClose(vcl::TObject*, vcl::TCloseAction&) {
    opened_ = false;
    DiveSiteValues& r = Result();
    r.Place = EditLuogo.Text();
    r.Latitude = EditLat.Text();
    r.Longitude = EditLon.Text();
    r.Bearing = ComboBoxDirGradi.Text();
    r.Distance = ComboBoxDistanza.Text();
    r.Landmarks = MireText();
    // A blank is replaced by a text with its unit, because the cuts below take the unit off again:
    // "0 mt" less 3 characters leaves "0".
    r.DepthText = ComboBoxProf.Text().empty() ? "0 mt" : ComboBoxProf.Text();
    r.TimeText = ComboBoxTemp.Text().empty() ? "0 min" : ComboBoxTemp.Text();
    r.AltitudeText = ComboBoxAlt.Text().empty() ? "0 mt" : ComboBoxAlt.Text();
    r.BarometerText = ComboBoxBar.Text().empty() ? "1013 mbar" : ComboBoxBar.Text();
    // Cuts the unit by length, its space included, without looking at it: "30 mt" less 3 is "30",
    // "25 min" less 4 is "25", "1013 mbar" less 5 is "1013". The text must therefore end in its
    // unit. A text no longer than the unit gives an empty string; without the test the subtraction
    // would wrap round to a huge length.
    const auto bare = [](const std::string& text, std::size_t unit) {
        return text.size() > unit ? text.substr(0, text.size() - unit) : std::string();
    };
    // The results go to two states. Depth, time and the coordinate text are set in the profile's
    // values, altitude and pressure as numbers in the planning's, so a new result has to be placed
    // where its reader looks for it.
    profile::DiveSiteLimits& copies = profile::State().Dialog.DiveSiteResult;
    copies.Depth = static_cast<float>(StoredTextToInt(bare(r.DepthText, 3), ""));
    copies.Time = static_cast<float>(StoredTextToInt(bare(r.TimeText, 4), ""));
    r.Altitude = static_cast<float>(StoredTextToInt(bare(r.AltitudeText, 3), ""));
    r.Barometer = static_cast<float>(StoredTextToInt(bare(r.BarometerText, 5), ""));
    // Takes the altitude without its unit, the form it also has in a saved line, where
    // ChooseSavedDiveSite adds " mt" for display.
    printing::RecordLastPoint(r.Latitude, r.Longitude, bare(r.AltitudeText, 3), r.Landmarks, r.Place);
    // Must be built before the loop below: emptying the decimal edits runs their handlers, which
    // refill the very boxes that CoordinatesText reads.
    r.Coordinates = CoordinatesText();
    copies.LatLongText = r.Coordinates;
    // Empties the fields after their values have been stored. The distance and the coordinate
    // boxes are not in the list; FormActivate sets both anew at the next opening.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(&EditLuogo), static_cast<vcl::TControl*>(&EditLat),
                             static_cast<vcl::TControl*>(&EditLon), static_cast<vcl::TControl*>(&EditDir),
                             static_cast<vcl::TControl*>(&ComboBoxDirGradi), static_cast<vcl::TControl*>(&ComboBoxAlt),
                             static_cast<vcl::TControl*>(&ComboBoxBar), static_cast<vcl::TControl*>(&ComboBoxProf),
                             static_cast<vcl::TControl*>(&ComboBoxTemp)})
        c->SetText("");
    MemoMire.Clear();
    printing::SiteState().CallerMarker.clear();
}

// Stores nothing itself. Close leads to FormClose, which does the storing, so closing the window
// from its title bar keeps the entries just as OK does.
void TPointForm::OKbtnClick(vcl::TObject*) {
    Close();
}

// Puts the whole place name into the tooltip, since the box may show it shortened. FormActivate
// and ChooseSavedDiveSite also call it directly after they set the place.
void TPointForm::EditLuogoChange(vcl::TObject*) {
    const std::string place = EditLuogo.Text();
    HintOf(EditLuogo, {"Località d'immersione: " + place + "|Introdurre la località d'immersione e premere il pulsante",
                       "Dive location: " + place + "|Enter the dive location an press the button",
                       "Localité de plongée: " + place + "|Insérez la localité de plongée et cliquez sur le bouton"});
}

// Offers the location chooser for an empty box alone, so a click made to edit an existing name
// does not open it. The answer goes into the box as it comes, an empty one included.
void TPointForm::EditLuogoClick(vcl::TObject*) {
    if (!EditLuogo.Text().empty())
        return;
    if (!printing::SiteHooks().ChooseLocation) {
        Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the location chooser."));
        return;
    }
    EditLuogo.SetText(printing::SiteHooks().ChooseLocation());
}

void TPointForm::SpeedButtonTrovaClick(vcl::TObject*) {
    // Clears an earlier refusal, which would otherwise make the search skip its chooser once.
    // After a click the user expects to see it.
    printing::SiteState().SiteChoiceRefused = false;
    ChooseSavedDiveSite(*this);
}

// ---- value fields ----

void TPointForm::MeasuredChanged(vcl::TComboBox& box) {
    // A text that fails the check is dropped as a whole, not trimmed. Texts with a unit, such as
    // the "0 mt" from FormActivate, do not come through here, because setting a combo box from the
    // program runs no OnChange.
    if (!ValidateIntegerChars(box.Text(), false))
        box.SetText("");
}

// Altitude, pressure, depth and time share one scheme: MeasuredFieldEntered on entry,
// MeasuredChanged at each change, MeasuredFieldLeft on exit. Entry and exit of one box must pass
// the same field constant, since both work on the same text.
void TPointForm::ComboBoxAltEnter(vcl::TObject*) {
    ComboBoxAlt.SetText(printing::MeasuredFieldEntered(ComboBoxAlt.Text(), printing::kAltitudeField));
}
void TPointForm::ComboBoxAltChange(vcl::TObject*) {
    MeasuredChanged(ComboBoxAlt);
}
// The text left in the box has to carry its unit, because FormClose removes a fixed number of
// characters from its end.
void TPointForm::ComboBoxAltExit(vcl::TObject*) {
    ComboBoxAlt.SetText(printing::MeasuredFieldLeft(ComboBoxAlt.Text(), printing::kAltitudeField));
}
void TPointForm::ComboBoxBarEnter(vcl::TObject*) {
    ComboBoxBar.SetText(printing::MeasuredFieldEntered(ComboBoxBar.Text(), printing::kBarometerField));
}
void TPointForm::ComboBoxBarChange(vcl::TObject*) {
    MeasuredChanged(ComboBoxBar);
}
void TPointForm::ComboBoxBarExit(vcl::TObject*) {
    ComboBoxBar.SetText(printing::MeasuredFieldLeft(ComboBoxBar.Text(), printing::kBarometerField));
}
void TPointForm::ComboBoxProfEnter(vcl::TObject*) {
    ComboBoxProf.SetText(printing::MeasuredFieldEntered(ComboBoxProf.Text(), printing::kDepthField));
}
void TPointForm::ComboBoxProfChange(vcl::TObject*) {
    MeasuredChanged(ComboBoxProf);
}
void TPointForm::ComboBoxProfExit(vcl::TObject*) {
    ComboBoxProf.SetText(printing::MeasuredFieldLeft(ComboBoxProf.Text(), printing::kDepthField));
}
void TPointForm::ComboBoxTempEnter(vcl::TObject*) {
    ComboBoxTemp.SetText(printing::MeasuredFieldEntered(ComboBoxTemp.Text(), printing::kTimeField));
}
void TPointForm::ComboBoxTempChange(vcl::TObject*) {
    MeasuredChanged(ComboBoxTemp);
}
void TPointForm::ComboBoxTempExit(vcl::TObject*) {
    ComboBoxTemp.SetText(printing::MeasuredFieldLeft(ComboBoxTemp.Text(), printing::kTimeField));
}

// Writes the bearing back when normalising changed it, and leaves a good text untouched. The first
// three characters are the degrees, so "090°" is looked up as 090. When no compass name comes
// back, EditDir keeps the one it had.
void TPointForm::ComboBoxDirGradiChange(vcl::TObject*) {
    const std::string bearing = printing::NormalisedBearing(ComboBoxDirGradi.Text());
    if (bearing != ComboBoxDirGradi.Text())
        ComboBoxDirGradi.SetText(bearing);
    const std::string name = printing::CompassName(StoredTextToInt(bearing.substr(0, 3), ""), CurrentLanguage());
    if (!name.empty())
        EditDir.SetText(name);
}

// Runs for the user's changes; FormActivate does not call it, so a stored distance is shown as it
// was saved. Setting the text here does not run the handler again, as the box is a combo box.
void TPointForm::ComboBoxDistanzaChange(vcl::TObject*) {
    const std::string distance = printing::NormalisedDistance(ComboBoxDistanza.Text());
    if (distance != ComboBoxDistanza.Text())
        ComboBoxDistanza.SetText(distance);
}

// ---- coordinates ----

TPointForm::Coordinate TPointForm::Lat() {
    // The bundle refers to the form's own controls, so a text set through it appears on the form,
    // and it can be made anew for each call. The order has to follow the members of Coordinate;
    // the closing false marks latitude.
    return {EditLat,
            ComboBoxLatNordGradi,
            ComboBoxLatNordPrimi,
            ComboBoxLatNordSeco,
            ComboBoxLatNordCent,
            ComboBoxNS,
            EditLatNordMillesimi,
            false};
}

TPointForm::Coordinate TPointForm::Lon() {
    // Same order as in Lat, with true for longitude, which means three-digit degrees and the
    // letters E and O.
    return {EditLon,
            ComboBoxLonEstGradi,
            ComboBoxLonEstPrimi,
            ComboBoxLonEstSeco,
            ComboBoxLonEstCent,
            ComboBoxEO,
            EditLonEstMillesimi,
            true};
}

// The thousandths come last, after the hemisphere, not beside the seconds. The lists in
// CoordinatesText follow the same order.
DmsTexts TPointForm::Boxes(const Coordinate& c) const {
    return {c.Degrees.Text(),    c.Minutes.Text(),    c.Seconds.Text(),
            c.Hundredths.Text(), c.Hemisphere.Text(), c.Thousandths.Text()};
}

// Fills the boxes of one axis. The combo boxes run no handler for this, which is what ends the
// round from boxes to decimal text and back. The thousandths edit does run ThousandthsChanged, but
// that handler touches nothing except its own text. Outside format 1 the hidden edit is left
// alone.
void TPointForm::ShowBoxes(const Coordinate& c, const DmsTexts& dms) {
    c.Degrees.SetText(dms.Degrees);
    c.Minutes.SetText(dms.Minutes);
    c.Seconds.SetText(dms.Seconds);
    c.Hundredths.SetText(dms.Hundredths);
    c.Hemisphere.SetText(dms.Hemisphere);
    if (printing::CurrentCoordinateFormat() == 1)
        c.Thousandths.SetText(dms.Thousandths);
}

// Setting the decimal edit runs DecimalChanged, which writes the boxes again from the new text and
// checks the range. A change in a box thus passes through the same checks as a typed decimal
// value.
void TPointForm::FromBoxes(const Coordinate& c) {
    c.Decimal.SetText(printing::DmsToDecimalText(Boxes(c)));
}

// The opposite way: reads the decimal text and writes the boxes, without touching the decimal
// edit.
void TPointForm::ToBoxes(const Coordinate& c) {
    ShowBoxes(c, printing::DecimalToDms(c.Decimal.Text(), c.Longitude));
}

void TPointForm::NumberBoxChanged(const Coordinate& c, vcl::TComboBox& box, bool degrees) {
    // Longitude degrees have three digits and a sign, 4 characters; the other boxes have two
    // digits and a mark, 3 characters. The degree sign counts as a single char here. Length is the
    // whole test: if the user deletes the mark from 12' the box holds 2 characters and falls back
    // to its zero text.
    const std::size_t length = degrees && c.Longitude ? 4 : 3;
    if (box.Text().size() != length) {
        const DmsTexts zero = printing::ZeroDms(c.Longitude);
        // The boxes are told apart by address, which works because Coordinate refers to the
        // controls themselves. `box` must be one of the four of `c`, since whatever is not
        // degrees, minutes or seconds is treated as hundredths.
        box.SetText(&box == &c.Degrees   ? zero.Degrees
                    : &box == &c.Minutes ? zero.Minutes
                    : &box == &c.Seconds ? zero.Seconds
                                         : zero.Hundredths);
    }
    FromBoxes(c);
}

// Accepts the exact capital letters of the list, with O for west. Another text, an empty one or a
// small letter included, becomes E or N before the decimal text is worked out, so the sign is
// never derived from an unknown letter.
void TPointForm::HemisphereChanged(const Coordinate& c) {
    const std::string text = c.Hemisphere.Text();
    const bool known = c.Longitude ? (text == "E" || text == "O") : (text == "N" || text == "S");
    if (!known)
        c.Hemisphere.SetText(c.Longitude ? "E" : "N");
    FromBoxes(c);
}

// Runs at each change of a decimal edit, whether the user or the program made it. It cleans the
// text, brings the boxes in line with it and refuses a value outside the range of its axis.
void TPointForm::DecimalChanged(const Coordinate& c) {
    const std::string clean = CleanCoordinateText(c.Decimal.Text());
    if (clean != c.Decimal.Text())
        c.Decimal.SetText(clean);  // runs this handler again on the clean text
    // Reads the edit again instead of using `clean`: the nested run above may have refused the
    // value and emptied the edit, and the boxes have to follow what is there now.
    ToBoxes(c);
    if (printing::CoordinateOutOfRange(c.Decimal.Text(), c.Longitude)) {
        // Said, not only emptied: a value typed with the wrong magnitude would otherwise vanish unnoticed.
        ShowInformation(Slots(CoordinateOutOfRangeText(c.Longitude)));
        // Emptying the edit runs this handler once more and converts the empty text. The zero
        // texts are therefore written after it, so that they are what the boxes finally show.
        c.Decimal.SetText("");
        ShowBoxes(c, printing::ZeroDms(c.Longitude));
    }
}

// Done on leaving the edit and not at each change, so that a text still being typed is not
// replaced under the user's hands. Setting the zero runs DecimalChanged, which brings the boxes to
// the same value.
void TPointForm::DecimalLeft(const Coordinate& c) {
    if (printing::BecomesZeroCoordinate(c.Decimal.Text()))
        c.Decimal.SetText("0,000000");
}

// Keeps at most three characters, so 1234 becomes 123. The boxes and the decimal text are not
// touched while the user types; they follow in ThousandthsLeft. Outside format 1 the edit is
// hidden and is ignored.
void TPointForm::ThousandthsChanged(const Coordinate& c) {
    if (printing::CurrentCoordinateFormat() != 1)
        return;
    std::string clean = CleanDecimalText(c.Thousandths.Text());
    if (clean.size() > 3)
        clean.resize(3);
    // Sets the text when it differs, since setting it runs this handler again; on the cleaned text
    // the nested run finds nothing more to change.
    if (clean != c.Thousandths.Text())
        c.Thousandths.SetText(clean);
}

// Turns the thousandths of a minute into the hidden seconds and hundredths, one thousandth being
// 0.06 seconds.
void TPointForm::ThousandthsLeft(const Coordinate& c) {
    if (printing::CurrentCoordinateFormat() != 1)
        return;
    const DmsTexts dms = printing::ThousandthsToSeconds(Boxes(c), c.Thousandths.Text());
    c.Thousandths.SetText(dms.Thousandths);
    c.Seconds.SetText(dms.Seconds);
    c.Hundredths.SetText(dms.Hundredths);
    // Has to follow the three texts above, as it works out the decimal value from the boxes.
    // Called earlier, it would use the old seconds and then write them back.
    FromBoxes(c);
}

void TPointForm::LatitudeFromDmsCombos() {
    FromBoxes(Lat());
}
void TPointForm::LongitudeFromDmsCombos() {
    FromBoxes(Lon());
}
void TPointForm::LatitudeToDmsCombos() {
    ToBoxes(Lat());
}
void TPointForm::LongitudeToDmsCombos() {
    ToBoxes(Lon());
}

// Shows both axes whichever button was pressed. The texts of the boxes are taken once, before the
// loop, so the three languages describe the same position.
void TPointForm::ShowCoordinateFormats() {
    const DmsTexts lat = Boxes(Lat());
    const DmsTexts lon = Boxes(Lon());
    Text3 text;
    for (int language = 0; language < 3; ++language) {
        // The parentheses make the conditional choose the string that is assigned. Without them
        // the assignment would belong to the last branch, and the Italian and English texts would
        // stay empty.
        const std::string t = printing::CoordinateFormatsText(EditLat.Text(), EditLon.Text(), lat, lon, language);
        (language == 0 ? text.It : language == 1 ? text.En : text.Fr) = t;
    }
    ShowInformation(Slots(text));
}

void TPointForm::ComboBoxLatNordGradiChange(vcl::TObject*) {
    // The true marks the degrees box, which for longitude is one character longer than the others;
    // for latitude it makes no difference to the length.
    NumberBoxChanged(Lat(), ComboBoxLatNordGradi, true);
}
void TPointForm::ComboBoxLatNordPrimiChange(vcl::TObject*) {
    NumberBoxChanged(Lat(), ComboBoxLatNordPrimi, false);
}
void TPointForm::ComboBoxLatNordSecoChange(vcl::TObject*) {
    NumberBoxChanged(Lat(), ComboBoxLatNordSeco, false);
}
void TPointForm::ComboBoxLatNordCentChange(vcl::TObject*) {
    NumberBoxChanged(Lat(), ComboBoxLatNordCent, false);
}
void TPointForm::ComboBoxNSChange(vcl::TObject*) {
    HemisphereChanged(Lat());
}
void TPointForm::ComboBoxLonEstGradiChange(vcl::TObject*) {
    // Here the flag matters: degrees such as 009° have 4 characters, and with false a correct
    // choice would be reset to zero.
    NumberBoxChanged(Lon(), ComboBoxLonEstGradi, true);
}
void TPointForm::ComboBoxLonEstPrimiChange(vcl::TObject*) {
    NumberBoxChanged(Lon(), ComboBoxLonEstPrimi, false);
}
void TPointForm::ComboBoxLonEstSecoChange(vcl::TObject*) {
    NumberBoxChanged(Lon(), ComboBoxLonEstSeco, false);
}
void TPointForm::ComboBoxLonEstCentChange(vcl::TObject*) {
    NumberBoxChanged(Lon(), ComboBoxLonEstCent, false);
}
void TPointForm::ComboBoxEOChange(vcl::TObject*) {
    HemisphereChanged(Lon());
}
void TPointForm::EditLatChange(vcl::TObject*) {
    DecimalChanged(Lat());
}
void TPointForm::EditLonChange(vcl::TObject*) {
    DecimalChanged(Lon());
}
void TPointForm::EditLatExit(vcl::TObject*) {
    DecimalLeft(Lat());
}
void TPointForm::EditLonExit(vcl::TObject*) {
    DecimalLeft(Lon());
}
void TPointForm::EditLatNordMillesimiChange(vcl::TObject*) {
    ThousandthsChanged(Lat());
}
void TPointForm::EditLonEstMillesimiChange(vcl::TObject*) {
    ThousandthsChanged(Lon());
}
void TPointForm::EditLatNordMillesimiExit(vcl::TObject*) {
    ThousandthsLeft(Lat());
}
void TPointForm::EditLonEstMillesimiExit(vcl::TObject*) {
    ThousandthsLeft(Lon());
}
void TPointForm::ButtonLatClick(vcl::TObject*) {
    ShowCoordinateFormats();
}
void TPointForm::ButtonLonClick(vcl::TObject*) {
    ShowCoordinateFormats();
}

// Joins the memo's lines with a line break between them and none after the last: lines A and B
// give A, break, B. An empty memo gives an empty text.
std::string TPointForm::MireText() const {
    std::string text;
    const vcl::TStrings& lines = MemoMire.Lines();
    for (int i = 0; i < lines.Count(); ++i)
        text += (i > 0 ? "\r\n" : "") + lines[i];
    return text;
}

void TPointForm::SetMireText(const std::string& text) {
    MemoMire.Lines().SetText(text);
}

// Reads the boxes, not the decimal edits, so it must run while they still show the entered
// position. The thousandths are passed empty; in format 1 their value is already in the seconds
// and hundredths through ThousandthsLeft. The qualified call is needed because the member's own
// name hides the free function.
std::string TPointForm::CoordinatesText() const {
    return printing::CoordinatesText({ComboBoxLatNordGradi.Text(), ComboBoxLatNordPrimi.Text(),
                                      ComboBoxLatNordSeco.Text(), ComboBoxLatNordCent.Text(), ComboBoxNS.Text(), ""},
                                     {ComboBoxLonEstGradi.Text(), ComboBoxLonEstPrimi.Text(), ComboBoxLonEstSeco.Text(),
                                      ComboBoxLonEstCent.Text(), ComboBoxEO.Text(), ""});
}

// ---- the search among saved sites ----

void ChooseSavedDiveSite(TPointForm& form) {
    // Searches the list for the text in the place box, lets the user choose, fills the form from
    // the chosen line and finally carries out a deletion asked for in the chooser. When the list
    // cannot be read, it returns before the form or the shared search state is touched.
    const std::string& listFile = shared::State().ProgramPaths.DiveSiteListFile;
    std::vector<std::string> lines;
    if (!printing::ReadSiteList(listFile, lines))
        return;
    printing::DiveSiteState& state = printing::SiteState();
    // Declared outside the block because the deletion at the end needs it too. It stays empty when
    // the list is empty or nothing matches.
    std::vector<std::string> entries;  // the matching lines, in the chooser's order
    if (!lines.empty()) {
        // Draws the form now, before a message or the chooser opens over it and holds up this
        // function.
        form.Repaint();
        std::vector<std::string> matches = printing::MatchingSites(lines, form.EditLuogo.Text());
        if (matches.empty())
            ShowInformation(Slots(printing::NoSavedSiteMessage()));
        entries = printing::SortedLines(matches);
        if (!matches.empty()) {
            printing::SiteChooserRequest request;
            request.Caption = Pick(printing::SiteChooserCaption(static_cast<int>(entries.size())));
            request.Hint = Pick(printing::SiteChooserHint());
            // Adds one display text per line, so the two lists keep the same positions: entry i of
            // the request belongs to line i of `entries`. Both the choice and the deletion rely on
            // this, so no entry may be skipped or moved here.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                printing::SavedSite site = printing::SplitSavedSiteLine(entries[i]);
                // A true result means a fault. The message counts from 1, so the first entry, i =
                // 0, is reported as 1. The faulty site is still offered afterwards.
                if (printing::CheckSavedSite(site))
                    ShowInformation(Slots(printing::FaultySiteMessage(static_cast<int>(i) + 1, site.Location)));
                request.Entries.push_back(printing::SavedSiteDisplayText(site));
            }
            // There is at least one entry here, as the block runs only with matches; front() on an
            // empty list would be undefined.
            request.Text = request.Entries.front();
            // A refusal skips the chooser once: the next search clears the flag and asks nothing,
            // the one after that asks again. The search button clears the flag beforehand and so
            // gets the chooser each time.
            if (state.SiteChoiceRefused) {
                state.SiteChoiceRefused = false;
            } else if (!printing::SiteHooks().ChooseSite) {
                Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the chooser."));
            } else {
                // -1 stands for no deletion. The chooser's answer replaces it with a position in
                // `entries`, which is dealt with after the form has been filled.
                state.SiteDeletionIndex = -1;
                const printing::SiteChooserAnswer answer = printing::SiteHooks().ChooseSite(request);
                state.ChosenSavedSite = answer.Result;
                state.SiteChoiceRefused = answer.Refused;
                state.SiteDeletionIndex = answer.DeletedEntry;
                // A refusal empties place, position and altitude. The two decimal edits run their
                // handlers, so the degree boxes follow without a call here.
                if (state.SiteChoiceRefused) {
                    for (vcl::TControl* c :
                         {static_cast<vcl::TControl*>(&form.EditLuogo), static_cast<vcl::TControl*>(&form.EditLat),
                          static_cast<vcl::TControl*>(&form.EditLon), static_cast<vcl::TControl*>(&form.ComboBoxAlt)})
                        c->SetText("");
                    if (form.EditLuogo.CanFocus())
                        form.EditLuogo.SetFocus();
                }
            }
            if (!state.ChosenSavedSite.empty()) {
                // Finds the chosen text among the entries with letter case ignored. The first
                // match wins, so of two entries with the same display text the upper one is taken.
                // With no match `chosen` stays -1 and the form keeps its values.
                int chosen = -1;
                for (std::size_t i = 0; i < request.Entries.size() && chosen < 0; ++i)
                    if (vcl::AnsiSameText(request.Entries[i], state.ChosenSavedSite))
                        chosen = static_cast<int>(i);
                if (chosen >= 0) {
                    // The dialog takes the line's own values, faulty ones included.
                    const printing::SavedSite site = printing::SplitSavedSiteLine(entries[chosen]);
                    form.EditLuogo.SetText(site.Location);
                    form.EditLuogoChange(&form.EditLuogo);
                    form.EditLat.SetText(site.Latitude);
                    form.EditLon.SetText(site.Longitude);
                    // Both decimals are in place before the boxes are derived from them.
                    form.LatitudeToDmsCombos();
                    form.LongitudeToDmsCombos();
                    // The line holds the altitude without a unit, 240 for example; the box needs
                    // "240 mt", because FormClose takes three characters off again.
                    form.ComboBoxAlt.SetText(site.Altitude + " mt");
                    form.SetMireText(site.Landmarks);
                }
                // Used up, whether or not it was found, so the next search does not apply it a
                // second time.
                state.ChosenSavedSite.clear();
            } else if (state.CallerMarker == printing::kStartPointCaller) {
                // Only the dive page's own dive takes its point name and loses its position; any other dive (a
                // planned one) keeps the landmarks it was given, and the hidden dive page is left as it is.
                const printing::DiveSiteHooks& hooks = printing::SiteHooks();
                // Both hooks are tested before either is called, so the name is not taken over
                // without the position being cleared as well.
                if (!hooks.DiveFormPointName || !hooks.ClearDiveFormPosition) {
                    Report(MakeFinding(FindingKind::FailedOperation, "No window is installed for the dive-form page."));
                } else {
                    form.SetMireText(hooks.DiveFormPointName());
                    hooks.ClearDiveFormPosition();
                }
            }
        }
    }
    // Reached also when nothing was chosen. The index is copied and reset first, so one request
    // leads to one deletion at most, even if the list cannot be read or written below.
    if (state.SiteDeletionIndex != -1) {
        const int index = state.SiteDeletionIndex;
        state.SiteDeletionIndex = -1;
        // The range is tested before the file is read, and with no entries any index fails it. The
        // index counts in the sorted matches, not in the file: entry 0 may be the fortieth line
        // there. That is why the loop below looks for the line by its full text.
        if (index >= 0 && static_cast<std::size_t>(index) < entries.size() && printing::ReadSiteList(listFile, lines)) {
            // The confirmed entry's own line leaves the list; a line listed twice goes once.
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == entries[static_cast<std::size_t>(index)]) {
                    // Erasing moves the later lines up and invalidates iterators, so the loop ends
                    // right after it.
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            // The lines are written sorted, and a failure is reported by WriteSiteList itself, so
            // its result is not used here.
            printing::WriteSiteList(listFile, lines);
        }
    }
}

}  // namespace printing
