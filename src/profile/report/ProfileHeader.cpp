#include "profile/report/ProfileHeader.h"

#include <cmath>

#include "common/GasMixtures.h"
#include "common/Gases.h"
#include "common/Language.h"
#include "common/Units.h"
#include "profile/computation/Immersione.h"
#include "profile/report/ProfileLabels.h"
#include "vcl/SysUtils.h"

using namespace common;

namespace profile {

namespace {

// Ordered January to December, because the month number less 1 is the index.
const Text3 MonthNames[12] = {
    {"Gennaio", "January", "Janvier"},
    {"Febbraio", "February", "Fevrier"},
    {"Marzo", "March", "Mars"},
    {"Aprile", "April", "Avril"},
    {"Maggio", "May", "Mai"},
    {"Giugno", "June", "Juin"},
    {"Luglio", "Juli", "Juillet"},
    {"Agosto", "August", "Aout"},
    {"Settembre", "September", "Settemmbre"},
    {"Ottobre", "October", "Octobre"},
    {"Novembre", "November", "Novembre"},
    {"Dicembre", "December", "Decembre"},
};
// Also the value CoordinatesText is compared with, so it must stay equal to what profiles store;
// with another wording, a profile without a position would show the stored Italian text in each
// language.
const char* const UnknownPositionText = "non precisata";
const Text3 UnknownMonth{"Mese Sconosciuto", "Mont Unknown", "Mois Inconnu"};

// A literal is split after an accented letter's escape when the next letter is also a hexadecimal
// digit, as in "d\xE9" "but": a hex escape takes in every such digit after it, so without the
// split the b would become part of the code.
const Text3 StartSentence{"Data e ora di inizio delle immersioni ", "Date and hour of dives start ",
                          "Date et heure de d\xE9"
                          "but des plong\xE9"
                          "es "};
const Text3 NoResidualSentence{"Nessun tempo di azoto residuo da sommare al reale tempo di permanenza sul fondo.",
                               "No time of repetitive nitrogen to added Time real of depth.",
                               "Aucun temps d'azote r\xE9siduel \xE0 ajouter au r\xE9"
                               "el temps de fond."};
const Text3 TablesOpening{"All'inizio di questa simulazione sono state usate le tabelle ", "Using the tables ",
                          "Au d\xE9"
                          "but de cette simulation les tables ont \xE9t\xE9 utilis\xE9s "};
const Text3 SpeedPiece{" con velocit\xE0 di risalita (in mare) ", " with ascent rate ",
                       " avec vitesse de remont\xE9"
                       "e (en mer) "};
const Text3 PreviousGroupPiece{", considerando gruppo ripetitivo alla fine dell'immersione precedente ",
                               ", the repetitive group at the end of the preceding dive was ",
                               ", \xE9tant donn\xE9 groupe r\xE9p\xE9titif \xE0 la fin de la plong\xE9"
                               "e pr\xE9"
                               "c\xE9"
                               "dente "};
const Text3 IntervalPiece{", intervallo di superficie ", ", the interval of surface has stayed ",
                          ", intervalle de surface "};
// Follows the interval text directly, so the Italian and French begin with the mark that closes
// its seconds and the English with its units.
const Text3 NewGroupPiece{" \", gruppo ripetitivo all'inizio della nuova immersione ",
                          " h:m:s, the repetitive group to the beginning of the new first dive is ",
                          " \", groupe r\xE9p\xE9titif au d\xE9"
                          "but de la nouvelle plong\xE9"
                          "e "};
const Text3 FirstDivePiece{", considerando gruppo ripetitivo all'inizio della prima immersione ",
                           ", the repetitive group to the beginning of the new first dive is ",
                           ", \xE9tant donn\xE9 groupe r\xE9p\xE9titif au debut de la premi\xE8re plong\xE9"
                           "e "};
const Text3 OversaturationPiece{
    " e questa situazione di sovrasaturazione \xE8 stata simulata a scopo didattico aumentando le tensioni iniziali "
    "in tutti i compartimenti di ",
    " and this situation of oversaturatin comes simulated to didactic purpose increasing the initial tensions in "
    "all the compartments of ",
    " et cette situation de sovrasaturazione a \xE9t\xE9 simul\xE9"
    "e au but didactique en augmentant les tensions initiales "
    "en tous les compartiments de "};
const Text3 SensorPiece{
    "I sensori della pressione ambientale, della pressione nelle bombole e della temperatura del computer "
    "subacqueo simulato misurano i nuovi valori con ",
    "The sensors of the environmental pressure, of the pressure in the tanks and they of the temperature of the "
    "simulated dive computer measure the new values with ",
    "Les capteurs de la pression ambiante, de la pression dans les bouteilles et de la temp\xE9rature de "
    "l'ordinateur sous-marin simul\xE9 ils mesurent les nouvelles valeurs avec "};
const Text3 ParametersPiece{
    " ed i calcoli sono sviluppati tenendo conto dei parametri fissi: ", " and elaboration with parameters fixeds: ",
    " et les calculs sont d\xE9velopp\xE9s en tenant compte des mod\xE8les fixes: "};
const Text3 TemperaturePiece{"Temperatura dell' acqua iniziale ... ", "Initial temperature of water ... ",
                             "Temp\xE9rature del' eau initiale ... "};
const Text3 VentilationPiece{", ventilazione media iniziale ... ", ", Initial respiration volume ... ",
                             ", ventilation initiale moyenne ... "};

// The field numbers of the air-table lookup's texts read here.
constexpr int GroupBeforeField = 0;
constexpr int IntervalField = 1;
constexpr int NewGroupField = 2;
constexpr int ResidualTimeField = 3;

// The group is held as a character, so the test is for the digit '0' and not for the number 0.
bool NoPreviousDive(const Immersione& doc) {
    return doc.Record.Group_at_the_end_of_previous_dive == '0';
}

// Appends the current language's header text as a report line and opens the next one; the report never
// grows past line 395, where further text keeps being appended.
void AppendHeaderText(Immersione& doc) {
    // ReportLineCount is the index of the open line, not a number of finished ones. The text is
    // added to that line, so it must already be empty, as the previous call or the start of
    // WriteOpeningReportLines leaves it.
    doc.ReportLines[doc.ReportLineCount] += doc.HeaderText[CurrentLanguage()];
    if (doc.ReportLineCount < ReportLineCapacity - 1) {
        ++doc.ReportLineCount;
        doc.ReportLines[doc.ReportLineCount].clear();
    }
}

// Falls back to method 0 when the selection is negative or not below AirTableMethods, so that the
// result can index the table texts and method names without another check.
int TableMethod(const Immersione& doc) {
    return doc.SelectedTableMethod >= 0 && doc.SelectedTableMethod < AirTableMethods ? doc.SelectedTableMethod : 0;
}

}  // namespace

// Months 1 to 12 map to entries 0 to 11; a month such as 0 or 13 gives the unknown month instead
// of a read outside the array.
std::string MonthNameText(int month, int language) {
    const Text3& names = month >= 1 && month <= 12 ? MonthNames[month - 1] : UnknownMonth;
    return names.In(language);
}

// For 5 March 2001 at 08:05:09 the time part reads 08:05:09" and the day is padded with a blank to
// two places. WriteOpeningReportLines relies on the last four characters being a colon, two digits
// and the closing mark.
void MakeProfileDateText(Immersione& doc) {
    doc.ProfileDateText =
        vcl::Sprintf("%2d %s %4d %02d:%02d:%02d", doc.StartDay, MonthNameText(doc.StartMonth, CurrentLanguage()),
                     doc.StartYear, doc.StartHour, doc.StartMinute, doc.StartSecond) +
        "\"";
}

void BuildProfileHeader(Immersione& doc) {
    // The ambient pressure of sample 0 is taken as the surface pressure of the site, so the
    // samples must be filled before this runs.
    const float sitePressure = doc.SampleAmbientPressure[0];
    std::string opening = Pick({"Immersione a ", "Immersion of ", "Plong\xE8 a "});
    if (sitePressure >= 0.9458f) {
        opening += Pick({"livello del mare,", "sea level,", "a niveau du mer,"});
    } else {
        const double airDensity = doc.Record.Specific_weight_of_air_gram_on_normal_liter;
        // Barometric height for air of constant temperature: the logarithm is negative below
        // sea-level pressure, hence the minus sign. With a pressure ratio of 0.9 and a density of
        // 1.293, 0.10536 / 0.1293 * 1000 gives about 815 metres. The density is a divisor and must
        // not be zero.
        const double altitude = -std::log(sitePressure / units::SeaLevelKgCm2) / (airDensity * 0.1) * 1000;
        opening += vcl::Sprintf(Pick({"%5.0f mt di quota,", "%5.0f mt of altitude,", "%5.0f mt d'hauteur,"}), altitude);
    }
    opening += "\n";

    // A specific weight of exactly 1.0 counts as fresh water.
    const bool seaWater = doc.Record.Specific_weight_of_water_kilogram_on_liter > 1.0f;
    const Text3 water = seaWater ? Text3{" in acqua salata,", " on sea water,", " en eau de mer,"}
                                 : Text3{" in acqua dolce,", " on fresh water,", " en eau douce,"};
    const Text3 begun{" iniziata con ", " begun with ",
                      " commenc\xE9"
                      "e avec "};
    const Text3 with{", col ", ", with ", ", avec "};
    const Text3 repetitive{"(Ripetitiva)", "(Repetitive)", "(Successive)"};
    // The record keeps the mixture's name in the language it was made in; the report names it in its own. The
    // mixture table knows every mixture's three names; any other name goes through the translation table.
    std::string mixture = MixtureNameIn(GasMixtureTable, doc.MixtureNameText, CurrentLanguage());
    // An unchanged name is either one the table does not know or one already in the current
    // language; both take this path.
    if (mixture == doc.MixtureNameText)
        mixture = TranslateToCurrent(mixture);
    // A profile without a position stores the Italian "not given"; each header says so in its own language.
    const Text3 position = doc.CoordinatesText == UnknownPositionText
                               ? Text3{UnknownPositionText, "unspecified position",
                                       "position non pr\xE9"
                                       "cis\xE9"
                                       "e"}
                               : Text3{doc.CoordinatesText, doc.CoordinatesText, doc.CoordinatesText};
    for (int language = 0; language < 3; ++language) {
        std::string& text = doc.HeaderText[language];
        text = opening + water.In(language) + begun.In(language) + mixture + with.In(language) + position.In(language);
        if (!NoPreviousDive(doc))
            text += repetitive.In(language);
    }
    doc.ReportLines[0] = doc.HeaderText[CurrentLanguage()];
}

void WriteOpeningReportLines(Immersione& doc) {
    CurrentDiveValues& dive = doc.Main.CurrentDiveValues;
    auto setPieces = [&doc](const Text3& pieces, const std::string& tail) {
        for (int language = 0; language < 3; ++language)
            doc.HeaderText[language] = pieces.In(language) + tail;
    };

    // 1. When the dives started.
    doc.ReportLineCount = 1;
    doc.ReportLines[1].clear();
    setPieces(StartSentence, doc.ProfileDateText + ".");
    const std::string& date = doc.ProfileDateText;
    // Drops the seconds, so a text ending in 08:05:09" ends in 08:05. The size is unsigned, and
    // the test keeps the subtraction from wrapping round on a text shorter than four characters.
    dive.DiveStartText = date.size() > 4 ? date.substr(0, date.size() - 4) : std::string();
    AppendHeaderText(doc);

    // 2. The air tables' view of the previous dive.
    const int t = TableMethod(doc);
    dive.DiveGroupText = doc.TableResultTexts[GroupBeforeField][t][0];
    // Stands when there was no previous dive or the lookup gave no interval.
    dive.DiveSurfaceIntervalText = "00:00";
    if (NoPreviousDive(doc)) {
        setPieces(NoResidualSentence, "");
    } else {
        std::string newGroup = doc.TableResultTexts[NewGroupField][t][0];
        // The lookup may leave the new group empty; the sentence and the dive values then both use
        // group A.
        if (newGroup.empty())
            newGroup = "A";
        const std::string& interval = doc.TableResultTexts[IntervalField][t][0];
        if (!interval.empty()) {
            // The length tells the form, and the result is hours and minutes: "45:30" becomes
            // "00:45", "02:15:30" becomes "02:15", and a text of another length is kept as it is.
            if (interval.size() == 5)
                dive.DiveSurfaceIntervalText = "00:" + interval.substr(0, 2);
            else if (interval.size() == 8)
                dive.DiveSurfaceIntervalText = interval.substr(0, 5);
            else
                dive.DiveSurfaceIntervalText = interval;
        }
        dive.DiveNewGroupText = newGroup;
        dive.DiveResidualTimeText = doc.TableResultTexts[ResidualTimeField][t][0];
        const std::string oversaturation =
            FormatPlainNumberValue(doc, doc.OversaturationBar, 5, 3, ModeValue) + " bar.";
        // With an interval the sentence names the previous group, the interval and the new group;
        // without one it names only the new group. The oversaturation closes both forms.
        for (int language = 0; language < 3; ++language) {
            std::string text = TablesOpening.In(language) + doc.AscentMethodShortNames[t] + SpeedPiece.In(language) +
                               doc.AscentMethodSpeedTexts[t];
            if (!interval.empty())
                text += PreviousGroupPiece.In(language) + dive.DiveGroupText + IntervalPiece.In(language) + interval +
                        NewGroupPiece.In(language) + newGroup;
            else
                text += FirstDivePiece.In(language) + newGroup;
            doc.HeaderText[language] = text + OversaturationPiece.In(language) + oversaturation;
        }
    }
    AppendHeaderText(doc);

    // 3. The sensors and the fixed parameters.
    setPieces(SensorPiece, FormatSamplingIntervalValue(doc, 5, 1, ModeFull));
    const std::string parameters = FormatAtmosphericPressureValue(doc, 10, 8, ModeFull) + ", " +
                                   FormatWaterDensityValue(doc, 10, 8, ModeFull) + ", " +
                                   FormatAirDensityValue(doc, 10, 8, ModeFull) + ".";
    // Added to the sensor sentence set just above, so both parts make one report line.
    for (int language = 0; language < 3; ++language)
        doc.HeaderText[language] += ParametersPiece.In(language) + parameters;
    AppendHeaderText(doc);

    // 4. Water temperature and ventilation at the start; a line is written even when both are zero.
    const std::string temperature = FormatTemperatureValue(doc, 0, 4, 1, ModeValueUnit);
    const std::string ventilation = FormatVentilationValue(doc, 0, 4, 2, ModeValueUnit);
    // Zero is recognised by the first characters of the formatted text: in four places, two
    // decimals give "0.00" and one decimal gives " 0.0" with a leading blank. The two tests
    // therefore depend on the widths and decimals passed above and must change with them.
    const bool ventilationShown = ventilation.rfind("0", 0) != 0;
    const bool temperatureShown = temperature.rfind(" 0", 0) != 0;
    for (int language = 0; language < 3; ++language) {
        std::string& text = doc.HeaderText[language];
        text.clear();
        // A ventilation brings the temperature along, whatever its value; a temperature alone is
        // written without the ventilation part, and otherwise the text stays empty.
        if (ventilationShown)
            text = TemperaturePiece.In(language) + temperature + VentilationPiece.In(language) + ventilation + ".";
        else if (temperatureShown)
            text = TemperaturePiece.In(language) + temperature;
    }
    AppendHeaderText(doc);
    doc.ComputedReportLines = doc.ReportLineCount - 1;
}

}  // namespace profile
